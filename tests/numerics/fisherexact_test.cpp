#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include <numerics/fisherexact.h>
#include <numerics/interrupt.h>

namespace vemra {
namespace {

TarrayII table(std::int32_t rows, std::int32_t cols, std::initializer_list<std::int32_t> cells) {
  TarrayII t(rows + 1, cols + 1);
  auto it = cells.begin();
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j) t[i][j] = *it++;
  return t;
}

TarrayII transposed(const TarrayII& t) {
  TarrayII u(t.cols(), t.length());
  for (std::ptrdiff_t i = 1; i < t.length(); ++i)
    for (std::ptrdiff_t j = 1; j < t.cols(); ++j) u[j][i] = t[i][j];
  return u;
}

struct Tresult {
  double prt = -7.0, pre = -7.0;
  QString message;
  bool error = false;
};

Tresult exact(const TarrayII& t, double expect = -1.0, double percnt = 0.0, double emin = 0.0) {
  Tresult r;
  std::int32_t position = 0;
  const auto rows = static_cast<std::int32_t>(t.length() - 1), cols = static_cast<std::int32_t>(t.cols() - 1);
  fisherexact(rows, cols, t, rows, expect, percnt, emin, r.prt, r.pre, r.message, r.error, position);
  return r;
}

// The probability of the observed table carries the tolerance exp(3.45254e-7)
// that the network adds to the observed path.
constexpr double prtfactor = 1.000000345254060;

TEST(FisherExact, TwoByTwoTables) {
  Tresult r = exact(table(2, 2, {3, 1, 1, 3}));
  EXPECT_FALSE(r.error);
  EXPECT_NEAR(r.prt, 16.0 / 70.0 * prtfactor, 1e-15);
  EXPECT_NEAR(r.pre, 34.0 / 70.0, 1e-14);
  r = exact(table(2, 2, {2, 0, 0, 2}));
  EXPECT_NEAR(r.prt, 1.0 / 6.0 * prtfactor, 1e-15);
  EXPECT_NEAR(r.pre, 1.0 / 3.0, 1e-14);
  // (1, 2; 2, 1) and (2, 1; 1, 2) are equally probable: the tie counts.
  r = exact(table(2, 2, {1, 2, 2, 1}));
  EXPECT_NEAR(r.pre, 1.0, 1e-14);
}

// R: fisher.test(x)$p.value for each table (rows as listed).
TEST(FisherExact, MatchesTheReferenceInBothOrientations) {
  struct Tcase {
    TarrayII t;
    double p;
  };
  const Tcase cases[] = {
      {table(3, 4, {12, 5, 7, 3, 2, 9, 4, 8, 6, 1, 10, 2}), 0.0025582921463995034},
      {table(5, 3, {4, 0, 2, 1, 5, 0, 0, 2, 6, 3, 1, 1, 2, 2, 3}), 0.0086042849890168045},
      {table(2, 6, {2, 7, 1, 0, 3, 5, 6, 0, 4, 2, 1, 0}), 0.0005450149046262691},
      {table(4, 6, {1, 0, 3, 2, 0, 4, 0, 5, 1, 1, 2, 0, 3, 1, 0, 2, 1, 1, 2, 2, 2, 0, 1, 3}), 0.053059816097203907},
      {table(3, 2, {40, 61, 53, 45, 38, 70}), 0.018004256304345691},
      {table(2, 3, {803, 790, 812, 850, 845, 900}), 0.78105786823523304},  // the largest total accepted
      {table(2, 3, {30, 25, 20, 21, 14, 11}), 0.83876127838127035},
      // A zero column: the test of the table without it.
      {table(3, 3, {5, 0, 3, 2, 0, 7, 4, 0, 1}), 0.11645629911883605},
  };
  for (const auto& c : cases) {
    const Tresult r = exact(c.t), s = exact(transposed(c.t));
    EXPECT_FALSE(r.error) << r.message.toStdString();
    EXPECT_NEAR(r.pre, c.p, 1e-12 * c.p) << c.t.length() - 1 << " x " << c.t.cols() - 1;
    EXPECT_NEAR(s.pre, r.pre, 1e-13 * r.pre);
    EXPECT_NEAR(s.prt, r.prt, 1e-13 * r.prt);
  }
}

// Paths of this table reach multiplicities above 2^31, which 32-bit counts
// wrap: R's fisher.test gives 0.26947162696799587 here. The witness is R's
// fisher.test(x, simulate.p.value = TRUE, B = 2e6) with set.seed(2):
// 0.2774578613, standard error 0.0003.
TEST(FisherExact, CountsPathsBeyondThirtyTwoBits) {
  const Tresult r = exact(table(5, 7, {1, 2, 2, 0, 3, 1, 4, 2, 2, 3, 4, 1, 1, 5, 0, 1, 1, 1,
                                       2, 5, 3, 5, 2, 2, 2, 3, 1, 3, 2, 2, 0, 0, 4, 2, 0}));
  EXPECT_FALSE(r.error);
  EXPECT_NEAR(r.pre, 0.2774578613, 0.0015);
}

// A stop point of the caller's check ends a long walk of the network early,
// and the next call, without a check, runs whole.
TEST(FisherExact, StopPointsEndALongWalk) {
  struct Tstopped {};
  const TarrayII t = table(5, 7, {1, 2, 2, 0, 3, 1, 4, 2, 2, 3, 4, 1, 1, 5, 0, 1, 1, 1,
                                  2, 5, 3, 5, 2, 2, 2, 3, 1, 3, 2, 2, 0, 0, 4, 2, 0});
  int checks = 0;
  {
    const Tinterruptscope stop([&checks] {
      ++checks;
      throw Tstopped{};
    });
    EXPECT_THROW(exact(t), Tstopped);
  }
  EXPECT_EQ(checks, 1);
  const Tresult r = exact(table(4, 4, {8, 5, 7, 6, 6, 7, 5, 8, 7, 6, 8, 5, 5, 7, 6, 4}));
  EXPECT_FALSE(r.error);
  EXPECT_GT(r.pre, 0.0);
  EXPECT_LE(r.pre, 1.0);
}

TEST(FisherExact, OneRowHasOnlyItsOwnTable) {
  const Tresult r = exact(table(1, 3, {1, 2, 3}));
  EXPECT_FALSE(r.error);
  EXPECT_NEAR(r.prt, prtfactor, 1e-15);
  EXPECT_NEAR(r.pre, 1.0, 1e-15);
}

TEST(FisherExact, SizeLimits) {
  const QString toolarge = QStringLiteral("Table too large for Fisher\u00b4s exact test");
  // 2 x 3 with total 121 (six cells are not above six).
  EXPECT_FALSE(exact(table(2, 3, {20, 20, 20, 20, 20, 21})).error);
  // 2 x 4 with total 121; any 5 x 9; a total of 5001.
  TarrayII big(6, 10);
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 9; ++j) big[i][j] = 1;
  for (const TarrayII& t : {table(2, 4, {15, 15, 15, 15, 15, 15, 15, 16}), big,
                            table(2, 2, {1250, 1250, 1250, 1251})}) {
    const Tresult r = exact(t);
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.message, toolarge);
    EXPECT_EQ(r.prt, -7.0);
    EXPECT_EQ(r.pre, -7.0);
  }
}

TEST(FisherExact, EntryFailures) {
  struct Tcase {
    TarrayII t;
    std::int32_t ldtabl;
    const char* message;
  };
  const Tcase cases[] = {
      {table(3, 1, {1, 2, 3}), 3, "Exact: NCOL must be greater than 1"},
      {table(2, 2, {0, 0, 0, 0}), 2, "Exact: All elements of table are zero"},
      {table(2, 2, {1, -1, 2, 3}), 2, "Exact: All elements of table must be positive"},
      {table(2, 2, {1, 1, 2, 3}), 1, "Exact: NROW must be less than or equal to LDTABL"},
  };
  for (const auto& c : cases) {
    Tresult r;
    std::int32_t position = 0;
    const auto rows = static_cast<std::int32_t>(c.t.length() - 1), cols = static_cast<std::int32_t>(c.t.cols() - 1);
    fisherexact(rows, cols, c.t, c.ldtabl, -1.0, 0.0, 0.0, r.prt, r.pre, r.message, r.error, position);
    EXPECT_TRUE(r.error);
    EXPECT_EQ(r.message, QString::fromLatin1(c.message));
    EXPECT_EQ(r.prt, -7.0);
    EXPECT_EQ(r.pre, -7.0);
  }
}

// Each call has its own workspace: tests on background threads give the
// results of the same tests run one after another.
TEST(FisherExact, ConcurrentCallsDoNotInterfere) {
  const std::vector<TarrayII> tables = {
      table(3, 4, {12, 5, 7, 3, 2, 9, 4, 8, 6, 1, 10, 2}),
      table(5, 3, {4, 0, 2, 1, 5, 0, 0, 2, 6, 3, 1, 1, 2, 2, 3}),
      table(4, 6, {1, 0, 3, 2, 0, 4, 0, 5, 1, 1, 2, 0, 3, 1, 0, 2, 1, 1, 2, 2, 2, 0, 1, 3}),
      table(2, 3, {803, 790, 812, 850, 845, 900}),
  };
  std::vector<Tresult> sequential;
  for (const auto& t : tables) sequential.push_back(exact(t));
  std::vector<Tresult> parallel(tables.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < tables.size(); ++i)
    threads.emplace_back([&, i] { parallel[i] = exact(tables[i]); });
  for (auto& thread : threads) thread.join();
  for (std::size_t i = 0; i < tables.size(); ++i) {
    EXPECT_EQ(parallel[i].pre, sequential[i].pre);
    EXPECT_EQ(parallel[i].prt, sequential[i].prt);
  }
}

// With expect > 0 subtables with large expected counts are evaluated by the
// chi-square approximation: close to the exact p, not equal to it.
TEST(FisherExact, ChiSquareShortcutApproximatesTheExactP) {
  const TarrayII t = table(2, 3, {803, 790, 812, 850, 845, 900});
  const Tresult approximate = exact(t, 5.0, 80.0, 1.0);
  EXPECT_FALSE(approximate.error);
  EXPECT_NEAR(approximate.pre, 0.78105786823523304, 0.01);
  EXPECT_NE(approximate.pre, exact(t).pre);
}

}  // namespace
}  // namespace vemra
