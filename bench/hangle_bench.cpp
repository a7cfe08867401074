// Hangle outline analysis of many outlines: 300 outlines of 400 points each,
// their coefficients with "Match all (Htree)" (rows in parallel, then the
// all-pairs tree), and HMATCH alone on the coefficients of 100 of them. The
// outlines are a lobed shape with a different wobble, turn and start each,
// made by formula. There is no peer program; the figure is outlines per
// second.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/morphometrics/hangle.h>
#include <analyses/morphometrics/hanglematch.h>

namespace {

vemra::Thangleoutlines benchoutlines(int count, int points) {
  vemra::Thangleoutlines o;
  for (int i = 0; i < count; ++i) {
    std::vector<double> v;
    for (int k = 0; k < points; ++k) {
      const double t = 2 * M_PI * k / points + 0.37 * i;
      const double r = 1 + 0.25 * std::cos(3 * t) + 0.08 * std::sin(5 * t + 0.1 * i) + 0.03 * std::sin(0.7 * i + 11 * t);
      v.push_back(r * std::cos(t));
      v.push_back(0.8 * r * std::sin(t));
    }
    o.values.push_back(std::move(v));
    o.names << QString::number(i + 1);
  }
  return o;
}

void BM_HangleHtree(benchmark::State& state) {
  const vemra::Thangleoutlines o = benchoutlines(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    const vemra::Thangleresult r = vemra::hanglecoefficients(o, {5, vemra::Thanglestart::htree});
    benchmark::DoNotOptimize(r.re.data());
  }
  state.counters["outlines/s"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HangleHtree)->Args({300, 400})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HangleHmatch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const vemra::Thangleresult start = vemra::hanglecoefficients(benchoutlines(count, 400), {5, vemra::Thanglestart::none});
  for (auto _ : state) {
    vemra::TarrayDD re = start.re, im = start.im;
    vemra::HMATCH(vemra::hanglenfft, vemra::hanglencoeff, count, re, im);
    benchmark::DoNotOptimize(re.data());
  }
  state.counters["outlines/s"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HangleHmatch)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
