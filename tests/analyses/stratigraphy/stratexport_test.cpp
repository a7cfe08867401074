/*
 * Checks the SVG and PDF documents exported from a stratigraphic chart against literal texts and
 * golden files. The fixture's document method runs chart.exportchart on a canvas of the chart's
 * size and returns the bytes. PDF documents made this way also pass through expectpdfframe, which
 * compares the offsets and the stream length they state with the real positions, and some
 * documents are handed to outside tools where these are installed. The splitting of long lines is
 * tested on Tstratexport directly, without a chart.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <analyses/stratigraphy/stratchart.h>
#include <analyses/stratigraphy/stratexport.h>
#include <graph/recordcanvas.h>

#include "stratcolumns.h"

namespace vemra {
namespace {

using test::addtextcolumn;
using test::stratcolumnset;

// Checks the frame of a PDF document: every xref line 18 characters and CR
// LF, each offset at the first byte of its object, startxref at "xref", and
// the stream's length its bytes.
void expectpdfframe(const QByteArray& pdf) {
  // The leading CR LF keeps the search from matching the end of "startxref"; adding 2 skips it, so
  // xref is the offset of the word itself.
  const qsizetype xref = pdf.lastIndexOf("\r\nxref\r\n") + 2;
  // Splitting at LF puts the word startxref in tail[0] and the number in tail[1], whose CR is then
  // trimmed.
  const QList<QByteArray> tail = pdf.mid(pdf.lastIndexOf("startxref")).split('\n');
  ASSERT_GE(tail.size(), 2);
  EXPECT_EQ(tail[1].trimmed().toLongLong(), xref);
  EXPECT_TRUE(pdf.endsWith("%%EOF\r\n"));
  const QByteArray table = pdf.mid(xref + 6 + 5);  // after "xref\r\n" and "0 7\r\n"
  for (int object = 0; object <= 6; ++object) {
    // An entry is 20 bytes: ten digits of offset, a space, five of generation, a space, a letter
    // and CR LF. Entry n therefore starts at n * 20.
    const QByteArray line = table.mid(object * 20, 20);
    ASSERT_TRUE(line.endsWith("\r\n")) << object;
    // Entry 0 is the head of the free list and points to no object, so it has no offset to follow.
    if (object == 0) {
      EXPECT_EQ(line, "0000000000 65535 f\r\n");
      continue;
    }
    EXPECT_TRUE(line.endsWith(" 00000 n\r\n")) << line.toStdString();
    const qsizetype offset = line.left(10).toLongLong();
    EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(object) + " 0 obj")) << object;
  }
  static const QRegularExpression length(QStringLiteral("<< /Length (\\d+)>>\r\nstream\r\n"));
  // Latin-1 decoding makes one character of each byte, so capturedEnd is also a byte offset into
  // pdf, even after bytes above 127. UTF-8 decoding would shift it.
  const QRegularExpressionMatch m = length.match(QString::fromLatin1(pdf));
  ASSERT_TRUE(m.hasMatch());
  const qsizetype start = m.capturedEnd();
  // The CR LF before endstream does not count towards the length: an empty stream has it right at
  // start, which gives 0.
  EXPECT_EQ(pdf.indexOf("\r\nendstream\r\n", start) - start, m.captured(1).toLongLong());
}

// Runs a checking tool over the file when the tool is installed.
void expecttoolaccepts(const QString& tool, const QStringList& arguments) {
  // A missing tool skips the check without failing the test, so a pass does not prove that the
  // tool ran.
  const QString path = QStandardPaths::findExecutable(tool);
  if (path.isEmpty()) return;
  QProcess run;
  run.start(path, arguments);
  ASSERT_TRUE(run.waitForFinished(60000));
  EXPECT_EQ(run.exitCode(), 0) << tool.toStdString() << ": "
                               << QString::fromLocal8Bit(run.readAllStandardError()).toStdString();
}

QByteArray goldenfile(const QString& name) {
  QFile f(QStringLiteral(VEMRA_TEST_DATA "/stratchart/") + name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first line where two documents differ, for the failure message.
std::string firstdifference(const QByteArray& a, const QByteArray& b) {
  const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
  for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i) {
    // value(i) gives an empty array past the end, so the shorter document is compared as if it had
    // empty lines there. Two documents that differ only in a final LF therefore give an empty
    // message.
    const QByteArray x = la.value(i), y = lb.value(i);
    if (x != y) return "line " + std::to_string(i + 1) + ":\n  " + x.toStdString() + "\n  " + y.toStdString();
  }
  return {};
}

class StratExport : public ::testing::Test {
 protected:
  StratExport() { chart.fontname = QStringLiteral("DejaVu Sans"); }
  QByteArray document(Tstratformat format) {
    TrecordCanvas canvas(chart.chartwidth, chart.chartheight);
    bool mismatch = false;
    const QByteArray bytes = chart.exportchart(canvas, format, mismatch);
    EXPECT_FALSE(mismatch);
    EXPECT_EQ(chart.exporter, nullptr);  // closed after the redraw
    return bytes;
  }
  // Writes the document to a file and checks it with the installed tools.
  void expectvalid(const QByteArray& bytes, Tstratformat format) {
    const QString path = dir.filePath(format == Tstratformat::svg ? "chart.svg" : "chart.pdf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing flushes the bytes to disk before a tool opens the file by its path.
    f.close();
    if (format == Tstratformat::svg) {
      expecttoolaccepts(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    } else {
      expecttoolaccepts(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
      expecttoolaccepts(QStringLiteral("pdfinfo"), {path});
    }
  }

  QTemporaryDir dir;
  // Owns the column set that chart.columns points to. Declared before chart, it is destroyed after
  // it.
  TcolumnsP columns;
  Tstratchart chart;
};

TEST_F(StratExport, EmptyChartHasOnlyTheDocumentFrame) {
  EXPECT_EQ(document(Tstratformat::svg),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "viewBox=\"0 0 60 375\" width=\"100%\" height=\"100%\">\r\n</svg>\r\n");
  // The PDF font name is written without spaces, as /TimesNewRoman.
  chart.fontname = QStringLiteral("Times New Roman");
  const QByteArray pdf = document(Tstratformat::pdf);
  // The offsets can be added up by hand: the header line with its CR LF is 10 bytes, so object 1
  // starts at 10; it takes 49 bytes, so object 2 starts at 59. Object 6 starts at 371 and takes
  // 54, which puts xref at 425.
  EXPECT_EQ(pdf,
            "%PDF-1.4\r\n"
            "1 0 obj <</Type /Catalog /Pages 2 0 R>>\r\nendobj\r\n"
            "2 0 obj <</Type /Pages /Kids [3 0 R] /Count 1>>\r\nendobj\r\n"
            "3 0 obj<</Type /Page /Parent 2 0 R /Resources 4 0 R /MediaBox [0 0 60 375] /Contents 6 0 R>>\r\n"
            "endobj\r\n"
            "4 0 obj<</Font <</F1 5 0 R>> /ExtGState << /GS1 <</ca 0.25>> >>\r\n>>\r\nendobj\r\n"
            "5 0 obj<</Type /Font /Subtype /TrueType /BaseFont /TimesNewRoman>>\r\nendobj\r\n"
            "6 0 obj\r\n<< /Length 0>>\r\nstream\r\n\r\nendstream\r\nendobj\r\n"
            "xref\r\n0 7\r\n0000000000 65535 f\r\n0000000010 00000 n\r\n0000000059 00000 n\r\n"
            "0000000116 00000 n\r\n0000000218 00000 n\r\n0000000295 00000 n\r\n0000000371 00000 n\r\n"
            "trailer <</Size 7/Root 1 0 R>>\r\nstartxref\r\n425\r\n%%EOF\r\n");
  expectpdfframe(pdf);
  expectvalid(pdf, Tstratformat::pdf);
}

TEST_F(StratExport, TextsAreEscapedForEachFormat) {
  struct Tcase {
    QString text, html;
  };
  // Some characters beyond ASCII stay as they are and others become decimal references. U+1F600
  // takes two QChars but must give one reference, 128512. The last case shows that text already
  // looking like a reference is escaped again, so it displays as typed.
  for (const Tcase& c : {Tcase{"A&B<C>", "A&#38;B&#60;C&#62;"}, Tcase{"é\u00D7\u00DF", "&#233;\u00D7\u00DF"},
                         Tcase{"\u0416 \u03A9 \u20AC", "&#1046; &#937; \u20AC"}, Tcase{"x\u00B2", "x\u00B2"}, Tcase{"\U0001F600", "&#128512;"},
                         Tcase{"&#38;", "&#38;#38;"}})
    EXPECT_EQ(TextToHTML(c.text), c.html) << c.text.toStdString();

  // A title in both documents: PDF strings escape backslash and parentheses,
  // and the Windows-1252 bytes are what the offsets count.
  chart.addpanel();
  chart.panels[0].title = QStringLiteral("(é\\Ω)&");
  const QByteArray svg = document(Tstratformat::svg);
  EXPECT_TRUE(svg.contains(">(&#233;\\&#937;)&#38;</text>\r\n")) << svg.toStdString();
  const QByteArray pdf = document(Tstratformat::pdf);
  // The é is the single byte E9, and Ω, which Windows-1252 does not have, becomes a question mark.
  // The ampersand needs no escape here, unlike in SVG.
  EXPECT_TRUE(pdf.contains("Td (\\(\xE9\\\\?\\)&)Tj ET \r\n")) << pdf.toStdString();
  expectpdfframe(pdf);
}

TEST_F(StratExport, LongPathsAreSplitIntoPiecesThatJoin) {
  Tfpoints points;
  for (int i = 0; i < 70000; ++i) points.push_back({static_cast<float>(i), 1});
  // 52.3 has no exact float value, so the documents show it with 15 digits as 52.2999992370605;
  // the whole numbers up to 69999 are exact.
  points[0] = {52.3f, 0.5f};
  Tstratexport svg(Tstratformat::svg, 100, 100, QStringLiteral("Arial"), 9);
  svg.polyline(points, 0xFF000000u, 1);
  const QList<QByteArray> lines = svg.document().split('\n');
  ASSERT_EQ(lines.size(), 6);  // opening, three paths, closing, the empty rest
  struct Tpiece {
    const char* start;
    int first, last;
  };
  // Each later piece starts again at the last point of the one before, 30000 and 60001, so the
  // drawn line has no gap.
  const Tpiece pieces[] = {{"<path d=\"M 52.2999992370605 0.5 L 1 1 2 1", 0, 30000},
                           {"<path d=\"M 30000 1 L 30001 1", 30000, 60001},
                           {"<path d=\"M 60001 1 L 60002 1", 60001, 69999}};
  for (int i = 0; i < 3; ++i) {
    const QByteArray& path = lines[i + 1];
    EXPECT_TRUE(path.startsWith(pieces[i].start)) << i;
    EXPECT_TRUE(path.endsWith(" " + QByteArray::number(pieces[i].last) +
                              " 1\" stroke=\"rgb(0,0,0)\" fill=\"none\" stroke-width=\"1\"/>\r"))
        << i;
    // Every point adds two numbers with a space before each; the other five spaces stand before M,
    // L and the three attributes. The first piece has 30001 points and so 60007 spaces.
    EXPECT_EQ(path.count(' '), 2 * (pieces[i].last - pieces[i].first + 1) + 5) << i;
  }
  // In PDF each further piece moves to the last point written.
  Tstratexport pdf(Tstratformat::pdf, 100, 100, QStringLiteral("Arial"), 9);
  pdf.polyline(points, 0xFF000000u, 1);
  const QByteArray content = pdf.document();
  // PDF measures y from the bottom of the page, so with a height of 100 the values 0.5 and 1
  // become 99.5 and 99.
  EXPECT_TRUE(content.contains("stream\r\n0 0 0 RG 1 w 52.2999992370605 99.5 m \r\n1 99 l \r\n"));
  EXPECT_TRUE(content.contains("30000 99 l \r\nS \r\n30000 99 m \r\n30001 99 l \r\n"));
  EXPECT_TRUE(content.contains("60001 99 l \r\nS \r\n60001 99 m \r\n60002 99 l \r\n"));
  // One stroke operator for each of the three pieces.
  EXPECT_EQ(content.count("S \r\n"), 3);
}

TEST_F(StratExport, PanelsOfEachTypeMatchTheirGoldenDocuments) {
  columns = stratcolumnset({{"level", {0, 25, 50, 75, 100}}, {"a", {1, 3, 2.2, 5, 4}}, {"b", {2, 2, 1, 0, 3}}});
  addtextcolumn(*columns, "zone", {"Jurassic", "Cretaceous", "Paleogene", "Neogene", "x"});
  chart.columns = columns.get();
  chart.chartheight = 200;
  chart.bottomlevel = 0;
  chart.toplevel = 100;
  const QStringList titles{"A&B<é", "Dots", "Line+dots", "Silhouette", "Bars", "Stacked", "Spindle", "Zones"};
  for (int type = 0; type < 8; ++type) {
    chart.addpanel();
    // Fetched anew in each round, since adding a panel may move the earlier ones in memory.
    Tspanelsettings& p = chart.panels.back();
    p.title = titles[type];
    p.type = type;
    // Column 0 holds the levels, so a is 1, b is 2 and the text column zone is 3. Types 5 and 6
    // take both a and b, type 7 takes zone, and the others take a alone.
    p.datastart = type == 7 ? 3 : 1;
    p.dataend = type >= 5 && type < 7 ? 2 : p.datastart;
    p.xstarttext = QStringLiteral("0");
    p.xendtext = type >= 5 ? QStringLiteral("100") : QStringLiteral("5");
  }
  chart.panels[0].levelsleft = true;
  chart.panels[7].levelsright = true;
  // Both documents come from the same chart object, so the PDF also fails to match if the SVG
  // export changes a setting it depends on.
  for (Tstratformat format : {Tstratformat::svg, Tstratformat::pdf}) {
    const QByteArray bytes = document(format);
    const QString name = format == Tstratformat::svg ? QStringLiteral("panels.svg") : QStringLiteral("panels.pdf");
    const QByteArray golden = goldenfile(name);
    EXPECT_EQ(bytes, golden) << name.toStdString() << " " << firstdifference(bytes, golden);
    expectvalid(bytes, format);
    if (format == Tstratformat::pdf) expectpdfframe(bytes);
  }
}

}  // namespace
}  // namespace vemra
