#include <gtest/gtest.h>

#include <cmath>

#include <analyses/curvefit/abundance.h>

#include "curvefitarrays.h"

namespace vemra {
namespace {

using test::onebased;

// Eleven species, already in descending order.
const TarrayD abundsample = onebased({120, 60, 35, 20, 12, 8, 5, 3, 2, 1, 1});

TEST(AbundanceSample, KeepsPositivePresentValuesDescending) {
  const TarrayD column = onebased({3, 0, 2147483647.0, 7, -1, 0.5, 7});
  const TarrayD a = abundancesample(column, 7);
  ASSERT_EQ(a.length(), 5);
  EXPECT_EQ(a[1], 7);
  EXPECT_EQ(a[2], 7);
  EXPECT_EQ(a[3], 3);
  EXPECT_EQ(a[4], 0.5);
}

// R: f <- lm(log10(a) ~ r); 1 - 10^coef(f)[2]; M = 10^fitted over M >= 2,
// pchisq(sum((a - M)^2 / M), sum(M >= 2) - 2, lower.tail = FALSE).
TEST(AbundanceGeometric, MatchesLmOnLogAbundance) {
  const Tabundancefit f = fitabundance(abundsample, 11, abundgeometric);
  ASSERT_TRUE(f.fitted);
  EXPECT_NEAR(f.intercept, 2.192837771369441, 1e-12);
  EXPECT_NEAR(f.slope, -0.211505946376653, 1e-12);
  EXPECT_NEAR(f.param1, 0.3855394, 1e-7);
  EXPECT_NEAR(f.model[3], std::pow(10.0, 2.192837771369441 - 3 * 0.211505946376653), 1e-9);
  ASSERT_TRUE(f.test.refusal.isEmpty());
  EXPECT_EQ(f.test.df, 6);
  EXPECT_NEAR(f.test.chsq, 6.632130639, 1e-8);
  EXPECT_NEAR(f.test.prob, 0.3562103, 1e-6);
}

// Equal abundances, also within rounding (3.3 beside 1.1 + 2.2, where a
// slope of rounding was fitted).
TEST(AbundanceGeometric, EqualAbundancesHaveNoSlope) {
  const double r = 1.1 + 2.2;
  for (const TarrayD& a : {onebased({4, 4, 4}), onebased({r, 3.3, 3.3})}) {
    const Tabundancefit f = fitabundance(a, static_cast<std::int32_t>(a.length()) - 1, abundgeometric);
    EXPECT_EQ(f.refusal, QStringLiteral("Zero variance on Y")) << a[2];
    EXPECT_FALSE(f.fitted);
    EXPECT_FALSE(f.parameters);
  }
}

// R: vegan::bstick(11, tot.var = 267); the chi-square over the sticks >= 2
// with one constraint by pchisq.
TEST(AbundanceBrokenStick, MatchesVeganBstick) {
  const Tabundancefit f = fitabundance(abundsample, 11, abundbrokenstick);
  const double sticks[] = {73.30065918930, 49.02793191657, 36.89156828020, 28.80065918930,
                           22.73247737111, 17.87793191657, 13.83247737111, 10.36494490358,
                           7.33085399449,  4.63388429752,  2.20661157025};
  for (int r = 1; r <= 11; ++r) EXPECT_NEAR(f.model[r], sticks[r - 1], 1e-9) << r;
  EXPECT_EQ(f.test.df, 10);
  EXPECT_NEAR(f.test.chsq, 63.77734628, 1e-7);
  EXPECT_NEAR(f.test.prob, 6.940682883e-10, 1e-15);
  // N takes the integer parts: 0.4 adds nothing, so N = 3 + 1 = 4 over S = 3.
  const Tabundancefit g = fitabundance(onebased({3.6, 1.2, 0.4}), 3, abundbrokenstick);
  EXPECT_NEAR(g.model[3], 4.0 / 3 / 3, 1e-12);
}

// R: vegan::fisherfit(a)$estimate, which solves S = alpha ln(1 + N/alpha)
// exactly; the stepwise refinement of x agrees to about 1e-3.
TEST(AbundanceLogSeries, AlphaAgreesWithFisherfit) {
  const Tabundancefit f = fitabundance(abundsample, 11, abundlogseries);
  ASSERT_TRUE(f.fitted);
  EXPECT_NEAR(f.param1, 2.312022422, 2e-3);
  const TarrayD b = onebased({300, 150, 80, 50, 40, 33, 20, 12, 9, 7, 6, 4, 3, 2, 2, 1, 1, 1});
  const Tabundancefit g = fitabundance(b, 18, abundlogseries);
  EXPECT_NEAR(g.param1, 3.347569267, 3e-3);
  // The model abundances are rescaled to the sample's total and fall with rank.
  double total = 0;
  for (int q = 1; q <= 18; ++q) total += g.model[q];
  EXPECT_NEAR(total, 721, 1e-9);
  for (int q = 2; q <= 18; ++q) EXPECT_LE(g.model[q], g.model[q - 1]);
}

TEST(AbundanceLogSeries, LowRatioKeepsTheFirstRowAndSingletonsStayPositive) {
  // N/S = 1.2 is below the table's second row: x stays at 0.5.
  const Tabundancefit f = fitabundance(onebased({2, 1, 1, 1, 1}), 5, abundlogseries);
  EXPECT_EQ(f.param2, 0.5);
  // Ten singletons: floor(N/(q + 1)) is 0 for most ranks; every model value
  // stays positive and finite, so the log view can draw it.
  const Tabundancefit g = fitabundance(onebased({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 10, abundlogseries);
  ASSERT_TRUE(g.fitted);
  for (int q = 1; q <= 10; ++q) {
    EXPECT_GT(g.model[q], 0) << q;
    EXPECT_TRUE(std::isfinite(std::log10(g.model[q]))) << q;
  }
}

// Cohen's estimates from the direct solution of gamma(xi) (scripts/thetatable's
// `theta` with SciPy): m, s^2 of log10 a, theta, mu = m - theta (m - x0),
// sigma^2 = s^2 + theta (m - x0)^2. The table interpolates theta to about four
// digits.
TEST(AbundanceLognormal, MatchesCohensEstimates) {
  struct Tcase {
    std::vector<double> a;
    double mu, var, tol;
  };
  const Tcase cases[] = {
      {{300, 150, 80, 50, 40, 33, 20, 12, 9, 7, 6, 4, 3, 2, 2, 1, 1, 1}, 0.7823044913809719, 0.8775122880280275, 1e-4},
      {{3, 2, 1, 1, 1, 1, 1, 1, 1, 1}, 0.06942513624897274, 0.03181315222087048, 1e-4},
      // gamma 0.89 lies beyond the table: theta solved from its definition.
      {{20, 20, 1, 1, 1, 1, 1}, -8.42166950567969, 6.318798607548962, 1e-6},
  };
  for (const Tcase& c : cases) {
    TarrayD a(static_cast<std::ptrdiff_t>(c.a.size()) + 1);
    for (std::size_t i = 0; i < c.a.size(); ++i) a[static_cast<std::ptrdiff_t>(i) + 1] = c.a[i];
    const Tabundancefit f = fitabundance(a, static_cast<std::int32_t>(c.a.size()), abundlognormal);
    ASSERT_TRUE(f.fitted);
    EXPECT_NEAR(f.param1, c.mu, c.tol * 10);
    EXPECT_NEAR(f.param2, c.var, c.tol * 10);
  }
}

TEST(AbundanceLognormal, OctavesLeaveOutSmallAndHugeAbundances) {
  const Tabundancefit f = fitabundance(onebased({40000, 700, 40, 40, 9, 3, 2, 1, 0.5}), 9, abundlognormal);
  ASSERT_TRUE(f.fitted);
  EXPECT_EQ(f.rows, 16);
  const double counts[17] = {0, 1, 2, 0, 1, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(f.observed[k], counts[k]) << k;
  EXPECT_EQ(f.curvex[1], 1);
  EXPECT_EQ(f.curvex[31], 16);
  EXPECT_EQ(f.model[5], f.curvey[9]);
}

TEST(AbundanceLognormal, UnestimableSamplesHaveNoModel) {
  // All equal, also within rounding (3.3 beside 1.1 + 2.2, where a variance
  // of rounding was fitted); a single value in the classes; gamma above 1.
  const double r = 1.1 + 2.2;
  for (const TarrayD& a : {onebased({5, 5, 5}), onebased({r, r, 3.3, 3.3}), onebased({50000, 4}),
                           onebased({1000, 1, 1, 1, 1, 1, 1, 1, 1, 1})}) {
    const Tabundancefit f = fitabundance(a, static_cast<std::int32_t>(a.length()) - 1, abundlognormal);
    EXPECT_FALSE(f.fitted);
    EXPECT_FALSE(f.parameters);
    EXPECT_TRUE(f.refusal.isEmpty());
  }
}

// theta at the rows quoted with the table; beyond it, and at gamma = 1.
TEST(AbundanceTheta, TableRowsAndBeyond) {
  EXPECT_EQ(abundancetheta(0.049), 0);
  EXPECT_NEAR(abundancetheta(0.050), 0, 1e-9);
  EXPECT_NEAR(abundancetheta(0.099), 0.00085, 1e-8);
  EXPECT_NEAR(abundancetheta(0.500), 0.5989, 1e-6);
  EXPECT_NEAR(abundancetheta(0.850), 8.39, 1e-5);
  // SciPy: brentq on gamma(xi) (scripts/thetatable's theta).
  EXPECT_NEAR(abundancetheta(0.86), 9.283300864729323, 1e-8);
  EXPECT_NEAR(abundancetheta(0.95), 34.406949380529284, 1e-7);
  EXPECT_TRUE(std::isnan(abundancetheta(1.0)));
}

// scipy.special.exp1 and scipy.stats.norm.cdf. The polynomial's seven-digit
// constants (0.3989423 for 1/sqrt(2 pi)) add up to 1.5e-7 to its own 7.5e-8.
TEST(AbundanceSpecialFunctions, MatchScipy) {
  const double e1[][2] = {{0.001, 6.331539364136149}, {0.5, 0.5597735947761608}, {1.0, 0.21938393439552062},
                          {1.5, 0.10001958240663265}, {10.0, 4.156968929685325e-06}};
  for (const auto& c : e1) {
    const Texpint E = expint(c[0]);
    EXPECT_NEAR(E.value, c[1], 1e-7 * c[1]) << c[0];
    EXPECT_TRUE(E.refusal.isEmpty()) << c[0];
  }
  EXPECT_EQ(expint(0).value, 0);
  const double cdf[][2] = {{-3, 0.0013498980316300933}, {-1.2, 0.11506967022170822}, {0, 0.5},
                           {0.7, 0.758036347776927}, {2.5, 0.9937903346742238}};
  for (const auto& c : cdf) EXPECT_NEAR(normalprob(c[0]), c[1], 2e-7) << c[0];
}

TEST(AbundanceChisquare, RefusesTooFewBinsAndBadExpectations) {
  const TarrayD bins = onebased({3, 4, 5}), ebins = onebased({3, 0, 5});
  EXPECT_EQ(chsone(bins, ebins, 2, 2).refusal, QStringLiteral("Error in chi-square - too few bins"));
  EXPECT_EQ(chsone(bins, ebins, 3, 1).refusal, QStringLiteral("Error in CHSONE - bad expected number"));
}

}  // namespace
}  // namespace vemra
