// The one-sample circular computation on n = 10^4 and 10^5 angles: the
// bootstrap of the mean (5000 n draws) alone, and the whole computation
// (bootstrap, Rao's 999 simulated patterns, Watson's n 1000 exponentials).
// Peer: circular_bench.R.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/spatial/circone.h>
#include <numerics/random.h>

namespace vemra {
namespace {

TarrayD circularbenchangles(std::int32_t n) {
  seedrandom(7);
  TarrayD a;
  a.setlength(n + 1);
  // A von Mises-like cluster about 60 degrees on a uniform background.
  for (std::int32_t i = 1; i <= n; ++i) a[i] = std::fmod(360.0 + 60.0 + 40.0 * std::tan((randomuniform() - 0.5) * 2.8), 360.0);
  return a;
}

void BM_CircularBootstrap(benchmark::State& state) {
  const std::int32_t n = static_cast<std::int32_t>(state.range(0));
  const TarrayD a = circularbenchangles(n);
  TarrayD out;
  for (auto _ : state) {
    circular::meanbootstrap(a, out, n, 60.0, false, true, {});
    benchmark::DoNotOptimize(out[125]);
  }
}
BENCHMARK(BM_CircularBootstrap)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CircularOneSample(benchmark::State& state) {
  const std::int32_t n = static_cast<std::int32_t>(state.range(0));
  const TarrayD a = circularbenchangles(n);
  for (auto _ : state) {
    const Tcircone r = circone(a, n, Tcirconeoptions{});
    benchmark::DoNotOptimize(r.raomcp);
  }
}
BENCHMARK(BM_CircularOneSample)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vemra

BENCHMARK_MAIN();
