// The network plot's work per cut-off change on 400 rows x 30 columns:
// the Euclidean similarity, its rescaling, the 200 force-directed iterations
// and the statistics (all-pairs shortest paths, cluster coefficient), on one
// thread, on two and on all cores. Times are in milliseconds. Peer on the
// same machine: network_bench.py (numpy force-directed layout of the same
// kind, scipy's floyd_warshall and the cluster coefficient with numpy).
//
// The "Circular" network of 2,000 rows of two normal columns joined at the
// cut-off 50 (about 90 % of the pairs): its statistics on all cores; and its
// drawing at 500 and 2,000 rows as every redraw repeats it, the arcs, nodes
// and labels built and rendered into the window's 450 x 450 bitmap. Peer:
// network_bench.R draws the same edges with R's graphics on a 450 x 450 PNG.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QThreadPool>

#include <cstdint>
#include <random>

#include <graph/plot.h>
#include <numerics/distancelist.h>
#include <numerics/random.h>
#include <numerics/runpool.h>
#include <plots/networklayout.h>
#include <plots/networkplot.h>
#include <plots/networkstats.h>

#include "guibenchmain.h"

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
  const int before = runpool().maxThreadCount();
  if (threads > 1) runpool().setMaxThreadCount(threads - 1);
  for (auto _ : state) {
    TarrayDD carr;
    std::int32_t err = 0;
    buildsimilarity(Tdistanceitem::euclidean, data, carr, benchrows, benchcolumns, err);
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
  runpool().setMaxThreadCount(before);
}

// 1: one thread; 2: the calling thread and one of the pool; 8: all cores.
BENCHMARK(BM_network)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// Rows of two normal deviates (mean 10, sd 2) named r1, r2, ..., black.
Tmyarray normalrows(std::int32_t rows) {
  Tmyarray a;
  a.numrows = rows;
  a.numcolumns = 2;
  a.arr.setlength(rows + 1, 3);
  a.rowcolors.setlength(rows + 1);
  std::mt19937_64 engine(1);
  std::normal_distribution<double> normal(10.0, 2.0);
  for (std::int32_t i = 1; i <= rows; ++i) {
    a.arr[i][1] = normal(engine);
    a.arr[i][2] = normal(engine);
    a.rowcolors[i] = 0xFF000000u;
    a.rownames << QStringLiteral("r%1").arg(i);
  }
  return a;
}

// The circular network of the rows at the cut-off 50.
Tnetworkstate circularnetwork(const Tmyarray& data) {
  Tnetworkstate s;
  s.M = data.numrows;
  s.N = data.numcolumns;
  std::int32_t err = 0;
  buildsimilarity(Tdistanceitem::euclidean, data.arr, s.carr, s.M, s.N, err);
  rescalesimilarity(s.carr, s.M);
  networkcardinality(s.carr, s.M, s.cutoff, s.cardinality, s.maxcard);
  circularlayout(s.M, s.Vposx, s.Vposy);
  return s;
}

// The statistics of 2,000 rows of two normal columns on all cores.
void BM_networkstatistics(benchmark::State& state) {
  const Tnetworkstate s = circularnetwork(normalrows(static_cast<std::int32_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(networkstatistics(s.carr, s.M, s.cutoff, s.cardinality).cluster);
}
BENCHMARK(BM_networkstatistics)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_networkdrawing(benchmark::State& state) {
  const Tmyarray data = normalrows(static_cast<std::int32_t>(state.range(0)));
  const Tnetworkstate s = circularnetwork(data);
  QImage bitmap(450, 450, QImage::Format_ARGB32_Premultiplied);
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
  g->axes = false;
  g->filledpoly = true;
  g->frame = false;
  for (auto _ : state) {
    cleargraph(*g);
    plotonemode(*g, Tnetworkalgorithm::circular, s, data, Tnetworkoptions());
    plot(*g);
  }
  state.counters["objects"] = static_cast<double>(g->grobjects.size());
}
BENCHMARK(BM_networkdrawing)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

VEMRA_GUI_BENCHMARK_MAIN()
