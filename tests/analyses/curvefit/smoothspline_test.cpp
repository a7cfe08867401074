#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <analyses/curvefit/smoothspline.h>

#include "curvefitarrays.h"

namespace vemra {
namespace {

using test::onebased;

const TarrayD splxs = onebased({0, 0.3, 1.1, 1.9, 2.4, 3.6, 4.0, 5.2, 6.1, 7.5});
const TarrayD splys = onebased({1.2, 1.9, 3.1, 2.4, 3.8, 5.1, 4.4, 6.3, 5.2, 7.9});
const TarrayD spldys = onebased({0.5, 0.4, 0.6, 0.5, 0.5, 0.7, 0.4, 0.5, 0.6, 0.5});
const std::vector<double> splts = {-0.5, 0.7, 2.0, 4.0, 6.8, 7.5, 8.0};

double splinemisfitof(const TarrayDD& a) {
  double s = 0;
  for (std::int32_t i = 1; i <= 10; ++i) s += std::pow((splys[i] - a[i][1]) / spldys[i], 2);
  return s;
}

// SciPy: make_smoothing_spline(x, y, w = 1/dy^2, lam = (1 - p)/p)(t) at the
// final p of each factor (the penalty constant is 1: the S = 0 and line
// limits below agree with CubicSpline(natural) and the weighted line).
TEST(SmoothingSpline, MatchesScipyAtTheFinalP) {
  struct Tcase {
    double f;
    std::vector<double> ref;
  };
  const Tcase cases[] = {
      {0.5, {0.326462765426, 2.50608733561, 2.90632223896, 4.63444212294, 6.21291920068, 7.85178286902, 9.07654019111}},
      {1.0, {0.983540006666, 2.14939867189, 3.15778845226, 4.72722953951, 6.87051718522, 7.69467555703, 8.29223306655}},
  };
  for (const Tcase& c : cases) {
    const double S = c.f * c.f * 10;
    TarrayDD a;
    double p = -1;
    ASSERT_TRUE(smooth(splxs, splys, spldys, 10, S, a, &p));
    EXPECT_GT(p, 0);
    EXPECT_LT(p, 1);
    EXPECT_LE(std::fabs(splinemisfitof(a) - S), 0.01 * S) << c.f;
    std::int32_t ilo = 1;
    for (std::size_t k = 0; k < splts.size(); ++k)
      EXPECT_NEAR(ppvalu(splxs, a, 9, splts[k], ilo), c.ref[k], 1e-9) << c.f << " at " << splts[k];
  }
}

TEST(SmoothingSpline, LimitsInterpolateOrGiveTheWeightedLine) {
  TarrayDD a;
  ASSERT_TRUE(smooth(splxs, splys, spldys, 10, 0, a));
  std::int32_t ilo = 1;
  for (std::int32_t i = 1; i <= 10; ++i) EXPECT_NEAR(ppvalu(splxs, a, 9, splxs[i], ilo), splys[i], 1e-12);
  // SciPy CubicSpline(x, y, bc_type = "natural")(0.7), (2.0)
  EXPECT_NEAR(ppvalu(splxs, a, 9, 0.7, ilo), 2.77861718569, 1e-9);
  EXPECT_NEAR(ppvalu(splxs, a, 9, 2.0, ilo), 2.56656945756, 1e-9);

  // numpy weighted least squares with w = 1/dy^2: a = 1.52586632, b = 0.80228653
  ASSERT_TRUE(smooth(splxs, splys, spldys, 10, 1e6, a));
  for (std::int32_t i = 1; i <= 9; ++i) {
    EXPECT_NEAR(a[i][3], 0, 1e-12);
    EXPECT_NEAR(a[i][2], 0.80228653, 1e-7);
  }
  EXPECT_NEAR(a[1][1], 1.52586632, 1e-7);

  // Two points: the line through both, whatever S.
  const TarrayD x2 = onebased({1, 3}), y2 = onebased({2, 6}), e2 = onebased({1, 1});
  ASSERT_TRUE(smooth(x2, y2, e2, 2, 5, a));
  for (double t : {0.0, 2.0, 3.0, 4.0}) EXPECT_DOUBLE_EQ(ppvalu(x2, a, 1, t, ilo), 2 * t);
}

// One work space and one coefficient table carried through fits of other
// sizes (the line of two points, the single solve of three, ten points, and
// the ten again after a smaller fit) give each fit exactly as a fresh call.
TEST(SmoothingSpline, ReusedWorkGivesTheFreshFit) {
  Tsmoothwork work;
  TarrayDD reused;
  const std::int32_t sizes[] = {10, 2, 3, 10, 7, 10};
  for (std::int32_t n : sizes) {
    for (double S : {0.0, 4.0, 1e6}) {
      TarrayDD fresh;
      const bool ok = smooth(splxs, splys, spldys, n, S, fresh);
      ASSERT_EQ(smooth(splxs, splys, spldys, n, S, reused, work), ok);
      ASSERT_EQ(reused.length(), n + 1);
      for (std::int32_t i = 0; i <= n; ++i)
        for (std::int32_t j = 0; j <= 4; ++j) EXPECT_EQ(reused[i][j], fresh[i][j]) << n << " " << S << " " << i;
    }
  }
}

TEST(SmoothingSpline, IntervalSearchAtTheEnds) {
  const TarrayD b = onebased({0, 1, 2, 3, 4});
  std::int32_t ilo = 1, flag = 9;
  struct Tcase {
    double t;
    std::int32_t left, flag;
  };
  const Tcase cases[] = {{-1, 1, -1}, {0, 1, 0}, {3.5, 4, 0}, {1, 2, 0}, {0.5, 1, 0}, {4, 4, 0}, {9, 4, 1}};
  for (const Tcase& c : cases) {
    EXPECT_EQ(interv(b, 5, c.t, ilo, flag), c.left) << c.t;
    EXPECT_EQ(flag, c.flag) << c.t;
  }
}

TEST(SmoothingSpline, TiesMergeWithInverseVarianceWeights) {
  const Tsplinedata d = reduceties(onebased({3, 2, 1, 2}), onebased({0, 4, 0, 9}), onebased({1, 1, 1, 2}), 4);
  ASSERT_EQ(d.n, 3);
  EXPECT_EQ(d.x[2], 2.0);
  EXPECT_NEAR(d.y[2], 5.0, 1e-14);
  EXPECT_NEAR(d.dy[2], 1 / std::sqrt(1.25), 1e-14);
  EXPECT_EQ(d.ind[1], 3);
  EXPECT_EQ(d.ind[3], 1);

  // Merging again into the same (larger) arrays: fewer runs, same reduction.
  Tsplinedata reused = reduceties(splxs, splys, spldys, 10);
  TarrayD xs;
  TarrayI ind;
  sortabscissae(onebased({3, 2, 1, 2}), 4, xs, ind);
  mergeties(xs, ind, onebased({0, 4, 0, 9}), onebased({1, 1, 1, 2}), 4, reused);
  ASSERT_EQ(reused.n, 3);
  for (std::int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(reused.x[i], d.x[i]);
    EXPECT_EQ(reused.y[i], d.y[i]);
    EXPECT_EQ(reused.dy[i], d.dy[i]);
    EXPECT_EQ(reused.ind[i], d.ind[i]);
  }
}

// x equal within rounding (0.3 beside 0.1 + 0.2) are ties, as two 0.3 are:
// the same reduced points, where each kept a break of its own, 5.5E-17 from
// the other, through which the spline bent.
TEST(SmoothingSpline, TiesWithinRoundingMergeAsTies) {
  const TarrayD y = onebased({1, 2, 1.5, 3, 2, 4, 3}), dy = onebased({0.3, 0.3, 0.3, 0.6, 0.3, 0.3, 0.3});
  const Tsplinedata tied = reduceties(onebased({0.3, 0.3, 1, 2, 3, 4, 5}), y, dy, 7);
  const Tsplinedata rounded = reduceties(onebased({0.3, 0.1 + 0.2, 1, 2, 3, 4, 5}), y, dy, 7);
  ASSERT_EQ(tied.n, 6);
  ASSERT_EQ(rounded.n, 6);
  for (std::int32_t i = 1; i <= 6; ++i) {
    EXPECT_EQ(rounded.x[i], tied.x[i]) << i;
    EXPECT_DOUBLE_EQ(rounded.y[i], tied.y[i]) << i;
    EXPECT_DOUBLE_EQ(rounded.dy[i], tied.dy[i]) << i;
  }
}

TEST(SmoothingSpline, MonotoneTestsSlopesAndInteriorRoots) {
  TarrayDD a;
  const TarrayD x = onebased({0, 1, 2, 3}), e = onebased({1, 1, 1, 1});
  ASSERT_TRUE(smooth(x, onebased({0, 1, 2, 3.5}), e, 4, 0, a));
  EXPECT_TRUE(monotone(x, a, 3));
  ASSERT_TRUE(smooth(x, onebased({0, 2, 1, 3}), e, 4, 0, a));
  EXPECT_FALSE(monotone(x, a, 3));
  // A cubic piece with its turning point inside the interval, slopes at the
  // breaks all positive: rejected by the root test alone.
  TarrayDD c(3, 5);
  c[1][2] = 1;
  c[1][3] = -4;
  c[1][4] = 6;  // c2 + c3 h + c4 h^2/2 = 1 - 4h + 3h^2: roots 1/3, 1
  c[2][2] = 1;
  EXPECT_FALSE(monotone(onebased({0, 2, 3}), c, 2));
  c[1][3] = 0;
  c[1][4] = 0;
  EXPECT_TRUE(monotone(onebased({0, 2, 3}), c, 2));
}

TEST(SmoothingSpline, CrossValidation) {
  // Three points: every candidate's only fit is the line through the ends.
  const TarrayD e3 = onebased({1, 1, 1});
  const Tsplinedata three = reduceties(onebased({1, 2, 3}), onebased({1, 5, 2}), e3, 3);
  EXPECT_EQ(crossvalidate(three, false), 0.0);
  EXPECT_EQ(crossvalidate(three, true), 0.0);

  // Strong oscillation with tiny errors: no factor gives a monotone spline.
  TarrayD x(13), y(13), e(13);
  for (std::int32_t i = 1; i <= 12; ++i) {
    x[i] = i;
    y[i] = (i % 2) ? 10.0 : -10.0;
    e[i] = 0.01;
  }
  EXPECT_EQ(crossvalidate(reduceties(x, y, e, 12), true), -1.0);

  const double f = crossvalidate(reduceties(splxs, splys, spldys, 10), false);
  EXPECT_GE(f, 0.0);
  EXPECT_EQ(std::nearbyint(f / 0.025) * 0.025, f);
}

// A NumPy brute force of the leave-one-out scores: for every left-out point
// the same secant search on p, each step a dense numpy.linalg.solve of
// (6(1 - p) Q^T D^2 Q + p T) u = Q^T y with full Q and T, the spline then
// valued at the left-out x; score = sqrt(sum of squared prediction errors).
// Over the 401 factors the brute force picks 0.65.
TEST(SmoothingSpline, CrossValidationScoresMatchADenseBruteForce) {
  const TarrayD x = onebased({0.2, 0.9, 1.3, 2.0, 2.6, 3.1, 3.9, 4.4, 5.0, 5.7, 6.3, 7.1, 7.6, 8.4, 9.0});
  const TarrayD y =
      onebased({0.7, 1.37, 2.03, 2.22, 0.73, 0.28, -1.48, -1.6, -2.32, -1.0, 0.23, 1.16, 2.04, 1.51, 1.12});
  TarrayD e(16);
  for (std::int32_t i = 1; i <= 15; ++i) e[i] = 0.3;
  const Tsplinedata d = reduceties(x, y, e, 15);
  const struct {
    double f, score;
  } cases[] = {{0, 2.0238274783161927},   {0.5, 1.6432621743110398}, {0.65, 1.5704006661197243},
               {1.0, 1.7795226330391032}, {1.5, 2.296476051697798},  {3.0, 4.10549786017625}};
  for (const auto& c : cases) EXPECT_NEAR(crossvalidationscore(d, c.f, false), c.score, 1e-9) << c.f;
  EXPECT_DOUBLE_EQ(crossvalidate(d, false), 0.65);
  // The search that reports its progress finds the same factor.
  int reported = -1;
  EXPECT_DOUBLE_EQ(crossvalidate(d, false, [&reported](int percent) { reported = std::max(reported, percent); }), 0.65);
  EXPECT_GE(reported, 0);
  EXPECT_LT(reported, 100);
  // x times 2^40, y and its errors times 2^60: the misfit and the roughness
  // (y's unit squared over x's cubed) as they were, so the same splines,
  // every score beyond 2147483647, and the same factor.
  TarrayD xbig = x, ybig = y, ebig = e;
  for (std::int32_t i = 1; i <= 15; ++i) {
    xbig[i] = std::ldexp(x[i], 40);
    ybig[i] = std::ldexp(y[i], 60);
    ebig[i] = std::ldexp(e[i], 60);
  }
  const Tsplinedata big = reduceties(xbig, ybig, ebig, 15);
  EXPECT_NEAR(crossvalidationscore(big, 0.65, false), std::ldexp(1.5704006661197243, 60), 1e-9 * std::ldexp(1.0, 60));
  EXPECT_DOUBLE_EQ(crossvalidate(big, false), 0.65);
}

}  // namespace
}  // namespace vemra
