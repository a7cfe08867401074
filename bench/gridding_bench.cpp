// Ordinary kriging of the gridding window: 500 points onto 200 x 200 nodes,
// and the 500 leave-one-out estimates, on one thread and on all cores. The
// peer (gridding_bench.py) solves the same kriging systems with numpy.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/spatial/gridding.h>
#include <numerics/lapackcalls.h>

#include "pointpatternbench.h"

namespace {

// Columns 1 and 2 carry the coordinates and column 3 the value to grid. Rows and columns count
// from 1, hence the n + 1 by 4 allocation for n points in three columns.
vemra::Tgriddingpoints krigingpoints() {
  const vemra::Tpointpattern u = benchpoints::uniformpattern(500);
  vemra::Tmyarray a;
  a.numrows = u.n;
  a.numcolumns = 3;
  a.arr = vemra::TarrayDD(u.n + 1, 4);
  for (std::int32_t i = 1; i <= u.n; ++i) {
    a.arr[i][1] = u.x[i];
    a.arr[i][2] = u.y[i];
    // A linear trend in x plus one wave along each axis: the values follow from the coordinates
    // alone, with no noise added.
    a.arr[i][3] = 0.05 * u.x[i] + std::sin(u.x[i] / 9) + std::cos(u.y[i] / 7);
  }
  return vemra::griddingpoints(a);
}

vemra::Tgriddingoptions krigingoptions(bool crossvalidate) {
  vemra::Tgriddingoptions o;
  o.method = vemra::Tgriddingmethod::kriging;
  o.M = o.N = 200;
  o.semi = {vemra::Tsemimodel::spherical, 0.05, 1, 30};
  o.crossvalidate = crossvalidate;
  return o;
}

// Points and options are made before the loop, so the time covers griddingcompute alone.
void run(benchmark::State& state, bool crossvalidate) {
  const vemra::Tgriddingpoints p = krigingpoints();
  vemra::Tgriddingoptions o = krigingoptions(crossvalidate);
  benchpoints::Tthreadsetting threads(state.range(0));
  o.parallel = threads.parallel;
  // The linear algebra library has its own thread count, set apart from o.parallel: argument 1
  // gives 1, argument 0 passes 0.
  vemra::setlinalgthreads(state.range(0) == 1 ? 1 : 0);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::griddingcompute(p, o));
  // Back to 0, or the one-thread run would leave its limit to the benchmarks after it.
  vemra::setlinalgthreads(0);
}

void BM_Kriginggrid(benchmark::State& state) { run(state, false); }
void BM_Kriginggridandjackknife(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_Kriginggrid)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
// Subtracting the BM_Kriginggrid time at the same argument gives roughly the cost of the
// leave-one-out estimates.
BENCHMARK(BM_Kriginggridandjackknife)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
