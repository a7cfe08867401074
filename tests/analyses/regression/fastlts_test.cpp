#include <gtest/gtest.h>

#include <QThreadPool>

#include <cmath>
#include <vector>

#include <analyses/regression/fastlts.h>
#include <numerics/runpool.h>
#include <numerics/runtimerandom.h>

#include "../../support/scripteddialogs.h"
#include "regressiontesting.h"

namespace vemra {
namespace {

using test::Tpairs;

struct Tltsresult {
  double slope = 0, intercept = 0;
  bool err = true;
  QString refusal;
};

Tltsresult lts(const Tpairs& d, bool zero, std::uint32_t seed = 62) {
  setruntimeseed(seed);
  Tltsresult r;
  r.refusal = fastlts(d.x, d.y, d.n, r.slope, r.intercept, r.err, zero);
  return r;
}

// Up to 50 cases (500 through the origin) every p-subset is a start. On small
// sets the global LTS minimum is known from the least-squares fits of all
// h-subsets (R: combn(n, h), minimum residual sum of squares over the
// subsets, whose fit is the LTS line); the second-best subset is well above
// it, so the minimum is unique.
TEST(FastLts, EnumeratedStartsReachTheGlobalMinimum) {
  struct Tcase {
    std::vector<double> x, y;
    bool zero;
    double objective, slope, intercept;
  };
  const Tcase cases[] = {
      {{7.89, 3.46, 6.12, 7.16, 0.65, 1.31, 5.30, 2.93, 9.88, 6.90, 5.25, 9.73},
       {31.16, 7.32, 13.29, 14.83, 1.83, 4.15, 21.68, 17.70, 20.27, 14.78, 12.05, 20.78},
       false, 0.59650841818688605, 2.0488910121951895, 0.4505263663758825},
      {{7.96, 8.19, 9.01, 1.84, 2.60, 1.77, 5.00, 9.05, 0.26, 6.24, 7.52, 9.28, 6.08, 7.03, 0.28, 5.27, 1.14, 2.84,
        6.48, 8.23},
       {26.98, 16.64, 29.26, 5.28, 6.77, 4.14, 11.36, 19.11, 2.05, 13.40, 15.67, 19.70, 13.06, 15.83, 1.70, 11.16, 4.07,
        17.19, 13.98, 31.20},
       false, 0.44513281631043355, 1.905044990773876, 1.7035503147234203},
      {{8.13, 8.75, 6.53, 6.21, 3.15, 1.06, 4.64, 5.33, 5.92, 9.99, 7.65, 1.48, 3.58, 9.95, 6.29},
       {12.08, 13.26, 10.47, 8.80, 15.43, 2.12, 6.04, 7.72, 9.16, 30.01, 11.32, 13.43, 16.33, 14.60, 9.27},
       true, 0.45472360219037, 1.4813989427479903, 0.0},
      // whole numbers: many absolute residuals tie where the h cases are chosen
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {2, 4, 5, 4, 6, 8, 8, 9, 20, 10, 12, 1}, false, 0.8392857142857143,
       0.87500000000000011, 2.1785714285714293},
  };
  for (const Tcase& c : cases) {
    const Tpairs d = test::pairs(c.x, c.y);
    const Tltsresult r = lts(d, c.zero);
    ASSERT_FALSE(r.err);
    EXPECT_NEAR(r.slope, c.slope, 1e-8);
    EXPECT_NEAR(r.intercept, c.intercept, 1e-8);
    EXPECT_NEAR(test::ltsobjective(d, r.intercept, r.slope, c.zero ? 1 : 2), c.objective, 1e-10);
  }
}

// Larger enumerated sets: every elemental start with its intercept adjusted
// is what MASS's lqs(method = "lts", nsamp = "exact", adjust = TRUE) searches;
// FAST-LTS refines those starts, so it does at least as well. The result does
// not depend on the runtime's generator.
TEST(FastLts, EnumeratedStartsDoAtLeastAsWellAsAllElementalFits) {
  struct Tcase {
    const char* file;
    bool zero;
    double lqsobjective;  // R: MASS::lqs(..., nsamp = "exact"), sum of the h smallest squared residuals
  };
  const Tcase cases[] = {{"lts40.txt", false, 1.5309280369290532}, {"lts300.txt", true, 8.6143431653643106}};
  for (const Tcase& c : cases) {
    const Tpairs d = test::readpairs(QString::fromLatin1(c.file));
    const Tltsresult r = lts(d, c.zero, 1), again = lts(d, c.zero, 99);
    ASSERT_FALSE(r.err);
    EXPECT_LE(test::ltsobjective(d, r.intercept, r.slope, c.zero ? 1 : 2), c.lqsobjective * (1 + 1e-12)) << c.file;
    EXPECT_EQ(r.slope, again.slope);
    EXPECT_EQ(r.intercept, again.intercept);
  }
}

// Random starts, unpartitioned (200 cases), partitioned into groups (2000
// cases) and partitioned through the origin (600 cases), each with 20 %
// outliers: the objective within 1 % of the best MASS::lqs fit (nsamp =
// "exact" for 200 and 600 cases, the best of three runs with nsamp = 20000
// for 2000), and the same fit again for the same seed.
TEST(FastLts, RandomStartsComeWithinOnePercentOfTheReference) {
  struct Tcase {
    const char* file;
    bool zero;
    double reference;
  };
  const Tcase cases[] = {{"lts200.txt", false, 21.926350464766369},
                         {"lts2000.txt", false, 221.73787168416021},
                         {"lts600.txt", true, 70.51050844570176}};
  for (const Tcase& c : cases) {
    const Tpairs d = test::readpairs(QString::fromLatin1(c.file));
    const Tltsresult r = lts(d, c.zero, 2024), again = lts(d, c.zero, 2024);
    ASSERT_FALSE(r.err);
    EXPECT_LE(test::ltsobjective(d, r.intercept, r.slope, c.zero ? 1 : 2), 1.01 * c.reference) << c.file;
    EXPECT_EQ(r.slope, again.slope);
    EXPECT_EQ(r.intercept, again.intercept);
  }
}

// The starts of a stage are drawn first, in trial order, and refined on all
// cores: the fit is that of one start after the other.
TEST(FastLts, OneAndEightThreadsAgree) {
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  for (const char* file : {"lts200.txt", "lts2000.txt"}) {
    const Tpairs d = test::readpairs(QString::fromLatin1(file));
    pool->setMaxThreadCount(1);
    const Tltsresult one = lts(d, false, 11);
    pool->setMaxThreadCount(8);
    const Tltsresult eight = lts(d, false, 11);
    EXPECT_EQ(one.slope, eight.slope) << file;
    EXPECT_EQ(one.intercept, eight.intercept) << file;
  }
  pool->setMaxThreadCount(threads);
}

// The same pairs in any unit give the same line, the intercept in y's unit:
// the columns' spreads were compared with 1e-6 in the data's unit, so the
// pairs times 2^-40 or 1E-150 (spreads near 1E-12) failed as "without spread".
TEST(FastLts, TheSameLineInEveryUnit) {
  const std::vector<double> x{7.89, 3.46, 6.12, 7.16, 0.65, 1.31, 5.30, 2.93, 9.88, 6.90, 5.25, 9.73};
  const std::vector<double> y{31.16, 7.32, 13.29, 14.83, 1.83, 4.15, 21.68, 17.70, 20.27, 14.78, 12.05, 20.78};
  for (const bool zero : {false, true}) {
    const Tltsresult plain = lts(test::pairs(x, y), zero);
    ASSERT_FALSE(plain.err);
    for (const double u : {0x1p-20, 0x1p-40, 0x1p40, 1e-6, 1e-150, 1e-298, 1e100}) {
      std::vector<double> ux = x, uy = y;
      for (double& v : ux) v *= u;
      for (double& v : uy) v *= u;
      const Tltsresult scaled = lts(test::pairs(ux, uy), zero);
      ASSERT_FALSE(scaled.err) << zero << ' ' << u;
      EXPECT_NEAR(scaled.slope, plain.slope, 1e-12 * std::fabs(plain.slope)) << zero << ' ' << u;
      EXPECT_NEAR(scaled.intercept / u, plain.intercept, 1e-12 * std::fabs(plain.intercept)) << zero << ' ' << u;
    }
  }
}

TEST(FastLts, RefusesTooFewCasesAndDataWithoutSpread) {
  struct Tcase {
    std::vector<double> x, y;
    bool zero, err;
    QString refusal;
  };
  const QString tooFew = QStringLiteral("The number of rows must be at least 5");
  const Tcase cases[] = {
      {{1, 2, 4}, {2, 4.5, 8}, true, false, {}},  // through the origin 3 cases pass
      {{1, 2}, {2, 4}, true, true, tooFew},
      {{1, 2, 3, 4}, {2, 4, 7, 8}, false, true, tooFew},
      {{1, 2, 3, 4, 5}, {2, 4, 7, 8, 11}, false, false, {}},
      {{3, 3, 3, 3, 3, 3}, {1, 2, 3, 4, 5, 6}, false, true, {}},  // x without spread: silent
      {{1, 2, 3, 4, 5, 6}, {2, 2, 2, 2, 2, 2}, false, true, {}},  // y without spread
      {{3, 3}, {1, 2}, false, true, {}},  // the standardisation fails before the size check
      {{}, {}, false, true, {}},
  };
  for (const Tcase& c : cases) {
    test::TdialogScope scope;
    const Tltsresult r = lts(test::pairs(c.x, c.y), c.zero, 62);
    EXPECT_EQ(r.err, c.err) << c.x.size();
    EXPECT_EQ(r.refusal, c.refusal) << c.x.size();
    EXPECT_TRUE(scope.dialogs.shown().empty()) << c.x.size();
  }
}

TEST(FastLts, DegenerateConfigurations) {
  // Points on a line, with and without the origin.
  Tltsresult r = lts(test::pairs({1, 2, 3, 4, 5, 6, 7}, {3, 5, 7, 9, 11, 13, 15}), false);
  EXPECT_DOUBLE_EQ(r.slope, 2.0);
  EXPECT_NEAR(r.intercept, 1.0, 1e-12);
  r = lts(test::pairs({1, 2, 3, 4, 5}, {-1.5, -3, -4.5, -6, 100}), true);
  EXPECT_DOUBLE_EQ(r.slope, -1.5);
  EXPECT_EQ(r.intercept, 0.0);

  // Most x equal: many concentration steps meet h cases of one x, which end
  // their start; the line still follows the majority at x = 0.
  r = lts(test::pairs({0, 0, 0, 0, 0, 0, 0, 1, 2}, {1, 1.1, 0.9, 1.05, 0.95, 1, 1, 3, 5}), false);
  ASSERT_FALSE(r.err);
  EXPECT_TRUE(std::isfinite(r.slope));
  EXPECT_NEAR(r.intercept, 1.0, 0.1);

  // 700 cases, all but six at x = 0: groups of the partition whose x are all
  // equal have no elemental start at all, and the run still ends.
  std::vector<double> x(700, 0.0), y(700);
  for (std::size_t i = 0; i < y.size(); ++i) y[i] = std::sin(static_cast<double>(i));
  for (std::size_t i = 0; i < 6; ++i) {
    x[i * 100] = 1.0 + i;
    y[i * 100] = 2.0 * (1.0 + i);
  }
  r = lts(test::pairs(x, y), false);
  ASSERT_FALSE(r.err);
  EXPECT_TRUE(std::isfinite(r.slope) && std::isfinite(r.intercept));
}

}  // namespace
}  // namespace vemra
