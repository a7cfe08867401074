#include <gtest/gtest.h>

#include <cmath>

#include <numerics/sorting.h>

#include "numericstesting.h"

namespace vemra {
namespace {

using test::vec1;

TEST(Heapsort, SortsOnlyTheGivenRange) {
  TarrayD a = vec1({5, 3, 9, 1, 7, -2});
  a[0] = 99.0;
  heapsort(4, a);
  EXPECT_EQ(a[0], 99.0);
  EXPECT_EQ((std::vector<double>(a.begin() + 1, a.end())), (std::vector<double>{1, 3, 5, 9, 7, -2}));
  TarrayD one = vec1({4});
  heapsort(1, one);
  EXPECT_EQ(one[1], 4.0);
}

TEST(Heapsort, SortsALongVectorWithManyTies) {
  TarrayD a(2001);
  for (int i = 1; i <= 2000; ++i) a[i] = (i * 7919) % 37;
  heapsort(2000, a);
  for (int i = 2; i <= 2000; ++i) ASSERT_LE(a[i - 1], a[i]);
}

TEST(Heapsort2, CarriesTheSecondVectorAndKeepsTheHeapTieOrder) {
  TarrayD a = vec1({3, 1, 2});
  TarrayD b = vec1({30, 10, 20});
  heapsort2(3, a, b);
  EXPECT_EQ((std::vector<double>(b.begin() + 1, b.end())), (std::vector<double>{10, 20, 30}));

  // Equal keys come out in the order the heap leaves them, not in input order
  // (Python transcription of the textbook hpsort carrying a second list).
  TarrayD keys = vec1({2, 1, 2, 1, 2});
  TarrayI rows = {0, 1, 2, 3, 4, 5};
  heapsort2(5, keys, rows);
  EXPECT_EQ((std::vector<double>(keys.begin() + 1, keys.end())), (std::vector<double>{1, 1, 2, 2, 2}));
  EXPECT_EQ((std::vector<std::int32_t>(rows.begin() + 1, rows.end())), (std::vector<std::int32_t>{2, 4, 3, 5, 1}));
}

TEST(Rankties, MidRanksAndTieSum) {
  struct Tcase {
    std::vector<double> values, ranks;
    double s;
  };
  for (const Tcase& c : {Tcase{{1, 2, 2, 3}, {1, 2.5, 2.5, 4}, 6}, Tcase{{5, 5, 5}, {2, 2, 2}, 24},
                         Tcase{{7}, {1}, 0}, Tcase{{1, 1, 2, 3, 3}, {1.5, 1.5, 3, 4.5, 4.5}, 12}}) {
    TarrayD w(static_cast<std::ptrdiff_t>(c.values.size()) + 1);
    std::copy(c.values.begin(), c.values.end(), w.begin() + 1);
    double s = -1.0;
    rankties(static_cast<std::int32_t>(c.values.size()), w, s);
    EXPECT_EQ(std::vector<double>(w.begin() + 1, w.end()), c.ranks);
    EXPECT_EQ(s, c.s);
  }
}

// Values equal within rounding of their magnitude are tied as identical ones
// are: 0.1 + 0.2 beside 0.3, 1.1 times 3 beside 3.3, values typed
// with the same digits and computed a few units of their last place apart.
// R's rank ties only identical doubles. Values that differ in a digit of
// their own, the 13th, keep their order.
TEST(Rankties, TiesValuesEqualWithinRounding) {
  struct Tcase {
    std::vector<double> values, ranks;
    double s;
  };
  const double third = 0.1 + 0.2, large = 1e15 + 0.25;
  for (const Tcase& c : {Tcase{{0.3, third, 0.7}, {1.5, 1.5, 3}, 6},
                         Tcase{{-third, -0.3, 0.3, third}, {1.5, 1.5, 3.5, 3.5}, 12},
                         Tcase{{3.3, 1.1 * 3, 3.3, 5}, {2, 2, 2, 4}, 24},
                         Tcase{{large, std::nextafter(large, 2e15)}, {1.5, 1.5}, 6},
                         Tcase{{1.000000000001, 1.000000000002}, {1, 2}, 0}}) {
    TarrayD w(static_cast<std::ptrdiff_t>(c.values.size()) + 1);
    std::copy(c.values.begin(), c.values.end(), w.begin() + 1);
    heapsort(static_cast<std::int32_t>(c.values.size()), w);
    double s = -1.0;
    rankties(static_cast<std::int32_t>(c.values.size()), w, s);
    EXPECT_EQ(std::vector<double>(w.begin() + 1, w.end()), c.ranks) << c.values[0];
    EXPECT_EQ(s, c.s) << c.values[0];
  }
  // Computed distances keep their order by rounding.
  TarrayD w = vec1({0.3, third});
  double s = -1.0;
  rankidenticalties(2, w, s);
  EXPECT_EQ(w[1], 1.0);
  EXPECT_EQ(w[2], 2.0);
  EXPECT_EQ(s, 0.0);
}

TEST(Rankties, TieSumOfALongRunDoesNotOverflow) {
  const int n = 2000;
  TarrayD w(n + 1);
  for (int i = 1; i <= n; ++i) w[i] = 3.0;
  double s = 0.0;
  rankties(n, w, s);
  EXPECT_EQ(s, 2000.0 * 2000.0 * 2000.0 - 2000.0);
  EXPECT_EQ(w[1], 1000.5);
}

TEST(Selectkth, FindsEveryOrderStatistic) {
  const std::vector<double> values{4, 8, 1, 8, 3, 9, 1, 5, 2, 7, 6};
  std::vector<double> sorted = values;
  TarrayD a(12);
  std::copy(sorted.begin(), sorted.end(), a.begin() + 1);
  heapsort(11, a);
  for (int k = 1; k <= 11; ++k) {
    TarrayD b(12);
    std::copy(values.begin(), values.end(), b.begin() + 1);
    EXPECT_EQ(selectkth(k, 11, b), a[k]) << k;
  }
}

}  // namespace
}  // namespace vemra
