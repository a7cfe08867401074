#include <gtest/gtest.h>

#include <graph/plot.h>
#include <graph/viewport.h>
#include <plots/graphplot.h>

#include "plottesting.h"

namespace vemra {
namespace {

using test::M;
using test::objectsof;

// The first three colours of the eight-colour cycle, the window's scheme.
constexpr TalphaColor pastel1 = 0xFF1B9E77u, pastel2 = 0xFFD95F02u, pastel3 = 0xFF7570B3u;

class GraphPlot : public ::testing::Test {
 protected:
  GraphPlot() { setupgraphgraph(*t.g); }
  void draw(const Tgraphoptions& o) {
    cleargraph(*t.g);
    graphplot(*t.g, data, o);
  }
  test::Ttestgraph t;
  Tgraphdata data;
};

// Three columns of bars: at each position the three bars fill p - 0.25 to
// p + 0.25, a third each, in the series' colours; the position axis runs
// from 0 to the number of rows + 1; flipped, the bars lie along x.
TEST_F(GraphPlot, BarsOfThreeColumnsShareTheirPosition) {
  data.block = test::testcolumns(2, {{"a", {1, 2}}, {"b", {3, 4}}, {"c", {-5, 6}}});
  Tgraphoptions o;
  o.line = false;
  o.bars = true;
  for (bool flip : {false, true}) {
    o.flip = flip;
    draw(o);
    const auto bars = objectsof(*t.g, otype::Rec);
    ASSERT_EQ(bars.size(), 6u);
    const double band[3][2] = {{0.75, 0.75 + 1.0 / 6}, {0.75 + 1.0 / 6, 0.75 + 2.0 / 6}, {0.75 + 2.0 / 6, 1.25}};
    const double values[3] = {1, 3, -5};
    const TalphaColor colors[3] = {pastel1, pastel2, pastel3};
    for (int k = 0; k < 3; ++k) {
      const grobject& b = *bars[static_cast<std::size_t>(2 * k)];  // series k at position 1
      const double from = flip ? b.y1 : b.x1, to = flip ? b.y2 : b.x2;
      const double base = flip ? b.x1 : b.y1, top = flip ? b.x2 : b.y2;
      EXPECT_NEAR(from, band[k][0], 1e-15) << flip << k;
      EXPECT_NEAR(to, band[k][1], 1e-15) << flip << k;
      EXPECT_EQ(base, 0.0);
      EXPECT_EQ(top, values[k]);
      EXPECT_EQ(b.Color, colors[k]);
      EXPECT_EQ(b.tag, 1);
    }
    EXPECT_EQ(flip ? t.g->yscalestart : t.g->xscalestart, 0.0) << flip;
    EXPECT_EQ(flip ? t.g->yscaleend : t.g->xscaleend, 3.0) << flip;
    EXPECT_EQ(t.g->flipaxes, flip);
  }
  EXPECT_TRUE(t.g->legend);
  EXPECT_EQ(t.g->legendstringlist, (QStringList{"a", "b", "c"}));
  EXPECT_EQ(t.g->legendcolors[3], pastel3);
}

// "Log Y" on 100, 0, -5 gives 2, 0, 0; the value axis is rounded, the
// position axis takes the data's range.
TEST_F(GraphPlot, LogYAndTheFittedAxes) {
  data.block = test::testcolumns(3, {{"a", {100, 0, -5}}});
  Tgraphoptions o;
  o.logy = true;
  draw(o);
  const auto lines = objectsof(*t.g, otype::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->y1, 2.0);
  EXPECT_EQ(lines[0]->y2, 0.0);
  EXPECT_EQ(lines[1]->y2, 0.0);
  EXPECT_EQ(t.g->title, "a");
  EXPECT_FALSE(t.g->legend);
  EXPECT_EQ(t.g->xscalestart, 1.0);
  EXPECT_EQ(t.g->xscaleend, 3.0);
  EXPECT_EQ(t.g->yscalestart, 0.0);  // 0 to 2 rounded outward
  EXPECT_EQ(t.g->yscaleend, 3.0);
}

// A missing value: the line joins its neighbours, and nothing else stands
// at its position. Silhouettes go on layer 0, lines, bars, steps and stems
// on 1, points on 2.
TEST_F(GraphPlot, EveryStyleAtOnceAroundAMissingValue) {
  data.block = test::testcolumns(3, {{"a", {1, M, 3}}});
  Tgraphoptions o;
  o.points = o.silhouette = o.bars = o.steps = o.stems = true;
  draw(o);
  int layer1 = 0;
  for (const grobject& x : t.g->grobjects) {
    const int layer = x.otyp == otype::Polygon ? 0 : x.otyp == otype::Dot ? 2 : 1;
    EXPECT_EQ(x.tag, layer) << int(x.otyp);
    layer1 += layer == 1;
    EXPECT_NE(x.x1, 2.0) << int(x.otyp);  // nothing at position 2
  }
  // line 1, bars 2, steps 2 levels, stems 2
  EXPECT_EQ(layer1, 7);
  const auto line = objectsof(*t.g, otype::Line);
  EXPECT_EQ(line[0]->x1, 1.0);
  EXPECT_EQ(line[0]->x2, 3.0);
  EXPECT_EQ(objectsof(*t.g, otype::Dot).size(), 2u);
}

// A series with a single present value (one row, or one value among missing
// ones) has no segment for "Line": the value is drawn as a dot in the
// series' colour, inside the fitted viewport, unless "Points" draws it.
TEST_F(GraphPlot, ALoneValueOfALineIsADot) {
  data.block = test::testcolumns(3, {{"a", {7, M, M}}, {"b", {M, 2, M}}});
  Tgraphoptions o;
  draw(o);
  EXPECT_TRUE(objectsof(*t.g, otype::Line).empty());
  const auto dots = objectsof(*t.g, otype::Dot);
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ(dots[0]->x1, 1.0);
  EXPECT_EQ(dots[0]->y1, 7.0);
  EXPECT_EQ(dots[0]->Color, pastel1);
  EXPECT_EQ(dots[1]->x1, 2.0);
  EXPECT_EQ(dots[1]->Color, pastel2);
  EXPECT_TRUE(plotdrawable(*t.g, 428, 428));
  EXPECT_LE(t.g->yscalestart, 2.0);
  EXPECT_GE(t.g->yscaleend, 7.0);

  data.block = test::testcolumns(1, {{"a", {7}}});
  o.points = true;  // the row's own symbol stands there already
  draw(o);
  EXPECT_EQ(objectsof(*t.g, otype::Dot).size(), 1u);
  EXPECT_LT(t.g->xscalestart, 1.0);
  EXPECT_GT(t.g->xscaleend, 1.0);
}

// Each value's point takes the symbol and name of its own sheet row: a
// column that starts on the block's second row takes rows 2 and 3.
TEST_F(GraphPlot, PointsTakeTheirOwnRowsSymbols) {
  data.block = test::testcolumns(3, {{"a", {1, 2, 3}}, {"b", {5, 6}, 1}});
  data.block->rowsymbols = QStringList{"Dot", "Star", "Label text"};
  Tgraphoptions o;
  o.line = false;
  o.points = true;
  draw(o);
  const auto stars = objectsof(*t.g, otype::Star);
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(stars[0]->x1, 2.0);  // row 2 of column a
  EXPECT_EQ(stars[1]->x1, 1.0);  // the first value of column b
  EXPECT_EQ(stars[1]->y1, 5.0);
  const auto texts = objectsof(*t.g, otype::TxtCenter);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1]->text, "r3");
  EXPECT_EQ(texts[1]->y1, 6.0);
}

// A column split by three group labels: three series named after the
// labels, drawn as dots.
TEST_F(GraphPlot, AGroupSplitDrawsDots) {
  data.block = test::testcolumns(4, {{"v", {1, 2, 3, 4}}});
  data.block->rowsymbols = QStringList{"Star", "Star", "Star", "Star"};
  data.split = test::testcolumns(4, {{"x", {1, 4}}, {"y", {2}, 1}, {"z", {3}, 2}});
  Tgraphoptions o;
  o.points = true;
  draw(o);
  EXPECT_TRUE(objectsof(*t.g, otype::Star).empty());
  const auto dots = objectsof(*t.g, otype::Dot);
  ASSERT_EQ(dots.size(), 4u);
  EXPECT_EQ(dots[2]->Color, pastel2);
  EXPECT_EQ(t.g->legendstringlist, (QStringList{"x", "y", "z"}));
}

// "Row labels": the rows' names on the position axis, in the rows' colours
// with "Label colors".
TEST_F(GraphPlot, RowLabels) {
  data.block = test::testcolumns(3, {{"a", {1, 2, 3}}});
  data.block->rowcolors[2] = claRed;
  Tgraphoptions o;
  o.rowlabels = true;
  draw(o);
  EXPECT_TRUE(t.g->xlabels);
  EXPECT_EQ(t.g->M, 3);
  EXPECT_EQ(t.g->xlabelstringlist, (QStringList{"r1", "r2", "r3"}));
  EXPECT_EQ(t.g->xlabelcolors.length(), 0);
  o.labelcolors = true;
  draw(o);
  EXPECT_EQ(t.g->xlabelcolors[2], claRed);
  o.rowlabels = false;
  draw(o);
  EXPECT_FALSE(t.g->xlabels);
}

// "Plot rows": each row a series in its own colour and symbol against the
// column positions; no silhouette, no legend; the column names label the
// axis; bars run from 0 to the number of columns + 1.
TEST_F(GraphPlot, RowMode) {
  data.block = test::testcolumns(2, {{"a", {1, 2}}, {"b", {3, 4}}, {"c", {5, 6}}});
  data.arr = std::make_unique<Tmyarray>();
  Tmyarray& a = *data.arr;
  a.numrows = 2;
  a.numcolumns = 3;
  a.arr.setlength(3, 4);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) a.arr[i][j] = 10 * i + j;
  a.rownames = QStringList{"first", "second"};
  a.rowsymbols = QStringList{"Square", "Star"};
  a.colnames = QStringList{"a", "b", "c"};
  a.rowcolors = TarrayCol{0, claRed, test::blue};
  Tgraphoptions o;
  o.rows = true;
  o.points = o.silhouette = o.bars = o.rowlabels = true;
  draw(o);
  EXPECT_TRUE(objectsof(*t.g, otype::Polygon).empty());
  const auto squares = objectsof(*t.g, otype::Square);
  ASSERT_EQ(squares.size(), 3u);
  EXPECT_EQ(squares[2]->Color, claRed);
  EXPECT_EQ(squares[2]->x1, 3.0);
  EXPECT_EQ(squares[2]->y1, 13.0);
  const auto stars = objectsof(*t.g, otype::Star);
  ASSERT_EQ(stars.size(), 3u);
  EXPECT_EQ(stars[0]->Color, test::blue);
  const auto bars = objectsof(*t.g, otype::Rec);
  ASSERT_EQ(bars.size(), 6u);
  EXPECT_EQ(bars[3]->Color, test::blue);
  EXPECT_DOUBLE_EQ(bars[3]->x1, 0.75 + 0.25);  // series 2 of 2 at position 1
  EXPECT_FALSE(t.g->legend);
  EXPECT_EQ(t.g->xlabelstringlist, (QStringList{"a", "b", "c"}));
  EXPECT_EQ(t.g->xscaleend, 4.0);

  a.numrows = 1;
  draw(o);
  EXPECT_EQ(t.g->title, "first");
}

}  // namespace
}  // namespace vemra
