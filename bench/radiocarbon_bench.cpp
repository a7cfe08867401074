// Radiocarbon calibration of 1000 samples against IntCal20, ages 300 to
// 45,000 in even steps with 1-sigma errors of 30 years: each sample's
// calendar window, densities, mode, median, percentiles and level-set
// intervals. The peer script (radiocarbon_bench.py) calibrates the same
// samples in numpy over the whole curve (densities, mode, median,
// percentiles and the 95 % highest-density years).

#include <benchmark/benchmark.h>

#include <analyses/stratigraphy/radiocarbon.h>

namespace {

void BM_Radiocarbon1000Samples(benchmark::State& state) {
  const vemra::Tcalcurve curve(vemra::Tcurvename::intcal20);
  const int samples = 1000;
  for (auto _ : state) {
    double sum = 0;
    for (int k = 0; k < samples; ++k) {
      const double age = 300 + (45000.0 - 300) * k / (samples - 1);
      const vemra::Tcalibration c = vemra::calibrate(curve, age, 30, 0, 0, vemra::Tcaloutput::bp1950);
      sum += c.shownmedian;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Radiocarbon1000Samples)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
