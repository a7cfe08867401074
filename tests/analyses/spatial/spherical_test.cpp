#include <gtest/gtest.h>

#include <cmath>

#include <analyses/spatial/spherical.h>
#include <analyses/spatial/sphericaltext.h>
#include <analyses/spatial/sphericaldensity.h>

namespace vemra {
namespace {

// Six lines (trend, plunge) and the first four of them for the density grid.
const double sixlines[6][2] = {{120, 35}, {135, 50}, {100, 20}, {150, 40}, {110, 60}, {300, 10}};

Tspheremean meanof(int n, const double (*lines)[2]) {
  TarrayD colatitude(n + 1), azimuth(n + 1);
  for (int k = 1; k <= n; ++k) {
    colatitude[k] = (lines[k - 1][1] + 90) * M_PI / 180;
    azimuth[k] = lines[k - 1][0] * M_PI / 180;
  }
  return sphstat(colatitude, azimuth, n);
}

// Closed forms: a horizontal line on the circle, a vertical one at the
// centre, in both nets; a negative plunge as the opposite line.
TEST(Spherical, ProjectionsOfTheNet) {
  for (int projection : {equalarea, equalangle}) {
    double x = 0, y = 0;
    sphereproject(spheredirection(90, 0), projection, x, y);
    EXPECT_NEAR(x, 1, 1e-15);
    EXPECT_NEAR(y, 0, 1e-15);
    sphereproject(spheredirection(30, 90), projection, x, y);
    EXPECT_NEAR(std::hypot(x, y), 0, 1e-15);
    double ox = 0, oy = 0;
    sphereproject(spheredirection(200, -40), projection, x, y);
    sphereproject(spheredirection(20, 40), projection, ox, oy);
    EXPECT_NEAR(x, ox, 1e-15);
    EXPECT_NEAR(y, oy, 1e-15);
    // The inverse projection gives back the lower-hemisphere line.
    const std::array<double, 3> u = spherebproject(ox, oy, projection), v = spheredirection(20, 40);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(u[static_cast<std::size_t>(k)], v[static_cast<std::size_t>(k)], 1e-14);
  }
  double x = 0, y = 0;
  sphereproject(spheredirection(0, 45), equalarea, x, y);
  EXPECT_NEAR(y, std::sqrt(2.0) * std::sin(M_PI / 8), 1e-15);  // Lambert: sqrt(2) sin(45/2 degrees)
  sphereproject(spheredirection(0, 45), equalangle, x, y);
  EXPECT_NEAR(y, std::tan(M_PI / 8), 1e-15);  // stereographic: tan(45/2 degrees)
}

TEST(Spherical, FormatsAndMeanLabels) {
  double trend = 0, plunge = 0;
  sphereline(dipazimuthdip, 120, 30, trend, plunge);
  EXPECT_EQ(trend, 120);
  EXPECT_EQ(plunge, -60);  // the pole: trend 300, plunge 60 on the lower hemisphere
  sphereline(strikedip, 30, 30, trend, plunge);
  EXPECT_EQ(trend, 120);

  const double twice[2][2] = {{45, 30}, {45, 30}};
  const Tspheremean m = meanof(2, twice);
  EXPECT_EQ(spheremeantext(m, trendplunge), "45.0; 30.0");
  EXPECT_EQ(spheremeantext(m, dipazimuthdip), "45.0; 120.0");
  EXPECT_EQ(spheremeantext(m, strikedip), "-45.0; 120.0");
  const double opposite[2][2] = {{45, 30}, {225, -30}};
  EXPECT_EQ(spheremeantext(meanof(2, opposite), trendplunge), "0.0; -90.0");  // cancelling: no mean
  const double near[1][2] = {{245.3, 10}};
  EXPECT_EQ(spheremeantext(meanof(1, near), trendplunge), "245.0; 10.0");  // 3 significant digits
}

// numpy: T = X'X/n of the direction cosines, tau = numpy.linalg.eigh(T), S
// and S* by the formulas, scipy.special.gammaincc(2.5, S*/2) (n <= 50) and
// scipy.stats.chi2.sf(S, 5).
TEST(Spherical, BinghamAgreesWithNumPy) {
  const Tbingham b = binghamtest(meanof(6, sixlines).T, 6);
  EXPECT_NEAR(b.S, 15.906801781148278, 1e-11);
  EXPECT_NEAR(b.Sstar, 17.29583792585232, 1e-11);
  EXPECT_TRUE(b.starred);
  EXPECT_NEAR(b.p, 0.003971597582465919, 1e-8);
  // Many identical lines: S far above 30, S* undefined, p from S.
  const double same[1][2] = {{10, 10}};
  TarrayD colatitude(61), azimuth(61);
  for (int k = 1; k <= 60; ++k) {
    colatitude[k] = (same[0][1] + 90) * M_PI / 180;
    azimuth[k] = same[0][0] * M_PI / 180;
  }
  const Tbingham big = binghamtest(sphstat(colatitude, azimuth, 60).T, 60);
  EXPECT_FALSE(big.starred);
  EXPECT_NEAR(big.S, 7.5 * 60 * (1 - 1.0 / 3), 1e-9);
}

// A numpy loop over the same 70 x 70 grid (sph.py): three cells and the
// maximum for each smoothing. NumPy's cells [35, 35], [50, 20] and [45, 30]
// count from 0, ours from 1.
TEST(Spherical, KambGridAgreesWithNumPy) {
  std::vector<std::array<double, 3>> data;
  for (int k = 0; k < 4; ++k) data.push_back(spheredirection(sixlines[k][0], sixlines[k][1]));
  struct Tcase {
    int smoothing, projection;
    double c1, c2, c3, maximum;
  };
  for (const Tcase& c : {Tcase{1, 1, 2.928161390810646, 7.386190396087417, 6.270174718790747, 7.470275090659913},
                         Tcase{2, 1, 2.1329365255202952, 10.449311160461871, 7.681547100687637, 10.618573888598904},
                         Tcase{3, 2, 1.761868142211854, 5.897808671947402, 5.590035131873744, 6.426339388748784}}) {
    const Tkambgrid k = GridKamb(data, 3.0, c.smoothing, c.projection, 70);
    EXPECT_NEAR(k.grid[36][36], c.c1, 1e-11);
    EXPECT_NEAR(k.grid[51][21], c.c2, 1e-11);
    EXPECT_NEAR(k.grid[46][31], c.c3, 1e-11);
    EXPECT_NEAR(k.maximum, c.maximum, 1e-11);
  }
  // Axes: a line and its reverse count as two identical lines.
  const std::vector<std::array<double, 3>> pair = {spheredirection(40, 20), spheredirection(220, -20)};
  const std::vector<std::array<double, 3>> twin = {spheredirection(40, 20), spheredirection(40, 20)};
  const Tkambgrid a = GridKamb(pair, 3.0, 1, 1, 70), b = GridKamb(twin, 3.0, 1, 1, 70);
  for (int i = 1; i <= 70; i += 7)
    for (int j = 1; j <= 70; j += 7) EXPECT_NEAR(a.grid[i][j], b.grid[i][j], 1e-12);
}

// A 3 x 3 grid over (-90, -90)-(90, 90): the level through the centre value
// gives the centre once per cell that starts an edge there; clipping.
TEST(Spherical, ContoursAndClipping) {
  TarrayDD grid(4, 4);
  grid[2][2] = 4;
  const std::vector<QLineF> ring = ContourGrid(grid, 3, -90, -90, 90, 90, 2);
  ASSERT_EQ(ring.size(), 4u);
  for (const QLineF& s : ring) {
    EXPECT_NEAR(std::hypot(s.x1(), s.y1()), 45, 1e-12);
    EXPECT_NEAR(std::hypot(s.x2(), s.y2()), 45, 1e-12);
  }
  double x = 0, y = 0;
  EXPECT_TRUE(Interpolate(0, 0, 2, 1, 0, 5, 2, x, y));   // the level at the first end
  EXPECT_FALSE(Interpolate(0, 0, 5, 1, 0, 2, 2, x, y));  // at the second end: not this edge's
  EXPECT_FALSE(Interpolate(0, 0, 5, 1, 0, 6, 2, x, y));  // both ends above

  double x1 = 0, y1 = 0, x2 = 200, y2 = 0;  // leaves the circle: ends on it
  ASSERT_TRUE(ClipLineCircle(x1, y1, x2, y2, 90));
  EXPECT_NEAR(x2, 90, 1e-12);
  EXPECT_EQ(x1, 0);
  x1 = 100, y1 = 100, x2 = 120, y2 = 80;  // wholly outside
  EXPECT_FALSE(ClipLineCircle(x1, y1, x2, y2, 90));
  x1 = -200, y1 = 10, x2 = 200, y2 = 10;  // across: both ends move
  ASSERT_TRUE(ClipLineCircle(x1, y1, x2, y2, 90));
  EXPECT_NEAR(std::hypot(x1, y1), 90, 1e-12);
  EXPECT_NEAR(std::hypot(x2, y2), 90, 1e-12);
}

}  // namespace
}  // namespace vemra
