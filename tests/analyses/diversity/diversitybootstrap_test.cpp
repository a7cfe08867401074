// Bootstrap limits of the diversity indices: positions, the replicate stream,
// percentile and centred rules, and the multinomial draw's moments.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyses/diversity/diversitybootstrap.h"
#include "numerics/random.h"
#include "numerics/sorting.h"

#include "divcounts.h"

namespace vemra {
namespace {

// Nine taxa with three singletons and two doubletons, so the estimators of unseen taxa have
// something to work on.
const std::vector<double> divbootsample = {1, 1, 1, 2, 2, 5, 8, 13, 40};  // N = 73

// The positions are 0.025 B and 0.975 B cut to whole numbers, then raised to 1 if they are 0. For
// B = 39 that is 0.975, cut to 0 and raised to 1, and 38.025, cut to 38; for B = 9999 it is
// 249.975 and 9749.025, giving 249 and 9749.
TEST(Diversitybootstrap, positionsAreTruncatedAndRaisedToOne) {
  const struct { std::int32_t B, lo, hi; } cases[] = {{1, 1, 1}, {39, 1, 38}, {40, 1, 39}, {1000, 25, 975},
                                                       {9999, 249, 9749}};
  for (const auto& c : cases) {
    std::int32_t lo = 0, hi = 0;
    divbootpositions(c.B, lo, hi);
    EXPECT_EQ(c.lo, lo) << c.B;
    EXPECT_EQ(c.hi, hi) << c.B;
  }
}

// Rebuilds the limits by hand: the replicates are drawn with divdrawcounts from seed 11, H and S
// are computed and sorted here, and bootstrapone, started from the same seed, has to pick the same
// values.
TEST(Diversitybootstrap, percentileLimitsAreTheSortedReplicatesOfTheStream) {
  const TarrayD v = test::divcounts(divbootsample);
  // Without the bias term H is just -sum(p ln p), which the loop below can compute directly.
  const Tdivoptions opt{false, false};
  const Tdivsample pt = computeone(v, 9, opt);
  const std::int32_t B = 40;  // positions 1 and 39
  seedrandom(11);
  TarrayD H, S;
  // Elements 1..B are used, hence the extra one. The loop adds to H[b] and S[b] without setting
  // them first, so it relies on setlength leaving zeros.
  H.setlength(B + 1);
  S.setlength(B + 1);
  std::int64_t x[10];
  for (std::int32_t b = 1; b <= B; ++b) {
    divdrawcounts(v, 9, pt.N, pt.Nint, x);
    std::int64_t total = 0;
    for (int i = 1; i <= 9; ++i) {
      total += x[i];
      // A taxon that was not drawn adds nothing to H or S, and its logarithm must not be taken.
      if (x[i] > 0) {
        H[b] -= x[i] / 73.0 * std::log(x[i] / 73.0);
        S[b] += 1;
      }
    }
    ASSERT_EQ(73, total);
  }
  // H and S are sorted separately, so the same position in the two arrays may come from different
  // replicates.
  heapsort(B, H);
  heapsort(B, S);
  seedrandom(11);
  const Tdivlimits L = bootstrapone(v, 9, pt, B, false, opt);
  EXPECT_DOUBLE_EQ(H[1], L.lo[divShannon]);
  EXPECT_DOUBLE_EQ(H[39], L.hi[divShannon]);
  EXPECT_EQ(S[1], L.lo[divTaxa]);
  EXPECT_EQ(S[39], L.hi[divTaxa]);
  // N is 73 in every replicate, so Menhinick and Margalef rise with S alone and their limits
  // follow from the sorted S.
  EXPECT_DOUBLE_EQ(S[1] / std::sqrt(73.0), L.lo[divMenhinick]);
  EXPECT_DOUBLE_EQ((S[39] - 1) / std::log(73.0), L.hi[divMargalef]);
  EXPECT_EQ(fisheralpha(73, S[1]), L.lo[divFisher]);
  EXPECT_EQ(73, L.lo[divIndividuals]);
  EXPECT_EQ(73, L.hi[divIndividuals]);
}

TEST(Diversitybootstrap, centredLimitsOfOneReplicateSitOnTheirCentres) {
  // B = 1: both positions are the single replicate, so every half-width is 0
  // and the limits show the centres, evenness on e^H / S also with ACE for S.
  const TarrayD v = test::divcounts(divbootsample);
  const Tdivoptions opt{true, true};
  const Tdivsample pt = computeone(v, 9, opt);
  const Tdivlimits L = bootstrapone(v, 9, pt, 1, true, opt);
  const double centres[][2] = {{divTaxa, 9},
                               {divDominance, pt.D},
                               {divSimpson, 1 - pt.D},
                               {divShannon, pt.H},
                               {divEvenness, std::exp(pt.H) / 9},
                               {divBrillouin, pt.brillouin},
                               {divMenhinick, 9 / std::sqrt(73.0)},
                               {divMargalef, 8 / std::log(73.0)},
                               {divEquitability, pt.H / std::log(9.0)},
                               {divFisher, pt.alpha},
                               {divBerger, 40.0 / 73},
                               {divChao1, pt.chao1},
                               {divIChao1, pt.ichao1},
                               {divACE, pt.ace},
                               {divSquares, pt.squares}};
  // The row numbers share an array of doubles with the centres, so they are cast back before they
  // index the limits.
  for (const auto& c : centres) {
    const int row = static_cast<int>(c[0]);
    EXPECT_DOUBLE_EQ(c[1], L.lo[row]) << row;
    EXPECT_DOUBLE_EQ(c[1], L.hi[row]) << row;
  }
}

// The last argument switches threading. Limits are compared exactly, and the next random number
// after each run shows that both ways leave the generator in the same state.
TEST(Diversitybootstrap, seededRunRepeatsAndThreadsAgree) {
  const TarrayD v = test::divcounts(divbootsample);
  const Tdivoptions opt{true, false};
  const Tdivsample pt = computeone(v, 9, opt);
  for (bool centred : {false, true}) {
    seedrandom(5);
    const Tdivlimits a = bootstrapone(v, 9, pt, 999, centred, opt, true);
    const double nexta = randomuniform();
    seedrandom(5);
    const Tdivlimits b = bootstrapone(v, 9, pt, 999, centred, opt, false);
    EXPECT_EQ(nexta, randomuniform());
    for (int row = 1; row <= divrowcount; ++row) {
      EXPECT_EQ(a.lo[row], b.lo[row]) << row;
      EXPECT_EQ(a.hi[row], b.hi[row]) << row;
      EXPECT_TRUE(a.has[row]) << row;
    }
  }
}

TEST(Diversitybootstrap, singletonReplicatesGiveFiniteSquares) {
  // All singletons: the point Squares has a zero denominator, while a
  // replicate of singletons only (F1* = S* = N) gives Squares* = 0.
  const TarrayD v = test::divcounts({1, 1, 1, 1, 1, 1});
  const Tdivoptions opt{true, false};
  const Tdivsample pt = computeone(v, 6, opt);
  // The denominator is N^2 - F1 S = 36 - 6 x 6 = 0, so the point estimate is infinite.
  EXPECT_TRUE(std::isinf(pt.squares));
  seedrandom(3);
  // Six draws from six equal taxa are all different with probability 6! / 6^6 = 0.0154, so about
  // 31 of the 2000 replicates are expected to consist of singletons only.
  const Tdivlimits L = bootstrapone(v, 6, pt, 2000, false, opt);
  EXPECT_TRUE(std::isfinite(L.hi[divSquares]));
  EXPECT_GE(L.lo[divSquares], 0.0);
}

TEST(Diversitybootstrap, drawsHaveTheMultinomialMoments) {
  // R: set.seed(1); r <- rmultinom(100000, 73, x / 73) with x the sample above;
  // H = -sum(p log p) and S = sum(c > 0) per replicate:
  // mean(H) 1.37588, var(H) 0.0164305, mean(S) 7.6368, var(S) 0.899635.
  const TarrayD v = test::divcounts(divbootsample);
  const int B = 100000;
  seedrandom(1);
  double sH = 0, sH2 = 0, sS = 0, sS2 = 0;
  std::int64_t x[10];
  for (int b = 0; b < B; ++b) {
    divdrawcounts(v, 9, 73, 73, x);
    double H = 0, S = 0;
    for (int i = 1; i <= 9; ++i)
      if (x[i] > 0) {
        H -= x[i] / 73.0 * std::log(x[i] / 73.0);
        S += 1;
      }
    sH += H;
    sH2 += H * H;
    sS += S;
    sS2 += S * S;
  }
  const double mH = sH / B, mS = sS / B;
  // The tolerances of the means are about five standard errors: sqrt(0.0164 / 100000) is 0.0004
  // for H and sqrt(0.9 / 100000) is 0.003 for S. The variances are formed from the running sums as
  // (sum of squares - B mean^2) / (B - 1).
  EXPECT_NEAR(1.37588, mH, 2e-3);
  EXPECT_NEAR(0.0164305, (sH2 - B * mH * mH) / (B - 1), 5e-4);
  EXPECT_NEAR(7.6368, mS, 0.015);
  EXPECT_NEAR(0.899635, (sS2 - B * mS * mS) / (B - 1), 0.03);
}

// The counts sum to 22.9, but their integer parts to 0 + 1 + 2 + 3 + 4 + 11 = 21. Both totals are
// passed, and each replicate has to hold exactly 21 individuals.
TEST(Diversitybootstrap, fractionalCountsDrawTheIntegerTotal) {
  const TarrayD v = test::divcounts({0.5, 1, 2.5, 3, 4.2, 11.7});
  seedrandom(2);
  std::int64_t x[7];
  for (int b = 0; b < 200; ++b) {
    divdrawcounts(v, 6, 22.9, 21, x);
    std::int64_t total = 0;
    for (int i = 1; i <= 6; ++i) total += x[i];
    ASSERT_EQ(21, total);
  }
}

}  // namespace
}  // namespace vemra
