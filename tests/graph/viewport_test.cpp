#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <graph/textobjects.h>

#include "graphfixture.h"

namespace vemra {
namespace {

using test::GraphTest;

constexpr double inf = std::numeric_limits<double>::infinity();

TEST_F(GraphTest, PlotAreaFromBitmapAndMargins) {
  EXPECT_EQ(g->width, 268);
  EXPECT_EQ(g->height, 268);
  EXPECT_EQ(g->scalex, 268);
  g->xmargin = g->ymargin = 250;
  updatescale(*g);
  EXPECT_EQ(g->width, 1);
  EXPECT_EQ(g->height, 1);
  // A zero-width range keeps the previous scale.
  g->xmargin = g->ymargin = 80;
  g->xscaleend = 0;
  updatescale(*g);
  EXPECT_EQ(g->scalex, 1);
  EXPECT_EQ(g->scaley, 268);
}

TEST_F(GraphTest, ToScreenAndBack) {
  g->xscalestart = -2;
  g->xscaleend = 2;
  g->yscalestart = 10;
  g->yscaleend = 20;
  updatescale(*g);
  struct Case {
    bool reversex, reversey;
    double x, y, px, py;
  };
  const Case cases[] = {
      {false, false, -2, 10, 80, 348},  // bottom left of the plot area
      {false, false, 2, 20, 348, 80},
      {false, false, 0, 15, 214, 214},
      {true, false, -2, 10, 348, 348},
      {false, true, -2, 10, 80, 80},
      {true, true, 1, 12.5, 147, 147},
  };
  for (const Case& c : cases) {
    g->reversex = c.reversex;
    g->reversey = c.reversey;
    double x = c.x, y = c.y;
    EXPECT_EQ(toscreen(*g, x, y), c.py);
    EXPECT_EQ(x, c.px);
    EXPECT_EQ(y, c.py);
    EXPECT_DOUBLE_EQ(toworld(*g, x, y), c.y);
    EXPECT_DOUBLE_EQ(x, c.x);
  }
}

TEST_F(GraphTest, VisibilityTests) {
  EXPECT_FALSE(outsideview(*g, 0, 1));  // the border is inside
  EXPECT_TRUE(outsideview(*g, -0.01, 0.5));
  EXPECT_TRUE(outsideview(*g, 0.5, 1.01));
  EXPECT_TRUE(outsideview(*g, std::nan(""), 0.5));
  EXPECT_TRUE(outsideview(*g, 0.5, inf));
  EXPECT_FALSE(segmentoutside(*g, -1, 0.5, 2, 0.5));
  EXPECT_TRUE(segmentoutside(*g, -1, 0.5, -2, 3));
  EXPECT_TRUE(segmentoutside(*g, 0, 2, 1, 3));
  EXPECT_TRUE(segmentoutside(*g, 0, 0.5, std::nan(""), 0.5));
}

TEST(Viewport, ClipLine) {
  struct Case {
    double x1, y1, x2, y2;
    bool kept;
    double cx1, cy1, cx2, cy2;
  };
  const Case cases[] = {
      {-1, 0.5, 2, 0.5, true, 0, 0.5, 1, 0.5},
      {0.2, 0.3, 0.4, 0.6, true, 0.2, 0.3, 0.4, 0.6},  // inside: unchanged
      {0.5, -1, 0.5, 3, true, 0.5, 0, 0.5, 1},
      {-1, -1, 2, 2, true, 0, 0, 1, 1},
      {0, 2, 1, 3, false, 0, 0, 0, 0},   // both above ymax
      {-1, 0.5, 0.5, 2, false, 0, 0, 0, 0},  // passes outside the top-left corner
  };
  for (const Case& c : cases) {
    double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    ASSERT_EQ(clipline(x1, y1, x2, y2, 0, 1, 0, 1), c.kept) << c.x1 << " " << c.y1;
    if (!c.kept) continue;
    EXPECT_DOUBLE_EQ(x1, c.cx1);
    EXPECT_DOUBLE_EQ(y1, c.cy1);
    EXPECT_DOUBLE_EQ(x2, c.cx2);
    EXPECT_DOUBLE_EQ(y2, c.cy2);
  }
  double x1 = 0, y1 = std::nan(""), x2 = 1, y2 = 1;
  EXPECT_FALSE(clipline(x1, y1, x2, y2, 0, 1, 0, 1));
}

TEST(Viewport, MantissaExp) {
  struct Case {
    double x, m;
    int e;
  };
  const Case cases[] = {{0, 0, 0},        {7.2, 7.2, 0},       {0.3, 3, -1},     {1234, 1.234, 3},
                        {-0.05, -5, -2},  {10, 1, 1},          {1, 1, 0},        {-999, -9.99, 2}};
  for (const Case& c : cases) {
    double m;
    int e;
    mantissaexp(c.x, m, e);
    EXPECT_NEAR(m, c.m, 1e-12) << c.x;
    EXPECT_EQ(e, c.e) << c.x;
  }
  double m;
  int e;
  mantissaexp(inf, m, e);  // returns at once instead of looping
  EXPECT_EQ(m, inf);
  EXPECT_EQ(e, 0);
}

// Points along the diagonal from (lo, lo) to (hi, hi).
void adddiagonal(grcontext& g, double lo, double hi) {
  addtext(g, lo, lo, 2, 0, QString(), true);
  addtext(g, hi, hi, 2, 0, QString(), true);
}

TEST_F(GraphTest, AutoscaleRoundsOrWidens) {
  struct Case {
    double lo, hi, start, end;
  };
  // The power of ten is single precision: 10^-2 is 0.00999999977648258.
  const double f001 = static_cast<double>(static_cast<float>(0.01));
  const double f01 = static_cast<double>(static_cast<float>(0.1));
  const Case cases[] = {
      {0.3, 7.2, 0, 8},
      {4.1, 4.3, 4.08, 4.32},
      {-3.5, 7.2, -4, 8},
      {-720, -30, -800, 0},
      {0.012, 0.078, 1 * f001, 8 * f001},
      // 2 x 10^-1 in single precision is 0.20000000298, above a value 0.2 at
      // the start, which stood outside the axis: the data's own start stays.
      {0.2, 0.9, 0.2, 10 * f01},
      {5, 5, 4, 6},  // one value: widened by 10 % to 4.5..5.5, then rounded
      {0, 0, -2, 2},  // zero: widened to -1..1, then rounded
      // Beyond single precision's range the power of ten is a double's (1e-300
      // in single precision is 0, which gave the range 0 to 0, and 1e140
      // infinite). The mantissas come by repeated multiplication: 1e-300
      // becomes 0.99999..., rounded down to 0, and 4.99999... up to 5.
      {1e-300, 5e-300, 0, 5e-300},
      {1e140, 5e140, 1e140, 6e140},
      // Data beyond any starting bound of the search: the extent is theirs.
      {4.3e100, 7.9e100, 4e100, 8e100},
      {-7.9e100, -4.3e100, -8e100, -4e100},
  };
  for (const Case& c : cases) {
    cleargraph(*g);
    adddiagonal(*g, c.lo, c.hi);
    autoscale(*g, true, true);
    EXPECT_DOUBLE_EQ(g->xscalestart, c.start) << c.lo;
    EXPECT_DOUBLE_EQ(g->xscaleend, c.end) << c.hi;
    EXPECT_DOUBLE_EQ(g->yscalestart, c.start);
    EXPECT_DOUBLE_EQ(g->yscaleend, c.end);
  }
  EXPECT_NE(8 * f001, 0.08);
}

// One row, a constant column or a range too narrow for the plot area: the
// range is widened about its centre, so the data stand in the middle of a
// drawable viewport instead of leaving a blank canvas.
TEST_F(GraphTest, EmptyRangesAreWidened) {
  adddiagonal(*g, 5, 5);
  autoscale(*g, false, false);
  EXPECT_DOUBLE_EQ(g->xscalestart, 4.5);
  EXPECT_DOUBLE_EQ(g->xscaleend, 5.5);
  EXPECT_EQ(g->scalex, 268 / (g->xscaleend - g->xscalestart));
  EXPECT_TRUE(plotdrawable(*g, 428, 428));

  // Data equal within rounding (0.3 beside 0.1 + 0.2) are a constant
  // column too: they stood at the edges of a viewport 6E-17 wide.
  cleargraph(*g);
  adddiagonal(*g, 0.3, 0.1 + 0.2);
  autoscale(*g, false, false);
  EXPECT_NEAR(g->xscalestart, 0.27, 1e-15);
  EXPECT_NEAR(g->xscaleend, 0.33, 1e-15);

  setviewport(*g, 0, 0, -3, -3);
  EXPECT_EQ(g->xscalestart, -1);
  EXPECT_EQ(g->xscaleend, 1);
  EXPECT_DOUBLE_EQ(g->yscalestart, -3.3);
  EXPECT_DOUBLE_EQ(g->yscaleend, -2.7);
  setaxisrange(*g, false, 2e-310, 4e-310);  // a width whose scale would overflow
  EXPECT_NEAR(g->xscalestart, -narrowestrange, 1e-305);
  EXPECT_NEAR(g->xscaleend, narrowestrange, 1e-305);
  EXPECT_TRUE(plotdrawable(*g, 428, 428));

  // Ranges that are drawable, or reversed, stay as they are; a range set
  // around the engine too narrow for a finite scale is not drawn.
  setviewport(*g, 1e-300, 2e-300, 3, 1);
  EXPECT_EQ(g->xscalestart, 1e-300);
  EXPECT_EQ(g->yscalestart, 3);
  g->xscalestart = 0;
  g->xscaleend = 1e-310;
  g->yscalestart = 0;
  updatescale(*g);
  EXPECT_FALSE(plotdrawable(*g, 428, 428));
}

// Values equal within rounding (0.3 beside 0.1 + 0.2, a value beside the
// next double) have no range: their axis is the one of the value alone, as
// for a constant column. Data that differ in their 13th digit keep theirs.
TEST_F(GraphTest, RangesWithinRoundingAreWidenedAsEmptyOnes) {
  struct Case {
    double lo, hi;
  };
  const Case alike[] = {{0.3, 0.1 + 0.2}, {0.7, std::nextafter(0.7, 1.0)}, {-2.1, std::nextafter(-2.1, 0.0)}};
  for (const Case& c : alike) {
    cleargraph(*g);
    adddiagonal(*g, c.lo, c.lo);
    autoscale(*g, true, true);
    const double start = g->xscalestart, end = g->xscaleend;
    cleargraph(*g);
    adddiagonal(*g, c.lo, c.hi);
    autoscale(*g, true, true);
    EXPECT_DOUBLE_EQ(g->xscalestart, start) << c.lo;
    EXPECT_DOUBLE_EQ(g->xscaleend, end) << c.lo;
    EXPECT_DOUBLE_EQ(g->yscalestart, start) << c.lo;
    EXPECT_DOUBLE_EQ(g->yscaleend, end) << c.lo;
  }
  setviewport(*g, 1e12, 1e12 + 0.1, 0, 1);
  EXPECT_EQ(g->xscalestart, 1e12);
  EXPECT_EQ(g->xscaleend, 1e12 + 0.1);
}

TEST_F(GraphTest, AutoscaleChosenAxesLogAndPolygons) {
  grobject poly;
  poly.otyp = otype::Polygon;
  poly.pointlistx = {1, 100, 50};
  poly.pointlisty = {0.3, 7.2, 3};
  g->grobjects.push_back(poly);
  autoscale(*g, false, true);
  EXPECT_EQ(g->xscalestart, 1);  // not fitted: the bare data range
  EXPECT_EQ(g->xscaleend, 100);
  EXPECT_EQ(g->yscalestart, 0);
  EXPECT_EQ(g->yscaleend, 8);
  EXPECT_EQ(g->scalex, 268 / 99.0);
  g->logx = true;
  autoscale(*g, true, false);
  EXPECT_DOUBLE_EQ(g->xscalestart, 0);  // log10 of 1 and 100
  EXPECT_DOUBLE_EQ(g->xscaleend, 3);
}

TEST_F(GraphTest, AutoscaleEllipseExtent) {
  grobject e;
  e.otyp = otype::Ellipse;
  e.x1 = 10;
  e.y1 = 20;
  e.x2 = 3;  // semi-axes
  e.y2 = 1;
  e.r = M_PI / 2;  // turned a quarter: the axes exchange
  g->grobjects.push_back(e);
  autoscale(*g, false, false);
  EXPECT_NEAR(g->xscalestart, 9, 1e-12);
  EXPECT_NEAR(g->xscaleend, 11, 1e-12);
  EXPECT_NEAR(g->yscalestart, 17, 1e-12);
  EXPECT_NEAR(g->yscaleend, 23, 1e-12);
  // A confidence ellipse: n = 12 in a1, variances 2 and 0.5 in x1r, y1r.
  // R: qf(0.95, 2, 10) = 4.1028210151304005
  g->grobjects[0] = grobject();
  g->grobjects[0].otyp = otype::Ellipse;
  g->grobjects[0].a1 = 12;
  g->grobjects[0].x1r = 2;
  g->grobjects[0].y1r = 0.5;
  autoscale(*g, false, false);
  const double k = 2.0 * 11 / 10 * 4.1028210151304005;
  EXPECT_NEAR(g->xscaleend, std::sqrt(2 * k), 1e-8);
  EXPECT_NEAR(g->yscaleend, std::sqrt(0.5 * k), 1e-8);
}

TEST_F(GraphTest, AutoscaleSkipsNonFiniteAndEmpty) {
  autoscale(*g, true, true);  // empty list: nothing changes
  EXPECT_EQ(g->xscaleend, 1);
  g->scalex = 7;
  autoscale(*g, true, true);
  EXPECT_EQ(g->scalex, 7);  // and updatescale is not called

  addtext(*g, std::nan(""), 3, 2, 0, QString(), true);
  autoscale(*g, true, true);
  EXPECT_EQ(g->xscaleend, 1);  // nothing finite: nothing changes
  adddiagonal(*g, 0.3, 7.2);
  addtext(*g, inf, 1, 2, 0, QString(), true);
  addtext(*g, 1, -inf, 2, 0, QString(), true);
  autoscale(*g, true, true);
  EXPECT_EQ(g->xscalestart, 0);
  EXPECT_EQ(g->xscaleend, 8);
  EXPECT_EQ(g->yscaleend, 8);
  EXPECT_FALSE(setviewport(*g, 0, inf, 0, 1));
  EXPECT_EQ(g->xscaleend, 8);
}

TEST_F(GraphTest, ZoomAboutTheCentre) {
  g->xscalestart = 2;
  g->xscaleend = 6;
  for (int i = 0; i < 10; ++i) zoomin(*g);
  EXPECT_NEAR(g->xscaleend - g->xscalestart, 4 * std::pow(0.98, 10), 1e-12);
  EXPECT_NEAR((g->xscalestart + g->xscaleend) / 2, 4, 1e-12);
  EXPECT_NEAR(g->yscaleend - g->yscalestart, std::pow(0.98, 10), 1e-12);
  EXPECT_NEAR(g->scalex, 268 / (4 * std::pow(0.98, 10)), 1e-9);
  for (int i = 0; i < 10; ++i) zoomout(*g);
  EXPECT_NEAR(g->xscaleend - g->xscalestart, 4 * std::pow(0.98 * 1.02, 10), 1e-12);
  EXPECT_NE(g->xscaleend - g->xscalestart, 4);
}

}  // namespace
}  // namespace vemra
