// The diversity indices with bootstrap percentile limits at full size: 10
// samples of 300 taxa and about 50,000 individuals each, 9999 and 99,999
// replicates per sample (S binomial draws, the indices and twelve sorts).

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/diversity/diversity.h>
#include <numerics/random.h>
#include <numerics/records.h>

namespace {

// The same counts as diversity_bench.R: floor(1 + 800 exp(-j / 60) (1 + 0.5 sin(j + s))).
vemra::TcolumnsP divbenchsamples() {
  auto cols = std::make_unique<vemra::Tcolumns>();
  for (int s = 1; s <= 10; ++s) {
    auto c = std::make_unique<vemra::Tcolumn>();
    c->name = QStringLiteral("s%1").arg(s);
    c->nall = c->n = 300;
    c->vec.setlength(301);
    for (int j = 1; j <= 300; ++j) c->vec[j] = std::floor(1 + 800 * std::exp(-j / 60.0) * (1 + 0.5 * std::sin(j + s)));
    cols->columnlist.push_back(std::move(c));
  }
  cols->numcolumns = 10;
  return cols;
}

void BM_DiversityBootstrap(benchmark::State& state) {
  const vemra::TcolumnsP cols = divbenchsamples();
  vemra::seedrandom(1);
  for (auto _ : state) {
    vemra::Tdiversity result;
    benchmark::DoNotOptimize(vemra::diversity(*cols, vemra::Tdivci::percentiles, state.range(0),
                                              vemra::Tdivoptions{}, false, [](std::int32_t) {}, result));
  }
}
BENCHMARK(BM_DiversityBootstrap)->Arg(9999)->Arg(99999)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
