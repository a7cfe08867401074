// The kernel density map: 10^4 points on 1000 x 1000 nodes with the
// Gaussian and the uniform kernel, on 1 and 2 threads and on all cores. The
// peer (kde_bench.py) is scikit-learn's KernelDensity.score_samples at the
// same nodes.

#include <benchmark/benchmark.h>

#include <analyses/spatial/kerneldens2d.h>

#include "pointpatternbench.h"

namespace {

void BM_Kerneldens(benchmark::State& state, vemra::Tdensitykernel kernel) {
  const vemra::Tpointpattern p = benchpoints::uniformpattern(10000);
  const vemra::Tdensityarea area = vemra::densityproposal(p.x, p.y, p.n);
  benchpoints::Tthreadsetting threads(state.range(0));
  vemra::TarrayDD grid;
  for (auto _ : state)
    vemra::kerneldens(p.x, p.y, p.n, kernel, 5, area, 1000, 1000, grid, [](int) {}, threads.parallel);
  benchmark::DoNotOptimize(grid[1][1]);
}
BENCHMARK_CAPTURE(BM_Kerneldens, gaussian, vemra::Tdensitykernel::gaussian)
    ->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Kerneldens, uniform, vemra::Tdensitykernel::uniform)
    ->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
