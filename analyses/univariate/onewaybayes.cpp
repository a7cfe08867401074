// The permutation test and the Bayes factor of the one-way analysis of
// variance.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <numerics/interrupt.h>
#include <numerics/midpoint.h>
#include <numerics/permutation.h>
#include <numerics/random.h>
#include <numerics/truncate.h>

#include "oneway.h"

namespace vemra {

namespace {

// Permutations between two calls of the progress tick.
constexpr std::int32_t onewaytickevery = 1000;

// The between-groups sum of squares sum n_j (mean_j - M)^2 of the labelled
// values, with the group sums in sums[1..k] (overwritten).
double betweengroups(const TarrayD& x, const TarrayI& labels, const TarrayI& n, double M, TarrayD& sums) {
  const std::int32_t N = static_cast<std::int32_t>(x.length()) - 1, k = static_cast<std::int32_t>(n.length()) - 1;
  std::fill(sums.begin(), sums.end(), 0.0);
  const double* value = x.begin();
  const std::int32_t* label = labels.begin();
  double* sum = sums.begin();
  for (std::int32_t i = 1; i <= N; ++i) sum[label[i]] += value[i];
  double ssb = 0;
  for (std::int32_t j = 1; j <= k; ++j) {
    const double d = sum[j] / n[j] - M;
    ssb += n[j] * d * d;
  }
  return ssb;
}

// log of the integrand of the Bayes factor at g (see bayesanova).
double logbayesanovafunc(double g, const TarrayI& n, const TarrayD& m, std::int32_t k, double N, double ssw,
                         double sst) {
  double logp = 0, r = 0, s0 = 0, s1 = 0, s2 = 0;
  for (std::int32_t i = 1; i <= k; ++i) {
    const double gn = g * n[i];
    logp -= std::log1p(gn);
    r += n[i] / (gn + 1);
    const double b = n[i] / (n[i] + 1 / g);
    s2 += b * m[i] * m[i];
    s1 += b * m[i];
    s0 += b;
  }
  const double s = s2 - s1 * s1 / s0;
  const double logk = 0.5 * std::log(N) + 0.5 * (logp - std::log(r));
  const double logpi = -0.5 * std::log(2 * std::numbers::pi) - 1.5 * std::log(g) - 1 / (2 * g);
  return logk + (1 - N) / 2 * std::log((ssw + s / g) / sst) + logpi;
}

}  // namespace

double permtest(const TarrayD& x, TarrayI& labels, const TarrayI& n, std::int32_t permutations,
                const std::function<void(std::int32_t done)>& tick) {
  const std::int32_t N = static_cast<std::int32_t>(x.length()) - 1, k = static_cast<std::int32_t>(n.length()) - 1;
  double total = 0;
  for (std::int32_t i = 1; i <= N; ++i) total += x[i];
  const double M = total / N;
  TarrayD sums(k + 1), u(N);
  const double observed = betweengroups(x, labels, n, M, sums);
  std::int64_t count = 0;
  std::int32_t* label = labels.begin();
  for (std::int32_t r = 1; r <= permutations; ++r) {
    checkinterrupt();
    // u[1] serves j = N, u[2] j = N - 1, ...: the draws in the order of the shuffle.
    randomuniforms(N - 1, u);
    for (std::int32_t j = N, d = 1; j >= 2; --j, ++d) std::swap(label[truncate(u[d] * j) + 1], label[j]);
    if (reacheswithinrounding(betweengroups(x, labels, n, M, sums), observed)) ++count;
    if (r % onewaytickevery == 0 && tick) tick(r);
  }
  return (count + 1.0) / (permutations + 1.0);
}

double bayesanova(const TarrayI& n, const TarrayD& m, std::int32_t k, double ssw, double sst,
                  const std::function<void(std::int32_t stage)>& stage) {
  double N = 0;
  for (std::int32_t i = 1; i <= k; ++i) N += n[i];
  const auto f = [&](double g) { return std::exp(logbayesanovafunc(g, n, m, k, N, ssw, sst)); };
  double midinfs = 0;
  for (std::int32_t s = 1; s <= 13; ++s) {
    midpnt(0.0, 50000.0, s, f, midinfs);
    if (stage) stage(s);
  }
  return midinfs;
}

}  // namespace vemra
