// The Parks-McClellan design of the "FIR filter" window: a 255-tap bandpass
// (0.1-0.2 cycles, transition 0.02) and, 4x the work per exchange, a 509-tap
// design of the same bands on the same grid density (the window stops at
// 255 taps; the computation has no limit). Peer: firfilter_bench.py.
#include <benchmark/benchmark.h>

#include <analyses/timeseries/firfilter.h>

namespace {

void BM_RemezBandpass(benchmark::State& state) {
  const auto taps = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    double from = 0.1, to = 0.2;
    benchmark::DoNotOptimize(vemra::firremez(taps, vemra::firbands(vemra::Tfirtype::bandpass, from, to, 0.02)));
  }
}
BENCHMARK(BM_RemezBandpass)->Arg(255)->Arg(509)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
