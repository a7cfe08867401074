#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include <analyses/univariate/twowayanova.h>

#include "../../support/scripteddialogs.h"
#include "anovatesting.h"

namespace vemra {
namespace {

using test::Tanovarow;

void expectterm(const Tanovaterm& t, double ss, std::int32_t df, double f, double p, double fcrit) {
  EXPECT_NEAR(t.ss, ss, 1e-8 * std::fabs(ss) + 1e-12);
  EXPECT_EQ(t.df, df);
  EXPECT_NEAR(t.ms, ss / df, 1e-8 * std::fabs(ss / df) + 1e-12);
  EXPECT_NEAR(t.f, f, 1e-7 * f);
  EXPECT_NEAR(t.p, p, 1e-6 * p);
  EXPECT_NEAR(t.fcrit, fcrit, 1e-7 * fcrit);
}

Ttwowayanova analysed(const std::vector<Tanovarow>& rows, Ttwowaydesign design) {
  test::TdialogScope scope;
  const Ttwowayanova t = twoanova(*test::anovarecord(rows, 2), design);
  EXPECT_EQ(t.refusal, QString());
  EXPECT_TRUE(scope.dialogs.shown().empty());
  return t;
}

// R: summary(aov(y ~ A*B)) on the balanced 2 x 3 layout (options(digits = 15));
// qf(0.95, df1, 6).
TEST(TwowayAnova, BalancedFixedEffectsAddUp) {
  const Ttwowayanova t = analysed(test::balancedrows(), Ttwowaydesign::fixedeffects);
  EXPECT_TRUE(t.balanced);
  EXPECT_EQ(t.M, 12);
  EXPECT_EQ(t.r, 2);
  EXPECT_EQ(t.c, 3);
  expectterm(t.A, 0.3675, 1, 1.17600, 0.3198118862, 5.987377607);
  expectterm(t.B, 48.126666666667, 2, 77.00266666666691, 5.27291019140424e-05, 5.14325285);
  expectterm(t.AB, 3.98, 2, 6.368, 0.0328415100677022, 5.14325285);
  EXPECT_NEAR(t.E.ss, 1.875, 1e-12);
  EXPECT_EQ(t.E.df, 6);
  EXPECT_NEAR(t.A.ss + t.B.ss + t.AB.ss + t.E.ss, t.sst, 1e-12);
  EXPECT_DOUBLE_EQ(t.meang[2][3], 9.8);
  EXPECT_FALSE(t.components);
}

// Random effects test A and B against the interaction: R
// pf(MSA / MSAB, 1, 2, lower = FALSE), qf(0.95, 1, 2); the components
// (MSAB - MSE)/n, (MSA - MSE - n var(AB))/(c n), (MSB - ...)/(r n).
TEST(TwowayAnova, RandomEffectsAndVarianceComponents) {
  const Ttwowayanova t = analysed(test::balancedrows(), Ttwowaydesign::randomeffects);
  expectterm(t.A, 0.3675, 1, 0.1846733668, 0.7092572617, 18.51282051);
  expectterm(t.B, 48.126666666667, 2, 12.0921273, 0.07638178096, 19);
  expectterm(t.AB, 3.98, 2, 6.368, 0.0328415100677022, 5.14325285);
  ASSERT_TRUE(t.components);
  EXPECT_NEAR(t.varA, -0.2704166667, 1e-9);
  EXPECT_NEAR(t.varB, 5.518333333, 1e-9);
  EXPECT_NEAR(t.varAB, 0.83875, 1e-12);
}

// The data in another unit, for each design (the unbalanced layout through
// its regressions): the same F and p, the means, sums of squares, error
// standard deviation and components in that unit (sums of squares near
// 1E-596 read 0); near 1E-298 the error mean square underflowed to 0 and the
// analysis was refused for zero variance.
TEST(TwowayAnova, TheSameTestsInEveryUnit) {
  const auto same = [](double value, double reference) {
    EXPECT_NEAR(value, reference, 1e-10 * std::fabs(reference));
  };
  const struct {
    std::vector<Tanovarow> rows;
    Ttwowaydesign design;
  } cases[] = {{test::balancedrows(), Ttwowaydesign::randomeffects},
               {test::unbalancedrows(), Ttwowaydesign::fixedeffects},
               {test::balancedrows(), Ttwowaydesign::nestedfixed}};
  for (const auto& c : cases) {
    const Ttwowayanova own = analysed(c.rows, c.design);
    for (double unit : {1e-150, 1e-298, 0x1p-990, 1e100}) {
      SCOPED_TRACE(unit);
      std::vector<Tanovarow> rows = c.rows;
      for (Tanovarow& row : rows) row.y *= unit;
      const Ttwowayanova t = analysed(rows, c.design);
      for (auto [value, reference] : {std::pair{t.A.f, own.A.f}, {t.A.p, own.A.p}, {t.B.f, own.B.f}, {t.B.p, own.B.p}})
        same(value, reference);
      for (auto [value, reference] : {std::pair{t.A.ss, own.A.ss}, {t.E.ms, own.E.ms}, {t.sst, own.sst},
                                      {t.varB, own.varB}})
        same(value, reference * unit * unit);
      for (auto [value, reference] : {std::pair{t.errorsd, own.errorsd}, {t.meang[2][1], own.meang[2][1]},
                                      {t.meana[1], own.meana[1]}, {t.meanb[2], own.meanb[2]}})
        same(value, reference * unit);
    }
  }
}

// Type II sums of squares: R anova of nested lm fits, SSA = RSS(y ~ B) -
// RSS(y ~ A + B), SSB = RSS(y ~ A) - RSS(y ~ A + B), SSAB = RSS(y ~ A + B) -
// RSS(y ~ A * B); pf and qf with 16 error df.
TEST(TwowayAnova, UnbalancedCrossedDesignsUseTheRegressions) {
  const Ttwowayanova t = analysed(test::unbalancedrows(), Ttwowaydesign::fixedeffects);
  EXPECT_FALSE(t.balanced);
  expectterm(t.A, 45.02244659, 2, 18.06014906, 7.886870911e-05, 3.633723468);
  expectterm(t.B, 3.434621189, 3, 0.9185014043, 0.4542082667, 3.238871517);
  expectterm(t.AB, 3.059934367, 6, 0.4091505087, 0.8622241554, 2.741310828);
  EXPECT_NEAR(t.E.ss, 19.94333333, 1e-8);
  EXPECT_NEAR(t.sst, 72.15428571, 1e-8);
  EXPECT_GT(std::fabs(t.A.ss + t.B.ss + t.AB.ss + t.E.ss - t.sst), 0.5);

  const Ttwowayanova random = analysed(test::unbalancedrows(), Ttwowaydesign::randomeffects);
  EXPECT_FALSE(random.components);
}

// B labels 1, 2 under A level 1 and 3, 4 under A level 2 become the B
// indices 2, 1, 2, 1. R: summary(aov(y ~ A/B)); the nested random F of A is
// MSA / MSB(A) with (1, 2) df.
TEST(TwowayAnova, NestedDesignsRelabelBWithinA) {
  const double y[] = {5.1, 4.8, 5.6, 6.2, 6.9, 6.4, 8.1, 7.7, 8.8, 7.0, 7.5, 6.6};
  std::vector<Tanovarow> rows;
  for (int i = 0; i < 12; ++i) rows.push_back({i / 6 + 1, i / 3 + 1, 0, y[i]});
  const Ttwowayanova t = analysed(rows, Ttwowaydesign::nestedfixed);
  EXPECT_EQ(t.c, 2);
  EXPECT_NEAR(t.meang[1][2], 5.166666666667, 1e-9);  // b1
  EXPECT_NEAR(t.meang[1][1], 6.5, 1e-12);            // b2
  EXPECT_NEAR(t.meang[2][2], 8.2, 1e-12);            // b3
  EXPECT_NEAR(t.meang[2][1], 7.033333333333, 1e-9);  // b4
  expectterm(t.A, 9.5408333333, 1, 47.3099173553719, 0.000127298327244049, 5.317655072);
  expectterm(t.B, 4.7083333333, 2, 11.6735537190083, 0.004241994083221635, 4.458970108);
  EXPECT_EQ(t.E.df, 8);

  const Ttwowayanova random = analysed(rows, Ttwowaydesign::nestedrandom);
  expectterm(random.A, 9.5408333333, 1, 4.052743363, 0.1817266227, 18.51282051);
  expectterm(random.B, 4.7083333333, 2, 11.6735537190083, 0.004241994083221635, 4.458970108);
}

// A factor of one level has no test; the analysis runs on.
TEST(TwowayAnova, ASingleLevelHasNoTest) {
  std::vector<Tanovarow> rows;
  for (const Tanovarow& row : test::balancedrows())
    if (row.a == 1) rows.push_back(row);
  const Ttwowayanova t = analysed(rows, Ttwowaydesign::randomeffects);
  EXPECT_EQ(t.r, 1);
  EXPECT_EQ(t.A.df, 0);
  EXPECT_TRUE(std::isnan(t.A.ms));
  EXPECT_TRUE(std::isnan(t.A.f));
  EXPECT_TRUE(std::isnan(t.B.p));  // tested against an interaction of 0 df
  EXPECT_TRUE(std::isnan(t.AB.fcrit));
}

struct Trefusal {
  const char* what;
  std::vector<Tanovarow> rows;
  Ttwowaydesign design;
  const char* error;
};

TEST(TwowayAnova, Refusals) {
  const char* empty = "One or more groups are empty (not all group combinations are given)";
  std::vector<Tanovarow> nocell = test::balancedrows();
  nocell.erase(nocell.begin() + 4, nocell.begin() + 6);  // cell (1, 3)
  std::vector<Tanovarow> unknown = test::balancedrows();
  unknown[3].b = missinggroup;
  std::vector<Tanovarow> blank = unknown;
  blank[3].y = missingvalue;  // a row without a value is left out with its label
  std::vector<Tanovarow> single;
  for (int a = 1; a <= 2; ++a)
    for (int b = 1; b <= 3; ++b) single.push_back({a, b, 0, a * 2.0 + b * b});
  std::vector<Tanovarow> flat = test::balancedrows();
  for (Tanovarow& row : flat) row.y = row.a + 10.0 * row.b;
  std::vector<Tanovarow> flatdecimals = test::unbalancedrows();  // means of three that round off the values
  for (Tanovarow& row : flatdecimals) row.y = 0.1 * row.a * row.b;
  std::vector<Tanovarow> distinct;  // every label once: far more cells than values
  for (int i = 1; i <= 5000; ++i) distinct.push_back({i, i, 0, 1.0 * i});
  std::vector<Tanovarow> nestedfirst = test::balancedrows();
  for (Tanovarow& row : nestedfirst) row.a += 1;  // no row of A level 1
  // One value throughout, A two levels of six and five rows (or six), B in
  // runs of three: the cell means of 0.7s round off 0.7.
  const auto constant = [](int n, double y) {
    std::vector<Tanovarow> rows;
    for (int i = 0; i < n; ++i) rows.push_back({i < 6 ? 1 : 2, (i / 3) % 2 + 1, 0, y});
    return rows;
  };
  const Trefusal cases[] = {
      {"unknown label", unknown, Ttwowaydesign::fixedeffects, "Group column can not contain unknown values"},
      {"empty cell", nocell, Ttwowaydesign::fixedeffects, empty},
      {"distinct labels", distinct, Ttwowaydesign::randomeffects, empty},
      {"nested without A level 1", nestedfirst, Ttwowaydesign::nestedfixed, empty},
      {"one value per cell", single, Ttwowaydesign::fixedeffects,
       "Need more than one value for each level combination (use 2-way ANOVA without replication)"},
      {"equal values in each cell", flat, Ttwowaydesign::nestedrandom, "Zero variance - ANOVA failed"},
      {"equal decimals in each cell", flatdecimals, Ttwowaydesign::fixedeffects, "Zero variance - ANOVA failed"},
      {"eleven 5s", constant(11, 5.0), Ttwowaydesign::fixedeffects, "Zero variance - ANOVA failed"},
      {"eleven 0.7s", constant(11, 0.7), Ttwowaydesign::fixedeffects, "Zero variance - ANOVA failed"},
      {"twelve 0.7s", constant(12, 0.7), Ttwowaydesign::randomeffects, "Zero variance - ANOVA failed"},
      {"twelve 0.7s nested", constant(12, 0.7), Ttwowaydesign::nestedfixed, "Zero variance - ANOVA failed"},
  };
  for (const Trefusal& c : cases) {
    test::TdialogScope scope;
    EXPECT_EQ(twoanova(*test::anovarecord(c.rows, 2), c.design).refusal, QString::fromLatin1(c.error)) << c.what;
    EXPECT_TRUE(scope.dialogs.shown().empty()) << c.what;
  }
  // The label of a row without a value does not count.
  analysed(blank, Ttwowaydesign::fixedeffects);
}

}  // namespace
}  // namespace vemra
