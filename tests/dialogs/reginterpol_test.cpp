#include <gtest/gtest.h>

#include <dialogs/reginterpol.h>

#include "dialogtesting.h"

namespace vemra {
namespace {

using test::expectrow;
using test::matrix;

// The series x = 0, 0.7, 1.9, 3.2, 5 with the values 2, 5, 3, 8, 1, its
// rows shuffled.
TarrayDD irregular() { return matrix({{1.9, 3}, {0, 2}, {5, 1}, {0.7, 5}, {3.2, 8}}); }

// The values of a resampling as one row.
TarrayDD column2(const Treginterpol& r) {
  const std::ptrdiff_t n = r.positions.length() - 1;
  TarrayDD out(2, n + 1);
  for (std::ptrdiff_t j = 1; j <= n; ++j) out[1][j] = r.values[j][2];
  return out;
}

TEST(Reginterpol, TheSortedSeries) {
  const Tseriesorder s = seriesorder(irregular());
  ASSERT_EQ(s.M, 5);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.xvals[i], (std::vector<double>{0, 0.7, 1.9, 3.2, 5})[i - 1]);
  EXPECT_EQ(s.index[1], 2);
  EXPECT_EQ(s.index[5], 3);
  EXPECT_EQ(s.meandt(), 1.25);
}

// Linear: R approx(x, y, xout) with xout = seq(0, 5, length.out = 7) and
// seq(0, 5, by = 1.3). Nearest: SciPy interp1d(x, y, kind='nearest-up') at
// the seven points (a tie goes right). Antialiasing: a one-off NumPy
// transcription of the 50-tap windowed sinc, at spacings 5/6 (finer than the
// mean 1.25) and 2.5 (coarser: scaled by 1.25 / 2.5).
TEST(Reginterpol, MethodsAgainstTheirReferences) {
  const TarrayDD arr = irregular();
  const Tseriesorder s = seriesorder(arr);
  struct Tcase {
    Tinterpolation method;
    std::int32_t newM;
    double newdt;
    std::vector<double> expected;
  };
  const Tcase cases[] = {
      {Tinterpolation::linear, 7, 5.0 / 6,
       {2, 4.77777777777778, 3.38888888888889, 5.30769230769231, 7.48148148148148, 4.24074074074074, 1}},
      {Tinterpolation::linear, 4, 1.3, {2, 4, 5.69230769230769, 5.27777777777778}},
      {Tinterpolation::nearest, 7, 5.0 / 6, {2, 5, 3, 3, 8, 1, 1}},
      {Tinterpolation::antialiasing, 7, 5.0 / 6,
       {5.12159023159579, 5.70006292988107, 2.51781111657313, 5.36969582665324, 7.70995480101108,
        2.48207382363751, -0.798205561300742}},
      {Tinterpolation::antialiasing, 3, 2.5, {2.86570082691972, 5.70538735608385, 1.25179687170456}},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    const Treginterpol r = reginterpolate(arr, s, c.newM, c.newdt, c.method);
    // The printed references carry 15 digits.
    expectrow(column2(r), 1, c.expected, 1, 1e-13);
    EXPECT_NEAR(r.positions[c.newM], (c.newM - 1) * c.newdt, 1e-12);
  }
  EXPECT_EQ(spacingofpoints(s, 7), 5.0 / 6);
}

// NumPy: polyval(polyfit([0, 1, 3], [2, 5, 3], 2), linspace(0, 3, 5)).
TEST(Reginterpol, QuadraticThroughThreePoints) {
  const TarrayDD arr = matrix({{0, 2}, {1, 5}, {3, 3}});
  const Treginterpol r = reginterpolate(arr, seriesorder(arr), 5, 0.75, Tinterpolation::quadratic);
  expectrow(column2(r), 1, {2, 4.5, 5.5, 5.00000000000001, 3.00000000000001}, 1, 1e-13);
}

// Values on a parabola come back on it at every new position, whichever
// three points are taken.
TEST(Reginterpol, QuadraticReproducesAParabola) {
  const auto f = [](double x) { return 3 - 2 * x + 0.5 * x * x; };
  const std::vector<double> xs{0, 0.5, 1.7, 2.0, 3.1, 4.0};
  TarrayDD arr(7, 3);
  for (int i = 1; i <= 6; ++i) {
    arr[i][1] = xs[static_cast<std::size_t>(i - 1)];
    arr[i][2] = f(arr[i][1]);
  }
  const Treginterpol r = reginterpolate(arr, seriesorder(arr), 17, 0.25, Tinterpolation::quadratic);
  for (int j = 1; j <= 17; ++j) EXPECT_NEAR(r.values[j][2], f(r.positions[j]), 1e-12) << j;
}

// On a regular series at its own spacing the filter gives back the first
// sample at the first position.
TEST(Reginterpol, AntialiasingAtTheSameSpacingKeepsTheFirstSample) {
  const TarrayDD arr = matrix({{0, 4}, {1, -2}, {2, 7}, {3, 1}});
  const Treginterpol r = reginterpolate(arr, seriesorder(arr), 4, 1, Tinterpolation::antialiasing);
  EXPECT_NEAR(r.values[1][2], 4, 1e-12);
}

TEST(Reginterpol, Refusals) {
  EXPECT_NE(seriesrefusal(seriesorder(matrix({{1, 2}}))), "");
  EXPECT_NE(seriesrefusal(seriesorder(matrix({{1, 2}, {1, 3}}))), "");
  EXPECT_EQ(seriesrefusal(seriesorder(matrix({{1, 2}, {2, 3}}))), "");

  const Tseriesorder two = seriesorder(matrix({{0, 1}, {1, 2}}));
  const Tseriesorder repeated = seriesorder(matrix({{0, 1}, {1, 2}, {1, 3}, {2, 4}}));
  const Tseriesorder lastrepeated = seriesorder(matrix({{0, 1}, {1, 2}, {1, 3}}));
  EXPECT_NE(methodrefusal(two, Tinterpolation::quadratic), "");
  EXPECT_NE(methodrefusal(repeated, Tinterpolation::quadratic), "");
  EXPECT_EQ(methodrefusal(repeated, Tinterpolation::linear), "");
  EXPECT_NE(methodrefusal(lastrepeated, Tinterpolation::linear), "");
  EXPECT_EQ(methodrefusal(lastrepeated, Tinterpolation::nearest), "");

  const Tseriesorder range4 = seriesorder(matrix({{0, 0}, {1, 10}, {3, 30}, {4, 40}}));
  QString refusal;
  EXPECT_EQ(pointsofspacing(range4, 1.5, refusal), 3);  // 0, 1.5 and 3
  EXPECT_EQ(refusal, "");
  EXPECT_EQ(pointsofspacing(range4, 5, refusal), 1);
  for (double dt : {0.0, -1.0, 4e-7, 1e-300}) {
    refusal.clear();
    EXPECT_EQ(pointsofspacing(range4, dt, refusal), 0) << dt;
    EXPECT_NE(refusal, "") << dt;
  }
  refusal.clear();
  EXPECT_EQ(pointsofspacing(range4, 4.0 / 9999990, refusal), 9999991);
  EXPECT_EQ(refusal, "");
}

// Positions equal within rounding (0.3 beside 0.1 + 0.2) are equal positions:
// refused where equal ones are, never divided by their gap of rounding.
TEST(Reginterpol, PositionsEqualWithinRoundingAreRefusedAsEqualOnes) {
  const double sum = 0.1 + 0.2;
  EXPECT_EQ(seriesrefusal(seriesorder(matrix({{0.3, 2}, {sum, 3}, {0.3, 4}}))),
            "All positions in the first column are equal");
  const Tseriesorder repeated = seriesorder(matrix({{0, 1}, {0.3, 2}, {sum, 3}, {2, 4}}));
  const Tseriesorder lastrepeated = seriesorder(matrix({{0, 1}, {0.3, 2}, {sum, 3}}));
  EXPECT_EQ(methodrefusal(repeated, Tinterpolation::quadratic), "Quadratic interpolation needs distinct positions");
  EXPECT_EQ(methodrefusal(repeated, Tinterpolation::linear), "");
  EXPECT_EQ(methodrefusal(lastrepeated, Tinterpolation::linear),
            "Linear interpolation needs distinct last two positions");
}

}  // namespace
}  // namespace vemra
