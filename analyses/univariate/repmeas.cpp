#include "repmeas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <numerics/dataunit.h>
#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/interrupt.h>
#include <numerics/mathfunctions.h>
#include <numerics/permutation.h>
#include <numerics/random.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/truncate.h>

#include "rowscolumns.h"

namespace vemra {

namespace {

// The upper-tail F probability incbeta(df2/2, df1/2, df2/(df2 + df1 F)).
double repmeasfprob(double f, double df1, double df2) { return incbeta(df2 / 2, df1 / 2, df2 / (df2 + df1 * f)); }

// sum_j (sum_i d[i][j])^2 / n: the between-columns sum of squares of values
// taken about the grand mean.
double columnsumsquares(const TarrayDD& d, std::int32_t n, std::int32_t k) {
  double ss = 0;
  for (std::int32_t j = 1; j <= k; ++j) {
    double s = 0;
    for (std::int32_t i = 1; i <= n; ++i) s += d[i][j];
    ss += s * s / n;
  }
  return ss;
}

// Levene's test of the columns of d about the centres c[1..k]: the F test of
// the absolute deviations between columns; NaN when their within mean square
// is 0 (within rounding of their sum of squares).
double repmeaslevene(const TarrayDD& d, std::int32_t n, std::int32_t k, const TarrayD& c) {
  TarrayD zbar(k + 1);
  double zall = 0;
  for (std::int32_t j = 1; j <= k; ++j) {
    for (std::int32_t i = 1; i <= n; ++i) zbar[j] += std::fabs(d[i][j] - c[j]);
    zall += zbar[j];
    zbar[j] /= n;
  }
  zall /= static_cast<double>(n) * k;
  double between = 0, within = 0, squares = 0;
  for (std::int32_t j = 1; j <= k; ++j) {
    between += n * (zbar[j] - zall) * (zbar[j] - zall);
    for (std::int32_t i = 1; i <= n; ++i) {
      const double e = std::fabs(d[i][j] - c[j]) - zbar[j];
      within += e * e;
      squares += (d[i][j] - c[j]) * (d[i][j] - c[j]);
    }
  }
  // Distances equal in exact arithmetic (two subjects) leave only rounding within.
  within = withoutresidue(within, squares);
  const std::int32_t N = n * k;
  const double msw = within / (N - k);
  if (msw == 0) return std::numeric_limits<double>::quiet_NaN();
  return repmeasfprob((between / (k - 1)) / msw, k - 1, N - k);
}

// x less its grand mean m.
TarrayDD centred(const TarrayDD& x, std::int32_t n, std::int32_t k, double m) {
  TarrayDD d(n + 1, k + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= k; ++j) d[i][j] = x[i][j] - m;
  return d;
}

void repmeassphericity(const TarrayDD& x, Trepmeasanova& a) {
  const double k1 = a.k - 1;
  a.gg = greenhouse_geisser(x, a.n, a.k);
  a.ggdf1 = a.gg * k1;
  a.ggdf2 = a.gg * k1 * (a.n - 1);
  a.ggp = repmeasfprob(a.f, a.ggdf1, a.ggdf2);
  a.hf = huynhfeldt(a.gg, a.n, a.k);
  a.hfdf1 = a.hf * k1;
  a.hfdf2 = a.hf * k1 * (a.n - 1);
  a.hfp = repmeasfprob(a.f, a.hfdf1, a.hfdf2);
}

void repmeastukey(Trepmeasanova& a) {
  const std::int32_t k = a.k;
  a.tukeyq = TarrayDD(k + 1, k + 1);
  a.tukeyp = TarrayDD(k + 1, k + 1);
  const double se = std::sqrt(a.mse / a.n);
  for (std::int32_t i = 1; i <= k; ++i)
    for (std::int32_t j = i + 1; j <= k; ++j) {
      const double q = std::fabs(differencewithoutresidue(a.means[i], a.means[j])) / se;
      a.tukeyq[i][j] = q;
      a.tukeyp[i][j] = 1 - studrangecdf(q, 1, k, a.dfe);
    }
}

}  // namespace

double greenhouse_geisser(const TarrayDD& x, std::int32_t n, std::int32_t k) {
  TarrayD m(k + 1);
  for (std::int32_t j = 1; j <= k; ++j) {
    for (std::int32_t i = 1; i <= n; ++i) m[j] += x[i][j];
    m[j] /= n;
  }
  TarrayDD c(k + 1, k + 1);
  double largest = 0;
  for (std::int32_t j = 1; j <= k; ++j)
    for (std::int32_t l = j; l <= k; ++l) {
      double s = 0;
      for (std::int32_t i = 1; i <= n; ++i) s += (x[i][j] - m[j]) * (x[i][l] - m[l]);
      c[j][l] = c[l][j] = s / (n - 1);
      largest = std::max(largest, std::fabs(c[j][l]));
    }
  // e does not depend on the scale of C: an exact power-of-two scaling keeps
  // the squares below from overflowing on data near 1e140.
  if (largest > 0 && std::isfinite(largest)) {
    const int exponent = std::ilogb(largest);
    for (std::int32_t j = 1; j <= k; ++j)
      for (std::int32_t l = 1; l <= k; ++l) c[j][l] = std::ldexp(c[j][l], -exponent);
  }
  TarrayD cm(k + 1);
  double g = 0;
  for (std::int32_t l = 1; l <= k; ++l) {
    for (std::int32_t j = 1; j <= k; ++j) cm[l] += c[j][l];
    g += cm[l];
    cm[l] /= k;
  }
  g /= static_cast<double>(k) * k;
  double trace = 0, sumsq = 0;
  for (std::int32_t j = 1; j <= k; ++j)
    for (std::int32_t l = 1; l <= k; ++l) {
      const double dd = c[j][l] - cm[j] - cm[l] + g;
      if (j == l) trace += dd;
      sumsq += dd * dd;
    }
  return trace * trace / ((k - 1) * sumsq);
}

double huynhfeldt(double e, std::int32_t n, std::int32_t k) {
  const double k1 = k - 1;
  const double denominator = k1 * ((n - 1) - k1 * e);
  if (denominator <= 0) return 1;
  return std::min(1.0, (n * k1 * e - 2) / denominator);
}

double repmeaspermutest(const TarrayDD& x, std::int32_t n, std::int32_t k, std::int32_t permutations,
                        const std::function<void(std::int32_t done)>& tick) {
  double sum = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= k; ++j) sum += x[i][j];
  TarrayDD w = centred(x, n, k, sum / (static_cast<double>(n) * k));
  const double observed = columnsumsquares(w, n, k);
  const std::int32_t draws = n * (k - 1);
  TarrayD u(draws + 1);
  std::int64_t count = 0;
  for (std::int32_t p = 1; p <= permutations; ++p) {
    checkinterrupt();
    randomuniforms(draws, u);
    std::int32_t next = 1;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t pos = k; pos >= 2; --pos) {
        const auto t = static_cast<std::int32_t>(truncate(u[next++] * pos)) + 1;
        std::swap(w[i][t], w[i][pos]);
      }
    if (reacheswithinrounding(columnsumsquares(w, n, k), observed)) ++count;
    if (tick && p % 1000 == 0) tick(p);
  }
  return (count + 1.0) / (permutations + 1.0);
}

namespace {

// The analysis of x in the unit of its values (x itself in a power-of-two unit).
Trepmeasfailure unitrepmeasanova(const TarrayDD& x, std::int32_t n, std::int32_t k, std::int32_t permutations,
                                 Trepmeasanova& a, const std::function<void(std::int32_t done)>& tick) {
  for (std::int32_t j = 1; j <= k; ++j)
    if (columnequalwithinrounding(x, n, j)) return Trepmeasfailure::novariance;
  const Trowscolumns scaledsplit = rowscolumns(x, n, k);
  if (rowscolumnsnoerror(scaledsplit)) return Trepmeasfailure::zeroerror;
  const Trowscolumns split = splitindataunit(scaledsplit);
  a.n = n;
  a.k = k;
  a.grandmean = split.grandmean;
  const TarrayDD d = centred(x, n, k, split.grandmean);
  a.means = TarrayD(k + 1);
  TarrayD cmeans(k + 1), cmedians(k + 1);
  for (std::int32_t j = 1; j <= k; ++j) {
    TarrayD col(n + 1);
    for (std::int32_t i = 1; i <= n; ++i) col[i] = d[i][j];
    cmeans[j] = vecmean(col);
    cmedians[j] = vecmedian(col);
    a.means[j] = cmeans[j] + split.grandmean;
  }
  a.ssb = split.sscols;
  a.sss = split.ssrows;
  a.sse = split.sserror;
  a.ssw = split.sserror + split.ssrows;
  a.dfb = k - 1;
  a.dfw = n * k - k;
  a.dfs = n - 1;
  a.dfe = a.dfw - a.dfs;
  a.msb = a.ssb / a.dfb;
  a.msw = a.ssw / a.dfw;
  a.mse = a.sse / a.dfe;
  a.mss = a.sss / a.dfs;
  a.f = a.msb / a.mse;
  a.p = repmeasfprob(a.f, a.dfb, a.dfe);
  a.permp = repmeaspermutest(x, n, k, permutations, tick);
  a.levenemeanp = repmeaslevene(d, n, k, cmeans);
  a.levenemedianp = repmeaslevene(d, n, k, cmedians);
  repmeassphericity(x, a);
  repmeastukey(a);
  return Trepmeasfailure::none;
}

}  // namespace

Trepmeasfailure repmeasanova(const TarrayDD& x, std::int32_t n, std::int32_t k, std::int32_t permutations,
                             Trepmeasanova& a, const std::function<void(std::int32_t done)>& tick) {
  // In the unit of a power of two (exact) the squares of data near 1E-300
  // do not underflow to 0 nor those near 1E160 overflow; every statistic is
  // the same in any unit.
  const double unit = unitscalefor(largestpresent(x, n, k));
  TarrayDD scaled = x;
  scalepresent(scaled, n, k, unit);
  const Trepmeasfailure failure = unitrepmeasanova(scaled, n, k, permutations, a, tick);
  if (failure == Trepmeasfailure::none) todataunit(a, unit);
  return failure;
}

}  // namespace vemra
