// ARMA models by exact maximum likelihood: ARMA(2, 1) fits on 10,000 and
// 100,000 values, an ARMA(9, 9) fit on 10,000, and the whole computation of
// the "ARMA models" window on 10,000 values (the fit to the first 9000, the
// residuals of the series and the 1001 delta passes of a step intervention).
// Peer: arma_bench.R (R arima, method "ML").

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/timeseries/armaintervention.h>

namespace {

// x(t) = 0.6 x(t-1) - 0.2 x(t-2) + u(t) + 0.3 u(t-1), u a fixed hash of t in
// -0.5..0.5 that the peer computes alike.
vemra::TarrayD armabenchseries(int n) {
  vemra::TarrayD x(n + 1);
  double x1 = 0, x2 = 0, u1 = 0;
  for (int t = 1; t <= n; ++t) {
    const double h = std::sin(t * 12.9898) * 43758.5453;
    const double u = h - std::floor(h) - 0.5;
    x[t] = 0.6 * x1 - 0.2 * x2 + u + 0.3 * u1;
    x2 = x1;
    x1 = x[t];
    u1 = u;
  }
  return x;
}

void armabenchfit(benchmark::State& state, int n, int p, int q) {
  const vemra::TarrayD x = armabenchseries(n);
  for (auto _ : state) {
    const vemra::Tarmafit fit = vemra::fitarma(x, 1, n, p, q);
    state.counters["loglik"] = -0.5 * fit.am2ll;
  }
}

void BM_Arma21_10000(benchmark::State& state) { armabenchfit(state, 10000, 2, 1); }
void BM_Arma21_100000(benchmark::State& state) { armabenchfit(state, 100000, 2, 1); }
void BM_Arma99_10000(benchmark::State& state) { armabenchfit(state, 10000, 9, 9); }
BENCHMARK(BM_Arma21_10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Arma21_100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Arma99_10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_Armawindow_10000(benchmark::State& state) {
  const int n = 10000;
  const vemra::TarrayD x = armabenchseries(n);
  for (auto _ : state) {
    const vemra::Tarmafit fit = vemra::fitarma(x, 1, 9000, 2, 1);
    std::int32_t status = 0;
    const vemra::TarrayD e = vemra::armaresiduals(x, n, fit, status);
    benchmark::DoNotOptimize(vemra::interventionsearch(e, n, 9001, false, fit));
  }
}
BENCHMARK(BM_Armawindow_10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
