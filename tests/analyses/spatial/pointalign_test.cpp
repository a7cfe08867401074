#include <gtest/gtest.h>

#include <analyses/spatial/pointalign.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vemra {
namespace {

struct Talignpoints {
  TarrayD x, y;
  std::int32_t n = 0;
};

// The points with the corners (0, 0) and (10, 10) appended to fix the extents.
Talignpoints alignpoints(const std::vector<std::pair<double, double>>& points) {
  Talignpoints p;
  p.n = std::int32_t(points.size()) + 2;
  p.x.setlength(p.n + 1);
  p.y.setlength(p.n + 1);
  for (std::int32_t i = 1; i <= p.n - 2; ++i) {
    p.x[i] = points[std::size_t(i - 1)].first;
    p.y[i] = points[std::size_t(i - 1)].second;
  }
  p.x[p.n] = p.y[p.n] = 10;
  return p;
}

// A point at (5, 5) with neighbours at distance d in the directions given (degrees).
Talignpoints alignstar(const std::vector<double>& degrees, const std::vector<double>& d) {
  std::vector<std::pair<double, double>> points = {{5, 5}};
  for (std::size_t k = 0; k < degrees.size(); ++k) {
    const double a = degrees[k] * std::numbers::pi / 180;
    points.emplace_back(5 + d[k] * std::cos(a), 5 + d[k] * std::sin(a));
  }
  return alignpoints(points);
}

TEST(Tpointalign, RayleighTestOfDoubledAngles) {
  // Reference: scipy.stats.chi2.sf(Z*, 2) with Z* = (2n - 1) Rbar^2 + n Rbar^4 / 2
  // for these eight neighbours (Rbar and the axis from numpy on the doubled angles).
  const auto p = alignstar({10, 15, 190, 200, 30, 185, 5, 170}, {.3, .5, .7, .9, .4, .6, .8, .55});
  const Taligntest t = aligntest(p.x, p.y, p.n, 1, 1);
  EXPECT_EQ(t.n, 8);
  EXPECT_NEAR(t.Rbar, 0.9285141553366939, 1e-12);
  EXPECT_NEAR(t.theta, 0.18586732340798726, 1e-12);
  EXPECT_NEAR(t.p, 0.00035174476748490785, 1e-6 * 0.00035174476748490785);
  EXPECT_NEAR(t.ratio, 0.59375, 1e-12);
  // Few neighbours take the tabulated levels: n = 3 with doubled angles 0 and
  // ±a gives Rbar = (1 + 2 cos a)/3.
  struct Tcase {
    std::vector<double> degrees;
    double p;
  };
  const double a85 = 15.894165308525809, a95 = 9.097436169383393;  // cos 2a = 0.85, 0.95
  const Tcase cases[] = {{{0, a85, -a85}, 0.07}, {{0, a95, -a95}, 0.03}, {{0, 180}, 0}, {{0, 180, 0.5}, 0}};
  for (const auto& c : cases) {
    const auto q = alignstar(c.degrees, std::vector<double>(c.degrees.size(), 0.5));
    EXPECT_EQ(aligntest(q.x, q.y, q.n, 1, 1).p, c.p) << c.degrees.size();
  }
}

TEST(Tpointalign, AcceptanceRules) {
  // Opposite neighbours at distance 1: Rbar = 1, p = 0 for the centre; each
  // of them has the other at exactly R = 2, no neighbour, and only the centre
  // as its single neighbour.
  const auto p = alignpoints({{5, 5}, {4, 5}, {6, 5}});
  Tpointalign a = pointalignments(p.x, p.y, p.n, 2, 0.1, false);
  ASSERT_EQ(a.numlines, 1);
  EXPECT_EQ(a.alignindex[1], 1);
  EXPECT_NEAR(a.theta[1], 0, 1e-12);
  // An alpha above 1 still never accepts a point with fewer than two neighbours.
  EXPECT_EQ(pointalignments(p.x, p.y, p.n, 2, 1.5, false).numlines, 1);
  // The dispersion filter: a mean distance of 0.5 R is rejected, 0.7 R accepted.
  EXPECT_EQ(pointalignments(p.x, p.y, p.n, 2, 0.1, true).numlines, 0);
  const auto q = alignpoints({{5, 5}, {5, 3.6}, {5, 6.4}});
  a = pointalignments(q.x, q.y, q.n, 2, 0.1, true);
  ASSERT_EQ(a.numlines, 1);
  EXPECT_NEAR(std::fabs(a.theta[1]), std::numbers::pi / 2, 1e-12);  // an axis along y
  // R at half the extent: no point lies R inside, none is tested.
  EXPECT_EQ(pointalignments(p.x, p.y, p.n, 5.0001, 2, false).numlines, 0);
}

// A point listed twice, the second time within rounding of the first
// (0.1 + 0.2 beside 0.3, 0.6 and the next number above it), with neighbours
// above and below: the twin lies at the point itself, at distance 0 in
// direction 0 as an exact repeat does, so the doubled angles 0, pi and pi
// give Rbar = 1/3. Its direction of rounding made a fourth vertical
// neighbour and Rbar = 1, an alignment the exact repeat does not show.
TEST(Tpointalign, APointEqualWithinRoundingIsAtThePointItself) {
  const double twins[][2] = {{0.3, 0.6}, {0.1 + 0.2, 0.6}, {0.3, std::nextafter(0.6, 1.0)}};
  for (const auto& twin : twins) {
    const auto p = alignpoints({{0.3, 0.6}, {twin[0], twin[1]}, {0.3, 0.5}, {0.3, 0.7}});
    const Taligntest t = aligntest(p.x, p.y, p.n, 1, 0.15);
    EXPECT_EQ(t.n, 3) << twin[0] << ' ' << twin[1];
    EXPECT_NEAR(t.Rbar, 1.0 / 3, 1e-12) << twin[0] << ' ' << twin[1];
  }
}

}  // namespace
}  // namespace vemra
