#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/univariate/friedman.h>

namespace vemra {
namespace {

TarrayDD ranktable(const std::vector<std::vector<double>>& rows) {
  const auto n = static_cast<std::int32_t>(rows.size()), k = static_cast<std::int32_t>(rows[0].size());
  TarrayDD x(n + 1, k + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= k; ++j) x[i][j] = rows[i - 1][j - 1];
  return x;
}

Tfriedman friedmanof(const std::vector<std::vector<double>>& rows) {
  return friedman(ranktable(rows), static_cast<std::int32_t>(rows.size()),
                  static_cast<std::int32_t>(rows[0].size()));
}

const std::vector<std::vector<double>> friedmansixsubjects = {{12.1, 14.3, 13.0, 15.8}, {10.4, 11.9, 12.2, 13.1},
                                                      {14.8, 15.2, 17.9, 18.4}, {9.7, 12.5, 11.1, 14.9},
                                                      {11.3, 11.0, 13.6, 12.7}, {13.5, 16.1, 14.4, 17.2}};

TEST(Friedman, StatisticsAgreeWithRWithAndWithoutTies) {
  // R: friedman.test(x)$statistic is the tie-corrected chi2t; chi2c and its
  // p by hand: pchisq(chi2c, k - 1, lower.tail = FALSE).
  Tfriedman f = friedmanof(friedmansixsubjects);
  EXPECT_NEAR(f.chi2, 13, 1e-12);
  EXPECT_NEAR(f.chi2t, 13, 1e-12);
  EXPECT_NEAR(f.chi2c, 12.7582417582418, 1e-12);
  EXPECT_NEAR(f.p, 0.0051896888437261, 1e-8);
  ASSERT_TRUE(f.hasexact);
  EXPECT_NEAR(f.exactp, 0.00093, 1e-12);  // the row of x = 13
  f = friedmanof({{1, 2, 2, 3}, {4, 4, 4, 1}, {2, 3, 1, 5}, {6, 5, 6, 6}, {1, 1, 2, 2}});
  EXPECT_NEAR(f.chi2, 1.86, 1e-12);
  EXPECT_NEAR(f.chi2t, 2.38461538461538, 1e-12);
  EXPECT_NEAR(f.chi2c, 2.19563900666263, 1e-12);
  EXPECT_NEAR(f.p, 0.532807861647916, 1e-8);
  // Between the rows (2.28, 0.563) and (2.52, 0.52) of 4 treatments, 5 subjects.
  EXPECT_NEAR(f.exactp, 0.563 + (2.38461538461538 - 2.28) * (0.52 - 0.563) / 0.24, 1e-12);
}

TEST(Friedman, EverySubjectTiedGivesZeroAndOne) {
  const Tfriedman f = friedmanof({{3, 3, 3}, {1, 1, 1}, {5, 5, 5}});
  EXPECT_EQ(f.chi2, 0);
  EXPECT_EQ(f.chi2t, 0);
  EXPECT_EQ(f.chi2c, 0);
  EXPECT_EQ(f.p, 1);
  EXPECT_TRUE(f.hasexact);
  EXPECT_EQ(f.exactp, 1);
}

TEST(Friedman, ExactTables) {
  const struct {
    int k, n;
    std::size_t rows;
  } designs[] = {{3, 2, 4},  {3, 3, 6},  {3, 4, 9},  {3, 5, 12}, {3, 6, 16}, {3, 7, 20}, {3, 8, 24},
                 {3, 9, 29}, {4, 2, 11}, {4, 3, 18}, {4, 4, 36}, {4, 5, 46}, {4, 6, 77}, {4, 7, 86}};
  for (const auto& d : designs) {
    const auto rows = friedmantable(d.k, d.n);
    ASSERT_EQ(rows.size(), d.rows) << d.k << " " << d.n;
    EXPECT_EQ(rows[0].x, 0);
    EXPECT_EQ(rows[0].p, 1);
    for (std::size_t r = 1; r < rows.size(); ++r) {
      EXPECT_GT(rows[r].x, rows[r - 1].x) << d.k << " " << d.n << " row " << r;
      EXPECT_LE(rows[r].p, rows[r - 1].p) << d.k << " " << d.n << " row " << r;
    }
  }
  double p = 0;
  // Three treatments, five subjects: a statistic of 6.4 from the ranks
  // (1, 2, 3) x 3, (1, 3, 2), (2, 1, 3); 7.0 interpolates.
  const Tfriedman f = friedmanof({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 3, 2}, {2, 1, 3}});
  EXPECT_NEAR(f.chi2t, 6.4, 1e-12);
  EXPECT_NEAR(f.exactp, 0.039, 1e-12);
  ASSERT_TRUE(friedmanexactp(3, 5, 7.0, p));
  EXPECT_NEAR(p, 0.0315, 1e-12);
  ASSERT_TRUE(friedmanexactp(4, 4, 12.5, p));  // beyond the last row
  EXPECT_EQ(p, 0);
  EXPECT_FALSE(friedmanexactp(5, 4, 3, p));
  EXPECT_FALSE(friedmanexactp(4, 8, 3, p));
  EXPECT_FALSE(friedmanof({{1, 2, 3, 4, 5}, {2, 1, 3, 5, 4}, {1, 3, 2, 4, 5}}).hasexact);
}

TEST(Friedman, PairwiseWilcoxon) {
  const TarrayDD x = ranktable(friedmansixsubjects);
  // R: wilcox.test(paired = TRUE, exact = TRUE) where untied; with ties the
  // share of the 2^N' sign patterns whose larger rank sum reaches W, by
  // enumeration (expand.grid; coin is not installed here).
  const struct {
    int a, b;
    double w, p;
  } pairs[] = {{2, 1, 20, 0.0625}, {3, 1, 21, 0.03125}, {3, 2, 12, 0.84375},
               {4, 1, 21, 0.03125}, {4, 2, 21, 0.03125}, {4, 3, 18.5, 0.125}};
  const Tpairwise all = pairwilcoxons(x, 6, 4);
  for (const auto& e : pairs) {
    EXPECT_EQ(all.stats[e.a][e.b], e.w) << e.a << e.b;
    EXPECT_EQ(all.stats[e.b][e.a], e.w) << e.a << e.b;
    EXPECT_NEAR(all.pvals[e.a][e.b], e.p, 1e-15) << e.a << e.b;
    EXPECT_NEAR(all.bonfvals[e.a][e.b], std::min(1.0, 6 * e.p), 1e-15) << e.a << e.b;
  }
  // Holm: the smallest p 0.03125 fails 0.05/6, so nothing is flagged.
  for (const auto& e : pairs) EXPECT_FALSE(all.seqbonfsig[e.a][e.b]);

  double p = 0, w = 0;
  // Identical treatments; one difference; five of one sign (1/16, not 3/33).
  const TarrayDD small = ranktable({{1, 1, 1, 2}, {2, 2, 2, 3}, {3, 3, 4, 4}, {4, 4, 4, 5}, {5, 5, 5, 6}});
  pairwilcoxon(small, 5, 2, 1, p, w);
  EXPECT_EQ(p, 1);
  EXPECT_EQ(w, 0);
  pairwilcoxon(small, 5, 3, 1, p, w);
  EXPECT_EQ(p, 1);
  EXPECT_EQ(w, 1);
  pairwilcoxon(small, 5, 4, 1, p, w);
  EXPECT_EQ(p, 0.0625);
  EXPECT_EQ(w, 15);
  // Treatments identical within rounding, 0.3 beside 0.1 + 0.2: no
  // difference either (not one difference of 6E-17).
  pairwilcoxon(ranktable({{0.3, 0.1 + 0.2}, {0.6, 0.6}, {0.7, 0.7}}), 3, 2, 1, p, w);
  EXPECT_EQ(p, 1);
  EXPECT_EQ(w, 0);
  // Twenty non-zero differences, with ties: the normal approximation.
  // R: wilcox.test(a, b, paired = TRUE, exact = FALSE, correct = FALSE).
  const double a[] = {5.1, 6.3, 4.8, 7.2, 5.5, 6.1, 4.4, 5.9, 6.8, 5.0, 6.6, 4.9, 5.7, 6.0, 5.3, 7.0, 4.6, 6.4, 5.2, 5.8};
  const double d[] = {0.3, -0.5, 0.7, 0.2, -0.9, 1.1, 0.4,  -0.6, 1.3, 0.8,
                      -0.1, 1.5, 0.55, -1.2, 0.9, 1.7, 0.65, -0.35, 1.0, 0.15};
  TarrayDD twenty(21, 3);
  for (int i = 1; i <= 20; ++i) {
    twenty[i][1] = a[i - 1];
    twenty[i][2] = a[i - 1] - d[i - 1];
  }
  pairwilcoxon(twenty, 20, 1, 2, p, w);
  EXPECT_EQ(w, 157.5);
  EXPECT_NEAR(p, 0.0499799072905015, 1e-6);
}

}  // namespace
}  // namespace vemra
