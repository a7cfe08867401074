// REDFIT "Compute" with Monte Carlo (the data spectrum and 1000 simulated
// spectra, tau, levels): at the defaults (rectangle, oversampling 2, two
// segments) on 2000 and 6000 uneven points with the trigonometric tables,
// and at oversampling 16 on 2000 points without them (the path taken when
// the tables would pass 1 GB). Reports the process's peak memory so far.
// Peer: redfit_bench.py (NumPy, the same 1001 spectra).

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>

#include <analyses/timeseries/redfit.h>
#include <numerics/runtimerandom.h>

namespace {

void BM_Redfit(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const double ofac = static_cast<double>(state.range(1));
  const bool tables = state.range(2) != 0;
  vemra::TarrayD t(n + 1), x(n + 1);
  double now = 0, mean = 0;
  for (int i = 1; i <= n; ++i) {
    now += 1.0 + 0.5 * std::sin(i * 1.37);
    t[i] = now;
    x[i] = std::sin(now / 7.0) + 0.8 * std::cos(2.3 * i * i);
    mean += x[i] / n;
  }
  for (int i = 1; i <= n; ++i) x[i] -= mean;
  const vemra::Tredfitoptions options{ofac, 2, vemra::redfitrectangle, true};
  for (auto _ : state) {
    vemra::setruntimeseed(1);
    vemra::Tredfitresult r;
    vemra::redfitcompute(t, x, n, options, r, {}, tables ? vemra::redfittablelimit : 0.0);
    benchmark::DoNotOptimize(r);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakMB"] = usage.ru_maxrss / 1024.0;
}
BENCHMARK(BM_Redfit)
    ->Args({2000, 2, 1})
    ->Args({6000, 2, 1})
    ->Args({2000, 16, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
