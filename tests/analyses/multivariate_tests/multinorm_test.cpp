#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include <analyses/multivariate_tests/multinorm.h>
#include <numerics/interrupt.h>

#include "multitesting.h"

namespace vemra {
namespace {

using test::groupedselection;

Tmultinorm multinormof(const std::vector<std::vector<double>>& rows, const std::vector<std::int32_t>& groups,
                       bool within) {
  const Tmyarray a = groupedselection(rows, groups);
  return multinormtest(multinormdata(a, within), a.numrows, a.numcolumns);
}

// R, from the formulas with the n - 1 covariance (the mnormt and psych
// packages are not installed): X <- scale(x, scale = FALSE);
// D <- X %*% solve(cov(x)) %*% t(X); b1 <- sum(D^3)/n^2; b2 <-
// sum(diag(D)^2)/n; p values by pchisq and 2 * pnorm(-abs(z)); Doornik-Hansen
// transcribed in R (eigen of cov2cor, y_r = H x_r). Within groups on the
// residuals from the group means of factor A.
TEST(Multinorm, MardiaAndDoornikHansenAgreeWithR) {
  struct Tcase {
    bool within;
    double b1p, A, pA, Ac, pAc, b2p, z, pz, Ep, pEp;
  };
  const Tcase cases[] = {{false, 1.2967983441505, 3.8903950324514, 0.9521560051509, 4.9278337077717, 0.8959463217789,
                          10.7042357845423, -1.6637423265701, 0.0961639338328, 3.853939201406, 0.696434649798},
                         {true, 1.691713885954, 5.075141657862, 0.886102244213, 6.428512766625, 0.778069055719,
                          11.958456959723, -1.177984554176, 0.238802763998, 5.344253746261, 0.500476891251}};
  for (const Tcase& c : cases) {
    const Tmultinorm t = multinormof(test::crossedrows(), test::crossedA, c.within);
    ASSERT_TRUE(t.computed);
    EXPECT_TRUE(t.warnings.isEmpty());
    EXPECT_NEAR(t.b1p, c.b1p, 1e-11);
    EXPECT_NEAR(t.A, c.A, 1e-10);
    EXPECT_NEAR(t.Acorrected, c.Ac, 1e-10);
    EXPECT_EQ(t.df, 10);
    EXPECT_NEAR(t.b2p, c.b2p, 1e-10);
    EXPECT_NEAR(t.z, c.z, 1e-10);
    EXPECT_NEAR(t.Ep, c.Ep, 1e-9);
    for (const auto& [p, expected] : {std::pair{t.pA, c.pA}, {t.pAcorrected, c.pAc}, {t.pz, c.pz}, {t.pEp, c.pEp}})
      EXPECT_NEAR(p, expected, 1e-6);
    EXPECT_TRUE(t.omnibus);
  }
}

// The rows in another unit: the same statistics, and the same refusals of a
// constant column and of twin columns; near 1E-16 and 1E-150 every column's
// variance fell below the zero-variance threshold and near 1E-298
// underflowed.
TEST(Multinorm, TheSameTestsInEveryUnit) {
  const Tmultinorm own = multinormof(test::crossedrows(), test::crossedA, false);
  std::vector<std::vector<double>> twin = test::crossedrows(), constant = test::crossedrows();
  for (auto& row : twin) row = {row[0], row[1], row[1]};
  for (auto& row : constant) row[2] = 4;
  const std::vector<std::int32_t> groups(18, 1);
  // Times 1E-17 or 2^-60 the variances are near 1E-34, which were taken for
  // none (below 1e-30 in the data's unit).
  std::vector<double> units(std::begin(test::otherunits), std::end(test::otherunits));
  units.insert(units.end(), {1e-17, 0x1p-60, 0x1p-40, 0x1p40});
  for (double unit : units) {
    SCOPED_TRACE(unit);
    const Tmultinorm t = multinormof(test::scaledrows(test::crossedrows(), unit), test::crossedA, false);
    ASSERT_TRUE(t.computed);
    EXPECT_TRUE(t.warnings.isEmpty());
    for (auto [value, reference] : {std::pair{t.b1p, own.b1p}, {t.pA, own.pA}, {t.b2p, own.b2p}, {t.pz, own.pz},
                                    {t.Ep, own.Ep}, {t.pEp, own.pEp}})
      EXPECT_NEAR(value, reference, 1e-10 * std::fabs(reference));
    EXPECT_FALSE(multinormof(test::scaledrows(twin, unit), groups, false).computed);
    EXPECT_EQ(multinormof(test::scaledrows(constant, unit), groups, false).warnings,
              QStringList{"Data contains column with zero variance"});
  }
}

// Columns in units far apart (the first near 1E-300, the second near 1E140):
// the tests do not change when a column is scaled, and each is taken in its
// own power-of-two unit. In one unit for all the first column underflowed to
// 0 and was refused as without variance, or failed as singular.
TEST(Multinorm, ColumnsInUnitsFarApart) {
  const Tmultinorm own = multinormof(test::crossedrows(), test::crossedA, false);
  std::vector<std::vector<double>> rows = test::crossedrows();
  for (auto& row : rows) row = {row[0] * 1e-300, row[1] * 1e140, row[2]};
  const Tmultinorm t = multinormof(rows, test::crossedA, false);
  ASSERT_TRUE(t.computed);
  EXPECT_TRUE(t.warnings.isEmpty());
  for (auto [value, reference] : {std::pair{t.b1p, own.b1p}, {t.b2p, own.b2p}, {t.Ep, own.Ep}, {t.pEp, own.pEp}})
    EXPECT_NEAR(value, reference, 1e-10 * std::fabs(reference));
}

// Seven rows make omega^2 exactly 1: the omnibus fails, Mardia's tests stand.
TEST(Multinorm, SevenRowsFailTheOmnibusOnly) {
  std::vector<std::vector<double>> rows(test::crossedrows().begin(), test::crossedrows().begin() + 7);
  const Tmultinorm t = multinormof(rows, std::vector<std::int32_t>(7, 1), false);
  EXPECT_TRUE(t.computed);
  EXPECT_FALSE(t.omnibus);
  EXPECT_EQ(t.warnings, QStringList{"Omnibus test failed"});
  EXPECT_GT(t.b2p, 0);
}

TEST(Multinorm, DegenerateDataStopWithTheirMessage) {
  std::vector<std::vector<double>> twin = test::crossedrows(), constant = test::crossedrows();
  for (auto& row : twin) row = {row[0], row[1], row[1]};
  for (auto& row : constant) row[2] = 4;
  const std::vector<std::int32_t> groups(18, 1);
  const Tmultinorm rank = multinormof(twin, groups, false);
  EXPECT_FALSE(rank.computed);
  EXPECT_EQ(rank.warnings, QStringList{"Data do not have full rank. Suggest "
                                       "run test on PCA scores, first 2 axes"});
  EXPECT_EQ(multinormof(constant, groups, false).warnings, QStringList{"Data contains column with zero variance"});
  // A column of one value that its mean does not hold exactly, in any unit:
  // the deviations are rounding, whose squares were compared with 1e-30 in
  // the data's unit, and the tests ran on them.
  for (const double value : {0.7, 12345.6, 0.7e-12, 0.7e12, 0x1p-50}) {
    for (auto& row : constant) row[2] = value;
    EXPECT_EQ(multinormof(constant, groups, false).warnings, QStringList{"Data contains column with zero variance"})
        << value;
  }
  // Within-groups without a group column leaves nothing but zeros.
  EXPECT_EQ(multinormof(test::crossedrows(), std::vector<std::int32_t>(18, 0), true).warnings,
            QStringList{"Data contains column with zero variance"});
}

// More columns than rows: the centred rows' rank is below n (n - groups
// within groups), and the refusal names it as the p x p decomposition does,
// found from the n x n products without that decomposition's sweeps over p
// (the checks for a stop count the rows swept).
TEST(Multinorm, MoreColumnsThanRowsAreRefusedAtOnce) {
  struct Tcase {
    std::int32_t n, p;
    bool within;
    const char* axes;
  };
  for (const Tcase& c : {Tcase{6, 300, false, "5"}, Tcase{6, 300, true, "4"}, Tcase{10, 11, false, "9"}}) {
    std::mt19937 gen(3);
    std::normal_distribution<double> z(0, 1);
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(c.n), std::vector<double>(c.p));
    for (auto& row : rows)
      for (double& x : row) x = z(gen);
    std::vector<std::int32_t> groups;
    for (std::int32_t r = 0; r < c.n; ++r) groups.push_back(r < c.n / 2 ? 1 : 2);
    int checks = 0;
    const Tinterruptscope counting([&checks] { ++checks; });
    const Tmultinorm t = multinormof(rows, groups, c.within);
    EXPECT_FALSE(t.computed);
    EXPECT_EQ(t.warnings, QStringList{QStringLiteral("Data do not have full rank. Suggest run test on PCA scores, "
                                                     "first %1 axes")
                                          .arg(QLatin1String(c.axes))})
        << c.n << " x " << c.p;
    if (c.p > 100) {
      EXPECT_LT(checks, c.p) << c.n << " x " << c.p;
    }
  }
}

// A column without spread is read from its values, over the whole column or
// within each group: a hundred values 0.7 have a mean 1.9E-15 off their
// value (1.4E-15 of it as a standard deviation, above the 1E-15 of the
// largest value that was taken for none), and the tests ran on those
// deviations where a hundred values 0.5 are refused.
TEST(Multinorm, ColumnsWithoutSpreadAmongManyRowsAreRefused) {
  for (const double unit : {0.5, 0.7, 0.1}) {
    std::vector<std::vector<double>> overall, bygroup;
    std::vector<std::int32_t> groups;
    for (int r = 0; r < 200; ++r) {
      const double x = (r % 7 + 0.25 * (r % 3)) * unit, y = ((r * 5) % 11) * unit;
      overall.push_back({x, y, unit});
      bygroup.push_back({x, y, (r % 2 ? 3.25 : 1.5) * unit});
      groups.push_back(r % 2 + 1);
    }
    EXPECT_EQ(multinormof(overall, groups, false).warnings, QStringList{"Data contains column with zero variance"})
        << unit;
    EXPECT_EQ(multinormof(bygroup, groups, true).warnings, QStringList{"Data contains column with zero variance"})
        << unit;
    EXPECT_TRUE(multinormof(bygroup, groups, false).computed) << unit;
  }
}

// Rows symmetric about their centre have no multivariate skewness: the sum
// of the cubes of x_r' S^-1 x_s cancels in exact arithmetic, and its residue
// in decimals (1E-17, or a negative one, which was taken for ill-conditioned
// data and replaced by 0.0001) is 0, as it is in halves.
TEST(Multinorm, SymmetricRowsHaveNoSkewness) {
  const std::vector<std::vector<double>> halves = {{0.5, 1.5},  {1.5, 0.5},   {-0.5, -1.5}, {-1.5, -0.5},
                                                   {2.5, -0.25}, {-2.5, 0.25}, {0.75, 1},    {-0.75, -1}};
  for (const double unit : {1.0, 0.1, 0.7, 1.4, 0.6}) {
    const Tmultinorm t = multinormof(test::scaledrows(halves, unit), std::vector<std::int32_t>(8, 1), false);
    ASSERT_TRUE(t.computed) << unit;
    EXPECT_TRUE(t.warnings.isEmpty()) << unit;
    EXPECT_EQ(t.b1p, 0.0) << unit;
    EXPECT_EQ(t.A, 0.0) << unit;
    EXPECT_EQ(t.pA, 1.0) << unit;
  }
}

}  // namespace
}  // namespace vemra
