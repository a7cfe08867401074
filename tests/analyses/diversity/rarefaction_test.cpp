#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/diversity/rarefaction.h>
#include <numerics/arrays.h>

#include "divcounts.h"

namespace vemra {
namespace {

Trarefaction rarefactsmall() {
  // s2 holds a missing value and a fraction, both absences.
  const TarrayDD t =
      test::divcolumns({{10, 5, 3, 1, 1, 0, 0}, {4, 4, 2, 2, 0, 1, missingvalue}, {1, 1, 1, 1, 1, 0, 0.7}});
  return rarefaction(t, 7, 3, false);
}

TEST(Rarefaction, RowsAndStepOfASmallTable) {
  const Trarefaction r = rarefactsmall();
  EXPECT_EQ(r.step, 1);
  EXPECT_EQ(r.K, 20);
  EXPECT_EQ(r.nv[1], 1);
  EXPECT_EQ(r.nv[20], 20);
  EXPECT_EQ(r.veclens[1], 20);
  EXPECT_EQ(r.veclens[2], 13);
  EXPECT_EQ(r.veclens[3], 5);
  EXPECT_EQ(r.smallestindx, 5);
}

// vegan: rarefy(t(x), sample = n, se = TRUE) with
// x <- cbind(s1=c(10,5,3,1,1,0), s2=c(4,4,2,2,0,1), s3=c(1,1,1,1,1,0)).
TEST(Rarefaction, ExpectedTaxaAndConditionalSdAgreeWithVegan) {
  const Trarefaction r = rarefactsmall();
  struct Tcase {
    int n, sample;
    double S, se;
  };
  const Tcase cases[] = {
      {1, 1, 1, 0},
      {2, 1, 1.69473684210526621, 0.46051879693110576},
      {5, 1, 2.89093137254902288, 0.73967632270455841},
      {12, 1, 4.14726522187822333, 0.69355029360226639},
      {13, 1, 4.26794375644994872, 0.66844647838333482},
      {20, 1, 5, 0},  // n = N: every q_j is 0
      {2, 2, 1.82051282051281627, 0.38375973197679270},
      {5, 2, 3.47086247086247068, 0.68995306454858651},
      {12, 2, 4.92307692307692335, 0.26646935501059649},
      {13, 2, 5, 0},
      {2, 3, 2, 0},  // all counts 1: E(S_n) = n
      {5, 3, 5, 0},
  };
  for (const Tcase& c : cases) {
    EXPECT_NEAR(r.rfv[c.n][c.sample], c.S, 1e-12) << c.n << " " << c.sample;
    EXPECT_NEAR(r.sdv[c.n][c.sample], c.se, 1e-9) << c.n << " " << c.sample;
  }
}

// By hand in R: F_m = sum(dhyper(m, c, N - c, n)); exp(H) = exp(sum(-(m/n)
// log(m/n) F_m)); 1/D = 1 / sum((m/n)^2 F_m); U = sum((1 - (1 - n/N)^c)^2)
// - E^2 / S_est with S_est = S + f1^2 / (2 f2), or S + f1 (f1 - 1) / 2.
TEST(Rarefaction, ShannonSimpsonAndUnconditionalSdByHand) {
  const Trarefaction r = rarefactsmall();
  struct Tcase {
    int n, sample;
    double expH, invD, sdopen;
  };
  const Tcase cases[] = {
      {5, 1, 2.54254115628810684, 2.25118483412322279, 0.73386838356054362},
      {12, 1, 3.26950182194139005, 2.75362318840579601, 0.84194794967484632},
      {5, 2, 3.184117340335387070, 2.910447761194030480, 0.304631904792887431},
      {13, 2, 4.47528071638137614, 4.12195121951219523, 0.48795003647426666},
  };
  for (const Tcase& c : cases) {
    EXPECT_NEAR(r.hrfv[c.n][c.sample], c.expH, 1e-12) << c.n;
    EXPECT_NEAR(r.drfv[c.n][c.sample], c.invD, 1e-12) << c.n;
    EXPECT_NEAR(r.sdvopen[c.n][c.sample], c.sdopen, 1e-12) << c.n;
  }
  // n = 1: one taxon, one individual; no unconditional spread.
  EXPECT_NEAR(r.hrfv[1][1], 1, 1e-12);
  EXPECT_NEAR(r.drfv[1][1], 1, 1e-12);
  EXPECT_EQ(r.sdvopen[1][1], 0);
}

TEST(Rarefaction, SingleTaxonHasNoSpread) {
  const Trarefaction r = rarefaction(test::divcolumns({{0, 7, 0}}), 3, 1, false);
  ASSERT_EQ(r.K, 7);
  for (int k = 1; k <= 7; ++k) {
    EXPECT_NEAR(r.rfv[k][1], 1, 1e-12);
    EXPECT_EQ(r.sdv[k][1], 0);
    EXPECT_EQ(r.sdvopen[k][1], 0);
  }
}

// Largest sample 1051 individuals: step 10, rows n = 1, 11, ..., 1041; a
// sample smaller than the step has no rows. vegan: rarefy(t(x), sample = n,
// se = TRUE), x <- cbind(a = c(600,300,100,50,1), b = c(200,100,5,2,1)).
TEST(Rarefaction, StepRuleAgainstVegan) {
  const TarrayDD t = test::divcolumns({{600, 300, 100, 50, 1}, {200, 100, 5, 2, 1}, {3, 2, 1, 0, 0}});
  const Trarefaction r = rarefaction(t, 5, 3, false);
  EXPECT_EQ(r.step, 10);
  EXPECT_EQ(r.K, 105);
  EXPECT_EQ(r.nv[2], 11);
  EXPECT_EQ(r.nv[105], 1041);
  EXPECT_EQ(r.veclens[2], 30);
  EXPECT_EQ(r.veclens[3], 0);
  EXPECT_EQ(r.smallestindx, 0);
  EXPECT_NEAR(r.rfv[2][1], 3.07156101783960755, 1e-12);
  EXPECT_NEAR(r.sdv[2][1], 0.68060704474265865, 1e-9);
  EXPECT_NEAR(r.rfv[31][1], 4.28639388160309664, 1e-12);
  EXPECT_NEAR(r.sdv[31][1], 0.45207573113853244, 1e-9);
  EXPECT_NEAR(r.rfv[105][1], 4.990485252140818062, 1e-12);
  EXPECT_NEAR(r.sdv[105][1], 0.097078408682661821, 1e-8);
  EXPECT_NEAR(r.rfv[2][2], 2.26105093510012978, 1e-12);
  EXPECT_NEAR(r.sdv[2][2], 0.49477329425601024, 1e-9);
  // By hand as above, sample a at n = 301.
  EXPECT_NEAR(r.hrfv[31][1], 2.85315965051118114, 1e-11);
  EXPECT_NEAR(r.drfv[31][1], 2.38047872792142545, 1e-11);
  EXPECT_NEAR(r.sdvopen[31][1], 0.63826865517431286, 1e-11);

  const Trarefaction one = rarefaction(t, 5, 3, true);
  EXPECT_EQ(one.step, 1);
  EXPECT_EQ(one.K, 1051);
  EXPECT_EQ(one.veclens[3], 6);
  EXPECT_EQ(one.rfv[11][1], r.rfv[2][1]);
}

TEST(Rarefaction, StepThresholds) {
  EXPECT_EQ(rarefactionstep(1000), 1);
  EXPECT_EQ(rarefactionstep(1001), 10);
  EXPECT_EQ(rarefactionstep(10001), 100);
  EXPECT_EQ(rarefactionstep(100001), 1000);
  EXPECT_EQ(rarefactionstep(1000000), 1000);
  EXPECT_EQ(rarefactionstep(1000001), 10000);
}

TEST(Rarefaction, OneAndManyThreadsAgree) {
  const TarrayDD t = test::divcolumns({{600, 300, 100, 50, 1}, {200, 100, 5, 2, 1}});
  const Trarefaction a = rarefaction(t, 5, 2, true, false), b = rarefaction(t, 5, 2, true, true);
  for (int k = 1; k <= a.K; ++k)
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(a.rfv[k][i], b.rfv[k][i]);
      EXPECT_EQ(a.sdv[k][i], b.sdv[k][i]);
      EXPECT_EQ(a.hrfv[k][i], b.hrfv[k][i]);
    }
}

}  // namespace
}  // namespace vemra
