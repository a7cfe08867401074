#include <gtest/gtest.h>

#include <QThreadPool>

#include <cmath>

#include <numerics/distributions.h>
#include <numerics/normality.h>
#include <numerics/random.h>
#include <numerics/runpool.h>
#include <numerics/sorting.h>

#include "numericstesting.h"

namespace vemra {
namespace {

using test::vec1;

TarrayD sample11() { return vec1({3.1, 2.4, 5.9, 4.4, 3.8, 2.9, 6.7, 4.1, 3.3, 5.2, 1.9}); }

TarrayD sample20() {
  TarrayD x(21);
  for (int i = 1; i <= 20; ++i) x[i] = 10.0 + 3.0 * std::sin(i) + i / 4.0;
  return x;
}

// Strongly skewed.
TarrayD sample100() {
  TarrayD x(101);
  for (int i = 1; i <= 100; ++i) x[i] = std::exp(std::sin(i) + std::cos(i / 3.0));
  return x;
}

TarrayD sorted(TarrayD x) {
  heapsort(static_cast<std::int32_t>(x.length() - 1), x);
  return x;
}

struct Tsw {
  double w, pw;
};

Tsw shapiro(const TarrayD& x, std::int32_t nx, double w = 0.0) {
  const auto n = static_cast<std::int32_t>(x.length() - 1);
  TarrayD a(n / 2 + 1);
  bool init = false;
  double pw = -1.0;
  shapirowilk(init, x, n, nx, n / 2, a, w, pw, 0);
  return {w, pw};
}

// R: shapiro.test(x) (the same algorithm; R's n = 3 constants have more
// digits than 0.70711, 1.909859 and 1.047198, hence the wider tolerance there).
TEST(ShapiroWilk, MatchesTheReference) {
  struct Tcase {
    TarrayD x;
    double w, p, tolerance;
  };
  const Tcase cases[] = {
      {vec1({1, 2, 4}), 0.96428571428571419, 0.6368868450289632, 2e-5},
      {sorted(vec1({2.3, 1.1, 4.7, 3.0, 2.2})), 0.94814329713102286, 0.72391908641973124, 1e-6},
      {sorted(sample11()), 0.96516539596134521, 0.83399594653915077, 1e-6},
      {sorted(sample20()), 0.98482811334120179, 0.98048468071582995, 1e-6},
      {sorted(sample100()), 0.77982193772132669, 6.2206887410946822e-11, 1e-6},
  };
  for (const auto& c : cases) {
    const auto n = static_cast<std::int32_t>(c.x.length() - 1);
    const Tsw r = shapiro(c.x, n);
    EXPECT_NEAR(r.w, c.w, c.tolerance) << n;
    EXPECT_NEAR(r.pw, c.p, c.tolerance * std::max(c.p, 1e-3)) << n;
  }
}

// The sample in other units gives R's W and p of the sample itself: a range
// below 1E-19 in the data's unit no longer reads as no range (W = p = 1 for
// samples near 1E-150 and 1E-298).
TEST(ShapiroWilk, DoesNotDependOnTheUnit) {
  for (const double factor : {0x1p-40, 1e-150, 1e-298, 1e100}) {
    TarrayD x = sorted(sample11());
    for (std::int32_t i = 1; i <= 11; ++i) x[i] *= factor;
    const Tsw r = shapiro(x, 11);
    EXPECT_NEAR(r.w, 0.96516539596134521, 1e-6) << factor;
    EXPECT_NEAR(r.pw, 0.83399594653915077, 1e-6) << factor;
  }
}

TEST(ShapiroWilk, CoefficientsAreKeptAndGivenWsAreEvaluated) {
  const TarrayD x = sorted(sample20());
  TarrayD a(11);
  bool init = false;
  double w = 0.0, pw = 0.0;
  shapirowilk(init, x, 20, 20, 10, a, w, pw, 0);
  EXPECT_TRUE(init);
  const double observed = w, p = pw;
  // The p of a given W with the coefficients kept from the first call.
  w = -observed;
  shapirowilk(init, x, 20, 20, 10, a, w, pw, 0);
  EXPECT_NEAR(w, observed, 1e-15);
  EXPECT_NEAR(pw, p, 1e-12);
  // n <= 11 and ln(1 - W) above the limit of the approximation.
  const Tsw low = shapiro(sorted(vec1({1, 2, 3, 5})), 4, -0.3);
  EXPECT_EQ(low.pw, 1e-19);
}

TEST(ShapiroWilk, RefusesSilentlyWithWAndPOne) {
  const TarrayD x = sorted(sample20());
  struct Tcase {
    TarrayD x;
    std::int32_t nx;
  };
  const Tcase cases[] = {
      {vec1({1, 2}), 2},          // n < 3
      {sorted(sample11()), 9},    // censored below n = 20
      {x, 3},                     // more than 80 % censored
      {vec1({5, 5, 5, 5}), 4},    // no range
      {vec1({0.3, 0.3, 0.1 + 0.2, 0.1 + 0.2}), 4},  // a range of rounding, 1.8E-16 of the values
  };
  for (const auto& c : cases) {
    const Tsw r = shapiro(c.x, c.nx);
    EXPECT_EQ(r.w, 1.0);
    EXPECT_EQ(r.pw, 1.0);
  }
  // Too few coefficients.
  TarrayD a(11);
  bool init = false;
  double w = 0.5, pw = 0.0;
  shapirowilk(init, x, 20, 20, 9, a, w, pw, 0);
  EXPECT_FALSE(init);
  EXPECT_EQ(w, 1.0);
  EXPECT_EQ(pw, 1.0);
  // A censored sample within the limits is evaluated.
  const Tsw censored = shapiro(x, 16);
  EXPECT_GT(censored.w, 0.5);
  EXPECT_LT(censored.w, 1.0);
  EXPECT_GT(censored.pw, 0.0);
  EXPECT_LT(censored.pw, 1.0);
}

struct Tstatistics {
  double jb, jbp, d, dp, a2, a2p;
};

// SciPy: jarque_bera(x); statsmodels: lilliefors(x, pvalmethod = "table")
// for D and its p, normal_ad(x) for A^2 and its p. Lilliefors's p here is
// the polynomial approximation of Molin and Abdi, within 0.01 of the table.
TEST(NormalityTests, StatisticsMatchTheReference) {
  struct Tcase {
    TarrayD x;
    Tstatistics expected;
  };
  const Tcase cases[] = {
      {sample11(),
       {0.6649373835286613, 0.7171511212488262, 0.12938913170400312, 0.8682487433699239, 0.19615523915741484,
        0.8532061397490099}},
      {sample20(),
       {0.43501825449659104, 0.8045202618301284, 0.10755431587857067, 0.7766182926825681, 0.12445520429963608,
        0.9830328874288295}},
      {sample100(),
       // Far beyond the tables: the approximation of Lilliefors's p comes out
       // negative and is reported as 0.0001.
       {50.535943687010466, 1.0623295436382171e-11, 0.21360665781293703, 0.0001, 7.698392851211381,
        6.505238658366736e-19}},
  };
  for (const auto& c : cases) {
    const auto n = static_cast<std::int32_t>(c.x.length() - 1);
    Tstatistics r{};
    double pmc = -1.0;
    jarquebera(c.x, n, 0, r.jb, r.jbp, pmc);
    TarrayD x = c.x;
    lilliefors(x, n, 0, r.d, r.dp, pmc);
    x = c.x;
    andersondarling(x, n, 0, r.a2, r.a2p, pmc);
    EXPECT_NEAR(r.jb, c.expected.jb, 1e-12 * c.expected.jb) << n;
    EXPECT_NEAR(r.jbp, c.expected.jbp, 1e-6 * c.expected.jbp) << n;
    EXPECT_NEAR(r.d, c.expected.d, 1e-7) << n;
    EXPECT_NEAR(r.dp, c.expected.dp, 0.01) << n;
    EXPECT_NEAR(r.a2, c.expected.a2, 1e-6 * c.expected.a2) << n;
    EXPECT_NEAR(r.a2p, c.expected.a2p, 1e-5 * c.expected.a2p) << n;
  }
}

// A Monte Carlo loop of nrep samples of n draws from randomnormal, each
// compared with the observed statistic; nothing else draws.
TEST(NormalityTests, MonteCarloDrawsNrepSamplesFromTheNormalGenerator) {
  const TarrayD x = sample11();
  const std::int32_t n = 11, nrep = 3;
  seedrandom(3);
  resetgauss(0);
  for (int i = 0; i < nrep * n; ++i) randomnormal();
  const double next = randomnormal();
  for (int test = 0; test < 3; ++test) {
    seedrandom(3);
    resetgauss(0);
    TarrayD y = x;
    double statistic, p, pmc = -1.0;
    if (test == 0) jarquebera(y, n, nrep, statistic, p, pmc);
    if (test == 1) lilliefors(y, n, nrep, statistic, p, pmc);
    if (test == 2) andersondarling(y, n, nrep, statistic, p, pmc);
    EXPECT_EQ(randomnormal(), next) << test;
    EXPECT_GE(pmc, 0.25) << test;  // at least 1/(nrep + 1)
  }
}

TEST(NormalityTests, MonteCarloPValues) {
  const std::int32_t n = 20;
  double jb, d, a2, p, pmcjb, pmcd, pmca;
  TarrayD x = sample20();
  // Without replicates the Monte Carlo p is 1; one replicate counts for
  // Jarque-Bera only.
  for (std::int32_t nrep : {0, 1}) {
    seedrandom(1);
    jarquebera(x, n, nrep, jb, p, pmcjb);
    lilliefors(x, n, nrep, d, p, pmcd);
    andersondarling(x, n, nrep, a2, p, pmca);
    if (nrep == 0) EXPECT_EQ(pmcjb, 1.0);
    else EXPECT_TRUE(pmcjb == 0.5 || pmcjb == 1.0);
    EXPECT_EQ(pmcd, 1.0);
    EXPECT_EQ(pmca, 1.0);
  }
  // A near-normal sample: the Monte Carlo p agrees with the reference
  // (statsmodels, as above) within the simulation error.
  seedrandom(1);
  lilliefors(x, n, 9999, d, p, pmcd);
  EXPECT_NEAR(pmcd, 0.7766182926825681, 0.02);
  andersondarling(x, n, 9999, a2, p, pmca);
  EXPECT_NEAR(pmca, 0.9830328874288295, 0.01);
  // A far from normal one: no replicate reaches it, and p is 1/(nrep + 1).
  x = sample100();
  jarquebera(x, 100, 99, jb, p, pmcjb);
  lilliefors(x, 100, 99, d, p, pmcd);
  andersondarling(x, 100, 99, a2, p, pmca);
  EXPECT_EQ(pmcjb, 0.01);
  EXPECT_EQ(pmcd, 0.01);
  EXPECT_EQ(pmca, 0.01);
}

// The Monte Carlo p values and the generator's next draw, over several
// blocks of replicates, are those of one replicate after the other (the
// literals: the loop on one thread), on one thread and on all.
TEST(NormalityTests, MonteCarloIsTheSameOnOneAndOnAllThreads) {
  const std::int32_t n = 2000, nrep = 1100;
  seedrandom(11);
  TarrayD x(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) x[i] = randomnormal();
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  for (const int used : {1, std::max(threads, 4)}) {
    pool->setMaxThreadCount(used);
    seedrandom(7);
    double statistic, p, jb, a2, d;
    TarrayD y = x;
    jarquebera(y, n, nrep, statistic, p, jb);
    andersondarling(y, n, nrep, statistic, p, a2);
    lilliefors(y, n, nrep, statistic, p, d);
    EXPECT_EQ(jb, 0.96730245231607626) << used;
    EXPECT_EQ(a2, 0.70572207084468663) << used;
    EXPECT_EQ(d, 0.67029972752043598) << used;
    EXPECT_EQ(randomuniform(), 0.55498314488445555) << used;
  }
  pool->setMaxThreadCount(threads);
}

// The statistics of a sample in any unit: the squared deviations of values
// near 1E-170 underflowed (Lilliefors and Anderson-Darling: no statistic),
// their fourth powers near 1E-80 (Jarque-Bera: none), and a range below
// 1e-19 took values near 1E-20 for a constant sample (W 1, p 1).
TEST(NormalityTests, TheSameStatisticsInEveryUnit) {
  const auto statistics = [](double unit) {
    TarrayD x = sample11();
    for (std::ptrdiff_t i = 1; i < x.length(); ++i) x[i] *= unit;
    std::vector<double> s(5);
    double p = 0, pmc = 0;
    jarquebera(x, 11, 0, s[0], p, pmc);
    lilliefors(x, 11, 0, s[1], p, pmc);
    andersondarling(x, 11, 0, s[2], p, pmc);
    bool init = false;
    TarrayD a(6);
    shapirowilk(init, x, 11, 11, 5, a, s[3], s[4], 0);
    return s;
  };
  const std::vector<double> own = statistics(1.0);
  for (const double unit : {1e-20, 1e-80, 1e-170, 1e-300, 1e80, 1e140}) {
    const std::vector<double> s = statistics(unit);
    for (std::size_t k = 0; k < s.size(); ++k) EXPECT_NEAR(s[k], own[k], 1e-12 * own[k]) << unit << " " << k;
  }
}

// A constant sample has no statistic, whatever its value and unit: ten
// values 0.7 (or 0.1) have a rounded mean that left deviations near 1E-16,
// which standardised to A 9.518, p(normal) 3.5E-25 and a Jarque-Bera
// "non-normal" where ten values 5 had none.
TEST(NormalityTests, ConstantSampleHasNoStatistic) {
  for (const double value : {2.0, 5.0, 0.7, 0.1, 0.7e-6, 0.7e100, -0.3}) {
    SCOPED_TRACE(value);
    TarrayD x(11);
    for (int i = 1; i <= 10; ++i) x[i] = value;
    double statistic = 0.0, p = 0.5, pmc = 0.5;
    jarquebera(x, 10, 10, statistic, p, pmc);
    EXPECT_EQ(statistic, missingvalue);
    lilliefors(x, 10, 10, statistic, p, pmc);
    EXPECT_EQ(statistic, missingvalue);
    andersondarling(x, 10, 10, statistic, p, pmc);
    EXPECT_EQ(statistic, missingvalue);
    EXPECT_EQ(p, 0.5);
    EXPECT_EQ(pmc, 0.5);
  }
}

TEST(NormalityTests, LillieforsAndAndersonDarlingSortTheSample) {
  for (int test = 0; test < 2; ++test) {
    TarrayD x = sample11();
    double statistic, p, pmc;
    if (test == 0) lilliefors(x, 11, 0, statistic, p, pmc);
    else andersondarling(x, 11, 0, statistic, p, pmc);
    for (int i = 2; i <= 11; ++i) EXPECT_LE(x[i - 1], x[i]) << test;
  }
}

// n = 65536 normal scores: the adjustment of A^2 takes n^2, which must not
// wrap around in 32 bits (that made the p 0).
TEST(NormalityTests, AndersonDarlingLargeSample) {
  const std::int32_t n = 65536;
  TarrayD x(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) x[i] = invnorm((i - 0.375) / (n + 0.25)) + 0.01 * std::sin(i);
  double a2, p, pmc;
  andersondarling(x, n, 0, a2, p, pmc);
  EXPECT_LT(a2, 0.2);
  EXPECT_GT(p, 0.99);
}

}  // namespace
}  // namespace vemra
