// The two nonlinear ordinations on 2000 rows of 10 variables along a noisy
// curve: UMAP with 100 full gradient steps (spectral start with 201
// neighbours, 15 UMAP neighbours, as the window presets them) and ISOMAP
// with its preset of 201 neighbours, each from the Euclidean distance
// matrix. The peer figures are uwot::umap and vegan::isomap on the same
// kind of data (embedding_bench.R).

#include <benchmark/benchmark.h>

#include <QThreadPool>

#include <cmath>

#include <analyses/clustering/embedding.h>
#include <analyses/clustering/isomap.h>
#include <analyses/clustering/umap.h>
#include <numerics/distances.h>
#include <numerics/random.h>
#include <numerics/runpool.h>

namespace {

constexpr std::int32_t embeddingrows = 2000, embeddingcols = 10;

// Row i at t = 3 i / 2000 on the curve 3 sin(0.7 t j), j = 1..10, with
// noise of standard deviation 0.3.
vemra::TarrayDD embeddingdata() {
  vemra::TarrayDD x(embeddingrows + 1, embeddingcols + 1);
  vemra::seedrandom(1);
  for (std::int32_t i = 1; i <= embeddingrows; ++i)
    for (std::int32_t j = 1; j <= embeddingcols; ++j)
      x[i][j] = 3 * std::sin(0.7 * (3.0 * i / embeddingrows) * j) + 0.3 * vemra::randomnormal();
  return x;
}

vemra::TarrayDD embeddingdistances(const vemra::TarrayDD& x) {
  vemra::TarrayDD d;
  std::int32_t err = 0;
  vemra::disteuclidean(x, d, embeddingrows, embeddingcols, err);
  return d;
}

void BM_Umap(benchmark::State& state) {
  const vemra::TarrayDD x = embeddingdata();
  vemra::Tumapoptions o;
  o.method = vemra::Tumapmethod::umap;
  o.embedneighbours = vemra::embedneighbourspreset(embeddingrows);
  o.umapneighbours = vemra::umapneighbourspreset(embeddingrows);
  o.iterations = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    vemra::TarrayDD d = embeddingdistances(x);
    benchmark::DoNotOptimize(vemra::umap(d, embeddingrows, o, {}));
  }
}
BENCHMARK(BM_Umap)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// One gradient step alone, on the number of threads given (0: all).
void BM_Gradient(benchmark::State& state) {
  const std::int32_t n = embeddingrows;
  vemra::TarrayDD P(n + 1, n + 1), Y(n + 1, 3), grad(n + 1, 3);
  for (std::int32_t i = 1; i <= n; ++i) {
    Y[i][1] = std::sin(1.7 * i);
    Y[i][2] = std::cos(0.3 * i);
    for (std::int32_t j = 1; j <= n; ++j) P[i][j] = 0.5 + 0.5 * std::sin(i + 0.1 * j);
  }
  QThreadPool* pool = &vemra::runpool();
  const int threads = pool->maxThreadCount();
  if (state.range(0) > 0) pool->setMaxThreadCount(static_cast<int>(state.range(0)));
  for (auto _ : state) vemra::CE_gradient(grad, P, Y, n, 1.27, 1.07);
  pool->setMaxThreadCount(threads);
}
BENCHMARK(BM_Gradient)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_Isomap(benchmark::State& state) {
  const vemra::TarrayDD x = embeddingdata();
  for (auto _ : state) {
    const vemra::TarrayDD d = embeddingdistances(x);
    benchmark::DoNotOptimize(vemra::isomap(d, embeddingrows, vemra::embedneighbourspreset(embeddingrows), {}));
  }
}
BENCHMARK(BM_Isomap)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
