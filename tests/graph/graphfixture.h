#pragma once
// A graph on a 428 x 428 bitmap (plot area 268 x 268 with the default margins)
// and helpers that render it on a recording canvas while capturing its SVG or
// PDF document.

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <graph/grcontext.h>
#include <graph/plot.h>
#include <graph/recordcanvas.h>
#include <graph/viewport.h>

namespace vemra::test {

class GraphTest : public ::testing::Test {
 protected:
  GraphTest() : bitmap(428, 428, QImage::Format_ARGB32_Premultiplied) {
    g = newgraph(&bitmap, nullptr, nullptr);
    updatescale(*g);
  }

  // Renders on a fresh recording canvas of the bitmap's size.
  TrecordCanvas record() {
    TrecordCanvas canvas(bitmap.width(), bitmap.height());
    plot(*g, canvas);
    return canvas;
  }

  // The document of one pass (SVG as UTF-8, PDF as bytes).
  QByteArray document(Tdocumentkind kind, TrecordCanvas* canvas = nullptr) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool& flag = kind == Tdocumentkind::svg ? g->svg : g->pdf;
    (kind == Tdocumentkind::svg ? g->svgfile : g->pdffile) = &buffer;
    flag = true;
    TrecordCanvas local(bitmap.width(), bitmap.height());
    plot(*g, canvas ? *canvas : local);
    flag = false;
    return buffer.data();
  }
  QString svg() { return QString::fromUtf8(document(Tdocumentkind::svg)); }
  QByteArray pdf() { return document(Tdocumentkind::pdf); }

  // The lines of the PDF content stream.
  QStringList pdfcontent() {
    const QByteArray doc = pdf();
    const int start = doc.indexOf("stream\r\n", doc.indexOf(" 0 obj\r\n<< /Length")) + 8;
    const int end = doc.indexOf("\r\nendstream", start);
    return QString::fromLatin1(doc.mid(start, end - start)).split(QStringLiteral("\r\n"),
                                                                  Qt::SkipEmptyParts);
  }

  QImage bitmap;
  grcontextP g;
};

}  // namespace vemra::test
