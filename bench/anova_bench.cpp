// The one-way ANOVA of the several-sample tests at a large size: 10,000
// values in 5 groups of unequal size, the permutation test of F (99,999
// label shuffles, one thread, as the window runs it) and the Bayes factor
// (531,441 evaluations of its integrand).

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/univariate/oneway.h>
#include <numerics/random.h>

namespace {

// Group g of value k: k mod 5 with a few values moved, so the sizes differ.
vemra::Tsamplevalues anovasamples(int n) {
  std::vector<std::vector<double>> groups(5);
  for (int k = 1; k <= n; ++k) {
    const int g = (k % 5 + (k % 23 == 0)) % 5;
    groups[g].push_back(10 + 0.05 * g + std::sin(k * 0.37) * 2);
  }
  vemra::Tsamplevalues samples;
  for (const auto& values : groups) {
    samples.emplace_back(static_cast<std::ptrdiff_t>(values.size()) + 1);
    for (std::size_t i = 0; i < values.size(); ++i) samples.back()[static_cast<std::ptrdiff_t>(i) + 1] = values[i];
  }
  return samples;
}

void BM_OnewayAnova(benchmark::State& state) {
  const vemra::Tsamplevalues samples = anovasamples(10000);
  for (auto _ : state) {
    vemra::seedrandom(1);
    const vemra::Tonewayanova a = vemra::anova(samples, {});
    benchmark::DoNotOptimize(a.permp);
  }
}
BENCHMARK(BM_OnewayAnova)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
