// The change-point sampler, serial as in the window: 100,000 iterations on
// 500 rows of 5 columns and 1,000,000 on 200 rows of 2. Prints iterations per
// second; there is no peer implementation.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/curvefit/changepoint.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>

namespace {

vemra::TarrayDD changepointbenchdata(int rows, int cols) {
  vemra::TarrayDD a(rows + 1, cols + 1);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j)
      a[i][j] = (i > rows / 3 ? 2.0 : 0.0) + (i > 2 * rows / 3 ? -1.5 * j : 0.0) + std::sin(i * 1.37 + j) * 0.5;
  return a;
}

void BM_ChangePoint(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0)), cols = static_cast<int>(state.range(1));
  const int nsims = static_cast<int>(state.range(2));
  const vemra::TarrayDD a = changepointbenchdata(rows, cols);
  vemra::setruntimeseed(1);
  vemra::seedrandom(1);
  for (auto _ : state) {
    const vemra::Tchangepoint r = vemra::changepoint(a, rows, cols, {10, nsims});
    benchmark::DoNotOptimize(r.avchp);
  }
  state.counters["iterations/s"] =
      benchmark::Counter(static_cast<double>(nsims) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChangePoint)->Args({500, 5, 100000})->Args({200, 2, 1000000})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
