#include <QThreadPool>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include <analyses/multivariate_tests/anosim.h>
#include <analyses/multivariate_tests/permanova.h>
#include <numerics/permutation.h>
#include <numerics/random.h>
#include <numerics/rankdistances.h>
#include <numerics/runpool.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

TEST(PermutationP, RuleAndReaching) {
  EXPECT_DOUBLE_EQ(permutationp(0, 9999), 0.0001);
  EXPECT_DOUBLE_EQ(permutationp(4, 99), 0.05);
  EXPECT_DOUBLE_EQ(permutationp(0, 0), 1.0);
  EXPECT_TRUE(reaches(0.5, 0.5));
  EXPECT_FALSE(reaches(0.49, 0.5));
  EXPECT_FALSE(reaches(std::nan(""), 0.5));
  EXPECT_FALSE(reaches(0.5, std::nan("")));
}

// Each scheme on fixed draws, step by step as written.
TEST(PermutationShuffle, SchemesOnFixedDraws) {
  struct Tcase {
    Tshuffle shuffle;
    std::vector<std::int32_t> labels;
    std::vector<double> u;
    std::vector<std::int32_t> expected;
  };
  const Tcase cases[] = {
      // m = 4: j = 4 (no move); m = 3: j = 1, swap 1 and 3; m = 2: j = 2.
      {fisheryates(4), {1, 2, 3, 4}, {0.9, 0.0, 0.5}, {3, 2, 1, 4}},
      // (1, 4) swapped, then (2, 2) leaves the vector as it is.
      {transpositions(4, 2), {1, 2, 3, 4}, {0.0, 0.99, 0.3, 0.3}, {4, 2, 3, 1}},
      // Subject 1: c = 0 swaps rows 1 and 5, c = 1 leaves row 3; subject 2:
      // c = 1 swaps rows 4 and 6, c = 0 swaps rows 2 and 4.
      {withinsubject(2, 3), {1, 1, 2, 2, 3, 3}, {0.1, 0.7, 0.5, 0.2}, {3, 3, 2, 1, 1, 2}},
      // Subjects 1 and 3 exchange their two labels (c = 0), subject 2 does not.
      {subjectswap(3), {1, 1, 1, 2, 2, 2}, {0.4, 0.6, 0.1}, {2, 1, 2, 1, 2, 1}},
  };
  for (const Tcase& c : cases) {
    ASSERT_EQ(c.shuffle.draws, static_cast<std::int64_t>(c.u.size()));
    std::vector<std::int32_t> labels{0};
    labels.insert(labels.end(), c.labels.begin(), c.labels.end());
    c.shuffle.apply(labels.data(), c.u.data());
    EXPECT_EQ(std::vector<std::int32_t>(labels.begin() + 1, labels.end()), c.expected);
  }
}

// The plain loop the driver must equal: draw, shuffle and evaluate one
// permutation after the other.
std::int64_t sequentialcount(TarrayI& labels, const Tshuffle& shuffle, double observed,
                             const Tpermstatistic& statistic, std::int64_t N) {
  std::vector<double> u(static_cast<std::size_t>(shuffle.draws));
  std::int64_t reached = 0;
  for (std::int64_t r = 1; r <= N; ++r) {
    for (double& x : u) x = randomuniform();
    shuffle.apply(labels.data(), u.data());
    reached += reaches(statistic(labels.data()), observed);
  }
  return reached;
}

struct Tdriverrun {
  std::int64_t reached;
  std::vector<std::int32_t> labels;
  double next;  // the generator's next draw afterwards
  std::vector<std::int64_t> ticks;
};

Tdriverrun driverrun(const TarrayI& start, const Tshuffle& shuffle, double observed, const Tpermstatistic& statistic,
                     int threads) {
  QThreadPool* pool = &runpool();
  const int before = pool->maxThreadCount();
  pool->setMaxThreadCount(threads);
  seedrandom(77);
  TarrayI labels = start;
  Tdriverrun out;
  Tpermutationrun run;
  run.N = 2500;
  run.counter = 700;
  run.tick = [&](std::int64_t counter) { out.ticks.push_back(counter); };
  out.reached = countreaching(labels, shuffle, observed, statistic, run);
  EXPECT_EQ(run.counter, 3200);
  pool->setMaxThreadCount(before);
  out.labels.assign(labels.begin(), labels.end());
  out.next = randomuniform();
  return out;
}

// ANOSIM's R (with tied ranks) under Fisher-Yates and PERMANOVA's F under
// random transpositions and within-subject shuffles: the block driver on 1
// and 8 threads counts what the plain loop counts, leaves the labels where it
// leaves them and the generator at the same place.
TEST(PermutationDriver, EqualsTheSequentialLoopOnOneAndEightThreads) {
  constexpr std::int32_t n = 60, k = 4;
  TarrayDD d(n + 1, n + 1);
  seedrandom(5);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) d[i][j] = d[j][i] = std::floor(randomuniform() * 20);  // many ties
  TarrayI labels(n + 1), groupn(k + 1);
  for (std::int32_t i = 1; i <= n; ++i) ++groupn[labels[i] = (i - 1) / (n / k) + 1];
  TarrayDD ranked = d;
  rankdistances(ranked, n);
  const Tanosimranks ranks(ranked, n, labels, k);
  const Tpermanovass design(d, n, groupn, k, 0), blocks(d, n, groupn, k, n / k);
  struct Tcase {
    Tshuffle shuffle;
    Tpermstatistic statistic;
  };
  const Tcase cases[] = {
      {fisheryates(n), [&](const std::int32_t* L) { return ranks.statistic(L).R; }},
      {transpositions(n, n), [&](const std::int32_t* L) { return design.F(design.ssw(L)); }},
      {withinsubject(n / k, k), [&](const std::int32_t* L) { return blocks.F(blocks.ssw(L)); }},
  };
  for (const Tcase& c : cases) {
    // An observed value that a fair share of permutations reach.
    seedrandom(9);
    TarrayI probe = labels;
    std::vector<double> u(static_cast<std::size_t>(c.shuffle.draws));
    for (double& x : u) x = randomuniform();
    c.shuffle.apply(probe.data(), u.data());
    const double observed = c.statistic(probe.data());

    seedrandom(77);
    TarrayI sequential = labels;
    const std::int64_t reached = sequentialcount(sequential, c.shuffle, observed, c.statistic, 2500);
    const double next = randomuniform();
    EXPECT_GT(reached, 50);
    EXPECT_LT(reached, 2450);
    for (int threads : {1, 8}) {
      const Tdriverrun run = driverrun(labels, c.shuffle, observed, c.statistic, threads);
      EXPECT_EQ(run.reached, reached) << threads;
      EXPECT_EQ(run.labels, std::vector<std::int32_t>(sequential.begin(), sequential.end())) << threads;
      EXPECT_EQ(run.next, next) << threads;
      EXPECT_EQ(run.ticks, (std::vector<std::int64_t>{1000, 2000, 3000})) << threads;
    }
  }
}

TEST(PermutationPairs, PairRows) {
  const TarrayI labels{0, 2, 1, 3, 2, 1};
  EXPECT_EQ(pairrows(labels, 5, 2, 1), (std::vector<std::int32_t>{1, 2, 4, 5}));
  const TarrayI picked = rowlabels(labels, {3, 4});
  EXPECT_EQ(std::vector<std::int32_t>(picked.begin(), picked.end()), (std::vector<std::int32_t>{0, 3, 2}));
}

}  // namespace
}  // namespace vemra
