/*
 * Checks which selections the x/y error plot refuses and which graph objects it adds for those it
 * accepts. The refusal tests pass columns straight to xyerrorrefusal and need no graph. The
 * drawing tests share a fixture that sets the graph up once per test, then clears and redraws it
 * on each draw call, and they read the result back by filtering the graph's objects by type.
 */
#include <gtest/gtest.h>

#include <plots/xyerrorgraph.h>

#include "plottesting.h"

namespace vemra {
namespace {

using test::M;
using test::objectsof;

class XyErrorGraph : public ::testing::Test {
 protected:
  XyErrorGraph() { setupxyerrorgraph(*t.g); }
  void draw(const Tcolumns& columns, const Txyerroroptions& o) {
    // Clearing first lets a test draw repeatedly: the flip loop below counts the bars of one pass,
    // not of both.
    cleargraph(*t.g);
    xyerrorplot(*t.g, columns, o);
  }
  test::Ttestgraph t;
};

TEST(XyErrorRefusal, QuadruplesWithAPoint) {
  const TcolumnsP five = test::testcolumns(1, {{"a", {1}}, {"b", {1}}, {"c", {1}}, {"d", {1}}, {"e", {1}}});
  EXPECT_EQ(xyerrorrefusal(*five), "Multiple of four columns required (x, y, x err, y err)");
  // Zero columns pass the multiple-of-four check and are not reported as lacking points either.
  EXPECT_EQ(xyerrorrefusal(*test::testcolumns(1, {})), "");
  // Errors without a point beside them draw nothing.
  const TcolumnsP nopoint = test::testcolumns(2, {{"x", {M, 2}}, {"y", {1, M}}, {"ex", {1, 1}}, {"ey", {1, 1}}});
  EXPECT_EQ(xyerrorrefusal(*nopoint), "No complete points in the selection");
}

// Per row (x, y, x error, y error) the bars drawn, as (kind, from, to, at).
TEST_F(XyErrorGraph, BarsOnlyForPositiveErrors) {
  // Row 5 has two positive errors but no x, so it must add no bar; zero, negative and missing
  // errors add none either.
  const TcolumnsP columns = test::testcolumns(
      5, {{"x", {1, 2, 3, 4, M}}, {"y", {10, 20, 30, 40, 50}}, {"ex", {0, 0.5, -1, M, 1}}, {"ey", {2, M, 1, 0, 1}}});
  for (bool flip : {false, true}) {
    Txyerroroptions o;
    o.flip = flip;
    draw(*columns, o);
    const auto across = objectsof(*t.g, otype::Horibarline), upright = objectsof(*t.g, otype::Vertbarline);
    // Row 1: y error 2 only; row 2: x error 0.5 only; row 3: y error 1 only.
    const auto& xbars = flip ? upright : across;
    // Flipping swaps the bar types: x errors become upright bars, so their ends move from x1, x2
    // to y1, y2. Row 2 spans 2 ± 0.5, giving 1.5 to 2.5 at 20 either way.
    const auto& ybars = flip ? across : upright;
    ASSERT_EQ(xbars.size(), 1u) << flip;
    ASSERT_EQ(ybars.size(), 2u) << flip;
    const grobject& xbar = *xbars[0];
    const grobject& ybar = *ybars[0];
    if (flip) {
      EXPECT_EQ(std::vector<double>({xbar.y1, xbar.y2, xbar.x1}), (std::vector<double>{1.5, 2.5, 20}));
      EXPECT_EQ(std::vector<double>({ybar.x1, ybar.x2, ybar.y1}), (std::vector<double>{8, 12, 1}));
    } else {
      EXPECT_EQ(std::vector<double>({xbar.x1, xbar.x2, xbar.y1}), (std::vector<double>{1.5, 2.5, 20}));
      EXPECT_EQ(std::vector<double>({ybar.y1, ybar.y2, ybar.x1}), (std::vector<double>{8, 12, 1}));
    }
    EXPECT_EQ(xbar.Color, claBlack);
    EXPECT_EQ(xbar.tag, 1);
  }
  EXPECT_EQ(t.g->xlabeltext, "x");
  EXPECT_EQ(t.g->ylabeltext, "y");
}

// Two quadruples: the lines in the palette's colours, the axis titles left
// as they were.
TEST_F(XyErrorGraph, TwoQuadruples) {
  const TcolumnsP columns = test::testcolumns(
      2, {{"x", {1, 2}}, {"y", {1, 2}}, {"ex", {0, 0}}, {"ey", {0, 0}},
          {"u", {3, 4}}, {"v", {3, 4}}, {"eu", {1, 1}}, {"ev", {0, 0}}});
  t.g->xlabeltext = QStringLiteral("kept");
  Txyerroroptions o;
  o.lines = true;
  draw(*columns, o);
  const auto lines = objectsof(*t.g, otype::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0]->Color, lines[1]->Color);
  EXPECT_EQ(lines[1]->pointlistx[0], 3.0);
  // Both bars come from the second quadruple, whose eu is 1 in each row; the first has only zero
  // errors.
  EXPECT_EQ(objectsof(*t.g, otype::Horibarline).size(), 2u);
  EXPECT_EQ(t.g->xlabeltext, "kept");
  EXPECT_FALSE(t.g->legend);
}

}  // namespace
}  // namespace vemra
