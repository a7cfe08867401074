// Ripley's K envelope of the window: 400 random patterns of 2000 points,
// K at 100 distances each, on 1 and 2 threads and on all cores. The peer
// (ripley_bench.py) computes the same isotropic K per pattern with numpy.

#include <benchmark/benchmark.h>

#include <analyses/spatial/ripley.h>

#include "pointpatternbench.h"

namespace {

void BM_Ripleyenvelope(benchmark::State& state) {
  const vemra::Tpointpattern p = benchpoints::uniformpattern(2000);
  const vemra::TarrayD d = vemra::ripleydistances(p, vemra::ripleybins);
  benchpoints::Tthreadsetting threads(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(vemra::ripleyenvelope(p, p.A, d, vemra::ripleybins, [](int) {}, threads.parallel));
}
BENCHMARK(BM_Ripleyenvelope)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
