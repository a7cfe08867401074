#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include <analyses/timeseries/mantelcorr.h>
#include <numerics/distances.h>

#include "../../numerics/numericstesting.h"

namespace vemra {
namespace {

// Seven rows of three variables; the similarity is the negated Euclidean
// distance.
TarrayDD manteleuclidean() {
  const TarrayDD x = test::mat1(7, 3, {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4, 6});
  TarrayDD cmat(8, 8);
  std::int32_t err = 0;
  simeuclidean(x, cmat, 7, 3, err);
  EXPECT_EQ(err, 0);
  return cmat;
}

TEST(Mantelcorr, CorrelogramAndSpectrumAgainstReference) {
  const TarrayDD cmat = manteleuclidean();
  const TarrayD r = mantelcorrelogram(cmat, 7);
  // R: S <- -as.matrix(dist(x)); sapply(0:3, function(L) mean(S[cbind((1+L):7, 1:(7-L))]))
  const double expected[] = {0, -6.1139775753619974, -5.1492219286456713, -5.9907166926838009};
  ASSERT_EQ(r.length(), 5);
  for (int L = 0; L <= 3; ++L) EXPECT_NEAR(r[L + 1], expected[L], 1e-13) << "lag " << L;
  // NumPy transcription: rc = r - mean(r); |sum rc[l] cos(k l pi / K)| / K, K = 4.
  const TarrayD specy = mantelspectrum(r, 4);
  const double power[] = {0, 1.0565801107940183, 1.2873054821614176};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(specy[k + 1], power[k], 1e-13) << "frequency " << k;
  // The centred values sum to 0: no rounding residue at frequency 0, nor
  // anywhere for a flat correlogram whose mean rounds (3 x 0.1 / 3).
  EXPECT_EQ(specy[1], 0);
  TarrayD flat(4);
  flat[1] = flat[2] = flat[3] = 0.1;
  const TarrayD flatpower = mantelspectrum(flat, 3);
  EXPECT_EQ(flatpower[1], 0);
  EXPECT_EQ(flatpower[2], 0);

  // Two rows: lags 0 and 1, a single spectrum value of 0.
  const TarrayD two = mantelcorrelogram(test::mat1(2, 2, {1, -3, -3, 1}), 2);
  EXPECT_EQ(two[1], 1);
  EXPECT_EQ(two[2], -3);
  EXPECT_EQ(mantelspectrum(two, 2)[1], 0);
}

TEST(Mantelcorr, ScalogramSmoothsEachLagAlongPosition) {
  const TarrayDD cmat = manteleuclidean();
  const Tmantelscalogram s = mantelscalogram(cmat, 7);
  // NumPy transcription of the filing at ((i + j) div 2, i - j) and the
  // Gaussian smoothing of width lag / 4 (lags 4 and 5 are smoothed).
  struct Tcell {
    int lag, position;
    double value;
  };
  const Tcell cells[] = {{1, 1, -6.70820393249937},  {1, 6, -6.16441400296898},  {2, 3, -2.23606797749979},
                         {3, 2, -5.65685424949238},  {4, 3, -9.082681935300057}, {4, 4, -7.477288581119884},
                         {4, 5, -6.563648853398959}, {5, 3, -3.5778502120303015}, {5, 4, -5.5175090982114074},
                         {6, 4, -6.16441400296898}};
  for (const Tcell& c : cells) EXPECT_NEAR(s.w2[c.lag][c.position], c.value, 1e-12) << c.lag << " " << c.position;
  for (const auto& [lag, position] : {std::pair{1, 7}, std::pair{4, 2}, std::pair{6, 3}, std::pair{7, 4}})
    EXPECT_TRUE(ismissing(s.w2[lag][position])) << lag << " " << position;
  EXPECT_EQ(s.maxsim, 0);  // the diagonal
  EXPECT_NEAR(s.minsim, -std::sqrt(97.0), 1e-13);
  const Tmantelscalogram one = mantelscalogram(cmat, 7, false);
  for (int d = 0; d <= 7; ++d)
    for (int q = 0; q <= 7; ++q) EXPECT_EQ(one.w2[d][q], s.w2[d][q]);
}

// The colour scale's range comes from the similarities themselves, also
// where they all lie beyond 2147483647 either way (a user's matrix near
// 1E140).
TEST(Mantelcorr, ScalogramRangeOfHugeSimilarities) {
  for (const double sign : {1.0, -1.0}) {
    TarrayDD cmat = manteleuclidean();
    for (std::int32_t i = 1; i <= 7; ++i)
      for (std::int32_t j = 1; j <= 7; ++j) cmat[i][j] = sign * (1e140 + 1e138 * (i + j));
    const Tmantelscalogram s = mantelscalogram(cmat, 7);
    EXPECT_EQ(s.minsim, sign > 0 ? 1e140 + 1e138 * 2 : -(1e140 + 1e138 * 13)) << sign;
    EXPECT_EQ(s.maxsim, sign > 0 ? 1e140 + 1e138 * 13 : -(1e140 + 1e138 * 2)) << sign;
  }
}

}  // namespace
}  // namespace vemra
