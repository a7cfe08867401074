#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/roundingzero.h>
#include <numerics/sorting.h>

#include "numericstesting.h"

namespace vemra {
namespace {

using test::mat1;
using test::vec1;
constexpr double m = missingvalue;

TEST(Descriptive, MissingValuesAreSkippedByTheMoments) {
  const TarrayD a = vec1({2, m, 4});
  EXPECT_EQ(vecsum(a), 6.0);
  EXPECT_EQ(vecmean(a), 3.0);
  EXPECT_EQ(vecvariance(a), 2.0);
  EXPECT_EQ(vecvariance(vec1({5})), 0.0);
  EXPECT_EQ(vecmean(vec1({m, m})), 0.0);
  EXPECT_EQ(vecsum(vec1({m})), 0.0);
}

TEST(Descriptive, AllEqualReadsTheValuesNotTheVariance) {
  EXPECT_TRUE(vecallequal(vec1({0.1, m, 0.1, 0.1})));  // whose mean rounds off 0.1
  EXPECT_FALSE(vecallequal(vec1({1e-300, 2e-300})));    // whose variance underflows to 0
  EXPECT_TRUE(vecallequal(vec1({m, 7})));
  EXPECT_TRUE(vecallequal(vec1({})));
  EXPECT_FALSE(vecallequal(vec1({3, m, 3, 4})));
}

// Equal within rounding: a range within rounding of the largest magnitude,
// for any count and in every unit; a million values 0.7 (whose mean is
// off by 8E-12) and 0.1 + 0.2 beside 0.3 among them; values that differ
// in their 13th digit (the certified sets of 1E12 + 0.1 steps) are not.
TEST(Descriptive, EqualWithinRoundingReadsTheRange) {
  const struct {
    std::vector<double> values;
    bool equal;
  } cases[] = {{{0.7, 0.7, 0.7}, true},       {{0.1 + 0.2, 0.3, m}, true}, {{m, 7}, true},
               {{}, true},                    {{0, 0}, true},              {{0, 1e-300}, false},
               {{1e-300, 2e-300}, false},     {{5, 5.000001}, false},      {{-0.3, 0.3}, false},
               {{10000000.2, 10000000.1}, false}, {{1000000000000.4, 1000000000000.3}, false}};
  for (const auto& c : cases)
    for (const double unit : {1.0, 1e-6, 1e100}) {
      TarrayD v(static_cast<std::ptrdiff_t>(c.values.size()) + 1);
      TarrayDD a(v.length(), 3);
      for (std::size_t i = 0; i < c.values.size(); ++i)
        a[i + 1][2] = v[i + 1] = c.values[i] == m ? m : c.values[i] * unit;
      const auto n = static_cast<std::int32_t>(c.values.size());
      EXPECT_EQ(equalwithinrounding(v, n), c.equal) << testing::PrintToString(c.values) << ' ' << unit;
      EXPECT_EQ(columnequalwithinrounding(a, n, 2), c.equal) << testing::PrintToString(c.values) << ' ' << unit;
    }
  TarrayD many(1000001);
  for (std::int32_t i = 1; i <= 1000000; ++i) many[i] = 0.7;
  EXPECT_TRUE(equalwithinrounding(many, 1000000));
}

// Differences take the rounding of their operands: the paired differences
// 1.7 - 1, 2.7 - 2 ... 5.7 - 5 are all 0.7 in exact arithmetic, and in
// binary differ by the rounding of 5.7, which their own size (0.7) would
// take for spread; 1000.7 - 1000 beside 0.7 likewise. A difference of one
// part in 1E13 of its operands is spread.
TEST(Descriptive, DifferencesSpreadWithinTheRoundingOfTheirOperands) {
  const auto spread = [](const std::vector<std::pair<double, double>>& pairs) {
    Troundingspread s;
    for (const auto& [a, b] : pairs) s.add(a - b, std::fmax(std::fabs(a), std::fabs(b)));
    return s.none();
  };
  EXPECT_TRUE(spread({{1.7, 1}, {2.7, 2}, {3.7, 3}, {4.7, 4}, {5.7, 5}}));
  EXPECT_TRUE(spread({{1000.7, 1000}, {0.7, 0}}));
  EXPECT_TRUE(spread({{0.3, 0}, {0.1 + 0.2, 0}}));
  EXPECT_FALSE(spread({{1000.7, 1000}, {1000.7000000001, 1000}}));
  EXPECT_FALSE(spread({{1.5, 1}, {2.75, 2}}));
  EXPECT_TRUE(spread({}));
  Troundingspread undefined;
  undefined.add(std::nan(""));
  EXPECT_FALSE(undefined.none());
}

// Values all equal have no spread, although the sum of 0.1 three times
// over 3 is 0.10000000000000002 and 0.7 ten times 0.7000000000000001: the
// deviations about them are 0, not rounding (which gave a standard
// deviation of 1.2E-16 that the zero checks of the windows took for a spread).
TEST(Descriptive, EqualValuesHaveNoSpread) {
  const TarrayD y = vec1({1, 4, 2, 8, 5, 7, 3, 3, 6, 9});
  for (const double v : {0.1, 0.7, 0.35, 2.3, 4.58, 123.456, 1e-300, 3e140}) {
    for (const int n : {3, 5, 10}) {
      TarrayD x(n + 1);
      for (int i = 1; i <= n; ++i) x[i] = v;
      EXPECT_EQ(vecvariance(x), 0.0) << v << ' ' << n;
      EXPECT_EQ(vecstdev(x), 0.0) << v << ' ' << n;
      EXPECT_EQ(veccovariance(x, y, n), 0.0) << v << ' ' << n;
      EXPECT_EQ(veccorrelation(x, y, n), 0.0) << v << ' ' << n;
      EXPECT_EQ(pearsoncorrelation(y, x, n), 0.0) << v << ' ' << n;
      TarrayDD a(n + 1, 2);
      for (int i = 1; i <= n; ++i) a[i][1] = v;
      EXPECT_EQ(columnsd(a, n, 1, vecmean(x)), 0.0) << v << ' ' << n;
    }
  }
  EXPECT_EQ(vecstdev(vec1({0.7, m, 0.7, 0.7})), 0.0);  // missing cells aside
  EXPECT_GT(vecstdev(vec1({0.7, 0.7, 0.7000000000000001})), 0.0);  // any difference is a spread
}

// Deviations from the label means: exactly 0 where a label's rows are equal
// within rounding in a column (0.7 three times, whose mean 2.1 / 3 rounds
// off 0.7; 0.3 beside 0.1 + 0.2), the plain differences where they vary.
TEST(Descriptive, LabelDeviationsOfEqualValuesAreZero) {
  const TarrayDD x = mat1(7, 2, {0.7, 1, 0.7, 2, 0.7, 4, 0.3, 5, 0.1 + 0.2, 5, 0.3, 5, 8.25, 1.5});
  const std::int32_t labels[] = {0, 1, 1, 1, 2, 2, 2, 3};
  TarrayDD means(4, 3);
  labelmeans(x, 7, 2, labels, 3, means);
  const TarrayDD dev = labeldeviations(x, 7, 2, labels, 3, means);
  for (std::int32_t i = 1; i <= 7; ++i) EXPECT_EQ(dev[i][1], 0.0) << i;
  EXPECT_EQ(dev[1][2], 1 - 7.0 / 3);
  EXPECT_EQ(dev[3][2], 4 - 7.0 / 3);
  EXPECT_EQ(dev[5][2], 0.0);
  EXPECT_EQ(dev[7][2], 0.0);
}

// NIST StRD univariate sets, certified mean and standard deviation; NumAcc4
// differs only in the ninth digit about 1e7.
TEST(Descriptive, MeanAndStandardDeviationMatchTheCertifiedValues) {
  struct Tcase {
    const char* file;
    double mean, sd;
  };
  for (const Tcase& c : {Tcase{"Lew.dat", -177.435000000000, 277.332168044316},
                         Tcase{"Michelso.dat", 299.852400000000, 0.0790105478190518},
                         Tcase{"NumAcc4.dat", 10000000.2, 0.1}}) {
    const TarrayD y = test::readunivariate(c.file);
    ASSERT_GT(y.length(), 100) << c.file;
    EXPECT_NEAR(vecmean(y), c.mean, 1e-13 * std::fabs(c.mean)) << c.file;
    EXPECT_NEAR(vecstdev(y), c.sd, 1e-8 * c.sd) << c.file;
    EXPECT_NEAR(std::sqrt(veccovariance(y, y, static_cast<std::int32_t>(y.length() - 1))), c.sd, 1e-8 * c.sd)
        << c.file;
  }
}

TEST(Descriptive, CovarianceSkipsIncompletePairsAndSurvivesALargeOffset) {
  EXPECT_DOUBLE_EQ(veccovariance(vec1({1, 2, 3, m}), vec1({2, 4, 6, 8}), 4), 2.0);
  // Time stamps around 1.7e9 s: the one-pass form loses every digit here.
  const TarrayD x = vec1({1.7e9 + 1, 1.7e9 + 2, 1.7e9 + 3, 1.7e9 + 4});
  const TarrayD y = vec1({1.7e9 + 2, 1.7e9 + 1, 1.7e9 + 4, 1.7e9 + 3});
  EXPECT_DOUBLE_EQ(veccovariance(x, y, 4), 1.0);  // R: cov(1:4, c(2,1,4,3))
}

// The spread in any unit is the spread times the unit: the standard
// deviation of values near 1E-298 is a number although their variance (near
// 1E-596) is not, and the variance of values near 1E100 does not overflow.
TEST(Descriptive, SpreadFollowsTheUnit) {
  const TarrayD x = vec1({2.5, m, 7.25, 1.0, 4.5, 9.75}), y = vec1({1.5, m, 2.0, 6.5, 3.25, 8.0});
  const double sd = vecstdev(x), var = vecvariance(x), cov = veccovariance(x, y, 6);
  for (double unit : test::dataunits) {
    const TarrayD xu = test::timesunit(x, unit), yu = test::timesunit(y, unit);
    EXPECT_NEAR(vecstdev(xu), sd * unit, 1e-14 * sd * unit) << unit;
    EXPECT_NEAR(vecvariance(xu), var * unit * unit, 1e-14 * var * unit * unit) << unit;
    EXPECT_NEAR(veccovariance(xu, yu, 6), cov * unit * unit, 1e-14 * cov * unit * unit) << unit;
  }
}

// Points on a line, in decimals that no binary fraction holds: r is exactly
// -1 or 1, not a few eps short of it.
TEST(Descriptive, PointsOnALineCorrelateExactly) {
  TarrayD x(21), falling(21), rising(21);
  const double a[3] = {2.1, 3.5, 4.2}, b[3] = {4.9, 2.8, 1.75};
  for (int i = 1; i <= 20; ++i) {
    x[i] = a[(i - 1) % 3];
    falling[i] = b[(i - 1) % 3];
    rising[i] = 1.4 * x[i];
  }
  EXPECT_EQ(pearsoncorrelation(x, falling, 20), -1.0);
  EXPECT_EQ(pearsoncorrelation(x, rising, 20), 1.0);
  EXPECT_EQ(veccorrelation(falling, x, 20), -1.0);
}

TEST(Descriptive, MedianSelectsOnACopy) {
  TarrayD odd = vec1({3, 1, 2});
  EXPECT_EQ(vecmedian(odd), 2.0);
  EXPECT_EQ(odd[1], 3.0);
  EXPECT_EQ(vecmedian(vec1({4, 1, 3, 2})), 2.5);
  EXPECT_EQ(vecmedian(vec1({1, m, 2})), 2.0);  // a missing value counts as a large number
  EXPECT_TRUE(std::isnan(vecmedian(TarrayD(1))));
}

TEST(Descriptive, ShapeAndMeansAgreeWithTheirReferences) {
  const TarrayD y = test::readunivariate("Michelso.dat");
  // SciPy: skew(y, bias=False), kurtosis(y, bias=False), gmean(y), hmean(y)
  EXPECT_NEAR(vecskewness(y), -0.018538863774755665, 1e-10);
  EXPECT_NEAR(veckurtosis(y), 0.3396845984201926, 1e-10);
  EXPECT_NEAR(vecgeomean(y), 299.8523896944955, 1e-10);
  EXPECT_NEAR(vecharmmean(y), 299.85237938895756, 1e-10);

  EXPECT_EQ(vecskewness(vec1({4, 4, 4})), 0.0);
  EXPECT_EQ(vecskewness(vec1({1, 5})), 0.0);
  // Symmetric samples, also with decimals and near 1e140: no rounding residue.
  EXPECT_EQ(vecskewness(vec1({1.1, 2.2, 3.3})), 0.0);
  EXPECT_EQ(vecskewness(vec1({1e140, 3e140, 2e140, 2e140})), 0.0);
  // Three values: sum z^4 / 3 - 3 with z from the mean 2 and sd 1.
  EXPECT_DOUBLE_EQ(veckurtosis(vec1({1, 2, 3})), 2.0 / 3.0 - 3.0);
  EXPECT_DOUBLE_EQ(vecgeomean(vec1({1, 4})), 2.0);
  EXPECT_EQ(vecgeomean(vec1({2, 0, 3})), 0.0);
  EXPECT_EQ(vecharmmean(vec1({2, 0, 3})), 0.0);
}

TEST(Descriptive, PercentileInterpolatesBetweenOrderStatistics) {
  const TarrayD a = vec1({1, 2, 3, 4});
  EXPECT_DOUBLE_EQ(vecpercentile(a, 0.25), 1.25);
  EXPECT_DOUBLE_EQ(vecpercentile(a, 0.75), 3.75);
  EXPECT_EQ(vecpercentile(a, 0.1), 1.0);
  EXPECT_EQ(vecpercentile(a, 0.9999), 4.0);
  EXPECT_EQ(vecpercentile(vec1({6}), 0.5), 6.0);

  TarrayD y = test::readunivariate("Michelso.dat");
  heapsort(static_cast<std::int32_t>(y.length() - 1), y);
  // R: quantile(y, c(0.1, 0.25, 0.75), type = 6)
  EXPECT_NEAR(vecpercentile(y, 0.1), 299.76, 1e-9);
  EXPECT_NEAR(vecpercentile(y, 0.25), 299.8025, 1e-9);
  EXPECT_NEAR(vecpercentile(y, 0.75), 299.8975, 1e-9);
}

}  // namespace
}  // namespace vemra
