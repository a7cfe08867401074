#include <gtest/gtest.h>

#include <analyses/regression/linmultimulti.h>
#include <analyses/regression/linmultimultitable.h>
#include <analyses/regression/multiplereg.h>
#include <numerics/series.h>

#include "linearmodeltesting.h"

namespace vemra {
namespace {

// Two dependents (y with a missing cell, y2) on x1 and x2.
Tmyarray multimultifixture() {
  Tmyarray a = test::linearrecord({test::modely, test::modely2, test::modelx1, test::modelx2},
                                  {"y", "y2", "x1", "x2"});
  imputecolmeans(a.arr);
  return a;
}

// R, on the mean-imputed data: full <- lm(cbind(y, y2) ~ x1 + x2, d);
// anova(full, lm(cbind(y, y2) ~ 1, d), test = "Wilks") for the overall test,
// anova(full, update(full, . ~ . - x1), test = "Wilks") (and - x2) for the
// partial ones, summary(lm(y2 ~ x1 + x2, d)) for the second dependent with
// pf(26.402039129857, 2, 5, lower.tail = FALSE) = 0.002200538.
TEST(MultivariateMultipleRegression, WilksTestsAgreeWithAnovaOfNestedModels) {
  const Tmyarray a = multimultifixture();
  const Tmultimultiresult r = multimultiregression(a, 2);
  const Tmultimultitable t = multimultitable(r, a.colnames, QLatin1Char('.'));
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_TRUE(r.warnings.isEmpty());
  ASSERT_EQ(r.overall.state, Twilks::complete);
  EXPECT_NEAR(r.overall.lambda, 0.01106725018, 1e-10);
  EXPECT_NEAR(r.overall.F, 17.01122631, 1e-7);
  EXPECT_EQ(r.df1, 4);
  EXPECT_NEAR(r.df2, 8, 1e-12);
  EXPECT_NEAR(r.overall.p, 0.00056088, 1e-8);
  EXPECT_EQ(t.lambdatext, "0.01107");
  EXPECT_EQ(t.df1text, "4");
  EXPECT_EQ(t.df2text, "8");
  const double partial[2][3] = {{0.1455440603, 11.74154326, 0.021183}, {0.7617003283, 0.6257045267, 0.58019}};
  for (int j = 0; j < 2; ++j) {
    SCOPED_TRACE(j);
    ASSERT_EQ(r.partial[j].state, Twilks::complete);
    EXPECT_NEAR(r.partial[j].lambda, partial[j][0], 1e-9);
    EXPECT_NEAR(r.partial[j].F, partial[j][1], 1e-7);
    EXPECT_NEAR(r.partial[j].p, partial[j][2], 1e-5);
  }
  EXPECT_NEAR(r.depr2[1], 0.913500912902, 1e-10);
  EXPECT_NEAR(r.depF[1], 26.402039129857, 1e-8);

  // The grid: p + depn (p + 2) + 6 rows under three merged headings.
  ASSERT_EQ(t.rows.size(), 16u);
  EXPECT_EQ(t.headings, (std::vector<int>{0, 4, 8}));
  EXPECT_EQ(t.rows[0][0], "Tests on independent variables");
  EXPECT_EQ(t.rows[1], (QStringList{"", "Wilks lambda", "F", "df1", "df2", "p", ""}));
  EXPECT_EQ(t.rows[2][0], "x1");
  EXPECT_EQ(t.rows[2][3], "2");
  EXPECT_EQ(t.rows[2][4], "4");
  EXPECT_EQ(t.rows[4][0], "Tests on dependent variables");
  EXPECT_EQ(t.rows[7], (QStringList{"y2", "0.9135", "26.4", "2", "5", "0.002201", ""}));
  EXPECT_EQ(t.rows[9], (QStringList{"", "", "Coeff.", "Std.err.", "t", "p", "R^2"}));
  // R: coef(summary(lm(y2 ~ x1 + x2, d))).
  EXPECT_EQ(t.rows[13], (QStringList{"y2", "Constant", "-0.1549", "0.47806", "-0.32402", "0.75904", ""}));
  EXPECT_EQ(t.rows[14][0], "");
  EXPECT_EQ(t.rows[14][1], "x1");
  EXPECT_EQ(t.rows[14][3], "0.22417");
}

// Wilks' lambda does not change when the data are scaled: values of 1e140,
// whose sums of squares and products reach 1e280, and values near 1E-298,
// whose squares underflow, give the same tests and coefficients.
TEST(MultivariateMultipleRegression, TheSameTestsInEveryUnit) {
  const Tmyarray a = multimultifixture();
  const Tmultimultiresult own = multimultiregression(a, 2);
  const Tmultimultitable owntable = multimultitable(own, a.colnames, QLatin1Char('.'));
  for (double unit : {1e-150, 1e-298, 1e100, 1e140}) {
    SCOPED_TRACE(unit);
    Tmyarray scaled = multimultifixture();
    for (std::int32_t i = 1; i <= scaled.numrows; ++i)
      for (std::int32_t j = 1; j <= scaled.numcolumns; ++j) scaled.arr[i][j] *= unit;
    const Tmultimultiresult r = multimultiregression(scaled, 2);
    ASSERT_TRUE(r.refusal.isEmpty());
    ASSERT_EQ(r.overall.state, Twilks::complete);
    EXPECT_NEAR(r.overall.lambda, 0.01106725018, 1e-10);
    EXPECT_NEAR(r.overall.p, 0.00056088, 1e-8);
    ASSERT_EQ(r.partial[0].state, Twilks::complete);
    EXPECT_NEAR(r.partial[0].lambda, 0.1455440603, 1e-9);
    ASSERT_EQ(r.depr2.size(), own.depr2.size());
    for (std::size_t i = 0; i < own.depr2.size(); ++i) EXPECT_NEAR(r.depr2[i], own.depr2[i], 1e-12);
    // The slopes (all columns in one unit) and t tests are the same texts.
    EXPECT_EQ(multimultitable(r, a.colnames, QLatin1Char('.')).rows[14], owntable.rows[14]);
  }
}

// n = p + 1 fits every dependent exactly: no error is left, so there is no
// lambda, no F and no standard error, rather than rounding residues.
TEST(MultivariateMultipleRegression, NoErrorDegreesOfFreedomLeaveNoResidues) {
  const Tmyarray exact = test::linearrecord(
      {{2.2, 4.1, 6.9, 8.3}, {1.5, 2.7, 3.1, 4.8}, {0.3, 0.9, 0.6, 1.7}, {5, 3, 8, 1}}, {"y", "a", "b", "c"});
  const Tmultimultiresult r = multimultiregression(exact, 1);
  const Tmultimultitable t = multimultitable(r, exact.colnames, QLatin1Char('.'));
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_EQ(t.lambdatext, "error");
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(t.rows[row][1], "error") << row;
  EXPECT_EQ(t.rows[7], (QStringList{"y", "1", "error", "3", "0", "error", ""}));
  for (int row = 10; row <= 13; ++row) {
    EXPECT_EQ(t.rows[row][3], "N/A") << row;  // standard error 0/0
    EXPECT_EQ(t.rows[row][4], "N/A") << row;
  }
}

// A dependent of one value is fitted exactly, also where its values are
// equal within rounding (0.7s, 0.3 beside 0.1 + 0.2): no overall or partial
// lambda, no R^2 (0/0) and no F, and simple correlations of 0, as for
// 0.5s. 0.3 beside 0.1 + 0.2 read as spread: lambda 0.047 with its p, R^2
// 0.51 with F 2.6, and squared correlations of 0.011 and 0.039.
TEST(MultivariateMultipleRegression, ADependentEqualWithinRoundingIsConstant) {
  const auto analysed = [](double even, double odd) {
    std::vector<double> c;
    for (std::size_t i = 0; i < test::modelx1.size(); ++i) c.push_back(i % 2 == 0 ? even : odd);
    return multimultiregression(test::linearrecord({test::modely2, c, test::modelx1, test::modelx2},
                                                   {"y", "c", "x1", "x2"}),
                               2);
  };
  const auto same = [](double value, double reference) {
    if (std::isnan(reference)) EXPECT_TRUE(std::isnan(value)) << value;
    else EXPECT_EQ(value, reference);
  };
  const Tmultimultiresult own = analysed(0.5, 0.5);
  for (const auto& [even, odd] : {std::pair{0.7, 0.7}, std::pair{0.3, 0.1 + 0.2}}) {
    SCOPED_TRACE(odd);
    const Tmultimultiresult r = analysed(even, odd);
    ASSERT_TRUE(r.refusal.isEmpty());
    EXPECT_EQ(r.overall.state, own.overall.state);
    for (std::size_t j = 0; j < own.partial.size(); ++j) EXPECT_EQ(r.partial[j].state, own.partial[j].state);
    for (std::size_t i = 0; i < 2; ++i) {
      same(r.depr2[i], own.depr2[i]);
      same(r.depF[i], own.depF[i]);
      same(r.depp[i], own.depp[i]);
    }
    for (std::size_t k = 0; k < own.coefficients[1].size(); ++k) {
      same(r.coefficients[1][k].se, own.coefficients[1][k].se);
      same(r.coefficients[1][k].r2, own.coefficients[1][k].r2);
    }
  }
}

// Coefficients that are 0 in exact arithmetic, with halves and in tenths:
// those of a dependent of one value on each independent, whose R^2 (0/0)
// is then N/A rather than the 1 of a regression sum of squares of rounding;
// and that of c where three rows repeated make y = 23/6 - 2 d / 3 exactly.
TEST(MultivariateMultipleRegression, CoefficientsOfExactArithmeticZeroAreZero) {
  const double rows[3][4] = {{1.5, 2.25, 4, 3.5}, {2.5, 1.75, 5, 2}, {3, 3.25, 4.5, 1.25}};
  for (const double unit : {1.0, 0.1}) {
    SCOPED_TRACE(unit);
    const auto typed = [unit](double v) { return QString::number(v * unit, 'g', 12).toDouble(); };
    std::vector<double> level, x1, x2, y, b, c, d;
    for (std::size_t i = 0; i < test::modelx1.size(); ++i) {
      level.push_back(typed(0.5));
      x1.push_back(typed(test::modelx1[i]));
      x2.push_back(typed(test::modelx2[i]));
    }
    const Tmultimultiresult flat =
        multimultiregression(test::linearrecord({level, x1, x2}, {"level", "x1", "x2"}), 1);
    ASSERT_TRUE(flat.refusal.isEmpty());
    EXPECT_EQ(flat.coefficients[0][1].coef, 0.0);
    EXPECT_EQ(flat.coefficients[0][2].coef, 0.0);
    EXPECT_TRUE(std::isnan(flat.depr2[0]));
    EXPECT_EQ(multimultitable(flat, {"level", "x1", "x2"}, '.').rows[6][1], "N/A");
    for (int r = 0; r < 20; ++r) {
      y.push_back(typed(rows[r % 3][0]));
      b.push_back(typed(rows[r % 3][1]));
      c.push_back(typed(rows[r % 3][2]));
      d.push_back(typed(rows[r % 3][3]));
    }
    const Tmultimultiresult repeated = multimultiregression(test::linearrecord({y, b, c, d}, {"y", "b", "c", "d"}), 2);
    ASSERT_TRUE(repeated.refusal.isEmpty());
    EXPECT_EQ(repeated.coefficients[0][1].coef, 0.0);
    EXPECT_NEAR(repeated.coefficients[0][2].coef, -2.0 / 3.0, 1e-12);
  }
}

TEST(MultivariateMultipleRegression, OneDependentMatchesMultipleRegression) {
  Tmyarray single = test::linearrecord({test::modely, test::modelx1, test::modelx2}, {"y", "x1", "x2"});
  imputecolmeans(single.arr);
  const Tmultipleresult m = multipleregression(single);
  const Tmultimultiresult r = multimultiregression(single, 1);
  EXPECT_NEAR(r.depr2[0], m.r2, 1e-12);
  EXPECT_NEAR(r.depF[0], m.F, 1e-9);
  EXPECT_NEAR(r.depp[0], m.pF, 1e-12);
  EXPECT_NEAR(r.overall.lambda, 1.0 - m.r2, 1e-12);
  EXPECT_NEAR(r.overall.F, m.F, 1e-8);
}

TEST(MultivariateMultipleRegression, OneIndependentPartialEqualsOverall) {
  const Tmyarray a =
      test::linearrecord({{1, 3, 2, 5, 4, 6}, {2, 1, 4, 3, 6, 5.5}, {1, 2, 3, 4, 5, 6}}, {"y1", "y2", "x"});
  const Tmultimultiresult r = multimultiregression(a, 2);
  ASSERT_EQ(r.overall.state, Twilks::complete);
  EXPECT_NEAR(r.partial[0].lambda, r.overall.lambda, 1e-12);
  EXPECT_NEAR(r.partial[0].F, r.overall.F, 1e-9);
  EXPECT_NEAR(r.partial[0].p, r.overall.p, 1e-12);
}

TEST(MultivariateMultipleRegression, TheEnteredCountIsChecked) {
  const Tmyarray a = multimultifixture();  // 4 columns, 8 rows
  struct Tcase {
    const char* entry;
    const char* refusal;
  };
  for (const Tcase& c : {Tcase{"0", "Illegal number of dependent variables"},
                         Tcase{"4", "Illegal number of dependent variables"},
                         Tcase{"-1", "Illegal number of dependent variables"},
                         Tcase{"1.5", "Illegal number of dependent variables"},
                         Tcase{"two", "Illegal number of dependent variables"}, Tcase{" 3 ", ""}}) {
    std::int32_t depn = 0;
    EXPECT_EQ(multimultirefusal(a, QString::fromLatin1(c.entry), depn), QString::fromLatin1(c.refusal)) << c.entry;
  }
  const Tmyarray few = test::linearrecord({{1, 2, 3}, {2, 1, 4}, {1, 2, 3}, {3, 1, 2}}, {"y", "a", "b", "c"});
  std::int32_t depn = 0;
  EXPECT_EQ(multimultirefusal(few, "1", depn), "Need more rows than independent variables");
  EXPECT_TRUE(multimultirefusal(few, "2", depn).isEmpty());
  EXPECT_EQ(depn, 2);
}

TEST(MultivariateMultipleRegression, FailuresShowErrorCells) {
  // Identical independents: the full design is singular.
  const Tmyarray twins =
      test::linearrecord({{1, 3, 2, 5, 4}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}, {"y", "a", "b"});
  EXPECT_EQ(multimultiregression(twins, 1).refusal, "Matrix not invertible - multiple regression failed");

  // n = p + 1: no error degrees of freedom, and too few cases for the MANOVA.
  const Tmyarray tight = test::linearrecord({{1, 3, 2}, {2, 1, 4}, {1, 2, 4}, {3, 1, 1}}, {"y1", "y2", "a", "b"});
  const Tmultimultiresult r = multimultiregression(tight, 2);
  const Tmultimultitable t = multimultitable(r, tight.colnames, QLatin1Char('.'));
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_EQ(r.warnings, QStringList{"Need two more cases than variables for MANOVA"});
  EXPECT_EQ(t.lambdatext, "error");
  EXPECT_EQ(t.Ftext, "error");
  EXPECT_EQ(t.ptext, "error");
  EXPECT_EQ(t.rows[2][1], "error");
  EXPECT_EQ(t.rows[2][2], "error");
  EXPECT_EQ(t.rows[2][5], "error");
  EXPECT_EQ(t.rows[6][2], "error");  // F of the first dependent
  EXPECT_EQ(t.rows[6][5], "error");
}

}  // namespace
}  // namespace vemra
