// The render pass that every pan step and wheel notch repeats, and the SVG and
// PDF exports of the same pass:
// - a display list of 5,000 labels drawn into a 1000 x 800 bitmap, alone and
//   while writing the PDF document;
// - a scatter plot of 50,000 symbols in 5 groups, a 100,000-point polyline
//   and 500 labels on a 1200 x 900 bitmap with axes: time per render and
//   per SVG and PDF export to a file (the pass draws the bitmap as well).
//
// - group overlays of a scatter plot of 5,000 points in 5 groups: convex
//   hulls, confidence ellipses and the minimum spanning tree, built and
//   rendered; and the spanning tree alone of 5,000 lattice points, whose equal
//   lengths take the sort of all pairs;
// - a 1000 x 1000 matrix image panned 10 times, with its colour image kept
//   between passes and made anew in every pass;
// - the deformation grid of 100 landmarks at 50 grid lines with expansion
//   factors, which the landmark windows rebuild on every replot, and the
//   contour lines of a 300 x 300 matrix at 20 levels.
//
// The scatter workload's data come from integer formulas and sines that
// bench/graph_bench_peer.py repeats for matplotlib (Agg PNG, SVG and PDF), the
// peer figure measured on the same machine.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>

#include <graph/builders.h>
#include <graph/contours.h>
#include <graph/matriximage.h>
#include <graph/overlays.h>
#include <graph/plot.h>
#include <graph/spanningtree.h>
#include <graph/symbols.h>
#include <graph/textobjects.h>
#include <graph/tpsgrid.h>
#include <graph/viewport.h>

#include "guibenchmain.h"

namespace {

struct Tlabels {
  QImage bitmap{1000, 800, QImage::Format_ARGB32_Premultiplied};
  vemra::grcontextP g = vemra::newgraph(&bitmap, nullptr, nullptr);
  Tlabels() {
    for (int i = 0; i < 5000; ++i)
      vemra::addtext(*g, (i * 7919) % 1000 / 10.0, (i * 104729) % 1000 / 10.0, 2, 0xFF336699u,
                     QStringLiteral("L%1").arg(i), true);
    vemra::autoscale(*g, true, true);
  }
};

void BM_RenderLabels(benchmark::State& state) {
  Tlabels t;
  for (auto _ : state) vemra::plot(*t.g);
}
BENCHMARK(BM_RenderLabels)->Unit(benchmark::kMillisecond);

void BM_RenderLabelsWithPdf(benchmark::State& state) {
  Tlabels t;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    t.g->pdf = true;
    t.g->pdffile = &buffer;
    vemra::plot(*t.g);
    t.g->pdf = false;
    state.counters["pdf_bytes"] = static_cast<double>(buffer.size());
  }
}
BENCHMARK(BM_RenderLabelsWithPdf)->Unit(benchmark::kMillisecond);

// 50,000 symbols in 5 groups of 10,000 (one kind and colour each), a
// 100,000-point polyline and 500 labels; the viewport 0 to 100 on both axes.
struct Tscatter {
  QImage bitmap{1200, 900, QImage::Format_ARGB32_Premultiplied};
  vemra::grcontextP g = vemra::newgraph(&bitmap, nullptr, nullptr);
  QTemporaryDir dir;

  Tscatter() {
    using Tadd = void (*)(vemra::grcontext&, double, double, int, vemra::TalphaColor);
    const Tadd kinds[5] = {vemra::adddot, vemra::addsquare, vemra::addtriangle, vemra::addcircle,
                           vemra::addfilldiamond};
    const vemra::TalphaColor colors[5] = {0xFF1F77B4u, 0xFFFF7F0Eu, 0xFF2CA02Cu, 0xFFD62728u,
                                          0xFF9467BDu};
    for (int k = 0; k < 5; ++k)
      for (int j = 0; j < 10000; ++j) {
        const long long i = 10000LL * k + j;
        kinds[k](*g, (i * 7919 % 10007) * 100.0 / 10007, (i * 104729 % 10009) * 100.0 / 10009, 2,
                 colors[k]);
      }
    const int n = 100000;
    vemra::TarrayD x(n + 1), y(n + 1);
    for (int i = 1; i <= n; ++i) {
      x[i] = (i - 1) * 0.001;
      y[i] = 50 + 40 * std::sin((i - 1) * 0.0005) + 5 * std::sin((i - 1) * 0.05);
    }
    vemra::addpolyline(*g, x, y, 1, 0xFF000000u, vemra::TStrokeDash::Solid, false, -1);
    for (int i = 0; i < 500; ++i)
      vemra::addtext(*g, (i * 31 % 97) * 100.0 / 97, (i * 17 % 89) * 100.0 / 89, 3, 0xFF000000u,
                     QStringLiteral("L%1").arg(i), true);
    g->fixedlabels = true;
    g->xlabeltext = QStringLiteral("x");
    g->ylabeltext = QStringLiteral("y");
    vemra::setviewport(*g, 0, 100, 0, 100);
  }

  // The export as the preferences window runs it: a file replaced only when
  // complete.
  void exportto(benchmark::State& state, vemra::Tdocumentkind kind, const char* name) {
    const QString path = QDir(dir.path()).filePath(QLatin1String(name));
    for (auto _ : state) {
      const QString error = vemra::exportgraph(*g, path, kind);
      if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
  }
};

void BM_ScatterRender(benchmark::State& state) {
  Tscatter t;
  for (auto _ : state) vemra::plot(*t.g);
}
BENCHMARK(BM_ScatterRender)->Unit(benchmark::kMillisecond);

void BM_ScatterSvgExport(benchmark::State& state) {
  Tscatter t;
  t.exportto(state, vemra::Tdocumentkind::svg, "scatter.svg");
}
BENCHMARK(BM_ScatterSvgExport)->Unit(benchmark::kMillisecond);

void BM_ScatterPdfExport(benchmark::State& state) {
  Tscatter t;
  t.exportto(state, vemra::Tdocumentkind::pdf, "scatter.pdf");
}
BENCHMARK(BM_ScatterPdfExport)->Unit(benchmark::kMillisecond);

// 5,000 points in 5 groups of 1,000, each group a cloud about its own
// centre; every row's symbol and colour from its group.
struct Tgroups {
  static constexpr int n = 5000;
  QImage bitmap{1000, 800, QImage::Format_ARGB32_Premultiplied};
  vemra::grcontextP g = vemra::newgraph(&bitmap, nullptr, nullptr);
  vemra::TarrayD x = vemra::TarrayD(n + 1), y = vemra::TarrayD(n + 1);
  vemra::TarrayI groups = vemra::TarrayI(n + 1);
  vemra::TarrayCol colors = vemra::TarrayCol(n + 1);
  QStringList symbols, names;

  Tgroups() {
    const vemra::TalphaColor palette[5] = {0xFF1F77B4u, 0xFFFF7F0Eu, 0xFF2CA02Cu, 0xFFD62728u, 0xFF9467BDu};
    for (int i = 1; i <= n; ++i) {
      const int k = (i - 1) % 5;
      groups[i] = k + 1;
      colors[i] = palette[k];
      x[i] = 20 * k + 10 * std::sin(i * 0.37) * std::cos(i * 1.1);
      y[i] = 10 * (k % 2) + 8 * std::cos(i * 0.73) * std::sin(i * 0.29 + k);
      symbols << vemra::symbolname(k);
    }
    for (int k = 1; k <= 5; ++k) names << QStringLiteral("Group %1").arg(k);
  }
  void build() {
    vemra::cleargraph(*g);
    vemra::plotsymbols(*g, x, y, 2, symbols, {}, colors, false);
    vemra::plothulls(*g, x, y, groups, 5, colors, false);
    vemra::plotellipses(*g, x, y, groups, colors, false);
    vemra::plotmst(*g, x, y, n, vemra::TarrayDD(), false, false);
    vemra::grouplegend(*g, x, y, groups, names, colors, symbols);
    g->legend = true;
  }
};

void BM_GroupOverlaysBuild(benchmark::State& state) {
  Tgroups t;
  for (auto _ : state) t.build();
  state.counters["objects"] = static_cast<double>(t.g->grobjects.size());
}
BENCHMARK(BM_GroupOverlaysBuild)->Unit(benchmark::kMillisecond);

void BM_GroupOverlaysRender(benchmark::State& state) {
  Tgroups t;
  t.build();
  vemra::autoscale(*t.g, true, true);
  for (auto _ : state) vemra::plot(*t.g);
}
BENCHMARK(BM_GroupOverlaysRender)->Unit(benchmark::kMillisecond);

// 5,000 points on a 100 x 50 lattice: every spanning tree edge has length 1.
void BM_SpanningTreeLattice(benchmark::State& state) {
  const int n = 5000;
  vemra::TarrayD x(n), y(n);
  for (int i = 0; i < n; ++i) {
    x[i] = i % 100;
    y[i] = i / 100;
  }
  vemra::TarrayDD tree;
  for (auto _ : state) vemra::mstkruskal(n, x, y, tree);
  state.counters["pair_bytes"] = 4.0 * n * (n - 1) / 2;
}
BENCHMARK(BM_SpanningTreeLattice)->Unit(benchmark::kMillisecond);

// A 1000 x 1000 matrix over the viewport 0..1, panned right by 2 % ten times
// per iteration on a 1000 x 800 bitmap; `cached` keeps the colour image.
void panmatrix(benchmark::State& state, bool cached) {
  QImage bitmap(1000, 800, QImage::Format_ARGB32_Premultiplied);
  vemra::grcontextP g = vemra::newgraph(&bitmap, nullptr, nullptr);
  vemra::TarrayDD m(1001, 1001);
  for (int i = 1; i <= 1000; ++i)
    for (int j = 1; j <= 1000; ++j) m[i][j] = std::sin(i * 0.01) * std::cos(j * 0.013);
  vemra::addmatrix(*g, m, 0, 0, 1, 1, 0, 0, true);
  g->colorscalemin = -1;
  for (auto _ : state) {
    vemra::setviewport(*g, 0, 1, 0, 1);
    for (int step = 1; step <= 10; ++step) {
      if (!cached) g->grobjects[0].matriximage.reset();
      vemra::setviewport(*g, 0.02 * step, 1 + 0.02 * step, 0, 1);
      vemra::plot(*g);
    }
  }
}

void BM_MatrixPan10(benchmark::State& state) { panmatrix(state, true); }
BENCHMARK(BM_MatrixPan10)->Unit(benchmark::kMillisecond);

void BM_MatrixPan10Uncached(benchmark::State& state) { panmatrix(state, false); }
BENCHMARK(BM_MatrixPan10Uncached)->Unit(benchmark::kMillisecond);

// 100 landmarks on a wavy ring, the target bent by a smooth shear.
void BM_TpsGrid50(benchmark::State& state) {
  const int count = 100;
  vemra::TarrayD sx(count + 1), sy(count + 1), tx(count + 1), ty(count + 1);
  for (int i = 1; i <= count; ++i) {
    const double t = i * 2 * M_PI / count, r = 1 + 0.2 * std::sin(5 * t);
    sx[i] = r * std::cos(t);
    sy[i] = r * std::sin(t);
    tx[i] = sx[i] + 0.1 * sy[i] * sy[i];
    ty[i] = sy[i] + 0.05 * std::sin(3 * sx[i]);
  }
  QImage bitmap(800, 800, QImage::Format_ARGB32_Premultiplied);
  vemra::grcontextP g = vemra::newgraph(&bitmap, nullptr, nullptr);
  for (auto _ : state) {
    vemra::cleargraph(*g);
    vemra::tpsgrid(*g, sx, sy, tx, ty, count, true, -1.3, -1.3, 1.3, 1.3, 50);
  }
  state.counters["cells"] = static_cast<double>(g->grobjects.size());
}
BENCHMARK(BM_TpsGrid50)->Unit(benchmark::kMillisecond);

// Two overlapping bumps on a 300 x 300 matrix, levels 0.05 apart.
void BM_Contours300(benchmark::State& state) {
  const int n = 300;
  vemra::TarrayDD m(n + 1, n + 1);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const double x = (j - 150) / 50.0, y = (i - 150) / 50.0;
      m[i][j] = std::exp(-(x - 0.5) * (x - 0.5) - y * y) + 0.8 * std::exp(-(x + 1) * (x + 1) - (y - 1) * (y - 1));
    }
  QImage bitmap(800, 800, QImage::Format_ARGB32_Premultiplied);
  vemra::grcontextP g = vemra::newgraph(&bitmap, nullptr, nullptr);
  g->contourmin = 0.05;
  g->contourspace = 0.05;
  for (auto _ : state) {
    vemra::cleargraph(*g);
    vemra::plotcontours(*g, m, 0, 0, 1, 1, vemra::missingvalue, false, {}, {}, 0xFF000000u);
  }
  state.counters["lines"] = static_cast<double>(g->grobjects.size());
}
BENCHMARK(BM_Contours300)->Unit(benchmark::kMillisecond);

}  // namespace

VEMRA_GUI_BENCHMARK_MAIN()
