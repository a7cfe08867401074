#include <QThreadPool>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/clustering/pgls.h>
#include <numerics/runpool.h>

#include "../../numerics/numericstesting.h"
#include "phylotrees.h"

namespace vemra {
namespace {

using test::mat1;

// The tree of the reference computations: taxon 1 on a branch of length 0
// beside the ultrametric tree of taxa 2..8, as the parsimony window stores
// its trees.
constexpr const char* kpglstree =
    "(1:0,(((2:1,3:1):1,4:2):1,((5:0.5,6:0.5):1.5,(7:1.2,8:1.2):0.8):1):0)";

TarrayDD pglsdata() {
  return mat1(8, 2, {missingvalue, 7, 1.2, 2.0, 2.3, 2.9, 0.7, 1.1, 3.1, 4.2, 2.8, 3.0, 4.0, 5.1, 3.3, 4.4});
}

struct Tpglscase {
  Tpglsrows rows;
  TarrayDD C;
  QString refusal;
};

Tpglscase pglscase(const char* newick, const TarrayDD& data) {
  treeP t = test::newicktree(newick);
  Tpglscase c;
  const auto M = static_cast<std::int32_t>(data.length() - 1);
  c.rows = pglsrows(data, M);
  c.refusal = pglscovariance(*t, M, c.rows, c.C);
  freetree(t);
  return c;
}

TEST(Pgls, CovarianceLeavesOutTheFirstRowAndTheRootBranches) {
  // Row 1 never counts; row 3 lacks y but still counts against the leaves.
  Tpglscase c = pglscase("(1:0,((2:1,3:1):1,(4:1,5:1):1):2)", mat1(5, 2, {1, 1, 2, 3, 4, missingvalue, 5, 6, 7, 9}));
  ASSERT_EQ(c.refusal, "");
  ASSERT_EQ(c.rows.nred, 3);
  EXPECT_EQ(c.rows.index[2], 4);
  EXPECT_EQ(c.rows.invindex[1], 2147483647);
  const double expected[3][3] = {{2, 0, 0}, {0, 2, 1}, {0, 1, 2}};
  for (int k = 1; k <= 3; ++k)
    for (int l = 1; l <= 3; ++l) EXPECT_EQ(c.C[k][l], expected[k - 1][l - 1]) << k << l;

  // Both children of the root inner nodes: taxa 2..4 uncorrelated.
  c = pglscase("((1:1,2:1):1,(3:1,4:1):1)", mat1(4, 2, {0, 0, 1, 2, 2, 1, 3, 5}));
  ASSERT_EQ(c.refusal, "");
  for (int k = 1; k <= 3; ++k)
    for (int l = 1; l <= 3; ++l) EXPECT_EQ(c.C[k][l], k == l ? 1 : 0);
  Tpglsprofiles p;
  EXPECT_EQ(pglsprofiles(c.C, c.rows, p).refusal, "");
  EXPECT_EQ(p.residprofile[1], p.residprofile[1001]);
  // Equal maxima everywhere: the smallest lambda.
  EXPECT_EQ(p.lambdamaxresid, 0);
  EXPECT_EQ(p.lambdamax1, 0);
}

TEST(Pgls, Refusals) {
  const char* mismatch = "Number of data rows does not match number of taxa in tree";
  EXPECT_EQ(pglscase("((1:1,2:1):1,3:1)", mat1(4, 2, {1, 1, 2, 2, 3, 3, 4, 4})).refusal, mismatch);
  EXPECT_EQ(pglscase("((1:1,2:1):1,(3:1,7:1):1)", mat1(4, 2, {1, 1, 2, 2, 3, 3, 4, 4})).refusal, mismatch);
  EXPECT_EQ(pglscase("((1:1,2:1):1,(3:1,4:1):1)", mat1(4, 2, {1, 1, 2, 2, 3, missingvalue, 4, 4})).refusal,
            "At least 3 rows with known x and y required");

  // Taxon 4 hangs from the root: its variance is 0.
  const Tpglscase c = pglscase("(((1:1,2:1):1,3:1):1,4:1)", mat1(4, 2, {1, 1, 2, 2, 3, 5, 4, 4}));
  ASSERT_EQ(c.refusal, "");
  Tpglsfit fit;
  EXPECT_EQ(pglsfit(c.C, c.rows, fit), "Phylogenetic matrix not invertible - failed");
  Tpglsprofiles p;
  EXPECT_EQ(pglsprofiles(c.C, c.rows, p).refusal, "V(lambda) matrix not invertible - Pagel lambda failed");
}

// Reference (intercept, slope and their standard errors): base-R solve on
// ape::vcv.phylo of the tree of taxa 2..8 with the off-diagonals times
// lambda, (X'V^-1X)^-1 X'V^-1 y, s^2 = e'V^-1e / (n - 2).
TEST(Pgls, FitsAsGlsWithPagelsLambda) {
  const Tpglscase c = pglscase(kpglstree, pglsdata());
  ASSERT_EQ(c.refusal, "");
  struct Texpected {
    double lambda, intercept, slope, interceptstd, slopestd;
  };
  const Texpected expected[] = {
      {1, 0.241493526613135, 1.2125836501736, 0.718839323676084, 0.257940948898131},
      {0, 0.324621733149929, 1.17400275103164, 0.316670814364571, 0.116681124138657},
      {0.3, 0.312864542698419, 1.18021788381276, 0.376371392408841, 0.139425571181069},
  };
  for (const Texpected& e : expected) {
    Tpglsfit f;
    ASSERT_EQ(pglsfit(pagelscaled(c.C, c.rows.nred, e.lambda), c.rows, f), "");
    EXPECT_NEAR(f.intercept, e.intercept, 1e-12);
    EXPECT_NEAR(f.slope, e.slope, 1e-12);
    EXPECT_NEAR(f.interceptstd, e.interceptstd, 1e-12);
    EXPECT_NEAR(f.slopestd, e.slopestd, 1e-12);
  }
}

// x, y and joint profiles by hand in R (sigma^2 = Q / (n - 1); the joint one
// with kronecker(S, V) inverted whole); the residual profile is
// logLik(gls(y ~ x, correlation = corPagel(lambda, tree, fixed = TRUE),
// method = "ML")) of nlme. Maxima over the 1001 lambdas by which.max.
TEST(Pgls, ProfilesAsNlmeAndTheirMaxima) {
  const Tpglscase c = pglscase(kpglstree, pglsdata());
  Tpglsprofiles p;
  const Tpglsprofileoutcome outcome = pglsprofiles(c.C, c.rows, p);
  EXPECT_EQ(outcome.refusal, "");
  EXPECT_TRUE(outcome.warnings.isEmpty());
  const double expected[3][4] = {
      {-10.5719184847293, -11.8635812963617, -12.0149470629445, -1.12725030126205},
      {-9.67709296193069, -11.1494416542761, -12.3263793971941, -2.33350815831038},
      {-8.96868923864841, -11.031823017475, -14.3614898648921, -5.07702234929056},
  };
  const int at[3] = {1, 501, 1001};  // lambda 0, 0.5, 1
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(p.xprofile[at[k]], expected[k][0], 1e-10);
    EXPECT_NEAR(p.yprofile[at[k]], expected[k][1], 1e-10);
    EXPECT_NEAR(p.bothprofile[at[k]], expected[k][2], 1e-10);
    EXPECT_NEAR(p.residprofile[at[k]], expected[k][3], 1e-10);
  }
  EXPECT_EQ(p.lambdamaxresid, 0);
  EXPECT_EQ(p.lambdamax1, 1);
  EXPECT_EQ(p.lambdamax2, 0.856);
  EXPECT_EQ(p.lambdamaxboth, 0.047);
}

TEST(Pgls, ProfilesAgreeOnOneAndEightThreads) {
  // 40 rows (the inversions go through LAPACK): taxa 2..40 in a ladder beside taxon 1.
  QString ladder = QStringLiteral("2:0.2");
  for (int t = 3; t <= 40; ++t) ladder = QStringLiteral("(%1,%2:%3):%4").arg(ladder).arg(t).arg(0.1 * t).arg(0.05 * (t % 7));
  const QString newick = QStringLiteral("(1:0,%1)").arg(ladder);
  TarrayDD data(41, 3);
  for (int r = 1; r <= 40; ++r) data[r][1] = std::sin(r), data[r][2] = std::cos(0.3 * r) + 0.5 * std::sin(r);
  const Tpglscase c = pglscase(newick.toLatin1().constData(), data);
  ASSERT_EQ(c.refusal, "");
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  Tpglsprofiles one, eight;
  pool->setMaxThreadCount(1);
  pglsprofiles(c.C, c.rows, one);
  pool->setMaxThreadCount(8);
  pglsprofiles(c.C, c.rows, eight);
  pool->setMaxThreadCount(threads);
  for (int i = 1; i <= 1001; ++i) {
    EXPECT_EQ(one.residprofile[i], eight.residprofile[i]) << i;
    EXPECT_EQ(one.bothprofile[i], eight.bothprofile[i]) << i;
  }
  EXPECT_EQ(one.lambdamaxresid, eight.lambdamaxresid);
}

}  // namespace
}  // namespace vemra
