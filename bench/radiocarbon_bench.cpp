// Radiocarbon calibration of 1000 samples against IntCal20, ages 300 to
// 45,000 in even steps with 1-sigma errors of 30 years: each sample's
// calendar window, densities, mode, median, percentiles and level-set
// intervals, on one thread and on all cores. The peer script (radiocarbon_bench.py) calibrates the same
// samples in numpy over the whole curve (densities, mode, median,
// percentiles and the 95 % highest-density years).

#include <benchmark/benchmark.h>

#include <analyses/stratigraphy/radiocarbon.h>

namespace {

void BM_Radiocarbon1000Samples(benchmark::State& state) {
  const vemra::Tcalcurve curve(vemra::Tcurvename::intcal20);
  const int samples = 1000;
  const bool parallel = state.range(0) != 0;
  vemra::TarrayDD ages(samples + 1, 3);
  for (int k = 1; k <= samples; ++k) {
    ages[k][1] = 300 + (45000.0 - 300) * (k - 1) / (samples - 1);
    ages[k][2] = 30;
  }
  for (auto _ : state) {
    const auto c = vemra::calibratesamples(curve, ages, samples, 0, 0, vemra::Tcaloutput::bp1950, parallel);
    benchmark::DoNotOptimize(c.back().shownmedian);
  }
}
BENCHMARK(BM_Radiocarbon1000Samples)->ArgName("parallel")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
