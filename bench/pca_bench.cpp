// Principal components of large selections: 5000 rows x 200 variables (the
// variance-covariance and the correlation matrix) and 200 rows x 2000
// variables (fewer rows than variables). The M x M distance matrix of the
// rows is built only when the scatter plot's spanning tree is shown;
// BM_Distances measures the Euclidean one alone. The peers are R's prcomp
// (pca_bench.R) and scikit-learn's PCA (pca_bench.py) on matrices of the
// same shapes.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/ordination/pca.h>
#include <numerics/distances.h>
#include <numerics/random.h>

namespace {

// M x N values with correlated columns: a few latent factors plus noise.
vemra::TmyarrayP selection(std::int32_t M, std::int32_t N) {
  auto a = std::make_unique<vemra::Tmyarray>();
  a->numrows = M;
  a->numcolumns = N;
  a->arr = vemra::TarrayDD(M + 1, N + 1);
  vemra::seedrandom(1);
  for (std::int32_t i = 1; i <= M; ++i) {
    const double f1 = vemra::randomnormal(), f2 = vemra::randomnormal(), f3 = vemra::randomnormal();
    for (std::int32_t j = 1; j <= N; ++j)
      a->arr[i][j] = f1 * std::sin(j) + 0.5 * f2 * std::cos(0.3 * j) + 0.2 * f3 + vemra::randomnormal();
  }
  for (std::int32_t j = 1; j <= N; ++j) a->colnames << QStringLiteral("v%1").arg(j);
  return a;
}

void BM_Pca(benchmark::State& state) {
  const vemra::TmyarrayP data = selection(static_cast<std::int32_t>(state.range(0)),
                                          static_cast<std::int32_t>(state.range(1)));
  vemra::Tpcaoptions o;
  o.correlation = state.range(2) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(vemra::principalcomponents(*data, o));
}
BENCHMARK(BM_Pca)
    ->Args({5000, 200, 0})
    ->Args({5000, 200, 1})
    ->Args({200, 2000, 0})
    ->Unit(benchmark::kMillisecond);

void BM_Distances(benchmark::State& state) {
  const auto M = static_cast<std::int32_t>(state.range(0)), N = static_cast<std::int32_t>(state.range(1));
  const vemra::TmyarrayP data = selection(M, N);
  for (auto _ : state) {
    vemra::TarrayDD d;
    std::int32_t err = 0;
    vemra::disteuclidean(data->arr, d, M, N, err);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_Distances)->Args({5000, 200})->Args({200, 2000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
