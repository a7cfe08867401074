// Genetic sequence statistics of a large alignment: 1000 sequences of 5000
// sites with 2% gaps, all 499,500 pairs compared (sites, differences,
// transitions). Times are in milliseconds. Peer on the same machine: ape's
// dist.dna with pairwise deletion for the raw, JC69, TS and TV matrices of
// the same alignment (genestat_bench.R).

#include <benchmark/benchmark.h>

#include <analyses/clustering/genestat.h>
#include <numerics/random.h>

namespace {

vemra::TarrayDD alignment(int n, int L) {
  vemra::seedrandom(1);
  vemra::TarrayDD x(n + 1, L + 1);
  for (int s = 1; s <= L; ++s) x[1][s] = 1.0 + static_cast<int>(4.0 * vemra::randomuniform());
  for (int i = 2; i <= n; ++i)
    for (int s = 1; s <= L; ++s) {
      const double u = vemra::randomuniform();
      x[i][s] = u < 0.02 ? vemra::missingvalue : u < 0.3 ? 1.0 + static_cast<int>(4.0 * vemra::randomuniform())
                                                         : x[1][s];
    }
  return x;
}

void BM_Genestat(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), L = static_cast<int>(state.range(1));
  const vemra::TarrayDD x = alignment(n, L);
  for (auto _ : state) {
    const vemra::Tgenestat g = vemra::genestat(x, n, L, state.range(2) != 0);
    benchmark::DoNotOptimize(g.meanp);
  }
}

BENCHMARK(BM_Genestat)
    ->Args({1000, 5000, 1})
    ->Args({1000, 5000, 0})
    ->ArgNames({"n", "L", "parallel"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
