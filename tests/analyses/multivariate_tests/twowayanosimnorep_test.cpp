#include <gtest/gtest.h>

#include <analyses/multivariate_tests/twowayanosimnorep.h>
#include <numerics/distancechoices.h>
#include <numerics/mixeddist.h>
#include <numerics/random.h>
#include <numerics/rankdistances.h>

#include "multitesting.h"

namespace vemra {
namespace {

using test::unreplicatedA;
using test::unreplicatedB;
using test::unreplicatedrows;

Tmyarray unreplicated() { return test::twofactorselection(unreplicatedrows(), unreplicatedA, unreplicatedB); }

Ttwowayanosim norep(const Tmyarray& s, Tdistanceitem item, std::int32_t N, std::int32_t seed) {
  Ttwowayanosim r;
  seedrandom(seed);
  EXPECT_TRUE(twowayanosimnorep(s, item, N, {}, {}, r).done);
  return r;
}

// rho by hand in R: for each level of the other factor rank(d[lower.tri])
// of vegdist(x[rows, ], method) taken row by row, then
// 1 - 6 D / (P (P^2 - 1)) over every pair of levels, averaged: Euclidean
// 0.27619047619047615 (A) and 0 (B); Bray-Curtis 0.27619047619047615 and
// -0.083333333333333329. The exact p over independent uniform orders of the
// levels within each level of the other factor, by enumerating every
// relabelling (Python: scipy.spatial.distance.pdist, scipy.stats.rankdata):
// 92/576 (A) and 93/216 (B).
TEST(TwowayAnosimNorep, AgreesWithTheHandComputation) {
  const Tmyarray s = unreplicated();
  const Ttwowayanosim euclid = norep(s, Tdistanceitem::euclidean, 9999, 3);
  EXPECT_NEAR(euclid.A.R, 0.27619047619047615, 1e-12);
  EXPECT_NEAR(euclid.B.R, 0.0, 1e-12);
  EXPECT_TRUE(test::withinbinomial(euclid.A.p, 92.0 / 576, 9999)) << euclid.A.p;
  EXPECT_TRUE(test::withinbinomial(euclid.B.p, 93.0 / 216, 9999)) << euclid.B.p;
  const Ttwowayanosim bray = norep(s, Tdistanceitem::braycurtis, 0, 3);
  EXPECT_NEAR(bray.A.R, 0.27619047619047615, 1e-12);
  EXPECT_NEAR(bray.B.R, -0.083333333333333329, 1e-12);
  EXPECT_EQ(bray.A.p, 1.0);

  // Identical level matrices for all levels of B: R of A is 1.
  std::vector<std::vector<double>> same = unreplicatedrows();
  for (std::size_t i = 4; i < same.size(); ++i) same[i] = same[i % 4];
  const Ttwowayanosim identical =
      norep(test::twofactorselection(same, unreplicatedA, unreplicatedB), Tdistanceitem::euclidean, 9, 3);
  EXPECT_DOUBLE_EQ(identical.A.R, 1.0);
}

// A 4 x 3 design with a strong effect of A. The exact p over independent
// uniform orders of the levels within each level of the other factor, by
// enumerating the 24^3 orders of A and the 6^4 of B (Python: pdist and
// rankdata of SciPy, Euclidean): R 0.77142857142857146 with p 2/576 for A, R
// 2/3 with p 15/216 for B. Many permutations approach these p; orders that
// depend on one another from level to level would not (carrying one order
// through the levels by a few transpositions each gives about 0.007 for A).
TEST(TwowayAnosimNorep, ManyPermutationsApproachTheExactP) {
  const std::vector<std::vector<double>> rows = {
      {3.3, 4.1, 2.5}, {4.4, 3.1, 2.6}, {5.5, 2.8, 2.7}, {7.5, 2.4, 4.5}, {3.4, 4.7, 2.8}, {4.4, 4.2, 2.4},
      {5.8, 4.8, 3.2}, {7.8, 4.4, 3.7}, {3.4, 6.5, 1.9}, {4.6, 5.7, 0.7}, {6.1, 5.3, 2.7}, {7.1, 5.1, 4.0}};
  const Ttwowayanosim r =
      norep(test::twofactorselection(rows, unreplicatedA, unreplicatedB), Tdistanceitem::euclidean, 99999, 11);
  EXPECT_NEAR(r.A.R, 0.77142857142857146, 1e-12);
  EXPECT_NEAR(r.B.R, 2.0 / 3, 1e-12);
  EXPECT_TRUE(test::withinbinomial(r.A.p, 2.0 / 576, 99999)) << r.A.p;
  EXPECT_TRUE(test::withinbinomial(r.B.p, 15.0 / 216, 99999)) << r.B.p;
}

// A 3 x 3 design: every rho is 1, 0.5, -0.5 or -1, so the mean of the three
// pairs of levels is a multiple of 1/6.
TEST(TwowayAnosimNorep, ThreeByThree) {
  EXPECT_DOUBLE_EQ(meanrankcorrelation(std::vector<double>{1, 2, 3, 1, 2, 3}.data(), 3, 2), 1.0);
  EXPECT_DOUBLE_EQ(meanrankcorrelation(std::vector<double>{1, 2, 3, 2, 1, 3}.data(), 3, 2), 0.5);
  EXPECT_DOUBLE_EQ(meanrankcorrelation(std::vector<double>{1, 2, 3, 3, 2, 1}.data(), 3, 2), -1.0);
  const std::vector<std::vector<double>> rows(unreplicatedrows().begin(), unreplicatedrows().begin() + 9);
  const Ttwowayanosim r = norep(test::twofactorselection(rows, {1, 2, 3, 1, 2, 3, 1, 2, 3}, {1, 1, 1, 2, 2, 2, 3, 3, 3}),
                                Tdistanceitem::euclidean, 99, 1);
  EXPECT_DOUBLE_EQ(r.A.R * 6, std::nearbyint(r.A.R * 6));
  EXPECT_DOUBLE_EQ(r.B.R * 6, std::nearbyint(r.B.R * 6));
}

TEST(TwowayAnosimNorep, OneRowPerCombination) {
  const std::vector<std::vector<double>> nine(unreplicatedrows().begin(), unreplicatedrows().begin() + 9);
  EXPECT_TRUE(onerowpercombination(test::twofactorselection(nine, {1, 2, 3, 1, 2, 3, 1, 2, 3}, {1, 1, 1, 2, 2, 2, 3, 3, 3})));
  // (2, 1) twice and (3, 1) never: as many rows as combinations, still refused.
  EXPECT_FALSE(onerowpercombination(test::twofactorselection(nine, {1, 2, 2, 1, 2, 3, 1, 2, 3}, {1, 1, 1, 2, 2, 2, 3, 3, 3})));
  const std::vector<std::vector<double>> eight(nine.begin(), nine.begin() + 8);
  EXPECT_FALSE(onerowpercombination(test::twofactorselection(eight, {1, 2, 3, 1, 2, 3, 1, 2}, {1, 1, 1, 2, 2, 2, 3, 3})));
}

// For every item whose pair value depends on the two rows alone, the ranked
// matrix of the rows in a permuted order is the ranked matrix read at the
// permuted places, bit for bit: the permutations may read instead of rebuild.
TEST(TwowayAnosimNorep, PermutedRanksEqualRebuiltRanks) {
  // Nucleotide-like codes 1 to 4 (which every sequence distance accepts) in 5
  // rows; 8 columns, so the user-supplied items have a square to read.
  const Tmyarray s = test::groupedselection({{1, 2, 3, 4, 1, 2, 4, 3},
                                             {1, 2, 4, 4, 1, 3, 4, 3},
                                             {2, 2, 3, 1, 1, 2, 4, 4},
                                             {1, 3, 3, 4, 2, 2, 1, 3},
                                             {4, 2, 3, 4, 1, 1, 4, 2}},
                                            {1, 1, 1, 1, 1});
  const std::vector<std::int32_t> pi = {0, 3, 5, 1, 2, 4};  // level l at position pi[l]
  for (int position = 0; position < 26; ++position) {
    const Tdistanceitem item = distanceitemat(position, Tdistancelist::geographical);
    if (!norepreusesranks(item)) continue;
    TarrayDD d;
    std::int32_t err = 0;
    if (!buildchosenrows(item, Tdistanceform::distance, s, {1, 2, 3, 4, 5}, d, err, {})) continue;
    rankdistances(d, 5);
    std::vector<double> ranks, permuted(10);
    for (std::int32_t i = 2; i <= 5; ++i)
      for (std::int32_t j = 1; j < i; ++j) ranks.push_back(d[i][j]);
    permutedranks(ranks.data(), pi.data(), 5, permuted.data());

    std::vector<std::int32_t> placed(5);
    for (std::int32_t l = 1; l <= 5; ++l) placed[pi[l] - 1] = l;
    ASSERT_TRUE(buildchosenrows(item, Tdistanceform::distance, s, placed, d, err, {}));
    rankdistances(d, 5);
    std::size_t q = 0;
    for (std::int32_t i = 2; i <= 5; ++i)
      for (std::int32_t j = 1; j < i; ++j) EXPECT_EQ(d[i][j], permuted[q++]) << distancetext(item).toStdString();
  }
}

// "Mixed" is rebuilt at every level of every permutation with the answer
// given for that level, and never asks (the tests' dialog fails when shown): with Chord for the continuous columns
// at all 3 + 4 levels it gives what the Chord item gives by reading ranks
// (the same draws); an answer missing for the last level of the test of B
// (Gower there) changes B's statistic.
TEST(TwowayAnosimNorep, MixedTakesEachLevelsAnswerWithoutAsking) {
  const Tmyarray s = unreplicated();
  Tmixedanswers chord;
  chord.choices.assign(7, Tmixedchoice{1, 0, 0, 0});
  Ttwowayanosim mixed, short6;
  seedrandom(8);
  EXPECT_TRUE(twowayanosimnorep(s, Tdistanceitem::mixed, 1500, chord, {}, mixed).done);
  chord.choices.pop_back();
  seedrandom(8);
  EXPECT_TRUE(twowayanosimnorep(s, Tdistanceitem::mixed, 1500, chord, {}, short6).done);
  const Ttwowayanosim expected = norep(s, Tdistanceitem::chord, 1500, 8);
  EXPECT_DOUBLE_EQ(mixed.A.R, expected.A.R);
  EXPECT_DOUBLE_EQ(mixed.B.R, expected.B.R);
  EXPECT_EQ(mixed.A.p, expected.A.p);
  EXPECT_EQ(mixed.B.p, expected.B.p);
  EXPECT_DOUBLE_EQ(short6.A.R, expected.A.R);
  EXPECT_NE(short6.B.R, expected.B.R);
}

// A "Mixed" group that fails Jukes-Cantor at every level is dropped, its
// words given once for each level's observed matrix and not again for the
// matrices every permutation rebuilds; what is left is the Chord distance.
TEST(TwowayAnosimNorep, MixedGivesADroppedGroupsWordsOncePerLevel) {
  Tmyarray s = unreplicated();
  const std::int32_t N = s.numcolumns;
  s.arr.setlength(s.numrows + 1, N + 2);
  // Codes (A + B) mod 4 + 1: the rows of every level differ at this site, p = 1.
  for (std::int32_t i = 1; i <= s.numrows; ++i) s.arr[i][N + 1] = (s.group1nums[i] + s.group2nums[i]) % 4 + 1;
  s.numcolumns = N + 1;
  s.datatypes = QStringList(N, QStringLiteral("-")) << QStringLiteral("Nominal");
  Tmixedanswers chordjukes;
  chordjukes.choices.assign(7, Tmixedchoice{1, 0, 1, 0});
  Ttwowayanosim mixed;
  seedrandom(8);
  const Ttwowayoutcome outcome = twowayanosimnorep(s, Tdistanceitem::mixed, 200, chordjukes, {}, mixed);
  EXPECT_TRUE(outcome.done);
  const QString jukescantor = QStringLiteral("Undefined Jukes-Cantor distance (p>0.75)");
  EXPECT_EQ(outcome.warnings, QStringList(twowayanosimbuilds(s), jukescantor));
  const Ttwowayanosim chord = norep(unreplicated(), Tdistanceitem::chord, 200, 8);
  EXPECT_DOUBLE_EQ(mixed.A.R, chord.A.R);
  EXPECT_EQ(mixed.B.p, chord.B.p);
}

TEST(TwowayAnosimNorep, OneAndEightThreadsAgree) {
  const Tmyarray s = unreplicated();
  Ttwowayanosim r1, r8;
  double next1 = 0, next8 = 0;
  test::withthreads(1, [&] {
    r1 = norep(s, Tdistanceitem::euclidean, 2500, 4);
    next1 = randomuniform();
  });
  test::withthreads(8, [&] {
    r8 = norep(s, Tdistanceitem::euclidean, 2500, 4);
    next8 = randomuniform();
  });
  EXPECT_EQ(r1.A.p, r8.A.p);
  EXPECT_EQ(r1.B.p, r8.B.p);
  EXPECT_EQ(next1, next8);
}

}  // namespace
}  // namespace vemra
