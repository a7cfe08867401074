#include <gtest/gtest.h>

#include <cmath>

#include <analyses/univariate/countratio.h>
#include <numerics/random.h>

namespace vemra {
namespace {

TEST(CountRatio, InputRefusalsInEditOrder) {
  const struct {
    const char *a, *b, *c, *message;
  } cases[] = {
      {"5.5", "x", "1", "Invalid value for a<br>"},
      {"5", "", "1", "Invalid value for b<br>"},
      {"5", "1", "-2", "Invalid value for c<br>"},  // negative counts are refused
      {"5", "0", "0", "b+c must be > 0<br>"},
  };
  for (const auto& k : cases) {
    std::int32_t a = 0, b = 0, c = 0;
    QString refusal;
    EXPECT_FALSE(countratioinput(QString::fromLatin1(k.a), QString::fromLatin1(k.b), QString::fromLatin1(k.c), a,
                                 b, c, refusal));
    EXPECT_EQ(refusal, QString::fromLatin1(k.message));
  }
  std::int32_t a = 0, b = 0, c = 0;
  QString refusal;
  EXPECT_TRUE(countratioinput(QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("7"), a, b, c, refusal));
  EXPECT_EQ(a + b + c, 57);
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

}  // namespace
}  // namespace vemra
