#pragma once
// The state of one render pass: the graph, the canvas it draws on, and the
// SVG or PDF document it writes at the same time. Every draw routine receives
// it. What the render pass keeps for its duration lives here and nowhere else,
// so passes of different graphs never share state: the PDF content buffer and
// the byte counts, and the locations of the Matrix objects. Every number
// the pass turns into text, on the bitmap as in the documents, uses the point
// (floattext's default); no global locale is switched.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <unordered_map>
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
  // built, the byte offset of each object written, and the display-list
  // indices of the Matrix objects in list order. The k-th Matrix object's
  // image is object 5 + k, named /Imk; the content object follows them (6
  // without a matrix, 7 with one).
  qint64 pdfoffset = 0;
  QByteArray pdfcontent;
  std::vector<qint64> pdfobjectoffsets;
  std::vector<int> matrixindices;
  bool hasmatrix() const { return !matrixindices.empty(); }

  // Point symbols that the display list draws more than once in one kind
  // and colour at the graph's symbol size: each becomes one form object
  // (its content line drawn about the origin, within bbox of it each way),
  // named /Sk and drawn by translation wherever such a symbol stands. The
  // forms follow the content object, the k-th as object content + k.
  struct Tsymbolform {
    otype kind;
    TalphaColor color;
    QString content;
    double bbox;
  };
  std::vector<Tsymbolform> symbolforms;
  std::unordered_map<std::uint64_t, int> symbolformnumbers;  // symbolformkey -> k
  static std::uint64_t symbolformkey(otype kind, TalphaColor color) {
    return (std::uint64_t(std::uint32_t(kind)) << 32) | color;
  }
  int pdfcontentobject() const { return 6 + int(matrixindices.size()); }
  // The number k (from 1) of the Matrix object at a display-list index.
  int matrixnumber(int index) const;
};

// Writes bytes to a document; a failed write throws std::runtime_error with
// the device's error text.
void writedocument(QIODevice& device, const QByteArray& bytes);

}  // namespace vemra
