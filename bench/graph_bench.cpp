// The render pass that every pan step and wheel notch repeats: a display list
// of 5,000 labels drawn into a 1000 x 800 bitmap, alone and while writing the
// PDF document of the same pass.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <graph/plot.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>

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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
