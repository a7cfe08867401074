// The minimal spanning tree window's random patterns: 999 patterns of 2000
// points, each tree by Prim's method, 10 bins; and the correlation length
// window's pair histograms of the same patterns. On 1 and 2 threads and on
// all cores. The peer (mst_bench.py) runs scipy's minimum_spanning_tree on
// each pattern's distance matrix.

#include <benchmark/benchmark.h>

#include <analyses/spatial/distancehistogram.h>

#include "pointpatternbench.h"

namespace {

void BM_Distanceenvelope(benchmark::State& state, vemra::Tdistancestatistic statistic, std::int32_t bins) {
  const vemra::Tpointpattern p = benchpoints::uniformpattern(2000);
  benchpoints::Tthreadsetting threads(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(vemra::distanceenvelope(statistic, p, 1.0, bins, [](int) {}, threads.parallel));
}
BENCHMARK_CAPTURE(BM_Distanceenvelope, spanningtree, vemra::Tdistancestatistic::spanningtree, 10)
    ->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Distanceenvelope, pairs, vemra::Tdistancestatistic::pairs, 100)
    ->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
