/*
 * Computes the z test and both intervals of one proportion, and checks typed input before running
 * them. singleproportion() parses three texts, derives a count and hands over to proportiontest(),
 * which does no checking itself.
 */
#include "proportion.h"

#include <cmath>

#include <numerics/fquantile.h>
#include <numerics/mathfunctions.h>
#include <numerics/numbertext.h>

namespace vemra {

Tproportiontest proportiontest(double phat, std::int32_t x, std::int32_t n, double p0) {
  Tproportiontest r;
  r.phat = phat;
  r.n = n;
  r.p0 = p0;
  r.z = (phat - p0) / std::sqrt(p0 * (1.0 - p0) / n);
  r.p = erfcomp(std::fabs(r.z) / std::sqrt(2.0));
  // The half-width uses phat, not p0 as in z; with phat 0 or 1 it is 0 and the normal interval
  // shrinks to a point.
  const double h = 1.96 * std::sqrt(phat * (1.0 - phat) / n);
  r.normallower = phat - h;
  r.normalupper = phat + h;
  clopperpearson(x, n, r.exactlower, r.exactupper);
  return r;
}

Tsingleproportion singleproportion(const QString& observed, const QString& size, const QString& hypothetical) {
  Tsingleproportion result;
  double phat = 0, p0 = 0;
  std::int32_t n = 0;
  const QString badobserved = QStringLiteral("Invalid value for observed proportion");
  const QString badhypothetical = QStringLiteral("Invalid value for hypothetical proportion");
  const QString badsize = QStringLiteral("Invalid value for sample size N");
  // All three texts are parsed before any range is tested, so an unreadable N is reported ahead of
  // an observed proportion of 2.
  if (!editnumber(observed, phat)) result.refusal = badobserved;
  else if (!editnumber(hypothetical, p0)) result.refusal = badhypothetical;
  else if (!editinteger(size, n)) result.refusal = badsize;
  else if (phat < 0 || phat > 1) result.refusal = badobserved;
  else if (p0 <= 0 || p0 >= 1) result.refusal = badhypothetical;
  else if (n < 2) result.refusal = badsize;
  if (!result.refusal.isEmpty()) return result;

  // With phat 0.25 and n 10, 2.5 becomes x = 2; only the exact interval uses x, while z and the
  // normal interval keep 0.25.
  const auto x = static_cast<std::int32_t>(std::nearbyint(phat * n));
  result.test = proportiontest(phat, x, n, p0);
  return result;
}

}  // namespace vemra
