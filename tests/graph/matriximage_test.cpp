#include <QRegularExpression>

#include <gtest/gtest.h>

#include <graph/gradient.h>
#include <graph/matriximage.h>
#include <graph/polygons.h>

#include "graphfixture.h"

namespace vemra {
namespace {

constexpr QRgb white = 0xFFFFFFFFu;

// Matrix images on the 428 x 428 bitmap: the viewport 0..1 maps onto the
// plot area from pixel 80 to 348.
class MatrixTest : public test::GraphTest {
 protected:
  // A rows x cols matrix whose cell (i, j) holds value(i, j).
  static TarrayDD filled(int rows, int cols, const std::function<double(int, int)>& value) {
    TarrayDD m(rows + 1, cols + 1);
    for (int i = 1; i <= rows; ++i)
      for (int j = 1; j <= cols; ++j) m[i][j] = value(i, j);
    return m;
  }
  // The picture the matrix object drew on the canvas.
  QImage canvasimage() {
    const TrecordCanvas c = record();
    return c.bitmaps.empty() ? QImage() : c.bitmaps.front();
  }
  // The SVG image element's attributes before its data, and its PNG picture.
  struct Tsvgimage {
    QString attributes;
    QImage png;
  };
  Tsvgimage svgimage() {
    static const QRegularExpression re(QStringLiteral("<image ([^\\n]*) xlink:href=\"data:image/png;base64,([^\"]*)\"/>"));
    const auto m = re.match(svg());
    if (!m.hasMatch()) return {};
    QString data = m.captured(2);
    data.remove(QStringLiteral("\r\n"));
    return {m.captured(1), QImage::fromData(QByteArray::fromBase64(data.toLatin1()), "PNG")};
  }
  TalphaColor colour(double value) { return gradientcolor(*g, value); }
};

TEST_F(MatrixTest, CellsFillThePlotArea) {
  // 3 rows by 4 columns, values 0..11 row by row, the last one missing.
  g->colorscheme = 1;
  g->colorscalemax = 11;
  addmatrix(*g, filled(3, 4, [](int i, int j) { return i == 3 && j == 4 ? missingvalue : 4.0 * (i - 1) + j - 1; }),
            0, 0, 1, 1, 0, 0, false);
  const QImage canvas = canvasimage();
  ASSERT_EQ(canvas.size(), QSize(428, 428));
  EXPECT_EQ(canvas.pixel(10, 10), white);
  // Cells of 67 x 89.33 pixels with sharp edges.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) {
      const int x0 = 80 + 67 * (j - 1), y0 = int(std::ceil(80 + 268.0 / 3 * (i - 1)));
      const QRgb want = i == 3 && j == 4 ? white : colour(4.0 * (i - 1) + j - 1);
      EXPECT_EQ(canvas.pixel(x0, y0), want) << i << ',' << j;
      EXPECT_EQ(canvas.pixel(x0 + 66, y0 + 88), want) << i << ',' << j;
    }

  const Tsvgimage image = svgimage();
  EXPECT_EQ(image.attributes, QStringLiteral("preserveAspectRatio=\"none\" width=\"268\" height=\"268\" x=\"80\" y=\"80\" "
                                             "image-rendering=\"pixelated\""));
  ASSERT_EQ(image.png.size(), QSize(4, 3));
  EXPECT_EQ(image.png.pixel(1, 2), colour(9));
  EXPECT_EQ(image.png.pixel(3, 2), white);
  EXPECT_EQ(pdflayers(), (QStringList{"q ", "268 0 0 268 80 80 cm /Im1 Do Q "}));

  // Smoothing drops the pixelated rendering.
  g->grobjects[0].colormapped = true;
  EXPECT_EQ(svgimage().attributes, QStringLiteral("preserveAspectRatio=\"none\" width=\"268\" height=\"268\" x=\"80\" y=\"80\""));
}

TEST_F(MatrixTest, RectangleEndingInsideTheViewport) {
  // A 4 x 3 matrix over (0, 0)-(1, 1) under viewports that reach beyond it:
  // the image keeps its place, white around it on the canvas; in the
  // documents the crop is the image and its placement shrinks by the right
  // and bottom gaps (a viewport from -10 to 10 once asked for a crop of 80
  // by 60 pixels).
  addmatrix(*g, filled(3, 4, [](int i, int j) { return (i + j) / 7.0; }), 0, 0, 1, 1, 0, 0, false);
  const struct {
    double lo, hi, ylo, yhi;
    const char* svg;
    const char* pdf;
    QPoint inside, outside;
  } cases[] = {
      {0, 2, 0, 1, "width=\"134\" height=\"268\" x=\"80\" y=\"80\"", "134 0 0 268 80 80 cm /Im1 Do Q ", {200, 200}, {300, 200}},
      {-10, 10, -10, 10, "width=\"14\" height=\"14\" x=\"214\" y=\"200\"", "14 0 0 14 214 214 cm /Im1 Do Q ",
       {220, 207}, {230, 207}},
  };
  for (const auto& c : cases) {
    setviewport(*g, c.lo, c.hi, c.ylo, c.yhi);
    const QImage canvas = canvasimage();
    EXPECT_NE(canvas.pixel(c.inside), white) << c.lo;
    EXPECT_EQ(canvas.pixel(c.outside), white) << c.lo;
    const Tsvgimage image = svgimage();
    EXPECT_TRUE(image.attributes.contains(QLatin1String(c.svg))) << image.attributes.toStdString();
    EXPECT_EQ(image.png.size(), QSize(4, 3));
    EXPECT_EQ(qAlpha(image.png.pixel(3, 2)), 255);
    EXPECT_EQ(pdflayers().value(1), QLatin1String(c.pdf));
    EXPECT_TRUE(pdf().contains("/Width 4\r\n/Height 3\r\n"));
  }
  // Entirely beyond the viewport: a white plot area, no image placed.
  setviewport(*g, 2, 3, 0, 1);
  EXPECT_EQ(canvasimage().pixel(200, 200), white);
  EXPECT_TRUE(svgimage().attributes.isEmpty());
  EXPECT_TRUE(pdflayers().isEmpty());
}

TEST_F(MatrixTest, WideMatrixHalvedToFitTheImage) {
  // 10000 columns become 5000 pixels, pixel j showing column 2j: the even
  // columns hold 0 (blue), the odd ones are missing (white).
  addmatrix(*g, filled(20, 10000, [](int, int j) { return j % 2 ? missingvalue : 0.0; }), 0, 0, 1, 1, 0, 0, true);
  const QImage png = svgimage().png;
  ASSERT_EQ(png.size(), QSize(5000, 20));
  for (int x : {0, 1, 2499, 4999}) EXPECT_EQ(png.pixel(x, 7), colour(0)) << x;
  EXPECT_TRUE(pdf().contains("/Width 10000\r\n/Height 20\r\n"));  // the PDF image keeps every cell
}

TEST_F(MatrixTest, ReversedAxesMirrorTheImage) {
  // Cell values 0 (white) and 1 (black) in the grayscale scheme.
  g->colorscheme = 1;
  addmatrix(*g, filled(1, 2, [](int, int j) { return j - 1.0; }), 0, 0, 1, 1, 0, 0, false);
  addmatrix(*g, filled(2, 1, [](int i, int) { return i - 1.0; }), 0, 0, 1, 1, 1, 0, false);
  const struct {
    bool reversex, reversey;
    QRgb left, right, top, bottom;
  } cases[] = {{false, false, white, 0xFF000000u, white, 0xFF000000u},
               {true, true, 0xFF000000u, white, 0xFF000000u, white}};
  for (const auto& c : cases) {
    g->reversex = c.reversex;
    g->reversey = c.reversey;
    const TrecordCanvas canvas = record();
    ASSERT_EQ(canvas.bitmaps.size(), 2u);
    EXPECT_EQ(canvas.bitmaps[0].pixel(100, 200), c.left);
    EXPECT_EQ(canvas.bitmaps[0].pixel(300, 200), c.right);
    EXPECT_EQ(canvas.bitmaps[1].pixel(200, 100), c.top);
    EXPECT_EQ(canvas.bitmaps[1].pixel(200, 300), c.bottom);
  }
}

TEST_F(MatrixTest, ReversedAxesMirrorThePdfImage) {
  // One row of cells 0 (white), 1 and 2 (grays) and 3 (black); the PDF
  // image shows what the screen shows: the cells right to left on a reversed
  // x axis, and under the viewport 0..0.5 only cells 1 and 2, in the order
  // the axis runs.
  g->colorscheme = 1;
  g->colorscalemax = 3;
  addmatrix(*g, filled(1, 4, [](int, int j) { return j - 1.0; }), 0, 0, 1, 1, 0, 0, false);
  auto pdfimage = [&] {
    static const QRegularExpression re(QStringLiteral("/ASCIIHexDecode >>\r\nstream\r\n([0-9A-F]*)> endstream"));
    return re.match(QString::fromLatin1(pdf())).captured(1);
  };
  auto hex = [&](std::initializer_list<double> cells) {
    QString text;
    for (double v : cells) text += QStringLiteral("%1").arg(colour(v) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
    return text;
  };
  EXPECT_EQ(pdfimage(), hex({0, 1, 2, 3}));
  g->reversex = true;
  EXPECT_EQ(pdfimage(), hex({3, 2, 1, 0}));
  EXPECT_EQ(svgimage().png.pixel(0, 0), colour(3));  // as the SVG image
  setviewport(*g, 0, 0.5, 0, 1);
  EXPECT_EQ(pdfimage(), hex({1, 0}));
  g->reversex = false;
  EXPECT_EQ(pdfimage(), hex({0, 1}));
}

TEST_F(MatrixTest, ClipShapes) {
  // 1: the circle inscribed in the square -90..90; 2: the equilateral
  // triangle of side 1 on the bottom edge.
  const double h = std::sqrt(3.0) / 2;
  const struct {
    int shape;
    double xlo, xhi, ylo, yhi;
    QPoint inside, outside;
    const char* clippath;
    const char* pdfclip;
  } cases[] = {
      {1, -90, 90, -90, 90, {214, 214}, {90, 90},
       "<clipPath id=\"MYCLIP\"> <ellipse cx=\"214\" cy=\"214\" rx=\"134\" ry=\"134\"/></clipPath>", "80 214 m "},
      {2, 0, 1, 0, h, {214, 300}, {100, 100},
       "<clipPath id=\"MYCLIP\"> <path d=\"M 80 348 L 348 348 214 80\"/></clipPath>",
       "80 80 m 348 80 l 214 348 l W n "},
  };
  for (const auto& c : cases) {
    cleargraph(*g);
    setviewport(*g, c.xlo, c.xhi, c.ylo, c.yhi);
    addmatrix(*g, filled(2, 2, [](int, int) { return 0.0; }), c.xlo, c.ylo, c.xhi, c.yhi, 0, c.shape, true);
    const QImage canvas = canvasimage();
    EXPECT_EQ(canvas.pixel(c.inside), colour(0)) << c.shape;
    EXPECT_EQ(canvas.pixel(c.outside), white) << c.shape;
    const QStringList lines = svglayers();
    EXPECT_EQ(lines.value(0), QLatin1String(c.clippath));
    EXPECT_TRUE(lines.value(1).contains(QStringLiteral(" clip-path=\"url(#MYCLIP)\" xlink:href=")));
    const QStringList pdf = pdflayers();
    ASSERT_EQ(pdf.size(), 3);
    EXPECT_TRUE(pdf[1].startsWith(QLatin1String(c.pdfclip)));
    EXPECT_TRUE(pdf[1].endsWith(QStringLiteral(" W n ")));
    EXPECT_EQ(pdf[2], QStringLiteral("268 0 0 268 80 80 cm /Im1 Do Q "));
  }
  // A second clipped matrix gets a clip path of its own.
  addmatrix(*g, filled(2, 2, [](int, int) { return 0.0; }), 0, 0, 1, h, 0, 2, true);
  EXPECT_EQ(svg().count(QStringLiteral("<clipPath id=\"MYCLIP2\">")), 1);
}

TEST_F(MatrixTest, LayersBelowAreCoveredAndLayersAboveShow) {
  addrec(*g, 0.2, 0.2, 0.4, 0.4, 0, 0xFFFF0000u, false, true);
  addmatrix(*g, filled(1, 1, [](int, int) { return 0.5; }), 0, 0, 1, 1, 0, 0, false);
  addrec(*g, 0.2, 0.2, 0.4, 0.4, 1, 0xFF00FF00u, false, true);
  QStringList ops;
  for (const QString& p : layers(record())) ops << p.section(u' ', 0, 0) + ' ' + p.section(u' ', -1);
  EXPECT_EQ(ops, (QStringList{"fillrect FFFF0000", "bitmap 00000000", "fillrect FF00FF00"}));
}

TEST_F(MatrixTest, ImageKeptWhileItsInputsStay) {
  addmatrix(*g, filled(30, 40, [](int i, int j) { return std::sin(i * j); }), 0, 0, 1, 1, 0, 0, false);
  g->colorscalemin = -1;
  record();
  const grobject& o = g->grobjects[0];
  const Tmatriximage* kept = o.matriximage.get();
  ASSERT_NE(kept, nullptr);

  // Panning reuses it, and draws what a fresh image draws.
  setviewport(*g, 0.3, 1.3, -0.2, 0.8);
  const QString panned = svg();
  EXPECT_EQ(o.matriximage.get(), kept);
  g->grobjects[0].matriximage.reset();
  EXPECT_EQ(svg(), panned);

  // A change of a cell, the gradient or an axis direction makes it anew.
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {{"cell", [&] { g->grobjects[0].matrix[30][40] = 0.25; }},
                 {"scheme", [&] { g->colorscheme = 2; }},
                 {"bounds", [&] { g->colorscalemax = 2; }},
                 {"inverted", [&] { g->invertgradient = true; }},
                 {"reversed", [&] { g->reversey = true; }}};
  for (const auto& c : changes) {
    const std::shared_ptr<const Tmatriximage> before = o.matriximage;
    const QImage beforeimage = before->image;
    c.change();
    record();
    EXPECT_NE(o.matriximage, before) << c.what;
    EXPECT_NE(o.matriximage->image, beforeimage) << c.what;
  }
  setviewport(*g, 0, 1, 0, 1);
  const QImage png = svgimage().png;
  g->grobjects[0].matriximage.reset();
  EXPECT_EQ(svgimage().png, png);
}

}  // namespace
}  // namespace vemra
