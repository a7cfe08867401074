#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <analyses/regression/fastlts.h>
#include <analyses/regression/ltsroutines.h>
#include <numerics/runtimerandom.h>

#include "../../numerics/numericstesting.h"

namespace vemra {
namespace {

using test::ints1;
using test::vec1;

TEST(LtsRoutines, FindqPutsTheKSmallestFirstAndCarriesTheIndex) {
  const std::vector<std::vector<double>> arrays = {
      {5, 3, 9, 1, 7}, {2, 2, 2, 1, 1, 3}, {4, 3, 2, 1}, {1}, {0.5, -1, 0.5, 8, -1, 3, 3, 0}};
  for (const auto& values : arrays) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const auto n = static_cast<std::int32_t>(values.size());
    for (std::int32_t k = 1; k <= n; ++k) {
      TarrayD a = vec1(values);
      TarrayI index(n + 1);
      for (std::int32_t i = 1; i <= n; ++i) index[i] = i;
      EXPECT_EQ(findq(a, n, k, &index), sorted[k - 1]);
      for (std::int32_t i = 1; i <= n; ++i) {
        EXPECT_EQ(a[i], values[index[i] - 1]);
        EXPECT_TRUE(i < k ? a[i] <= a[k] : a[i] >= a[k]);
      }
    }
  }
}

TEST(LtsRoutines, ShsortSortsAnyDoubles) {
  std::vector<std::vector<double>> arrays = {
      {3, -1, 2.5, -1, 0, 7},
      {-0.0, 0.0, -1e-310, 1e-310, -1e300, 1e300, -HUGE_VAL, HUGE_VAL, 5e-324},
      {1.5},
      {2, 2, 2, 2},
  };
  std::vector<double> many;
  setruntimeseed(3);
  for (int i = 0; i < 5000; ++i) many.push_back(std::tan(3.1 * (runtimerandom() - 0.5)) * (i % 3 == 0 ? 1e-3 : 1e4));
  arrays.push_back(many);
  // Values alike in their upper 32 bits, in no order.
  std::vector<double> alike;
  for (int i = 0; i < 3000; ++i) alike.push_back(1.0 + ((i * 7919) % 3000) * 1e-12);
  arrays.push_back(alike);
  for (const auto& values : arrays) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    TarrayD a = vec1(values);
    const auto n = static_cast<std::int32_t>(values.size());
    shsort(a, n);
    for (std::int32_t i = 1; i <= n; ++i) EXPECT_EQ(a[i], sorted[i - 1]) << i;
  }
}

TEST(LtsRoutines, AmdanMedianAndNcomb) {
  struct Tcase {
    std::vector<double> values;
    double median;
  };
  for (const Tcase& c : {Tcase{{3, 1, 2}, 2}, Tcase{{4, 1, 3, 2}, 2.5}, Tcase{{5}, 5}, Tcase{{2, 1, 1, 2}, 1.5}}) {
    TarrayD a = vec1(c.values);
    EXPECT_EQ(amdan(a, static_cast<std::int32_t>(c.values.size())), c.median);
  }
  EXPECT_EQ(ncomb(5, 2), 10);
  EXPECT_EQ(ncomb(50, 2), 1225);
  EXPECT_EQ(ncomb(500, 1), 500);
  EXPECT_EQ(ncomb(60, 3), 34220);
  EXPECT_EQ(ncomb(100, 6), 1192052400);
}

TEST(LtsRoutines, GenpnVisitsTheSubsetsInLexicographicOrder) {
  TarrayI index = ints1({1, 2});
  std::vector<std::pair<int, int>> seen = {{1, 2}};
  for (std::int64_t t = 2; t <= ncomb(4, 2); ++t) {
    genpn(4, 2, index);
    seen.emplace_back(index[1], index[2]);
  }
  const std::vector<std::pair<int, int>> expected = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
  EXPECT_EQ(seen, expected);
  genpn(4, 2, index);  // after the last subset nothing changes
  EXPECT_EQ(index[1], 3);
  EXPECT_EQ(index[2], 4);
}

TEST(LtsRoutines, GroupSizesOfThePartition) {
  struct Tcase {
    std::int32_t n;
    std::vector<std::int32_t> sizes;
  };
  const Tcase cases[] = {{599, {}},
                         {600, {300, 300}},
                         {899, {449, 450}},
                         {900, {300, 300, 300}},
                         {1000, {333, 334, 333}},
                         {1199, {399, 400, 400}},
                         {1200, {300, 300, 300, 300}},
                         {1201, {300, 301, 300, 300}},
                         {1499, {374, 375, 375, 375}},
                         {1500, {300, 300, 300, 300, 300}},
                         {50000, {300, 300, 300, 300, 300}}};
  for (const Tcase& c : cases) EXPECT_EQ(ltsgroupsizes(c.n), c.sizes) << c.n;
}

// rdraw against drawing from a list of the cases not yet drawn.
TEST(LtsRoutines, RdrawTakesTheCasesNotYetDrawnInTurn) {
  const std::vector<std::int32_t> sizes = {6, 7, 6};
  const std::int32_t n = 40;
  setruntimeseed(62);
  TarrayI cases, groups;
  rdraw(n, sizes, cases, groups);
  setruntimeseed(62);
  std::vector<std::int32_t> left;
  for (std::int32_t i = 1; i <= n; ++i) left.push_back(i);
  std::vector<std::pair<std::int32_t, std::int32_t>> drawn;  // case, group
  for (std::size_t g = 0; g < sizes.size(); ++g)
    for (std::int32_t s = 0; s < sizes[g]; ++s) {
      const auto r = static_cast<std::size_t>(std::trunc(runtimerandom() * static_cast<double>(left.size())));
      drawn.emplace_back(left[r], static_cast<std::int32_t>(g) + 1);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(r));
    }
  std::sort(drawn.begin(), drawn.end());
  ASSERT_EQ(cases.length(), 20);
  for (std::int32_t k = 1; k <= 19; ++k) {
    EXPECT_EQ(cases[k], drawn[k - 1].first);
    EXPECT_EQ(groups[k], drawn[k - 1].second);
  }
}

TEST(LtsRoutines, EquatAndMatnvRefuseSmallPivots) {
  Tltscoef c{};
  ASSERT_TRUE(equat({{{2, 1}, {4, 1}}}, {3, 5}, 2, c));
  EXPECT_DOUBLE_EQ(c[0], 1.0);
  EXPECT_DOUBLE_EQ(c[1], 1.0);
  EXPECT_FALSE(equat({{{1, 1}, {1, 1}}}, {1, 2}, 2, c));
  EXPECT_FALSE(equat({{{1e-8, 1}, {0, 1}}}, {1, 2}, 2, c));
  EXPECT_TRUE(equat({{{2e-8, 1}, {0, 1}}}, {1, 2}, 2, c));
  EXPECT_FALSE(equat({{{1, 1}, {1 + 1e-9, 1}}}, {1, 2}, 2, c));  // the second pivot is 1e-9

  std::array<std::array<double, 2>, 2> a = {{{4, 2}, {2, 2}}};
  ASSERT_TRUE(matnv(a, 2));
  EXPECT_DOUBLE_EQ(a[0][0], 0.5);
  EXPECT_DOUBLE_EQ(a[0][1], -0.5);
  EXPECT_DOUBLE_EQ(a[1][1], 1.0);
  a = {{{2, 4}, {1, 2}}};
  EXPECT_FALSE(matnv(a, 2));
}

TEST(LtsRoutines, StatisStandardisesWithItsFallback) {
  struct Tcase {
    std::vector<double> v;
    bool intercept;
    bool ok;
    double centre, scale;
  };
  const Tcase cases[] = {
      {{1, 2, 3, 4, 100}, true, true, 3, 1.4826},     // median 3, MAD 1
      {{5, 5, 5, 5, 6}, true, true, 5, 1.2533 * 0.2},  // MAD 0: mean absolute deviation
      {{-2, 1, 3}, false, true, 0, 1.4826 * 2},        // about 0
      {{5, 5, 5}, true, false, 0, 0},                  // no spread
      {{0, 0, 0, 0}, false, false, 0, 0},
      // The first case in units of 1E-7: its scale is the median's, not a
      // fallback for a scale below 1e-6.
      {{1e-7, 2e-7, 3e-7, 4e-7, 1e-5}, true, true, 3e-7, 1.4826e-7},
      {{0.3, 0.1 + 0.2, 0.3}, true, false, 0, 0},  // no spread but rounding
  };
  for (const Tcase& c : cases) {
    TarrayD v = vec1(c.v);
    const auto n = static_cast<std::int32_t>(c.v.size());
    double centre = 0, scale = 0;
    ASSERT_EQ(statis(v, n, c.intercept, centre, scale), c.ok);
    for (std::int32_t i = 1; i <= n; ++i) {
      if (!c.ok) {
        EXPECT_EQ(v[i], c.v[i - 1]);
        continue;
      }
      EXPECT_DOUBLE_EQ(v[i], (c.v[i - 1] - c.centre) / c.scale);
    }
    if (c.ok) {
      EXPECT_DOUBLE_EQ(scale, c.scale);
    }
  }
}

// The mean of the window of h sorted values with the smallest sum of squared
// deviations, each window's sum computed afresh (two passes); of exactly tied
// windows the ((count + 1) div 2)-th.
double mcdscan(const std::vector<double>& w, std::int32_t h) {
  std::vector<double> means, sums;
  for (std::size_t j = 0; j + h <= w.size(); ++j) {
    double mean = 0.0;
    for (std::int32_t k = 0; k < h; ++k) mean += w[j + k];
    mean /= h;
    double ss = 0.0;
    for (std::int32_t k = 0; k < h; ++k) ss += (w[j + k] - mean) * (w[j + k] - mean);
    means.push_back(mean);
    sums.push_back(ss);
  }
  const double best = *std::min_element(sums.begin(), sums.end());
  std::vector<double> tied;
  for (std::size_t j = 0; j < sums.size(); ++j)
    if (sums[j] == best) tied.push_back(means[j]);
  return tied[(tied.size() + 1) / 2 - 1];
}

TEST(LtsRoutines, McduniTakesTheMiddleOfTiedWindows) {
  struct Tcase {
    std::vector<double> w;
    std::int32_t h;
    double mean;
  };
  const Tcase cases[] = {
      {{1, 2, 3, 4}, 2, 2.5},           // three tied windows: the second
      {{1, 2, 3, 4, 5}, 2, 2.5},        // four: the second
      {{1, 2, 3, 4, 5, 6}, 2, 3.5},     // five: the third
      {{0, 0, 0, 1, 1, 1}, 3, 0.0},     // two windows of equal values: the first
      {{0, 0, 0, 0, 5, 5, 5, 5}, 3, 0},  // four tied windows of sum 0: the second, still at 0
      {{-3, -1, 0, 0.25, 0.5, 4}, 3, 0.25},
  };
  for (const Tcase& c : cases) {
    const auto n = static_cast<std::int32_t>(c.w.size());
    EXPECT_EQ(mcduni(vec1(c.w), n, c.h), c.mean);
    EXPECT_EQ(mcdscan(c.w, c.h), c.mean);
  }
}

// The window sums updated from window to window find the window of the
// fresh computation on many values.
TEST(LtsRoutines, McduniAgreesWithTheFullScanOnLargeData) {
  setruntimeseed(7);
  for (const std::int32_t n : {1001, 20000}) {
    std::vector<double> w(n);
    for (double& v : w) v = std::tan(3.1 * (runtimerandom() - 0.5));  // heavy tails, as residuals with outliers
    std::sort(w.begin(), w.end());
    const std::int32_t h = (n + 3) / 2;
    EXPECT_NEAR(mcduni(vec1(w), n, h), mcdscan(w, h), 1e-12) << n;
  }
}

TEST(LtsRoutines, BestListInsertsBeforeEqualObjectivesAndDropsDuplicates) {
  Tltsbest best;
  EXPECT_FALSE(best.filled(1));
  EXPECT_EQ(best.slot(1).objective, 1e26);
  const Tltscoef a{1, 2}, b{3, 4}, c{5, 6};
  best.insert(a, 1, 5.0);
  best.insert(b, 2, 3.0);
  best.insert(a, 3, 5.0);  // same objective, same coefficients: left out
  best.insert(c, 4, 5.0);  // same objective, other coefficients: before them
  best.insert(a, 5, 5.0);  // the slots of objective 5 hold c and a: not all a, so inserted
  const std::vector<std::pair<std::int32_t, double>> expected = {{2, 3.0}, {5, 5.0}, {4, 5.0}, {1, 5.0}};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(best.slot(k).trial, expected[k - 1].first) << k;
    EXPECT_EQ(best.slot(k).objective, expected[k - 1].second) << k;
  }
  EXPECT_TRUE(best.filled(4));
  EXPECT_FALSE(best.filled(5));
  // Seven more before the fives, each before the earlier ones of its objective.
  for (std::int32_t t = 6; t <= 12; ++t) best.insert({double(t), 0}, t, 4.0);
  EXPECT_EQ(best.slot(2).trial, 12);
  EXPECT_EQ(best.slot(8).trial, 6);
  EXPECT_EQ(best.slot(10).trial, 4);  // trial 1 fell off the end
  best.insert({9, 9}, 13, 6.0);       // worse than all ten: not kept
  EXPECT_EQ(best.slot(10).trial, 4);
}

TEST(LtsRoutines, RtranAndFinalSteps) {
  double slope = 0, intercept = 0;
  rtran({0.5, -0.25}, 2, 10, 2, 3, 4, slope, intercept);  // mx 10, sx 2, my 3, sy 4
  EXPECT_DOUBLE_EQ(slope, 1.0);
  EXPECT_DOUBLE_EQ(intercept, -0.25 * 4 - 1.0 * 10 + 3);
  rtran({0.5, 0.0}, 1, 0, 2, 0, 4, slope, intercept);
  EXPECT_DOUBLE_EQ(slope, 1.0);
  EXPECT_EQ(intercept, 0.0);

  const std::pair<std::int64_t, std::int32_t> steps[] = {{10, 100},     {100000, 100}, {100001, 10}, {200000, 10},
                                                         {200001, 9},   {300000, 9},   {900000, 3},  {1000000, 2},
                                                         {1000001, 1}, {40000000, 1}};
  for (const auto& [np, count] : steps) EXPECT_EQ(ltsfinalsteps(np), count) << np;
}

}  // namespace
}  // namespace vemra
