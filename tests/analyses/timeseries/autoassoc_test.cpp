#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <analyses/timeseries/autoassoc.h>

#include "seriesarray.h"

namespace vemra {
namespace {

using test::seriesarray;

constexpr double assocgap = missingvalue;

struct Tassoccase {
  TarrayD seq;
  double expected;
  std::vector<double> cvec, chip, exactp;
  double orderings;
};

// Reference: a Python transcription with Yates' corrected statistic and
// scipy.stats.chi2.sf(chi2, 1), and the exact p by brute force over
// set(itertools.permutations(seq)) keeping the orderings without equal
// neighbours (a missing cell one more value).
const Tassoccase assoccases[] = {
    {seriesarray({1, 2, 1, 2, 1, 2, 1, 2}),
     24.0 / 56,
     {1, 0, 1, 0},
     {0.003628547806027792, 0.056209667831191398, 0.015694295206034624, 0.13763825510818375},
     {1, 1, 1, 1},
     2},
    {seriesarray({1, 3, 2, assocgap, 1, 2, 3, 1}),
     0.23809523809523808,
     {1, 0, 0, 2.0 / 3},
     {1.7935188166793487e-05, 0.46845203042538963, 0.59537294385702022, 0.28684406377608795},
     {1, 1, 1, 0.15625},
     384},
    // Lag 3 has one equal pair of five against 1.25 expected: |O - E| < 0.5,
    // so the corrected statistic is 0 and p = 1.
    {seriesarray({2, 2, 1, 3, 3, 1, 1, 2}),
     0.25,
     {1, 3.0 / 7, 0, 0.2},
     {7.09790833090828e-06, 0.51269076026192351, 0.34577858615116008, 1},
     {1, 0, 1, 0.83783783783783783},
     74},
};

TEST(Autoassoc, ChiSquareAndExactAgainstReference) {
  for (const Tassoccase& c : assoccases) {
    const std::int32_t n = static_cast<std::int32_t>(c.seq.length()) - 1;
    Tautoassociation a = autoassoc(c.seq, n);
    ASSERT_EQ(a.cn, 4);
    EXPECT_NEAR(a.expected, c.expected, 1e-15);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(a.cvec[k + 1], c.cvec[k], 1e-15) << "lag " << k;
      // gammq's series and continued fraction stop at a relative change of
      // 3e-7, as in the classic routine.
      EXPECT_NEAR(a.pvec[k + 1], c.chip[k], 3e-7 * c.chip[k]) << "lag " << k;
    }
    EXPECT_EQ(countnorepetitions(c.seq, n), c.orderings);
    double totperm = 0;
    norep_perm(c.seq, n, a, totperm);
    EXPECT_EQ(totperm, c.orderings);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(a.pvec[k + 1], c.exactp[k], 1e-15) << "lag " << k;
  }
}

TEST(Autoassoc, DistinctStatesAndEmptyLags) {
  // Every value its own state: c = 0, so no lag can be tested (p = 1).
  Tautoassociation a = autoassoc(seriesarray({5, 1, 4, 2, 3, 6}), 6);
  EXPECT_EQ(a.expected, 0);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(a.pvec[k], 1);
  // Lag 1 of 1 ? 1 ? 2 ? pairs no two present values: no association;
  // lag 2 pairs (1, 1) and (1, 2).
  a = autoassoc(seriesarray({1, assocgap, 1, assocgap, 2, assocgap}), 6);
  EXPECT_TRUE(std::isnan(a.cvec[2]) && std::isnan(a.pvec[2]));
  EXPECT_EQ(a.cvec[3], 0.5);
}

// 0.3 and 0.1 + 0.2, equal within rounding, are one state, as 0.5 and 0.5
// are: the same association, p values and orderings.
TEST(Autoassoc, ValuesEqualWithinRoundingAreOneState) {
  const TarrayD binary = seriesarray({1, 0.5, 1, 0.5, 0.5, 1, 2, 0.5});
  const TarrayD decimal = seriesarray({1, 0.3, 1, 0.1 + 0.2, 0.3, 1, 2, 0.1 + 0.2});
  const Tautoassociation a = autoassoc(binary, 8), b = autoassoc(decimal, 8);
  EXPECT_EQ(b.expected, a.expected);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(b.cvec[k], a.cvec[k]) << k;
    EXPECT_EQ(b.pvec[k], a.pvec[k]) << k;
  }
  EXPECT_EQ(countnorepetitions(decimal, 8), countnorepetitions(binary, 8));
}

TEST(Autoassoc, CountsOrderingsWithoutRepetition) {
  std::vector<double> distinct40, halves(20, 1.0);
  for (int i = 1; i <= 40; ++i) distinct40.push_back(i);
  halves.resize(40, 2.0);
  const auto asarray = [](const std::vector<double>& v) {
    TarrayD a(static_cast<std::ptrdiff_t>(v.size()) + 1);
    std::copy(v.begin(), v.end(), &a[1]);
    return a;
  };
  // 40 distinct values: 40!; twenty 1s and twenty 2s: only the two alternations;
  // 1 1 1 2: none.
  EXPECT_NEAR(countnorepetitions(asarray(distinct40), 40) / std::tgamma(41.0), 1, 1e-12);
  EXPECT_EQ(countnorepetitions(asarray(halves), 40), 2);
  EXPECT_EQ(countnorepetitions(seriesarray({1, 1, 1, 2}), 4), 0);
  // Four states four times each: 2 265 024, by inclusion-exclusion over
  // equal neighbours glued into blocks, in Python integers:
  // sum over k_s of prod (-1)^(4-k_s) C(3, k_s-1) (sum k)! / prod k_s!.
  TarrayD four(17);
  for (int i = 1; i <= 16; ++i) four[i] = (i - 1) % 4;
  EXPECT_EQ(countnorepetitions(four, 16), 2265024.0);
}

// The exact p by the plain definition: every distinct ordering of the
// multiset (next_permutation over the sorted values), the repetition-free
// ones counted.
std::vector<double> bruteforceexact(const TarrayD& seq, std::int32_t n, const TarrayD& cvec, double& total) {
  std::vector<double> v(&seq[1], &seq[1] + n), hits(n / 2, 0);
  std::sort(v.begin(), v.end());
  total = 0;
  do {
    if (std::adjacent_find(v.begin(), v.end()) != v.end()) continue;
    ++total;
    for (std::int32_t L = 0; L < n / 2; ++L) {
      int m = 0, N = 0;
      for (std::int32_t j = 0; j + L < n; ++j)
        if (!ismissing(v[j]) && !ismissing(v[j + L])) {
          ++N;
          m += v[j] == v[j + L];
        }
      if (N > 0 && static_cast<double>(m) / N >= cvec[L + 1]) ++hits[L];
    }
  } while (std::next_permutation(v.begin(), v.end()));
  for (double& h : hits) h /= total;
  return hits;
}

TEST(Autoassoc, ExactMatchesBruteForceOnOneAndManyThreads) {
  std::mt19937 gen(72);
  for (int trial = 0; trial < 12; ++trial) {
    const std::int32_t n = 5 + trial % 4;
    TarrayD seq(n + 1);
    for (std::int32_t j = 1; j <= n; ++j) {
      const int draw = static_cast<int>(gen() % 4);
      seq[j] = draw == 3 && trial % 3 == 0 ? assocgap : draw;
    }
    Tautoassociation a = autoassoc(seq, n);
    double brutetotal = 0, total1 = 0, total8 = 0;
    const std::vector<double> expected = bruteforceexact(seq, n, a.cvec, brutetotal);
    if (brutetotal == 0) continue;
    Tautoassociation one = a;
    norep_perm(seq, n, one, total1, false);
    norep_perm(seq, n, a, total8, true);
    EXPECT_EQ(total1, brutetotal);
    EXPECT_EQ(total8, brutetotal);
    EXPECT_EQ(countnorepetitions(seq, n), brutetotal);
    for (std::int32_t L = 0; L < n / 2; ++L) {
      if (std::isnan(a.cvec[L + 1])) continue;
      EXPECT_DOUBLE_EQ(one.pvec[L + 1], expected[L]) << "trial " << trial << " lag " << L;
      EXPECT_EQ(one.pvec[L + 1], a.pvec[L + 1]);
    }
  }
}

}  // namespace
}  // namespace vemra
