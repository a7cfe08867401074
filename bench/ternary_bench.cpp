// The ternary plot's maps on 2000 distinct points with a fourth column: the
// fit of the gridded map (merging and the system of order n + 3, once per
// selection), a redraw with that map (the surface at the cells of the 69 x 80
// grid in and near the triangle) and a redraw with the density map (5520
// cells of n kernels each). The peer is SciPy's RBFInterpolator with the
// linear kernel and a linear trend, fitted on the same kind of nodes and
// evaluated at the 5520 cells (ternary_bench.py).

#include <benchmark/benchmark.h>

#include <QImage>

#include <graph/grcontext.h>
#include <numerics/random.h>
#include <plots/ternary.h>
#include <plots/ternarymaps.h>

namespace {

// n rows of three random parts and a smooth fourth column.
vemra::Tmyarray ternaryselection(std::int32_t n) {
  vemra::Tmyarray a;
  a.numrows = n;
  a.numcolumns = 4;
  a.arr = vemra::TarrayDD(n + 1, 5);
  a.rowcolors.setlength(n + 1);
  vemra::seedrandom(1);
  for (std::int32_t i = 1; i <= n; ++i) {
    for (int j = 1; j <= 3; ++j) a.arr[i][j] = vemra::randomuniform();
    a.arr[i][4] = 10 * a.arr[i][1] + 5 * a.arr[i][2] * a.arr[i][3] + vemra::randomuniform();
    a.rownames << QString::number(i);
    a.rowsymbols << QStringLiteral("Dot");
  }
  for (int j = 1; j <= 4; ++j) a.colnames << QStringLiteral("c%1").arg(j);
  return a;
}

void BM_TernaryFit(benchmark::State& state) {
  const vemra::Tmyarray a = ternaryselection(2000);
  for (auto _ : state) {
    vemra::Tternarymap map;
    benchmark::DoNotOptimize(vemra::fitternarymap(a, map));
  }
}
BENCHMARK(BM_TernaryFit)->Unit(benchmark::kMillisecond);

void redraw(benchmark::State& state, bool density) {
  const vemra::Tmyarray a = ternaryselection(2000);
  vemra::Tternarymap map;
  vemra::fitternarymap(a, map);
  QImage bitmap(395, 395, QImage::Format_ARGB32_Premultiplied);
  const vemra::grcontextP g = vemra::newgraph(&bitmap, nullptr, nullptr);
  vemra::Tternaryoptions o;
  o.gridded = true;
  o.density = density;
  for (auto _ : state) {
    vemra::cleargraph(*g);
    benchmark::DoNotOptimize(vemra::ternaryplot(*g, a, o, [&] { return &map; }));
  }
}

void BM_TernaryGriddedRedraw(benchmark::State& state) { redraw(state, false); }
BENCHMARK(BM_TernaryGriddedRedraw)->Unit(benchmark::kMillisecond);

void BM_TernaryDensityRedraw(benchmark::State& state) { redraw(state, true); }
BENCHMARK(BM_TernaryDensityRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
