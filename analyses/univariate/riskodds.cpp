#include "riskodds.h"

#include <cmath>
#include <limits>

#include <numerics/mathfunctions.h>

#include "countcells.h"

namespace vemra {
namespace {

constexpr double riskoddsnan = std::numeric_limits<double>::quiet_NaN();
constexpr double riskoddsz95 = 1.96;

// Two-tailed normal p of z; NaN stays NaN.
double riskoddsp(double z) {
  return std::isfinite(z) ? erfcomp(std::fabs(z) / std::sqrt(2.0)) : riskoddsnan;
}

// A square root that is NaN for a negative or non-finite argument.
double riskoddsroot(double x) {
  return (std::isfinite(x) && x >= 0) ? std::sqrt(x) : riskoddsnan;
}

// Ratio R with log standard error e (from the variance v): the interval, z
// and p; all NaN unless R > 0 and e > 0 are finite.
void riskoddsratio(double r, double v, double& lower, double& upper, double& z, double& p) {
  const double e = riskoddsroot(v);
  if (!(std::isfinite(r) && r > 0 && std::isfinite(e) && e > 0)) {
    lower = upper = z = p = riskoddsnan;
    return;
  }
  lower = r / std::exp(riskoddsz95 * e);
  upper = r * std::exp(riskoddsz95 * e);
  z = std::log(r) / e;
  p = riskoddsp(z);
}

// x / y, NaN where y is 0 or the quotient not finite.
double riskoddsdiv(double x, double y) {
  const double q = x / y;
  return std::isfinite(q) ? q : riskoddsnan;
}

}  // namespace

Triskoddstable riskoddstable(const Tmyarray& arr) {
  Triskoddstable t;
  if (arr.numrows != 2 || arr.numcolumns != 2) {
    t.refusal = QStringLiteral("Exactly 2 rows and 2 columns required");
    return t;
  }
  t.a11 = arr.arr[1][1];
  t.a12 = arr.arr[1][2];
  t.a21 = arr.arr[2][1];
  t.a22 = arr.arr[2][2];
  if (ismissing(t.a11) || ismissing(t.a12) || ismissing(t.a21) || ismissing(t.a22)) {
    t.refusal = QStringLiteral("Missing values not allowed for risk/odds analysis");
    return t;
  }
  t.refusal = negativecountrefusal(arr);
  if (!t.refusal.isEmpty()) return t;
  if (t.a11 + t.a12 <= 0 || t.a21 + t.a22 <= 0)
    t.refusal = QStringLiteral("All-zero rows not allowed");
  else if (t.a11 + t.a21 == 0 || t.a12 + t.a22 == 0)
    t.refusal = QStringLiteral("All-zero columns not allowed");
  return t;
}

Triskodds riskodds(double a11, double a12, double a21, double a22) {
  Triskodds r;
  const double n1 = a11 + a12, n2 = a21 + a22, n = n1 + n2;
  const double p1 = riskoddsdiv(a11, n1), p2 = riskoddsdiv(a21, n2);
  r.rd = p1 - p2;
  const double s = riskoddsroot(p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2);
  r.rdlower = r.rd - riskoddsz95 * s;
  r.rdupper = r.rd + riskoddsz95 * s;
  r.zunpooled = riskoddsdiv(r.rd, s);
  r.punpooled = riskoddsp(r.zunpooled);
  const double pooled = (a11 + a21) / n;
  r.zpooled = riskoddsdiv(r.rd, riskoddsroot(pooled * (1 - pooled) * (1 / n1 + 1 / n2)));
  r.ppooled = riskoddsp(r.zpooled);

  r.rr = riskoddsdiv(p1, p2);
  const bool rrdefined = a11 > 0 && a21 > 0;
  riskoddsratio(rrdefined ? r.rr : riskoddsnan, 1 / a11 - 1 / n1 + 1 / a21 - 1 / n2, r.rrlower, r.rrupper,
                r.zrr, r.prr);

  r.odds = riskoddsdiv(a11 * a22, a21 * a12);
  const bool ordefined = a11 > 0 && a12 > 0 && a21 > 0 && a22 > 0;
  riskoddsratio(ordefined ? r.odds : riskoddsnan, 1 / a11 + 1 / a12 + 1 / a21 + 1 / a22, r.orlower, r.orupper,
                r.zor, r.por);
  return r;
}

}  // namespace vemra
