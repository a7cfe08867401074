#include <gtest/gtest.h>

#include <cmath>

#include <graph/plot.h>
#include <plots/xygraph.h>

#include "plottesting.h"

namespace vemra {
namespace {

using test::M;
using test::objectsof;

class XyGraph : public ::testing::Test {
 protected:
  XyGraph() { setupxygraph(*t.g); }
  void draw(const Tcolumns& columns, const Txyoptions& o) {
    cleargraph(*t.g);
    xygraphplot(*t.g, columns, o);
  }
  test::Ttestgraph t;
};

TEST(XyGraphRefusal, PairsWithAPoint) {
  struct Tcase {
    const char* what;
    TcolumnsP columns;
    QString message;
  };
  Tcase cases[] = {
      {"no column", test::testcolumns(3, {}), "No data selected"},
      {"odd", test::testcolumns(3, {{"x", {1}}, {"y", {2}}, {"z", {3}}}), "Even number of columns required"},
      {"aligned", test::testcolumns(3, {{"x", {1, 2}, 1}, {"y", {2, M}, 1}}), ""},
      // Every row misses x or y: nothing to draw.
      {"no complete row", test::testcolumns(3, {{"x", {M, 2}}, {"y", {1, M}}}), "No complete points in the selection"},
      {"one complete pair of two", test::testcolumns(3, {{"a", {M, 2}}, {"b", {1, M}}, {"x", {1}}, {"y", {2}}}), ""},
  };
  for (const Tcase& c : cases) EXPECT_EQ(xygraphrefusal(*c.columns), c.message) << c.what;
}

// Type III: point i at (140 i / 50 + 20, 75 (1 - b^2)), b = (i - 25) / 25,
// named "III" at point 30 shifted 50 right; the axes start at 0.
TEST_F(XyGraph, VanKrevelenCurvesAndAxesFromZero) {
  const TcolumnsP columns = test::testcolumns(2, {{"H/C", {150, 160}}, {"O/C", {300, 310}}});
  Txyoptions o;
  o.vankrevelen = true;
  draw(*columns, o);
  const auto curves = objectsof(*t.g, otype::Polyline);
  ASSERT_EQ(curves.size(), 3u);
  const grobject& third = *curves[0];
  ASSERT_EQ(third.pointlistx.length(), 50);
  for (int i : {1, 25, 50}) {
    const double b = (i - 25) / 25.0;
    EXPECT_DOUBLE_EQ(third.pointlistx[i - 1], 140.0 * i / 50 + 20) << i;
    EXPECT_DOUBLE_EQ(third.pointlisty[i - 1], 75 * (1 - b * b)) << i;
  }
  EXPECT_EQ(third.Color, claRed);
  const auto names = objectsof(*t.g, otype::Txt);
  QStringList texts;
  for (const grobject* n : names)
    if (n->Color == claRed) texts << n->text;
  EXPECT_EQ(texts, (QStringList{"III", "II", "I"}));
  EXPECT_DOUBLE_EQ(names[0]->x1, 140.0 * 30 / 50 + 20 + 50);
  // Type I ends at h = 900 * 41 / 40, d = 5 (h - 450) / 600.
  const double h = 900.0 * 41 / 40, d = 5 * (h - 450) / 600;
  EXPECT_DOUBLE_EQ(curves[2]->pointlistx[39], std::pow(d, 5) / 40 + 8);
  EXPECT_DOUBLE_EQ(curves[2]->pointlisty[39], h);
  EXPECT_EQ(t.g->xscalestart, 0.0);
  EXPECT_EQ(t.g->yscalestart, 0.0);
  EXPECT_EQ(t.g->xlabeltext, "H/C");
  EXPECT_EQ(t.g->ylabeltext, "O/C");

  o.flip = true;
  draw(*columns, o);
  EXPECT_DOUBLE_EQ(objectsof(*t.g, otype::Polyline)[0]->pointlisty[0], 140.0 / 50 + 20);
  EXPECT_DOUBLE_EQ(objectsof(*t.g, otype::Txt)[0]->y1, 140.0 * 30 / 50 + 20 + 50);
}

// Seventeen pairs grouped by columns: the symbols cycle through the sixteen
// point symbols, so pair 17 is a dot again; the legend names the x columns
// in the pairs' colours, and there is no group legend.
// Equal x values, or a single row, leave no width to the data: the graph
// widens the range about the values and draws the points in its middle
// instead of a blank canvas.
TEST_F(XyGraph, EqualXOrOneRowIsDrawn) {
  const TcolumnsP equalx = test::testcolumns(2, {{"x", {5, 5}}, {"y", {3, 8}}});
  const TcolumnsP onerow = test::testcolumns(1, {{"x", {5}}, {"y", {3}}});
  for (const Tcolumns* columns : {equalx.get(), onerow.get()}) {
    draw(*columns, Txyoptions());
    EXPECT_TRUE(plotdrawable(*t.g, 428, 428));
    EXPECT_LT(t.g->xscalestart, 5);
    EXPECT_GT(t.g->xscaleend, 5);
    EXPECT_LE(t.g->yscalestart, 3);
  }
}

TEST_F(XyGraph, GroupByColumnsCyclesTheSymbols) {
  TcolumnsP columns = test::testcolumns(1, {});
  for (int k = 1; k <= 34; ++k) {
    auto c = std::make_unique<Tcolumn>();
    c->name = QStringLiteral("c%1").arg(k);
    c->nall = c->n = 1;
    c->vec = TarrayD{0, double(k)};
    c->gridrows = TarrayI{0, 3};
    columns->columnlist.push_back(std::move(c));
  }
  columns->numcolumns = 34;
  Txyoptions o;
  o.bycolumns = true;
  o.scatter.grouplegend = true;
  o.scatter.hulls = true;
  draw(*columns, o);
  ASSERT_EQ(t.g->grobjects.size(), 34u);  // 17 symbols and 17 labels
  EXPECT_EQ(t.g->grobjects[0].otyp, otype::Dot);
  EXPECT_EQ(t.g->grobjects[2].otyp, otype::Cross);   // "Plus"
  EXPECT_EQ(t.g->grobjects[4].otyp, otype::Square);
  EXPECT_EQ(t.g->grobjects[32].otyp, otype::Dot);    // pair 17
  EXPECT_EQ(t.g->grobjects[32].x1, 33.0);
  EXPECT_TRUE(t.g->legend);
  EXPECT_FALSE(t.g->grouplegend);
  ASSERT_EQ(t.g->legendstringlist.size(), 17);
  EXPECT_EQ(t.g->legendstringlist[1], "c3");
  EXPECT_EQ(t.g->grobjects[2].Color, t.g->legendcolors[2]);
}

// The rows' names are always added in blue, shown only with "Labels"; a row
// whose y is missing has no point, no line vertex and no label. Hulls and
// ellipses follow the rows' groups and colours, or the pairs' with "Group
// by columns".
TEST_F(XyGraph, PointsLabelsAndGroups) {
  TcolumnsP columns = test::testcolumns(
      5, {{"x1", {1, 2, 3, 4, 5}}, {"y1", {1, M, 4, 2, 3}}, {"x2", {2, 3, 4, 5, 6}}, {"y2", {5, 1, 2, 7, 4}}});
  columns->group1nums = TarrayI{0, 1, 1, 1, 2, 2};
  columns->group1names = QStringList{"a", "b"};
  columns->numgroups1 = 2;
  columns->rowcolors[1] = claRed;
  Txyoptions o;
  o.line = true;
  o.scatter.hulls = true;
  draw(*columns, o);
  const auto labels = objectsof(*t.g, otype::Txt);
  ASSERT_EQ(labels.size(), 9u);
  EXPECT_EQ(labels[1]->text, "r3");
  EXPECT_EQ(labels[1]->Color, test::blue);
  EXPECT_FALSE(labels[1]->visible);
  EXPECT_EQ(objectsof(*t.g, otype::Polyline)[0]->pointlistx.length(), 4);
  EXPECT_EQ(objectsof(*t.g, otype::Dot).size(), 9u);
  // Group 1 of pair 1 has only two complete rows: no hull; of pair 2, three.
  const auto hulls = objectsof(*t.g, otype::Polygon);
  ASSERT_EQ(hulls.size(), 1u);
  EXPECT_EQ(hulls[0]->Color, claRed);
  // Rounding on the y axis only.
  EXPECT_EQ(t.g->xscalestart, 1.0);
  EXPECT_EQ(t.g->xscaleend, 6.0);

  o.scatter.labels = true;
  o.bycolumns = true;
  draw(*columns, o);
  EXPECT_TRUE(objectsof(*t.g, otype::Txt)[0]->visible);
  const auto pairhulls = objectsof(*t.g, otype::Polygon);
  ASSERT_EQ(pairhulls.size(), 2u);
  EXPECT_EQ(pairhulls[1]->Color, t.g->legendcolors[2]);
}

// "Log Y" and then "3-point average" change y only.
TEST_F(XyGraph, LogAndAverageOnY) {
  const TcolumnsP columns = test::testcolumns(3, {{"x", {10, 100, 1000}}, {"y", {10, 1000, 100000}}});
  Txyoptions o;
  o.logy = o.average = true;
  draw(*columns, o);
  const auto dots = objectsof(*t.g, otype::Dot);
  ASSERT_EQ(dots.size(), 3u);
  EXPECT_EQ(dots[0]->x1, 10.0);
  EXPECT_DOUBLE_EQ(dots[0]->y1, 5.0 / 3);
  EXPECT_DOUBLE_EQ(dots[2]->y1, 13.0 / 3);
}

}  // namespace
}  // namespace vemra
