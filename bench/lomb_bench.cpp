// The spectra of uneven series and point events: the Lomb periodogram of
// 10,000 uneven points (80,000 frequencies), the point events spectrum of
// 1000 events (500 periods, 1000 simulated series: 5e8 sine and cosine
// pairs), the point events tests of 10,000 events (9999 Monte Carlo runs) and
// the Walsh spectrum of 32,768 values. Peer: lomb_bench.py.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <analyses/timeseries/lomb.h>
#include <analyses/timeseries/pointevents.h>
#include <analyses/timeseries/pointperiods.h>
#include <analyses/timeseries/walsh.h>
#include <numerics/random.h>

namespace {

// n ascending times with uneven steps between 0.5 and 1.5.
vemra::TarrayD uneventimes(int n) {
  vemra::TarrayD t(n + 1);
  double now = 0;
  for (int i = 1; i <= n; ++i) {
    now += 1.0 + 0.5 * std::sin(i * 1.37);
    t[i] = now;
  }
  return t;
}

void BM_Lomb(benchmark::State& state) {
  const int n = 10000;
  vemra::TarrayD x = uneventimes(n), y(n + 1);
  for (int i = 1; i <= n; ++i) y[i] = std::sin(0.21 * x[i]) + 0.5 * std::cos(3.1 * i * i);
  vemra::prepareperiodseries(x, y, n);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::period(x, y, n, 8, 2));
}
BENCHMARK(BM_Lomb)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_Pointspectrum(benchmark::State& state) {
  const vemra::TarrayD t = uneventimes(1000);
  vemra::seedrandom(1);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::pointspectrum(t, 1000, 1, true));
}
BENCHMARK(BM_Pointspectrum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_Pointevents(benchmark::State& state) {
  const vemra::TarrayD t = uneventimes(10000);
  vemra::seedrandom(1);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::pointevents(t, 10000));
}
BENCHMARK(BM_Pointevents)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Walsh(benchmark::State& state) {
  std::vector<double> v(32768);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = (i * 7919 % 13) < 6 ? 1.0 : 0.0;
  for (auto _ : state) benchmark::DoNotOptimize(vemra::walshspectrum(v));
}
BENCHMARK(BM_Walsh)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
