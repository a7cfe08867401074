// Robust lines and the regression bootstrap: one FAST-LTS fit of 200, 2000
// and 20,000 points with 20 % outliers; the bootstrap of the robust line
// (1999 FAST-LTS refits) at 200 and 2000 points; the least-squares bootstrap
// at 10,000 points. The peer figures are MASS's ltsreg and boot::boot with lm
// on data of the same model (lts_bench.R).

#include <benchmark/benchmark.h>

#include <QThreadPool>

#include <analyses/regression/fastlts.h>
#include <analyses/regression/regbootstrap.h>
#include <numerics/linefit.h>
#include <numerics/random.h>
#include <numerics/runpool.h>
#include <numerics/runtimerandom.h>

namespace {

// y = 3 + 1.5 x + e, x ~ N(5, 2), e ~ N(0, 1), every fifth y shifted by 12.
struct Tbenchdata {
  std::int32_t n;
  vemra::TarrayD x, y;
};

Tbenchdata benchdata(std::int32_t n) {
  Tbenchdata d{n, vemra::TarrayD(n + 1), vemra::TarrayD(n + 1)};
  vemra::seedrandom(1);
  for (std::int32_t i = 1; i <= n; ++i) {
    d.x[i] = 5.0 + 2.0 * vemra::randomnormal();
    d.y[i] = 3.0 + 1.5 * d.x[i] + vemra::randomnormal() + (i % 5 == 0 ? 12.0 : 0.0);
  }
  return d;
}

// Arguments: n and the threads of the pool (0: all).
void BM_Fastlts(benchmark::State& state) {
  const Tbenchdata d = benchdata(static_cast<std::int32_t>(state.range(0)));
  QThreadPool* pool = &vemra::runpool();
  const int threads = pool->maxThreadCount();
  if (state.range(1) > 0) pool->setMaxThreadCount(static_cast<int>(state.range(1)));
  vemra::setruntimeseed(1);
  for (auto _ : state) {
    double slope, intercept;
    bool err;
    vemra::fastlts(d.x, d.y, d.n, slope, intercept, err, false);
    benchmark::DoNotOptimize(slope);
  }
  pool->setMaxThreadCount(threads);
}
BENCHMARK(BM_Fastlts)
    ->Args({200, 0})
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Args({200, 1})
    ->Args({2000, 1})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_RobustBootstrap(benchmark::State& state) {
  const Tbenchdata d = benchdata(static_cast<std::int32_t>(state.range(0)));
  double b, a;
  bool err;
  vemra::fastlts(d.x, d.y, d.n, b, a, err, false);
  vemra::seedrandom(1);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::bootstrap(d.x, d.y, d.n, a, b, vemra::Tlinemethod::robust, false));
}
BENCHMARK(BM_RobustBootstrap)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OlsBootstrap(benchmark::State& state) {
  const Tbenchdata d = benchdata(static_cast<std::int32_t>(state.range(0)));
  vemra::TarrayD nosig;
  double a = 0, b, sa, sb, chi2, q;
  bool err;
  vemra::linefit(d.x, d.y, d.n, nosig, 0, a, b, sa, sb, chi2, q, false, err);
  vemra::seedrandom(1);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::bootstrap(d.x, d.y, d.n, a, b, vemra::Tlinemethod::ols, false));
}
BENCHMARK(BM_OlsBootstrap)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
