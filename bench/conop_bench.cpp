// Constrained optimisation at the size from which the window warns: 20
// sections x 75 taxa. The penalty of one sequence is the inner loop (the
// items per second are penalty evaluations per second); the whole run is the
// default schedule, 300 cooling steps of 20 trials.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include <analyses/stratigraphy/conopanneal.h>
#include <numerics/runtimerandom.h>

namespace {

// Each taxon lives over a true interval of a common scale; each section
// records it with a local offset and stretch, a little noise, and misses
// about one event in five (every event is recorded somewhere).
vemra::Tmyarray sections(std::int32_t nsct, std::int32_t nspc) {
  vemra::Tmyarray a;
  a.numrows = nsct;
  a.numcolumns = 2 * nspc;
  a.arr.setlength(nsct + 1, 2 * nspc + 1);
  std::uint32_t s = 17;
  for (std::int32_t c = 1; c <= 2 * nspc; ++c) a.colnames << QStringLiteral("C%1").arg(c);
  for (std::int32_t r = 1; r <= nsct; ++r) a.rownames << QStringLiteral("S%1").arg(r);
  for (std::int32_t t = 1; t <= nspc; ++t) {
    const double start = vemra::runtimeuniformfrom(s) * 80;
    const double end = start + 1 + vemra::runtimeuniformfrom(s) * 20;
    for (std::int32_t r = 1; r <= nsct; ++r) {
      const double offset = r * 3.0, stretch = 1 + 0.05 * (r % 4);
      const bool seefad = r == 1 + t % nsct || vemra::runtimeuniformfrom(s) > 0.2;
      const bool seelad = r == 1 + t % nsct || vemra::runtimeuniformfrom(s) > 0.2;
      const double fad = offset + stretch * start + vemra::runtimeuniformfrom(s) * 4;
      const double lad = offset + stretch * end - vemra::runtimeuniformfrom(s) * 4;
      a.arr[r][2 * t - 1] = seefad ? std::nearbyint(fad) + 1 : 0;
      a.arr[r][2 * t] = seelad ? std::max(std::nearbyint(lad), std::nearbyint(fad)) + 1 : 0;
    }
  }
  return a;
}

void BM_Penalty(benchmark::State& state) {
  const vemra::Tmyarray data = sections(20, 75);
  vemra::Tconoptables tb(data);
  vemra::setruntimeseed(3);
  const vemra::TarrayI seq = vemra::conopstart(tb);
  for (auto _ : state) benchmark::DoNotOptimize(tb.FNABR(seq.data()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Penalty);

void BM_DefaultRun(benchmark::State& state) {
  const vemra::Tmyarray data = sections(20, 75);
  vemra::setruntimeseed(3);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::simana(data, vemra::Tconopschedule()));
}
BENCHMARK(BM_DefaultRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
