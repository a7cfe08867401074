#include <gtest/gtest.h>

#include <analyses/regression/linmultivar.h>
#include <analyses/regression/linmultivartexts.h>

#include "linearmodeltesting.h"

namespace vemra {
namespace {

using test::NA;

// Row 3 has no x; row 5 misses y1, which takes the mean of y1 over all rows
// (row 3 included).
Tmyarray multivarfixture() {
  return test::linearrecord({{1.0, 2.0, NA, 3.5, 4.1, 5.0, 6.2, 7.0},
                             {2.3, 2.9, 9.9, 4.8, NA, 6.9, 8.0, 9.1},
                             {5.1, 4.2, 0.0, 3.9, 3.0, 2.8, 1.2, 1.1}},
                            {"x", "y1", "y2"});
}

// R, rows with a known x: coef(summary(lm(y ~ x))) and cor.test(x, y) per
// dependent; summary(manova(cbind(y1, y2) ~ x), test = "Wilks")$stats;
// R^2 = 1 - (SSE1 + SSE2)/(SST1 + SST2), MSE = (SSE1 + SSE2)/(2 (n - 2)).
TEST(MultivariateRegression, AgreesWithLmAndManova) {
  const Tmultivarresult r = multivarregression(multivarfixture());
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_TRUE(r.warnings.isEmpty());
  EXPECT_EQ(r.n, 7);
  EXPECT_NEAR(r.arr[5][2], 6.27142857143, 1e-10);
  const double expected[2][6] = {
      {1.168381399280, 0.946006324595, 0.0639041422962, 0.2923471083886, 0.99260411961, 8.99923625296e-06},
      {-0.679944914822, 5.840344792410, 0.0648017669857, 0.2964535398807, -0.978037942257, 0.000135677405368}};
  for (int j = 1; j <= 2; ++j) {
    SCOPED_TRACE(j);
    const double* e = expected[j - 1];
    EXPECT_NEAR(r.slopes[j], e[0], 1e-10);
    EXPECT_NEAR(r.intercepts[j], e[1], 1e-10);
    EXPECT_NEAR(r.errslopes[j], e[2], 1e-10);
    EXPECT_NEAR(r.errintercepts[j], e[3], 1e-10);
    EXPECT_NEAR(r.rs[j], e[4], 1e-10);
    EXPECT_NEAR(r.ps[j], e[5], 1e-7 * e[5]);
  }
  EXPECT_NEAR(r.r2, 0.977839352393, 1e-10);
  EXPECT_NEAR(r.mse, 0.115997616307, 1e-10);
  ASSERT_EQ(r.manova.state, Twilks::complete);
  EXPECT_NEAR(r.manova.lambda, 0.00967734997568, 1e-12);
  EXPECT_NEAR(r.manova.F, 204.668148308, 1e-7);
  EXPECT_EQ(r.df1, 2);
  EXPECT_NEAR(r.df2, 4, 1e-12);
  EXPECT_NEAR(r.manova.p, 9.36511025518e-05, 1e-10);
}

// The MANOVA's lines stop at what was found: all of them, lambda alone, or
// nothing.
TEST(MultivariateRegression, StatisticsText) {
  const Tmultivarresult r = multivarregression(multivarfixture());
  const QString overall =
      "<b>Overall statistics</b><br><b><i>R</i><sup>2</sup>:</b><ind x=\"100\">0.9778<br>"
      "<b>MSE:</b><ind x=\"100\">0.116<br><br><b>MANOVA</b><br>";
  EXPECT_EQ(multivarstatstext(r, QLatin1Char('.')),
            overall +
                "<b>Wilks\u00B4 lambda:</b><ind x=\"100\">0.009677<br>"
                "<b><i>F</i>:</b><ind x=\"100\">204.7<br>"
                "<b>df1:</b><ind x=\"100\">2<br>"
                "<b>df2:</b><ind x=\"100\">4<br>"
                "<b><i>p</i>(regr):</b><ind x=\"100\">9.365E-05<br>");
  Tmultivarresult lambdaonly = r;
  lambdaonly.manova.state = Twilks::lambdaonly;
  EXPECT_EQ(multivarstatstext(lambdaonly, QLatin1Char('.')),
            overall + "<b>Wilks\u00B4 lambda:</b><ind x=\"100\">0.009677<br><b>FAILED</b>");
  Tmultivarresult failed = r;
  failed.manova.state = Twilks::failed;
  EXPECT_EQ(multivarstatstext(failed, QLatin1Char('.')), overall + "<b>FAILED</b>");
}

// The same data in other units: Wilks' lambda, the correlations and slopes
// are scale-free, the intercepts follow the unit. Sums of squares and
// products near 1E280 do not overflow the determinants, nor do those of
// data near 1E-298 underflow to a zero variance.
TEST(MultivariateRegression, TheSameInEveryUnit) {
  const Tmultivarresult own = multivarregression(multivarfixture());
  for (double unit : {1e-150, 1e-298, 1e100, 1e140}) {
    SCOPED_TRACE(unit);
    Tmyarray scaled = multivarfixture();
    for (std::int32_t i = 1; i <= scaled.numrows; ++i)
      for (std::int32_t j = 1; j <= scaled.numcolumns; ++j)
        if (!ismissing(scaled.arr[i][j])) scaled.arr[i][j] *= unit;
    const Tmultivarresult r = multivarregression(scaled);
    ASSERT_TRUE(r.refusal.isEmpty());
    EXPECT_TRUE(r.warnings.isEmpty());
    ASSERT_EQ(r.manova.state, Twilks::complete);
    EXPECT_NEAR(r.manova.lambda, own.manova.lambda, 1e-12);
    EXPECT_NEAR(r.manova.p, own.manova.p, 1e-10);
    EXPECT_NEAR(r.r2, own.r2, 1e-12);
    EXPECT_NEAR(r.mse, own.mse * unit * unit, 1e-12 * own.mse * unit * unit);  // 0 where it underflows
    for (int j = 1; j <= 2; ++j) {
      EXPECT_NEAR(r.slopes[j], own.slopes[j], 1e-12);
      EXPECT_NEAR(r.intercepts[j] / unit, own.intercepts[j], 1e-12);
      EXPECT_NEAR(r.rs[j], own.rs[j], 1e-12);
      EXPECT_NEAR(r.ps[j], own.ps[j], 1e-12);
    }
  }
}

// A dependent on an exact line leaves no error: R^2 1 and MSE 0, not
// rounding residues, and no MANOVA.
TEST(MultivariateRegression, AnExactFitLeavesNoResidue) {
  const Tmultivarresult r = multivarregression(
      test::linearrecord({{1, 2, 3, 4, 5}, {2.1, 4.1, 6.1, 8.1, 10.1}, {0.3, 0.6, 0.9, 1.2, 1.5}}, {"x", "y", "z"}));
  EXPECT_EQ(r.r2, 1.0);
  EXPECT_EQ(r.mse, 0.0);
  EXPECT_EQ(r.manova.state, Twilks::failed);
}

TEST(MultivariateRegression, TablesKeepRowsWithoutX) {
  const Tmultivarresult r = multivarregression(multivarfixture());
  const QStringList names{"x", "y1", "y2"};
  const std::vector<QStringList> slopes = multivartable(r, names, 0, '.');
  ASSERT_EQ(slopes.size(), 3u);
  EXPECT_EQ(slopes[0], (QStringList{"Variable", "Slope", "Error", "Intercept", "Error", "r", "p"}));
  EXPECT_EQ(slopes[1][0], "y1");
  EXPECT_EQ(slopes[1][1], "1.1684");
  for (int table : {1, 2}) {
    const std::vector<QStringList> rows = multivartable(r, names, table, '.');
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], names);
    EXPECT_EQ(rows[3], (QStringList{"?", "", ""}));
    EXPECT_EQ(rows[1][0], "1");
  }
  // Row 1: x = 1, prediction of y1 = 0.946006 + 1.168381 = 2.114388.
  EXPECT_EQ(multivartable(r, names, 2, '.')[1][1], "2.1144");
  EXPECT_EQ(multivartable(r, names, 1, '.')[1][1], "0.18561");
}

TEST(MultivariateRegression, OneDependentGivesTheSimpleFTest) {
  const Tmyarray a = test::linearrecord({{1, 2, 3, 4, 5, 6}, {1.2, 1.9, 3.4, 3.8, 5.3, 5.9}}, {"x", "y"});
  const Tmultivarresult r = multivarregression(a);
  ASSERT_EQ(r.manova.state, Twilks::complete);
  const double rr = r.rs[1];
  EXPECT_NEAR(r.manova.lambda, 1.0 - rr * rr, 1e-12);
  EXPECT_EQ(r.df1, 1);
  EXPECT_NEAR(r.df2, 4, 1e-12);
  EXPECT_NEAR(r.manova.F, rr * rr / (1.0 - rr * rr) * 4, 1e-8);
}

TEST(MultivariateRegression, RefusalsAndFailedManova) {
  EXPECT_EQ(multivarrefusal(test::linearrecord({{1, NA, NA, 4}, {1, 2, 3, 4}}, {"x", "y"})),
            "At least 3 rows and 2 columns required");
  EXPECT_EQ(multivarrefusal(test::linearrecord({{1, 2, 3, 4}}, {"x"})), "At least 3 rows and 2 columns required");
  // "z" is known only where x is not: all its values in the fit would be its mean.
  EXPECT_EQ(multivarrefusal(test::linearrecord({{1, 2, 3, NA}, {1, 2, 3, 4}, {NA, NA, NA, 5}}, {"x", "y", "z"})),
            "No row holds values of both x and z");
  EXPECT_EQ(multivarregression(test::linearrecord({{2, 2, 2, NA}, {1, 2, 3, 4}}, {"x", "y"})).refusal,
            "Zero variance on X");
  EXPECT_EQ(multivarregression(test::linearrecord({{0.3, 0.1 + 0.2, 0.3, 0.3}, {1, 2, 3, 4}}, {"x", "y"})).refusal,
            "Zero variance on X");  // equal within rounding

  // A constant dependent: r = 0, p = 1, slope 0, and no MANOVA.
  const Tmultivarresult flat =
      multivarregression(test::linearrecord({{1, 2, 3, 4, 5}, {1, 3, 2, 5, 4}, {7, 7, 7, 7, 7}}, {"x", "y", "z"}));
  EXPECT_EQ(flat.warnings, QStringList{"Zero variance on a dependent variable, can not run MANOVA"});
  EXPECT_EQ(flat.rs[2], 0.0);
  EXPECT_EQ(flat.ps[2], 1.0);
  EXPECT_EQ(flat.slopes[2], 0.0);
  EXPECT_EQ(flat.manova.state, Twilks::failed);
  // The same for 0.7 ten times, whose rounded mean left a spread of 1.2E-16
  // on which the MANOVA ran, and for values equal within rounding.
  std::vector<double> thirds(10, 0.3);
  thirds[4] = 0.1 + 0.2;
  for (const std::vector<double>& z : {std::vector<double>(10, 0.7), thirds}) {
    const Tmultivarresult tenths = multivarregression(
        test::linearrecord({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 3, 2, 5, 4, 6, 8, 7, 9, 9.5}, z}, {"x", "y", "z"}));
    EXPECT_EQ(tenths.warnings, QStringList{"Zero variance on a dependent variable, can not run MANOVA"});
    EXPECT_EQ(tenths.rs[2], 0.0);
    EXPECT_EQ(tenths.manova.state, Twilks::failed);
  }

  // n = p_d + 1: the regressions stand, the MANOVA is refused.
  const Tmultivarresult tight = multivarregression(
      test::linearrecord({{1, 2, 3}, {1, 3, 2}, {2, 1, 4}, {5, 3, 4}}, {"x", "a", "b", "c"}));
  EXPECT_EQ(tight.warnings, QStringList{"Need two more cases than variables for MANOVA"});
  EXPECT_EQ(tight.manova.state, Twilks::failed);
  EXPECT_NEAR(tight.slopes[1], 0.5, 1e-12);
}

}  // namespace
}  // namespace vemra
