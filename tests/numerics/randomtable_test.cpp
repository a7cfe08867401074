/*
 * Draws random tables of counts with given row and column totals and checks their margins, their
 * cell frequencies, their source of random numbers and the margins that are refused. Tdrawer owns
 * the arrays and flags that each call of randomtable takes, so a test builds one, calls draw and
 * reads the results from its fields. Arrays count from 1; element 0 is unused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include <numerics/random.h>
#include <numerics/randomtable.h>
#include <numerics/runtimerandom.h>

#include "numericstesting.h"

namespace vemra {
namespace {

using test::ints1;

// The state a caller keeps between draws for one pair of margins.
struct Tdrawer {
  TarrayI rowtot, coltot, work;
  TarrayII table;
  TarrayD lnfact = TarrayD(200002);
  bool key = false;
  // The fault starts at -1, which no test expects, so a call that left it unset could not pass for
  // success.
  std::int32_t fault = -1, total = 0, nrowm = 0, ncolm = 0;

  // Members are initialised in the order of their declaration, so rowtot and coltot must stay
  // declared before work and table, whose sizes are read from them; the parameters have been moved
  // from by then.
  Tdrawer(TarrayI rows, TarrayI cols)
      : rowtot(std::move(rows)), coltot(std::move(cols)), work(coltot.length() + 1),
        table(rowtot.length(), coltot.length()) {}
  std::int32_t nrow() const { return static_cast<std::int32_t>(rowtot.length() - 1); }
  std::int32_t ncol() const { return static_cast<std::int32_t>(coltot.length() - 1); }
  void draw() { randomtable(nrow(), ncol(), rowtot, coltot, work, table, key, fault, total, nrowm, ncolm, lnfact); }
  bool hasmargins() const {
    for (std::int32_t i = 1; i <= nrow(); ++i) {
      std::int32_t s = 0;
      for (std::int32_t j = 1; j <= ncol(); ++j) {
        // The sums alone would miss a negative cell: -1 and 4 still add up to a row total of 3.
        if (table[i][j] < 0) return false;
        s += table[i][j];
      }
      if (s != rowtot[i]) return false;
    }
    for (std::int32_t j = 1; j <= ncol(); ++j) {
      std::int32_t s = 0;
      for (std::int32_t i = 1; i <= nrow(); ++i) s += table[i][j];
      if (s != coltot[j]) return false;
    }
    return true;
  }
};

TEST(RandomTable, TwoByTwoWithUnitMarginsIsEitherDiagonal) {
  setruntimeseed(12345);
  Tdrawer d(ints1({1, 1}), ints1({1, 1}));
  int identity = 0;
  for (int k = 0; k < 4000; ++k) {
    d.draw();
    ASSERT_EQ(d.fault, 0);
    ASSERT_TRUE(d.hasmargins());
    // Cell (1, 1) is 1 in the identity table and 0 in the other.
    identity += d.table[1][1];
  }
  EXPECT_TRUE(d.key);
  EXPECT_EQ(d.total, 2);
  EXPECT_EQ(d.nrowm, 1);
  EXPECT_EQ(d.ncolm, 1);
  // The deviation is sqrt(4000 * 0.5 * 0.5) = 31.6; four of them are 126.5, rounded up.
  EXPECT_NEAR(identity, 2000, 130);  // 4 binomial standard deviations
}

// Each cell of a table drawn under independence is hypergeometric: cell (1, 1)
// of rows (3, 4, 5) and columns (2, 4, 6), and cell (2, 2) of rows
// (30, 50, 20) and columns (40, 35, 25). R: dhyper(0:2, 2, 10, 3),
// dhyper(10:25, 35, 65, 50), phyper(9, ...) and phyper(25, ..., lower.tail =
// FALSE) for the tails; the chi-square test statistic stays below
// qchisq(0.999, df).
TEST(RandomTable, CellsFollowTheHypergeometricDistribution) {
  struct Tcase {
    TarrayI rows, cols;
    std::int32_t i, j, first;
    std::vector<double> probabilities;  // of first, first + 1, ...; the tails pooled at both ends
    double critical;
  };
  const Tcase cases[] = {
      {ints1({3, 4, 5}), ints1({2, 4, 6}), 1, 1, 0, {0.54545454545454553, 0.40909090909090912, 0.045454545454545463},
       13.815510557964272},  // qchisq(0.999, 2)
      {ints1({30, 50, 20}), ints1({40, 35, 25}), 2, 2, 9,
       {0.00034023488915977941, 0.0011857947790568882, 0.0041461355911079972, 0.011977725040978698,
        0.028759702433558819, 0.057661078278120323, 0.096870611507242119, 0.13671255656264006, 0.16234616091813514,
        0.16234616091813514, 0.13671255656264011, 0.096870611507242119, 0.057661078278120267, 0.028759702433558819,
        0.011977725040978703, 0.004146135591107992, 0.0011857947790568882, 0.00034023488915977941},
       40.79021670690252},  // qchisq(0.999, 17)
  };
  // Seeded once for both cases, so the second goes on in the stream where the first stopped.
  setruntimeseed(2024);
  for (const auto& c : cases) {
    Tdrawer d(c.rows, c.cols);
    const int draws = 20000;
    std::vector<int> counts(c.probabilities.size(), 0);
    for (int k = 0; k < draws; ++k) {
      d.draw();
      ASSERT_TRUE(d.hasmargins());
      // The difference must be signed, as a cell below first gives a negative one. With first = 9
      // and 18 bins, a cell of 5 gives -4 and goes to bin 0, and a cell of 30 gives 21 and goes to
      // bin 17.
      const auto bin = std::clamp<std::int32_t>(d.table[c.i][c.j] - c.first, 0,
                                                static_cast<std::int32_t>(counts.size()) - 1);
      ++counts[static_cast<std::size_t>(bin)];
    }
    double chi2 = 0.0;
    for (std::size_t b = 0; b < counts.size(); ++b) {
      const double expected = draws * c.probabilities[b];
      chi2 += (counts[b] - expected) * (counts[b] - expected) / expected;
    }
    EXPECT_LT(chi2, c.critical);
  }
}

TEST(RandomTable, DrawsFromTheRuntimeGeneratorOnly) {
  Tdrawer first(ints1({4, 6, 5}), ints1({3, 7, 5})), second(ints1({4, 6, 5}), ints1({3, 7, 5}));
  seedrandom(5);
  const double programdraw = randomuniform();
  seedrandom(5);
  setruntimeseed(99);
  first.draw();
  // Still the first uniform after seed 5, so drawing the table took nothing from the program's
  // generator.
  EXPECT_EQ(randomuniform(), programdraw);
  setruntimeseed(99);
  second.draw();
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t j = 1; j <= 3; ++j) EXPECT_EQ(first.table[i][j], second.table[i][j]);
}

TEST(RandomTable, FaultsOnInvalidMargins) {
  struct Tcase {
    TarrayI rows, cols;
    std::int32_t fault;
  };
  // Used for both rows and columns, so the totals agree at 200001 and no entry is zero: only the
  // size is left to refuse.
  TarrayI large(3);
  large[1] = 100001;
  large[2] = 100000;
  const Tcase cases[] = {
      {ints1({5}), ints1({2, 3}), 1},
      {ints1({2, 3}), ints1({5}), 2},
      {ints1({0, 5}), ints1({2, 3}), 3},
      {ints1({2, 3}), ints1({5, 0}), 4},
      {large, large, 5},
  };
  for (const auto& c : cases) {
    Tdrawer d(c.rows, c.cols);
    d.draw();
    EXPECT_EQ(d.fault, c.fault);
    EXPECT_TRUE(d.key);  // the caller resets it before trying again
  }
}

}  // namespace
}  // namespace vemra
