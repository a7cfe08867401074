/*
 * Draws on two kinds of canvas and checks the outcome: the painter canvas by the pixels of a small
 * white image, the recording canvas by the text lines it keeps. Colours, pen, font and matrix are
 * set on the canvas first and apply to the drawing calls that follow. The painter tests let the
 * canvas go out of scope before they read the image.
 */
#include <gtest/gtest.h>

#include <graph/paintercanvas.h>
#include <graph/recordcanvas.h>

namespace vemra {
namespace {

QImage whitebitmap() {
  QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

bool anydark(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) return true;
  return false;
}

TEST(PainterCanvas, FillsClipsAndRestores) {
  QImage image = whitebitmap();
  {
    TpainterCanvas c(image);
    c.fillcolor = 0xFFFF0000u;
    c.fillrect(QRectF(10, 10, 20, 20), 1);
    c.savestate();
    // Clip and blue rectangle overlap only in x 40 to 50, y 0 to 10, which is why (45, 5) turns
    // blue and (45, 20) stays white.
    c.intersectclip(QRectF(40, 0, 10, 10));
    c.fillcolor = 0xFF0000FFu;
    c.fillrect(QRectF(35, 0, 25, 40), 1);
    // Lifts the clip again; without this the green rectangle at (55, 30) would be cut away.
    c.restorestate();
    c.fillcolor = 0xFF00FF00u;
    c.fillrect(QRectF(55, 30, 5, 10), 0.5);  // half opacity over white
  }
  EXPECT_EQ(image.pixel(15, 15), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(45, 5), 0xFF0000FFu);
  EXPECT_EQ(image.pixel(45, 20), 0xFFFFFFFFu);  // cut by the clip
  EXPECT_NEAR(qRed(image.pixel(57, 35)), 127, 1);
}

TEST(PainterCanvas, TextRotationAndBitmaps) {
  QImage image = whitebitmap();
  {
    TpainterCanvas c(image);
    c.setfont(QStringLiteral("Arial"), 11);
    EXPECT_GT(c.textwidth(QStringLiteral("MMM")), c.textwidth(QStringLiteral("M")));
    c.fillcolor = 0xFF000000u;
    // Turned a quarter clockwise about (50, 2): the text runs down from there.
    c.setmatrix(QTransform().rotate(90) * QTransform::fromTranslate(50, 2));
    // The turn makes x run down and y run left, so the 30 x 12 box covers x 38 to 50 and y 2 to 32
    // of the image.
    c.filltext(QRectF(0, 0, 30, 12), QStringLiteral("MMM"), Ttextalign::leading,
               Ttextalign::leading, 1);
    c.setmatrix(QTransform());
    QImage tile(2, 2, QImage::Format_ARGB32);
    tile.fill(0xFF00FF00u);
    tile.setPixel(0, 0, 0xFF0000FFu);
    c.drawbitmap(tile, QRectF(0, 0, 2, 2), QRectF(0, 20, 20, 20), 1, false);
  }
  EXPECT_TRUE(anydark(image, QRect(38, 4, 12, 24)));
  EXPECT_FALSE(anydark(image, QRect(0, 0, 36, 18)));
  EXPECT_EQ(image.pixel(5, 25), 0xFF0000FFu);  // sharp blocks, not interpolated
  EXPECT_EQ(image.pixel(15, 35), 0xFF00FF00u);
}

TEST(RecordCanvas, RecordsPrimitivesWithTheirState) {
  TrecordCanvas c(100, 50);
  c.strokecolor = 0x80FF0000u;
  c.thickness = 2;
  c.dash = TStrokeDash::Dash;
  c.drawline(QPointF(1, 2), QPointF(3.5, 4), 1);
  c.fillcolor = 0xFF00FF00u;
  c.fillellipse(QRectF(0, 0, 10, 5), 0.25);
  c.filltext(QRectF(1, 2, 3, 4), QStringLiteral("t"), Ttextalign::trailing, Ttextalign::center, 1);
  QPolygonF triangle({QPointF(0, 0), QPointF(4, 0), QPointF(2, 3)});
  c.drawpolygon(triangle, 1);
  // The text box 1, 2, 3, 4 appears by its corners, 1 + 3 = 4 and 2 + 4 = 6, and an opacity of 1
  // is left out.
  EXPECT_EQ(c.lines(), (QStringList{"line 1 2 3.5 4 80FF0000 w2 dash1", "fillellipse 0 0 10 5 FF00FF00 o0.25",
                                    "text 1 2 4 6 trailing center 't' FF00FF00",
                                    "polygon 0 0 4 0 2 3 80FF0000 w2 dash1"}));
  EXPECT_EQ(c.lines(QStringLiteral("line")).size(), 1);
}

}  // namespace
}  // namespace vemra
