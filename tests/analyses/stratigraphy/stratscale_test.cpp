#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include <analyses/stratigraphy/stratscale.h>
#include <graph/ticks.h>

namespace vemra {
namespace {

// A scale and its ticks as drawn: accumulated from VALMIN while below
// VALMAX, those within lo..hi.
struct Tscaled {
  double valmin = 0, step = 0, valmax = 0;
  int ifault = -1, decimals = -1;
  std::vector<double> ticks;
};
Tscaled scaled(double lo, double hi, int n) {
  Tscaled s;
  SCALE(lo, hi, n, s.valmin, s.step, s.valmax, s.ifault, s.decimals);
  forstepticks(s.valmin, s.step, s.valmax, n, lo, hi, [&](double v) { s.ticks.push_back(v); });
  return s;
}

// The labels of the ticks within lo..hi.
QStringList labels(double valmin, double step, double valmax, int n, double lo, double hi, int decimals) {
  QStringList texts;
  for (const Tstrattick& t : stratticks(valmin, step, valmax, n, lo, hi, decimals)) texts << t.label;
  return texts;
}

// The scale routine's own cases (R's pretty() is a different algorithm, so
// the values follow the routine's steps by hand).
TEST(StratScale, TicksOfTheRoutinesCases) {
  struct Tcase {
    double lo, hi;
    int n;
    double valmin, step, valmax;
    QStringList labels;
  };
  const Tcase cases[] = {
      {0, 100, 11, 0, 10, 100, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"}},
      {0, 1, 11, 0, 0.1, 1, {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}},
      {3.7, 18.2, 5, 0, 5, 20, {"5", "10", "15"}},
      {120, 480, 11, 0, 50, 500, {"150", "200", "250", "300", "350", "400", "450"}},
      // Below zero; equal bounds open the range to 0, leaving no tick at the value.
      {-7, -1, 5, -7.5, 1.5, -1.5, {"-6.0", "-4.5", "-3.0"}},
      {5, 5, 6, 0, 1, 5, {}},
      {0.0012, 0.0047, 5, 0.0010, 0.001, 0.0050, {"0.002", "0.003", "0.004"}},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.lo);
    const Tscaled s = scaled(c.lo, c.hi, c.n);
    EXPECT_EQ(s.ifault, 0);
    EXPECT_NEAR(s.valmin, c.valmin, 1e-12);
    EXPECT_NEAR(s.step, c.step, 1e-12);
    EXPECT_NEAR(s.valmax, c.valmax, 1e-12);
    EXPECT_EQ(labels(s.valmin, s.step, s.valmax, c.n, c.lo, c.hi, s.decimals), c.labels);
  }
}

// Where the fixed labels would lose the ticks' values - a tick other than 0
// reading "0" or "0.0", or neighbours reading alike - every label of the
// axis is written in the general format, small and large numbers with an
// exponent, as 7 significant digits show them.
TEST(StratScale, LabelsThatWouldLoseTheirValuesTakeTheGeneralFormat) {
  struct Tcase {
    double lo, hi;
    int n;
    QStringList labels;
  };
  const Tcase cases[] = {
      {1e-11, 5e-11, 5, {"2E-11", "3E-11", "4E-11"}},  // fixed with 0 decimals: "0 0 0"
      {1e-300, 3e-300, 5, {"1E-300", "1.5E-300", "2E-300", "2.5E-300"}},  // "0.0" four times
      {-3e-200, 2e-200, 6, {"-3E-200", "-2E-200", "-1E-200", "0", "1E-200", "2E-200"}},  // 0 stays 0
      // Neighbours that the decimals of 5 digits leave alike: "1000" four times.
      {1000, 1000.01, 5, {"1000", "1000.003", "1000.005", "1000.008"}},
      // Too large for 7 digits before the point: general already (the tick
      // 1E140 stands a rounding error below the range).
      {1e140, 3e140, 5, {"1.5E140", "2E140", "2.5E140", "3E140"}},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.lo);
    const Tscaled s = scaled(c.lo, c.hi, c.n);
    EXPECT_EQ(labels(s.valmin, s.step, s.valmax, c.n, c.lo, c.hi, s.decimals), c.labels);
  }
}

TEST(StratScale, RefusesAReversedRangeKeepingItsOutputs) {
  for (auto [lo, hi, n] : {std::tuple{10.0, 5.0, 11}, std::tuple{0.0, 1.0, 1}}) {
    double valmin = 1, step = 2, valmax = 3;
    int ifault = 0, decimals = 4;
    SCALE(lo, hi, n, valmin, step, valmax, ifault, decimals);
    EXPECT_EQ(ifault, 1);
    EXPECT_EQ(std::tuple(valmin, step, valmax, decimals), std::tuple(1.0, 2.0, 3.0, 4));
  }
}

// Ranges far below 1e-10 or far above 1: the scale steps over them in its N
// marks, the ticks that lie in the range being those of a scale of ordinary
// numbers times the range's power of ten.
TEST(StratScale, TinyAndHugeRangesGetTheirTicks) {
  struct Tcase {
    double lo, hi;
    int n;
    double unit;  // the range's power of ten
    std::vector<double> ticks;  // in units
  };
  const Tcase cases[] = {
      {1e-11, 5e-11, 5, 1e-11, {2, 3, 4}},  // from 0.99999999999999950E-11, just below the range
      {1e-300, 5e-300, 11, 1e-301, {10, 15, 20, 25, 30, 35, 40, 45}},
      {1e140, 5e140, 11, 1e139, {15, 20, 25, 30, 35, 40, 45, 50}},
      {-3e-200, 2e-200, 6, 1e-200, {-3, -2, -1, 0, 1, 2}},  // through 0, which is exactly 0
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.lo);
    const Tscaled s = scaled(c.lo, c.hi, c.n);
    EXPECT_EQ(s.ifault, 0);
    ASSERT_EQ(s.ticks.size(), c.ticks.size());
    for (std::size_t i = 0; i < s.ticks.size(); ++i) EXPECT_NEAR(s.ticks[i] / c.unit, c.ticks[i], 1e-9) << i;
  }
}

// A range that no step can span gives a scale without ticks.
TEST(StratScale, NoTicksWhereNoStepSpansTheRange) {
  for (auto [lo, hi] : {std::pair{-1e308, 1e308}, std::pair{0.0, 5e-324}, std::pair{0.0, HUGE_VAL}}) {
    double valmin = 1, step = 2, valmax = 3;
    int ifault = 0, decimals = 4;
    SCALE(lo, hi, 11, valmin, step, valmax, ifault, decimals);
    EXPECT_EQ(ifault, 1) << lo << " " << hi;
    EXPECT_EQ(valmin, valmax);
    EXPECT_EQ(step, 0);
  }
}

TEST(StratScale, DecimalsOfExponentLabelsAreTheMantissas) {
  double valmin = 0, step = 0, valmax = 0;
  int ifault = 0, decimals = 0;
  SCALE(0, 3e-6, 4, valmin, step, valmax, ifault, decimals);  // 1E-06, 2E-06, 3E-06
  EXPECT_EQ(decimals, 0);
  SCALE(0, 2e-5, 5, valmin, step, valmax, ifault, decimals);  // 5E-06, 1E-05, 1.5E-05
  EXPECT_EQ(decimals, 1);
}

}  // namespace
}  // namespace vemra
