#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <analyses/diversity/distinct.h>
#include <numerics/interrupt.h>
#include <numerics/random.h>
#include <numerics/records.h>

#include "divcounts.h"

namespace vemra {
namespace {

TarrayI distinctgroup(const std::vector<std::int32_t>& g) {
  TarrayI v;
  v.setlength(static_cast<std::ptrdiff_t>(g.size()) + 1);
  for (std::size_t i = 0; i < g.size(); ++i) v[static_cast<std::ptrdiff_t>(i) + 1] = g[i];
  return v;
}

TEST(Distinctness, WeightsTakeTheLowestSharedLevel) {
  // Taxa 3 and 4 share the family but not the genus; a "?" shares nothing.
  const TarrayI genus = distinctgroup({1, 1, 2, 3, missinggroup});
  const TarrayI family = distinctgroup({1, 2, 5, 5, 5});
  const auto w = distinctweights({&genus, &family}, 5);
  EXPECT_EQ(w[1][0], 1);
  EXPECT_EQ(w[2][0], 3);
  EXPECT_EQ(w[3][2], 2);
  EXPECT_EQ(w[4][3], 2);
  EXPECT_EQ(w[0][4], 3);
  const auto one = distinctweights({&genus}, 5);
  EXPECT_EQ(one[1][0], 1);
  EXPECT_EQ(one[3][2], 2);
}

// vegan 2.6-4 taxondive(t(x), taxa2dist(tax, varstep = FALSE)) with tax the
// species, genus and family columns: vegan's paths run to 100 where ours run
// to L + 1 = 3, so its D and Dstar are ours times 100 / 3.
TEST(Distinctness, IndicesAgainstVegan) {
  const TarrayI genus = distinctgroup({1, 1, 2, 3, 3, 4});
  const TarrayI family = distinctgroup({1, 1, 1, 2, 2, 2});
  const auto w = distinctweights({&genus, &family}, 6);
  const TarrayDD x = test::divcolumns({{3, 1, 0, 2, 5, 1}, {1, 1, 1, 1, 1, missingvalue}, {0, 0, 4, 0, 0, 0}});
  seedrandom(7);
  const auto r = distinctness(x, 6, 3, w, distinctclasses({&genus, &family}, 6), 400);
  ASSERT_TRUE(r[0].defined && r[1].defined);
  EXPECT_NEAR(r[0].delta, 62.121212121212125 * 0.03, 1e-13);
  EXPECT_NEAR(r[0].deltastar, 78.846153846153840 * 0.03, 1e-13);
  EXPECT_NEAR(r[1].delta, 2.4, 1e-13);  // one individual per taxon: R = 0, Delta = Delta*
  EXPECT_NEAR(r[1].deltastar, 2.4, 1e-13);
  EXPECT_FALSE(r[2].defined);  // a single taxon: Q = 0
  for (int j = 0; j < 2; ++j) {
    ASSERT_TRUE(r[j].limits);
    EXPECT_LE(r[j].deltalo, r[j].deltahi);
    EXPECT_LE(r[j].starlo, r[j].starhi);
  }
}

TEST(Distinctness, WholePoolGivesItsOwnValueAndThreadsAgree) {
  const TarrayI genus = distinctgroup({1, 1, 2, 2});
  const auto w = distinctweights({&genus}, 4);
  // One sample is the whole pool: every subsample is the sample itself.
  const auto classes = distinctclasses({&genus}, 4);
  const auto whole = distinctness(test::divcolumns({{2, 3, 1, 4}}), 4, 1, w, classes, 100);
  EXPECT_DOUBLE_EQ(whole[0].deltalo, whole[0].delta);
  EXPECT_DOUBLE_EQ(whole[0].deltahi, whole[0].delta);
  EXPECT_DOUBLE_EQ(whole[0].starhi, whole[0].deltastar);

  const TarrayDD x = test::divcolumns({{2, 3, 1, 4}, {6, 0, 1, 1}, {0, 2, 5, 0}});
  seedrandom(11);
  const auto one = distinctness(x, 4, 3, w, classes, 3000, false);
  const double next1 = randomuniform();
  seedrandom(11);
  const auto many = distinctness(x, 4, 3, w, classes, 3000, true);
  EXPECT_EQ(randomuniform(), next1);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(one[j].deltalo, many[j].deltalo);
    EXPECT_EQ(one[j].deltahi, many[j].deltahi);
    EXPECT_EQ(one[j].starlo, many[j].starlo);
    EXPECT_EQ(one[j].starhi, many[j].starhi);
  }
}

// The subsamples' sums from the totals of classes of equally classified taxa
// give the limits that the sums over all pairs of taxa give (each taxon its
// own class: the pairs).
TEST(Distinctness, ClassTotalsGiveTheLimitsOfThePairs) {
  const TarrayI genus = distinctgroup({1, 1, 2, 2, 2, 1, missinggroup, missinggroup});
  const TarrayI family = distinctgroup({1, 1, 1, 1, 1, 1, 2, 2});
  const auto w = distinctweights({&genus, &family}, 8);
  const auto classes = distinctclasses({&genus, &family}, 8);
  EXPECT_EQ(classes, (std::vector<std::int32_t>{0, 0, 1, 1, 1, 0, 2, 2}));
  const std::vector<std::int32_t> pairs{0, 1, 2, 3, 4, 5, 6, 7};
  const TarrayDD x = test::divcolumns({{3, 1, 0, 2, 5, 1, 2, 4}, {1, 7, 1, 1, 0, 2, 3, 1}, {0, 0, 4, 1, 9, 0, 2, 2}});
  seedrandom(5);
  const auto byclasses = distinctness(x, 8, 3, w, classes, 500);
  seedrandom(5);
  const auto bypairs = distinctness(x, 8, 3, w, pairs, 500);
  for (int j = 0; j < 3; ++j) {
    ASSERT_TRUE(byclasses[j].limits);
    EXPECT_EQ(byclasses[j].deltalo, bypairs[j].deltalo);
    EXPECT_EQ(byclasses[j].deltahi, bypairs[j].deltahi);
    EXPECT_EQ(byclasses[j].starlo, bypairs[j].starlo);
    EXPECT_EQ(byclasses[j].starhi, bypairs[j].starhi);
  }
}

// The uniforms drawn since the generator stood at `from`.
std::int64_t distinctdrawssince(const Trandomposition& from) {
  const Trandomposition to = randomposition();
  const auto same = [](const Trandomposition& a, const Trandomposition& b) {
    return a.current == b.current && a.previous == b.previous && std::equal(a.table, a.table + 32, b.table);
  };
  setrandomposition(from);
  std::int64_t draws = 0;
  for (; !same(randomposition(), to) && draws < 100'000'000; ++draws) randomuniform();
  return draws;
}

// A check for a stop that ends the computation at its n-th call.
struct Tdistinctstop {};
Tinterruptscope distinctstopat(int n, int& calls) {
  return Tinterruptscope([n, &calls] {
    if (++calls >= n) throw Tdistinctstop();
  });
}

// Ten taxa of 10000 individuals in each of two samples: a subsample takes
// 100000 draws. Stopped at its third check, the computation has drawn at most
// one stretch per check and one ahead, not a whole sample's subsamples.
TEST(Distinctness, StopEndsTheDrawsWithinAStretch) {
  const TarrayI genus = distinctgroup({1, 1, 2, 2, 3, 3, 4, 4, 5, 5});
  const std::vector<double> counts(10, 10000);
  const TarrayDD x = test::divcolumns({counts, counts});
  const auto w = distinctweights({&genus}, 10);
  const auto classes = distinctclasses({&genus}, 10);
  for (const bool parallel : {false, true}) {
    seedrandom(3);
    const Trandomposition start = randomposition();
    int calls = 0;
    {
      const Tinterruptscope scope = distinctstopat(3, calls);
      EXPECT_THROW(distinctness(x, 10, 2, w, classes, 50, parallel), Tdistinctstop);
    }
    EXPECT_EQ(calls, 3);
    EXPECT_LE(distinctdrawssince(start), 4 * distinctstretch) << parallel;
  }
}

// Each taxon its own genus: the subsamples' sums run over the pairs of 1500
// taxa, with a check for a stop every 64 taxa; a check that throws ends the
// computation on one thread or on all.
TEST(Distinctness, SumsOverManyTaxaCheckForAStop) {
  constexpr int m = 1500, subsamples = 20;
  std::vector<std::int32_t> own(m);
  for (int i = 0; i < m; ++i) own[static_cast<std::size_t>(i)] = i + 1;
  const TarrayI genus = distinctgroup(own);
  const TarrayDD x = test::divcolumns({std::vector<double>(m, 1.0)});
  const auto w = distinctweights({&genus}, m);
  const auto classes = distinctclasses({&genus}, m);
  int calls = 0;
  {
    const Tinterruptscope counting([&calls] { ++calls; });
    distinctness(x, m, 1, w, classes, subsamples, false);
  }
  EXPECT_GE(calls, subsamples * (m / 64));
  // The sample's own sums check once per 64 taxa, its first block and
  // stretch of draws once each: the next check falls in the subsamples' sums.
  for (const bool parallel : {false, true}) {
    calls = 0;
    const Tinterruptscope scope = distinctstopat((m + 63) / 64 + 3, calls);
    EXPECT_THROW(distinctness(x, m, 1, w, classes, subsamples, parallel), Tdistinctstop) << parallel;
  }
}

}  // namespace
}  // namespace vemra
