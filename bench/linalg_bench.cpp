// The dense decompositions at the sizes of large ordinations and regressions:
// svd of 5000 x 200 and 200 x 2000, symeigen of 500 x 500, gaussinvert of
// 500 x 500. Times are in seconds.

#include <benchmark/benchmark.h>

#include <cstdint>

#include <numerics/eigen.h>
#include <numerics/linsolve.h>
#include <numerics/random.h>
#include <numerics/svd.h>

namespace {

using namespace vemra;

TarrayDD uniformmatrix(std::int32_t m, std::int32_t n) {
  seedrandom(1);
  TarrayDD a(m + 1, n + 1);
  for (std::int32_t i = 1; i <= m; ++i)
    for (std::int32_t j = 1; j <= n; ++j) a[i][j] = randomuniform();
  return a;
}

void BM_svd(benchmark::State& state) {
  const auto m = static_cast<std::int32_t>(state.range(0));
  const auto n = static_cast<std::int32_t>(state.range(1));
  const TarrayDD source = uniformmatrix(m, n);
  for (auto _ : state) {
    state.PauseTiming();
    TarrayDD a = source;
    TarrayD w(n + 1);
    TarrayDD v(n + 1, n + 1);
    std::int32_t err = 0;
    state.ResumeTiming();
    svd(a, m, n, w, v, err, false, true);
    benchmark::DoNotOptimize(w.data());
    if (err != 0) state.SkipWithError("svd did not converge");
  }
}
BENCHMARK(BM_svd)->Args({5000, 200})->Args({200, 2000})->Unit(benchmark::kSecond)->Iterations(3);

void BM_symeigen(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const TarrayDD x = uniformmatrix(n, n);
  TarrayDD source(n + 1, n + 1);  // X^T X, symmetric positive definite
  for (std::int32_t k = 1; k <= n; ++k)
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) source[i][j] += x[k][i] * x[k][j];
  for (auto _ : state) {
    state.PauseTiming();
    TarrayDD a = source;
    TarrayD values;
    TarrayDD vectors(n + 1, n + 1);
    std::int32_t iterations = 0;
    state.ResumeTiming();
    symeigen(a, n, values, vectors, iterations, true);
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(BM_symeigen)->Arg(500)->Unit(benchmark::kSecond)->Iterations(3);

void BM_gaussinvert(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const TarrayDD source = uniformmatrix(n, n);
  for (auto _ : state) {
    state.PauseTiming();
    TarrayDD a = source;
    TarrayDD b(n + 1, 2);
    std::int32_t err = 0;
    state.ResumeTiming();
    gaussinvert(a, n, b, 1, err, true);
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(BM_gaussinvert)->Arg(500)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
