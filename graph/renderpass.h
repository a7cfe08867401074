#pragma once
// The state of one render pass: the graph, the canvas it draws on, and the
// SVG or PDF document it writes at the same time. Every draw routine receives
// it. What the render pass keeps for its duration lives here and nowhere else,
// so passes of different graphs never share state: the PDF content buffer and
// the byte counts, and the location of the first Matrix object. Every number
// the pass turns into text, on the bitmap as in the documents, uses the point
// (floattext's default); no global locale is switched.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <vector>

#include "canvas.h"
#include "grcontext.h"

namespace vemra {

class Trender {
 public:
  Trender(grcontext& graph, Tcanvas& canvas);

  grcontext& g;
  Tcanvas& canvas;
  const int W, H;  // the bitmap's size in pixels

  // The open document, or nullptr when the graph's flag is not set. The SVG
  // document is UTF-8; the PDF document is Windows-1252 bytes.
  QIODevice* const svgfile;
  QIODevice* const pdffile;
  bool svg() const { return svgfile != nullptr; }
  bool pdf() const { return pdffile != nullptr; }

  // PDF state: bytes written to the file so far, the content stream being
  // built, the byte offset of each object written, and the display-list index
  // of the first Matrix object (-1 when there is none).
  qint64 pdfoffset = 0;
  QByteArray pdfcontent;
  std::vector<qint64> pdfobjectoffsets;
  int matrixindex = -1;
  bool hasmatrix() const { return matrixindex >= 0; }
  int pdfcontentobject() const { return hasmatrix() ? 7 : 6; }
};

// Writes bytes to a document; a failed write throws std::runtime_error with
// the device's error text.
void writedocument(QIODevice& device, const QByteArray& bytes);

}  // namespace vemra
