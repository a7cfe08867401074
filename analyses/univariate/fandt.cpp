/*
 * Turns six typed texts into an F test and two t tests, or into one refusal message. Parsing and
 * range checks form a single chain, so the tests run only on complete input.
 */
#include "fandt.h"

#include <cstdint>

#include <numerics/numbertext.h>
#include <numerics/twosample.h>

namespace vemra {

Tfandt fandttests(const Tfandtinput& in) {
  Tfandt r;
  double m1 = 0, v1 = 0, m2 = 0, v2 = 0;
  std::int32_t n1 = 0, n2 = 0;
  // The range checks come last because they need parsed numbers; positive variances and sizes of
  // at least 2 keep the variance ratio and n - 1 usable.
  if (!editnumber(in.mean1, m1)) r.refusal = QStringLiteral("Invalid value for mean 1");
  else if (!editnumber(in.var1, v1)) r.refusal = QStringLiteral("Invalid value for variance 1");
  else if (!editinteger(in.n1, n1)) r.refusal = QStringLiteral("Invalid value for sample 1 size N");
  else if (!editnumber(in.mean2, m2)) r.refusal = QStringLiteral("Invalid value for mean 2");
  else if (!editnumber(in.var2, v2)) r.refusal = QStringLiteral("Invalid value for variance 2");
  else if (!editinteger(in.n2, n2)) r.refusal = QStringLiteral("Invalid value for sample 2 size");
  else if (v1 <= 0 || v2 <= 0) r.refusal = QStringLiteral("Invalid value (negative or zero) for variance");
  else if (n1 < 2 || n2 < 2) r.refusal = QStringLiteral("Invalid value for sample size N");
  // On refusal the statistics keep their defaults, such as p = 1, so callers must look at refusal
  // first.
  if (!r.refusal.isEmpty()) return r;

  ttestpooled(v1, v2, m1, m2, n1, n2, r.t, r.p);
  r.df = n1 + n2 - 2.0;
  ttestwelch(v1, v2, m1, m2, n1, n2, r.welcht, r.welchp, r.welchdf);
  ftest(v1, v2, n1, n2, r.f, r.pf, r.df1, r.df2);
  return r;
}

}  // namespace vemra
