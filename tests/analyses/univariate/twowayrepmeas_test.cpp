#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include <analyses/univariate/twowayrepmeas.h>

#include "../../support/scripteddialogs.h"
#include "anovatesting.h"

namespace vemra {
namespace {

using test::Tanovarow;

// Two levels of A, three of B, four subjects, one value each.
std::vector<Tanovarow> repmeasrows() {
  return {{1, 1, 1, 21.3}, {1, 1, 2, 22.8}, {1, 1, 3, 24.2}, {1, 1, 4, 23.5}, {1, 2, 1, 24.5}, {1, 2, 2, 25.1},
          {1, 2, 3, 26},   {1, 2, 4, 27.8}, {1, 3, 1, 18.1}, {1, 3, 2, 21.4}, {1, 3, 3, 20.2}, {1, 3, 4, 20.6},
          {2, 1, 1, 23.1}, {2, 1, 2, 24.9}, {2, 1, 3, 25.6}, {2, 1, 4, 25.9}, {2, 2, 1, 24.8}, {2, 2, 2, 26},
          {2, 2, 3, 28.6}, {2, 2, 4, 28.4}, {2, 3, 1, 20.2}, {2, 3, 2, 20.7}, {2, 3, 3, 22.2}, {2, 3, 4, 21.5}};
}

void expectrepterm(const Tanovaterm& t, double ss, std::int32_t df) {
  EXPECT_NEAR(t.ss, ss, 1e-6 * ss);
  EXPECT_EQ(t.df, df);
  EXPECT_NEAR(t.ms, ss / df, 1e-6 * ss / df);
}

// R: summary(aov(y ~ A*B + Error(subj/(A*B)))).
TEST(TwowayRepmeas, EachEffectAgainstItsSubjectInteraction) {
  test::TdialogScope scope;
  const Ttwowayrepmeas t = twowayrepmeas(*test::anovarecord(repmeasrows(), 3));
  ASSERT_EQ(t.refusal, QString());
  expectrepterm(t.A, 11.20667, 1);
  expectrepterm(t.B, 134.86083, 2);
  expectrepterm(t.AB, 0.935833, 2);
  expectrepterm(t.AS, 1.15, 3);
  expectrepterm(t.BS, 3.65917, 6);
  expectrepterm(t.ABS, 3.2575, 6);
  EXPECT_NEAR(t.sst, 181.1783333, 1e-7);
  EXPECT_NEAR(t.A.f, 29.23478, 1e-5);
  EXPECT_NEAR(t.A.p, 0.012404, 1e-6);
  EXPECT_NEAR(t.B.f, 110.5668, 1e-4);
  EXPECT_NEAR(t.B.p, 1.8434e-05, 1e-9);
  EXPECT_NEAR(t.AB.f, 0.86186, 1e-5);
  EXPECT_NEAR(t.AB.p, 0.46879, 1e-5);
  EXPECT_NEAR(t.meang[1][3], 20.075, 1e-12);
  EXPECT_NEAR(t.meang[2][1], 24.875, 1e-12);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The responses in another unit: the same F and p, the sums of squares and
// cell means in that unit (sums of squares near 1E-596 read 0); near 1E-298
// every sum of squares underflowed to 0 and F and p read N/A.
TEST(TwowayRepmeas, TheSameTestsInEveryUnit) {
  const Ttwowayrepmeas own = twowayrepmeas(*test::anovarecord(repmeasrows(), 3));
  ASSERT_EQ(own.refusal, QString());
  const auto same = [](double value, double reference) {
    EXPECT_NEAR(value, reference, 1e-10 * std::fabs(reference));
  };
  for (double unit : {1e-150, 1e-298, 0x1p-990, 1e100}) {
    SCOPED_TRACE(unit);
    std::vector<Tanovarow> rows = repmeasrows();
    for (Tanovarow& row : rows) row.y *= unit;
    const Ttwowayrepmeas t = twowayrepmeas(*test::anovarecord(rows, 3));
    ASSERT_EQ(t.refusal, QString());
    for (auto [value, reference] : {std::pair{t.A.f, own.A.f}, {t.A.p, own.A.p}, {t.B.f, own.B.f},
                                    {t.AB.f, own.AB.f}, {t.AB.p, own.AB.p}})
      same(value, reference);
    for (auto [value, reference] : {std::pair{t.B.ss, own.B.ss}, {t.ABS.ms, own.ABS.ms}, {t.sst, own.sst}})
      same(value, reference * unit * unit);
    same(t.meang[1][3], own.meang[1][3] * unit);
  }
}

// One subject leaves the error terms without degrees of freedom.
TEST(TwowayRepmeas, ASingleSubjectHasNoTests) {
  std::vector<Tanovarow> rows;
  for (const Tanovarow& row : repmeasrows())
    if (row.s == 1) rows.push_back(row);
  const Ttwowayrepmeas t = twowayrepmeas(*test::anovarecord(rows, 3));
  ASSERT_EQ(t.refusal, QString());
  EXPECT_EQ(t.ABS.df, 0);
  for (const Tanovaterm* term : {&t.A, &t.B, &t.AB}) {
    EXPECT_TRUE(std::isnan(term->f));
    EXPECT_TRUE(std::isnan(term->p));
  }
}

// A single level of A: every term with A has no degrees of freedom and a sum
// of squares of exactly 0, not a rounding residue; B is tested as in the
// one-way design. R: summary(aov(y ~ B + Error(subj/B))) on the rows of A = 1.
TEST(TwowayRepmeas, ASingleLevelOfAHasZeroSumsForItsTerms) {
  std::vector<Tanovarow> rows;
  for (const Tanovarow& row : repmeasrows())
    if (row.a == 1) rows.push_back(row);
  const Ttwowayrepmeas t = twowayrepmeas(*test::anovarecord(rows, 3));
  ASSERT_EQ(t.refusal, QString());
  for (const Tanovaterm* term : {&t.A, &t.AB, &t.AS, &t.ABS}) {
    EXPECT_EQ(term->df, 0);
    EXPECT_EQ(term->ss, 0);
  }
  expectrepterm(t.B, 66.70166667, 2);
  expectrepterm(t.BS, 4.63166667, 6);
  EXPECT_NEAR(t.B.f, 43.20367, 1e-5);
  EXPECT_NEAR(t.B.p, 0.00027374, 1e-8);
}

// Responses of one value have no spread: every sum of squares is 0 and no
// effect has a test, as for 5s, also for decimals whose means round off the
// value they share and for 0.3 beside 0.1 + 0.2.
TEST(TwowayRepmeas, ResponsesOfOneValueHaveNoSumsAndNoTests) {
  const struct {
    const char* what;
    double even, odd;  // the responses of the even and the odd rows
  } cases[] = {{"5s", 5, 5}, {"0.7s", 0.7, 0.7}, {"0.3 beside 0.1 + 0.2", 0.3, 0.1 + 0.2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Tanovarow> rows = repmeasrows();
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].y = i % 2 == 0 ? c.even : c.odd;
    const Ttwowayrepmeas t = twowayrepmeas(*test::anovarecord(rows, 3));
    ASSERT_EQ(t.refusal, QString());
    EXPECT_EQ(t.sst, 0.0);
    for (const Tanovaterm* term : {&t.A, &t.B, &t.AB, &t.AS, &t.BS, &t.ABS}) EXPECT_EQ(term->ss, 0.0);
    for (const Tanovaterm* term : {&t.A, &t.B, &t.AB}) {
      EXPECT_TRUE(std::isnan(term->f));
      EXPECT_TRUE(std::isnan(term->p));
    }
  }
}

TEST(TwowayRepmeas, Refusals) {
  const char* combinations = "Each subject must have exactly one entry for each combination of levels";
  std::vector<Tanovarow> extra = repmeasrows();
  extra.push_back({1, 1, 1, 20});  // 25 rows
  std::vector<Tanovarow> repeated = repmeasrows();
  repeated[1].s = 1;  // subject 1 twice in cell (1, 1), subject 2 missing there
  std::vector<Tanovarow> unknown = repmeasrows();
  unknown[5].s = missinggroup;
  std::vector<Tanovarow> missing = repmeasrows();
  missing[7].y = missingvalue;
  const struct {
    std::vector<Tanovarow> rows;
    const char* error;
  } cases[] = {{extra, combinations},
               {repeated, combinations},
               {unknown, "Group column can not contain unknown values"},
               {missing, "Missing values not supported for repeated measures ANOVA"}};
  for (const auto& c : cases) {
    test::TdialogScope scope;
    EXPECT_EQ(twowayrepmeas(*test::anovarecord(c.rows, 3)).refusal, QString::fromLatin1(c.error));
    EXPECT_TRUE(scope.dialogs.shown().empty()) << c.error;
  }
}

}  // namespace
}  // namespace vemra
