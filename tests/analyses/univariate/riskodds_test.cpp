#include <gtest/gtest.h>

#include <cmath>

#include <analyses/univariate/riskodds.h>

#include "cellselection.h"

namespace vemra {
namespace {

// The table 10, 20 / 5, 25. References from R:
//   prop.test(c(10, 5), c(30, 30), correct = FALSE): X^2 = z pooled^2 = 2.22222222222222,
//     p = 0.136037128114145;
//   glm(cbind(y, n - y) ~ g, binomial) (log OR) and binomial(link = "log") (log RR):
//     log OR 0.916290731873741, se 0.624499656973321, z 1.46723976809628, p 0.142310842241323;
//     log RR 0.693147180558269, se 0.483045511627812, z 1.43495211915423, p 0.151300742227881.
// (glm stops its iterations near 1e-7 of the standard error, hence the looser
// tolerance on the log-scale values.)
TEST(RiskOdds, TableAgainstReferences) {
  const Triskodds r = riskodds(10, 20, 5, 25);
  EXPECT_NEAR(r.rd, 1.0 / 6, 1e-15);
  const double s = std::sqrt((1.0 / 3) * (2.0 / 3) / 30 + (1.0 / 6) * (5.0 / 6) / 30);
  EXPECT_NEAR(r.rdlower, 1.0 / 6 - 1.96 * s, 1e-15);
  EXPECT_NEAR(r.rdupper, 1.0 / 6 + 1.96 * s, 1e-15);
  EXPECT_NEAR(r.zunpooled, (1.0 / 6) / s, 1e-13);
  EXPECT_NEAR(r.zpooled * r.zpooled, 2.22222222222222, 1e-12);
  EXPECT_NEAR(r.ppooled, 0.136037128114145, 1e-8);
  EXPECT_NEAR(r.rr, 2, 1e-15);
  EXPECT_NEAR(r.zrr, 1.43495211915423, 1e-5);
  EXPECT_NEAR(r.prr, 0.151300742227881, 1e-5);
  EXPECT_NEAR(r.rrlower, 2 / std::exp(1.96 * 0.483045511627812), 1e-5);
  EXPECT_NEAR(r.rrupper, 2 * std::exp(1.96 * 0.483045511627812), 1e-5);
  EXPECT_NEAR(r.odds, 2.5, 1e-15);
  EXPECT_NEAR(r.zor, 1.46723976809628, 1e-5);
  EXPECT_NEAR(r.por, 0.142310842241323, 1e-5);
  EXPECT_NEAR(r.orlower, 2.5 / std::exp(1.96 * 0.624499656973321), 1e-5);
  EXPECT_NEAR(r.orupper, 2.5 * std::exp(1.96 * 0.624499656973321), 1e-5);
}

TEST(RiskOdds, SwappingRowsInvertsRatiosAndKeepsP) {
  const Triskodds a = riskodds(10, 20, 5, 25), b = riskodds(5, 25, 10, 20);
  EXPECT_NEAR(b.rd, -a.rd, 1e-15);
  EXPECT_NEAR(b.zpooled, -a.zpooled, 1e-13);
  EXPECT_NEAR(b.zunpooled, -a.zunpooled, 1e-13);
  EXPECT_NEAR(b.rr, 1 / a.rr, 1e-15);
  EXPECT_NEAR(b.rrlower, 1 / a.rrupper, 1e-13);
  EXPECT_NEAR(b.orupper, 1 / a.orlower, 1e-13);
  EXPECT_NEAR(b.zor, -a.zor, 1e-13);
  EXPECT_EQ(b.ppooled, a.ppooled);
  EXPECT_EQ(b.prr, a.prr);
  EXPECT_EQ(b.por, a.por);
}

// Zero cells leave the log-scale values undefined; negative counts make
// square roots of negatives: both read NaN ("N/A"), never a number.
TEST(RiskOdds, UndefinedValuesAreNaN) {
  const Triskodds zero = riskodds(0, 20, 5, 25);
  EXPECT_EQ(zero.rr, 0);
  EXPECT_TRUE(std::isnan(zero.rrlower) && std::isnan(zero.zrr) && std::isnan(zero.prr));
  EXPECT_TRUE(std::isnan(zero.orupper) && std::isnan(zero.por));
  EXPECT_TRUE(std::isfinite(zero.zpooled));
  const Triskodds oddzero = riskodds(10, 0, 5, 25);
  EXPECT_TRUE(std::isfinite(oddzero.zrr));
  EXPECT_TRUE(std::isnan(oddzero.odds) && std::isnan(oddzero.zor));
  const Triskodds negative = riskodds(-3, 20, 5, 25);
  EXPECT_TRUE(std::isnan(negative.rdlower) && std::isnan(negative.zunpooled) && std::isnan(negative.rrupper));
}

TEST(RiskOdds, RefusalsInOrder) {
  const struct {
    Tmyarray sel;
    const char* message;
  } cases[] = {
      {test::cellselection(2, 3, {1, 2, 3, 4, 5, 6}), "Exactly 2 rows and 2 columns required"},
      {test::cellselection(3, 2, {1, 2, 3, 4, 5, 6}), "Exactly 2 rows and 2 columns required"},
      {test::cellselection(2, 2, {0, 0, missingvalue, 4}), "Missing values not allowed for risk/odds analysis"},
      {test::cellselection(2, 2, {5, -2, 3, 4}), "Negative values not supported"},
      {test::cellselection(2, 2, {0, 0, 3, 4}), "All-zero rows not allowed"},
      {test::cellselection(2, 2, {0, 5, 0, 4}), "All-zero columns not allowed"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(riskoddstable(c.sel).refusal, QString::fromLatin1(c.message));
  }
  const Triskoddstable t = riskoddstable(test::cellselection(2, 2, {10, 20, 5, 25}));
  EXPECT_TRUE(t.refusal.isEmpty());
  EXPECT_EQ(t.a21, 5);
}

}  // namespace
}  // namespace vemra
