#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <graph/contours.h>
#include <graph/histogram.h>
#include <graph/statbuilders.h>
#include <graph/tpsgrid.h>
#include <platform/alphacolors.h>

#include "../numerics/numericstesting.h"
#include "graphfixture.h"

namespace vemra {
namespace {

using test::vec1;

constexpr TalphaColor tancolor = 0xFFD2B48Cu;
constexpr TalphaColor maroon = 0xFF800000u;

class BoxTest : public test::GraphTest {
 protected:
  // The box plot's objects after the outlier symbols: caps, median,
  // whiskers and box.
  struct Tparts {
    const grobject *lowcap, *highcap, *median, *highwhisker, *lowwhisker, *box;
  };
  Tparts parts(std::size_t outliersymbols) const {
    const auto& o = g->grobjects;
    EXPECT_EQ(o.size(), outliersymbols + 6);
    const std::size_t k = outliersymbols;
    return {&o[k], &o[k + 1], &o[k + 2], &o[k + 3], &o[k + 4], &o[k + 5]};
  }
};

TEST_F(BoxTest, InterpolatedQuartilesOutliersAndSortedValues) {
  // R: quantile(c(1,2,3,4,100), type = 6) gives 1.5, 3, 52; the upper fence
  // 52 + 1.5 * 50.5 = 127.75 keeps 100 inside. The caller's vector is sorted.
  TarrayD v = vec1({100, 3, 1, 4, 2});
  TarrayBool flags;
  plotbox(*g, v, 2, 1, quartileinterpolation, false, true, false, 0xFF00FF00u, flags);
  const double sorted[] = {1, 2, 3, 4, 100};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(v[i], sorted[i - 1]);
  ASSERT_EQ(flags.length(), 6);
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(flags[i]);
  const Tparts p = parts(0);
  EXPECT_EQ(p.median->y1, 3);
  EXPECT_EQ(p.median->x1, 2 - 0.25);  // w / 4 without the notch
  EXPECT_EQ(p.box->otyp, otype::Rec);
  EXPECT_EQ(p.box->tag, 1);
  EXPECT_EQ(p.box->Color, 0xFF00FF00u);
  EXPECT_FALSE(p.box->transparent);
  EXPECT_FALSE(p.box->nostroke);
  EXPECT_EQ(p.box->x1, 1.75);
  EXPECT_EQ(p.box->y1, 1.5);
  EXPECT_EQ(p.box->x2, 2.25);
  EXPECT_EQ(p.box->y2, 52);
  EXPECT_EQ(p.highcap->y1, 100);  // whisker to the largest value within the fence
  EXPECT_EQ(p.lowcap->y1, 1);
  EXPECT_EQ(p.lowcap->x1, 1.9);
  EXPECT_EQ(p.lowcap->x2, 2.1);
  for (const grobject* line : {p.lowcap, p.highcap, p.median, p.highwhisker, p.lowwhisker}) {
    EXPECT_EQ(line->otyp, otype::Line);
    EXPECT_EQ(line->tag, 2);
    EXPECT_EQ(line->Color, claBlack);
  }
  EXPECT_EQ(p.highwhisker->y1, 52);
  EXPECT_EQ(p.highwhisker->y2, 100);
  EXPECT_EQ(p.lowwhisker->y1, 1.5);
  EXPECT_EQ(p.lowwhisker->y2, 1);
}

TEST_F(BoxTest, FarOutlierIsAStarInBothOrientations) {
  // R: quantile(c(1:9, 100), type = 6) gives Q1 2.75 and Q3 8.25: fence
  // 16.5, far fence 24.75, so 100 is a star and the whisker ends at 9.
  for (const bool horizontal : {false, true}) {
    cleargraph(*g);
    TarrayD v = vec1({100, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    TarrayBool flags(3);  // shorter than the values: lengthened
    plotbox(*g, v, 1, 1, quartileinterpolation, false, true, horizontal, 0, flags);
    ASSERT_EQ(flags.length(), 11);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(flags[i], i == 10) << i;
    const grobject& star = g->grobjects[0];
    EXPECT_EQ(star.otyp, otype::Star);
    EXPECT_EQ(star.tag, 1);
    EXPECT_EQ(horizontal ? star.x1 : star.y1, 100);
    EXPECT_EQ(horizontal ? star.y1 : star.x1, 1);
    const Tparts p = parts(1);
    EXPECT_EQ(horizontal ? p.highcap->x1 : p.highcap->y1, 9);
    EXPECT_EQ(horizontal ? p.box->x1 : p.box->y1, 2.75);
    EXPECT_EQ(horizontal ? p.box->x2 : p.box->y2, 8.25);
    EXPECT_EQ(horizontal ? p.box->y1 : p.box->x1, 0.75);
  }
}

TEST_F(BoxTest, CircleBelowTheLowerFenceAndOutliersOff) {
  // R: quantile(c(0, 10:15), type = 6) gives Q1 10, Q3 14: lower fence 4,
  // far fence -2, so 0 is a circle.
  TarrayD v = vec1({0, 10, 11, 12, 13, 14, 15});
  TarrayBool flags;
  plotbox(*g, v, 1, 1, quartileinterpolation, false, true, false, 0, flags);
  EXPECT_EQ(g->grobjects[0].otyp, otype::Circle);
  EXPECT_TRUE(flags[1]);
  EXPECT_EQ(parts(1).lowcap->y1, 10);

  cleargraph(*g);
  TarrayD w = vec1({0, 10, 11, 12, 13, 14, 15});
  plotbox(*g, w, 1, 1, quartileinterpolation, false, false, false, 0, flags);
  EXPECT_FALSE(flags[1]);
  EXPECT_EQ(parts(0).lowcap->y1, 0);  // the whisker reaches the smallest value
}

TEST_F(BoxTest, RoundedQuartilesGoHalfToEven) {
  // (n + 1) p = 1.5, 3, 4.5 rounds to 2, 3, 4.
  TarrayD v = vec1({50, 40, 30, 20, 10});
  TarrayBool flags;
  plotbox(*g, v, 1, 1, 2, false, false, false, 0, flags);
  const Tparts p = parts(0);
  EXPECT_EQ(p.box->y1, 20);
  EXPECT_EQ(p.median->y1, 30);
  EXPECT_EQ(p.box->y2, 40);
}

TEST_F(BoxTest, NotchWiderThanTheBoxIsCutAtTheQuartiles) {
  // 1, 2, 3: Q1 1, Q2 2, Q3 3; 1.58 * 2 / sqrt(3) = 1.82 reaches past both.
  TarrayD v = vec1({3, 1, 2});
  TarrayBool flags;
  plotbox(*g, v, 0, 2, quartileinterpolation, true, false, false, 0xFF112233u, flags);
  const Tparts p = parts(0);
  EXPECT_EQ(p.median->x1, -0.25);  // w / 8 with the notch
  const grobject& box = *p.box;
  EXPECT_EQ(box.otyp, otype::Polygon);
  EXPECT_EQ(box.tag, 0);
  EXPECT_EQ(box.Color, claBlack);
  EXPECT_EQ(box.fillColor, 0xFF112233u);
  ASSERT_EQ(box.pointlistx.length(), 10);
  const double x[] = {-0.5, 0.5, 0.5, 0.25, 0.5, 0.5, -0.5, -0.5, -0.25, -0.5};
  const double y[] = {3, 3, 3, 2, 1, 1, 1, 1, 2, 3};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(box.pointlistx[i], x[i]) << i;
    EXPECT_EQ(box.pointlisty[i], y[i]) << i;
  }
}

TEST_F(BoxTest, EmptyVectorAddsNothing) {
  TarrayD v(1);
  TarrayBool flags;
  plotbox(*g, v, 1, 1, quartileinterpolation, true, true, false, 0, flags);
  EXPECT_TRUE(g->grobjects.empty());
}

class RoseTest : public test::GraphTest {};

TEST_F(RoseTest, SectorsCountTheirAnglesAndRepairedAngles) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    TarrayD angles;
    int counts[4];
  } cases[] = {
      {vec1({0, 89.9, 90, 360}), {2, 1, 0, 1}},  // 360 in the last sector
      // Outside [0, 360] taken modulo 360; not finite and missing skipped.
      {vec1({-90, 450, 720, -0.0, nan, inf, -inf, missingvalue, 359.99}), {2, 1, 0, 2}},
  };
  for (const auto& c : cases) {
    cleargraph(*g);
    int largest = -1;
    plotrose(*g, c.angles, 4, false, false, false, true, false, true, largest);
    EXPECT_TRUE(g->grobjects.empty());  // draw off
    EXPECT_EQ(largest, *std::max_element(std::begin(c.counts), std::end(c.counts)));
    plotrose(*g, c.angles, 4, false, false, true, true, false, false, largest);
    ASSERT_EQ(g->grobjects.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      const grobject& s = g->grobjects[i];
      EXPECT_EQ(s.otyp, otype::Sector);
      EXPECT_EQ(s.tag, 1);
      EXPECT_EQ(s.Color, tancolor);
      EXPECT_EQ(s.a1, 90.0 * i);
      EXPECT_EQ(s.a2, 90.0 * (i + 1));
      EXPECT_EQ(s.r, c.counts[i]) << i;
    }
  }
}

TEST_F(RoseTest, EqualAreaAndAxialLabels) {
  // Equal area: the radius is the square root of the count. Axial data
  // label only the first half of the sectors.
  const TarrayD a = vec1({10, 20, 30, 40, 100, 100, 200, 300});
  int largest = 0;
  plotrose(*g, a, 4, true, true, true, true, false, true, largest);
  QStringList labels;
  for (const grobject& o : g->grobjects) {
    const double counts[] = {4, 2, 1, 1};
    if (o.otyp == otype::Sector)
      EXPECT_DOUBLE_EQ(o.r * o.r, counts[int(o.a1 / 90)]) << o.a1;
    else
      labels << o.text;
  }
  EXPECT_EQ(labels, (QStringList{"4", "2"}));
}

TEST_F(RoseTest, KernelCurve) {
  // Bandwidth 9.73584622850636 / 1.5 (R: bw.nrd0(c(10, 20, 30, 40, 200)));
  // area 5 * 45. Points from the density's formula in Python (math module):
  // D = A sum exp(-(delta / h)^2 / 2) / (h n sqrt(2 pi)), delta the angle
  // between the direction and each angle in degrees.
  const TarrayD a = vec1({10, 20, 30, 40, 200});
  int largest = 0;
  plotrose(*g, a, 8, false, false, true, false, true, false, largest);
  ASSERT_EQ(g->grobjects.size(), 1u);
  const grobject& curve = g->grobjects[0];
  EXPECT_EQ(curve.otyp, otype::Polyline);
  EXPECT_EQ(curve.tag, 1);
  EXPECT_EQ(curve.Color, maroon);
  EXPECT_EQ(curve.width, -1);
  ASSERT_EQ(curve.pointlistx.length(), 100);
  EXPECT_NEAR(curve.pointlistx[5], 4.224007505594043, 1e-12);
  EXPECT_NEAR(curve.pointlisty[5], 1.3872978475135236, 1e-12);
  EXPECT_NEAR(curve.pointlistx[56], -2.1658476086336167, 1e-12);
  EXPECT_NEAR(curve.pointlisty[56], -0.947872966671087, 1e-12);
  EXPECT_NEAR(curve.pointlistx[99], curve.pointlistx[0], 1e-12);  // closed
  EXPECT_NEAR(curve.pointlisty[99], curve.pointlisty[0], 1e-12);

  cleargraph(*g);
  plotrose(*g, a, 8, true, false, true, false, true, false, largest);
  EXPECT_NEAR(std::hypot(g->grobjects[0].pointlistx[5], g->grobjects[0].pointlisty[5]),
              std::sqrt(4.445990859755614), 1e-12);
}

TEST_F(RoseTest, AnglesAllAlikeHaveNoKernelCurve) {
  // The bandwidth is 0: no density can be drawn.
  int largest = 0;
  plotrose(*g, vec1({45, 45, 45}), 4, false, false, true, true, true, false, largest);
  EXPECT_EQ(largest, 3);
  for (const grobject& o : g->grobjects) EXPECT_EQ(o.otyp, otype::Sector);
}

using DensityTest = test::GraphTest;

// Counts per cell of the pairs' bounding box, row 1 along the top; a pair on
// a border between cells counts in the upper cell, one on the upper edge in
// the last; incomplete pairs are left out and empty cells are missing.
TEST_F(DensityTest, CountsThePairsInCellsOfTheirBox) {
  const double m = missingvalue, inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(plotdensity(*g, vec1({0, 1, 1, 2, m, 3, inf}), vec1({0, 0, 0, 2, 5, m, 1}), 2), 2);
  ASSERT_EQ(g->grobjects.size(), 1u);
  const grobject& o = g->grobjects[0];
  EXPECT_EQ(o.otyp, otype::Matrix);
  EXPECT_EQ(o.tag, 0);
  EXPECT_FALSE(o.colormapped);
  EXPECT_EQ(std::vector<double>({o.x1, o.y1, o.x2, o.y2}), std::vector<double>({0, 0, 2, 2}));
  ASSERT_EQ(o.matrix.length(), 3);
  ASSERT_EQ(o.matrix.cols(), 3);
  EXPECT_EQ(std::vector<double>({o.matrix[1][1], o.matrix[1][2], o.matrix[2][1], o.matrix[2][2]}),
            std::vector<double>({m, 1, 1, 2}));
}

// One x value: the box widened about it; no complete pair: nothing.
TEST_F(DensityTest, ZeroWidthIsWidenedAndNoPairAddsNothing) {
  EXPECT_EQ(plotdensity(*g, vec1({5, 5, 5}), vec1({1, 2, 3}), 4), 1);
  ASSERT_EQ(g->grobjects.size(), 1u);
  EXPECT_EQ(g->grobjects[0].x1, 4.5);
  EXPECT_EQ(g->grobjects[0].x2, 5.5);
  cleargraph(*g);
  EXPECT_EQ(plotdensity(*g, vec1({missingvalue}), vec1({1}), 4), 0);
  EXPECT_TRUE(g->grobjects.empty());
}

// Every builder's objects together render into well-formed SVG and PDF
// documents (no number that is not finite reaches them).
TEST_F(BoxTest, StatisticalPlotsExportWellFormed) {
  TarrayD v = vec1({1, 2, 3, 4, 5, 6, 7, 8, 9, 40});
  TarrayBool flags;
  plotbox(*g, v, 1, 1, quartileinterpolation, true, true, false, tancolor, flags);
  double start = missingvalue, end = missingvalue;
  plothistogram(*g, v, 0, 1, 0, 5, start, end, true, true, false, true, false);
  int largest = 0;
  plotrose(*g, vec1({10, 20, 200, 370, -5}), 6, true, false, true, true, true, true, largest);
  plotcontours(*g, test::mat1(3, 3, {0, 1, 0, 1, 5, 1, 0, 1, 0}), 0, 0, 30, 30, missingvalue,
               false, {}, {}, claBlack);
  const TarrayD sx = vec1({0, 10, 10, 0}), sy = vec1({0, 0, 10, 10});
  const TarrayD tx = vec1({0, 11, 10, 1}), ty = vec1({1, 0, 12, 10});
  tpsgrid(*g, sx, sy, tx, ty, 4, true, 0, 0, 10, 10, 6);
  plotdensity(*g, sx, ty, 3);
  autoscale(*g, true, true);
  expectwellformedexports(60);
}

}  // namespace
}  // namespace vemra
