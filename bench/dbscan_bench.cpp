// DBSCAN: "Compute" of the DBSCAN window (Euclidean distances, MinPts 4,
// epsilon 1: the clusters, the noise and the sorted k-distances) on 5000,
// 8000 and 20000 points in two columns (eight blobs and 10 % scattered
// points on a 100 x 100 square, blobpoints.h), searched in the kd-tree the
// window uses and, at the two smaller sizes, in the full distance matrix that
// the other indices use; and the window's epsilon preset (a tenth of the
// largest distance). The peer (dbscan_bench.py) runs scikit-learn's DBSCAN
// and NearestNeighbors (kd-tree) on the same points.

#include <benchmark/benchmark.h>

#include <analyses/clustering/dbscan.h>
#include <analyses/clustering/dbscantree.h>
#include <numerics/distances.h>

#include "blobpoints.h"

namespace {

constexpr std::int32_t dbscanbenchcolumns = 2;

vemra::TarrayDD dbscanbenchpoints(std::int32_t M) {
  return benchblobs::blobpoints(M, dbscanbenchcolumns, 8, 100.0, 4.0);
}

// The searched distances: 0 the kd-tree, 1 the full matrix.
std::unique_ptr<vemra::Tdbscandistances> dbscanbenchdistances(const vemra::TarrayDD& x, std::int32_t M, bool matrix) {
  if (!matrix) return std::make_unique<vemra::Tdbscantree>(x, M, dbscanbenchcolumns);
  vemra::TarrayDD d;
  std::int32_t err = 0;
  vemra::disteuclidean(x, d, M, dbscanbenchcolumns, err);
  return std::make_unique<vemra::Tdbscanmatrix>(std::move(d), M);
}

void BM_DbscanCompute(benchmark::State& state) {
  const auto M = static_cast<std::int32_t>(state.range(0));
  const vemra::TarrayDD x = dbscanbenchpoints(M);
  vemra::Tdbscanresult r;
  for (auto _ : state) {
    const auto d = dbscanbenchdistances(x, M, state.range(1) != 0);
    r = vemra::dbscan(*d, 1.0, 4);
    benchmark::DoNotOptimize(vemra::kdistances(*d, 4));
  }
  state.counters["clusters"] = r.clusters;
  state.counters["noise"] = r.noise;
}
BENCHMARK(BM_DbscanCompute)
    ->Args({5000, 0})->Args({8000, 0})->Args({20000, 0})->Args({5000, 1})->Args({8000, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DbscanEpsilonPreset(benchmark::State& state) {
  const auto M = static_cast<std::int32_t>(state.range(0));
  const vemra::TarrayDD x = dbscanbenchpoints(M);
  for (auto _ : state)
    benchmark::DoNotOptimize(0.1 * dbscanbenchdistances(x, M, state.range(1) != 0)->maxdist());
}
BENCHMARK(BM_DbscanEpsilonPreset)
    ->Args({5000, 0})->Args({20000, 0})->Args({5000, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
