// The heavy work of the quadrat-count and spatial-autocorrelation windows:
// the permutation test of 9999 redistributions of Sx = 1e5 individuals over
// 100 quadrats (on one thread and on all cores), and a Moran's I correlogram
// of 5000 points in 100 distance classes (the complete rows, z centred, the
// largest distance, then every pair assigned to its class in one pass).
// Times in milliseconds. The peer, spatial_small_bench.R, does both in base R.

#include <benchmark/benchmark.h>

#include <analyses/spatial/quadratcount.h>
#include <analyses/spatial/spatautocorr.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>

#include "pointpatternbench.h"

namespace {

using namespace vemra;

void BM_quadratpermutations(benchmark::State& state) {
  constexpr std::int32_t quadrats = 100;
  TarrayD counts(quadrats + 1);
  setruntimeseed(1);
  for (std::int32_t i = 0; i < 100000; ++i) counts[runtimerandom(quadrats) + 1] += 1;
  const Tquadratcount q = quadratcount(counts);
  benchpoints::Tthreadsetting threads(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(quadratpermutationp(q, quadratpermutations, [](int) {}, threads.parallel));
}
BENCHMARK(BM_quadratpermutations)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_moranscorrelogram(benchmark::State& state) {
  constexpr std::int32_t n = 5000;
  const Tpointpattern p = benchpoints::uniformpattern(n);
  TarrayD z(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) z[i] = p.x[i] / 50 + randomuniform();
  for (auto _ : state) {
    const Tspatautocorrdata d = spatautocorrdata(p.x, p.y, z);
    benchmark::DoNotOptimize(spatautocorrbins(d, 100).binI.data());
  }
}
BENCHMARK(BM_moranscorrelogram)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
