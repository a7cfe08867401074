// The "One-way ANOVA", "Effects" and "Tukey's pairwise" tabs of the
// several-sample tests: the analysis of variance with its companion tests,
// the multiple-t intervals and Tukey's pairwise test. The permutation test
// and the Bayes factor are in onewaybayes.cpp.

#include "oneway.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/dataunit.h>
#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/fquantile.h>
#include <numerics/mathfunctions.h>
#include <numerics/parallel.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>


namespace vemra {

namespace {

constexpr double onewaynan = std::numeric_limits<double>::quiet_NaN();

// One sample shifted by the first observation and multiplied by the unit,
// with its mean, variance (divisor n - 1) and median. The shifted values may
// coincide with the missing value, so the moments are taken here rather than
// by the vector routines, which skip it.
struct Tonewaysample {
  std::int32_t n = 0;
  TarrayD x;
  double mean = 0, variance = 0, median = 0;
};

Tonewaysample shiftedsample(const TarrayD& values, double shift, double unit) {
  Tonewaysample s;
  s.n = static_cast<std::int32_t>(values.length()) - 1;
  s.x = TarrayD(s.n + 1);
  double sum = 0;
  for (std::int32_t i = 1; i <= s.n; ++i) {
    s.x[i] = (values[i] - shift) * unit;
    sum += s.x[i];
  }
  s.mean = sum / s.n;
  double ss = 0;
  for (std::int32_t i = 1; i <= s.n; ++i) ss += (s.x[i] - s.mean) * (s.x[i] - s.mean);
  s.variance = ss / (s.n - 1);
  s.median = vecmedian(s.x);
  return s;
}

// The upper-tail F probability incbeta(df2/2, df1/2, df2/(df2 + df1 F)).
double onewayfprob(double f, double df1, double df2) { return incbeta(df2 / 2, df1 / 2, df2 / (df2 + df1 * f)); }

// Levene's test from the between and within sums of squares of the absolute
// deviations; NaN when the within mean square is 0.
double levenep(double between, double within, std::int32_t k, std::int32_t N) {
  const double msw = within / (N - k);
  if (msw == 0) return onewaynan;
  return onewayfprob((between / (k - 1)) / msw, k - 1, N - k);
}

// The power of two (exact) that brings the largest value shifted by the
// first observation into [0.5, 1): in this unit the squares of data near
// 1E-300 do not underflow to 0 nor those of data near 1E160 overflow, and
// every statistic without a unit is that of the data.
double onewayunit(const Tsamplevalues& samples, double shift) {
  double largest = 0;
  for (const TarrayD& values : samples)
    for (std::int32_t i = 1; i < values.length(); ++i) largest = std::max(largest, std::fabs(values[i] - shift));
  return unitscalefor(largest);
}

// The shifted samples in order, in the unit of onewayunit; false with the
// refusal at the first sample of fewer than two values or without variance.
bool shiftedsamples(const Tsamplevalues& samples, std::vector<Tonewaysample>& out, double& shift, double& unit,
                    QString& refusal) {
  // The first observation of the first sample (refused below when it has none).
  shift = samples.front().length() > 1 ? samples.front()[1] : 0;
  unit = onewayunit(samples, shift);
  for (const TarrayD& values : samples) {
    if (values.length() - 1 < 2) {
      refusal = QStringLiteral("More than one value must be given in each sample");
      return false;
    }
    out.push_back(shiftedsample(values, shift, unit));
    // Read from the values: the mean of equal shifted values may round off
    // them, and values equal within rounding have no variance either.
    if (equalwithinrounding(values, static_cast<std::int32_t>(values.length()) - 1)) {
      refusal = QStringLiteral("Sample contains all equal values (no variance)");
      return false;
    }
  }
  return true;
}

// Sums of squares, Levene's and Welch's tests, the variance components and
// omega squared.
void onewaysums(const std::vector<Tonewaysample>& s, Tonewayanova& a) {
  const std::int32_t k = a.k, N = a.N;
  double sum = 0, dm = 0, dd = 0, W = 0;
  for (const Tonewaysample& x : s)
    for (std::int32_t i = 1; i <= x.n; ++i) {
      sum += x.x[i];
      dm += std::fabs(x.x[i] - x.mean);
      dd += std::fabs(x.x[i] - x.median);
    }
  for (const Tonewaysample& x : s) W += x.n / x.variance;
  const double M = sum / N;
  double lbm = 0, lbd = 0, lwm = 0, lwd = 0, s2 = 0, wm = 0, sqm = 0, sqd = 0;
  for (const Tonewaysample& x : s) {
    a.ssb += x.n * (x.mean - M) * (x.mean - M);
    a.ssw += (x.n - 1) * x.variance;
    double ai = 0, bi = 0;
    for (std::int32_t i = 1; i <= x.n; ++i) {
      ai += std::fabs(x.x[i] - x.mean);
      bi += std::fabs(x.x[i] - x.median);
    }
    const double abar = ai / x.n, bbar = bi / x.n;
    lbm += x.n * (abar - dm / N) * (abar - dm / N);
    lbd += x.n * (bbar - dd / N) * (bbar - dd / N);
    for (std::int32_t i = 1; i <= x.n; ++i) {
      lwm += (std::fabs(x.x[i] - x.mean) - abar) * (std::fabs(x.x[i] - x.mean) - abar);
      lwd += (std::fabs(x.x[i] - x.median) - bbar) * (std::fabs(x.x[i] - x.median) - bbar);
      sqm += (x.x[i] - x.mean) * (x.x[i] - x.mean);
      sqd += (x.x[i] - x.median) * (x.x[i] - x.median);
    }
    s2 += static_cast<double>(x.n) * x.n;
    wm += x.n / x.variance * x.mean;
  }
  // Means that are equal in exact arithmetic differ by their rounding: the
  // between-means sums within rounding of their totals are 0. Welch's aw is
  // the between part of the weighted total sum of squares
  // sum_i w_i sum_j (x_ij - mw)^2 = aw + sum_i n_i (n_i - 1).
  a.ssb = withoutresidue(a.ssb, a.ssb + a.ssw);
  const double mw = wm / W;
  double aw = 0, c = 0, within = 0;
  for (const Tonewaysample& x : s) {
    const double w = x.n / x.variance;
    aw += w * (x.mean - mw) * (x.mean - mw);
    c += (1 - w / W) * (1 - w / W) / (x.n - 1);
    within += x.n * (x.n - 1.0);
  }
  aw = withoutresidue(aw, aw + within);
  a.dfb = k - 1;
  a.dfw = N - k;
  a.msb = a.ssb / a.dfb;
  a.msw = a.ssw / a.dfw;
  a.f = a.msb / a.msw;
  a.p = onewayfprob(a.f, a.dfb, a.dfw);
  a.fcrit = finv(a.dfb, a.dfw, 0.05);
  a.omega2 = std::max(0.0, (a.ssb - a.dfb * a.msw) / (a.ssb + a.ssw + a.msw));
  const double n0 = (N - s2 / N) / (k - 1);
  a.vargroup = (a.msb - a.msw) / n0;
  a.icc = a.vargroup / (a.vargroup + a.msw);
  // Absolute deviations equal in exact arithmetic (every sample of two
  // values) leave only rounding within the samples: no test.
  a.levenemeanp = levenep(lbm, withoutresidue(lwm, sqm), k, N);
  a.levenemedianp = levenep(lbd, withoutresidue(lwd, sqd), k, N);
  const double k2 = static_cast<double>(k) * k;
  a.welchf = (aw / (k - 1)) / (1 + 2 * (k - 2) * c / (k2 - 1));
  a.welchdf = (k2 - 1) / (3 * c);
  a.welchp = onewayfprob(a.welchf, k - 1, a.welchdf);
}

// The multiple-t intervals and Tukey's Q and p values of every pair.
void onewaypairs(const std::vector<Tonewaysample>& s, Tonewayanova& a) {
  const std::int32_t k = a.k;
  a.multiplet = a.efflo = a.effhi = a.tukeyq = a.lundP = a.copenhaverP = TarrayDD(k + 1, k + 1);
  double t = 0;
  tquantile(1 - 0.05 / (static_cast<double>(k) * (k - 1)), a.dfw, t);
  for (std::int32_t i = 1; i <= k; ++i)
    for (std::int32_t j = 1; j <= k; ++j) {
      if (i == j) continue;
      const Tonewaysample &x = s[i - 1], &y = s[j - 1];
      a.multiplet[i][j] = std::sqrt(a.msw) * std::sqrt(1.0 / x.n + 1.0 / y.n);
      const double d = differencewithoutresidue(x.mean, y.mean);
      a.efflo[i][j] = d - t * a.multiplet[i][j];
      a.effhi[i][j] = d + t * a.multiplet[i][j];
      a.tukeyq[i][j] = std::fabs(d) / std::sqrt(a.msw * (1.0 / x.n + 1.0 / y.n) / 2);
    }
  // The studentized range takes a quadrature per pair: the pairs run on all
  // cores, each written by one.
  parallelfor(0, static_cast<std::int64_t>(k) * k - 1, [&](std::int64_t q) {
    const auto i = static_cast<std::int32_t>(q / k) + 1, j = static_cast<std::int32_t>(q % k) + 1;
    if (i >= j) return;
    std::int32_t fault = 0;
    const double Q = a.tukeyq[i][j];
    a.lundP[i][j] = a.lundP[j][i] = 1 - studrangeprob(Q, a.dfw, k, fault);
    a.copenhaverP[i][j] = a.copenhaverP[j][i] = 1 - studrangecdf(Q, 1, k, a.dfw);
  });
}

// The residuals and the means of their samples, sample after sample, in the
// unit of the shifted samples.
void onewayresiduals(const std::vector<Tonewaysample>& s, Tonewayanova& a) {
  a.residuals = TarrayD(a.N + 1);
  a.resmeans = TarrayD(a.N + 1);
  std::int32_t at = 0;
  for (const Tonewaysample& x : s)
    for (std::int32_t i = 1; i <= x.n; ++i) {
      ++at;
      a.residuals[at] = x.x[i] - x.mean;
      a.resmeans[at] = x.mean;
    }
}

}  // namespace

Tonewayanova anova(const Tsamplevalues& samples, const Tonewayoptions& options) {
  Tonewayanova a;
  std::vector<Tonewaysample> s;
  double shift = 0, unit = 1;
  if (!shiftedsamples(samples, s, shift, unit, a.refusal)) return a;
  a.k = static_cast<std::int32_t>(s.size());
  a.n = TarrayI(a.k + 1);
  for (std::int32_t i = 1; i <= a.k; ++i) {
    a.n[i] = s[i - 1].n;
    a.N += a.n[i];
  }
  onewaysums(s, a);

  // The permutations take the larger share of the time, the Bayes factor the rest.
  const auto progress = [&](double share) {
    if (options.progress) options.progress(static_cast<int>(share * 100));
  };
  TarrayD x(a.N + 1);
  TarrayI labels(a.N + 1);
  for (std::int32_t i = 1, at = 0; i <= a.k; ++i)
    for (std::int32_t j = 1; j <= s[i - 1].n; ++j) {
      x[++at] = s[i - 1].x[j];
      labels[at] = i;
    }
  const double permshare = 0.9;
  a.permp = permtest(x, labels, a.n, options.permutations, [&](std::int32_t done) {
    progress(permshare * done / options.permutations);
  });
  TarrayD means(a.k + 1);
  for (std::int32_t i = 1; i <= a.k; ++i) means[i] = s[i - 1].mean;
  a.bf = bayesanova(a.n, means, a.k, a.ssw, a.ssb + a.ssw,
                    [&](std::int32_t stage) { progress(permshare + (1 - permshare) * stage / 13.0); });

  onewaypairs(s, a);
  onewayresiduals(s, a);
  todataunit(a, unit);
  // The samples were shifted by their first observation before scaling.
  for (std::int32_t i = 1; i <= a.N; ++i) a.resmeans[i] += shift;
  return a;
}

}  // namespace vemra
