#include <cmath>
#include <limits>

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
