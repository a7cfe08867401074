#include "kruskal.h"

#include <cmath>
#include <limits>

#include <numerics/mathfunctions.h>
#include <numerics/roundingzero.h>
#include <numerics/sorting.h>
#include <numerics/twosample.h>

namespace vemra {

namespace {

std::int32_t samplesize(const TarrayD& values) { return static_cast<std::int32_t>(values.length()) - 1; }

// Dunn's tests of every pair of samples with values, from the rank sums and
// the tie sum T; all values equal give z = 0 and p = 1.
void dunntests(const Tsamplevalues& samples, const TarrayD& ranksums, double T, bool allequal, Tkruskal& r) {
  const double N = r.N;
  const double spread = N * (N + 1) / 12 - T / (12 * (N - 1));
  forpairs(r.k, [&](std::int32_t a, std::int32_t b) {
    const std::int32_t na = samplesize(samples[a - 1]), nb = samplesize(samples[b - 1]);
    if (na == 0 || nb == 0) return true;
    double z = 0, p = 1;
    if (!allequal) {
      z = std::fabs(ranksums[a] / na - ranksums[b] / nb) / std::sqrt(spread * (1.0 / na + 1.0 / nb));
      p = erfcomp(z / std::sqrt(2.0));
    }
    r.dunn.setpair(a, b, p, z);
    return true;
  });
  sequentialbonferroni(r.dunn);
}

void mannwhitneytests(const Tsamplevalues& samples, Tkruskal& r) {
  forpairs(r.k, [&](std::int32_t a, std::int32_t b) {
    const std::int32_t na = samplesize(samples[a - 1]), nb = samplesize(samples[b - 1]);
    if (na == 0 || nb == 0) return true;
    double p = 1, u = 0;
    // The pair in sample order, the first sample first.
    mannwhit(samples[b - 1], samples[a - 1], nb, na, p, u);
    r.mannwhitney.setpair(a, b, p, u);
    return true;
  });
  sequentialbonferroni(r.mannwhitney);
}

}  // namespace

Tkruskal kruskal(const Tsamplevalues& samples) {
  Tkruskal r;
  r.k = static_cast<std::int32_t>(samples.size());
  for (const TarrayD& values : samples) {
    r.N += samplesize(values);
    r.tested += samplesize(values) > 0;
  }
  r.dunn = r.mannwhitney = Tpairwise(r.k);
  r.dunn.bonferroni = r.mannwhitney.bonferroni = static_cast<double>(r.tested) * (r.tested - 1) / 2.0;
  if (r.tested < 2) {
    r.h = r.hc = r.p = std::numeric_limits<double>::quiet_NaN();
    return r;
  }

  TarrayD ranks(r.N + 1);
  TarrayI labels(r.N + 1);
  for (std::int32_t i = 1, at = 0; i <= r.k; ++i)
    for (std::int32_t j = 1; j <= samplesize(samples[i - 1]); ++j) {
      ranks[++at] = samples[i - 1][j];
      labels[at] = i;
    }
  heapsort2(r.N, ranks, labels);
  const bool allequal = rangewithinrounding(ranks[1], ranks[r.N]);  // 0.1 + 0.2 beside 0.3 too
  double T = 0;
  rankties(r.N, ranks, T);
  TarrayD ranksums(r.k + 1);
  for (std::int32_t q = 1; q <= r.N; ++q) ranksums[labels[q]] += ranks[q];

  const double N = r.N;
  if (allequal) {
    r.h = r.hc = 0;
    r.p = 1;
  } else {
    // The squared deviations of the mean ranks from (N + 1)/2: samples of
    // equal mean ranks add exactly 0 (the rank sums are exact), where
    // sum R^2/n - N(N + 1)^2/4 would leave its rounding.
    double sum = 0;
    for (std::int32_t i = 1; i <= r.k; ++i) {
      const std::int32_t n = samplesize(samples[i - 1]);
      if (n == 0) continue;
      const double deviation = ranksums[i] / n - (N + 1) / 2;
      sum += n * deviation * deviation;
    }
    r.h = 12 / (N * (N + 1)) * sum;
    r.hc = r.h / (1 - T / (N * N * N - N));
    r.p = r.hc < 0 ? 1 : gammq((r.tested - 1) / 2.0, r.hc / 2);
  }
  dunntests(samples, ranksums, T, allequal, r);
  mannwhitneytests(samples, r);
  return r;
}

}  // namespace vemra
