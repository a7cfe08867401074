// The summary-statistics bootstrap at its largest: 99,999 replicates of one
// sample, each a resample, a sort and eleven statistics; BCa adds the
// jackknife.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/univariate/unisummary.h>
#include <numerics/random.h>

namespace {

vemra::TcolumnsP sample(int n) {
  auto cols = std::make_unique<vemra::Tcolumns>();
  auto c = std::make_unique<vemra::Tcolumn>();
  c->name = QStringLiteral("x");
  c->nall = c->n = n;
  c->vec.setlength(n + 1);
  for (int k = 1; k <= n; ++k) c->vec[k] = 10.0 + std::sin(k * 0.7) * 3.0 + (k % 7) * 0.25;
  cols->columnlist.push_back(std::move(c));
  cols->numcolumns = 1;
  return cols;
}

void BM_Bootstrap(benchmark::State& state) {
  const vemra::TcolumnsP cols = sample(static_cast<int>(state.range(0)));
  vemra::Tunisummaryoptions o;
  o.bootstrap = true;
  o.type = state.range(1) ? vemra::Tboottype::bca : vemra::Tboottype::percentile;
  o.replicates = 99999;
  vemra::seedrandom(1);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::unisummary(*cols, o));
}
BENCHMARK(BM_Bootstrap)->Args({30, 0})->Args({300, 0})->Args({300, 1})->Args({3000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
