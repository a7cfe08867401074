#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/diversity/samprarefaction.h>
#include <numerics/arrays.h>

#include "divcounts.h"

namespace vemra {
namespace {

// Q1 = 4, Q2 = Q3 = Q4 = 1, S_obs = 7, S_est = 13. The missing cell is an
// absence.
const TarrayDD maotable = test::divrows(
    {{1, 0, 0, 0}, {3, 2, 0, 1}, {0, 0, 5, 0}, {1, 1, 1, 1}, {0, 2, 2, missingvalue}, {0, 0, 0, 4}, {2, 0, 0, 0}});

// tau: vegan specaccum(t(x) > 0, method = "exact")$richness. sigma (vegan's
// sd uses another richness estimate) and the extrapolation by hand in R:
// alpha = exp(lchoose(H-h,k) - lchoose(H,k)), sigma = sqrt(max(0, sum((1 -
// alpha)^2 Q) - tau^2 / S_est)), tau_e = S_obs + Q0 (1 - (1 - Q1 / (Q1 +
// H Q0))^e), sd_e = sqrt(sum(C * outer(d, d))) with the full matrix C.
TEST(Samprarefaction, TauSigmaAndExtrapolationAgreeWithReference) {
  const Tsamprarefaction r = samprarefaction(maotable, 7, 4);
  EXPECT_EQ(r.sobs, 7);
  EXPECT_EQ(r.sest, 13);
  const double tau[] = {3.25, 4.8333333333333339, 6, 7};
  const double sigma[] = {1.1180339887498949, 1.3774744634423888, 1.5750457868802517, 1.7974340685458343};
  for (int h = 1; h <= 4; ++h) {
    EXPECT_NEAR(r.tau[h], tau[h - 1], 1e-12);
    EXPECT_NEAR(r.sigma[h], sigma[h - 1], 1e-12);
  }
  const double ext[] = {7.8571428571428568,  8.5918367346938762,  9.2215743440233222,  9.7613494377342764,
                        10.2240138037722375, 10.6205832603762040, 10.9604999374653165, 11.2518570892559850,
                        11.5015917907908438, 11.7156501063921521, 11.8991286626218447, 12.0563959965330092};
  const double sd[] = {9.0654345516734622,  16.3546598338077018, 21.3469373359472065, 24.5390632948052385,
                       26.3445962305151227, 27.0977212626816524, 27.0663584834579858, 26.4640852817789103,
                       25.4602021505105540, 24.1880937122322948, 22.7521313817964526, 21.2333502340155604};
  for (int e = 1; e <= 12; ++e) {
    EXPECT_NEAR(r.tau[4 + e], ext[e - 1], 1e-12) << e;
    EXPECT_NEAR(r.sigma[4 + e], sd[e - 1], 1e-11) << e;
  }
}

// The O(H) form of the delta-method variance equals the double sum over
// c_ij dsdQ_i dsdQ_j.
TEST(Samprarefaction, ShortVarianceEqualsDoubleSum) {
  const TarrayDD t = test::divrows({{1, 0, 0, 0, 0, 0},
                                    {1, 1, 0, 0, 0, 0},
                                    {0, 1, 1, 1, 0, 0},
                                    {1, 1, 1, 1, 1, 1},
                                    {0, 0, 0, 0, 1, 1},
                                    {0, 0, 1, 0, 0, 0},
                                    {0, 0, 0, 0, 0, 1},
                                    {1, 0, 1, 0, 1, 0}});
  const Tsamprarefaction r = samprarefaction(t, 8, 6);
  const int H = 6;
  for (int e = 1; e <= 3 * H; ++e) {
    double v = 0;
    for (int i = 1; i <= H; ++i)
      for (int j = 1; j <= H; ++j) {
        const double c = i == j ? r.Q[i] * (1 - r.Q[i] / r.sest) : -r.Q[i] * r.Q[j] / r.sest;
        v += c * dsdQ(H, i, e, r.Q[1], r.Q[2]) * dsdQ(H, j, e, r.Q[1], r.Q[2]);
      }
    EXPECT_NEAR(r.sigma[H + e] * r.sigma[H + e], v, 1e-12 * std::fabs(v)) << e;
  }
}

TEST(Samprarefaction, EdgeCases) {
  // Q2 = 0, Q1 = 1: S_est = S_obs and the extrapolation stays at S_obs.
  const Tsamprarefaction a = samprarefaction(test::divrows({{1, 0, 0}, {1, 1, 1}, {3, 3, 3}, {2, 2, 2}}), 4, 3);
  EXPECT_EQ(a.sest, a.sobs);
  EXPECT_NEAR(a.tau[1], 10.0 / 3, 1e-12);  // the mean number of taxa per sample
  EXPECT_NEAR(a.tau[3], 4, 1e-12);
  EXPECT_NEAR(a.sigma[3], 0, 1e-7);  // sqrt(max(0, S_obs - S_obs^2 / S_est))
  for (int t = 4; t <= 12; ++t) EXPECT_DOUBLE_EQ(a.tau[t], 4) << t;

  // Q1 = 0: the extrapolation stays at S_obs with SD 0, nothing undefined.
  const Tsamprarefaction b = samprarefaction(test::divrows({{1, 1, 0}, {1, 1, 1}, {0, 3, 3}}), 3, 3);
  for (int t = 4; t <= 12; ++t) {
    EXPECT_EQ(b.tau[t], 3);
    EXPECT_EQ(b.sigma[t], 0);
  }
  // No taxon at all: S_est = 0, every value 0.
  const Tsamprarefaction c = samprarefaction(test::divrows({{0, 0}, {0, missingvalue}}), 2, 2);
  for (int t = 1; t <= 8; ++t) {
    EXPECT_EQ(c.tau[t], 0);
    EXPECT_EQ(c.sigma[t], 0);
  }
}

}  // namespace
}  // namespace vemra
