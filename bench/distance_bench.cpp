// Distance matrices at the sizes of large ordinations and clusterings:
// Euclidean and Bray-Curtis of 2000 x 100, Mahalanobis of 1000 x 50,
// Raup-Crick of 150 x 60 presence-absence data. Times are in milliseconds.
// Peers on the same machine: scipy.spatial.distance.pdist and vegan's
// vegdist (Euclidean, Bray-Curtis, Mahalanobis) and raupcrick.

#include <benchmark/benchmark.h>

#include <cstdint>

#include <numerics/distances.h>

#include "communitymatrix.h"

namespace {

using namespace vemra;

using bench::communitymatrix;

using Tbuild = void (*)(const TarrayDD&, TarrayDD&, std::int32_t, std::int32_t, std::int32_t&);

// Builds the matrix of an m x n community with the given share of zeros.
void BM_distance(benchmark::State& state, Tbuild build, std::int32_t m, std::int32_t n, double zeros,
                 bool presence) {
  const TarrayDD data = communitymatrix(m, n, zeros, presence);
  for (auto _ : state) {
    TarrayDD d;
    std::int32_t err = 0;
    build(data, d, m, n, err);
    benchmark::DoNotOptimize(d.data());
    if (err != 0) state.SkipWithError("the build failed");
  }
}

void braycurtis(const TarrayDD& a, TarrayDD& d, std::int32_t m, std::int32_t n, std::int32_t& e) {
  distbraycurtis(a, d, m, n, e);
}
void raupcrick(const TarrayDD& a, TarrayDD& d, std::int32_t m, std::int32_t n, std::int32_t& e) {
  distraupcrick(a, d, m, n, e);
}

BENCHMARK_CAPTURE(BM_distance, euclidean, disteuclidean, 2000, 100, 0.3, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_distance, braycurtis, braycurtis, 2000, 100, 0.3, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_distance, mahalanobis, distmahalanobis, 1000, 50, 0.0, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_distance, raupcrick, raupcrick, 150, 60, 0.5, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
