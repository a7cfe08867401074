#include <gtest/gtest.h>

#include <QString>

#include <analyses/spatial/neighbour.h>

#include <cmath>
#include <vector>

namespace vemra {
namespace {

struct Tneighbourpoints {
  TarrayD x, y;
  std::int32_t n = 0;
};

Tneighbourpoints neighbourpoints(const std::vector<double>& xs, const std::vector<double>& ys) {
  Tneighbourpoints p;
  p.n = std::int32_t(xs.size());
  p.x.setlength(p.n + 1);
  p.y.setlength(p.n + 1);
  for (std::int32_t i = 1; i <= p.n; ++i) {
    p.x[i] = xs[i - 1];
    p.y[i] = ys[i - 1];
  }
  return p;
}

const std::vector<double> neighbourxs = {0.3, 2.5, 1.1, 4.0, 3.3, 0.9, 2.2, 4.6, 1.7,
                                         3.1, 0.2, 2.8, 2.3, 2.1, 3.2, 0.35, 4.2};
const std::vector<double> neighbourys = {1.2, 0.4, 3.3, 2.2, 3.9, 0.1, 2.0, 0.7, 4.4,
                                         1.3, 2.6, 4.8, 2.1, 1.9, 1.45, 1.25, 2.5};

TEST(Tneighbour, ClarkEvansAgainstReference) {
  // Reference: scipy.spatial.ConvexHull(p).volume for the hull area (14.0);
  // nearest distances from the full distance matrix (torus: dx := min(dx,
  // W - dx), dy likewise, as spatstat's periodic pairdist); delta =
  // sqrt(A/n)/2, s = sqrt(A (4 - pi)/(4 pi n^2)), p = 2 norm.sf(|Z|).
  const auto p = neighbourpoints(neighbourxs, neighbourys);
  EXPECT_NEAR(convexarea(p.x, p.y, p.n), 14.0, 1e-12);
  struct Tcase {
    Tneighbourarea area;
    Tneighbouredge edge;
    double A, dmean, R, Z, pvalue;
  };
  const Tcase cases[] = {
      {Tneighbourarea::hull, Tneighbouredge::none, 14.0, 0.6517763226903702, 1.4364450535895192,
       3.442565879434086, 0.0005762234959581264},
      {Tneighbourarea::hull, Tneighbouredge::wraparound, 14.0, 0.43392260471358857, 0.9563188435699271,
       -0.34454568212799863, 0.7304359472076282},
      {Tneighbourarea::rectangle, Tneighbouredge::none, 20.68, 0.6517763226903702, 1.1818919341017744,
       1.4347166062098744, 0.15136787012439942},
      {Tneighbourarea::rectangle, Tneighbouredge::wraparound, 20.68, 0.43392260471358857, 0.7868491209047108,
       -1.6812790923160645, 0.09270871698836303},
  };
  for (const auto& c : cases) {
    Tneighbour r;
    ASSERT_TRUE(nearestneighbours(p.x, p.y, p.n, c.area, c.edge, r));
    EXPECT_NEAR(r.A, c.A, 1e-12);
    EXPECT_NEAR(r.dmean, c.dmean, 1e-12);
    EXPECT_NEAR(r.R, c.R, 1e-12);
    EXPECT_NEAR(r.Z, c.Z, 1e-10);
    EXPECT_NEAR(r.p, c.pvalue, 2e-7);  // erfc by its Chebyshev fit
  }
}

// Coordinates near 1E140 (scaled by a power of two, so exactly): every
// distance exceeds 1e10, and each point still finds its own nearest, so
// the ratio R and its test are those of the same pattern at ordinary scale.
TEST(Tneighbour, PointsFarApartFindTheirNearest) {
  const auto p = neighbourpoints(neighbourxs, neighbourys);
  const double scale = std::ldexp(1.0, 465);
  std::vector<double> xs = neighbourxs, ys = neighbourys;
  for (double& v : xs) v *= scale;
  for (double& v : ys) v *= scale;
  const auto far = neighbourpoints(xs, ys);
  Tneighbour plain, scaled;
  ASSERT_TRUE(nearestneighbours(p.x, p.y, p.n, Tneighbourarea::hull, Tneighbouredge::none, plain));
  ASSERT_TRUE(nearestneighbours(far.x, far.y, far.n, Tneighbourarea::hull, Tneighbouredge::none, scaled));
  for (std::int32_t i = 1; i <= p.n; ++i) EXPECT_EQ(scaled.nndists[i], plain.nndists[i] * scale) << i;
  EXPECT_DOUBLE_EQ(scaled.R, plain.R);
  EXPECT_DOUBLE_EQ(scaled.p, plain.p);
}

// Coordinates near 1E-298, whose areas (near 1E-596) underflow: the
// analysis is taken in a power-of-two unit, so the ratio R, its test and
// the distances are those of the pattern at ordinary scale, the area
// underflows to 0 and the density exceeds the range of numbers.
TEST(Tneighbour, PointsNear1Em298KeepTheirAnalysis) {
  const auto p = neighbourpoints(neighbourxs, neighbourys);
  for (const double factor : {0x1p-990, 1e-298}) {
    std::vector<double> xs = neighbourxs, ys = neighbourys;
    for (double& v : xs) v *= factor;
    for (double& v : ys) v *= factor;
    const auto tiny = neighbourpoints(xs, ys);
    for (const auto area : {Tneighbourarea::hull, Tneighbourarea::rectangle})
      for (const auto edge : {Tneighbouredge::none, Tneighbouredge::wraparound, Tneighbouredge::donnelly}) {
        Tneighbour plain, scaled;
        ASSERT_TRUE(nearestneighbours(p.x, p.y, p.n, area, edge, plain));
        ASSERT_TRUE(nearestneighbours(tiny.x, tiny.y, tiny.n, area, edge, scaled)) << factor;
        EXPECT_NEAR(scaled.R, plain.R, 1e-12) << factor;
        EXPECT_NEAR(scaled.Z, plain.Z, 1e-10) << factor;
        EXPECT_NEAR(scaled.p, plain.p, 1e-12) << factor;
        EXPECT_NEAR(scaled.dmean / factor, plain.dmean, 1e-12) << factor;
        EXPECT_NEAR(scaled.delta / factor, plain.delta, 1e-12) << factor;
        for (std::int32_t i = 1; i <= p.n; ++i) EXPECT_NEAR(scaled.nndists[i] / factor, plain.nndists[i], 1e-12);
        EXPECT_EQ(scaled.A, 0);
        EXPECT_TRUE(std::isinf(scaled.density));
        EXPECT_NEAR(plain.density, 17 / plain.A, 1e-12);
      }
  }
}

TEST(Tneighbour, DonnellyCorrection) {
  // By hand: A = 20.68 (W 4.4, H 4.7), P = 18.2, n = 17.
  const auto p = neighbourpoints(neighbourxs, neighbourys);
  Tneighbour r;
  ASSERT_TRUE(nearestneighbours(p.x, p.y, p.n, Tneighbourarea::rectangle, Tneighbouredge::donnelly, r));
  const double delta = std::sqrt(20.68 / 17) / 2 + (0.0514 + 0.0412 / std::sqrt(17.0)) * 18.2 / 17;
  const double s = std::sqrt(0.07 * 20.68 / 289 + 0.037 * 18.2 * std::sqrt(20.68 / 1419857.0));
  EXPECT_NEAR(r.delta, delta, 1e-12);
  EXPECT_NEAR(r.s, s, 1e-9);
  EXPECT_NEAR(r.dmean, 0.6517763226903702, 1e-12);
}

TEST(Tneighbour, DirectionsAndTies) {
  // Point 1 at the origin; its nearest neighbour lies in each direction in turn.
  struct Tcase {
    double nx, ny, direction;
  };
  const Tcase cases[] = {{-1, 0, 0}, {1, 0, 180}, {0, 1, 90}, {0, -1, 90}, {-1, -1, 45}, {1, 1, 45}};
  for (const auto& c : cases) {
    const auto p = neighbourpoints({0, c.nx, 5}, {0, c.ny, 7});
    Tneighbour r;
    ASSERT_TRUE(nearestneighbours(p.x, p.y, p.n, Tneighbourarea::rectangle, Tneighbouredge::none, r));
    EXPECT_NEAR(r.nndirs[1], c.direction, 1e-12) << c.nx << " " << c.ny;
  }
  // Two equally near neighbours: the first one counts (west, direction 0, not north).
  const auto q = neighbourpoints({0, -1, 0, 4}, {0, 0, 1, 5});
  Tneighbour r;
  ASSERT_TRUE(nearestneighbours(q.x, q.y, q.n, Tneighbourarea::rectangle, Tneighbouredge::none, r));
  EXPECT_EQ(r.nndirs[1], 0);
  // Two points: each is the other's neighbour at the same distance.
  const auto two = neighbourpoints({0, 3}, {0, 4});
  ASSERT_TRUE(nearestneighbours(two.x, two.y, 2, Tneighbourarea::rectangle, Tneighbouredge::none, r));
  EXPECT_EQ(r.nndists[1], 5);
  EXPECT_EQ(r.nndists[2], 5);
  // Wrap-around: points near opposite edges are neighbours across the edge.
  const auto edge = neighbourpoints({0, 10, 5, 5}, {0, 0.5, 0, 10});
  ASSERT_TRUE(nearestneighbours(edge.x, edge.y, 4, Tneighbourarea::rectangle, Tneighbouredge::wraparound, r));
  EXPECT_NEAR(r.nndists[1], 0.5, 1e-12);
}

TEST(Tneighbour, ZeroAreaAndCollinearHullEdges) {
  Tneighbour r;
  r.n = -1;
  const auto diagonal = neighbourpoints({0, 1, 2, 3}, {0, 1, 2, 3});
  EXPECT_FALSE(nearestneighbours(diagonal.x, diagonal.y, 4, Tneighbourarea::hull, Tneighbouredge::none, r));
  EXPECT_EQ(r.n, -1);  // untouched
  EXPECT_TRUE(nearestneighbours(diagonal.x, diagonal.y, 4, Tneighbourarea::rectangle, Tneighbouredge::none, r));
  // Points on a line in any unit: the hull's area is a rounding residue of
  // the rounded coordinates, zero relative to the bounding rectangle.
  for (const double unit : {1.0, 0.1, 1e-6, 1e-150, 1e100}) {
    const auto line = neighbourpoints({0.1 * unit, 0.2 * unit, 0.4 * unit, 0.7 * unit},
                                      {0.3 * unit, 0.6 * unit, 1.2 * unit, 2.1 * unit});
    EXPECT_FALSE(nearestneighbours(line.x, line.y, 4, Tneighbourarea::hull, Tneighbouredge::none, r)) << unit;
  }
  const auto horizontal = neighbourpoints({0, 1, 2}, {2, 2, 2});
  EXPECT_FALSE(nearestneighbours(horizontal.x, horizontal.y, 3, Tneighbourarea::rectangle, Tneighbouredge::none, r));
  // A vertical line at x = 0.1 (no binary fraction), as at 0.5: no area.
  for (const double x : {0.5, 0.1})
    for (const Tneighbourarea area : {Tneighbourarea::hull, Tneighbourarea::rectangle}) {
      const auto vertical = neighbourpoints({x, x, x, x, x}, {4.5, 11.5, 1.5, 8.5, 15.5});
      EXPECT_FALSE(nearestneighbours(vertical.x, vertical.y, 5, area, Tneighbouredge::none, r)) << x;
    }
  // A vertical line at 1000.3 beside 1000.1 + 0.2, 1.1E-13 apart, as at
  // 1000.3 throughout: no area, though the hull's is not within rounding of
  // the square of the line's length 0.014.
  for (const double x : {1000.3, 1000.1 + 0.2})
    for (const Tneighbourarea area : {Tneighbourarea::hull, Tneighbourarea::rectangle}) {
      const auto vertical = neighbourpoints({1000.3, x, 1000.3, x, 1000.3, x}, {0, 0.002, 0.005, 0.007, 0.01, 0.014});
      EXPECT_FALSE(nearestneighbours(vertical.x, vertical.y, 6, area, Tneighbouredge::none, r)) << x;
    }
  // A 3 x 3 grid with a near point listed before a far one on the same hull
  // edge: the whole square (scipy.spatial.ConvexHull(...).volume = 4).
  const auto grid = neighbourpoints({1, 0, 0, 0, 1, 1, 2, 2, 2}, {1, 1, 0, 2, 0, 2, 0, 1, 2});
  EXPECT_NEAR(convexarea(grid.x, grid.y, 9), 4.0, 1e-12);
}

// The example sheet's two first columns: whole numbers and halves on a
// lattice, with three points on each of two hull edges. In any unit, the
// cells written with 15 digits and read back, the hull is the same
// (scipy.spatial.ConvexHull(p).volume = 127.5), and so are R, Z and p; near
// 1E100 the rounded coordinates leave those edge points a hair off their
// lines, and the angle walk ended at one of them (area 110.5 x 1E200).
TEST(Tneighbour, HullAreaIsTheSameInEveryUnit) {
  std::vector<double> xs, ys;
  for (std::int32_t row = 3; row < 23; ++row) {
    xs.push_back((row * 7 + 52) % 17 + 2.0);
    ys.push_back((row * 7 + 65) % 17 + 2.5);
  }
  const auto p = neighbourpoints(xs, ys);
  EXPECT_NEAR(convexarea(p.x, p.y, p.n), 127.5, 1e-12);
  Tneighbour plain;
  ASSERT_TRUE(nearestneighbours(p.x, p.y, p.n, Tneighbourarea::hull, Tneighbouredge::none, plain));
  for (const double unit : {0x1p-20, 0x1p-40, 0x1p40, 1e-6, 1e-150, 1e-298, 1e100}) {
    std::vector<double> ux = xs, uy = ys;
    for (double& v : ux) v = QString::number(v * unit, 'g', 15).toDouble();
    for (double& v : uy) v = QString::number(v * unit, 'g', 15).toDouble();
    const auto q = neighbourpoints(ux, uy);
    Tneighbour scaled;
    ASSERT_TRUE(nearestneighbours(q.x, q.y, q.n, Tneighbourarea::hull, Tneighbouredge::none, scaled)) << unit;
    if (std::isnormal(unit * unit)) {
      EXPECT_NEAR(scaled.A / unit / unit, 127.5, 1e-12 * 127.5) << unit;
    }
    EXPECT_NEAR(scaled.R, plain.R, 1e-12) << unit;
    EXPECT_NEAR(scaled.Z, plain.Z, 1e-11) << unit;
    EXPECT_NEAR(scaled.p, plain.p, 1e-12) << unit;
  }
}

// Three places, each with two points (groups of identical rows), and the
// same times 0.6 with every second point a unit in its last
// place higher: points equal within rounding are at distance 0 in
// direction 0, as identical points are, and the hull is the triangle
// (0.875 at the exact places). The decimals gave distances of 4E-16 in
// directions of rounding and a hull walked round twice (twice the area).
TEST(Tneighbour, PointsEqualWithinRoundingCoincide) {
  const double px[] = {1.5, 2.5, 3}, py[] = {2.25, 1.75, 3.25};
  for (const double factor : {1.0, 0.6}) {
    std::vector<double> xs, ys;
    for (int k = 0; k < 6; ++k) {
      const double x = px[k % 3] * factor, y = py[k % 3] * factor;
      xs.push_back(k % 2 && factor != 1 ? std::nextafter(x, HUGE_VAL) : x);
      ys.push_back(k % 2 && factor != 1 ? std::nextafter(y, HUGE_VAL) : y);
    }
    const auto p = neighbourpoints(xs, ys);
    Tneighbour r;
    ASSERT_TRUE(nearestneighbours(p.x, p.y, p.n, Tneighbourarea::hull, Tneighbouredge::none, r)) << factor;
    EXPECT_NEAR(r.A, 0.875 * factor * factor, 1e-15) << factor;
    for (std::int32_t i = 1; i <= p.n; ++i) {
      EXPECT_EQ(r.nndists[i], 0.0) << factor << ' ' << i;
      EXPECT_EQ(r.nndirs[i], 0.0) << factor << ' ' << i;
    }
  }
}

TEST(Tneighbour, ExpectedCurve) {
  Tneighbour r;
  r.n = 10;
  r.delta = 0.5;  // lambda = 1
  TarrayD cx, cy;
  neighbourcurve(r, 0, 2, 4, cx, cy);
  ASSERT_EQ(cx.length(), 102);
  EXPECT_EQ(cx[1], 0);
  EXPECT_NEAR(cx[101], 2.2, 1e-12);
  EXPECT_NEAR(cy[51], 10 * 0.5 * 2 * M_PI * 1.1 * std::exp(-M_PI * 1.21), 1e-12);
  // The same in a unit near 1E-298, where lambda exceeds the range of
  // numbers: the counts are the same, the distances scaled.
  r.delta = 0.5 * 0x1p-990;
  TarrayD tx, ty;
  neighbourcurve(r, 0, 2 * 0x1p-990, 4, tx, ty);
  for (std::int32_t k = 1; k <= 101; ++k) {
    EXPECT_EQ(tx[k], cx[k] * 0x1p-990) << k;
    EXPECT_DOUBLE_EQ(ty[k], cy[k]) << k;
  }
}

}  // namespace
}  // namespace vemra
