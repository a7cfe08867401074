#include <QThreadPool>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <analyses/clustering/isomap.h>
#include <numerics/runpool.h>

#include "clusterfixture.h"

namespace vemra {
namespace {

using test::clustertable;
using test::mat1;

// Expects the principal coordinates (the grid's components times the root of
// their eigenvalue) to equal the reference up to the sign of each axis.
void expectcoordinates(const Tisomapresult& r, const std::vector<std::vector<double>>& reference) {
  for (int c = 1; c <= 2; ++c) {
    const double root = std::sqrt(r.d[c]);
    const double sign = r.ordvecs[1][c] * reference[0][c - 1] < 0 ? -1 : 1;
    for (std::size_t i = 0; i < reference.size(); ++i) {
      EXPECT_NEAR(sign * r.coordinates[i + 1][c], reference[i][c - 1], 1e-8) << i + 1 << " " << c;
      EXPECT_NEAR(r.coordinates[i + 1][c], root * r.ordvecs[i + 1][c], 1e-12) << i + 1 << " " << c;
    }
  }
}

// scikit-learn: Isomap(n_neighbors = k, n_components = 2,
// metric = "precomputed").fit_transform(d); with 14 neighbours every pair is
// joined and the result is classical scaling (cmdscale).
TEST(Isomap, AsScikitLearn) {
  const TarrayDD d = test::euclideanmatrix(clustertable());
  expectcoordinates(isomap(d, 15, 5, {}),
                    {{-4.9984424259240710, -0.83278906504348627}, {-4.8124551501100754, -0.78889165459081867},
                     {-4.7535210042190261, -0.74646906457035145}, {-4.0863932483952432, -0.62158518662478224},
                     {-5.5584344764636260, -0.95580538243698621}, {0.27828358096466460, 1.4267565080295141},
                     {0.76495340943909951, 0.60360653993411340}, {1.1939218414625106, 2.7620212006987828},
                     {0.0012235232499885975, 0.32974466930323665}, {0.90118744750636959, 3.5106485211792138},
                     {5.9545916571044151, -1.4579188168040669}, {5.8283084723511305, -2.2491217042020022},
                     {6.1076433845970470, -0.53417650689230112}, {4.9609032293962256, -0.35937670698452540},
                     {-1.7817702409594069, -0.086643350995538007}});
  const Tisomapresult all = isomap(d, 15, 14, {});
  expectcoordinates(all, {{-3.9976097351682505, -1.1036931763448785}, {-3.5168660071176383, -1.3463564573331586},
                          {-4.144751690734403, -0.48859217251528736}, {-3.0662744725673097, -0.7833579946429079},
                          {-3.876519050171772, -2.017660925232708}, {0.34331423006042294, 2.6334687318554297},
                          {0.8802614221810001, 1.8840104522468664}, {1.6991897566420193, 3.2179356311894116},
                          {-0.02502256985027074, 1.8625420156031325}, {1.352803304370377, 3.850404148732116},
                          {4.0023223265517185, -2.604055468547959}, {3.2528640469431562, -3.141002660668538},
                          {4.777831876729954, -1.7682415313691433}, {3.8337119343418355, -1.0836704726870983},
                          {-1.515255372210841, 0.8882698797147234}});
  for (int k = 1; k <= 14; ++k) EXPECT_GE(all.d[k], all.d[k + 1]);
  double norm = 0;
  for (int i = 1; i <= 15; ++i) norm += all.ordvecs[i][1] * all.ordvecs[i][1];
  EXPECT_NEAR(norm, 1.0, 1e-12);  // the grid's unit eigenvectors
}

// Two groups far apart with 2 neighbours: no path joins them, their
// distance stays infinite and the scaling is not done (2147483647 for no path
// put the groups 1e9 apart on axis 1 and left axis 2 to rounding); 3
// neighbours join them. Values near 1e140 join as well as small ones (their
// distances lay above 2147483647, which made them no neighbours at all).
TEST(Isomap, ADisconnectedGraphIsNotScaled) {
  const TarrayDD d = test::euclideanmatrix(mat1(6, 1, {0, 1, 2, 100, 101, 102}));
  const TarrayDD G = geodesicdistances(d, 6, 2, {});
  EXPECT_EQ(G[1][4], std::numeric_limits<double>::infinity());
  EXPECT_EQ(G[6][3], std::numeric_limits<double>::infinity());
  EXPECT_EQ(G[1][3], 2.0);
  EXPECT_FALSE(isomap(d, 6, 2, {}).connected);
  const Tisomapresult joined = isomap(d, 6, 3, {});
  EXPECT_TRUE(joined.connected);
  EXPECT_NEAR(joined.d[1], 15004, 1e-8);  // sum of (x - 51)^2: the points on their line
  const TarrayDD huge = test::euclideanmatrix(mat1(6, 1, {0, 1e140, 2e140, 100e140, 101e140, 102e140}));
  const Tisomapresult far = isomap(huge, 6, 3, {});
  EXPECT_TRUE(far.connected);
  EXPECT_NEAR(far.d[1], 15004e280, 1e-10 * 15004e280);
}

// The distances times 1E-298, whose squares underflow: the same
// eigenvectors, and the coordinates and eigenvalues in that unit (the
// eigenvalues, near 1E-594, beyond the range of numbers: 0).
TEST(Isomap, TheSameCoordinatesInAnyUnit) {
  const TarrayDD d = test::euclideanmatrix(clustertable());
  TarrayDD tiny = d;
  for (int i = 1; i <= 15; ++i)
    for (int j = 1; j <= 15; ++j) tiny[i][j] *= 1e-298;
  const Tisomapresult own = isomap(d, 15, 5, {}), scaled = isomap(tiny, 15, 5, {});
  for (int i = 1; i <= 15; ++i)
    for (int c = 1; c <= 2; ++c) {
      EXPECT_NEAR(scaled.ordvecs[i][c], own.ordvecs[i][c], 1e-9) << i << " " << c;
      EXPECT_NEAR(scaled.coordinates[i][c], own.coordinates[i][c] * 1e-298, 1e-9 * 1e-298) << i << " " << c;
    }
  EXPECT_EQ(scaled.d[1], 0.0);
}

// Rows on a line, typed in any unit, and two rows alternating leave the
// second axis without variance: its eigenvalue is 0, and so are its
// coordinates and its components (a direction without variance has none),
// where rounding left an eigenvalue near 1E-15, coordinates near 1E-8 and
// components of a direction that rounding chose. A component that is 0 in
// exact arithmetic (the row at the centre of the line) is 0.
TEST(Isomap, RowsOnALineHaveNoSecondAxis) {
  const TarrayDD data[] = {mat1(5, 2, {1, 0.5, 2, 0.5, 3, 0.5, 4, 0.5, 5, 0.5}),
                           mat1(5, 2, {0.7, 0.35, 1.4, 0.35, 2.1, 0.35, 2.8, 0.35, 3.5, 0.35}),
                           mat1(5, 2, {0.1, 0.05, 0.2, 0.05, 0.3, 0.05, 0.4, 0.05, 0.5, 0.05}),
                           mat1(6, 2, {2, 4, 1, 32, 2, 4, 1, 32, 2, 4, 1, 32}),
                           mat1(6, 2, {0.2, 0.4, 0.1, 3.2, 0.2, 0.4, 0.1, 3.2, 0.2, 0.4, 0.1, 3.2})};
  for (const TarrayDD& x : data) {
    const std::int32_t n = static_cast<std::int32_t>(x.length() - 1);
    SCOPED_TRACE(testing::Message() << x[1][1] << " " << n);
    const Tisomapresult r = isomap(test::euclideanmatrix(x), n, n - 1, {});
    EXPECT_GT(r.d[1], 0.0);
    EXPECT_EQ(r.d[2], 0.0);
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(r.coordinates[i][2], 0.0) << i;
      EXPECT_EQ(r.ordvecs[i][2], 0.0) << i;
    }
    if (n == 5) {
      EXPECT_EQ(r.ordvecs[3][1], 0.0);
    }
  }
}

// All shortest paths with the rows of each round in parallel equal the
// rounds written out in order, on 1 and 8 threads, negative distances (and
// so negative cycles) included. With n - 1 neighbours every pair is joined,
// the later row's choice setting both cells.
TEST(Isomap, ShortestPathsOnAnyThreads) {
  constexpr int n = 40;
  TarrayDD d(n + 1, n + 1);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) d[i][j] = i == j ? 0 : std::fabs(std::sin(0.7 * i + 1.9 * j)) * (j == 7 ? -0.1 : 10);
  TarrayDD expected(n + 1, n + 1);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j < i; ++j) expected[i][j] = expected[j][i] = d[i][j];
  for (int m = 1; m <= n; ++m)
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j)
        if (expected[i][m] + expected[m][j] < expected[i][j]) expected[i][j] = expected[i][m] + expected[m][j];
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  for (int count : {1, 8}) {
    pool->setMaxThreadCount(count);
    const TarrayDD G = geodesicdistances(d, n, n - 1, {});
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) EXPECT_EQ(G[i][j], expected[i][j]) << count << " " << i << " " << j;
  }
  pool->setMaxThreadCount(threads);
}

}  // namespace
}  // namespace vemra
