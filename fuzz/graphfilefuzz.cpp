// A libFuzzer target for the graph files (VEMRA_FUZZ_GRAPHFILE): the graph
// settings file, applied to a graph and drawn, or the graphics basket, each
// snapshot read drawn.

#include <QImage>

#include <cstdint>
#include <cstring>

#include <graph/basketfile.h>
#include <graph/plot.h>
#include <graph/settingsfile.h>

#include "fuzzprogram.h"

namespace {
using namespace vemra;

void draw(grcontext& g) {
  QImage bitmap(160, 120, QImage::Format_ARGB32);
  g.bitmap = &bitmap;
  plot(g);
  g.bitmap = nullptr;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vemra::fuzz::program();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString path = fuzz::program().dir.filePath(QStringLiteral("f.bin"));
  fuzz::writefile(path, fuzz::input(data, size));
  if (std::strcmp(VEMRA_FUZZ_GRAPHFILE, "settings") == 0) {
    Tgraphsettings settings;
    if (!opensettingsfile(path, settings).isEmpty()) return 0;
    grcontext g;
    applysettings(settings, g);
    draw(g);
  } else {
    openbasketfile(path, [](grcontextP g) { draw(*g); });
  }
  return 0;
}
