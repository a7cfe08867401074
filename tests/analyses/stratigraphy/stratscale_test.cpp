#include <gtest/gtest.h>

#include <analyses/stratigraphy/stratchart.h>
#include <analyses/stratigraphy/stratscale.h>

namespace vemra {
namespace {

// The ticks of a scale as drawn: accumulated from VALMIN while below VALMAX,
// those within lo..hi, as labels.
QStringList scaleticklabels(double lo, double hi, int n) {
  double valmin = 0, step = 0, valmax = 0;
  int ifault = -1, decimals = -1;
  SCALE(lo, hi, n, valmin, step, valmax, ifault, decimals);
  EXPECT_EQ(ifault, 0);
  QStringList labels;
  forscaleticks(valmin, step, valmax, [&](double c) {
    if (c >= lo && c <= hi) labels << stratticklabel(c, decimals);
  });
  return labels;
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
    double valmin = 0, step = 0, valmax = 0;
    int ifault = -1, decimals = -1;
    SCALE(c.lo, c.hi, c.n, valmin, step, valmax, ifault, decimals);
    EXPECT_EQ(ifault, 0);
    EXPECT_NEAR(valmin, c.valmin, 1e-12);
    EXPECT_NEAR(step, c.step, 1e-12);
    EXPECT_NEAR(valmax, c.valmax, 1e-12);
    EXPECT_EQ(scaleticklabels(c.lo, c.hi, c.n), c.labels);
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
