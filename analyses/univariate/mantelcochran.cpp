/*
 * Pools a stack of 2 x 2 tables into one test and one odds ratio. The input checks come first and
 * leave through the refusal; after that a single pass accumulates the sums from which the
 * statistic, the ratio and its limits are derived independently, so one can be undefined while
 * another is not.
 */
#include "mantelcochran.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/mathfunctions.h>

#include "countcells.h"

namespace vemra {

Tmantelcochran mantelcochran(const Tmyarray& arr) {
  Tmantelcochran m;
  if (arr.numcolumns != 2 || arr.numrows < 2 || arr.numrows % 2 != 0) {
    m.refusal = QStringLiteral("Two columns, and even number of rows required");
    return m;
  }
  for (std::int32_t i = 1; i <= arr.numrows; ++i)
    if (ismissing(arr.arr[i][1]) || ismissing(arr.arr[i][2])) {
      m.refusal = QStringLiteral("Missing values not supported");
      return m;
    }
  m.refusal = negativecountrefusal(arr);
  if (!m.refusal.isEmpty()) return m;
  double d = 0, v = 0, rsum = 0, ssum = 0, prsum = 0, psqrsum = 0, qssum = 0;
  for (std::int32_t t = 1; t <= arr.numrows / 2; ++t) {
    const double a = arr.arr[2 * t - 1][1], b = arr.arr[2 * t - 1][2];
    const double c = arr.arr[2 * t][1], dd = arr.arr[2 * t][2];
    const double n = a + b + c + dd;
    // With n = 0 or 1 the divisor n^3 - n^2 is 0, and one such table would turn the whole sum v
    // into NaN.
    if (n < 2) continue;
    d += a - (a + b) * (a + c) / n;
    v += (a + b) * (a + c) * (b + dd) * (c + dd) / (n * n * n - n * n);
    const double p = (a + dd) / n, q = (b + c) / n, r = a * dd / n, s = b * c / n;
    rsum += r;
    ssum += s;
    prsum += p * r;
    psqrsum += p * s + q * r;
    qssum += q * s;
  }
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  if (v > 0) {
    // For the single table 10 5 / 3 12, d = 10 - 6.5 = 3.5 and v is about 1.905, so chi2 = 3^2 /
    // 1.905, about 4.72; the odds ratio is 4 / 0.5 = 8.
    const double corrected = std::max(std::fabs(d) - 0.5, 0.0);
    m.chi2 = corrected * corrected / v;
    m.p = gammq(0.5, m.chi2 / 2);
  } else {
    m.chi2 = m.p = nan;
  }
  m.oddsratio = ssum > 0 ? rsum / ssum : nan;
  if (rsum > 0 && ssum > 0) {
    const double var =
        prsum / (2 * rsum * rsum) + psqrsum / (2 * rsum * ssum) + qssum / (2 * ssum * ssum);
    const double lnor = std::log(m.oddsratio), half = 1.96 * std::sqrt(var);
    m.lower = std::exp(lnor - half);
    m.upper = std::exp(lnor + half);
  } else {
    m.lower = m.upper = nan;
  }
  return m;
}

}  // namespace vemra
