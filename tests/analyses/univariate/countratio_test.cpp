#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <analyses/univariate/countratio.h>
#include <numerics/random.h>

namespace vemra {
namespace {

TEST(CountRatio, InputRefusalsInEditOrder) {
  const struct {
    const char *a, *b, *c, *message;
  } cases[] = {
      {"5.5", "x", "1", "Invalid value for a"},
      {"5", "", "1", "Invalid value for b"},
      {"5", "1", "-2", "Invalid value for c"},  // negative counts are refused
      {"5", "0", "0", "b+c must be > 0"},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(countratioinput(QString::fromLatin1(k.a), QString::fromLatin1(k.b), QString::fromLatin1(k.c)).refusal,
              QString::fromLatin1(k.message));
  }
  const Tcountratioinput sound = countratioinput(QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("7"));
  EXPECT_TRUE(sound.refusal.isEmpty());
  EXPECT_EQ(sound.a + sound.b + sound.c, 57);
}

// The defaults: r = 1, N = 150, every interval holds 1; on a few seeds the
// percentile interval of r lies around it and is narrower than 0.6 .. 1.7.
TEST(CountRatio, DefaultsCoverOne) {
  for (const std::int32_t seed : {1, 7, 12345}) {
    seedrandom(seed);
    resetgauss(0);
    const Tcountratio r = countratio(50, 50, 50);
    EXPECT_EQ(r.r, 1);
    EXPECT_EQ(r.n, 150);
    EXPECT_LT(r.paramlower, 1);
    EXPECT_GT(r.paramupper, 1);
    EXPECT_LT(r.simplelower, 1);
    EXPECT_GT(r.simpleupper, 1);
    EXPECT_LT(r.pctlower, 1);
    EXPECT_GT(r.pctupper, 1);
    EXPECT_GT(r.pctlower, 0.6);
    EXPECT_LT(r.pctupper, 1.7);
    // The basic interval mirrors the percentile one about r.
    EXPECT_NEAR(r.simplelower, 2 * r.r - r.pctupper, 1e-15);
  }
}

TEST(CountRatio, EdgeCounts) {
  seedrandom(3);
  resetgauss(0);
  // a = c = 0: every bootstrap replicate is 0; the arcsine draw lies above 0.
  const Tcountratio zero = countratio(0, 10, 0);
  EXPECT_EQ(zero.r, 0);
  EXPECT_EQ(zero.pctlower, 0);
  EXPECT_EQ(zero.pctupper, 0);
  EXPECT_EQ(zero.simplelower, 0);
  EXPECT_GT(zero.paramupper, 0);
  // b + c far below a ten-millionth of N: the redraws are bounded and both
  // bootstrap intervals are NaN ("N/A") instead of an endless loop.
  const Tcountratio bounded = countratio(2000000000, 0, 1);
  EXPECT_TRUE(std::isnan(bounded.simplelower) && std::isnan(bounded.pctupper));
  EXPECT_TRUE(std::isfinite(bounded.paramlower));
}

// The draw order and the index rule, replayed from the same seed: the
// parametric replicates from z1, z2 per replicate, then the bootstrap
// replicates from a*, b* per attempt; each interval is elements 2500 and
// 97500 (1-based) of the sorted replicates.
TEST(CountRatio, IndexRuleOnReplayedReplicates) {
  const std::int32_t a = 30, b = 12, c = 5;
  const double n = a + b + c;
  seedrandom(99);
  resetgauss(0);
  const Tcountratio r = countratio(a, b, c);

  seedrandom(99);
  resetgauss(0);
  std::vector<double> param, boot;
  const double ta = std::asin(std::sqrt(a / n)), tc = std::asin(std::sqrt(c / n)), sd = std::sqrt(1 / (4 * n));
  for (int i = 0; i < 99999; ++i) {
    const double z1 = randomnormal(), z2 = randomnormal();
    const double pa = std::pow(std::sin(ta + z1 * sd), 2), pc = std::pow(std::sin(tc + z2 * sd), 2);
    param.push_back((pa + pc) / (1 - pa));
  }
  for (int i = 0; i < 99999; ++i) {
    const std::int64_t as = randombinomial(47, a / n);
    const std::int64_t bs = randombinomial(47 - as, (b / n) / (1 - a / n));
    ASSERT_GT(47 - as, 0);  // no redraw needed with these counts
    boot.push_back(static_cast<double>(47 - bs) / static_cast<double>(47 - as));
  }
  std::sort(param.begin(), param.end());
  std::sort(boot.begin(), boot.end());
  EXPECT_NEAR(r.paramlower, param[2499], 1e-12);
  EXPECT_NEAR(r.paramupper, param[97499], 1e-12);
  EXPECT_EQ(r.pctlower, boot[2499]);
  EXPECT_EQ(r.pctupper, boot[97499]);
  EXPECT_DOUBLE_EQ(r.simplelower, 2 * r.r - boot[97499]);
}

}  // namespace
}  // namespace vemra
