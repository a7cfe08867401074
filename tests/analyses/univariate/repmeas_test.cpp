#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include <analyses/univariate/repmeas.h>
#include <numerics/random.h>

namespace vemra {
namespace {

using Trepmeasrows = std::vector<std::vector<double>>;

// Six subjects (rows) under four treatments (columns), no ties within a row.
const Trepmeasrows repmeassixbyfour = {{12.1, 14.3, 13.0, 15.8}, {10.4, 11.9, 12.2, 13.1}, {14.8, 15.2, 17.9, 18.4},
                                {9.7, 12.5, 11.1, 14.9},  {11.3, 11.0, 13.6, 12.7}, {13.5, 16.1, 14.4, 17.2}};

TarrayDD repmeastable(const Trepmeasrows& rows) {
  const auto n = static_cast<std::int32_t>(rows.size()), k = static_cast<std::int32_t>(rows[0].size());
  TarrayDD x(n + 1, k + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= k; ++j) x[i][j] = rows[i - 1][j - 1];
  return x;
}

Trepmeasfailure repmeasanalyse(const Trepmeasrows& rows, Trepmeasanova& a, std::int32_t permutations = 0) {
  return repmeasanova(repmeastable(rows), static_cast<std::int32_t>(rows.size()),
                      static_cast<std::int32_t>(rows[0].size()), permutations, a);
}

TEST(RepeatedMeasures, AnovaSphericityTukeyAndLeveneAgreeWithR) {
  Trepmeasanova a;
  ASSERT_EQ(repmeasanalyse(repmeassixbyfour, a), Trepmeasfailure::none);
  // R: summary(aov(y ~ treat + Error(subj/treat))).
  EXPECT_NEAR(a.ssb, 34.4812499999999, 1e-10);
  EXPECT_NEAR(a.sse, 14.70625, 1e-10);
  EXPECT_NEAR(a.sss, 76.6820833333333, 1e-10);
  EXPECT_NEAR(a.ssw, a.sse + a.sss, 1e-10);
  EXPECT_EQ(a.dfb, 3);
  EXPECT_EQ(a.dfw, 20);
  EXPECT_EQ(a.dfe, 15);
  EXPECT_EQ(a.dfs, 5);
  EXPECT_NEAR(a.f, 11.7233319167021, 1e-8);
  EXPECT_NEAR(a.p, 0.000324739800312761, 1e-9);
  // R: stats:::sphericity and anova(lm(x ~ 1), X = ~1, test = "Spherical").
  EXPECT_NEAR(a.gg, 0.443987158391185, 1e-12);
  EXPECT_NEAR(a.hf, 0.544502537299536, 1e-12);
  EXPECT_NEAR(a.ggdf1, 3 * 0.443987158391185, 1e-11);
  EXPECT_NEAR(a.ggdf2, 15 * 0.443987158391185, 1e-11);
  EXPECT_NEAR(a.ggp, 0.0093659018816842, 1e-8);
  EXPECT_NEAR(a.hfp, 0.00503304933875284, 1e-8);
  // R: ptukey(Q, 4, 15, lower.tail = FALSE), Q = |m_i - m_j| / sqrt(MSE/n).
  const struct {
    int i, j;
    double q, p;
  } tukey[] = {{1, 2, 3.79320976074258, 0.0724297649651187}, {1, 3, 4.28797625127422, 0.0376521208211363},
               {1, 4, 8.36979979816025, 0.000148885026673318}, {2, 3, 0.494766490531639, 0.984722061455236},
               {2, 4, 4.57659003741767, 0.0254377920140741}, {3, 4, 4.08182354688604, 0.049613193715603}};
  for (const auto& t : tukey) {
    EXPECT_NEAR(a.tukeyq[t.i][t.j], t.q, 1e-10) << t.i << t.j;
    EXPECT_NEAR(a.tukeyp[t.i][t.j], t.p, 1e-6) << t.i << t.j;
  }
  // R: anova(lm(|x - centre_j| ~ treatment)) with the column means and medians.
  EXPECT_NEAR(a.levenemeanp, 0.97653009873979, 1e-7);
  EXPECT_NEAR(a.levenemedianp, 0.977472541622998, 1e-7);
}

// Two subjects: each column's two values lie equally far from its mean and
// median, so Levene's tests have no spread within the columns to compare
// with; with decimals the distances differ by rounding alone.
TEST(RepeatedMeasures, TwoSubjectsGiveNoLeveneTest) {
  Trepmeasanova a;
  ASSERT_EQ(repmeasanalyse({{1.8, 4.9, 4.8}, {0.8, 3.8, 3.6}}, a), Trepmeasfailure::none);
  EXPECT_TRUE(std::isnan(a.levenemeanp));
  EXPECT_TRUE(std::isnan(a.levenemedianp));
}

TEST(RepeatedMeasures, LargeCommonOffsetKeepsTheDigits) {
  // The same table shifted by 1e9: the values carry 7 decimals less.
  Trepmeasrows shifted = repmeassixbyfour;
  for (auto& row : shifted)
    for (double& v : row) v += 1e9;
  Trepmeasanova a;
  ASSERT_EQ(repmeasanalyse(shifted, a), Trepmeasfailure::none);
  EXPECT_NEAR(a.ssb, 34.4812499999999, 1e-5);
  EXPECT_NEAR(a.sse, 14.70625, 1e-5);
  EXPECT_NEAR(a.f, 11.7233319167021, 1e-5);
  EXPECT_NEAR(a.gg, 0.443987158391185, 1e-6);
  EXPECT_NEAR(a.levenemeanp, 0.97653009873979, 1e-5);
}

TEST(RepeatedMeasures, HuynhFeldtIsCappedAtOneAlsoWhereItsDenominatorVanishes) {
  // Three subjects, four treatments: R's uncapped Huynh-Feldt epsilon 2.14776632302405
  // (GG 0.5254730713246).
  Trepmeasanova a;
  ASSERT_EQ(repmeasanalyse({{1, 3, 2, 5}, {2, 2, 4, 6}, {4, 5, 5, 9}}, a), Trepmeasfailure::none);
  EXPECT_NEAR(a.gg, 0.5254730713246, 1e-12);
  EXPECT_EQ(a.hf, 1);
  EXPECT_EQ(a.hfdf1, 3);
  EXPECT_EQ(a.hfdf2, 6);
  EXPECT_DOUBLE_EQ(a.hfp, a.p);
  // Residuals proportional to a projection: perfectly spherical, e = 1 and
  // (n - 1) - (k - 1) e = 0 for three subjects and treatments.
  ASSERT_EQ(repmeasanalyse({{1, 1, 4}, {-1, 2, 5}, {0, 3, 3}}, a), Trepmeasfailure::none);
  EXPECT_NEAR(a.gg, 1, 1e-12);
  EXPECT_EQ(a.hf, 1);
  EXPECT_DOUBLE_EQ(a.hfp, a.p);
  EXPECT_EQ(huynhfeldt(0.8, 3, 4), 1);  // a negative denominator
}

// The epsilons do not depend on the scale of the data; near 1e140 the
// squared double-centred covariances overflowed and the epsilon was lost.
TEST(RepeatedMeasures, SphericityOfDataNear1e140) {
  Trepmeasrows huge = repmeassixbyfour;
  for (auto& row : huge)
    for (double& v : row) v *= 1e140;
  Trepmeasanova a;
  ASSERT_EQ(repmeasanalyse(huge, a), Trepmeasfailure::none);
  EXPECT_NEAR(a.gg, 0.443987158391185, 1e-12);
  EXPECT_NEAR(a.hf, 0.544502537299536, 1e-12);
  EXPECT_NEAR(a.ggp, 0.0093659018816842, 1e-8);
  EXPECT_NEAR(a.f, 11.7233319167021, 1e-8);
}

// The table in another unit: the same tests, the means, sums and mean
// squares in that unit (sums of squares near 1E-596 read 0); near 1E-298
// the error sum of squares underflowed to 0 and the table was refused.
TEST(RepeatedMeasures, TheSameTestsInEveryUnit) {
  Trepmeasanova own;
  seedrandom(3);
  ASSERT_EQ(repmeasanalyse(repmeassixbyfour, own, 99), Trepmeasfailure::none);
  const auto same = [](double value, double reference) {
    EXPECT_NEAR(value, reference, 1e-12 * std::fabs(reference));
  };
  for (double unit : {1e-150, 1e-298, 0x1p-990, 1e100}) {
    SCOPED_TRACE(unit);
    Trepmeasrows rows = repmeassixbyfour;
    for (auto& row : rows)
      for (double& v : row) v *= unit;
    Trepmeasanova a;
    seedrandom(3);
    ASSERT_EQ(repmeasanalyse(rows, a, 99), Trepmeasfailure::none);
    for (auto [value, reference] :
         {std::pair{a.f, own.f}, {a.p, own.p}, {a.permp, own.permp}, {a.levenemeanp, own.levenemeanp},
          {a.levenemedianp, own.levenemedianp}, {a.gg, own.gg}, {a.hfp, own.hfp}, {a.tukeyq[1][4], own.tukeyq[1][4]},
          {a.tukeyp[2][3], own.tukeyp[2][3]}})
      same(value, reference);
    for (auto [value, reference] : {std::pair{a.ssb, own.ssb}, {a.sse, own.sse}, {a.mss, own.mss}, {a.msw, own.msw}})
      same(value, reference * unit * unit);
    same(a.grandmean, own.grandmean * unit);
    same(a.means[2], own.means[2] * unit);
  }
}

TEST(RepeatedMeasures, RefusesConstantTreatmentsAndZeroError) {
  Trepmeasanova a;
  EXPECT_EQ(repmeasanalyse({{1, 5}, {2, 5}, {3, 5}}, a), Trepmeasfailure::novariance);
  EXPECT_EQ(repmeasanalyse({{0.1, 7}, {0.1, 8}, {0.1, 9}}, a), Trepmeasfailure::novariance);
  EXPECT_EQ(repmeasanalyse({{0.3, 7}, {0.1 + 0.2, 8}, {0.3, 9}}, a), Trepmeasfailure::novariance);  // within rounding
  // Consistent treatment differences: x = subject + treatment, SSE = 0.
  EXPECT_EQ(repmeasanalyse({{1, 2, 4}, {3, 4, 6}, {2, 3, 5}}, a), Trepmeasfailure::zeroerror);
  // The same with decimals, whose rounding leaves a residue of SSE.
  EXPECT_EQ(repmeasanalyse({{15.3, 14.3, 12.6}, {14.9, 13.9, 12.2}, {13.7, 12.7, 11.0}}, a),
            Trepmeasfailure::zeroerror);
}

// Treatments A and D of equal means, each mean formed from decimals (0.46
// from twenty values times 0.2): Tukey's Q of the pair is 0, not the
// rounding of the two means.
TEST(RepeatedMeasures, EqualMeansOfDecimalsHaveTukeyQZero) {
  const double profiles[3][4] = {{0.3, 0.45, 0.8, 0.7}, {0.5, 0.35, 1, 0.4}, {0.6, 0.65, 0.9, 0.25}};
  Trepmeasrows rows;
  for (int r = 0; r < 20; ++r) rows.emplace_back(profiles[r % 3], profiles[r % 3] + 4);
  Trepmeasanova a;
  ASSERT_EQ(repmeasanalyse(rows, a), Trepmeasfailure::none);
  EXPECT_EQ(a.tukeyq[1][4], 0.0);
  EXPECT_EQ(a.tukeyp[1][4], 1.0);
}

TEST(RepeatedMeasures, PermutationTest) {
  // R: the exact within-subject permutation p of this 4 x 3 table over all
  // 6^4 arrangements is 42/1296 = 0.0324074; 9999 shuffles come close.
  const Trepmeasrows w = {{3.1, 4.5, 5.2}, {2.2, 2.9, 4.8}, {4.0, 3.6, 5.9}, {1.5, 3.8, 3.3}};
  seedrandom(1);
  const double p = repmeaspermutest(repmeastable(w), 4, 3, 9999);
  EXPECT_NEAR(p, 42.0 / 1296, 0.006);
  seedrandom(1);
  EXPECT_EQ(repmeaspermutest(repmeastable(w), 4, 3, 9999), p);
  // n (k - 1) draws per shuffle.
  seedrandom(1);
  repmeaspermutest(repmeastable(w), 4, 3, 10);
  const double next = randomuniform();
  seedrandom(1);
  for (int d = 0; d < 10 * 4 * 2; ++d) randomuniform();
  EXPECT_EQ(randomuniform(), next);

  // Equal treatment means: every shuffle reaches F = 0, p = 1.
  EXPECT_EQ(repmeaspermutest(repmeastable({{1, 2, 3}, {2, 3, 1}, {3, 1, 2}}), 3, 3, 999), 1);
  // Twenty subjects whose second value is always larger: only the observed
  // arrangement and its mirror reach F, p = 1/10000.
  Trepmeasrows rising;
  for (int i = 1; i <= 20; ++i) rising.push_back({double(i), i + 5 + 0.1 * i});
  EXPECT_EQ(repmeaspermutest(repmeastable(rising), 20, 2, 9999), 1.0 / 10000);
}

}  // namespace
}  // namespace vemra
