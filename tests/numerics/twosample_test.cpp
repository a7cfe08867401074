#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include <numerics/descriptive.h>
#include <numerics/pseudoinverse.h>
#include <numerics/random.h>
#include <numerics/twosample.h>

#include "numericstesting.h"

namespace vemra {
namespace {

using test::mat1;
using test::vec1;

const TarrayD samplea = vec1({5.1, 4.8, 6.2, 5.9, 5.5, 6.8, 4.9, 5.3});
const TarrayD sampleb = vec1({6.5, 7.1, 5.8, 6.9, 7.4, 6.1, 7.8, 6.6, 7.0, 5.9, 7.3});
// R: mean() and var() of the two samples.
constexpr double meana = 5.5625, vara = 0.47982142857142862;
constexpr double meanb = 6.7636363636363637, varb = 0.41654545454545455;

// R: t.test(a, b, var.equal = TRUE), t.test(a, b), var.test(a, b).
TEST(TwoSampleT, PooledWelchAndFMatchTheReference) {
  double t, p, df;
  EXPECT_NEAR(ttestpooled(vara, varb, meana, meanb, 8, 11, t, p), 0.0011884072545536885, 1e-6 * 0.0011884);
  EXPECT_NEAR(t, -3.8855366948885965, 1e-13);
  EXPECT_NEAR(ttestwelch(vara, varb, meana, meanb, 8, 11, t, p, df), 0.0016871049143688886, 1e-6 * 0.0016871);
  EXPECT_NEAR(t, -3.8399184748269874, 1e-13);
  EXPECT_NEAR(df, 14.565240626517772, 1e-12);
  // The larger variance goes on top whichever sample it belongs to.
  for (bool swap : {false, true}) {
    double f, df1, df2;
    if (swap) ftest(varb, vara, 11, 8, f, p, df1, df2);
    else ftest(vara, varb, 8, 11, f, p, df1, df2);
    EXPECT_NEAR(f, 1.1519065286524912, 1e-14);
    EXPECT_EQ(df1, 7.0);
    EXPECT_EQ(df2, 10.0);
    EXPECT_NEAR(p, 0.81085671979977025, 1e-6);
  }
}

// Twice the smaller tail keeps its digits where the other tail rounds to 1.
// R: 2 * pf(100, 29, 29, lower.tail = FALSE), 2 * pf(4, 9, 200, lower.tail = FALSE).
TEST(TwoSampleT, FTestKeepsASmallP) {
  double f, p, df1, df2;
  ftest(100.0, 1.0, 30, 30, f, p, df1, df2);
  EXPECT_NEAR(p, 6.02093690875289e-22, 1e-6 * 6.02093690875289e-22);
  ftest(1.0, 4.0, 201, 10, f, p, df1, df2);
  EXPECT_NEAR(p, 0.000203933620136958, 1e-6 * 0.000203933620136958);
}

TEST(TwoSampleT, EqualMeansAndVariancesGivePOne) {
  double t, p, f, df1, df2;
  ttestpooled(2.0, 3.0, 4.0, 4.0, 5, 7, t, p);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(p, 1.0);
  ftest(2.5, 2.5, 6, 6, f, p, df1, df2);
  EXPECT_EQ(f, 1.0);
  EXPECT_NEAR(p, 1.0, 1e-12);
}

// R: the exact permutation p over all choose(8, 4) (means) and
// choose(10, 5) (variances of the centred samples) splits with combn.
TEST(PermutationTests, ApproachTheExactPermutationP) {
  const TarrayD x = vec1({1.2, 2.3, 3.1, 4.8}), y = vec1({3.9, 5.2, 6.0, 4.4});
  seedrandom(1);
  double p = 0.0;
  permttest(x, y, 2.025, p, 20000);
  EXPECT_NEAR(p, 0.085714285714285715, 0.006);
  permttest(x, y, 0.0, p, 100);
  EXPECT_EQ(p, 1.0);
  const TarrayD u = vec1({1.0, 5.0, 2.5, 7.0, 0.5}), v = vec1({3.0, 3.4, 2.8, 3.9, 3.1});
  permftest(u, v, 41.393442622950822, p, 20000);
  EXPECT_NEAR(p, 0.015873015873015872, 0.004);
  // The same shuffles of the samples times 2^-565 (near 1E-170) count alike:
  // their variances underflowed to 0 and no shuffle was valid (p 1).
  seedrandom(3);
  permftest(u, v, 41.393442622950822, p, 2000);
  TarrayD us = u, vs = v;
  for (std::ptrdiff_t i = 1; i < us.length(); ++i) us[i] = std::ldexp(us[i], -565), vs[i] = std::ldexp(vs[i], -565);
  seedrandom(3);
  double small = 0.0;
  permftest(us, vs, 41.393442622950822, small, 2000);
  EXPECT_EQ(small, p);
}

// A shuffle that restores the observed split (or its mirror) sums its
// values in another order, which can round below the observed statistic:
// it still reaches it. In exact arithmetic 2 of the choose(6, 3) = 20
// splits reach each observed statistic (enumerated with Python's
// fractions), so both p approach 0.1; counted exactly, two thirds of the
// orders of those splits were lost and p came out near 0.04.
TEST(PermutationTests, ASplitEqualToTheObservedOneReachesIt) {
  const TarrayD x = vec1({0.2, 0.8, 0.9}), y = vec1({1.8, 1.8, 1.0});
  seedrandom(1);
  double p = 0.0;
  permttest(x, y, std::fabs(vecmean(x) - vecmean(y)), p, 20000);
  EXPECT_NEAR(p, 0.1, 0.006);
  const TarrayD u = vec1({1.1, 2.4, 2.3}), v = vec1({0.35, 0.33, 0.38});
  permftest(u, v, vecvariance(u) / vecvariance(v), p, 20000);
  EXPECT_NEAR(p, 0.1, 0.006);
}

// Whether a shuffled group has spread is read from its centred values, not
// from a variance against the data's magnitude: samples that differ in
// their 13th digit (steps of 2^-30 on 1024 and 2048, exact in binary) keep
// their spread, and every shuffle counts as on the steps alone, where a
// variance below (1E-12 x 2048)^2 was taken for no spread and p came out 1.
TEST(PermutationTests, VariancesOfValuesThatDifferInTheirThirteenthDigit) {
  const double step = std::ldexp(1.0, -30);
  const TarrayD x = vec1({0, 1, 3, 4}), y = vec1({0, 2, 5, 9});
  TarrayD xs = x, ys = y;
  for (std::ptrdiff_t i = 1; i <= 4; ++i) xs[i] = 1024 + step * x[i], ys[i] = 2048 + step * y[i];
  const double f = vecvariance(y) / vecvariance(x);
  seedrandom(2);
  double p = 0.0;
  permftest(x, y, f, p, 2000);
  seedrandom(2);
  double offset = 0.0;
  permftest(xs, ys, f, offset, 2000);
  EXPECT_LT(p, 1.0);
  EXPECT_EQ(offset, p);
}

TEST(PermutationTests, EachShuffleDrawsOneUniformPerPositionFromTheSeededStream) {
  const TarrayD x = vec1({1, 2, 3}), y = vec1({4, 5});
  seedrandom(7);
  for (int i = 0; i < 2 * 4; ++i) randomuniform();
  const double expected = randomuniform();
  seedrandom(7);
  double p;
  permttest(x, y, 1.0, p, 2);
  EXPECT_EQ(randomuniform(), expected);
  seedrandom(7);
  permftest(x, y, 1.0, p, 2);
  EXPECT_EQ(randomuniform(), expected);
}

// R: ks.test(x, y)$statistic; SciPy: kstwobign.sf((ne + 0.12 + 0.11/ne) d).
TEST(KolmogorovSmirnov, TakesTheDifferenceAfterRunsOfTiedValues) {
  struct Tcase {
    TarrayD x, y;
    double d, p;
  };
  const Tcase cases[] = {
      {samplea, sampleb, 0.625, 0.029494620106123543},
      // A run of 3s in both samples: 0.4 in the middle of the run, 1/3 after it.
      {vec1({1, 3, 3, 3, 6}), vec1({0.5, 3, 3}), 1.0 / 3.0, 0.9471307282400269},
      {vec1({2, 1, 3}), vec1({3, 1, 2}), 0.0, 1.0},
  };
  for (const auto& c : cases) {
    TarrayD x = c.x, y = c.y;
    const auto na = static_cast<std::int32_t>(x.length() - 1), nb = static_cast<std::int32_t>(y.length() - 1);
    double d, p;
    kstwosample(na, nb, x, y, d, p);
    EXPECT_NEAR(d, c.d, 1e-15);
    EXPECT_NEAR(p, c.p, 1e-7);
    for (std::int32_t i = 2; i <= na; ++i) EXPECT_LE(x[i - 1], x[i]);  // sorted in place
  }
}

// SciPy: epps_singleton_2samp(x, y, t = (0.4, 0.8) * (iqr(pooled)/2) / s),
// s the half interquartile range by the quartile rule used here.
// Values equal within rounding across the samples are tied as identical
// ones are: the decimal twin (times 0.1, 0.3 beside 0.1 + 0.2) gives the
// exact values' U and p, to the last digit.
TEST(MannWhitney, TiesValuesEqualWithinRoundingAsIdenticalOnes) {
  double p = 0, u = 0, ptwin = 0, utwin = 0;
  mannwhit(vec1({1, 3, 2, 6}), vec1({3, 4, 5, 6, 7}), 4, 5, p, u);
  mannwhit(vec1({0.1, 0.3, 0.2, 0.6}), vec1({0.1 + 0.2, 0.4, 0.5, 0.2 + 0.4, 0.7}), 4, 5, ptwin, utwin);
  EXPECT_EQ(utwin, u);
  EXPECT_EQ(ptwin, p);
}

TEST(EppsSingleton, MatchesTheReference) {
  TarrayD x(31), y(29);
  for (int i = 1; i <= 30; ++i) x[i] = 2.0 * std::sin(i) + i / 10.0;
  for (int i = 1; i <= 28; ++i) y[i] = 1.5 * std::cos(i) + i / 12.0;
  // Three distinct values: the covariance has rank 2, and rounding noise
  // must not count as two more degrees of freedom.
  const TarrayD x3 = vec1({1, 2, 3, 1, 1, 2, 1, 3, 1, 2, 1, 1, 2, 3, 1, 1, 2, 1, 1, 3, 2, 1, 1, 2, 1, 1, 3, 1, 2, 1});
  const TarrayD y3 = vec1({1, 2, 3, 3, 1, 2, 1, 3, 2, 3, 1, 1, 2, 3, 3, 2, 1, 1, 3, 3, 2, 1, 1, 1, 3, 2, 2, 3, 2, 1});
  struct Tcase {
    const TarrayD* x;
    const TarrayD* y;
    double w, p;
  };
  const Tcase cases[] = {
      {&samplea, &sampleb, 9.649067123048008, 0.04677274392162836},  // small-sample correction
      {&x, &y, 3.8281345239575937, 0.4297646816284485},
      {&x3, &y3, 3.170312115999017, 0.2049158118697294},
  };
  for (const auto& c : cases) {
    double w, p;
    eppssingleton(static_cast<std::int32_t>(c.x->length() - 1), static_cast<std::int32_t>(c.y->length() - 1), *c.x,
                  *c.y, w, p);
    EXPECT_NEAR(w, c.w, 1e-9 * c.w);
    EXPECT_NEAR(p, c.p, 1e-6 * c.p);
  }
}

TEST(EppsSingleton, RefusesSamplesWithoutSpreadScaleOrFourValues) {
  double w, p;
  eppssingleton(2, 2, vec1({3, 3}), vec1({3, 3}), w, p);
  EXPECT_EQ(w, std::numeric_limits<double>::infinity());
  EXPECT_EQ(p, 1.0);
  eppssingleton(2, 1, vec1({1, 2}), vec1({3}), w, p);
  EXPECT_EQ(w, missingvalue);
  EXPECT_EQ(p, 1.0);
  eppssingleton(5, 4, vec1({1, 1, 1, 1, 5}), vec1({1, 1, 1, 2}), w, p);  // both quartiles 1
  EXPECT_EQ(w, missingvalue);
  EXPECT_EQ(p, 1.0);
  // Each sample constant: a covariance of rank 0, which gave W2 0 and p 1
  // ("not significantly different") for samples that do not overlap.
  for (const auto& [x, y] : {std::pair{vec1({5, 5, 5}), vec1({1, 1, 1})},
                             std::pair{vec1({3, 3, 3, 3, 3, 3}), vec1({5, 5, 5, 5, 5, 5})},
                             std::pair{vec1({0.7, 0.7, 0.7}), vec1({0.1, 0.1, 0.1})}}) {
    eppssingleton(static_cast<std::int32_t>(x.length() - 1), static_cast<std::int32_t>(y.length() - 1), x, y, w, p);
    EXPECT_EQ(w, missingvalue) << x[1] << ' ' << y[1];
    EXPECT_EQ(p, 1.0);
  }
}

// NumPy: linalg.pinv and linalg.matrix_rank.
TEST(PseudoInverse, CutsRoundingNoiseFromTheRank) {
  TarrayDD a = mat1(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  const double expected[3][3] = {{-0.6388888888888883, -0.1666666666666661, 0.30555555555555514},
                                 {-0.0555555555555556, 0.0, 0.05555555555555558},
                                 {0.5277777777777772, 0.16666666666666616, -0.19444444444444398}};
  TarrayDD ainv;
  std::int32_t rank = 0;
  ASSERT_TRUE(pseudoinverse(a, 3, ainv, rank));
  EXPECT_EQ(rank, 2);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(ainv[i][j], expected[i - 1][j - 1], 1e-13) << i << j;
  TarrayDD d = mat1(2, 2, {2, 0, 0, 0});
  ASSERT_TRUE(pseudoinverse(d, 2, ainv, rank));
  EXPECT_EQ(rank, 1);
  EXPECT_DOUBLE_EQ(ainv[1][1], 0.5);
  EXPECT_EQ(ainv[1][2], 0.0);
  EXPECT_EQ(ainv[2][1], 0.0);
  EXPECT_EQ(ainv[2][2], 0.0);
}

}  // namespace
}  // namespace vemra
