// The curve-fit windows' heavy work: the pairs bootstrap of an order-5
// polynomial on 1000 pairs and of the logistic on 500 pairs (1999 replicates
// each), and "Fit periods" of 8 sinusoids on 2000 points (8 searches of 2000
// fits each); each on one thread and on all cores. The data are made by
// formula so that the peer script (curvefit_bench.py: numpy.polyfit,
// scipy.optimize.leastsq and numpy.linalg.lstsq loops) uses the same numbers.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/curvefit/nonlinfit.h>
#include <analyses/curvefit/polyfit.h>
#include <analyses/curvefit/sinusoids.h>
#include <numerics/runtimerandom.h>

#include "curvebenchthreads.h"

namespace {

void BM_PolynomialBootstrap(benchmark::State& state) {
  const int n = 1000;
  const Tcurvebenchthreads threads(state.range(0) != 0);
  vemra::TarrayD x(n + 1), y(n + 1);
  for (int i = 1; i <= n; ++i) {
    x[i] = 10.0 * i / n;
    y[i] = 1 + 0.5 * x[i] - 0.3 * x[i] * x[i] + 0.02 * std::pow(x[i], 3) + std::sin(7.3 * i);
  }
  for (auto _ : state) {
    vemra::setruntimeseed(1);
    const vemra::Tcurveboot b = vemra::polynomialbootstrap(x, y, n, 5, x[1], x[n]);
    if (!b.refusal.isEmpty()) state.SkipWithError("bootstrap failed");
    benchmark::DoNotOptimize(b.conflo[100]);
  }
}
BENCHMARK(BM_PolynomialBootstrap)->ArgName("parallel")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LogisticBootstrap(benchmark::State& state) {
  const int n = 500;
  const Tcurvebenchthreads threads(state.range(0) != 0);
  vemra::TarrayD x(n + 1), y(n + 1);
  for (int i = 1; i <= n; ++i) {
    x[i] = 20.0 * i / n;
    y[i] = 30 / (1 + 40 * std::exp(-0.6 * x[i])) + 0.8 * std::sin(5.1 * i) + 1;
  }
  const vemra::Tnonlindata d = vemra::nonlindata(x, y, n);
  const vemra::Tnonlinfit f = vemra::nonlinearfit(vemra::Tnonlinmodel::logistic, false, d);
  for (auto _ : state) {
    vemra::setruntimeseed(1);
    const vemra::Tcurveboot b = vemra::nonlinearbootstrap(vemra::Tnonlinmodel::logistic, false, d, f.p);
    if (!b.refusal.isEmpty()) state.SkipWithError("bootstrap failed");
    benchmark::DoNotOptimize(b.conflo[100]);
  }
}
BENCHMARK(BM_LogisticBootstrap)->ArgName("parallel")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FitPeriods8(benchmark::State& state) {
  const int n = 2000;
  const Tcurvebenchthreads threads(state.range(0) != 0);
  vemra::TarrayD x(n + 1), y(n + 1);
  for (int i = 1; i <= n; ++i) {
    x[i] = i - 1;
    y[i] = 2 * std::cos(x[i] / 40.0) + std::sin(x[i] / 13.0) + 0.5 * std::cos(x[i] / 5.0) + 0.3 * std::sin(2.9 * i);
  }
  for (auto _ : state) {
    vemra::Tsinemodel m;
    m.minx = x[1];
    m.maxx = x[n];
    for (int k = 1; k <= vemra::sinemaxharmonics; ++k) m.pers[k] = (m.maxx - m.minx) / k;
    for (int h = 1; h <= vemra::sinemaxharmonics; ++h) {
      m.harms = h;
      vemra::sinusoidsearch(x, y, n, m, h);
    }
    benchmark::DoNotOptimize(m.pers[8]);
  }
}
BENCHMARK(BM_FitPeriods8)->ArgName("parallel")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
