#include <gtest/gtest.h>

#include <graph/textobjects.h>

#include "graphfixture.h"

namespace vemra {
namespace {

using test::GraphTest;

// The world point of a pixel on the fixture's plot area (viewport 0..1).
QPointF world(double x, double y) { return QPointF((x - 80) / 268, (348 - y) / 268); }

void expectat(const grobject& o, QPointF p, const char* what) {
  EXPECT_NEAR(o.x1, p.x(), 1e-12) << what;
  EXPECT_NEAR(o.y1, p.y(), 1e-12) << what;
}

TEST_F(GraphTest, LabelsPushEachOtherApart) {
  // Three labels close together. Positions from the iteration run by hand
  // (Python, in double precision) on the pixel starts (anchor + (4, -4)):
  // D = sqrt((268 - 160)^2 / 3), ten rounds with steps 3, 2.7, ...
  addtext(*g, 0.5, 0.5, 2, 0, QStringLiteral("a"), true);
  addtext(*g, 0.52, 0.5, 2, 0, QStringLiteral("b"), true);
  addtext(*g, 0.5, 0.53, 2, 0, QStringLiteral("c"), true);
  record();
  expectat(g->grobjects[0], QPointF(0.4839209001587861, 0.4961766315173229), "a");
  expectat(g->grobjects[1], QPointF(0.5642668568177419, 0.505336236638672), "b");
  expectat(g->grobjects[2], QPointF(0.513207802970987, 0.5726484453184385), "c");
  EXPECT_EQ(g->grobjects[1].x1r, 0.52);  // the anchors stay

  // Every pass starts again from the anchors.
  record();
  expectat(g->grobjects[1], QPointF(0.5642668568177419, 0.505336236638672), "again");
  // Frozen labels keep where the last pass put them.
  g->fixedlabels = true;
  setviewport(*g, 0, 2, 0, 2);
  record();
  expectat(g->grobjects[1], QPointF(0.5642668568177419, 0.505336236638672), "fixed");
}

TEST_F(GraphTest, LabelsThatAreNotRepelled) {
  // With repel 0 labels stay at their anchors; so does a label hidden, one of
  // another kind, and one whose anchor is outside the viewport, which pushes
  // nobody.
  g->repel = 0;
  addtext(*g, 0.5, 0.5, 2, 0, QStringLiteral("a"), true);
  addtext(*g, 0.5, 0.5, 2, 0, QStringLiteral("b"), true);
  record();
  expectat(g->grobjects[0], QPointF(0.5, 0.5), "repel 0");

  g->repel = 10;
  cleargraph(*g);
  addtext(*g, 0.5, 0.5, 2, 0, QStringLiteral("alone"), true);
  addtext(*g, 0.5, 0.5, 2, 0, QStringLiteral("hidden"), false);
  addtextcenter(*g, 0.5, 0.5, 2, 0, QStringLiteral("centred"), true);
  addtext(*g, 1.01, 0.5, 2, 0, QStringLiteral("outside"), true);
  record();
  expectat(g->grobjects[0], world(218, 210), "alone: 4 right and 4 up");
  expectat(g->grobjects[1], QPointF(0.5, 0.5), "hidden");
  expectat(g->grobjects[2], QPointF(0.5, 0.5), "centred");
  expectat(g->grobjects[3], QPointF(1.01, 0.5), "outside");

  // Two labels at one anchor, alone in view, push each other nowhere; the
  // later one then steps down clear of the first, by its height and a pixel.
  addtext(*g, 0.5, 0.5, 2, 0, QStringLiteral("twin"), true);
  TrecordCanvas c(428, 428);
  c.setfont(g->font, g->fontsize);
  const double h = c.textheight(QStringLiteral("twin"));
  record();
  expectat(g->grobjects[0], world(218, 210), "alone");
  expectat(g->grobjects[4], world(218, 210 + h + 1), "twin");
}

// Labels that meet at one place, as the ends of curves that run together
// do, are stacked so that no two print over each other; those at the top of
// the plot area stack downwards, into it.
TEST_F(GraphTest, LabelsThatWouldOverlapAreStacked) {
  const double anchors[][2] = {{0.9, 0.97}, {0.91, 0.975}, {0.88, 0.96}, {0.9, 0.5}, {0.905, 0.505}, {0.1, 0.5}};
  for (const auto& [x, y] : anchors) addtext(*g, x, y, 2, 0, QStringLiteral("plot%1").arg(g->grobjects.size() + 1), true);
  const std::vector<QRectF> boxes = test::textboxes(record());
  ASSERT_EQ(boxes.size(), 6u);
  EXPECT_FALSE(test::anyoverlap(boxes));
  for (const QRectF& b : boxes) EXPECT_GT(b.top(), 70) << b.top();  // none pushed above the top
  // The label far from the others stays where the repelling put it.
  EXPECT_NEAR(boxes[5].left(), 80 + 0.1 * 268 + 4, 1);
}

TEST_F(GraphTest, LabelStartsKeptInsideTheTopRight) {
  // On the right edge a label starts one text width and 4 pixels left of it;
  // on the top edge it starts on the top margin.
  addtext(*g, 1, 1, 2, 0, QStringLiteral("corner"), true);
  TrecordCanvas c(428, 428);
  c.setfont(g->font, g->fontsize);
  const double w = c.textwidth(QStringLiteral("corner"));
  record();
  expectat(g->grobjects[0], world(std::trunc(348 - w - 4), 80), "corner");
}

TEST_F(GraphTest, MoreThanFiveHundredLabelsStay) {
  for (int i = 0; i < 501; ++i) addtext(*g, (i % 23) / 23.0, (i % 19) / 19.0, 2, 0, QStringLiteral("x"), true);
  record();
  for (const grobject& o : g->grobjects) ASSERT_EQ(QPointF(o.x1, o.y1), QPointF(o.x1r, o.y1r));
  g->grobjects.pop_back();
  record();
  EXPECT_NE(g->grobjects[0].x1, g->grobjects[0].x1r);
}

TEST_F(GraphTest, LabelsOnASmallGraphStayVisible) {
  // A plot area 268 x 90: the spacing's product (90 - 160)(268 - 160) is
  // negative; the labels keep finite positions and are drawn.
  bitmap = QImage(428, 250, QImage::Format_ARGB32_Premultiplied);
  updatescale(*g);
  addtext(*g, 0.5, 0.5, 2, 0, QStringLiteral("a"), true);
  addtext(*g, 0.52, 0.5, 2, 0, QStringLiteral("b"), true);
  TrecordCanvas c(428, 250);
  plot(*g, c);
  for (const grobject& o : g->grobjects) EXPECT_TRUE(std::isfinite(o.x1) && std::isfinite(o.y1));
  EXPECT_EQ(c.lines(QStringLiteral("text")).size(), 2);
}

TEST_F(GraphTest, LabelsOnLogAxes) {
  // The anchor is placed on the axis's scale and the moved label written
  // back in data units, so it is drawn 4 pixels right of its anchor.
  setviewport(*g, 0, 2, 0, 1);
  g->logx = true;
  addtext(*g, 10, 0.5, 2, 0, QStringLiteral("log"), true);
  record();
  EXPECT_NEAR(std::log10(g->grobjects[0].x1), 1 + 4 / 134.0, 1e-12);
}

}  // namespace
}  // namespace vemra
