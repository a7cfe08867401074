/*
 * Pins the basket file format at the byte level and checks that reading gives back what was
 * written. The tests write snapshots into memory, then compare the bytes with hand-built ones,
 * read them again, or read altered and shortened files. Reading passes on each snapshot as it is
 * completed, so a fault later in the file leaves the earlier ones with the caller. Faults arrive
 * as Tfileerror, whose message tells an invalid value from a file that ends too soon.
 */
#include <QBuffer>
#include <QPainter>

#include <functional>

#include <gtest/gtest.h>

#include <graph/basketfile.h>
#include <graph/matriximage.h>
#include <graph/valuestream.h>

#include "valuebytes.h"

namespace vemra {
namespace {

QByteArray basketbytes(const Tsnapshots& basket) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  writebasket(buffer, basket);
  return buffer.data();
}

// Reads the bytes as a basket file: the snapshots handed on, and the error.
QString readbytes(const QByteArray& bytes, std::vector<grcontextP>& read) {
  // QBuffer needs a changeable array, so the bytes are copied; the copy is declared first and thus
  // outlives the buffer that points to it.
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  try {
    // Snapshots collected before an exception stay in read, which is how the tests see what a
    // faulty file still yields.
    readbasket(buffer, [&](grcontextP g) { read.push_back(std::move(g)); });
  } catch (const Tfileerror& e) {
    return e.message;
  }
  return QString();
}

// The rectangle lies off centre and the sides differ, so a mirrored or transposed picture would
// not compare equal.
QImage thumbnailpattern() {
  QImage image(80, 60, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.fillRect(10, 5, 30, 20, QColor(200, 30, 40));
  return image;
}

// A snapshot with one object of several kinds and settings off their defaults.
std::shared_ptr<grcontext> samplesnapshot() {
  auto g = std::make_shared<grcontext>();
  g->name = QStringLiteral("Ca\u00b2\u207a profile");
  g->thumbnail = thumbnailpattern();
  grobject& dot = appendobject(*g, otype::Dot, 1.5, -2.25, 1.5, -2.25, 2, 0xFF000000u);
  dot.symbol = 3;
  dot.width = -1;
  dot.visible = true;
  dot.pin = 7;  // not stored
  grobject& text = appendobject(*g, otype::TxtRot, 0, 1, 0, 1, 10, 0x80FF8000u);
  text.text = QStringLiteral("<b> & \u00e9");
  text.r = 0.7853981633974483;
  text.fillColor = 0x00123456u;
  text.style = TStrokeDash::DashDotDot;
  text.halfway = text.nostroke = true;
  grobject& polygon = appendobject(*g, otype::Polygon, 0, 0, 0, 0, 0, 0xFF00FF00u);
  polygon.pointlistx = {0, 1, 0.5};
  polygon.pointlisty = {0, 0, 1e-9};
  polygon.fillValue = 3.25;
  polygon.transparent = polygon.force_nofill = true;
  TarrayDD cells(3, 4);  // rows 1-2, columns 1-3 used
  // Each used cell holds its own indices, 23 in row 2 and column 3, so that swapped or shifted
  // cells show up.
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) cells[i][j] = i * 10 + j;
  addmatrix(*g, cells, 0, 0, 3, 2, 0, 1, true);
  g->height = 268;
  g->width = 300;
  g->xscalestart = -0.5;
  g->xscaleend = 3.5;
  g->yscalestart = -3;
  g->yscaleend = 2;
  g->ellipselevel = 95;
  g->symbolsize = 1.5;
  g->doublescalefact = 2;
  g->scalex = 75;
  g->xlabeloffset = 0.5;
  g->M = 3;
  g->mintick = 11;
  g->penwidth = 2;
  g->colorscheme = 4;
  g->fontsize = 10.5f;
  g->negativey = g->grid = g->legend = g->svg = g->flipaxes = true;
  g->xlabeltext = QStringLiteral("Depth (m)");
  g->ternarylabel3 = QStringLiteral("\u4e2d");
  g->font = QStringLiteral("Arial");
  return g;
}

// Compares the stored fields exactly, without tolerance, since doubles are written in binary. pin
// is left out because it does not survive the file.
void expectsameobject(const grobject& a, const grobject& b) {
  EXPECT_TRUE(a.x1 == b.x1 && a.y1 == b.y1 && a.z1 == b.z1 && a.x2 == b.x2 && a.y2 == b.y2 && a.z2 == b.z2);
  EXPECT_TRUE(a.x1r == b.x1r && a.x2r == b.x2r && a.y1r == b.y1r && a.y2r == b.y2r && a.z1r == b.z1r &&
              a.z2r == b.z2r);
  EXPECT_TRUE(a.r == b.r && a.a1 == b.a1 && a.a2 == b.a2 && a.fillValue == b.fillValue && a.width == b.width);
  EXPECT_EQ(a.Color, b.Color);
  EXPECT_EQ(a.fillColor, b.fillColor);
  EXPECT_EQ(a.style, b.style);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.tag, b.tag);
  EXPECT_EQ(a.otyp, b.otyp);
  EXPECT_EQ(a.symbol, b.symbol);
  EXPECT_TRUE(a.visible == b.visible && a.colormapped == b.colormapped && a.transparent == b.transparent &&
              a.nostroke == b.nostroke && a.force_nofill == b.force_nofill && a.halfway == b.halfway);
  // The form with four iterators also fails when the lists differ in length.
  EXPECT_TRUE(std::equal(a.pointlistx.begin(), a.pointlistx.end(), b.pointlistx.begin(), b.pointlistx.end()));
  EXPECT_TRUE(std::equal(a.pointlisty.begin(), a.pointlisty.end(), b.pointlisty.begin(), b.pointlisty.end()));
  // Sizes are asserted first because the loop indexes b by the sizes of a. It starts at 0 and so
  // covers the unused first row and column too.
  ASSERT_EQ(a.matrix.length(), b.matrix.length());
  ASSERT_EQ(a.matrix.cols(), b.matrix.cols());
  for (std::ptrdiff_t i = 0; i < a.matrix.length(); ++i)
    for (std::ptrdiff_t j = 0; j < a.matrix.cols(); ++j) EXPECT_EQ(a.matrix[i][j], b.matrix[i][j]);
}

TEST(BasketFile, AnEmptyBasketIsTwoBytes) { EXPECT_EQ(basketbytes({}).toHex(' '), "02 00"); }

TEST(BasketFile, AnObjectRecordWritesColoursAsTwoPartsAndEmptyListsAsMinusOne) {
  auto g = std::make_shared<grcontext>();
  grobject& dot = appendobject(*g, otype::Dot, 0, 0, 0, 0, 2, 0xFF000000u);
  dot.width = -1;
  const QByteArray file = basketbytes({g});
  // Count, empty name, empty thumbnail, one object.
  EXPECT_TRUE(file.startsWith(QByteArray::fromHex("0201" "1200000000" "0200" "0201")));
  // Sixteen doubles precede the colours, all zero for this dot.
  const QByteArray doubles = test::valuebytes([](Tvaluewriter& w) {
    for (int i = 0; i < 16; ++i) w.write(0.0);
  });
  // Each number has a type byte in front. Alpha 255 takes the two-byte form 03 ff00, low byte
  // first, since one signed byte ends at 127, whereas -1 fits as 02 ff.
  const QByteArray rest = QByteArray::fromHex(
      "0200 03ff00"                  // Color: low part 0, alpha 255
      "0200 0200"                    // fillColor
      "0200 1200000000 0202"         // style, text, layer
      "0201 0200 08"                 // kind Dot, 0; no picture
      "0200 080808080808"            // symbol, six Booleans
      "15000000000000f0bf"           // width -1
      "02ff 02ff 08");               // empty point lists, no matrix
  // The record starts at 11: 2 bytes for the count, 5 for the name, 2 for the thumbnail and 2 for
  // the number of objects. What follows the record is not compared.
  EXPECT_EQ(file.mid(11, doubles.size() + rest.size()).toHex(' '), (doubles + rest).toHex(' '));
}

TEST(BasketFile, AMatrixObjectWritesItsRowsAndColumnsLessOneAndEveryCell) {
  auto g = std::make_shared<grcontext>();
  TarrayDD cells(3, 4);
  // In a 3 by 4 matrix written row by row, this cell has index 2 * 4 + 3 = 11, the last of the
  // twelve values.
  cells[2][3] = 23;
  addmatrix(*g, cells, 0, 0, 1, 1, 0, 0, false);
  const QByteArray file = basketbytes({g});
  const QByteArray twelve = test::valuebytes([](Tvaluewriter& w) {
    for (int i = 0; i < 12; ++i) w.write(i == 11 ? 23.0 : 0.0);
  });
  // 09 says that a matrix follows; 2 and 3 are the highest row and column index, not the counts 3
  // and 4.
  const QByteArray tail = QByteArray::fromHex("09" "0202" "0203") + twelve;
  EXPECT_NE(file.indexOf(tail), -1);
}

TEST(BasketFile, SaveThenLoadKeepsEveryStoredFieldAndEmptiesTheRest) {
  const std::shared_ptr<grcontext> s = samplesnapshot();
  auto second = std::make_shared<grcontext>();
  second->name = QStringLiteral("Plot");
  std::vector<grcontextP> read;
  ASSERT_EQ(readbytes(basketbytes({s, second}), read), QString());
  ASSERT_EQ(read.size(), 2u);
  const grcontext& r = *read[0];
  EXPECT_EQ(r.name, s->name);
  // Image comparison includes the pixel format, and the loaded picture may have another one, so it
  // is converted first.
  EXPECT_EQ(r.thumbnail.convertToFormat(QImage::Format_ARGB32), s->thumbnail);
  ASSERT_EQ(r.grobjects.size(), s->grobjects.size());
  for (std::size_t i = 0; i < r.grobjects.size(); ++i) expectsameobject(r.grobjects[i], s->grobjects[i]);
  EXPECT_EQ(r.grobjects[0].pin, 0);
  EXPECT_EQ(r.height, 268);
  EXPECT_EQ(r.width, 300);
  EXPECT_TRUE(r.xscalestart == -0.5 && r.xscaleend == 3.5 && r.yscalestart == -3 && r.yscaleend == 2);
  EXPECT_TRUE(r.doublescalefact == 2 && r.scalex == 75 && r.xlabeloffset == 0.5 && r.symbolsize == 1.5);
  EXPECT_TRUE(r.M == 3 && r.mintick == 11 && r.penwidth == 2 && r.colorscheme == 4 && r.fontsize == 10.5f);
  EXPECT_TRUE(r.negativey && r.grid && r.legend && r.svg && r.flipaxes && !r.axes && !r.frame);
  EXPECT_EQ(r.xlabeltext, s->xlabeltext);
  EXPECT_EQ(r.ternarylabel3, s->ternarylabel3);
  EXPECT_EQ(r.font, s->font);
  // Not in the file.
  EXPECT_TRUE(r.bitmap == nullptr && r.paintbox == nullptr && r.xmargin == 0 && r.N == 0 && !r.logx);
  EXPECT_FALSE(r.plotcallback);
  EXPECT_EQ(read[1]->name, QStringLiteral("Plot"));
  EXPECT_TRUE(read[1]->thumbnail.isNull());
}

// A basket file of one unnamed snapshot without a thumbnail whose single
// object record is written by `record`.
QByteArray onerecord(const std::function<void(Tvaluewriter&)>& record) {
  // The file of an empty snapshot supplies what follows the objects. Its first 11 bytes differ
  // from head only in the object count, 0 instead of 1, so skipping head.size() bytes leaves
  // exactly that tail.
  const QByteArray empty = basketbytes({std::make_shared<grcontext>()});
  const QByteArray head = QByteArray::fromHex("0201" "1200000000" "0200" "0201");
  return head + test::valuebytes(record) + empty.mid(head.size());
}

// An object record with the kind, style, first list and matrix given.
struct Trecord {
  // The defaults give a valid record. kind and kindhigh are the low and high part of the kind;
  // highest is the last index of the first list, -1 when it is empty; r and c are the last row and
  // column index. cells is the number of values really written, independent of r and c, so a
  // record can announce more than it holds.
  std::int32_t kind = 1, kindhigh = 0, style = 0, highest = -1;
  bool matrix = false;
  std::int32_t r = 0, c = 0, cells = 1;

  // The order has to be that of the object record checked byte by byte above, or the cases would
  // fail for a reason other than their own.
  void operator()(Tvaluewriter& w) const {
    for (int i = 0; i < 16; ++i) w.write(0.0);
    for (int i = 0; i < 4; ++i) w.writelong(0);
    w.write(style);
    w.write(QString());
    w.write(std::int32_t(2));
    w.write(kind);
    w.write(kindhigh);
    w.write(false);
    w.write(std::int32_t(0));
    for (int i = 0; i < 6; ++i) w.write(false);
    w.write(1.0);
    w.write(highest);
    // At most four values are written, so the case that announces 2147483647 of them stays small.
    for (std::int32_t i = 0; i <= highest && i < 4; ++i) w.write(0.5);
    w.write(std::int32_t(-1));
    w.write(matrix);
    if (!matrix) return;
    w.write(r);
    w.write(c);
    for (int i = 0; i < cells; ++i) w.write(1.0);
  }
};

TEST(BasketFile, HostileFilesAreRefusedBeforeAnythingIsAllocated) {
  const QString invalid = QStringLiteral("Invalid property value"), ended = QStringLiteral("Stream read error");
  const auto record = [](auto change) {
    Trecord r;
    change(r);
    return onerecord(r);
  };
  struct Tcase {
    const char* what;
    QByteArray file;
    QString error;
  };
  // A value outside its range gives the invalid message; a legal count larger than the file can
  // fill gives the read error. The largest matrix has 2^31 rows and columns, hence 2^62 cells; at
  // 8 bytes each that is 2^65, so a size computed by plain 64-bit multiplication would wrap to 0.
  const Tcase cases[] = {
      {"sound", record([](Trecord&) {}), QString()},
      {"highest kind", record([](Trecord& r) { r.kind = 56; }), QString()},
      {"kind 99", record([](Trecord& r) { r.kind = 99; }), invalid},
      {"negative kind", record([](Trecord& r) { r.kind = -1; }), invalid},
      {"kind beyond 2^31", record([](Trecord& r) { r.kindhigh = 1; }), invalid},
      {"dash style 6", record([](Trecord& r) { r.style = 6; }), invalid},
      {"list of three", record([](Trecord& r) { r.highest = 2; }), QString()},
      {"list index -2", record([](Trecord& r) { r.highest = -2; }), invalid},
      {"list of 2^31 values", record([](Trecord& r) { r.highest = 2147483646; }), ended},
      {"2 x 3 matrix", record([](Trecord& r) { r.matrix = true, r.r = 1, r.c = 2, r.cells = 6; }), QString()},
      {"negative rows", record([](Trecord& r) { r.matrix = true, r.r = -1, r.cells = 0; }), invalid},
      {"negative columns", record([](Trecord& r) { r.matrix = true, r.c = -3, r.cells = 0; }), invalid},
      {"2^31 x 2^31 matrix", record([](Trecord& r) { r.matrix = true, r.r = r.c = 2147483647; }), ended},
      {"2^31 snapshots", QByteArray::fromHex("04ffffff7f"), ended},
      {"negative count", QByteArray::fromHex("02fe"), invalid},
      {"2^31 objects", QByteArray::fromHex("0201" "0600" "0200" "04ffffff7f"), ended},
      {"name as a double", QByteArray::fromHex("0201" "15000000000000f03f"), invalid},
      {"thumbnail past the end", QByteArray::fromHex("0201" "0600" "13ffffffffffffff7f" "0000"), ended},
      {"thumbnail no picture", QByteArray::fromHex("0201" "0600" "0203" "616263"), invalid},
  };
  for (const Tcase& c : cases) {
    std::vector<grcontextP> read;
    EXPECT_EQ(readbytes(c.file, read), c.error) << c.what;
    // A fault in the only snapshot means that nothing is handed on, not even a partly filled one.
    EXPECT_EQ(read.size(), c.error.isEmpty() ? 1u : 0u) << c.what;
  }
}

// Every file that ends early stops with a read error and hands on exactly
// the snapshots it holds completely.
TEST(BasketFile, ATruncatedFileKeepsTheSnapshotsBeforeTheCut) {
  const std::shared_ptr<grcontext> s = samplesnapshot();
  const QByteArray one = basketbytes({s});
  const QByteArray two = basketbytes({s, s});
  // The counts 1 and 2 both take two bytes, so the first record ends at the same offset in both
  // files.
  const qsizetype firstend = one.size();  // the second record starts where a one-snapshot file ends
  // The full length is excluded, as it is not a cut. At firstend the first snapshot is whole,
  // hence one from there on and none before.
  for (qsizetype n = 0; n < two.size(); ++n) {
    std::vector<grcontextP> read;
    ASSERT_EQ(readbytes(two.left(n), read), QStringLiteral("Stream read error")) << n;
    ASSERT_EQ(read.size(), n < firstend ? 0u : 1u) << n;
  }
}

}  // namespace
}  // namespace vemra
