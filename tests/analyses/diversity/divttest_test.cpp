// Diversity t tests: Hutcheson's test of Shannon's H and Simpson's D.

#include <gtest/gtest.h>

#include "analyses/diversity/divttest.h"

namespace vemra {
namespace {

TEST(Divttest, hutchesonAgainstTheFormulasInR) {
  // R from the formulas: N, H, var(H), D = sum(p^2), var(D) per sample, then
  // t = (X1 - X2) / sqrt(V1 + V2), df = (V1 + V2)^2 / (V1^2 / N1 + V2^2 / N2),
  // p = 2 * pt(-abs(t), df). Zeros stay in the samples.
  const Tdivttestsample a = divttestsample({12, 0, 5, 7, 3, 1, 20});
  const Tdivttestsample b = divttestsample({4, 9, 9, 2, 0, 8, 1});
  const double expect[] = {48, 1.48166095382252, 0.0108890416458134, 0.272569444444444, 0.00165640628334729,
                           33, 1.58386978779708, 0.0109467851913059, 0.226813590449954, 0.000966826243446693};
  const double got[] = {a.N, a.H, a.VH, a.D, a.VD, b.N, b.H, b.VH, b.D, b.VD};
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(expect[k], got[k], 1e-13) << k;
  const Tdivttest h = divttest(a.H, a.VH, a.N, b.H, b.VH, b.N);
  EXPECT_NEAR(-0.691677443449558, h.t, 1e-12);
  EXPECT_NEAR(78.1451386474448, h.df, 1e-9);
  EXPECT_NEAR(0.491189847335728, h.p, 1e-6);  // incbeta's tolerance is 3e-7
  const Tdivttest d = divttest(a.D, a.VD, a.N, b.D, b.VD, b.N);
  EXPECT_NEAR(0.893363636863691, d.t, 1e-12);
  EXPECT_NEAR(80.4969017746769, d.df, 1e-9);
  EXPECT_NEAR(0.374325591881884, d.p, 1e-6);
}

// A negative count holds no individuals, as in the diversity indices.
TEST(Divttest, negativeCountsAreLeftOut) {
  const Tdivttestsample a = divttestsample({5, 3, -2, 4}), b = divttestsample({5, 3, 0, 4});
  EXPECT_EQ(a.N, 12);
  const double got[] = {a.N, a.H, a.VH, a.D, a.VD}, expect[] = {b.N, b.H, b.VH, b.D, b.VD};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(got[k], expect[k]) << k;
}

TEST(Divttest, identicalSamplesAndZeroVariance) {
  const Tdivttestsample a = divttestsample({3, 5, 8, 1});
  const Tdivttest same = divttest(a.H, a.VH, a.N, a.H, a.VH, a.N);
  EXPECT_TRUE(same.refusal.isEmpty());
  EXPECT_EQ(0.0, same.t);
  EXPECT_NEAR(1.0, same.p, 1e-12);
  // One non-zero value among zeros: H and both variances are 0.
  const Tdivttestsample one = divttestsample({0, 7, 0});
  EXPECT_EQ(0.0, one.H);
  EXPECT_EQ(0.0, one.VH);
  EXPECT_EQ(0.0, one.VD);
  const QString zerovariance = QStringLiteral("t test failed due to zero variance");
  EXPECT_EQ(divttest(one.H, one.VH, one.N, one.H, one.VH, one.N).refusal, zerovariance);
  EXPECT_EQ(divttest(one.D, one.VD, one.N, one.D, one.VD, one.N).refusal, zerovariance);
  // The same for any count of the one taxon: sum n (ln n)^2 less (sum n ln n)^2 / N
  // is 0 by hand, where rounding left -7.1E-17 (5) or 5.9E-17 (11) as H's
  // variance, and Simpson's of 2.2 individuals -1.3E-16.
  for (const double count : {5.0, 6.0, 11.0, 20.0, 73.0, 2.2, 100.7}) {
    const Tdivttestsample alone = divttestsample({count, 0, 0});
    EXPECT_EQ(0.0, alone.VH) << count;
    EXPECT_EQ(0.0, alone.VD) << count;
    EXPECT_EQ(divttest(alone.H, alone.VH, alone.N, one.H, one.VH, one.N).refusal, zerovariance) << count;
    EXPECT_EQ(divttest(alone.D, alone.VD, alone.N, one.D, one.VD, one.N).refusal, zerovariance) << count;
  }
}

// Samples in the same proportions have the same H and D in exact
// arithmetic, t = 0 and p = 1; counts of 0.7 times 3, 5, 8 and 1 beside 3,
// 5, 8 and 1 reach their proportions by other roundings, and their indices
// differed by 1E-16 (t near 1E-15) where halves give 0.
TEST(Divttest, sameProportionsGiveTZero) {
  const Tdivttestsample b = divttestsample({3, 5, 8, 1});
  for (const std::vector<double>& counts : {std::vector<double>{1.5, 2.5, 4, 0.5}, {2.1, 3.5, 5.6, 0.7},
                                            {4.2, 7, 11.2, 1.4}, {0.3, 0.5, 0.8, 0.1}}) {
    const Tdivttestsample a = divttestsample(counts);
    const Tdivttest h = divttest(a.H, a.VH, a.N, b.H, b.VH, b.N), d = divttest(a.D, a.VD, a.N, b.D, b.VD, b.N);
    EXPECT_EQ(h.t, 0.0) << counts[0];
    EXPECT_EQ(d.t, 0.0) << counts[0];
    EXPECT_NEAR(h.p, 1.0, 1e-12) << counts[0];
  }
}

}  // namespace
}  // namespace vemra
