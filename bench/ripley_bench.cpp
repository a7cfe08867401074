// Ripley's K envelope of the window: 400 random patterns of 2000 points,
// K at 100 distances each, on 1 and 2 threads and on all cores; and K of one
// pattern of 2000 and of 8000 points (one thread), for the growth with the
// number of points. The peers compute the same isotropic K per pattern:
// spatstat's Kest (ripley_bench.R) and numpy (ripley_bench.py).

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

void BM_Ripleyk(benchmark::State& state) {
  const vemra::Tpointpattern p = benchpoints::uniformpattern(std::int32_t(state.range(0)));
  const vemra::TarrayD d = vemra::ripleydistances(p, vemra::ripleybins);
  vemra::TarrayD k;
  for (auto _ : state) {
    vemra::ripleyk(p.x, p.y, p.n, p, p.A, d, vemra::ripleybins, k);
    benchmark::DoNotOptimize(k[vemra::ripleybins]);
  }
}
BENCHMARK(BM_Ripleyk)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
