#include <gtest/gtest.h>

#include <vector>

#include <analyses/morphometrics/landmarkregression.h>
#include <analyses/morphometrics/landmarkregressiontext.h>

namespace vemra {
namespace {

// x and two 3D landmarks (six coordinates) of ten specimens.
const double regx[10] = {1.2, 2.0, 2.9, 4.1, 5.0, 6.2, 7.1, 7.9, 9.3, 10.0};
const double regy[6][10] = {
    {0.10, 0.32, 0.28, 0.55, 0.61, 0.70, 0.95, 0.88, 1.20, 1.15},
    {1.00, 0.95, 1.10, 0.90, 1.05, 0.98, 1.12, 0.93, 1.01, 1.08},
    {2.0, 2.3, 2.1, 2.6, 2.4, 2.9, 2.7, 3.1, 3.0, 3.4},
    {-1.0, -1.2, -0.9, -1.5, -1.3, -1.8, -1.6, -2.0, -1.9, -2.3},
    {0.5, 0.4, 0.7, 0.6, 0.9, 0.8, 1.0, 1.1, 0.9, 1.3},
    {3.3, 3.1, 3.5, 3.2, 3.6, 3.4, 3.8, 3.5, 3.9, 3.7},
};

TarrayDD regmatrix(int rows, int coordinates) {
  TarrayDD a;
  a.setlength(rows + 1, coordinates + 2);
  for (int i = 1; i <= rows; ++i) {
    a[i][1] = regx[i - 1];
    for (int j = 1; j <= coordinates; ++j) a[i][j + 1] = regy[j - 1][i - 1];
  }
  return a;
}

TEST(LandmarkRegression, MatchesLeastSquaresAndWilksLambda) {
  // R: for each column, summary(lm(Y[, j] ~ x)) (slope, its error, intercept,
  // its error), cor(x, Y[, j]), cor.test(x, Y[, j])$p.value.
  const double ref[6][6] = {
      {0.120635874989478, 0.00792622764440526, 0.00205817630860606, 0.0497152054812129, 0.98316685308852,
       3.44222686171884e-07},
      {0.00516588304613941, 0.00845333555071045, 0.983226031433004, 0.0530213530016202, 0.211185567649759,
       0.55808957303117},
      {0.140510575870901, 0.0183137783431392, 1.86735609239908, 0.114868420932777, 0.938273492615289,
       5.89287126619549e-05},
      {-0.138466348408509, 0.0201663336640512, -0.778742439364606, 0.126488093313681, -0.924622958276855,
       0.000128854504880965},
      {0.0822019937230192, 0.0141956857721942, 0.362134894962783, 0.0890387542186619, 0.898540346584648,
       0.000409515207411199},
      {0.065655776145068, 0.0190533445695588, 3.13429732687197, 0.119507158118097, 0.772960259599495,
       0.00874754634472314},
  };
  Tlandmarkregression r;
  int steps = 0;
  r = landmarkregression(regmatrix(10, 6), 10, 7, [&steps] { ++steps; });
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_EQ(steps, 6);
  for (int j = 1; j <= 6; ++j) {
    SCOPED_TRACE(j);
    EXPECT_NEAR(r.slopes[j], ref[j - 1][0], 1e-12);
    EXPECT_NEAR(r.errslopes[j], ref[j - 1][1], 1e-12);
    EXPECT_NEAR(r.intercepts[j], ref[j - 1][2], 1e-12);
    EXPECT_NEAR(r.errintercepts[j], ref[j - 1][3], 1e-12);
    EXPECT_NEAR(r.rs[j], ref[j - 1][4], 1e-12);
    EXPECT_NEAR(r.ps[j], ref[j - 1][5], 1e-9 * ref[j - 1][5]);
  }
  // R: summary(manova(Y ~ x), test = "Wilks")$stats; R² and MSE from the
  // fitted values and residuals of lm(Y ~ x): tr H / (tr H + tr E), tr E / (6 x 8).
  EXPECT_NEAR(r.wilks, 0.000188624888091242, 1e-14);
  EXPECT_NEAR(r.F, 2650.26366676565, 1e-8);
  EXPECT_EQ(r.df1, 6);
  EXPECT_EQ(r.df2, 3);
  EXPECT_NEAR(r.p, 1.13312610000738e-05, 1e-15);
  EXPECT_NEAR(r.R2, 0.848506895958177, 1e-13);
  EXPECT_NEAR(r.MSE, 0.0199712096615801, 1e-15);

  EXPECT_DOUBLE_EQ(r.score, 5.6);
  EXPECT_DOUBLE_EQ(r.meanshape[4], r.intercepts[4] + 5.6 * r.slopes[4]);
  const QString text = landmarkregressiontext(r, [](double v) { return QString::number(v, 'g', 4); });
  EXPECT_TRUE(text.startsWith("<b>Overall statistics</b><br><b><i>R</i><sup>2</sup>:</b><ind x=\"100\">0.8485<br>"));
  EXPECT_TRUE(text.contains(QString::fromUtf8("<b>Wilks\u00B4 lambda:</b><ind x=\"100\">0.0001886<br>")));
  EXPECT_TRUE(text.endsWith("<b>df1:</b><ind x=\"100\">6<br><b>df2:</b><ind x=\"100\">3<br>"
                            "<b><i>p</i>(regr):</b><ind x=\"100\">1.133e-05<br>"));
}

// Wilks' lambda does not depend on the units of the coordinates: landmarks
// of 1e140 give the lambda of R's manova above (the determinants, near
// 1e1680, overflowed and their quotient read NAN).
TEST(LandmarkRegression, WilksLambdaOfLargeCoordinates) {
  TarrayDD a = regmatrix(10, 6);
  for (int i = 1; i <= 10; ++i)
    for (int j = 2; j <= 7; ++j) a[i][j] *= 1e140;
  Tlandmarkregression r = landmarkregression(a, 10, 7, [] {});
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_NEAR(r.wilks, 0.000188624888091242, 1e-14);
  EXPECT_NEAR(r.p, 1.13312610000738e-05, 1e-14);
}

// Scores and landmarks in another unit: the same lines, correlations and
// test, and the range of the scores in that unit (scores near 1E100 lay
// beyond the starting bound 2147483647 of their minimum, which stayed the
// missing value: the plot's line was not drawn).
TEST(LandmarkRegression, TheSameRegressionInEveryUnit) {
  Tlandmarkregression own = landmarkregression(regmatrix(10, 6), 10, 7);
  ASSERT_TRUE(own.refusal.isEmpty());
  for (double unit : {1e-150, 1e-298, 1e100}) {
    SCOPED_TRACE(unit);
    TarrayDD a = regmatrix(10, 6);
    for (int i = 1; i <= 10; ++i)
      for (int j = 1; j <= 7; ++j) a[i][j] *= unit;
    Tlandmarkregression r = landmarkregression(a, 10, 7);
    ASSERT_TRUE(r.refusal.isEmpty());
    EXPECT_NEAR(r.minsco / unit, 1.2, 1e-14);
    EXPECT_NEAR(r.maxsco / unit, 10.0, 1e-14);
    EXPECT_NEAR(r.score / unit, own.score, 1e-14);
    for (int j = 1; j <= 6; ++j) {
      EXPECT_NEAR(r.slopes[j], own.slopes[j], 1e-12);
      EXPECT_NEAR(r.intercepts[j] / unit, own.intercepts[j], 1e-12);
      EXPECT_NEAR(r.rs[j], own.rs[j], 1e-12);
    }
    EXPECT_NEAR(r.wilks, own.wilks, 1e-12);
  }
}

TEST(LandmarkRegression, RefusesAConstantX) {
  TarrayDD flat = regmatrix(10, 6);
  for (int i = 1; i <= 10; ++i) flat[i][1] = 3;
  const Tlandmarkregression r = landmarkregression(flat, 10, 7);
  EXPECT_EQ(r.refusal, "Zero variance on X");
  EXPECT_TRUE(r.warnings.isEmpty());
}

// Where the multivariate test stops: its warning when it has words, the
// numbers it did not reach missing, and the text's "FAILED" after what it
// reached. A constant coordinate has r = 0 and p = 1.
TEST(LandmarkRegression, TheTestStopsWithItsWarningAndTheTextSaysFailed) {
  TarrayDD constant = regmatrix(10, 6);
  for (int i = 1; i <= 10; ++i) constant[i][3] = 1;
  // Coordinates uncorrelated with x: H = 0, lambda 1 and F 0.
  TarrayDD unrelated(7, 4);
  const double uncorrelated[6][3] = {{1, 1, 0}, {2, 0, 1}, {3, 0, 0}, {4, 0, 0}, {5, 0, 1}, {6, 1, 0}};
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 3; ++j) unrelated[i][j] = uncorrelated[i - 1][j - 1];
  const struct {
    const char* name;
    Tlandmarkregression r;
    QStringList warnings;
    bool lambda;  // Wilks' lambda reached
    bool failed;
  } cases[] = {
      {"a constant coordinate", landmarkregression(constant, 10, 7),
       {"Zero variance on a dependent variable, can not run MANOVA"}, false, true},
      {"one landmark of four specimens", landmarkregression(regmatrix(4, 3), 4, 4),
       {"Need two more cases than variables for MANOVA"}, false, true},
      {"coordinates uncorrelated with x", landmarkregression(unrelated, 6, 3), {}, true, true},
      {"one landmark of five specimens", landmarkregression(regmatrix(5, 3), 5, 4), {}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.r.refusal.isEmpty());
    EXPECT_EQ(c.r.warnings, c.warnings);
    EXPECT_EQ(!ismissing(c.r.wilks), c.lambda);
    EXPECT_EQ(ismissing(c.r.p), c.failed);
    EXPECT_EQ(ismissing(c.r.F), c.failed);
    const QString text = landmarkregressiontext(c.r, [](double v) { return QString::number(v); });
    EXPECT_EQ(text.contains(QString::fromUtf8("Wilks\u00B4 lambda")), c.lambda);
    EXPECT_EQ(text.endsWith("<b>FAILED</b>"), c.failed);
  }
  EXPECT_EQ(cases[0].r.rs[2], 0);
  EXPECT_EQ(cases[0].r.ps[2], 1);
  EXPECT_EQ(cases[3].r.df2, 1);
}

// A coordinate on the line of the scores, in halves and in decimals that no
// binary fraction holds (times 1.4): its error matrix is singular, the
// test's failure alike in both, not Wilks' lambda of rounding (2.7E-31,
// F 2E31) in one and a negative F in the other.
TEST(LandmarkRegression, ACoordinateOnTheLineMakesTheErrorsSingular) {
  for (const double factor : {1.0, 1.4}) {
    TarrayDD a = regmatrix(10, 6);
    for (int i = 1; i <= 10; ++i) {
      a[i][1] = std::vector<double>{1.5, 2.5, 3}[i % 3] * factor;
      a[i][2] = std::vector<double>{3.5, 2, 1.25}[i % 3] * factor;
    }
    Tlandmarkregression r = landmarkregression(a, 10, 7);
    ASSERT_TRUE(r.refusal.isEmpty());
    EXPECT_EQ(r.rs[1], -1.0) << factor;
    // Stopped before the lambda, silently.
    EXPECT_TRUE(ismissing(r.wilks)) << factor;
    EXPECT_TRUE(r.warnings.isEmpty()) << factor;
  }
}

// Coordinates whose rows have a constant sum with x (aligned landmarks sum
// to 0): their residuals sum to 0, the error matrix is singular and Wilks'
// lambda is 0, with no F to test it by. It was a determinant of rounding,
// 3.6E-16 with F 1.5E16 and p 1E-123, or negative and "FAILED" by chance.
TEST(LandmarkRegression, CoordinatesWithAConstantSumMakeTheErrorsSingular) {
  for (const double total : {0.0, 7.5, 10.3}) {
    TarrayDD a = regmatrix(10, 6);
    for (int i = 1; i <= 10; ++i) a[i][7] = total - (a[i][1] + a[i][2] + a[i][5]);
    const Tlandmarkregression r = landmarkregression(a, 10, 7);
    ASSERT_TRUE(r.refusal.isEmpty());
    EXPECT_TRUE(r.warnings.isEmpty()) << total;
    EXPECT_EQ(r.wilks, 0.0) << total;
    EXPECT_TRUE(ismissing(r.F)) << total;
    EXPECT_TRUE(ismissing(r.p)) << total;
    EXPECT_TRUE(landmarkregressiontext(r, [](double v) { return QString::number(v); }).endsWith("<b>FAILED</b>"));
  }
}

// Specimens of two kinds alternating, every coordinate on the line through
// them: no residual, an MSE of exactly 0 and R2 1, in halves and in decimals
// (times 0.7 as typed), whose residuals of rounding gave an MSE of 3E-31.
TEST(LandmarkRegression, CoordinatesOnTheLineLeaveNoError) {
  for (const double factor : {1.0, 0.7, 0.1}) {
    TarrayDD a(9, 4);
    for (int i = 1; i <= 8; ++i) {
      const double row[2][3] = {{2, 4, 1.5}, {1, 32, 2.5}};
      for (int j = 1; j <= 3; ++j) a[i][j] = QString::number(row[i % 2][j - 1] * factor, 'g', 12).toDouble();
    }
    const Tlandmarkregression r = landmarkregression(a, 8, 3);
    ASSERT_TRUE(r.refusal.isEmpty());
    EXPECT_EQ(r.MSE, 0.0) << factor;
    EXPECT_EQ(r.R2, 1.0) << factor;
  }
}

TEST(LandmarkRegression, TheScoreBoxSpansTwoRangesEitherSideOfTheMiddle) {
  struct Tscorecase {
    double low, high, minimum, maximum, step;
  };
  const Tscorecase cases[] = {
      {0, 10, -15, 25, 0.5},  {0, 0.25, -0.375, 0.625, 0.05}, {100, 3100, -4400, 7600, 500},
      {1, 1.01, 0.985, 1.025, 0.001}, {0, 0.1, -0.15, 0.25, 0.01},
  };
  for (const Tscorecase& c : cases) {
    Tlandmarkregression r;
    r.minsco = c.low;
    r.maxsco = c.high;
    r.score = (c.low + c.high) / 2;
    const Tlandregscorerange range = landmarkscorerange(r);
    SCOPED_TRACE(c.high);
    EXPECT_NEAR(range.minimum, c.minimum, 1e-12);
    EXPECT_NEAR(range.maximum, c.maximum, 1e-12);
    EXPECT_EQ(range.step, c.step);
  }
}

}  // namespace
}  // namespace vemra
