/*
 * Renders small graphs as SVG and PDF and checks the result as exact text, through a parser, and
 * against offsets and lengths computed from the bytes. The fixture's graph g carries the state: a
 * test adds objects or sets fields, and svg(), pdf() or document() then runs a render pass into a
 * memory buffer. Helpers find PDF objects by number and compare the cross-reference table and
 * stream length with the positions found. The export tests go through exportgraph to files on
 * disk, failures included.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <graph/documents.h>
#include <graph/flate.h>
#include <graph/gradient.h>
#include <graph/textobjects.h>
#include <platform/textfile.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "../support/filesizelimit.h"
#include "graphfixture.h"

namespace vemra {
namespace {

using test::GraphTest;

TEST_F(GraphTest, SvgFrame) {
  // The document ends with CRLF, so the split leaves an empty last string, which is expected too.
  // The frame is the bitmap less a margin of 80 on both sides: 428 - 160 = 268.
  const QStringList lines = svg().split(QStringLiteral("\r\n"));
  const QStringList expected = {
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "viewBox=\"0 0 428 428\" width=\"100%\" height=\"100%\">",
      "<defs>",
      "  <clipPath id=\"cliprect\">",
      "    <rect x=\"80\" y=\"80\" width=\"268\" height=\"268\" />",
      "  </clipPath>",
      "</defs>",
      "<rect width=\"268\" height=\"268\" x=\"80\" y=\"80\" stroke=\"black\" fill=\"none\"/>",
      "<g clip-path=\"url(#cliprect)\">",
      "</g>",
      "</svg>",
      ""};
  EXPECT_EQ(lines, expected);
}

// Every text of the document's text elements, read back by an XML parser.
QStringList svgtexts(const QByteArray& document, QString* fontfamily = nullptr) {
  QXmlStreamReader xml(document);
  QStringList texts;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text")) {
      if (fontfamily) *fontfamily = xml.attributes().value(QLatin1String("font-family")).toString();
      texts << xml.readElementText();
    }
  }
  // atEnd() is also true after a parse error, so a broken document ends the loop early and shows
  // up here.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return texts;
}

TEST_F(GraphTest, SvgIsWellFormedUtf8WithAnyText) {
  const QString title = QStringLiteral("Stra\u00DFe 5 \u00B5m at 20\u00B0 & <\u00E9t\u00E9> \u0414\u0430 \u03B1");
  g->title = title;
  g->font = QStringLiteral("Odd \"Font\" & Co");
  addtextcenter(*g, 0.5, 0.5, 2, 0, QStringLiteral("\u00C5 \u2264 \"q\""), true);
  const QByteArray doc = document(Tdocumentkind::svg);
  // The literal is split before the e because a hex escape takes in the hex digits that follow:
  // \x9Fe would be one escape.
  EXPECT_TRUE(doc.contains("Stra\xC3\x9F" "e"));  // UTF-8, not the 8-bit code page
  QString family;
  // The text inside the plot area is written before the title, and the lists are compared in
  // order.
  EXPECT_EQ(svgtexts(doc, &family), (QStringList{QStringLiteral("\u00C5 \u2264 \"q\""), title}));
  EXPECT_EQ(family, g->font);
}

// The byte offset of "n 0 obj" in the document.
qint64 objectoffset(const QByteArray& doc, int n) {
  const QByteArray head = QByteArray::number(n) + " 0 obj";
  // The CRLF in the pattern keeps "6 0 obj" from matching inside "16 0 obj", and the 2 steps over
  // it. An object that does not occur gives -1 + 2 = 1, a position inside the header line.
  return doc.startsWith(head) ? 0 : doc.indexOf("\r\n" + head) + 2;
}

// Checks the cross-reference table and the trailer against the bytes; returns
// the number of objects.
int checkxref(const QByteArray& doc) {
  const qint64 xref = doc.lastIndexOf("\r\nxref\r\n") + 2;
  const QList<QByteArray> lines = doc.mid(xref).split('\n');
  const int size = lines[1].trimmed().split(' ')[1].toInt();
  EXPECT_EQ(lines[2], QByteArray("0000000000 65535 f\r"));
  for (int n = 1; n < size; ++n) {
    // An entry is 10 digits, a space, 5 digits, a space, a letter and CRLF, 20 bytes together; the
    // split took the LF.
    EXPECT_EQ(lines[2 + n].size(), 19);
    EXPECT_EQ(lines[2 + n].left(10).toLongLong(), objectoffset(doc, n)) << n;
  }
  EXPECT_EQ(lines[2 + size], "trailer <</Size " + QByteArray::number(size) + "/Root 1 0 R>>\r");
  EXPECT_EQ(lines[4 + size].trimmed().toLongLong(), xref);
  EXPECT_TRUE(doc.endsWith("%%EOF\r\n"));
  return size - 1;
}

// The /Length of the content object (compressed by Flate) and the bytes
// between "stream" and "endstream".
void checkcontentlength(const QByteArray& doc, int object) {
  // fromLatin1 below makes one character of each byte, so positions in the string are also byte
  // offsets in the document.
  const qint64 start = objectoffset(doc, object);
  const QRegularExpression length(QStringLiteral("<< /Length (\\d+) /Filter /FlateDecode>>\r\nstream\r\n"));
  const auto m = length.match(QString::fromLatin1(doc), int(start));
  ASSERT_TRUE(m.hasMatch());
  const qint64 data = m.capturedEnd();
  // The CRLF before "endstream" does not count towards the length.
  EXPECT_EQ(doc.indexOf("\r\nendstream", data), data + m.captured(1).toLongLong());
}

TEST_F(GraphTest, PdfObjectsAndCrossReferences) {
  g->title = QStringLiteral("caf\u00E9 \u20AC \u03B1 x\u00B2");
  const QByteArray doc = pdf();
  const QList<QByteArray> lines = doc.split('\n');
  const QList<QByteArray> head = {"%PDF-1.4\r",
                                  "1 0 obj <</Type /Catalog /Pages 2 0 R>>\r",
                                  "endobj\r",
                                  "2 0 obj <</Type /Pages /Kids [3 0 R] /Count 1>>\r",
                                  "endobj\r",
                                  "3 0 obj<</Type /Page /Parent 2 0 R /Resources 4 0 R /MediaBox [0 0 428 428] /Contents 6 0 R>>\r",
                                  "endobj\r",
                                  "4 0 obj<</Font <</F1 5 0 R>> /ExtGState << /GS1 <</ca 0.25>> >>\r",
                                  ">>\r",
                                  "endobj\r",
                                  "5 0 obj<</Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding>>\r",
                                  "endobj\r",
                                  "6 0 obj\r"};
  EXPECT_EQ(lines.mid(0, head.size()), head);
  // Catalog, page list, page, resources, font and content stream.
  EXPECT_EQ(checkxref(doc), 6);
  EXPECT_TRUE(doc.contains("\r\n0 7\r\n0000000000 65535 f\r\n0000000010 00000 n\r\n"));
  checkcontentlength(doc, 6);
  // Windows-1252 bytes: e acute 0xE9, the euro sign 0x80, "?" for alpha, and
  // the superscript two as the digit.
  EXPECT_TRUE(pdfstream().contains("(caf\xE9 \x80 ? x2)Tj"));
}

// Content streams of several blocks, each deflated on its own, and of none
// inflate to what went in.
TEST(Flate, BlocksJoinIntoOneZlibStream) {
  QByteArray data;
  // A line has at most 13 bytes, so the loop takes about 195,000 steps and i * 7919 reaches about
  // 1.5 billion, which still fits an int. A much larger size would overflow it.
  for (int i = 0; data.size() < 2500000; ++i) data += QByteArray::number(i * 7919 % 100003) + " 0.5 l\r\n";
  for (const QByteArray& in : {data, QByteArray(), QByteArray("q Q ")}) {
    const QByteArray out = flatecompress(in);
    EXPECT_EQ(out.left(2), QByteArray("\x78\x9C", 2));
    // qUncompress expects a 4-byte size before the zlib stream, and zeros leave it open. It also
    // verifies the closing checksum, so that must cover the joined blocks.
    EXPECT_EQ(qUncompress(QByteArray(4, '\0') + out), in) << in.size();
  }
  EXPECT_LT(flatecompress(data).size(), data.size() / 2);
}

TEST_F(GraphTest, PdfImageOfEachMatrix) {
  grobject m;
  m.otyp = otype::Matrix;
  m.matrix.setlength(3, 4);  // 2 rows, 3 columns
  const double values[2][3] = {{0, 0.5, 1}, {1, 0.25, missingvalue}};
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) m.matrix[i][j] = values[i - 1][j - 1];
  m.x1 = 0, m.x2 = 1, m.y1 = 0, m.y2 = 1;
  m.colormapped = true;
  g->grobjects.push_back(m);
  g->colorscheme = 1;
  const QByteArray doc = pdf();
  // The image takes number 6 and moves the content stream to 7, which the page must follow.
  EXPECT_TRUE(doc.contains("/MediaBox [0 0 428 428] /Contents 7 0 R>>"));
  EXPECT_TRUE(doc.contains(">>\r\n/ProcSet [/PDF /ImageB] /XObject << /Im1 6 0 R >>\r\n>>\r\n"));
  // The mask drops the alpha byte. QString::number writes no leading zeros, so the value has to be
  // one whose colour starts with a hex digit other than 0.
  const QString gray = QString::number(gradientcolor(*g, 0.25) & 0xFFFFFF, 16).toUpper();
  // The digits are the six cells row by row: 0 gives FFFFFF, 0.5 gives 7F7F7F, 1 gives 000000, and
  // the missing value comes out white like 0. The length 38 is 6 cells of 6 digits, the closing >
  // and the space after it.
  const QByteArray image = "6 0 obj << /Type /XObject /Subtype /Image\r\n/Width 3\r\n/Height 2\r\n"
                           "/ColorSpace /DeviceRGB /BitsPerComponent 8\r\n/Interpolate true\r\n"
                           "/Length 38 /Filter /ASCIIHexDecode >>\r\nstream\r\n"
                           "FFFFFF7F7F7F000000000000" + gray.toLatin1() + "FFFFFF> endstream endobj\r\n"
                           "7 0 obj\r\n";
  EXPECT_TRUE(doc.contains(image)) << doc.toStdString();
  EXPECT_EQ(checkxref(doc), 7);
  EXPECT_TRUE(doc.contains("\r\n0 8\r\n"));
  checkcontentlength(doc, 7);

  // A second matrix gets an image object of its own, which it paints.
  m.matrix.setlength(2, 2);
  // The matrix now has a single cell, as index 0 is not used: 6 digits and 2 characters make the
  // length 8.
  m.colormapped = false;
  g->grobjects.push_back(m);
  const QByteArray two = pdf();
  EXPECT_TRUE(two.contains("/Contents 8 0 R>>"));
  EXPECT_TRUE(two.contains("/XObject << /Im1 6 0 R /Im2 7 0 R >>\r\n"));
  // The last 9 bytes of image are "7 0 obj" and CRLF, which opened the content stream; number 7 is
  // now the second image.
  EXPECT_TRUE(two.contains(image.left(image.size() - 9)));
  EXPECT_TRUE(two.contains("endobj\r\n7 0 obj << /Type /XObject /Subtype /Image\r\n/Width 1\r\n/Height 1\r\n"
                           "/ColorSpace /DeviceRGB /BitsPerComponent 8\r\n/Length 8 /Filter /ASCIIHexDecode >>\r\n"
                           "stream\r\nFFFFFF> endstream endobj\r\n8 0 obj\r\n"));
  EXPECT_EQ(checkxref(two), 8);
  EXPECT_TRUE(two.contains("\r\n0 9\r\n"));
  checkcontentlength(two, 8);
  const QStringList painted = pdfcontent().filter(QStringLiteral(" Do Q "));
  ASSERT_EQ(painted.size(), 2);
  EXPECT_TRUE(painted[0].endsWith(QStringLiteral("cm /Im1 Do Q ")));
  EXPECT_TRUE(painted[1].endsWith(QStringLiteral("cm /Im2 Do Q ")));

  // A viewport over the right half of the matrix keeps its right columns.
  g->grobjects.pop_back();
  setviewport(*g, 0.5, 1, 0, 1);
  EXPECT_TRUE(pdf().contains("/Width 1\r\n/Height 2\r\n"));
}

TEST_F(GraphTest, PdfTrueTypeFontName) {
  g->truetypes = true;
  g->font = QStringLiteral("Times New Roman");
  EXPECT_TRUE(pdf().contains("5 0 obj<</Type /Font /Subtype /TrueType /BaseFont /TimesNewRoman "
                             "/Encoding /WinAnsiEncoding>>\r\n"));
  g->font = QStringLiteral("Font (Narrow)/2#");
  // Characters with a meaning in PDF syntax become # and their hex code: ( is 28, ) is 29, / is 2F
  // and # itself is 23. Spaces are dropped.
  EXPECT_TRUE(pdf().contains("/BaseFont /Font#28Narrow#29#2F2#23 "));
}

TEST_F(GraphTest, PdfEmitCountsBytes) {
  TrecordCanvas canvas(428, 428);
  Trender rc(*g, canvas);
  // Superscripts become plain digits and the e acute a single byte, so the 12 characters give 12
  // bytes, and pdfemit adds a CRLF.
  pdfemit(rc, QStringLiteral("(m\u00B2 \u00B3 \u2074\u2075 \u00E9) "));
  EXPECT_EQ(rc.pdfcontent, QByteArray("(m2 3 45 \xE9) \r\n"));
  EXPECT_EQ(rc.pdfcontent.size(), 12 + 2);
}

TEST(Documents, PdfPath) {
  // An ellipse about (100, 50) with semi-axes 10 and 5, drawn from its leftmost point in four
  // curves. The control points lie 0.551784 of a semi-axis away from the curve ends: 50 + 5 *
  // 0.551784 = 52.75892.
  const QString path = "90 50 m 90 52.75892 94.48216 55 100 55 c 105.51784 55 110 52.75892 110 50 c "
                       "110 47.24108 105.51784 45 100 45 c 94.48216 45 90 47.24108 90 50 c ";
  // Stroke and fill together end in B. The matrix precedes the path so that it applies to it, and
  // the opacity 0.25 selects /GS1 from the page resources.
  EXPECT_EQ(pdfpath(100, 50, 10, 5, true, true, false, "1 0 0", "0 0 1", 2, "0.25", "1 0 0 1 5 5 cm"),
            "q 1 0 0 1 5 5 cm 2 w 1 0 0 RG 0 0 1 rg /GS1 gs " + path + "B Q ");
  EXPECT_EQ(pdfpath(100, 50, 10, 5, false, true, false, "", "0 0 1", 1, "1 ca", ""),
            "q 0 0 1 rg " + path + "f Q ");
  EXPECT_EQ(pdfpath(100, 50, 10, 5, true, false, false, "1 0 0", "", 1, "", ""),
            "q 1 0 0 RG " + path + "S Q ");
  // As a clip the path stands bare, with colours, width, opacity and matrix ignored. Without its
  // own q and Q the clip stays in force until the caller restores the state.
  EXPECT_EQ(pdfpath(100, 50, 10, 5, true, true, true, "1 0 0", "0 0 1", 2, "0.25", "x"), path + "W n ");
}

TEST_F(GraphTest, PdfEllipse) {
  // Centre (0.5, 0.5) is pixel (214, 214); semi-axes 0.25 and 0.125 are 67
  // and 33.5 pixels.
  const QString flat = pdfellipse(*g, 0.25, 0.125, 0, 0.25, 0.75, 0.25, 0.75, true, false, false,
                                  "0 0 0", "", 1, "");
  EXPECT_TRUE(flat.startsWith(QStringLiteral("q 0 0 0 RG 147 214 m 147 ")));
  EXPECT_TRUE(flat.endsWith(QStringLiteral(" 147 214 c S Q ")));
  // Turned by 90 degrees counterclockwise, the leftmost point lands below the centre at 214 - 67 =
  // 147, as y grows upwards in PDF.
  const QString turned = pdfellipse(*g, 0.25, 0.125, 90, 0.25, 0.75, 0.25, 0.75, true, true, true,
                                    "0 0 0", "1 1 1", 2, "0.25");
  EXPECT_TRUE(turned.startsWith(QStringLiteral("q 2 w 0 0 0 RG 1 1 1 rg /GS1 gs 214 147 m ")));
  EXPECT_TRUE(turned.endsWith(QStringLiteral(" 214 147 c W n Q ")));
  g->reversex = true;  // the centre is mirrored
  // The x range 0 to 0.5 has its centre at 0.25, mirrored to 0.75, which is pixel 80 + 0.75 * 268
  // = 281; the path starts at 281 - 67 = 214.
  EXPECT_TRUE(pdfellipse(*g, 0.25, 0.125, 0, 0, 0.5, 0.25, 0.75, true, false, false, "0 0 0", "", 1, "")
                  .startsWith(QStringLiteral("q 0 0 0 RG 214 214 m")));
}

TEST_F(GraphTest, ExportedDocumentsPassTheirCheckers) {
  g->title = QStringLiteral("\u00C9t\u00E9 (Stra\u00DFe) \\ \u03B1\u00B2");
  addtext(*g, 0.2, 0.8, 2, 0xFF336699u, QStringLiteral("caf\u00E9 <1> & \u20AC"), true);
  addtextrot(*g, 0.5, 0.5, 1, 0, 0xFF000000u, QStringLiteral("rotated ) ("));
  addtoplabel(*g, 1, 2, 10, 0xFF000000u, QStringLiteral("top"));
  grobject m;
  m.otyp = otype::Matrix;
  m.matrix.setlength(3, 3);
  m.matrix[1][1] = 0.7;
  m.x2 = m.y2 = 1;
  g->grobjects.push_back(m);
  g->truetypes = true;
  g->font = QStringLiteral("Liberation Sans");

  QTemporaryDir dir;
  const QString pdfpath = dir.filePath(QStringLiteral("graph.pdf"));
  const QString svgpath = dir.filePath(QStringLiteral("graph.svg"));
  EXPECT_EQ(exportgraph(*g, pdfpath, Tdocumentkind::pdf), QString());
  EXPECT_EQ(exportgraph(*g, svgpath, Tdocumentkind::svg), QString());
  // A device pointer or flag left set would send the next render to a file object that no longer
  // exists.
  EXPECT_FALSE(g->svg || g->pdf || g->svgfile || g->pdffile);

  test::expectqpdfcheck(pdfpath);

  QFile svgfile(svgpath);
  ASSERT_TRUE(svgfile.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svgtexts(svgfile.readAll()).contains(g->title));
}

TEST_F(GraphTest, ExportReportsWhatCannotBeWritten) {
  QBuffer readonly;
  readonly.open(QIODevice::ReadOnly);
  g->svg = true;
  g->svgfile = &readonly;
  EXPECT_THROW(plot(*g), std::runtime_error);
  // The flag was set by hand above and is cleared by hand, so that the last check speaks for
  // exportgraph alone.
  g->svg = false;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("missing/graph.svg"));
  EXPECT_EQ(exportgraph(*g, path, Tdocumentkind::svg), cannotcreate(path, QStringLiteral("The folder does not exist")));
  EXPECT_FALSE(g->svg);
}

// An export that the disk cuts short (here the file size limit, which cuts
// a write short as a full disk does) gives the system's reason and leaves
// the old file as it was.
TEST_F(GraphTest, AnExportCutShortKeepsTheOldFile) {
  // A title and a picture that go into the documents in one large write each.
  g->title = QString(20000, QLatin1Char('x'));
  grobject m;
  m.otyp = otype::Matrix;
  m.matrix.setlength(100, 100);
  m.x2 = m.y2 = 1;
  g->grobjects.push_back(m);
  QTemporaryDir dir;
  const std::pair<Tdocumentkind, const char*> exports[] = {{Tdocumentkind::svg, "graph.svg"},
                                                            {Tdocumentkind::pdf, "graph.pdf"}};
  for (const auto& [kind, name] : exports) {
    const QString path = dir.filePath(QLatin1String(name));
    {
      QFile old(path);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    QString error;
    {
      // 1000 bytes are far less than the 20,000 characters of the title. The block ends the
      // limiter's life right after the export.
      test::Tfilesizelimit limit(1000);
      error = exportgraph(*g, path, kind);
    }
    EXPECT_EQ(error, cannotcreate(path, QString::fromLocal8Bit(std::strerror(EFBIG)))) << name;
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old") << name;
    // Hidden files are listed too, so that a temporary file left behind would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QLatin1String(name)}) << name;
    // The next round expects its own file alone in the folder.
    QFile::remove(path);
  }
  EXPECT_FALSE(g->svg || g->pdf || g->svgfile || g->pdffile);
}

}  // namespace
}  // namespace vemra
