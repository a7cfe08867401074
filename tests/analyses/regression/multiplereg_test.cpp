#include <gtest/gtest.h>

#include <analyses/regression/multiplereg.h>
#include <analyses/regression/multipletexts.h>
#include <numerics/numbertext.h>
#include <numerics/series.h>

#include "linearmodeltesting.h"

namespace vemra {
namespace {

// y with one missing cell (row 4), imputed by its column mean before the fit.
Tmyarray multiplefixture() {
  Tmyarray a = test::linearrecord({test::modely, test::modelx1, test::modelx2}, {"y", "x1", "x<2>"});
  imputecolmeans(a.arr);
  return a;
}

// R: d$y[is.na(d$y)] <- mean(d$y, na.rm = TRUE); s <- summary(lm(y ~ ., d)):
// coef(s), s$r.squared, s$adj.r.squared, s$fstatistic, pf(..., lower.tail =
// FALSE), cor(d$y, d$x1)^2 and cor(d$y, d$x2)^2.
TEST(MultipleRegression, AgreesWithLmOnTheImputedMatrix) {
  const Tmultipleresult r = multipleregression(multiplefixture());
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_EQ(r.n, 8);
  EXPECT_EQ(r.df1, 2);
  EXPECT_EQ(r.df2, 5);
  EXPECT_NEAR(r.r2, 0.986063469556, 1e-10);
  EXPECT_NEAR(r.adjr2, 0.980488857379, 1e-10);
  EXPECT_NEAR(r.F, 176.884676128, 1e-6);
  EXPECT_NEAR(r.pF, 2.29290821124e-05, 1e-10);
  const double expected[3][5] = {{1.426001979218, 0.531107012769, 2.684961683677, 0.04356054359428, 0},
                                 {1.330846940459, 0.249043307814, 5.343837391740, 0.00307961285927, 0.984974101205},
                                 {0.216559459014, 0.346403373335, 0.625165560394, 0.55928309799419, 0.906467489883}};
  ASSERT_EQ(r.coefs.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(r.coefs[k].coef, expected[k][0], 1e-10);
    EXPECT_NEAR(r.coefs[k].se, expected[k][1], 1e-10);
    EXPECT_NEAR(r.coefs[k].t, expected[k][2], 1e-9);
    EXPECT_NEAR(r.coefs[k].p, expected[k][3], 1e-8);
    if (k > 0) {
      EXPECT_NEAR(r.coefs[k].r2, expected[k][4], 1e-10);
    }
  }
}

// The data in another unit: the same R^2, F and t tests, the constant in
// the unit of y, the slopes (y and x in one unit) unchanged; the normal
// equations of data near 1E-298 are no longer taken for singular.
TEST(MultipleRegression, TheSameFitInEveryUnit) {
  const Tmultipleresult own = multipleregression(multiplefixture());
  for (double unit : {1e-150, 1e-298, 1e100}) {
    SCOPED_TRACE(unit);
    Tmyarray scaled = multiplefixture();
    for (std::int32_t i = 1; i <= scaled.numrows; ++i)
      for (std::int32_t j = 1; j <= scaled.numcolumns; ++j) scaled.arr[i][j] *= unit;
    const Tmultipleresult r = multipleregression(scaled);
    ASSERT_TRUE(r.refusal.isEmpty());
    EXPECT_NEAR(r.r2, own.r2, 1e-12);
    EXPECT_NEAR(r.F, own.F, 1e-9 * own.F);
    ASSERT_EQ(r.coefs.size(), own.coefs.size());
    for (std::size_t k = 0; k < own.coefs.size(); ++k) {
      const double u = k == 0 ? unit : 1.0;
      EXPECT_NEAR(r.coefs[k].coef, own.coefs[k].coef * u, 1e-12 * std::fabs(own.coefs[k].coef * u));
      EXPECT_NEAR(r.coefs[k].se, own.coefs[k].se * u, 1e-12 * own.coefs[k].se * u);
      EXPECT_NEAR(r.coefs[k].t, own.coefs[k].t, 1e-11);
    }
  }
}

// The dependent alone: the fit is its mean, which explains nothing, in any
// unit (SSE = SST to rounding, which left R^2 a few eps below 0 and "NA").
TEST(MultipleRegression, TheDependentAloneExplainsNothingInEveryUnit) {
  std::vector<double> y;
  for (int r = 0; r < 20; ++r) y.push_back((r * 7 + 73) % 17 + 2);  // the example sheet's first column
  for (double unit : {1.0, 1e-150, 1e-298, 1e100}) {
    SCOPED_TRACE(unit);
    Tmyarray alone = test::linearrecord({y}, {"y"});
    // As a sheet holds them: the scaled values written and read back.
    for (std::int32_t i = 1; i <= alone.numrows; ++i)
      texttofloat(generalfloattext(alone.arr[i][1] * unit, cellprecision, 0, u'.'), u'.', alone.arr[i][1]);
    const Tmultipleresult r = multipleregression(alone);
    ASSERT_TRUE(r.refusal.isEmpty());
    EXPECT_EQ(r.r2, 0.0);
    EXPECT_TRUE(multiplestatstext(r, "y", QLatin1Char('.')).contains("<b>Multiple <i>R</i>:</b><ind x=\"140\">0<br>"));
  }
}

TEST(MultipleRegression, TextAndTable) {
  const Tmultipleresult r = multipleregression(multiplefixture());
  const QStringList names{"y", "x1", "x<2>"};
  EXPECT_EQ(multiplestatstext(r, names[0], QLatin1Char('.')),
            "<b>Dependent variable:</b><ind x=\"140\">y<br>"
            "<b><i>N</i>:</b><ind x=\"140\">8<br>"
            "<b>Multiple <i>R</i>:</b><ind x=\"140\">0.99301<br>"
            "<b>Multiple <i>R</i><sup>2</sup>:</b><ind x=\"140\">0.98606<br>"
            "<b>Multiple <i>R</i><sup>2</sup> adj.:</b><ind x=\"140\">0.98049<br><br>"
            "<b>ANOVA</b><br>"
            "<b><i>F</i></b>:<ind x=\"140\">176.88<br>"
            "<b>df1, df2</b>:<ind x=\"140\">2, 5<br>"
            "<b><i>p</i></b>:<ind x=\"140\">2.2929E-05<br>");
  EXPECT_TRUE(multiplestatstext(r, names[0], QLatin1Char(',')).contains("0,98606"));
  const std::vector<QStringList> table = multipletable(r, names, QLatin1Char('.'));
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0], (QStringList{"", "Coeff.", "Std.err.", "t", "p", "R^2"}));
  EXPECT_EQ(table[1], (QStringList{"Constant", "1.426", "0.53111", "2.685", "0.043561", ""}));
  EXPECT_EQ(table[2][0], "x1");
  EXPECT_EQ(table[3][0], "x<2>");
}

TEST(MultipleRegression, RefusalsAndFailures) {
  // n = p + 1 is refused, n = p + 2 leaves one error degree of freedom.
  EXPECT_EQ(multiplerefusal(test::linearrecord({{1, 2, 4}, {1, 2, 3}, {3, 1, 2}}, {"y", "a", "b"})),
            "Need more rows than columns");
  const Tmyarray four = test::linearrecord({{1, 2, 4, 3}, {1, 2, 3, 4}, {3, 1, 2, 2}}, {"y", "a", "b"});
  EXPECT_TRUE(multiplerefusal(four).isEmpty());
  EXPECT_EQ(multipleregression(four).df2, 1);
  // "b" is known only where y is not: its coefficient would rest on the means.
  EXPECT_EQ(multiplerefusal(test::linearrecord({{1, 2, 4, test::NA, test::NA}, {1, 2, 3, 4, 6}, {test::NA, test::NA, test::NA, 2, 5}}, {"y", "a", "b"})),
            "No row holds values of both y and b");

  const Tmyarray twins = test::linearrecord({{1, 2, 4, 3, 5}, {1, 2, 3, 4, 6}, {1, 2, 3, 4, 6}}, {"y", "a", "b"});
  EXPECT_EQ(multipleregression(twins).refusal, "Matrix not invertible - multiple regression failed");
  // A constant dependent in any value and unit: ten values 0.7 fitted with
  // R 1, R^2 1 and p 0 where ten 5s were refused.
  for (const double value : {2.0, 5.0, 0.7, 0.1, 2.5, 0.7e-6, 0.7e100}) {
    std::vector<double> y(10, value);
    const Tmyarray flat =
        test::linearrecord({y, {1, 2, 3, 4, 6, 2, 8, 1, 5, 7}, {3, 1, 2, 5, 4, 9, 1, 1, 2, 6}}, {"y", "a", "b"});
    EXPECT_EQ(multipleregression(flat).refusal, "All dependent values equal - multiple regression failed") << value;
  }
}

// Exact fits whose coefficients are 0 in exact arithmetic, in the example
// sheet's whole numbers and halves and in tenths of them: y = x has no
// constant, y = x beside two more columns no other coefficient, y = -(b + c
// + d) (rows summing to zero) no constant; the constant was 3E-15 or 3E-14,
// the others near 1E-15.
TEST(MultipleRegression, CoefficientsOfExactArithmeticZeroAreZero) {
  const auto column = [](int c, double unit) {
    std::vector<double> v;
    for (int r = 3; r < 23; ++r)
      v.push_back(QString::number((((r * 7 + (c + 4) * 13) % 17) + 0.5 * (c + 4)) * unit, 'g', 12).toDouble());
    return v;
  };
  for (const double unit : {1.0, 0.1}) {
    SCOPED_TRACE(unit);
    const std::vector<double> a = column(0, unit), c = column(2, unit), d = column(3, unit);
    std::vector<double> minus;
    for (std::size_t i = 0; i < a.size(); ++i)
      minus.push_back(QString::number(-(a[i] + c[i] + d[i]), 'g', 12).toDouble());
    const struct {
      std::vector<std::vector<double>> columns;
      std::vector<int> zero;  // the coefficients that are 0, the constant first
    } cases[] = {{{a, a}, {0}}, {{a, a, c, d}, {0, 2, 3}}, {{minus, a, c, d}, {0}}};
    for (const auto& k : cases) {
      const Tmultipleresult r = multipleregression(
          test::linearrecord(k.columns, QStringList{"y", "a", "b", "c"}.mid(0, qsizetype(k.columns.size()))));
      ASSERT_TRUE(r.refusal.isEmpty());
      for (const int z : k.zero)
        EXPECT_EQ(r.coefs[static_cast<std::size_t>(z)].coef, 0.0) << k.columns.size() << ' ' << z;
    }
  }
}

TEST(MultipleRegression, PerfectFitHasZeroStandardErrors) {
  const Tmyarray exact =
      test::linearrecord({{3, 5, 7, 9, 11}, {1, 2, 3, 4, 5}}, {"y", "x"});  // y = 1 + 2 x, p = 1
  const Tmultipleresult r = multipleregression(exact);
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_NEAR(r.r2, 1.0, 1e-12);
  EXPECT_NEAR(r.coefs[1].coef, 2.0, 1e-12);
  EXPECT_NEAR(r.coefs[1].se, 0.0, 1e-6);
  EXPECT_EQ(r.coefs.size(), 2u);
}

}  // namespace
}  // namespace vemra
