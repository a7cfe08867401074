// The multitaper spectrum (5 tapers, adaptive, with F test, background and
// reshaping) of series of 16,384, 100,000 and 400,000 points. Peer:
// multitaper_bench.py.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <analyses/timeseries/multitaper2.h>

namespace {

std::vector<double> spectralbenchseries(int n) {
  std::vector<double> x(n);
  double ar = 0.0;
  for (int i = 1; i <= n; ++i) {
    ar = 0.5 * ar + std::sin(i * 0.7 * i) + std::cos(1.3 * i);
    x[i - 1] = ar + 2.0 * std::sin(0.4 * 3.141592653589793 * i);
  }
  return x;
}

void BM_Multitaper(benchmark::State& state) {
  const std::vector<double> x = spectralbenchseries(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(vemra::mtspectrum(x, {5, true, 1.0, 3}));
}
BENCHMARK(BM_Multitaper)->Arg(16384)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
