// The smoothing windows' heavy work: LOESS with "Bootstrap" (2000 pairs,
// f = 0.3: the smooth and 999 replicate smooths), the smoothing spline's
// "Optimize smoothing" (500 points: 401 factors x 498 leave-one-out fits)
// and its "Bootstrap" (2000 and 8000 points, 1000 replicates); each on one
// thread and on all cores. The data are made by formula so that the peer
// scripts (smoothing_bench.R: R lowess called 999 times and smooth.spline
// at a fixed lambda 1000 times; smoothing_bench.py: a
// scipy.interpolate.make_smoothing_spline loop) use the same numbers.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/curvefit/loess.h>
#include <analyses/curvefit/splineboot.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>

#include "curvebenchthreads.h"

namespace {

// x_i = 10 i / n, y_i = sin(x_i) + 0.3 sin(7.3 i), i = 1..n.
void smoothbenchdata(int n, vemra::TarrayD& x, vemra::TarrayD& y) {
  x.setlength(n + 1);
  y.setlength(n + 1);
  for (int i = 1; i <= n; ++i) {
    x[i] = 10.0 * i / n;
    y[i] = std::sin(x[i]) + 0.3 * std::sin(7.3 * i);
  }
}

// The points of the spline window with dy = 0.3 and no further columns.
vemra::Tsplinepoints smoothbenchpoints(int n) {
  vemra::Tsplinepoints p;
  p.ncols = 3;
  p.npoints = n;
  smoothbenchdata(n, p.x, p.y);
  p.dy.setlength(n + 1);
  for (int i = 1; i <= n; ++i) p.dy[i] = 0.3;
  p.red = vemra::reduceties(p.x, p.y, p.dy, n);
  return p;
}

void BM_LoessBootstrap(benchmark::State& state) {
  const int n = 2000;
  const Tcurvebenchthreads threads(state.range(0) != 0);
  vemra::TarrayD x, y;
  smoothbenchdata(n, x, y);
  for (auto _ : state) {
    vemra::seedrandom(1);
    vemra::Tloessfit fit = vemra::loessfit(x, y, n, 0.3);
    vemra::loessbootstrap(x, y, n, 0.3, fit);
    benchmark::DoNotOptimize(fit.bootlo[n / 2]);
  }
}
BENCHMARK(BM_LoessBootstrap)->ArgName("parallel")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SplineOptimize(benchmark::State& state) {
  const Tcurvebenchthreads threads(state.range(0) != 0);
  const vemra::Tsplinepoints p = smoothbenchpoints(500);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::crossvalidate(p.red, false));
}
BENCHMARK(BM_SplineOptimize)->ArgName("parallel")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SplineBootstrap(benchmark::State& state) {
  const bool parallel = state.range(1) != 0;
  const vemra::Tsplinepoints p = smoothbenchpoints(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    vemra::setruntimeseed(1);
    vemra::Tgasdev gd;
    const vemra::Tsplineboot b = vemra::splinebootstrap(p, 1.0, gd, {}, parallel);
    if (!b.refusal.isEmpty()) state.SkipWithError("bootstrap failed");
    benchmark::DoNotOptimize(b.conflo[25]);
  }
}
BENCHMARK(BM_SplineBootstrap)
    ->ArgNames({"points", "parallel"})
    ->ArgsProduct({{2000, 8000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
