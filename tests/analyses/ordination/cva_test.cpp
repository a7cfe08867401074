#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <vector>

#include <analyses/ordination/cva.h>
#include <numerics/linsolve.h>

#include "../../support/scripteddialogs.h"
#include "pcatesting.h"

namespace vemra {
namespace {

// Fifteen rows of three variables in three groups of five; rows 10, 13 and
// 15 lie near or across the group boundaries.
const double cvairis[15][3] = {{5.1, 3.5, 1.4}, {4.9, 3.0, 1.4}, {4.7, 3.2, 1.3}, {4.6, 3.1, 1.5}, {5.0, 3.6, 1.4},
                               {7.0, 3.2, 4.7}, {6.4, 3.2, 4.5}, {6.9, 3.1, 4.9}, {5.5, 2.3, 4.0}, {6.3, 2.5, 5.0},
                               {6.3, 3.3, 6.0}, {5.8, 2.7, 5.1}, {7.1, 3.0, 5.9}, {6.3, 2.9, 5.6}, {5.7, 2.8, 4.1}};

TarrayDD cvamatrix(const std::vector<std::vector<double>>& rows) {
  TarrayDD a(static_cast<std::ptrdiff_t>(rows.size()) + 1, static_cast<std::ptrdiff_t>(rows[0].size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) a[i + 1][j + 1] = rows[i][j];
  return a;
}

TarrayI cvagroups(const std::vector<std::int32_t>& g) {
  TarrayI a(static_cast<std::ptrdiff_t>(g.size()) + 1);
  for (std::size_t i = 0; i < g.size(); ++i) a[i + 1] = g[i];
  return a;
}

TarrayDD irismatrix() {
  std::vector<std::vector<double>> rows;
  for (const auto& r : cvairis) rows.push_back({r[0], r[1], r[2]});
  return cvamatrix(rows);
}

const std::vector<std::int32_t> irisgroups = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};

TEST(Tcva, MatchesMassLda) {
  test::TdialogScope scope;
  TarrayDD B = irismatrix();
  const Tcvaresult r = cva(B, 15, 3, cvagroups(irisgroups), 3);
  ASSERT_EQ(r.errtype, 0);
  ASSERT_EQ(r.nax, 2);
  // MASS::lda(X, g, prior = rep(1/3, 3)): $scaling, svd^2 * (g - 1) / (q - g)
  // and predict()$x of rows 1, 6, 15, each axis up to its sign.
  const double scaling[3][2] = {{-0.0256617706993685, -3.50523806281542},
                                {-1.7232379583491535, 3.25790014531860},
                                {2.1396839285137963, 1.70951177383355}};
  const double eig[2] = {19.443634039993817, 0.958822769763459};
  const double scores[3][2] = {{-5.90338856602066, 0.0559141350514656},
                               {1.62578242125081, -1.9400193742426801},
                               {1.06462754939138, 0.2879229849897882}};
  const std::int32_t scorerows[3] = {1, 6, 15};
  for (std::int32_t a = 1; a <= 2; ++a) {
    EXPECT_NEAR(r.eigenvalues[a], eig[a - 1], 1e-9 * eig[a - 1]);
    const double sign = (r.CV[3][a] > 0) == (scaling[2][a - 1] > 0) ? 1.0 : -1.0;
    for (std::int32_t j = 1; j <= 3; ++j) EXPECT_NEAR(sign * r.CV[j][a], scaling[j - 1][a - 1], 1e-9);
    for (std::int32_t k = 0; k < 3; ++k)
      EXPECT_NEAR(sign * r.CVscores[scorerows[k]][a], scores[k][a - 1], 1e-9);
  }
  // predict(...)$class. The jackknife re-centres the other rows by their own
  // grand mean but not the left-out row, which moves the group means by
  // B[i] / (q - 1): lda(..., CV = TRUE, prior = rep(1/3, 3))$class gives
  // 1 1 1 1 1 2 2 2 2 3 3 3 2 3 2 and differs only at the boundary row 10;
  // the values below come from the left-out computation written out in numpy
  // (inverse of the re-centred pooled covariance, nearest mean).
  const std::vector<std::int32_t> classified = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 2};
  const std::vector<std::int32_t> jackknifed = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 2, 3, 2};
  for (std::int32_t i = 1; i <= 15; ++i) {
    EXPECT_EQ(r.classified[i], classified[i - 1]) << i;
    EXPECT_EQ(r.jackknifed[i], jackknifed[i - 1]) << i;
  }
  // CVvis = S * CV, so CV' * CVvis = CV' S CV = I.
  for (std::int32_t a = 1; a <= 2; ++a)
    for (std::int32_t b = 1; b <= 2; ++b) {
      double s = 0.0;
      for (std::int32_t j = 1; j <= 3; ++j) s += r.CV[j][a] * r.CVvis[j][b];
      EXPECT_NEAR(s, a == b ? 1.0 : 0.0, 1e-9);
    }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The rows in another unit: the same eigenvalues, scores and
// classifications, the coefficients and biplot vectors in that unit, no
// message; near 1E-150 the within-groups eigenvalues fell below their floor
// and no axis was left, near 1E-298 the covariances underflowed and the
// classification failed.
TEST(Tcva, TheSameAnalysisInEveryUnit) {
  test::TdialogScope scope;
  TarrayDD ownB = irismatrix();
  const Tcvaresult own = cva(ownB, 15, 3, cvagroups(irisgroups), 3);
  for (double unit : {1e-150, 1e-298, 0x1p-990, 1e100}) {
    SCOPED_TRACE(unit);
    TarrayDD B = irismatrix();
    for (std::int32_t i = 1; i <= 15; ++i)
      for (std::int32_t j = 1; j <= 3; ++j) B[i][j] *= unit;
    const Tcvaresult r = cva(B, 15, 3, cvagroups(irisgroups), 3);
    ASSERT_EQ(r.errtype, 0);
    ASSERT_EQ(r.nax, 2);
    for (std::int32_t a = 1; a <= 2; ++a) {
      EXPECT_NEAR(r.eigenvalues[a], own.eigenvalues[a], 1e-9 * own.eigenvalues[a]);
      const double sign = (r.CV[3][a] > 0) == (own.CV[3][a] > 0) ? 1.0 : -1.0;
      for (std::int32_t j = 1; j <= 3; ++j) {
        EXPECT_NEAR(sign * r.CV[j][a], own.CV[j][a] / unit, 1e-9 * std::fabs(own.CV[j][a] / unit));
        EXPECT_NEAR(sign * r.CVvis[j][a], own.CVvis[j][a] * unit, 1e-9 * std::fabs(own.CVvis[j][a] * unit));
      }
      for (std::int32_t i = 1; i <= 15; ++i) EXPECT_NEAR(sign * r.CVscores[i][a], own.CVscores[i][a], 1e-9);
    }
    for (std::int32_t i = 1; i <= 15; ++i) {
      EXPECT_EQ(r.classified[i], own.classified[i]) << i;
      EXPECT_EQ(r.jackknifed[i], own.jackknifed[i]) << i;
    }
    EXPECT_NEAR(r.Gmeans[2][1], own.Gmeans[2][1] * unit, 1e-12 * std::fabs(own.Gmeans[2][1] * unit));
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// R's iris (150 x 4, the species as groups) in centimetres and in other
// units: MASS's scores in each, up to sign. The floor of the within-groups
// eigenvalues was set in the data's unit, so that at 1E-4 the smallest ones
// fell below it and gave other scores, and at 1E-6 every score read 0.
TEST(Tcva, FullIrisGivesMassScoresInEveryUnit) {
  test::TdialogScope scope;
  // MASS::lda(iris[, 1:4], iris$Species): predict()$x of rows 1, 51, 101
  // and 150, and svd^2 * (3 - 1) / (150 - 3).
  const std::int32_t rows[4] = {1, 51, 101, 150};
  const double scores[4][2] = {{8.06179978300268, -0.300420621378782},
                               {-1.45927545096749, -0.028543764329830},
                               {-7.83947398574142, -2.139733448824602},
                               {-4.68315425676205, -0.332033810814814}};
  const double eig[2] = {32.191929198278025, 0.285391042623074};
  TarrayI groups(151);
  for (std::int32_t i = 1; i <= 150; ++i) groups[i] = (i - 1) / 50 + 1;
  for (double unit : {1.0, 1e-4, 1e-6, 1e-20, 1e3, 1e20}) {
    SCOPED_TRACE(unit);
    TarrayDD B = test::pcafixture(QStringLiteral("iris.txt"))->arr;
    for (std::int32_t i = 1; i <= 150; ++i)
      for (std::int32_t j = 1; j <= 4; ++j) B[i][j] *= unit;
    const Tcvaresult r = cva(B, 150, 4, groups, 3);
    ASSERT_EQ(r.errtype, 0);
    ASSERT_EQ(r.nax, 2);
    for (std::int32_t a = 1; a <= 2; ++a) {
      EXPECT_NEAR(r.eigenvalues[a], eig[a - 1], 1e-9 * eig[a - 1]);
      const double sign = (r.CVscores[1][a] > 0) == (scores[0][a - 1] > 0) ? 1.0 : -1.0;
      for (std::int32_t k = 0; k < 4; ++k) EXPECT_NEAR(sign * r.CVscores[rows[k]][a], scores[k][a - 1], 1e-9);
    }
    std::int32_t right = 0;
    for (std::int32_t i = 1; i <= 150; ++i) right += r.classified[i] == groups[i];
    EXPECT_EQ(right, 147);  // predict()$class
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST(Tcva, UngroupedRowIsScoredButLeftOutOfTheStatistics) {
  test::TdialogScope scope;
  TarrayDD withrow = irismatrix();
  std::vector<std::vector<double>> rows;
  for (const auto& r : cvairis) rows.push_back({r[0], r[1], r[2]});
  rows.push_back({100.0, -50.0, 7.0});
  TarrayDD B = cvamatrix(rows);
  std::vector<std::int32_t> g = irisgroups;
  g.push_back(missinggroup);
  const Tcvaresult r = cva(B, 16, 3, cvagroups(g), 3);
  const Tcvaresult plain = cva(withrow, 15, 3, cvagroups(irisgroups), 3);
  ASSERT_EQ(r.errtype, 0);
  EXPECT_EQ(r.q, 15);
  for (std::int32_t i = 1; i <= 15; ++i) {
    EXPECT_NEAR(r.CVscores[i][1], plain.CVscores[i][1], 1e-9);
    EXPECT_EQ(r.jackknifed[i], plain.jackknifed[i]);
  }
  EXPECT_NE(r.classified[16], missinggroup);
  EXPECT_EQ(r.jackknifed[16], missinggroup);
}

TEST(Tcva, TiesGoToTheLowestGroup) {
  test::TdialogScope scope;
  // Groups 1 and 2 mirror each other about x = 0; row 9 lies on the mirror.
  TarrayDD B = cvamatrix({{-2, 0}, {-3, 1}, {-2, 2}, {-3, -1}, {2, 0}, {3, 1}, {2, 2}, {3, -1}, {0, 0.5}});
  const Tcvaresult r = cva(B, 9, 2, cvagroups({1, 1, 1, 1, 2, 2, 2, 2, missinggroup}), 2);
  ASSERT_EQ(r.errtype, 0);
  EXPECT_EQ(r.nax, 1);
  EXPECT_EQ(r.classified[9], 1);
}

TEST(Tcva, ConstantColumnFailsTheClassification) {
  test::TdialogScope scope;
  TarrayDD B = cvamatrix({{1, 5}, {2, 5}, {3, 5}, {6, 5}, {7, 5}, {9, 5}});
  const Tcvaresult r = cva(B, 6, 2, cvagroups({1, 1, 1, 2, 2, 2}), 2);
  EXPECT_EQ(r.errtype, 1);
  ASSERT_EQ(r.warnings.size(), 1);
  EXPECT_TRUE(r.warnings.first().contains(QStringLiteral("Classification failed, singular within-groups")));
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_TRUE(std::isfinite(r.CVscores[1][1]));
}

// A column constant within each group leaves S singular: in one-decimal
// values (0.15 and 0.325, whose group means round off them) and in values
// equal within rounding (0.3 beside 0.1 + 0.2) as in 1.5 and 3.25, the
// classification fails with the same warning, not by an inverse of rounding.
TEST(Tcva, ColumnConstantInEachGroupFailsTheClassification) {
  const double sum = 0.1 + 0.2;
  const double levels[3][2] = {{1.5, 3.25}, {0.15, 0.325}, {0.3, sum}};
  for (int l = 0; l < 3; ++l) {
    SCOPED_TRACE(l);
    const double* level = levels[l];
    test::TdialogScope scope;
    std::vector<std::vector<double>> rows;
    std::vector<std::int32_t> groups;
    for (int i = 0; i < 12; ++i) {
      const bool second = i % 2 == 1;
      // The third level: group 1 holds 0.3 and 0.1 + 0.2, group 2 twice that.
      const double constant = l == 2 ? (second ? 2 : 1) * (i % 4 < 2 ? 0.3 : sum) : level[second ? 1 : 0];
      rows.push_back({constant, (i * 7) % 11 * 0.1 + 0.3});
      groups.push_back(second ? 2 : 1);
    }
    TarrayDD B = cvamatrix(rows);
    const Tcvaresult r = cva(B, 12, 2, cvagroups(groups), 2);
    EXPECT_EQ(r.errtype, 1);
    EXPECT_EQ(r.warnings, QStringList{cvaclassificationwarning()});
  }
}

// A row at the grouped rows' mean in every column is centred to 0 and
// scores 0, not the rounding of the means: 0.2 beside 0.1 and 0.3.
TEST(Tcva, RowAtTheMeanScoresZero) {
  test::TdialogScope scope;
  TarrayDD B = cvamatrix({{0.1, 0.7}, {0.2, 0.5}, {0.3, 0.3}, {0.1, 0.3}, {0.2, 0.5}, {0.3, 0.7}});
  const Tcvaresult r = cva(B, 6, 2, cvagroups({1, 1, 1, 2, 2, 2}), 2);
  ASSERT_EQ(r.errtype, 0);
  EXPECT_EQ(r.CVscores[2][1], 0.0);
  EXPECT_EQ(r.CVscores[5][1], 0.0);
  EXPECT_NE(r.CVscores[1][1], 0.0);
}

// A column that is the sum of two others makes S singular, though with
// decimals rounding leaves its elimination a pivot: the same warning, not a
// classification by an inverse of rounding.
TEST(Tcva, CollinearColumnsFailTheClassification) {
  test::TdialogScope scope;
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < 12; ++i) {
    const double a = (i * 7) % 11 * 0.1 + 0.3 + (i % 2) * 0.4, b = (i * 5) % 7 * 0.37;
    rows.push_back({a, b, a + b});
  }
  TarrayDD B = cvamatrix(rows);
  const Tcvaresult r = cva(B, 12, 3, cvagroups({1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}), 2);
  EXPECT_EQ(r.errtype, 1);
  EXPECT_EQ(r.warnings, QStringList{cvaclassificationwarning()});
}

TEST(Tcva, EmptiedGroupIsNoCandidateAndLeavesTheDegreesOfFreedom) {
  test::TdialogScope scope;
  // Group 3 is a single row: left out, it has no own group to fall back on;
  // the remaining 6 rows in 2 groups keep 4 degrees of freedom.
  TarrayDD B = cvamatrix({{1, 2}, {2, 1}, {1.5, 2.5}, {6, 7}, {7, 6}, {6.5, 7.5}, {20, 1}});
  const Tcvaresult r = cva(B, 7, 2, cvagroups({1, 1, 1, 2, 2, 2, 3}), 3);
  ASSERT_EQ(r.errtype, 0);
  EXPECT_EQ(r.classified[7], 3);
  EXPECT_TRUE(r.jackknifed[7] == 1 || r.jackknifed[7] == 2);
  // Two singleton groups besides one pair: q - 1 - 2 = 0 for the singletons.
  TarrayDD C = cvamatrix({{1, 2}, {2, 1}, {5, 5}, {9, 9}});
  const Tcvaresult s = cva(C, 4, 2, cvagroups({1, 1, 2, 3}), 3);
  EXPECT_EQ(s.jackknifed[3], missinggroup);
  EXPECT_EQ(s.jackknifed[4], missinggroup);
}

TEST(Tcva, ParallelJackknifeEqualsSequential) {
  test::TdialogScope scope;
  const std::int32_t n = 300, mk = 4;
  TarrayDD a(n + 1, mk + 1);
  TarrayI g(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    g[i] = 1 + i % 3;
    for (std::int32_t j = 1; j <= mk; ++j) a[i][j] = std::sin(i * 1.7 + j * 0.3) + 0.5 * g[i] * (j == 1);
  }
  TarrayDD b = a;
  const Tcvaresult seq = cva(a, n, mk, g, 3, false);
  const Tcvaresult par = cva(b, n, mk, g, 3, true);
  for (std::int32_t i = 1; i <= n; ++i) EXPECT_EQ(seq.jackknifed[i], par.jackknifed[i]) << i;
}

// The jackknife written out row by row: the other rows re-centred by their
// grouped mean, their group means and pooled covariance S' inverted by
// gaussinvert, the left-out row (as centred by all rows) to the nearest
// mean of a group that keeps rows. B is the matrix as cva centred it.
std::int32_t cvaliteralleftout(const TarrayDD& B, const TarrayI& g, std::int32_t n, std::int32_t mk,
                               std::int32_t ng, std::int32_t i) {
  std::vector<double> grand(mk + 1, 0.0);
  std::int32_t q1 = 0;
  for (std::int32_t k = 1; k <= n; ++k)
    if (k != i && g[k] != missinggroup) {
      ++q1;
      for (std::int32_t j = 1; j <= mk; ++j) grand[j] += B[k][j];
    }
  TarrayDD means(ng + 1, mk + 1);
  std::vector<std::int32_t> count(ng + 1, 0);
  for (std::int32_t k = 1; k <= n; ++k)
    if (k != i && g[k] != missinggroup) {
      ++count[g[k]];
      for (std::int32_t j = 1; j <= mk; ++j) means[g[k]][j] += B[k][j] - grand[j] / q1;
    }
  std::int32_t nonempty = 0;
  for (std::int32_t h = 1; h <= ng; ++h) {
    nonempty += count[h] > 0;
    for (std::int32_t j = 1; j <= mk; ++j)
      if (count[h] > 0) means[h][j] /= count[h];
  }
  TarrayDD S(mk + 1, mk + 1), rhs(mk + 1, 2);
  for (std::int32_t k = 1; k <= n; ++k)
    if (k != i && g[k] != missinggroup)
      for (std::int32_t j = 1; j <= mk; ++j)
        for (std::int32_t l = 1; l <= mk; ++l)
          S[j][l] += (B[k][j] - grand[j] / q1 - means[g[k]][j]) * (B[k][l] - grand[l] / q1 - means[g[k]][l]) /
                     (q1 - nonempty);
  std::int32_t err = 0;
  gaussinvert(S, mk, rhs, 1, err);
  std::int32_t best = missinggroup;
  double bestd2 = 0.0;
  for (std::int32_t h = 1; h <= ng; ++h) {
    if (count[h] == 0) continue;
    double d2 = 0.0;
    for (std::int32_t j = 1; j <= mk; ++j)
      for (std::int32_t l = 1; l <= mk; ++l) d2 += (B[i][j] - means[h][j]) * S[j][l] * (B[i][l] - means[h][l]);
    if (best == missinggroup || d2 < bestd2) {
      best = h;
      bestd2 = d2;
    }
  }
  return best;
}

TEST(Tcva, JackknifeEqualsTheRowByRowComputation) {
  test::TdialogScope scope;
  // Four overlapping groups, one of a single row (emptied when left out)
  // and some rows without a group.
  const std::int32_t n = 120, mk = 5, ng = 4;
  TarrayDD a(n + 1, mk + 1);
  TarrayI g(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    g[i] = i == 1 ? 4 : (i % 17 == 0 ? missinggroup : 1 + i % 3);
    for (std::int32_t j = 1; j <= mk; ++j)
      a[i][j] = std::sin(i * 2.3 + j * 1.1) + std::cos(i * j * 0.7) + 0.4 * (g[i] % 5) * (j <= 2);
  }
  const Tcvaresult r = cva(a, n, mk, g, ng);
  ASSERT_EQ(r.errtype, 0);
  std::int32_t differ = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (g[i] != missinggroup) differ += r.jackknifed[i] != cvaliteralleftout(a, g, n, mk, ng, i);
  EXPECT_EQ(differ, 0);
  std::int32_t errors = 0;
  for (std::int32_t i = 1; i <= n; ++i) errors += g[i] != missinggroup && r.jackknifed[i] != g[i];
  EXPECT_GT(errors, 0);  // the groups overlap: the comparison is not trivial
}

TEST(Tcva, Refusals) {
  TarrayDD ok = irismatrix();
  TarrayDD nodata = irismatrix();
  for (std::int32_t i = 1; i <= 15; ++i) nodata[i][2] = missingvalue;
  const QStringList names = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  const TarrayI g = cvagroups(irisgroups);
  const TarrayI single = cvagroups({1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
  const TarrayI ones = cvagroups({1, 2, 3, missinggroup, missinggroup, missinggroup, missinggroup, missinggroup,
                                  missinggroup, missinggroup, missinggroup, missinggroup, missinggroup,
                                  missinggroup, missinggroup});
  struct Tcase { std::int32_t m, n, ng; const TarrayDD* data; const TarrayI* groups; const char* text; };
  const Tcase cases[] = {
      {3, 2, 3, &ok, &g, "Must have at least 4 rows and 2 columns"},
      {15, 1, 3, &ok, &g, "Must have at least 4 rows and 2 columns"},
      {4, 4, 3, &ok, &g, "Need more cases than variables"},
      {15, 3, 1, &ok, &g, "Must have at least two groups"},
      {15, 3, 3, &ok, &ones, "Need more cases than groups"},
      {15, 3, 3, &nodata, &g, "No valid data in column b"},
      {15, 3, 5, &ok, &single, ""},
  };
  for (const Tcase& c : cases)
    EXPECT_EQ(cvarefusal(*c.data, c.m, c.n, *c.groups, c.ng, names), QString::fromUtf8(c.text)) << c.text;
}

}  // namespace
}  // namespace vemra
