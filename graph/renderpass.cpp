#include "renderpass.h"

#include <stdexcept>

namespace vemra {

Trender::Trender(grcontext& graph, Tcanvas& c)
    : g(graph),
      canvas(c),
      W(c.width()),
      H(c.height()),
      svgfile(graph.svg ? graph.svgfile : nullptr),
      pdffile(graph.svg || !graph.pdf ? nullptr : graph.pdffile) {}

void writedocument(QIODevice& device, const QByteArray& bytes) {
  if (device.write(bytes) != bytes.size())
    throw std::runtime_error(device.errorString().toStdString());
}

}  // namespace vemra
