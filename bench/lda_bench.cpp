// Discriminant analysis with its jackknifed classification on 2000 rows of
// 30 variables in 5 normal groups whose means differ in every third
// variable, on one thread and on all cores. Times are in milliseconds. Peer
// on the same machine: MASS::lda(CV = TRUE) (lda_bench.R).

#include <benchmark/benchmark.h>

#include <analyses/ordination/cva.h>
#include <numerics/random.h>

namespace {

constexpr std::int32_t ldarows = 2000, ldavars = 30, ldagroups = 5;

void BM_Cva(benchmark::State& state) {
  vemra::seedrandom(1);
  vemra::TarrayDD data(ldarows + 1, ldavars + 1);
  vemra::TarrayI groups(ldarows + 1);
  for (std::int32_t i = 1; i <= ldarows; ++i) {
    groups[i] = (i - 1) % ldagroups + 1;
    for (std::int32_t j = 1; j <= ldavars; ++j)
      data[i][j] = (j % 3 == 1 ? 0.5 * groups[i] : 0.0) + vemra::randomnormal();
  }
  for (auto _ : state) {
    vemra::TarrayDD B = data;
    const vemra::Tcvaresult r = vemra::cva(B, ldarows, ldavars, groups, ldagroups, state.range(0) != 0);
    benchmark::DoNotOptimize(r.jackknifed.data());
  }
}
BENCHMARK(BM_Cva)->Arg(0)->Arg(1)->ArgName("parallel")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
