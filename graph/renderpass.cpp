/*
 * Sets up a pass's state and provides its document writing and matrix numbering.
 */
#include "renderpass.h"

#include <stdexcept>

#include <platform/savefile.h>

namespace vemra {

// With both flags set SVG wins and pdffile stays null, so a pass has at most one document.
Trender::Trender(grcontext& graph, Tcanvas& c)
    : g(graph),
      canvas(c),
      W(c.width()),
      H(c.height()),
      svgfile(graph.svg ? graph.svgfile : nullptr),
      pdffile(graph.svg || !graph.pdf ? nullptr : graph.pdffile) {}

// 0 means that no recorded Matrix object has this index.
int Trender::matrixnumber(int index) const {
  for (std::size_t k = 0; k < matrixindices.size(); ++k)
    if (matrixindices[k] == index) return int(k) + 1;
  return 0;
}

void writedocument(QIODevice& device, const QByteArray& bytes) {
  if (const QString reason = writeall(device, bytes); !reason.isEmpty()) throw std::runtime_error(reason.toStdString());
}

}  // namespace vemra
