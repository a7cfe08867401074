#include <gtest/gtest.h>

#include <QThreadPool>

#include <algorithm>
#include <vector>

#include <analyses/regression/regbootstrap.h>
#include <numerics/linefit.h>
#include <numerics/random.h>
#include <numerics/runpool.h>

#include "../../support/scripteddialogs.h"
#include "regressiontesting.h"

namespace vemra {
namespace {

// 30 points about 2 + 0.5 x with autocorrelated errors.
test::Tpairs bootpairs() {
  return test::pairs({0.693,  1.558,  2.859,  3.872,  4.725,  5.913,  6.926,  7.382,  8.642,  9.937,
                      10.684, 11.888, 13.405, 13.686, 14.981, 16.143, 16.879, 17.962, 19.145, 19.761,
                      21.926, 22.092, 23.216, 24.135, 24.538, 26.173, 26.859, 28.282, 29.154, 30.144},
                     {1.558,  1.658,  2.362,  3.412,  4.223,  6.125,  5.99,   6.451,  8.365,  8.138,
                      10.298, 9.936,  10.622, 9.708,  10.868, 11.91,  12.19,  10.486, 11.365, 10.956,
                      11.953, 10.253, 10.987, 12.719, 13.383, 14.739, 16.448, 18.374, 19.005, 19.793});
}

bool olsline(const TarrayD& x, const TarrayD& y, std::int32_t n, bool zero, double& a, double& b) {
  TarrayD nosig;
  double sa, sb, chi2, q;
  bool err;
  a = 0.0;
  linefit(x, y, n, nosig, 0, a, b, sa, sb, chi2, q, zero, err);
  return !err;
}

bool fitline(Tlinemethod method, const TarrayD& x, const TarrayD& y, std::int32_t n, bool zero, double& a,
             double& b) {
  if (method == Tlinemethod::rma) return rmaline(x, y, n, zero, a, b);
  if (method == Tlinemethod::ma) return maline(x, y, n, zero, a, b);
  return olsline(x, y, n, zero, a, b);
}

// The bootstrap one attempt after the other, each pair drawn by its own call
// of randomuniform, and its limits at the 50th and 1950th sorted values.
Tregbootstrap sequentialbootstrap(const test::Tpairs& d, double a, double b, Tlinemethod method, bool zero) {
  std::vector<double> A, B;
  TarrayD xs(d.n + 1), ys(d.n + 1);
  for (int t = 1; t <= 9998 && A.size() < 1999; ++t) {
    for (std::int32_t k = 1; k <= d.n; ++k) {
      const auto i = static_cast<std::int32_t>(randomuniform() * d.n) + 1;
      xs[k] = d.x[i];
      ys[k] = d.y[i];
    }
    double ra, rb;
    if (!fitline(method, xs, ys, d.n, zero, ra, rb)) continue;
    A.push_back(ra);
    B.push_back(rb);
  }
  Tregbootstrap r;
  r.replicates = static_cast<std::int32_t>(A.size());
  const double minx = *std::min_element(d.x.begin() + 1, d.x.end());
  const double maxx = *std::max_element(d.x.begin() + 1, d.x.end());
  r.bandlo.setlength(22);
  r.bandhi.setlength(22);
  for (int j = 0; j <= 20; ++j) {
    std::vector<double> v;
    for (std::size_t m = 0; m < A.size(); ++m) v.push_back(A[m] + B[m] * (minx + j * (maxx - minx) / 20));
    std::sort(v.begin(), v.end());
    r.bandlo[j + 1] = v[49];
    r.bandhi[j + 1] = v[1949];
  }
  std::sort(A.begin(), A.end());
  std::sort(B.begin(), B.end());
  r.alo = 2 * a - A[1949];
  r.ahi = 2 * a - A[49];
  r.blo = 2 * b - B[1949];
  r.bhi = 2 * b - B[49];
  return r;
}

void expectsame(const Tregbootstrap& r, const Tregbootstrap& s) {
  EXPECT_EQ(r.replicates, s.replicates);
  EXPECT_EQ(r.alo, s.alo);
  EXPECT_EQ(r.ahi, s.ahi);
  EXPECT_EQ(r.blo, s.blo);
  EXPECT_EQ(r.bhi, s.bhi);
  ASSERT_EQ(r.bandlo.length(), s.bandlo.length());
  for (std::ptrdiff_t j = 1; j < r.bandlo.length(); ++j) {
    EXPECT_EQ(r.bandlo[j], s.bandlo[j]);
    EXPECT_EQ(r.bandhi[j], s.bandhi[j]);
  }
}

// Blocks of attempts drawn in stream order and refitted in parallel give the
// replicates, limits and generator state of one attempt after the other.
TEST(RegBootstrap, BlocksGiveTheSequentialReplicatesAndPositions) {
  const test::Tpairs d = bootpairs();
  const std::pair<Tlinemethod, bool> runs[] = {
      {Tlinemethod::ols, false}, {Tlinemethod::rma, false}, {Tlinemethod::ma, false}, {Tlinemethod::ols, true}};
  for (const auto& [method, zero] : runs) {
    double a, b;
    ASSERT_TRUE(fitline(method, d.x, d.y, d.n, zero, a, b));
    seedrandom(62);
    const Tregbootstrap r = bootstrap(d.x, d.y, d.n, a, b, method, zero);
    const double next = randomuniform();
    seedrandom(62);
    const Tregbootstrap s = sequentialbootstrap(d, a, b, method, zero);
    expectsame(r, s);
    EXPECT_EQ(randomuniform(), next);
  }
}

// The band runs from the smallest x to the largest whatever their size: x
// times 1E10, every one beyond 2147483647.
TEST(RegBootstrap, BandSpansTheDataAtAnySize) {
  test::Tpairs d = bootpairs();
  for (std::int32_t i = 1; i <= d.n; ++i) d.x[i] *= 1e10;
  double a, b;
  ASSERT_TRUE(olsline(d.x, d.y, d.n, false, a, b));
  seedrandom(62);
  const Tregbootstrap r = bootstrap(d.x, d.y, d.n, a, b, Tlinemethod::ols, false);
  seedrandom(62);
  expectsame(r, sequentialbootstrap(d, a, b, Tlinemethod::ols, false));
}

TEST(RegBootstrap, OneAndEightThreadsAgree) {
  const test::Tpairs d = test::readpairs(QStringLiteral("lts200.txt"));
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  for (const Tlinemethod method : {Tlinemethod::ols, Tlinemethod::rma, Tlinemethod::ma}) {
    double a, b;
    ASSERT_TRUE(fitline(method, d.x, d.y, d.n, false, a, b));
    Tregbootstrap r[2];
    double next[2];
    for (int k = 0; k < 2; ++k) {
      pool->setMaxThreadCount(k == 0 ? 1 : 8);
      seedrandom(5);
      r[k] = bootstrap(d.x, d.y, d.n, a, b, method, false);
      next[k] = randomuniform();
    }
    expectsame(r[0], r[1]);
    EXPECT_EQ(next[0], next[1]);
  }
  pool->setMaxThreadCount(threads);
}

// R: boot::boot(d, function(d, i) coef(lm(y ~ x, d[i, ])), R = 1999) and
// boot.ci(type = "basic") on the same 30 points, over 40 seeds: the mean
// limits 1.092863, 3.042856 (intercept) and 0.455696, 0.586815 (slope), with
// standard deviations 0.043778, 0.022335, 0.001504, 0.002479 from run to run.
// The same positions (50 and 1950) from another stream fall within 4 of them.
TEST(RegBootstrap, BasicIntervalsAgreeWithRBootWithinMonteCarloError) {
  const test::Tpairs d = bootpairs();
  double a, b;
  ASSERT_TRUE(olsline(d.x, d.y, d.n, false, a, b));
  EXPECT_NEAR(a, 2.27598717184180055, 1e-12);  // lm(y ~ x)
  EXPECT_NEAR(b, 0.50909350428152988, 1e-12);
  seedrandom(1);
  const Tregbootstrap r = bootstrap(d.x, d.y, d.n, a, b, Tlinemethod::ols, false);
  EXPECT_NEAR(r.alo, 1.092863, 4 * 0.043778);
  EXPECT_NEAR(r.ahi, 3.042856, 4 * 0.022335);
  EXPECT_NEAR(r.blo, 0.455696, 4 * 0.001504);
  EXPECT_NEAR(r.bhi, 0.586815, 4 * 0.002479);
  // The band lies about the line, wider at the ends than in the middle.
  for (int j = 1; j <= 21; ++j) {
    const double x = 0.693 + (j - 1) * (30.144 - 0.693) / 20, line = a + b * x;
    EXPECT_LT(r.bandlo[j], line);
    EXPECT_GT(r.bandhi[j], line);
  }
  EXPECT_GT(r.bandhi[1] - r.bandlo[1], r.bandhi[11] - r.bandlo[11]);
}

TEST(RegBootstrap, FailedAttemptsAndFailedRuns) {
  // Two points: about half the resamples repeat one point and fail; further
  // attempts still reach 1999 replicates.
  {
    test::TdialogScope scope;
    const test::Tpairs d = test::pairs({1, 2}, {1, 3});
    seedrandom(3);
    const Tregbootstrap r = bootstrap(d.x, d.y, d.n, -1, 2, Tlinemethod::ols, false);
    EXPECT_EQ(r.replicates, 1999);
    EXPECT_DOUBLE_EQ(r.blo, 2.0);
    EXPECT_TRUE(r.warnings.isEmpty());
  }
  // No resample of these has a line: through the origin the major axis needs
  // sum x y, which is 0 here; four cases are too few for the robust fit (its
  // own refusal not passed on); a single point has no spread. One warning,
  // and no limits from fewer than 39 replicates.
  struct Tcase {
    std::vector<double> x, y;
    Tlinemethod method;
    bool zero;
  };
  const Tcase cases[] = {{{0, 1, 0, 2}, {3, 0, 1, 0}, Tlinemethod::ma, true},
                         {{1, 2, 3, 4}, {1, 3, 2, 4}, Tlinemethod::robust, false},
                         {{1}, {1}, Tlinemethod::rma, false}};
  for (const Tcase& c : cases) {
    test::TdialogScope scope;
    const test::Tpairs d = test::pairs(c.x, c.y);
    const Tregbootstrap r = bootstrap(d.x, d.y, d.n, 0, 1, c.method, c.zero);
    EXPECT_EQ(r.replicates, 0);
    EXPECT_EQ(r.warnings, QStringList{"Bootstrapping failed"});
    EXPECT_TRUE(scope.dialogs.shown().empty());
    EXPECT_EQ(r.alo, missingvalue);
    EXPECT_EQ(r.bhi, missingvalue);
    EXPECT_TRUE(r.bandlo.empty());
  }
}

// Resamples whose x or y are equal within rounding have no line, as exact
// ones: three points on y = 7 x gave a resample of one point repeated (1 in
// 9) a slope of the rounding of its means (8 for the first point), not a
// refusal, and intervals away from 7. Uncorrelated x and y have no major axis, although
// their covariance comes out as a rounding residue (-3.5E-18 here).
TEST(RegBootstrap, ResamplesWithoutSpreadWithinRoundingFail) {
  const test::Tpairs d = test::pairs({0.1, 0.2, 0.4}, {0.7, 1.4, 2.8});
  for (const Tlinemethod method : {Tlinemethod::ols, Tlinemethod::rma, Tlinemethod::ma}) {
    seedrandom(3);
    const Tregbootstrap r = bootstrap(d.x, d.y, d.n, 0, 7, method, false);
    EXPECT_EQ(r.replicates, 1999) << static_cast<int>(method);
    EXPECT_NEAR(r.blo, 7.0, 1e-9) << static_cast<int>(method);
    EXPECT_NEAR(r.bhi, 7.0, 1e-9) << static_cast<int>(method);
  }
  const test::Tpairs flat = test::pairs({0.1, 0.2, 0.3}, {0.7, 0.3, 0.7});
  double a = 0, b = 0;
  EXPECT_FALSE(maline(flat.x, flat.y, flat.n, false, a, b));
}

TEST(RegBootstrap, RobustRefitsAndProgress) {
  const test::Tpairs d = test::pairs({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                     {2.1, 3.9, 6.2, 8.0, 9.8, 12.1, 30, 16.2, 17.9, 20.1, -5, 24.0});
  std::vector<int> progress;
  seedrandom(9);
  const Tregbootstrap r =
      bootstrap(d.x, d.y, d.n, 0.0, 2.0, Tlinemethod::robust, false, [&](int p) { progress.push_back(p); });
  EXPECT_EQ(r.replicates, 1999);
  EXPECT_LT(r.blo, 2.0);
  EXPECT_GT(r.bhi, 2.0);
  EXPECT_EQ(progress, (std::vector<int>{0, 9, 19, 29, 39, 49, 59, 69, 79, 89}));
}

}  // namespace
}  // namespace vemra
