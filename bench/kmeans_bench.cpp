// k-means: the k-means window's Lloyd passes, 8 clusters on 20000 and 80000
// rows of 10 columns (eight blobs and 10 % scattered rows on a 100-wide
// cube, blobpoints.h), from the rows 1, 5, ..., 29, which lie in two of the
// blobs, so the centroids travel for a number of passes; and the window's
// silhouette widths of the partition on 5000 rows. The peer (kmeans_bench.py)
// runs scikit-learn's KMeans (algorithm "lloyd", the same starting rows,
// tol 0 so that it stops when no row moves) and silhouette_samples on the
// same data.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/clustering/kmeans.h>
#include <analyses/clustering/silhouette.h>

#include "blobpoints.h"

namespace {

constexpr std::int32_t kmeansbenchcolumns = 10, kmeansbenchclusters = 8;

vemra::TarrayDD kmeansbenchpoints(std::int32_t n) {
  return benchblobs::blobpoints(n, kmeansbenchcolumns, kmeansbenchclusters, 100.0, 4.0);
}

vemra::Tkmeansresult kmeansbenchpartition(const vemra::TarrayDD& x, std::int32_t n) {
  vemra::TarrayI seeds(kmeansbenchclusters + 1);
  for (std::int32_t k = 1; k <= kmeansbenchclusters; ++k) seeds[k] = 4 * k - 3;
  return vemra::kmeanslloyd(x, n, kmeansbenchcolumns, kmeansbenchclusters, seeds);
}

void BM_KmeansLloyd(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const vemra::TarrayDD x = kmeansbenchpoints(n);
  vemra::Tkmeansresult r;
  for (auto _ : state) r = kmeansbenchpartition(x, n);
  state.counters["wgss"] = r.wgss;
}
BENCHMARK(BM_KmeansLloyd)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's row distances: Euclidean between the data rows.
void BM_KmeansSilhouette(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const vemra::TarrayDD x = kmeansbenchpoints(n);
  const vemra::Tkmeansresult r = kmeansbenchpartition(x, n);
  for (auto _ : state) {
    const vemra::TarrayD s = vemra::silhouettes(n, r.c, kmeansbenchclusters, [&x, n](std::int32_t i, vemra::TarrayD& out) {
      for (std::int32_t j = 1; j <= n; ++j) {
        double sum = 0;
        for (std::int32_t v = 1; v <= kmeansbenchcolumns; ++v) sum += (x[i][v] - x[j][v]) * (x[i][v] - x[j][v]);
        out[j] = std::sqrt(sum);
      }
    });
    state.counters["average"] = vemra::averagesilhouette(s, n);
  }
}
BENCHMARK(BM_KmeansSilhouette)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
