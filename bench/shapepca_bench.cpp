// The shape PCA and multivariate allometry bootstraps: 200 specimens of 40
// 2D landmarks (80 coordinates) with B = 2000 eigenvalue replicates, the
// same with 5 % of the cells missing under iterative imputation, and the
// 1999 allometry replicates of 300 specimens x 20 measurements. The peer
// (shapepca_bench.R) runs R's prcomp over the same number of resamples of
// matrices of the same shapes.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/morphometrics/multallometry.h>
#include <analyses/morphometrics/shapepca.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>

namespace {

// M x N landmark coordinates: a fixed configuration deformed along a few
// random directions per specimen, plus noise; `missing` of the cells missing.
vemra::TmyarrayP landmarks(std::int32_t M, std::int32_t N, double missing) {
  auto a = std::make_unique<vemra::Tmyarray>();
  a->numrows = M;
  a->numcolumns = N;
  a->arr = vemra::TarrayDD(M + 1, N + 1);
  a->group1nums = vemra::TarrayI(M + 1);
  vemra::seedrandom(1);
  for (std::int32_t i = 1; i <= M; ++i) {
    const double f1 = vemra::randomnormal(), f2 = vemra::randomnormal();
    for (std::int32_t j = 1; j <= N; ++j) {
      const double v = std::sin(j) + 0.05 * f1 * std::cos(0.3 * j) + 0.02 * f2 * std::sin(0.7 * j) +
                       0.01 * vemra::randomnormal();
      a->arr[i][j] = vemra::randomuniform() < missing ? vemra::missingvalue : v;
    }
  }
  for (std::int32_t j = 1; j <= N; ++j) a->colnames << QStringLiteral("c%1").arg(j);
  return a;
}

void BM_ShapeBootstrap(benchmark::State& state) {
  const vemra::TmyarrayP data = landmarks(200, 80, state.range(0) / 100.0);
  vemra::Tshapepcaoptions o;
  o.missing = vemra::Tshapemissing::iterative;
  o.bootn = 2000;
  vemra::setruntimeseed(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(vemra::shapepca(*data, o));
  }
}
BENCHMARK(BM_ShapeBootstrap)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_Allometry(benchmark::State& state) {
  constexpr std::int32_t M = 300, N = 20;
  vemra::TarrayDD logs(M + 1, N + 1);
  vemra::seedrandom(2);
  for (std::int32_t i = 1; i <= M; ++i) {
    const double size = vemra::randomnormal();
    for (std::int32_t j = 1; j <= N; ++j) logs[i][j] = (0.8 + 0.02 * j) * size + 0.05 * vemra::randomnormal();
  }
  vemra::setruntimeseed(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(vemra::multallometry(logs, M, N));
  }
}
BENCHMARK(BM_Allometry)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
