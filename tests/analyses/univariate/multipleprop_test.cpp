#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/univariate/multipleprop.h>
#include <numerics/fquantile.h>

#include "measurementrows.h"

namespace vemra {
namespace {

// References: binom.test(k, n)$conf.int in R, k = p n / 100 rounded half to even.
TEST(MultipleProp, ExactLimitsAgainstR) {
  const Tmyarray sel = test::measurementrows({{0, 10}, {100, 10}, {25, 10}, {45, 10}, {5, 10}, {30, 10.9}});
  const Tmultipleprop r = multipleprops(sel);
  ASSERT_EQ(r.refusal, "");
  const double expected[][2] = {{0, 0.308497107818761},
                                {0.691502892181239, 1},
                                {0.0252107263268334, 0.5560954623076414},  // k = 2 (2.5 to even)
                                {0.121552258119827, 0.737621923393055},    // k = 4 (4.5 to even)
                                {0, 0.308497107818761},                    // k = 0
                                {0.0667395111777345, 0.6524528500599973}}; // n = 10.9 used as 10
  for (std::int32_t i = 1; i <= 6; ++i) {
    EXPECT_NEAR(r.lower[i], expected[i - 1][0], 1e-7) << i;
    EXPECT_NEAR(r.upper[i], expected[i - 1][1], 1e-7) << i;
  }
  EXPECT_EQ(r.n[6], 10);
}

// Many rows, computed a piece at a time on all cores: each row's limits are
// those of clopperpearson on its own, across the pieces' borders.
TEST(MultipleProp, EveryRowAsOnItsOwn) {
  std::vector<std::pair<double, double>> rows;
  for (int i = 0; i < 1000; ++i) rows.emplace_back(i % 101, 2.0 + i % 37);
  rows[600].first = missingvalue;
  const Tmultipleprop r = multipleprops(test::measurementrows(rows));
  ASSERT_EQ(r.refusal, "");
  for (std::int32_t i = 1; i <= 1000; ++i) {
    if (i == 601) {
      EXPECT_EQ(r.lower[i], missingvalue);
      continue;
    }
    double lower = 0, upper = 0;
    clopperpearson(std::nearbyint(r.percent[i] * 0.01 * r.n[i]), r.n[i], lower, upper);
    EXPECT_EQ(r.lower[i], lower) << i;
    EXPECT_EQ(r.upper[i], upper) << i;
  }
}

TEST(MultipleProp, MissingCellsAndRefusals) {
  const Tmultipleprop r = multipleprops(test::measurementrows({{missingvalue, 10}, {20, missingvalue}}));
  ASSERT_EQ(r.refusal, "");
  EXPECT_EQ(r.lower[1], missingvalue);
  EXPECT_EQ(r.upper[2], missingvalue);
  EXPECT_EQ(r.n[2], 2147483647);

  const struct {
    Tmyarray sel;
    const char* message;
  } cases[] = {
      {test::measurementrows({{10, 10}}, 3), "Two columns (proportions and N) must be selected"},
      {test::measurementrows({{10, 10}, {101, 1}}), "Illegal proportion (percentage) value"},
      {test::measurementrows({{10, 1}}), "Illegal value for sample size N (must be >1 and <2147483647)"},
      // 2^31 and beyond: the message names the upper limit too.
      {test::measurementrows({{10, 2147483648.0}}), "Illegal value for sample size N (must be >1 and <2147483647)"},
      {test::measurementrows({{10, 1e12}}), "Illegal value for sample size N (must be >1 and <2147483647)"},
  };
  for (const auto& c : cases) EXPECT_EQ(multipleprops(c.sel).refusal, QString::fromLatin1(c.message));
}

}  // namespace
}  // namespace vemra
