#include <gtest/gtest.h>

#include <cmath>

#include <graph/grouppalette.h>
#include <graph/histogram.h>
#include <platform/alphacolors.h>

#include "../support/scripteddialogs.h"
#include "../numerics/numericstesting.h"
#include "graphfixture.h"

namespace vemra {
namespace {

using test::vec1;


TEST(Histogram, Bins) {
  TarrayD many(1002);
  for (int i = 1; i <= 1000; ++i) many[i] = i;
  many[1001] = 1e12;  // asks for about 7.7e9 bins
  const struct {
    TarrayD values;
    int bins;
  } cases[] = {
      // Python: the rule on the sorted copy, iqr 1.5567 / s 1.5843 give a
      // width of 2.0015 and 6.6 / 2.0015 = 3.30 bins.
      {vec1({2.1, 3.4, 1.9, 5.6, 4.4, 3.3, 2.8, 6.1, 4.9, 3.0, 3.7, 2.2, 5.0, 4.1, 3.9, 2.6, 7.8,
            3.5, 4.6, 1.2}),
       3},
      {vec1({1, 1, 1, 1, 5}), 2},             // no quartile spread
      // Quartiles equal within rounding (0.3 beside 0.1 + 0.2) have no spread
      // either: not a width of 1E-16 asking for the cap.
      {vec1({0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2, 0.9}), 2},
      {vec1({0.3, 0.1 + 0.2, 0.3}), 2},
      {vec1({4, missingvalue, 4}), 2},        // no spread at all
      {vec1({missingvalue}), 2},              // no value
      {many, histbinscap},
  };
  for (const auto& c : cases) EXPECT_EQ(histbins(c.values), c.bins);
}

TEST(Histogram, KernelBandwidth) {
  // R: bw.nrd0 (its IQR of type 7 meets the quartiles c[floor(m/4 + 1)] and
  // c[floor(3m/4 + 1)] for five values).
  EXPECT_NEAR(kernelbandwidth(vec1({7, 1, 11, missingvalue, 2, 4})), 2.43396155712659, 1e-13);
  EXPECT_NEAR(kernelbandwidth(vec1({1, 1, 1, 1, 5})), 1.16687274961879, 1e-13);  // sd alone
  EXPECT_EQ(kernelbandwidth(vec1({3, 3})), 0);
  // The same with 0.3 for 1 (0.1 + 0.2 among them): the bandwidth in that
  // unit, from the standard deviation alone, and none for values equal
  // within rounding.
  EXPECT_NEAR(kernelbandwidth(vec1({0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2, 1.5})), 0.3 * 1.16687274961879, 1e-13);
  EXPECT_EQ(kernelbandwidth(vec1({0.3, 0.1 + 0.2, 0.3})), 0);
}

class HistogramTest : public test::GraphTest {
 protected:
  std::vector<const grobject*> ofkind(otype kind) const {
    std::vector<const grobject*> out;
    for (const grobject& o : g->grobjects)
      if (o.otyp == kind) out.push_back(&o);
    return out;
  }
};

TEST_F(HistogramTest, BarsAndCountIntervals) {
  // 1, 2, 3, 4 in 3 bins of width 1: counts 1, 1, 2 (4 in the last bin).
  // R: binom.test(1, 4)$conf.int * 4 and binom.test(2, 4)$conf.int * 4.
  double start = missingvalue, end = missingvalue;
  plothistogram(*g, vec1({3, 1, 4, 2}), 0, 1, claRed, 3, start, end, false, false, false, true, false);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 4);
  const auto bars = ofkind(otype::Rec);
  ASSERT_EQ(bars.size(), 3u);
  const double heights[] = {1, 1, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(bars[i]->x1, 1 + i);
    EXPECT_DOUBLE_EQ(bars[i]->x2, 2 + i);
    EXPECT_EQ(bars[i]->y1, heights[i]);
    EXPECT_EQ(bars[i]->y2, 0);
    EXPECT_EQ(bars[i]->tag, 1);
    EXPECT_EQ(bars[i]->Color, claRed);
    EXPECT_TRUE(bars[i]->transparent);
    EXPECT_FALSE(bars[i]->nostroke);
  }
  const auto lines = ofkind(otype::Vertbarline);
  ASSERT_EQ(lines.size(), 3u);
  const double low[] = {0.0252378528388395, 0.0252378528388395, 0.270343945954172};
  const double high[] = {3.2235182012670265, 3.2235182012670265, 3.729656054045828};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(lines[i]->x1, 1.5 + i);
    EXPECT_NEAR(lines[i]->y1, low[i], 1e-8);
    EXPECT_NEAR(lines[i]->y2, high[i], 1e-8);
    EXPECT_EQ(lines[i]->Color, claBlack);
    EXPECT_EQ(lines[i]->tag, 1);
  }
}

TEST_F(HistogramTest, ExplicitBoundsCountOnlyTheValuesWithin) {
  // Bins [0, 1) and [1, 2]: -0.5 lies below start and 2.4 above end, so
  // neither counts; end itself falls in the last bin. Values outside the
  // bounds still count in n.
  double start = 0, end = 2;
  plothistogram(*g, vec1({-0.5, 0, 0.5, 1, 2, 2.4}), 0, 1, claRed, 2, start, end, false, false, true,
                true, false);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);
  const auto bars = ofkind(otype::Rec);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0]->x1, 2);  // horizontal: (count, lower edge) to (0, upper edge)
  EXPECT_EQ(bars[0]->y1, 0);
  EXPECT_EQ(bars[1]->x1, 2);
  EXPECT_EQ(bars[1]->y2, 2);
  ASSERT_EQ(ofkind(otype::Horibarline).size(), 2u);

  // Times 1E10 the end given lies beyond the missing value's 2147483647 and
  // is an end like any other: the same bins.
  cleargraph(*g);
  start = 0;
  end = 2e10;
  plothistogram(*g, test::timesunit(vec1({-0.5, 0, 0.5, 1, 2, 2.4}), 1e10), 0, 1, claRed, 2, start, end, false,
                false, true, true, false);
  EXPECT_EQ(end, 2e10);
  const auto far = ofkind(otype::Rec);
  ASSERT_EQ(far.size(), 2u);
  EXPECT_EQ(far[0]->x1, 2);
  EXPECT_EQ(far[1]->x1, 2);

  cleargraph(*g);
  start = 1;
  end = 2;
  plothistogram(*g, vec1({0, 3, 4}), 0, 1, claRed, 2, start, end, false, false, false, true, false);
  const auto empty = ofkind(otype::Vertbarline);
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_TRUE(ofkind(otype::Rec).empty());
  EXPECT_EQ(empty[0]->y1, 0);
  EXPECT_NEAR(empty[0]->y2, 3 * 0.707598226178713, 1e-8);  // R: binom.test(0, 3)$conf.int
}

TEST_F(HistogramTest, NoSpreadShowsAnErrorAndAddsNothing) {
  test::TdialogScope scope;
  double start = missingvalue, end = missingvalue;
  plothistogram(*g, vec1({2, 2, missingvalue}), 0, 1, claRed, 4, start, end, true, true, false, true,
                false);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No spread in data"});
  EXPECT_TRUE(g->grobjects.empty());
  // Values equal within rounding, 0.3 beside 0.1 + 0.2, have no spread
  // either: not a histogram of a range of 6E-17.
  start = end = missingvalue;
  plothistogram(*g, vec1({0.3, 0.1 + 0.2, 0.3}), 0, 1, claRed, 4, start, end, true, true, false, true, false);
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"No spread in data", "No spread in data"}));
  EXPECT_TRUE(g->grobjects.empty());
  start = 3;
  end = 1;  // reversed bounds: nothing, silently
  plothistogram(*g, vec1({2}), 0, 1, claRed, 4, start, end, true, true, false, true, false);
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  EXPECT_TRUE(g->grobjects.empty());
}

// Bounds typed around values without spread: the bars, but neither curve,
// for 2 three times as for 0.3 beside 0.1 + 0.2 (whose standard deviation
// of 3E-17 drew a normal curve 1E16 counts high).
TEST_F(HistogramTest, NoCurvesForValuesWithoutSpread) {
  const struct {
    TarrayD values;
    double start, end;
  } cases[] = {{vec1({2, 2, 2}), 1, 3}, {vec1({0.3, 0.1 + 0.2, 0.3}), 0.2, 0.4}};
  for (const auto& c : cases) {
    cleargraph(*g);
    double start = c.start, end = c.end;
    plothistogram(*g, c.values, 0, 1, claRed, 3, start, end, true, true, false, false, false);
    EXPECT_EQ(ofkind(otype::Rec).size(), 1u) << c.start;
    EXPECT_TRUE(ofkind(otype::Polygon).empty()) << c.start;
  }
}

TEST_F(HistogramTest, MissingValuesAreLeftOutOfTheCountAndTheCurves) {
  // Two values in one bin: the interval runs from n times the lower limit
  // (R: binom.test(2, 2)$conf.int * 2 gives 0.316227766016838) up to n = 2.
  double start = 2, end = 3;
  plothistogram(*g, vec1({2, missingvalue, 2.5}), 0, 1, claRed, 1, start, end, true, false, false,
                true, false);
  const auto line = ofkind(otype::Vertbarline);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_NEAR(line[0]->y1, 0.316227766016838, 1e-8);
  EXPECT_EQ(line[0]->y2, 2);
  // The normal curve of mean 2.25 and variance 0.125 at its middle point
  // t = 2.5 is scaled by the bin width 1 and n = 2.
  const auto curve = ofkind(otype::Polygon);
  ASSERT_EQ(curve.size(), 1u);
  EXPECT_DOUBLE_EQ(curve[0]->pointlistx[100], 2.5);
  EXPECT_NEAR(curve[0]->pointlisty[100],
              2 * std::exp(-0.0625 / 0.25) / std::sqrt(2 * M_PI * 0.125), 1e-12);
}

TEST_F(HistogramTest, CurvesCloseOnTheAxisAndMatchTheBarsArea) {
  // Both curves integrate (trapezoids over their 201 points) to the bars'
  // area, the normal one to b n, the kernel one to the sum of C b, since
  // they reach far enough into the tails.
  const TarrayD v = vec1({1.0, 2.2, 2.9, 3.1, 3.4, 4.0, 4.4, 5.2, 6.3, 7.5});
  double start = missingvalue, end = missingvalue;
  g->discretecolorscheme = 2;
  plothistogram(*g, v, 0, 1, 0, 4, start, end, true, true, false, false, false);
  const auto curves = ofkind(otype::Polygon);
  ASSERT_EQ(curves.size(), 2u);
  const double b = (7.5 - 1.0) / 4;
  for (const grobject* c : curves) {
    EXPECT_EQ(c->tag, 2);
    EXPECT_EQ(c->Color, 0xFF0000FFu);  // the series colour, blue
    EXPECT_EQ(c->fillColor, 0u);
    ASSERT_EQ(c->pointlistx.length(), 201);
    EXPECT_EQ(c->pointlisty[0], 0);
    EXPECT_EQ(c->pointlisty[200], 0);
    double area = 0;
    for (int j = 1; j < 201; ++j)
      area += (c->pointlistx[j] - c->pointlistx[j - 1]) *
              (c->pointlisty[j] + c->pointlisty[j - 1]) / 2;
    EXPECT_NEAR(area, 10 * b, 0.05 * 10 * b);
  }
  // The normal curve runs from start - 0.2 (end - start) to end + 0.2 (end - start).
  EXPECT_DOUBLE_EQ(curves[0]->pointlistx[0], 1.0 - 1.3);
  EXPECT_DOUBLE_EQ(curves[0]->pointlistx[200], 7.5 + 1.3);
  const double h = kernelbandwidth(v);
  EXPECT_NEAR(curves[1]->pointlistx[0], 1.0 - 1.3 - 3 * h, 1e-12);
  EXPECT_NEAR(curves[1]->pointlistx[200], 7.5 + 1.3 + 3 * h, 1e-12);
  for (const grobject* bar : ofkind(otype::Rec)) EXPECT_EQ(bar->Color, 0xFF0000FFu);
}

// The values in another unit: the curves at the same heights (counts) over
// the bins in that unit; the variance of values near 1E-298 underflowed,
// and both curves vanished.
TEST_F(HistogramTest, CurvesInEveryUnit) {
  const TarrayD v = vec1({1.0, 2.2, 2.9, 3.1, 3.4, 4.0, 4.4, 5.2, 6.3, 7.5});
  const auto curvesof = [&](double unit) {
    g->grobjects.clear();
    double start = missingvalue, end = missingvalue;
    plothistogram(*g, test::timesunit(v, unit), 0, 1, 0, 4, start, end, true, true, false, false, false);
    std::vector<grobject> curves;
    for (const grobject* c : ofkind(otype::Polygon)) curves.push_back(*c);
    return curves;
  };
  const std::vector<grobject> own = curvesof(1.0);
  ASSERT_EQ(own.size(), 2u);
  for (double unit : {1e-150, 1e-298, 1e100}) {
    SCOPED_TRACE(unit);
    const std::vector<grobject> curves = curvesof(unit);
    ASSERT_EQ(curves.size(), 2u);
    for (std::size_t c = 0; c < 2; ++c)
      for (int j = 0; j < 201; j += 20) {
        EXPECT_NEAR(curves[c].pointlisty[j], own[c].pointlisty[j], 1e-9 * (1 + own[c].pointlisty[j]));
        EXPECT_NEAR(curves[c].pointlistx[j], own[c].pointlistx[j] * unit, 1e-12 * std::fabs(8.8 * unit));
      }
  }
}

TEST_F(HistogramTest, SeriesShiftAndDownwardHalf) {
  // Series 1 of 2 is shifted by 0.2 b / 2 and takes palette colour 1 (red in
  // "Primaries"); a downward series is not shifted and points down.
  g->discretecolorscheme = 2;
  double start = 0, end = 4;
  plothistogram(*g, vec1({1, 3}), 1, 2, 0, 2, start, end, false, false, false, false, false);
  auto bars = ofkind(otype::Rec);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_DOUBLE_EQ(bars[0]->x1, 0.2);
  EXPECT_EQ(bars[0]->Color, claRed);
  cleargraph(*g);
  plothistogram(*g, vec1({1, 3}), 1, 2, 0, 2, start, end, false, false, false, false, true);
  bars = ofkind(otype::Rec);
  EXPECT_EQ(bars[0]->x1, 0);
  EXPECT_EQ(bars[0]->y1, -1);
}

TEST(GroupPalette, Schemes) {
  TarrayCol c;
  grouppalette(c, 26, 2);
  ASSERT_EQ(c.length(), 26);
  EXPECT_EQ(c[0], 0xFF0000FFu);
  EXPECT_EQ(c[23], 0xFFD2B48Cu);
  EXPECT_EQ(c[24], 0xFF0000FFu);  // the 24 colours repeat
  EXPECT_EQ(c[25], 0xFFFF0000u);
  grouppalette(c, 4, 3);
  const TalphaColor grays[] = {0xFFC8C8C8u, 0xFFA3A3A3u, 0xFF7D7D7Du, 0xFF585858u};  // 200 163 125 88
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c[i], grays[i]);
  grouppalette(c, 9, 1);
  EXPECT_EQ(c[0], 0xFF1B9E77u);
  EXPECT_EQ(c[7], 0xFF666666u);
  EXPECT_EQ(c[8], 0xFF1B9E77u);
  // Python: matplotlib viridis entries 128 (a single group), 63 and 191
  // (two groups), each channel int(255 * fraction).
  grouppalette(c, 1, 0);
  EXPECT_EQ(c[0], 0xFF20908Cu);
  grouppalette(c, 2, 0);
  EXPECT_EQ(c[0], 0xFF3B518Au);
  EXPECT_EQ(c[1], 0xFF5BC862u);
  c[0] = 7;
  grouppalette(c, 2, 4);  // no such scheme: nothing written
  EXPECT_EQ(c[0], 7u);
}

}  // namespace
}  // namespace vemra
