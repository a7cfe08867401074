#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include <dialogs/boxcox.h>

#include "../plots/plottesting.h"

namespace vemra {
namespace {

using test::M;

// Twenty positive values with a long right tail, given in an order that is
// not sorted.
const std::vector<double> boxcoxskewed = {5.2,  0.8, 26.0, 1.5, 3.1, 12.6, 1.2, 4.0, 9.1, 2.3,
                                          19.3, 1.9, 6.8,  3.4, 2.6, 15.0, 4.4, 5.9, 7.7, 10.5};

// The values in two columns with missing cells between them, and a "String"
// column, which is no part of the sample.
TcolumnsP boxcoxcolumnsof(const std::vector<double>& values, double scale = 1) {
  std::vector<double> first = {M}, second;
  for (std::size_t i = 0; i < values.size(); ++i) (i < 12 ? first : second).push_back(values[i] * scale);
  second.insert(second.begin() + 3, M);
  TcolumnsP c = test::testcolumns(static_cast<int>(second.size()), {{"a", first}, {"b", second}});
  auto text = std::make_unique<Tcolumn>();
  text->datatype = QStringLiteral("String");
  text->strings = QStringList{QStringLiteral("x"), QStringLiteral("7")};
  text->nall = text->n = 2;
  c->columnlist.insert(c->columnlist.begin() + 1, std::move(text));
  return c;
}

TEST(Boxcox, TheSampleIsEveryKnownValueSorted) {
  const Tboxcoxsample s = boxcoxsample(*boxcoxcolumnsof(boxcoxskewed));
  ASSERT_EQ(s.N, 20);
  EXPECT_EQ(s.minval, 0.8);
  EXPECT_EQ(s.vec[1], 0.8);
  EXPECT_EQ(s.vec[2], 1.2);
  EXPECT_EQ(s.vec[20], 26.0);
  for (std::int32_t i = 2; i <= s.N; ++i) EXPECT_LE(s.vec[i - 1], s.vec[i]);
  EXPECT_TRUE(boxcoxrefusal(s).isEmpty());

  // A minimum of -2 shifts every value by 3.
  const Tboxcoxsample shifted = boxcoxsample(*test::testcolumns(3, {{"a", {4, -2, M}}, {"b", {0}}}));
  EXPECT_EQ(shifted.minval, -2);
  ASSERT_EQ(shifted.N, 3);
  EXPECT_EQ(shifted.vec[1], 1);
  EXPECT_EQ(shifted.vec[2], 3);
  EXPECT_EQ(shifted.vec[3], 7);
}

TEST(Boxcox, TooFewValuesOrNoSpreadAreRefused) {
  const std::pair<std::vector<double>, bool> cases[] = {
      {{}, true}, {{1, 2}, true}, {{5, M, 5, 5}, true}, {{-1, -1, -1}, true}, {{1, 2, 2}, false},
      // Equal within rounding: 0.3 beside 0.1 + 0.2 = 0.30000000000000004,
      // and -1000.3 beside -(1000.1 + 0.2), which the shift to 1 leaves
      // 1.1E-13 apart; values that differ in their 13th digit are not equal.
      {{0.3, 0.1 + 0.2, 0.3}, true}, {{-1000.3, -(1000.1 + 0.2), -1000.3}, true},
      {{1, 1 + 1e-12, 1 + 2e-12}, false}};
  for (const auto& [values, refused] : cases) {
    const Tboxcoxsample s = boxcoxsample(*test::testcolumns(4, {{"a", values}}));
    EXPECT_EQ(boxcoxrefusal(s), refused ? "Box-Cox needs at least three values that are not all equal" : "")
        << values.size() << " " << values.front();
  }
}

// The log-likelihood with variance divisor N - 1 is scipy's boxcox_llf less
// (N/2) ln(N/(N - 1)), with the same maximum. Reference values:
//   x = the values above; corr = 10 * log(20/19)
//   stats.boxcox_llf(l, x) - corr at l = -4, -1, 0, 0.5, 4
//   optimize.minimize_scalar(lambda l: -stats.boxcox_llf(l, x), bounds=(-4, 4),
//                            method='bounded', options={'xatol': 1e-10})
// (stats.boxcox_normmax(x, method='mle') gives 0.028976528772382184.)
// The values times 1e5 have the same optimum and a log-likelihood less by
// 20 ln 1e5; at lambda = -4 their transformed values differ by less than
// the spacing of doubles near 0.25, which must not make the criterion
// infinite (scipy: boxcox_llf(-4, x * 1e5) - corr).
TEST(Boxcox, LikelihoodCurveAndOptimumAsScipy) {
  const Tboxcoxsample s = boxcoxsample(*boxcoxcolumnsof(boxcoxskewed));
  const Tboxcoxcurve curve = optimizelambda(s, Tboxcoxcriterion::likelihood);
  ASSERT_EQ(curve.lambdavec.length(), 82);
  ASSERT_EQ(curve.llvec.length(), 82);
  const std::pair<int, double> points[] = {{1, -117.33246544870627},
                                           {31, -39.243151186860935},
                                           {41, -30.335146656758152},
                                           {46, -32.22617458374814},
                                           {81, -109.13405911451143}};
  for (const auto& [i, ll] : points) {
    EXPECT_EQ(curve.lambdavec[i], (i - 41) / 10.0);
    EXPECT_NEAR(curve.llvec[i], ll, 1e-11 * std::fabs(ll)) << i;
  }
  EXPECT_NEAR(curve.lambda, 0.02897652919493015, 1e-7);
  EXPECT_NEAR(curve.maxll, -30.327729590006417, 1e-11);
  EXPECT_EQ(-boxcoxfunc(s, curve.lambda, Tboxcoxcriterion::likelihood), curve.maxll);

  const Tboxcoxsample large = boxcoxsample(*boxcoxcolumnsof(boxcoxskewed, 1e5));
  const Tboxcoxcurve scaled = optimizelambda(large, Tboxcoxcriterion::likelihood);
  EXPECT_NEAR(scaled.lambda, 0.028976538003805126, 1e-7);
  EXPECT_NEAR(scaled.maxll, -260.586238889411, 1e-10);
  EXPECT_NEAR(scaled.llvec[1], -347.59097474811074, 1e-9);
}

// R (the same algorithm AS R94, to within 1e-9):
//    f <- function(l) shapiro.test(if (l == 0) log(x) else (x^l - 1)/l)$statistic
//    f(-4), f(-1), f(0), f(0.5), f(4);
//    optimize(f, c(-4, 4), maximum = TRUE, tol = 1e-10)
TEST(Boxcox, ShapiroWilkCurveAndOptimumAsR) {
  const Tboxcoxsample s = boxcoxsample(*boxcoxcolumnsof(boxcoxskewed));
  const Tboxcoxcurve curve = optimizelambda(s, Tboxcoxcriterion::shapirowilk);
  const std::pair<int, double> points[] = {{1, 0.337922335186655},
                                           {31, 0.801451777605482},
                                           {41, 0.990073326242057},
                                           {46, 0.944410850034167},
                                           {81, 0.385819954419685}};
  for (const auto& [i, w] : points) EXPECT_NEAR(curve.llvec[i], w, 1e-9) << i;
  EXPECT_NEAR(curve.lambda, 0.0260631636283087, 1e-6);
  EXPECT_NEAR(curve.maxll, 0.990225933861637, 1e-9);
}

// Outside [-4, 4] the function minimised is 1e100.
TEST(Boxcox, TheSearchStaysInsideMinusFourToFour) {
  const Tboxcoxsample s = boxcoxsample(*boxcoxcolumnsof(boxcoxskewed));
  for (double lambda : {-4.000001, 4.5})
    for (Tboxcoxcriterion c : {Tboxcoxcriterion::likelihood, Tboxcoxcriterion::shapirowilk})
      EXPECT_EQ(boxcoxfunc(s, lambda, c), 1e100);
  EXPECT_LT(boxcoxfunc(s, 4, Tboxcoxcriterion::likelihood), 1e100);
}

// (v^lambda - 1)/lambda, ln v at 0, with the sample's shift; missing values
// stay missing and a "String" column gets nothing.
TEST(Boxcox, TransformedValues) {
  EXPECT_DOUBLE_EQ(boxcoxvalue(9, 1, 0.5), 4.0);
  EXPECT_DOUBLE_EQ(boxcoxvalue(2, 1, -1), 0.5);
  EXPECT_DOUBLE_EQ(boxcoxvalue(std::exp(2.0), 1, 0), 2.0);
  EXPECT_DOUBLE_EQ(boxcoxvalue(6, -2, 0.5), 2 * (3 - 1.0));  // (6 + 3)^0.5
  EXPECT_DOUBLE_EQ(boxcoxvalue(-2, -2, 0), 0.0);

  std::vector<TarrayD> values;
  EXPECT_TRUE(boxcoxcolumns(*boxcoxcolumnsof({4, 1, 9, 16, 25, 36, 49, 64, 81, 100, 121, 144, 169, 196, 225, 256}), 1,
                            0.5, values));
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0][1], M);
  EXPECT_EQ(values[0][2], 2.0);
  EXPECT_EQ(values[0][3], 0.0);
  EXPECT_EQ(values[1].length(), 0);
  EXPECT_EQ(values[2][1], 24.0);
  EXPECT_EQ(values[2][4], M);
  // A result too large for a double.
  EXPECT_FALSE(boxcoxcolumns(*test::testcolumns(2, {{"a", {1e-100, 1}}}), 1e-100, -4, values));
}

}  // namespace
}  // namespace vemra
