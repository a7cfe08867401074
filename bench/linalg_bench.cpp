// The dense decompositions at the sizes of large ordinations and regressions:
// svd of 5000 x 200 and 200 x 2000, symeigen of 500 x 500, gaussinvert of
// 500 x 500, each with the program's own choice of OpenBLAS threads (0) and
// on one thread (1), the last two also at 2000 x 2000 on one thread; and
// svd of 150 x 150, a size below the threshold for threads, on the program's
// choice and forced onto 8 threads. Times are in milliseconds. The peer is NumPy on the same OpenBLAS (linalg_bench.py).

#include <benchmark/benchmark.h>

#include <cstdint>

#include <numerics/eigen.h>
#include <numerics/lapackcalls.h>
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

// The OpenBLAS threads of a benchmark while it runs: 0 is the program's choice.
struct Tthreads {
  explicit Tthreads(std::int64_t threads) { setlinalgthreads(static_cast<int>(threads)); }
  ~Tthreads() { setlinalgthreads(0); }
};

void BM_svd(benchmark::State& state) {
  const auto m = static_cast<std::int32_t>(state.range(0));
  const auto n = static_cast<std::int32_t>(state.range(1));
  const Tthreads threads(state.range(2));
  const TarrayDD source = uniformmatrix(m, n);
  for (auto _ : state) {
    state.PauseTiming();
    TarrayDD a = source;
    TarrayD w(n + 1);
    TarrayDD v(n + 1, n + 1);
    std::int32_t err = 0;
    state.ResumeTiming();
    svd(a, m, n, w, v, err);
    benchmark::DoNotOptimize(w.data());
    if (err != 0) state.SkipWithError("svd did not converge");
  }
}
BENCHMARK(BM_svd)
    ->Args({5000, 200, 0})
    ->Args({5000, 200, 1})
    ->Args({200, 2000, 0})
    ->Args({200, 2000, 1})
    ->Args({150, 150, 0})
    ->Args({150, 150, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_symeigen(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const Tthreads threads(state.range(1));
  const TarrayDD x = uniformmatrix(n, n);
  TarrayDD xt(n + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) xt[i][j] = x[j][i];
  TarrayDD source(n + 1, n + 1);  // X^T X, symmetric positive definite
  matrixproduct(xt, x, source, n, n, n);
  for (auto _ : state) {
    state.PauseTiming();
    TarrayDD a = source;
    TarrayD values;
    TarrayDD vectors(n + 1, n + 1);
    std::int32_t iterations = 0;
    state.ResumeTiming();
    symeigen(a, n, values, vectors, iterations);
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(BM_symeigen)->Args({500, 0})->Args({500, 1})->Args({2000, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_gaussinvert(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const Tthreads threads(state.range(1));
  const TarrayDD source = uniformmatrix(n, n);
  for (auto _ : state) {
    state.PauseTiming();
    TarrayDD a = source;
    TarrayDD b(n + 1, 2);
    std::int32_t err = 0;
    state.ResumeTiming();
    gaussinvert(a, n, b, 1, err);
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(BM_gaussinvert)
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
