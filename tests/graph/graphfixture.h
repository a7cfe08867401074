#pragma once
// A graph on a 428 x 428 bitmap (plot area 268 x 268 with the default margins)
// and helpers that render it on a recording canvas while capturing its SVG or
// PDF document. The axes are off, so that a test sees only what it draws;
// tests of the axes switch them on.

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <ostream>

#include <gtest/gtest.h>

#include <graph/grcontext.h>
#include <graph/plot.h>
#include <graph/recordcanvas.h>
#include <graph/viewport.h>

#include "../support/textboxes.h"

namespace vemra::test {

// Runs qpdf --check on a PDF file: the file's structure and its content
// streams must pass without an error or a warning.
inline void expectqpdfcheck(const QString& path) {
  const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
  ASSERT_FALSE(qpdf.isEmpty()) << "qpdf is installed by scripts/setup";
  QProcess check;
  check.start(qpdf, {QStringLiteral("--check"), path});
  ASSERT_TRUE(check.waitForFinished(60000));
  const QString out = QString::fromLocal8Bit(check.readAllStandardOutput() + check.readAllStandardError());
  EXPECT_EQ(check.exitCode(), 0) << out.toStdString();
  EXPECT_FALSE(out.contains(QStringLiteral("WARNING"))) << out.toStdString();
}

class GraphTest : public ::testing::Test {
 protected:
  GraphTest() : bitmap(428, 428, QImage::Format_ARGB32_Premultiplied) {
    g = newgraph(&bitmap, nullptr, nullptr);
    g->axes = false;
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

  // The PDF content stream, inflated (its /Length bytes after "stream").
  QByteArray pdfstream() {
    const QByteArray doc = pdf();
    static const QRegularExpression dictionary(
        QStringLiteral(" 0 obj\r\n<< /Length (\\d+) /Filter /FlateDecode>>\r\nstream\r\n"));
    const QRegularExpressionMatch m = dictionary.match(QString::fromLatin1(doc));
    if (!m.hasMatch()) return {};
    // qUncompress wants the zlib stream after a 4-byte size (0: not known).
    return qUncompress(QByteArray(4, '\0') + doc.mid(m.capturedEnd(), m.captured(1).toLongLong()));
  }

  // The lines of the PDF content stream.
  QStringList pdfcontent() {
    return QString::fromLatin1(pdfstream()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }

  // What the layers drew: the canvas primitives inside the plot area's clip,
  // the SVG lines inside the clip group and the PDF content lines inside the
  // clip's save and restore.
  static QStringList layers(const TrecordCanvas& c) {
    QStringList out;
    bool inside = false;
    for (const Tprimitive& p : c.primitives) {
      if (p.op == QLatin1String("clip")) inside = true;
      else if (p.op == QLatin1String("restore")) inside = false;
      else if (inside) out << p.str();
    }
    return out;
  }
  // What the canvas drew after the plot area's clip ended.
  static QStringList afterclip(const TrecordCanvas& c) {
    QStringList out;
    bool after = false;
    for (const Tprimitive& p : c.primitives) {
      if (after) out << p.str();
      if (p.op == QLatin1String("restore")) after = true;
    }
    return out;
  }
  QStringList svglayers() {
    const QStringList lines = svg().split(QStringLiteral("\r\n"));
    const qsizetype begin = lines.indexOf(QStringLiteral("<g clip-path=\"url(#cliprect)\">"));
    return lines.mid(begin + 1, lines.lastIndexOf(QStringLiteral("</g>")) - begin - 1);
  }
  QStringList pdflayers() {
    const QStringList lines = pdfcontent();
    const qsizetype begin = lines.indexOf(QStringLiteral("q 80 80 268 268 re W n "));
    return lines.mid(begin + 1, lines.lastIndexOf(QStringLiteral("Q ")) - begin - 1);
  }

  // Exports the graph as PDF and SVG files: the PDF must pass qpdf and the
  // SVG parse as XML with more than `elements` elements.
  void expectwellformedexports(int elements) {
    QTemporaryDir dir;
    const QString pdfpath = dir.filePath(QStringLiteral("plot.pdf"));
    const QString svgpath = dir.filePath(QStringLiteral("plot.svg"));
    ASSERT_EQ(exportgraph(*g, pdfpath, Tdocumentkind::pdf), QString());
    ASSERT_EQ(exportgraph(*g, svgpath, Tdocumentkind::svg), QString());
    expectqpdfcheck(pdfpath);
    QFile svgfile(svgpath);
    ASSERT_TRUE(svgfile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svgfile);
    int count = 0;
    while (!xml.atEnd())
      if (xml.readNext() == QXmlStreamReader::StartElement) ++count;
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(count, elements);
  }

  QImage bitmap;
  grcontextP g;
};

}  // namespace vemra::test
