/*
 * Turns sums of squares into mean squares and F tests; setanovams must have run on both terms
 * before testanovaterm, which divides their mean squares.
 */
#include "anovaterms.h"

#include <cmath>
#include <limits>

#include <numerics/fquantile.h>
#include <numerics/mathfunctions.h>
#include <numerics/roundingzero.h>

namespace vemra {

namespace {
constexpr double anovanan = std::numeric_limits<double>::quiet_NaN();
}  // namespace

void setanovams(Tanovaterm& t, double total) {
  t.ss = withoutresidue(t.ss, total);
  t.ms = t.df > 0 ? t.ss / t.df : anovanan;
}

void testanovaterm(Tanovaterm& t, const Tanovaterm& error, bool critical) {
  const double df1 = t.df, df2 = error.df;
  t.f = t.ms / error.ms;
  // An error mean square of 0 gives an infinite or NaN F, which is caught here.
  if (t.df <= 0 || error.df <= 0 || !std::isfinite(t.f)) {
    t.f = t.p = t.fcrit = anovanan;
    return;
  }
  t.p = incbeta(df2 / 2, df1 / 2, df2 / (df2 + df1 * t.f));
  t.fcrit = critical ? finv(df1, df2, 0.05) : anovanan;
}

}  // namespace vemra
