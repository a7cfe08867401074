#include <gtest/gtest.h>

#include <cmath>

#include <analyses/diversity/divcompare.h>
#include <analyses/diversity/diversityindices.h>
#include <numerics/records.h>
#include <numerics/runtimerandom.h>

#include "divcounts.h"

namespace vemra {
namespace {

// vegan 2.6-4 diversity(x, "shannon"), diversity(x, "simpson") and
// fisher.alpha(x) of x = c(5, 3, 1, 1, 0); Menhinick, Margalef, J and
// Berger-Parker by hand: 4 / sqrt(10), 3 / ln 10, H / ln 4, 0.5.
TEST(Divcompare, ObservedIndices) {
  const TarrayDD x = test::divcolumns({{5, 3, 1, 1, 0}, {2, 0, 0, 0, missingvalue}});
  const Tdivcompareindices a = divcompareobserved(x, 5, 1, false);
  const double H = 1.1682824501765625;
  EXPECT_EQ(a.value[0], 4);
  EXPECT_EQ(a.value[1], 10);
  EXPECT_NEAR(a.value[2], 1 - 0.64, 1e-15);
  EXPECT_NEAR(a.value[3], H, 1e-14);
  EXPECT_NEAR(a.value[4], std::exp(H) / 4, 1e-14);
  EXPECT_NEAR(a.value[5], 0.64, 1e-15);
  EXPECT_NEAR(a.value[6], 4 / std::sqrt(10.0), 1e-15);
  EXPECT_NEAR(a.value[7], 3 / std::log(10.0), 1e-15);
  EXPECT_NEAR(a.value[8], H / std::log(4.0), 1e-14);
  EXPECT_NEAR(a.value[9], 2.4710042688024485, 1e-4);  // bisection to 5e-5
  EXPECT_EQ(a.value[10], 0.5);
  const Tdivcompareindices u = divcompareobserved(x, 5, 1, true);
  EXPECT_NEAR(u.value[2], (20.0 + 6) / 90, 1e-15);
  EXPECT_NEAR(u.value[3], H + 3.0 / 20, 1e-14);
  // One taxon: no J; N = 2 keeps Margalef.
  const Tdivcompareindices b = divcompareobserved(x, 5, 2, false);
  EXPECT_FALSE(b.defined[8]);
  EXPECT_TRUE(b.defined[7]);
}

// A negative count holds no individuals, as in the diversity indices: the
// indices and the test are those of the samples with a 0 in its place
// ("Individuals" 12 of (5, 3, -2, 4), not 10).
TEST(Divcompare, NegativeCountsAreLeftOut) {
  const TarrayDD negative = test::divcolumns({{5, 3, -2, 4}, {1, -7, 6, 2}});
  const TarrayDD zeroed = test::divcolumns({{5, 3, 0, 4}, {1, 0, 6, 2}});
  for (const bool unbiased : {false, true}) {
    setruntimeseed(11);
    const Tdivcompare a = divcompare(negative, 4, unbiased, 300, {}, false);
    setruntimeseed(11);
    const Tdivcompare b = divcompare(zeroed, 4, unbiased, 300, {}, false);
    EXPECT_EQ(a.observed[0].value[1], 12);
    ASSERT_TRUE(a.tested && b.tested);
    for (int row = 0; row < divcompareindices; ++row) {
      for (int c = 0; c < 2; ++c) EXPECT_EQ(a.observed[c].value[row], b.observed[c].value[row]) << row << unbiased;
      EXPECT_EQ(a.p[row], b.p[row]) << row << unbiased;
    }
  }
  // A sample of negatives alone has no individuals: nothing is tested.
  const Tdivcompare none = divcompare(test::divcolumns({{-3, -1}, {2, 5}}), 2, false, 10, {}, false);
  EXPECT_EQ(none.observed[0].value[1], 0);
  EXPECT_FALSE(none.tested);
}

TEST(Divcompare, IdenticalSamplesGiveOneAndThreadsAgree) {
  const TarrayDD same = test::divcolumns({{5, 3, 1, 1, 7}, {5, 3, 1, 1, 7}});
  setruntimeseed(3);
  const Tdivcompare r = divcompare(same, 5, false, 2500);
  ASSERT_TRUE(r.tested);
  for (int row = 0; row < divcompareindices; ++row) {
    EXPECT_TRUE(r.pdefined[row]) << row;
    EXPECT_EQ(r.p[row], 1) << row;
  }

  const TarrayDD x = test::divcolumns({{12, 3, 1, 1, 7, 0, 2}, {2, 9, 4, 4, 1, 6, 0}});
  setruntimeseed(99);
  const Tdivcompare one = divcompare(x, 7, true, 2500, {}, false);
  const std::uint32_t next = runtimeseed();
  setruntimeseed(99);
  const Tdivcompare many = divcompare(x, 7, true, 2500, {}, true);
  EXPECT_EQ(runtimeseed(), next);
  EXPECT_EQ(one.p[1], 1);  // equal totals, 26 each
  for (int row = 0; row < divcompareindices; ++row) EXPECT_EQ(one.p[row], many.p[row]) << row;
}

TEST(Divcompare, UndefinedRowsAndFaults) {
  // N = 1 in the second sample: no Margalef p; a single taxon: no J p.
  setruntimeseed(5);
  const Tdivcompare r = divcompare(test::divcolumns({{4, 2, 1}, {0, 1, 0}}), 3, false, 200);
  ASSERT_TRUE(r.tested);
  EXPECT_FALSE(r.pdefined[7]);
  EXPECT_FALSE(r.pdefined[8]);
  EXPECT_TRUE(r.pdefined[9]);
  EXPECT_EQ(r.p[1], 0);
  // An empty first sample: its S and N only.
  const Tdivcompare empty = divcompare(test::divcolumns({{0, 0}, {1, 2}}), 2, false, 200);
  EXPECT_EQ(empty.samples, 1);
  EXPECT_FALSE(empty.tested);
  // One taxon in the test table; a total beyond the random tables' limit.
  EXPECT_EQ(divcompare(test::divcolumns({{3, 0}, {2, 0}}), 2, false, 200).fault, 1);
  const Tdivcompare big = divcompare(test::divcolumns({{150000, 1}, {60000, 1}}), 2, false, 200);
  EXPECT_EQ(big.fault, 5);
  EXPECT_FALSE(big.tested);
}

}  // namespace
}  // namespace vemra
