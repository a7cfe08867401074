#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <graph/ticks.h>

namespace vemra {
namespace {

TEST(Ticks, LayoutOfTheRange) {
  // Steps 1, 1.5, 2, 2.5, 5, 7.5 or 10 times a power of ten, the span
  // centred on the data; values as the layout computes them in double
  // precision.
  struct Case {
    double low, high;
    int count;
    double first, step, last;
  };
  const Case cases[] = {
      {0, 1, 11, 0, 0.1, 1},
      {-3, 12, 11, -3, 1.5, 12},
      {3, 3, 11, 0, 0.5, 5},  // an empty range is widened down to 0
      {-2, -2, 5, -2, 0.5, 0},  // ... or up to 0
      {0, 0, 5, 0, 0.25, 1},   // ... or to 0 to 1
      {0, 3, 11, 0, 0.5, 5},
      {-0.3, 0.3, 7, -0.30000000000000004, 0.1, 0.30000000000000004},
      {-1, 0, 5, -1, 0.25, 0},
      {-1e5, 1e5, 5, -1e5, 5e4, 1e5},
      {1000, 2000, 6, 1000, 200, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << " " << c.high << " " << c.count);
    const Tniceticks t = niceticks(c.low, c.high, c.count);
    EXPECT_EQ(t.plain, 0);
    EXPECT_DOUBLE_EQ(t.step, c.step);
    EXPECT_EQ(t.first, c.first);
    EXPECT_EQ(t.last, c.last);
  }
}

TEST(Ticks, NoLayout) {
  Tniceticks t = niceticks(5, 2, 11);  // reversed range: no ticks, no step
  EXPECT_EQ(t.plain, 1);
  EXPECT_EQ(t.first, 5);
  EXPECT_EQ(t.last, 5);
  EXPECT_EQ(t.step, 0);
  t = niceticks(2, 7, 1);  // one tick: the low end, step 1
  EXPECT_EQ(t.plain, 1);
  EXPECT_EQ(t.first, 2);
  EXPECT_EQ(t.last, 2);
  EXPECT_EQ(t.step, 1);
  t = niceticks(0, std::numeric_limits<double>::infinity(), 11);
  EXPECT_EQ(t.first, t.last);
  // A width beyond the largest double, or a step below the smallest: no
  // step could run over the range.
  for (const auto& [low, high] : {std::pair{-1e308, 1e308}, std::pair{0.0, 5e-324}}) {
    t = niceticks(low, high, 11);
    EXPECT_EQ(t.plain, 1);
    EXPECT_EQ(t.first, t.last);
  }
}

TEST(Ticks, RunsEndAndSnapToZero) {
  // The run crosses zero with a residue of the adding, which is the tick 0.
  std::vector<double> ticks;
  const Tniceticks t = niceticks(-1, 0, 11);
  forticks(t, -1, 0, [&](double v) { ticks.push_back(v); });
  ASSERT_EQ(ticks.size(), 11u);
  EXPECT_EQ(ticks.back(), 0);
  // Steps far below 1e-20 still move on from 0 to the top of the range.
  for (const double high : {1e-21, 1e-30, 1e-300, 8.1e-115}) {
    const Tniceticks tiny = niceticks(0, high, 11);
    double top = 0;
    forticks(tiny, 0, high, [&](double v) { top = v; });
    EXPECT_GE(top, high - 1.001 * tiny.step) << high;
  }
  // A step lost in rounding, or a layout claiming more than it holds, ends.
  Tniceticks lost;
  lost.first = 1e20;
  lost.step = 1;
  lost.last = 2e20;
  lost.count = 11;
  int n = 0;
  forticks(lost, 0, 3e20, [&](double) { ++n; });
  EXPECT_EQ(n, 1);
  lost.step = 1e10;
  n = 0;
  forticks(lost, 0, 3e20, [&](double) { ++n; });
  EXPECT_EQ(n, 12);
}

TEST(Ticks, LabelHints) {
  struct Case {
    double low, high;
    int count;
    int decimals;
    bool exponentform, largerange;
  };
  const Case cases[] = {
      {0, 1, 11, 1, false, false},         // 0, 0.1, ... 0.9999999999999999 written 1
      {-3, 12, 11, 1, false, false},
      {0, 5000, 6, 0, false, true},        // span of 1000 or more: whole numbers
      {0, 1e6, 6, 0, true, false},         // 0, 2E05, ...: exponents from the first on
      {-1e5, 1e5, 5, 0, false, true},      // -1E05 then -50000: exponent form ends
      {0, 2e-5, 5, 6, false, false},       // 5E-06 then 0.00001, 0.000015
      {0.001, 0.004, 4, 3, false, false},  // 0.001 ... 0.004
      {-1, 0, 11, 1, false, false},        // -1 ... -0.1, 0 (not -1.1102E-16)
      {-0.5, 0.5, 11, 1, false, false},    // -0.5 ... 0 (not -2.7756E-17) ... 0.5
      {0, 1e-30, 11, 0, true, false},      // 0, 1E-31, ... 1E-30
      {-1e-30, 1e-30, 11, 0, true, false}, // 0 among them reads in either form
      {-1e6, 1e6, 11, 0, true, false},     // -1E06, -8E05, ... 0, ... 1E06
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << " " << c.high << " " << c.count);
    const Tniceticks t = niceticks(c.low, c.high, c.count);
    EXPECT_EQ(t.decimals, c.decimals);
    EXPECT_EQ(t.exponentform, c.exponentform);
    EXPECT_EQ(t.largerange, c.largerange);
  }
}

}  // namespace
}  // namespace vemra
