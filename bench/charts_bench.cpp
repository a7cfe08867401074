// The charts of the Plot menu on 100,000 rows, each built and drawn once into
// a bitmap of its window's size, as a window does when it opens:
// - the radar chart of one column (100,000 axes, one profile and the radar
//   grid's rings of 100,000 segments each) and of three columns (100,000
//   filled profiles over three axes);
// - the pie chart of one column (100,000 slices);
// - the mosaic plot of two columns (200,000 tiles).
// The values come from integer formulas, so every run draws the same picture.
// The drawing runs on a pool thread: the times are wall-clock times.

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>

#include <graph/plot.h>
#include <plots/mosaic.h>
#include <plots/piechart.h>
#include <plots/radar.h>

#include "guibenchmain.h"

namespace {

constexpr int rows = 100000;

double value(int i, int j) { return 1 + (i * 7919 + j * 104729) % 1000 / 100.0; }

vemra::Tmyarray chartarray(int columns) {
  vemra::Tmyarray a;
  a.numrows = rows;
  a.numcolumns = columns;
  a.arr.setlength(rows + 1, columns + 1);
  a.rowcolors.setlength(rows + 1);
  a.gridrows.setlength(rows + 1);
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= columns; ++j) a.arr[i][j] = value(i, j);
    a.rowcolors[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
    a.gridrows[i] = i + 2;
    a.rownames << QStringLiteral("Row %1").arg(i);
  }
  for (int j = 1; j <= columns; ++j) a.colnames << QStringLiteral("Column %1").arg(j);
  return a;
}

vemra::Tcolumns piecolumns() {
  vemra::Tcolumns c;
  c.numrows = rows;
  c.gridrows.setlength(rows + 1);
  c.rowcolors.setlength(rows + 1);
  for (int i = 1; i <= rows; ++i) {
    c.gridrows[i] = i + 2;
    c.rownames << QStringLiteral("Row %1").arg(i);
    c.rowcolors[i] = 0xFF000000u;
  }
  auto column = std::make_unique<vemra::Tcolumn>();
  column->name = QStringLiteral("Counts");
  column->nall = column->n = rows;
  column->vec.setlength(rows + 1);
  column->gridrows = c.gridrows;
  for (int i = 1; i <= rows; ++i) column->vec[i] = value(i, 1);
  c.columnlist.push_back(std::move(column));
  c.numcolumns = 1;
  return c;
}

// Builds the chart into an emptied graph on a bitmap of the window's size
// and draws it, every iteration.
template <class Tbuild>
void drawchart(benchmark::State& state, QSize size, void (*setup)(vemra::grcontext&), Tbuild build) {
  QImage bitmap(size, QImage::Format_ARGB32_Premultiplied);
  vemra::grcontextP g = vemra::newgraph(&bitmap, nullptr, nullptr);
  setup(*g);
  for (auto _ : state) {
    vemra::cleargraph(*g);
    build(*g);
    vemra::plot(*g);
  }
}

void radar(benchmark::State& state, int columns) {
  const vemra::Tmyarray a = chartarray(columns);
  drawchart(state, QSize(390, 380), vemra::setupradar,
            [&](vemra::grcontext& g) { vemra::radarplot(g, a, vemra::Tradaroptions{}); });
}

void BM_RadarOneColumn(benchmark::State& state) { radar(state, 1); }
BENCHMARK(BM_RadarOneColumn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RadarThreeColumns(benchmark::State& state) { radar(state, 3); }
BENCHMARK(BM_RadarThreeColumns)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PieOneColumn(benchmark::State& state) {
  const vemra::Tcolumns c = piecolumns();
  drawchart(state, QSize(385, 405), vemra::setuppiechart,
            [&](vemra::grcontext& g) { vemra::piechartplot(g, c, vemra::Tpieoptions{}); });
}
BENCHMARK(BM_PieOneColumn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MosaicTwoColumns(benchmark::State& state) {
  const vemra::Tmosaictable t = vemra::mosaictable(chartarray(2));
  drawchart(state, QSize(404, 375), vemra::setupmosaic,
            [&](vemra::grcontext& g) { vemra::mosaicplot(g, t, vemra::Tmosaicoptions{}); });
}
BENCHMARK(BM_MosaicTwoColumns)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

VEMRA_GUI_BENCHMARK_MAIN()
