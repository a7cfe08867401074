#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <numerics/random.h>

namespace vemra {
namespace {

// Reference streams from an independent implementation that multiplies with
// exact integers instead of Schrage's factorisation (Python, seeding and
// shuffle table as the generator describes).
TEST(Randomuniform, ReproducesTheSeededStream) {
  seedrandom(1);
  EXPECT_EQ(randomuniform(), 0.41599935685098144);
  EXPECT_EQ(randomuniform(), 0.09196489075755929);
  EXPECT_EQ(randomuniform(), 0.7564104859514211);
  for (int i = 4; i < 10000; ++i) randomuniform();
  EXPECT_EQ(randomuniform(), 0.6943317487343827);

  seedrandom(-12345);
  EXPECT_EQ(randomuniform(), 0.8048868211009013);
  EXPECT_EQ(randomuniform(), 0.01611537533631333);
}

TEST(Randomuniform, SeedZeroIsSeedOneAndReseedingRepeats) {
  seedrandom(0);
  std::vector<double> first;
  for (int i = 0; i < 50; ++i) first.push_back(randomuniform());
  seedrandom(1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(randomuniform(), first[i]);
}

TEST(Randomuniform, ABlockOfDrawsContinuesTheStream) {
  seedrandom(5);
  randomuniform();
  TarrayD block(101);
  randomuniforms(100, block);
  const double next = randomuniform();
  seedrandom(5);
  randomuniform();
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(randomuniform(), block[i]);
  EXPECT_EQ(randomuniform(), next);
}

TEST(Randomuniform, StaysInsideTheOpenCappedInterval) {
  seedrandom(7);
  for (int i = 0; i < 200000; ++i) {
    const double u = randomuniform();
    ASSERT_GT(u, 0.0);
    ASSERT_LE(u, 0.99999999);
  }
}

TEST(Randomnormal, CachesTheSecondDeviateOfEachPair) {
  // Python: the polar method on the stream of seed 1.
  seedrandom(1);
  resetgauss(0);
  EXPECT_DOUBLE_EQ(randomnormal(), -0.8368538025928062);
  EXPECT_DOUBLE_EQ(randomnormal(), -0.17227992407322446);  // x1 * f of the same pair, no draw
  EXPECT_EQ(randomuniform(), 0.7564104859514211);           // the third uniform of the stream
}

// A seed fixes the whole stream, normal deviates included: a deviate cached
// before the seed is not the first one after it.
TEST(Randomnormal, ReseedingRepeatsTheNormalDeviates) {
  seedrandom(1);
  randomnormal();  // leaves the second deviate of its pair cached
  seedrandom(1);
  EXPECT_DOUBLE_EQ(randomnormal(), -0.8368538025928062);
}

TEST(Randomnormal, HasUnitVariance) {
  seedrandom(11);
  resetgauss(0);
  const int n = 200000;
  double s = 0.0, ss = 0.0;
  for (int i = 0; i < n; ++i) {
    const double x = randomnormal();
    s += x;
    ss += x * x;
  }
  EXPECT_NEAR(s / n, 0.0, 5.0 / std::sqrt(n));
  EXPECT_NEAR(ss / n, 1.0, 5.0 * std::sqrt(2.0 / n));
}

TEST(Randomgamma, SmallOrdersAndTheRejectionBranch) {
  seedrandom(3);
  EXPECT_EQ(randomgamma(0), 0.0);
  EXPECT_EQ(randomgamma(-3), 0.0);
  EXPECT_DOUBLE_EQ(randomgamma(3), 0.955988897287957);  // Python: -ln(u1 u2 u3), seed 3

  seedrandom(5);
  const double u = randomuniform();
  seedrandom(5);
  EXPECT_DOUBLE_EQ(randomgamma(1), -std::log(u));

  // Rejection for a >= 6: mean and variance a.
  for (int a : {6, 20}) {
    seedrandom(9);
    const int n = 100000;
    double s = 0.0, ss = 0.0;
    for (int i = 0; i < n; ++i) {
      const double x = randomgamma(a);
      s += x;
      ss += x * x;
    }
    const double mean = s / n;
    EXPECT_NEAR(mean, a, 5.0 * std::sqrt(a / static_cast<double>(n))) << a;
    EXPECT_NEAR(ss / n - mean * mean, a, 0.03 * a) << a;
  }
}

TEST(Randombinomial, EdgeProbabilitiesDrawNothing) {
  seedrandom(2);
  EXPECT_EQ(randombinomial(40, 1.0), 40);
  EXPECT_EQ(randombinomial(40, 0.99999995), 40);
  EXPECT_EQ(randombinomial(40, 0.00000005), 0);
  EXPECT_EQ(randombinomial(0, 0.5), 0);
  const double next = randomuniform();
  seedrandom(2);
  EXPECT_EQ(randomuniform(), next);
}

TEST(Randombinomial, ReflectsAboveOneHalf) {
  for (auto [n, p] : {std::pair<std::int64_t, double>{50, 0.7}, {400, 0.8}}) {
    seedrandom(4);
    const std::int64_t high = randombinomial(n, p);
    seedrandom(4);
    EXPECT_EQ(high, n - randombinomial(n, 1.0 - p)) << n;
  }
}

// The lower quantile of Binomial(n, p) at u, from the probabilities themselves.
std::int64_t binomialquantile(std::int64_t n, double p, double u) {
  double cum = 0.0;
  for (std::int64_t k = 0; k <= n; ++k) {
    cum += std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) + k * std::log(p) +
                    (n - k) * std::log1p(-p));
    if (u < cum) return k;
  }
  return n;
}

TEST(Randombinomial, MeanThirtyUsesTheInverseTransformWithoutReflection) {
  for (int seed : {1, 2, 3, 4, 5}) {
    seedrandom(seed);
    const double u = randomuniform();
    seedrandom(seed);
    EXPECT_EQ(randombinomial(60, 0.5), binomialquantile(60, 0.5, u)) << seed;
  }
}

// Chi-square of the observed counts against the binomial probabilities, cells
// with expectation below 5 pooled into the tails.
TEST(Randombinomial, FollowsTheBinomialDistribution) {
  struct Tcase {
    std::int64_t n;
    double p;
  };
  // Inverse transform, BTPE just above mean 30, and BTPE with the squeeze.
  for (Tcase c : {Tcase{25, 0.2}, Tcase{100, 0.31}, Tcase{1000, 0.4}, Tcase{5000, 0.03}}) {
    seedrandom(21);
    const int draws = 40000;
    std::vector<double> counts(c.n + 1, 0.0);
    for (int i = 0; i < draws; ++i) {
      const std::int64_t x = randombinomial(c.n, c.p);
      ASSERT_GE(x, 0);
      ASSERT_LE(x, c.n);
      counts[x] += 1.0;
    }
    double chi2 = 0.0, pooledobs = 0.0, pooledexp = 0.0;
    int cells = 0;
    for (std::int64_t k = 0; k <= c.n; ++k) {
      const double pk = std::exp(std::lgamma(c.n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(c.n - k + 1.0) +
                                 k * std::log(c.p) + (c.n - k) * std::log1p(-c.p));
      pooledobs += counts[k];
      pooledexp += pk * draws;
      if (pooledexp >= 5.0) {
        chi2 += (pooledobs - pooledexp) * (pooledobs - pooledexp) / pooledexp;
        pooledobs = pooledexp = 0.0;
        ++cells;
      }
    }
    // Wilson-Hilferty upper 0.1 % point of chi-square with cells - 1 df.
    const double df = cells - 1, z = 3.090232;
    const double critical = df * std::pow(1.0 - 2.0 / (9.0 * df) + z * std::sqrt(2.0 / (9.0 * df)), 3);
    EXPECT_LT(chi2, critical) << c.n << " " << c.p;
  }
}

}  // namespace
}  // namespace vemra
