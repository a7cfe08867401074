// The correlation window's "Permutation p" on 20 columns of 1000 rows: 190
// pairs of 9999 shuffles each, for Pearson's r, Spearman's rs and Kendall's
// tau. Peer: correlation_bench.py (SciPy permutation_test with
// permutation_type = "pairings").

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/univariate/correlation.h>
#include <numerics/random.h>

namespace {

vemra::Tmyarray corrbenchdata() {
  constexpr int rows = 1000, cols = 20;
  vemra::Tmyarray a;
  a.numrows = rows;
  a.numcolumns = cols;
  a.arr = vemra::TarrayDD(rows + 1, cols + 1);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j)
      a.arr[i][j] = std::sin(i * 0.37 + j) * 5.0 + std::cos(i * (j + 1) * 0.011) + (i * j % 13) * 0.1;
  for (int j = 1; j <= cols; ++j) a.colnames << QStringLiteral("c%1").arg(j);
  return a;
}

void BM_CorrelationPermutations(benchmark::State& state) {
  const vemra::Tmyarray a = corrbenchdata();
  vemra::Tcorroptions o;
  o.statistic = static_cast<vemra::Tcorrstatistic>(state.range(0));
  o.permutation = true;
  vemra::seedrandom(1);
  for (auto _ : state) {
    vemra::Tcorrelations out;
    benchmark::DoNotOptimize(vemra::correlationcompute(a, o, out));
  }
}
BENCHMARK(BM_CorrelationPermutations)
    ->Arg(static_cast<int>(vemra::Tcorrstatistic::pearson))
    ->Arg(static_cast<int>(vemra::Tcorrstatistic::spearmanrs))
    ->Arg(static_cast<int>(vemra::Tcorrstatistic::kendall))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
