/*
 * Tests the combining of measurements that each carry a standard deviation, from the rows to the
 * plot. Rows pass through measurements, which either refuses them with a message or keeps the
 * usable pairs; the weighted mean, histogram area, curve and plot then work from that result. The
 * numeric tests compare with hand-worked values, and the plot test reads back the objects and axis
 * settings left in one graph context that its calls share.
 */
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/univariate/combineerrors.h>
#include <analyses/univariate/combineerrorsplot.h>
#include <graph/grouppalette.h>

#include "../../support/scripteddialogs.h"
#include "measurementrows.h"

namespace vemra {
namespace {

// EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that returns a
// value; after a refusal the test therefore runs on.
Tmeasurements measured(const std::vector<std::pair<double, double>>& rows) {
  Tmeasurements m = measurements(test::measurementrows(rows));
  EXPECT_EQ(m.refusal, "");
  return m;
}

// Weights are 1 / s^2. For 10 with s 1 and 12 with s 2 they are 1 and 0.25, so the mean is (10 +
// 3) / 1.25 = 10.4 and the error sqrt(1 / 1.25) = sqrt(0.8).
TEST(CombineErrors, WeightedMeanAndStandardError) {
  const struct {
    std::vector<std::pair<double, double>> rows;
    double mean, se;
  } cases[] = {
      {{{10, 1}, {12, 1}}, 11, std::sqrt(0.5)},
      {{{10, 1}, {12, 2}}, 10.4, std::sqrt(0.8)},
      // Rows with a missing cell are left out of everything.
      {{{10, 1}, {missingvalue, 1}, {50, missingvalue}, {12, 2}}, 10.4, std::sqrt(0.8)},
  };
  for (const auto& c : cases) {
    const Tmeasurements m = measured(c.rows);
    double mean = 0, se = 0;
    weightedmean(m, mean, se);
    EXPECT_NEAR(mean, c.mean, 1e-14);
    EXPECT_NEAR(se, c.se, 1e-15);
  }
  EXPECT_EQ(measured({{10, 1}, {missingvalue, 1}, {50, missingvalue}, {12, 2}}).n, 2);
}

// In any unit the mean and its error are those of the unit 1, scaled: the
// weights 1 / s^2 of deviations near 1E-298 would overflow.
TEST(CombineErrors, WeightedMeanInAnyUnit) {
  const std::vector<std::pair<double, double>> rows{{10, 1}, {12, 2}, {11, 0.5}};
  double mean = 0, se = 0;
  weightedmean(measured(rows), mean, se);
  for (const double unit : {1e-298, 1e-150, 1e100, 1e150}) {
    std::vector<std::pair<double, double>> scaled;
    for (const auto& [x, s] : rows) scaled.emplace_back(x * unit, s * unit);
    double m = 0, e = 0;
    weightedmean(measured(scaled), m, e);
    // Divided by the unit before comparing: at 1E-298 an absolute tolerance would accept any
    // result of that size, even 0.
    EXPECT_NEAR(m / unit, mean, 1e-13 * mean) << unit;
    EXPECT_NEAR(e / unit, se, 1e-13 * se) << unit;
  }
}

TEST(CombineErrors, Refusals) {
  const struct {
    Tmyarray arr;
    const char* message;
  } cases[] = {
      {test::measurementrows({{1, 1}, {2, 1}}, 3), "Two columns required"},
      {test::measurementrows({{1, 1}}), "More than one value must be given"},
      {test::measurementrows({{1, 1}, {2, 0}}), "Standard deviations must be positive"},
      {test::measurementrows({{1, -1}, {2, 1}}), "Standard deviations must be positive"},
      // Two rows, each missing one cell: nothing to combine.
      {test::measurementrows({{missingvalue, 1}, {3, missingvalue}}), "No row has both a value and a standard deviation"},
  };
  for (const auto& c : cases) {
    const Tmeasurements m = measurements(c.arr);
    EXPECT_EQ(m.refusal, c.message);
    // A refusal must also leave the count at 0, not only set the message.
    EXPECT_EQ(m.n, 0);
  }
}

// Values well inside the range: the curve's area over the widened range
// (trapezoids) is close to the histogram's.
TEST(CombineErrors, CurveScaledToTheHistogram) {
  const Tmeasurements m = measured({{10, 0.5}, {11, 0.4}, {12, 0.5}, {13, 0.3}, {14, 0.5}});
  const double area = histogramarea(m.values, m.n, 4, 5, 19);
  // Count times bin width: all 5 values, in bins of 14 / 4 = 3.5, give 17.5.
  EXPECT_DOUBLE_EQ(area, 5 * 14.0 / 4);
  EXPECT_EQ(histogramarea(m.values, m.n, 4, 11, 13), 3 * 0.5);  // 13 counts, in the last bin
  EXPECT_EQ(histogramarea(m.values, m.n, 4, 20, 30), 0);
  TarrayD x, y;
  combinedcurve(m, area, 5, 19, x, y);
  // Element 0 is unused, so the 101 points run from 1 to 101. They reach a tenth of the range past
  // each end: 14 / 10 = 1.4.
  ASSERT_EQ(x.length(), 102);
  EXPECT_DOUBLE_EQ(x[1], 5 - 1.4);
  EXPECT_DOUBLE_EQ(x[101], 19 + 1.4);
  double trapezoids = 0;
  for (int p = 2; p <= 101; ++p) trapezoids += (x[p] - x[p - 1]) * (y[p] + y[p - 1]) / 2;
  EXPECT_NEAR(trapezoids, area, 1e-6 * area);
}

TEST(CombineErrors, PlotHistogramCurveAndSecondScale) {
  test::TdialogScope scope;
  const Tmeasurements m = measured({{10, 1}, {12, 1}, {11, 2}});
  QImage bitmap(392, 360, QImage::Format_ARGB32);
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
  for (const bool flip : {false, true}) {
    std::int32_t bins = 2;
    // Reset on each pass, so that the plot has to fill both in from the smallest and largest value
    // again.
    double start = missingvalue, end = missingvalue;
    combinederrorsplot(*g, m, bins, start, end, flip);
    EXPECT_EQ(start, 10);
    EXPECT_EQ(end, 12);
    TarrayCol palette;
    grouppalette(palette, 1, g->discretecolorscheme);
    EXPECT_EQ(g->grobjects[0].Color, palette[0]);
    const grobject& curve = g->grobjects.back();
    ASSERT_EQ(curve.otyp, otype::Polyline);
    EXPECT_EQ(curve.Color, 0xFFFF0000u);
    EXPECT_EQ(curve.pointlistx.length(), 101);
    EXPECT_TRUE(g->doublescale);
    // One over the histogram's area: 3 values in bins of width (12 - 10) / 2 = 1.
    EXPECT_DOUBLE_EQ(g->doublescalefact, 1 / 3.0);
    // The frequency axis starts at 0; flipping makes it the x axis, while the label texts below
    // stay unswapped.
    EXPECT_EQ(flip ? g->xscalestart : g->yscalestart, 0);
    EXPECT_EQ(g->flipaxes, flip);
    EXPECT_EQ(g->xlabeltext, "x");
    EXPECT_EQ(g->ylabeltext, "Frequency");
  }
  // No value between start and end: no curve, no second scale.
  double start = 20, end = 30;
  // The context still holds the previous plot, so this also checks that its curve and second scale
  // are cleared.
  combinederrorsplot(*g, m, 2, start, end, false);
  for (const grobject& o : g->grobjects) EXPECT_NE(o.otyp, otype::Polyline);
  EXPECT_FALSE(g->doublescale);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  // All values equal: the histogram's message, nothing drawn.
  const Tmeasurements flat = measured({{5, 1}, {5, 2}});
  // Back to missing, or the range 20 to 30 would be kept and the values at 5 would merely fall
  // outside it.
  start = end = missingvalue;
  combinederrorsplot(*g, flat, 2, start, end, false);
  EXPECT_TRUE(g->grobjects.empty());
  ASSERT_EQ(scope.dialogs.shown().size(), 1u);
}

}  // namespace
}  // namespace vemra
