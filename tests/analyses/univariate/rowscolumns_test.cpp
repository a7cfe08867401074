#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include <analyses/univariate/rowscolumns.h>

namespace vemra {
namespace {

// Shrout and Fleiss's (1979) six cases rated by four judges.
const std::vector<std::vector<double>> shroutfleiss = {{9, 2, 5, 8}, {6, 1, 3, 2},  {8, 4, 6, 8},
                                                       {7, 1, 2, 6}, {10, 5, 6, 9}, {6, 2, 4, 7}};

TarrayDD rowscolumnstable(const std::vector<std::vector<double>>& rows, double offset = 0) {
  const auto n = static_cast<std::int32_t>(rows.size()), k = static_cast<std::int32_t>(rows[0].size());
  TarrayDD x(n + 1, k + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= k; ++j) x[i][j] = rows[i - 1][j - 1] + offset;
  return x;
}

Trowscolumns splitof(const std::vector<std::vector<double>>& rows, double offset = 0) {
  return rowscolumns(rowscolumnstable(rows, offset), static_cast<std::int32_t>(rows.size()),
                     static_cast<std::int32_t>(rows[0].size()));
}

TEST(RowsColumns, NoReplicationTableAgreesWithAovAlsoUnderALargeOffset) {
  // R: anova(lm(y ~ row + col)) on the table above.
  for (double offset : {0.0, 1e9}) {
    const Tnoreptable t = noreptable(splitof(shroutfleiss, offset));
    const double tol = offset == 0 ? 1e-12 : 1e-7;  // 9 digits under the offset
    EXPECT_NEAR(t.ss.ssrows, 56.2083333333333, tol * 56);
    EXPECT_NEAR(t.ss.sscols, 97.4583333333334, tol * 97);
    EXPECT_NEAR(t.ss.sserror, 15.2916666666667, tol * 15);
    EXPECT_NEAR(t.ss.sstotal, t.ss.ssrows + t.ss.sscols + t.ss.sserror, 1e-9);
    EXPECT_EQ(t.dfrows, 5);
    EXPECT_EQ(t.dfcols, 3);
    EXPECT_EQ(t.dferror, 15);
    EXPECT_NEAR(t.frows, 11.0272479564033, 1e-6);
    EXPECT_NEAR(t.fcols, 31.8664850136240, 1e-6);
    // incbeta's continued fraction is good to a relative 3e-7.
    EXPECT_NEAR(t.prows, 1.34566516484338e-04, 1e-9);
    EXPECT_NEAR(t.pcols, 9.45426320247063e-07, 1e-11);
  }
}

TEST(RowsColumns, TwoByTwoAndAdditiveTables) {
  // 2 x 2: one error df; (1, 2; 3, 7) by hand: SS 12.25, 6.25, 2.25.
  const Tnoreptable t = noreptable(splitof({{1, 2}, {3, 7}}));
  EXPECT_EQ(t.dferror, 1);
  EXPECT_NEAR(t.ss.ssrows, 12.25, 1e-13);
  EXPECT_NEAR(t.ss.sscols, 6.25, 1e-13);
  EXPECT_NEAR(t.ss.sserror, 2.25, 1e-13);
  // Purely additive tables have no error, whatever their offset.
  for (double offset : {0.0, 1e9}) EXPECT_LE(splitof({{1, 2}, {3, 4}}, offset).sserror, 1e-6);
  EXPECT_LE(splitof({{5, 5, 5}, {5, 5, 5}}).sserror, 0);
}

TEST(RowsColumns, ExactlyAdditiveTablesLeaveNoErrorWhateverTheRounding) {
  // The decimals are not exact in binary, so SS_error comes out as a residue
  // (8.9e-16 for this table) rather than 0.
  EXPECT_TRUE(rowscolumnsnoerror(splitof({{15.3, 14.3, 12.6}, {14.9, 13.9, 12.2}})));
  // Random additive tables of one-decimal values, some on a large offset.
  std::mt19937 generator(124);
  std::uniform_int_distribution<int> tenths(0, 200);
  int residues = 0;
  for (int t = 0; t < 2000; ++t) {
    const int n = 2 + t % 5, k = 2 + t % 7;
    const double offset = t % 3 == 0 ? 1000 : 0;
    std::vector<double> a(n), b(k);
    for (double& v : a) v = tenths(generator) / 10.0;
    for (double& v : b) v = tenths(generator) / 10.0;
    std::vector<std::vector<double>> rows(n, std::vector<double>(k));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < k; ++j) rows[i][j] = std::round((a[i] + b[j] + offset) * 10) / 10;
    const Trowscolumns ss = splitof(rows);
    if (ss.sserror > 0) ++residues;
    EXPECT_TRUE(rowscolumnsnoerror(ss)) << t;
  }
  EXPECT_GT(residues, 0);  // the tables that a test of SS_error > 0 would have let through
  // A real error a hundred-thousandth of the spread is kept.
  EXPECT_FALSE(rowscolumnsnoerror(splitof({{1, 2}, {3, 4.00001}})));
  EXPECT_FALSE(rowscolumnsnoerror(splitof(shroutfleiss)));
  EXPECT_TRUE(rowscolumnsnoerror(splitof({{5, 5}, {5, 5}})));
}

// A table of one value has no spread at all: every sum of squares is 0, as
// for 5s, also for decimals whose grand mean rounds off the value (the
// deviations from it, scaled up to near 1, read as an error and a test).
TEST(RowsColumns, ATableOfOneValueHasNoSums) {
  const double mixed = 0.1 + 0.2;  // 0.30000000000000004 beside 0.3
  const std::vector<std::vector<double>> tables[] = {
      {{5, 5}, {5, 5}},
      {{0.7, 0.7, 0.7, 0.7}, {0.7, 0.7, 0.7, 0.7}, {0.7, 0.7, 0.7, 0.7}},
      {{0.1, 0.1, 0.1}, {0.1, 0.1, 0.1}, {0.1, 0.1, 0.1}, {0.1, 0.1, 0.1}, {0.1, 0.1, 0.1}},
      {{0.3, mixed, 0.3}, {mixed, 0.3, mixed}, {0.3, 0.3, mixed}},
  };
  for (const auto& rows : tables) {
    const Trowscolumns ss = splitof(rows);
    EXPECT_TRUE(rowscolumnsnoerror(ss)) << rows[0][0];
    for (const double sum : {ss.ssrows, ss.sscols, ss.sstotal, ss.sserror}) EXPECT_EQ(sum, 0.0) << rows[0][0];
  }
}

// Columns of equal means, also near 1e140: SS_cols and its F are 0, not
// residues such as 1.97E-31 (or 4.47E248 beside a total of 6E280).
TEST(RowsColumns, ColumnsOfEqualMeansHaveNoSumOfSquares) {
  for (double scale : {1.0, 1e140}) {
    const std::vector<std::vector<double>> rows = {
        {1.1 * scale, 3.3 * scale, 2.2 * scale}, {2.2 * scale, 2.2 * scale, 1.1 * scale}, {3.3 * scale, 1.1 * scale, 3.3 * scale}};
    const Trowscolumns ss = splitof(rows);
    EXPECT_EQ(ss.sscols, 0.0) << scale;
    EXPECT_EQ(noreptable(ss).fcols, 0.0) << scale;
  }
}

// The table in another unit: the same F, p and intraclass correlations,
// the sums and mean squares in that unit (near 1E-596 they read 0); near
// 1E-298 the error sum of squares underflowed to 0 and the table was
// refused for it.
TEST(RowsColumns, TheSameTestsInEveryUnit) {
  const Trowscolumns ownsplit = splitof(shroutfleiss);
  const Tnoreptable own = noreptable(ownsplit);
  const Tintraclass ownicc = intraclass(ownsplit);
  const auto same = [](double value, double reference) {
    EXPECT_NEAR(value, reference, 1e-12 * std::fabs(reference));
  };
  for (double unit : {1e-150, 1e-298, 0x1p-990, 1e100}) {
    SCOPED_TRACE(unit);
    std::vector<std::vector<double>> rows = shroutfleiss;
    for (auto& row : rows)
      for (double& v : row) v *= unit;
    const Trowscolumns split = splitof(rows);
    ASSERT_FALSE(rowscolumnsnoerror(split));
    const Tnoreptable t = noreptable(split);
    const Tintraclass c = intraclass(split);
    for (auto [value, reference] : {std::pair{t.frows, own.frows}, {t.fcols, own.fcols}, {t.prows, own.prows},
                                    {t.pcols, own.pcols}, {c.frows, ownicc.frows}, {c.model2df, ownicc.model2df},
                                    {c.icc11.value, ownicc.icc11.value}, {c.icc21.lower, ownicc.icc21.lower},
                                    {c.icc3k.upper, ownicc.icc3k.upper}})
      same(value, reference);
    for (auto [value, reference] : {std::pair{t.ss.ssrows, own.ss.ssrows}, {t.ss.sserror, own.ss.sserror},
                                    {t.ss.sstotal, own.ss.sstotal}, {t.mscols, own.mscols},
                                    {c.ss.sscols, ownicc.ss.sscols}, {c.mswithin, ownicc.mswithin},
                                    {c.mserror, ownicc.mserror}})
      same(value, reference * unit * unit);
    same(t.ss.grandmean, own.ss.grandmean * unit);
  }
}

TEST(RowsColumns, MissingCellsAreFound) {
  TarrayDD x = rowscolumnstable({{1, 2}, {3, 4}});
  EXPECT_FALSE(tablehasmissing(x, 2, 2));
  x[2][1] = missingvalue;
  EXPECT_TRUE(tablehasmissing(x, 2, 2));
}

TEST(RowsColumns, IntraclassCorrelationsOfShroutAndFleiss) {
  // Shrout and Fleiss (1979), table 4: .17 .29 .71 (single), .44 .62 .91
  // (mean of four). Values and limits from an R script of the published
  // F-based limits (Shrout and Fleiss 1979; McGraw and Wong 1996, as psych::ICC
  // states them, psych not being installed): mean squares from
  // anova(lm(y ~ case + rater)) and anova(lm(y ~ case)); FL = F / qf(.975, d1,
  // d2), FU = F qf(.975, d2, d1) for models 1 and 3; model 2 with
  // v = (k-1)(n-1)(k ICC Fj + n(1 + (k-1) ICC) - k ICC)^2 / ((n-1) k^2 ICC^2 Fj^2
  // + (n(1 + (k-1) ICC) - k ICC)^2) and qf(.975, n-1, v), qf(.975, v, n-1).
  const Tintraclass c = intraclass(splitof(shroutfleiss));
  EXPECT_NEAR(c.sswithin, 112.75, 1e-12);
  EXPECT_NEAR(c.mswithin, 6.26388888888889, 1e-12);
  EXPECT_NEAR(c.model2df, 4.785143862212764, 1e-9);
  const struct {
    const char* name;
    Ticc got;
    double value, lower, upper;
  } cases[] = {
      {"ICC(1,1)", c.icc11, 0.165741768405475, -0.132932324874751, 0.722560062328121},
      {"ICC(1,k)", c.icc1k, 0.442797133679268, -0.884442155238121, 0.912415420340775},
      {"ICC(2,1)", c.icc21, 0.289763779527559, 0.018786513374712, 0.761084369648953},
      {"ICC(2,k)", c.icc2k, 0.6200505475989889, 0.0711368153025032, 0.9272320401677219},
      {"ICC(3,1)", c.icc31, 0.714840714840715, 0.342464765033925, 0.945858259955359},
      {"ICC(3,k)", c.icc3k, 0.909315542377069, 0.675674713816304, 0.985891678169062},
  };
  for (const auto& e : cases) {
    EXPECT_NEAR(e.got.value, e.value, 1e-12) << e.name;
    EXPECT_NEAR(e.got.lower, e.lower, 1e-6) << e.name;
    EXPECT_NEAR(e.got.upper, e.upper, 1e-6) << e.name;
  }
}

// Model 2's approximate df v falls below 1 for these ratings (1.35E-5 of
// two cases, 0.0426 of three), where finv gave 0 and the limits [1,
// -0.02082] and [1, -0.01167], the lower above the upper. The formula of
// IntraclassCorrelationsOfShroutAndFleiss with SciPy 1.10's quantiles,
// F* = f.ppf(0.975, n - 1, v), F** = f.ppf(0.975, v, n - 1): for two cases
// F* = inf (the lower limit taken as its limit -n MSE / U) and F** = 0.
TEST(RowsColumns, IntraclassLimitsWithApproximateDfBelowOne) {
  const std::vector<std::vector<double>> two = {{3.5, 2.25, 7, 1}, {4.1, 1.75, 6, 2}};
  std::vector<std::vector<double>> three = two;
  three.push_back({3.9, 2.5, 6.5, 1.5});
  const struct {
    const std::vector<std::vector<double>>* rows;
    double value, v, lower, upper;
  } cases[] = {
      {&two, -0.0207576543850556, 1.352484190698133e-05, -0.020818778817940836, -0.020818778817940836},
      {&three, -0.01013781954681219, 0.0425590429560168, -0.0116658377210285, 0.018840190082506928},
  };
  for (const auto& c : cases) {
    const Tintraclass icc = intraclass(splitof(*c.rows));
    EXPECT_NEAR(icc.icc21.value, c.value, 1e-12);
    EXPECT_NEAR(icc.model2df, c.v, 1e-9 * c.v);
    EXPECT_NEAR(icc.icc21.lower, c.lower, 1e-9);
    EXPECT_NEAR(icc.icc21.upper, c.upper, 1e-9);
    EXPECT_LE(icc.icc21.lower, icc.icc21.upper);
    EXPECT_LE(icc.icc2k.lower, icc.icc2k.upper);
  }
}

// Cases whose ratings sum to 0 have equal means: MSR = 0 exactly, and
// model 2's v = 0 in exact arithmetic (a + b = 0), where F* and F** pass the
// range of numbers. Both limits of ICC(2,1) are then n (0 - MSE)/U, the
// coefficient itself (rho = -MSE / (MSE (k - 1) + k (MSC - MSE)/n) is the
// same fraction): not the NaN of infinity times 0, on the values as they
// are and times 0.7.
TEST(RowsColumns, IntraclassLimitsOfCasesWithEqualMeans) {
  for (const double factor : {1.0, 0.7, 0.1}) {
    std::vector<std::vector<double>> rows = {{1, 2, -3}, {2, -0.5, -1.5}, {0.25, 1, -1.25}, {-1, 3, -2}, {1.5, 4, -5.5}};
    for (auto& row : rows)
      for (double& x : row) x *= factor;
    const Tintraclass icc = intraclass(splitof(rows));
    EXPECT_EQ(icc.msrows, 0.0) << factor;
    const double n = 5, expected = -n * icc.mserror / (3 * icc.mscols + (3 * n - 3 - n) * icc.mserror);
    EXPECT_NEAR(icc.icc21.value, expected, 1e-14) << factor;
    EXPECT_NEAR(icc.icc21.lower, expected, 1e-14) << factor;
    EXPECT_NEAR(icc.icc21.upper, expected, 1e-14) << factor;
    EXPECT_NEAR(icc.icc2k.lower, icc.icc2k.value, 1e-14) << factor;
    EXPECT_NEAR(icc.icc2k.upper, icc.icc2k.value, 1e-14) << factor;
  }
}

// One rater constant: the rows' mean square equals the error's in exact
// arithmetic, so ICC(2,1), ICC(2,k), ICC(3,1) and ICC(3,k) are 0. A constant
// of 0.7 (no binary fraction) left them near 1E-16, where 0.5 gives 0.
TEST(RowsColumns, AConstantRaterGivesCorrelationsOfZeroInDecimals) {
  for (const double constant : {0.5, 0.7, 0.1}) {
    const std::vector<std::vector<double>> rows = {{constant, 1.3}, {constant, 2.9}, {constant, 0.4}, {constant, 5.2}};
    const Tintraclass icc = intraclass(splitof(rows));
    for (const double value : {icc.icc21.value, icc.icc2k.value, icc.icc31.value, icc.icc3k.value})
      EXPECT_EQ(value, 0) << constant;
  }
}

}  // namespace
}  // namespace vemra
