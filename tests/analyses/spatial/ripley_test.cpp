#include <gtest/gtest.h>

#include <cmath>

#include <analyses/spatial/pointpattern.h>
#include <analyses/spatial/ripley.h>
#include <numerics/random.h>

namespace vemra {
namespace {

// n points drawn uniformly over width x height from the program's generator
// seeded with seed, in their widened rectangle.
Tpointpattern seededpattern(std::int32_t seed, std::int32_t n, double width, double height) {
  seedrandom(seed);
  Tpointpattern p;
  p.n = n;
  p.x.setlength(n + 1);
  p.y.setlength(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    p.x[i] = width * randomuniform();
    p.y[i] = height * randomuniform();
  }
  const Tpointextent e = pointextent(p.x, p.y, n);
  p.minx = e.xmin, p.maxx = e.xmax, p.miny = e.ymin, p.maxy = e.ymax;
  EXPECT_TRUE(pointrectangle(p));
  return p;
}

double total(const TarrayD& values, std::int32_t count) {
  double sum = 0;
  for (std::int32_t l = 1; l <= count; ++l) sum += values[l];
  return sum;
}

// The values K had when each point's neighbours were sorted by distance
// before summing; the sums must stay the same to the last bit. Witness:
// spatstat.explore 3.0.6 Kest(X, r = c(0, d), correction = "isotropic") on
// the same 2000 points and rectangle, times (n - 1) / n (spatstat divides by
// n (n - 1)), agrees to 3e-15 relative at every distance.
TEST(Tripleyk, KeepsEveryValueOfTwoThousandPointsToTheBit) {
  const Tpointpattern p = seededpattern(7, 2000, 100, 60);
  const TarrayD d = ripleydistances(p, ripleybins);
  TarrayD k;
  ripleyk(p.x, p.y, p.n, p, p.A, d, ripleybins, k);
  const std::pair<std::int32_t, double> expected[] = {{1, 0.27338971903665699},  {10, 28.861946113457542},
                                                      {25, 177.94858227796362},  {50, 707.24502300929566},
                                                      {75, 1584.6983393774071},  {100, 2817.1629812772221}};
  for (const auto& [l, value] : expected) EXPECT_EQ(k[l], value) << "d(" << l << ")";
  EXPECT_EQ(total(k, ripleybins), 95450.640261288718);
}

// A 6 x 4 lattice of unit spacing, with distances that fall on the
// neighbours' own distances 1, sqrt 2 and sqrt 5 and between them: a
// neighbour counts only at a distance beyond its own.
TEST(Tripleyk, CountsLatticeNeighboursOnlyBeyondTheirDistance) {
  Tpointpattern p;
  p.n = 24;
  p.x.setlength(25);
  p.y.setlength(25);
  for (std::int32_t i = 0; i < 24; ++i) {
    p.x[i + 1] = i % 6;
    p.y[i + 1] = i / 6;
  }
  p.minx = 0, p.maxx = 5, p.miny = 0, p.maxy = 3;
  ASSERT_TRUE(pointrectangle(p));
  const double distances[] = {0.5, 1, 1.2, std::sqrt(2.0), 2, 2.2, std::sqrt(5.0), 2.9};
  TarrayD d(9), k;
  for (std::int32_t l = 1; l <= 8; ++l) d[l] = distances[l - 1];
  ripleyk(p.x, p.y, p.n, p, p.A, d, 8, k);
  const double expected[] = {0,  0, 3.5444425926321905, 3.5444425926321905, 6.8793242698382375, 10.560481391994234,
                             10.560481391994234, 21.619327810287846};
  for (std::int32_t l = 1; l <= 8; ++l) EXPECT_EQ(k[l], expected[l - 1]) << "d = " << d[l];
}

// The envelope of 400 seeded patterns of 150 points, as before to the bit.
TEST(Tripleyk, KeepsTheEnvelopeOfSeededPatternsToTheBit) {
  const Tpointpattern p = seededpattern(3, 150, 40, 70);
  const TarrayD d = ripleydistances(p, ripleybins);
  seedrandom(9);
  const Tripleyenvelope e = ripleyenvelope(p, p.A, d, ripleybins, [](int) {}, true);
  const double expected[][3] = {{5, 1.4738458597217092, 4.9128195324056971},
                                {50, 291.96263443960476, 333.51972591862238},
                                {100, 1187.5542133739727, 1307.485303409562}};
  for (const auto& [l, lo, hi] : expected) {
    EXPECT_EQ(e.kdlo[std::int32_t(l)], lo) << "d(" << l << ")";
    EXPECT_EQ(e.kdhi[std::int32_t(l)], hi) << "d(" << l << ")";
  }
  EXPECT_EQ(total(e.kdlo, ripleybins), 39828.654191545204);
  EXPECT_EQ(total(e.kdhi, ripleybins), 44642.960470960665);
}

}  // namespace
}  // namespace vemra
