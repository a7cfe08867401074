// The network plot's work per cut-off change on 400 rows x 30 columns:
// the Euclidean similarity, its rescaling, the 200 force-directed iterations
// and the statistics (all-pairs shortest paths, cluster coefficient), on one
// thread, on two and on all cores. Times are in milliseconds. Peer on the
// same machine: network_bench.py (numpy force-directed layout of the same
// kind, scipy's floyd_warshall and the cluster coefficient with numpy).

#include <benchmark/benchmark.h>

#include <QThreadPool>

#include <cstdint>

#include <numerics/distancelist.h>
#include <numerics/random.h>
#include <plots/networklayout.h>
#include <plots/networkstats.h>

namespace {

using namespace vemra;

constexpr std::int32_t benchrows = 400, benchcolumns = 30;

TarrayDD networkdata() {
  seedrandom(1);
  TarrayDD a(benchrows + 1, benchcolumns + 1);
  for (std::int32_t i = 1; i <= benchrows; ++i)
    for (std::int32_t j = 1; j <= benchcolumns; ++j) a[i][j] = randomuniform();
  return a;
}

void BM_network(benchmark::State& state) {
  const TarrayDD data = networkdata();
  const int threads = static_cast<int>(state.range(0));
  const int before = QThreadPool::globalInstance()->maxThreadCount();
  if (threads > 1) QThreadPool::globalInstance()->setMaxThreadCount(threads - 1);
  for (auto _ : state) {
    TarrayDD carr;
    std::int32_t err = 0;
    buildsimilarity(Tdistanceitem::euclidean, data, carr, benchrows, benchcolumns, err, true);
    rescalesimilarity(carr, benchrows);
    TarrayI cardinality;
    std::int32_t maxcard = 0;
    networkcardinality(carr, benchrows, 50, cardinality, maxcard);
    TarrayD x, y;
    fruchtermanlayout(carr, benchrows, 50, x, y, threads > 1);
    const Tnetworkstats s = networkstatistics(carr, benchrows, 50, cardinality, threads > 1);
    benchmark::DoNotOptimize(s.cluster);
    benchmark::DoNotOptimize(x.data());
  }
  QThreadPool::globalInstance()->setMaxThreadCount(before);
}

// 1: one thread; 2: the calling thread and one of the pool; 8: all cores.
BENCHMARK(BM_network)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
