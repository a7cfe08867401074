// The time-frequency windows: the continuous wavelet transform of 65,536
// values (Morlet, 224 scales, padded to 262,144), the weighted wavelet
// Z-transform of 2000 uneven points (401 time points x 1001 frequencies), and
// the short-time Fourier transform of 20,000 values with a window of 256
// (rectangle, and 5 tapers). Peer: wavelet_bench.py.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/timeseries/stft.h>
#include <analyses/timeseries/wavelet.h>
#include <analyses/timeseries/wwz.h>

namespace {

vemra::TarrayD waveletbenchseries(int n) {
  vemra::TarrayD y(n + 1);
  for (int i = 1; i <= n; ++i) y[i] = std::sin(i * 0.05 + 1e-5 * i * i) + 0.5 * std::cos(3.1 * i * i);
  return y;
}

void BM_Cwt(benchmark::State& state) {
  const int n = 65536;
  const vemra::TarrayD y = waveletbenchseries(n);
  for (auto _ : state) {
    vemra::TarrayDD re, im;
    vemra::TarrayD scale, period, coi;
    vemra::WAVELET(n, y, 1, vemra::morletwavelet, 6, 2, 0.0625, vemra::waveletscalecount(n),
                   vemra::waveletpadding(n), re, im, scale, period, coi);
    benchmark::DoNotOptimize(re[1][1]);
  }
}
BENCHMARK(BM_Cwt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Wwz(benchmark::State& state) {
  const int n = 2000;
  vemra::TarrayD t(n + 1), x(n + 1);
  double now = 0;
  for (int i = 1; i <= n; ++i) {
    now += 1.0 + 0.5 * std::sin(i * 1.37);
    t[i] = now;
    x[i] = std::sin(0.21 * now) + 0.5 * std::cos(3.1 * i * i);
  }
  vemra::TarrayD tau, freq;
  std::int32_t ntau = 0, nfreq = 0;
  double dtstep = 0;
  vemra::maketau(t, n, tau, ntau, dtstep);
  vemra::makefreq(t, n, freq, nfreq);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::wwt(t, x, n, tau, ntau, freq, nfreq, vemra::wwzdecay));
}
BENCHMARK(BM_Wwz)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Stft(benchmark::State& state) {
  const int n = 20000;
  const vemra::TarrayD y = waveletbenchseries(n);
  const auto kind = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(vemra::stft(y, n, 256, kind));
}
BENCHMARK(BM_Stft)->Arg(0)->Arg(vemra::stftmultitaper3 + 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
