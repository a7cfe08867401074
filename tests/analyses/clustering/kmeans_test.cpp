#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include <QString>

#include <analyses/clustering/kmeans.h>
#include <analyses/clustering/silhouette.h>
#include <numerics/runtimerandom.h>

#include "clusterfixture.h"

namespace vemra {
namespace {

using test::clustertable;
using test::ints1;
using test::mat1;

std::vector<int> kmeansvector(const TarrayI& c) { return std::vector<int>(c.begin() + 1, c.end()); }

// R: kmeans(x, centers = x[c(1, 6, 15), ], algorithm = "Lloyd", iter.max = 1e6)
// and with centers = x[c(1, 2), ]; cluster::silhouette(k$cluster, dist(x)).
TEST(Kmeans, LloydFromGivenRowsAsR) {
  const TarrayDD x = clustertable();
  const Tkmeansresult three = kmeanslloyd(x, 15, 2, 3, ints1({1, 6, 15}));
  EXPECT_EQ(test::firstseen(three.c), (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 1}));
  EXPECT_NEAR(three.wgss, 18.240833333333335, 1e-12);
  EXPECT_NEAR(three.totss, 210.81466666666668, 1e-12);
  const Tkmeansresult two = kmeanslloyd(x, 15, 2, 2, ints1({1, 2}));
  EXPECT_EQ(test::firstseen(two.c), (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}));
  EXPECT_NEAR(two.wgss, 91.858888888888885, 1e-12);
  // A seed row of zeros: the first pass measures the rows against it like
  // any other centroid, rather than keeping the zeros the cache starts
  // from, which would put every row in cluster 1 and end elsewhere
  // ({1, 4, 6}, {2, 5, 7}, {3} there).
  // R: kmeans(matrix(c(0, 7, 4, 2, 8, 1, 7)), centers = x[c(1, 6, 2), , drop = FALSE],
  //           algorithm = "Lloyd", iter.max = 1e6)
  const Tkmeansresult zero = kmeanslloyd(mat1(7, 1, {0, 7, 4, 2, 8, 1, 7}), 7, 1, 3, ints1({1, 6, 2}));
  EXPECT_EQ(kmeansvector(zero.c), (std::vector<int>{1, 3, 2, 2, 3, 1, 3}));
  EXPECT_NEAR(zero.wgss, 3.166666666666667, 1e-12);

  const TarrayDD d = test::euclideanmatrix(x);
  const TarrayD s = silhouettes(15, three.c, 3, [&d](std::int32_t i, TarrayD& out) {
    for (std::int32_t j = 1; j <= 15; ++j) out[j] = d[i][j];
  });
  const double R[15] = {0.797052491170652910, 0.795802843399200044, 0.752989548686744725, 0.749273727975496517,
                        0.746864905782588129, 0.761451530352665329, 0.731421227006918584, 0.746218996505082721,
                        0.628428984938038893, 0.743844768922744426, 0.807563915129825394, 0.732063171112900757,
                        0.758286213280695898, 0.670717275986901673, -0.010440083363220196};
  for (int i = 1; i <= 15; ++i) EXPECT_NEAR(s[i], R[i - 1], 1e-14) << i;
  EXPECT_NEAR(averagesilhouette(s, 15), 0.6941026344591491, 1e-14);
}

// A row as far from two centroids as from the other goes to the lower
// cluster in every unit: 0.2 lies 0.1 from 0.1 and 0.09999999999999998 from
// 0.3 in binary, which took it to the upper one.
TEST(Kmeans, ARowMidwayBetweenCentroidsGoesToTheLowerInEveryUnit) {
  for (const double unit : {1.0, 0.1, 0.7}) {
    const TarrayDD x = mat1(3, 1, {unit, QString::number(2 * unit).toDouble(), QString::number(3 * unit).toDouble()});
    EXPECT_EQ(kmeansvector(kmeanslloyd(x, 3, 1, 2, ints1({1, 3})).c), (std::vector<int>{1, 1, 2})) << unit;
  }
}

// Values near 1E140 (scaled by a power of two, so exactly) give the same
// partition and silhouettes: every row in a cluster and measured against
// the nearest other one, though their distances exceed any fixed bound of a
// search.
TEST(Kmeans, ValuesNear1E140KeepThePartitionAndSilhouettes) {
  const TarrayDD x = clustertable();
  TarrayDD huge = x;
  const double scale = std::ldexp(1.0, 465);  // about 1E140
  for (int i = 1; i <= 15; ++i)
    for (int j = 1; j <= 2; ++j) huge[i][j] = x[i][j] * scale;
  const Tkmeansresult plain = kmeanslloyd(x, 15, 2, 3, ints1({1, 6, 15}));
  const Tkmeansresult scaled = kmeanslloyd(huge, 15, 2, 3, ints1({1, 6, 15}));
  EXPECT_EQ(kmeansvector(scaled.c), kmeansvector(plain.c));
  EXPECT_EQ(scaled.wgss, plain.wgss * scale * scale);
  const TarrayDD d = test::euclideanmatrix(x);
  const TarrayD s = silhouettes(15, plain.c, 3, [&d](std::int32_t i, TarrayD& out) {
    for (std::int32_t j = 1; j <= 15; ++j) out[j] = d[i][j];
  });
  const TarrayD shuge = silhouettes(15, plain.c, 3, [&d, scale](std::int32_t i, TarrayD& out) {
    for (std::int32_t j = 1; j <= 15; ++j) out[j] = d[i][j] * scale;
  });
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(shuge[i], s[i]) << i;
}

// One cluster: one pass, wgss = totss, and every width 1 (no other cluster:
// b is beyond any distance).
TEST(Kmeans, OneCluster) {
  const TarrayDD x = mat1(3, 1, {0, 3, 9});
  const Tkmeansresult r = kmeanslloyd(x, 3, 1, 1, ints1({2}));
  EXPECT_EQ(r.c[1] + r.c[2] + r.c[3], 3);
  EXPECT_EQ(r.wgss, r.totss);
  EXPECT_EQ(r.totss, 42.0);
  const TarrayD s = silhouettes(3, r.c, 1, [&x](std::int32_t i, TarrayD& out) {
    for (std::int32_t j = 1; j <= 3; ++j) out[j] = std::fabs(x[i][1] - x[j][1]);
  });
  EXPECT_EQ(s[1], 1.0);
  EXPECT_EQ(s[3], 1.0);
  const TarrayD far = silhouettes(3, r.c, 1, [&x](std::int32_t i, TarrayD& out) {
    for (std::int32_t j = 1; j <= 3; ++j) out[j] = 1e100 * std::fabs(x[i][1] - x[j][1]);
  });
  EXPECT_EQ(far[1], 1.0);
}

// A row as far from its own cluster as from the next has a silhouette of 0:
// 0.2 between 0.1 and 3 x 0.1 (distances 0.1 and 0.10000000000000003) as 1
// between 0.5 and 1.5, not 2.2E-16.
TEST(Kmeans, ASilhouetteOfEqualMeanDistancesIsZero) {
  for (const double step : {0.5, 0.1}) {
    const TarrayD x = test::vec1({step, 2 * step, 3 * step});
    const TarrayD s = silhouettes(3, ints1({1, 1, 2}), 2, [&x](std::int32_t i, TarrayD& out) {
      for (std::int32_t j = 1; j <= 3; ++j) out[j] = std::fabs(x[i] - x[j]);
    });
    EXPECT_EQ(s[2], 0.0) << step;
    EXPECT_EQ(s[1], 0.5) << step;
  }
}

// A column of one value, 0.7 or 0.1 (no binary fraction), or 0.3 beside
// 0.1 + 0.2 (equal within rounding), has no spread within or about its
// clusters, as 0.5 has none: sums of squares of 0, not the rounding of the
// clusters' means or of the values.
TEST(Kmeans, AColumnOfOneValueHasNoSumsOfSquares) {
  for (const auto& [value, other] : {std::pair{0.5, 0.5}, {0.7, 0.7}, {0.1, 0.1}, {0.3, 0.1 + 0.2}}) {
    TarrayDD x(21, 2);
    for (int i = 1; i <= 20; ++i) x[i][1] = i % 3 ? value : other;
    const Tkmeansresult r = kmeanslloyd(x, 20, 1, 2, ints1({1, 2}));
    EXPECT_EQ(r.wgss, 0.0) << other;
    EXPECT_EQ(r.totss, 0.0) << other;
  }
}

// As many clusters as distinct rows leave no sum of squares within them
// (the window's F "inf"), rows equal within rounding (0.3 beside 0.1 + 0.2)
// as rows equal in binary (0.5), where their rounding gave an F of 7E33.
TEST(Kmeans, RowsEqualWithinRoundingLeaveNoSquaresWithinTheirCluster) {
  for (const auto& [value, other] : {std::pair{0.5, 0.5}, {0.3, 0.1 + 0.2}}) {
    const TarrayDD x = mat1(4, 2, {value, 1, other, 1, 5, 2, 5, 2});
    const Tkmeansresult r = kmeanslloyd(x, 4, 2, 2, ints1({1, 3}));
    EXPECT_EQ(kmeansvector(r.c), (std::vector<int>{1, 1, 2, 2})) << other;
    EXPECT_EQ(r.wgss, 0.0) << other;
  }
}

// A row halfway between two centroids joins the lower cluster number,
// whichever centroid that is.
TEST(Kmeans, ATieGoesToTheLowerCluster) {
  const TarrayDD x = mat1(3, 1, {0, 2, 1});
  EXPECT_EQ(kmeansvector(kmeanslloyd(x, 3, 1, 2, ints1({1, 2})).c), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(kmeansvector(kmeanslloyd(x, 3, 1, 2, ints1({2, 1})).c), (std::vector<int>{2, 1, 1}));
}

// Two seeds at one point: the higher cluster never gets a row, keeps its
// centroid and stays out of the sums of squares and the silhouettes.
TEST(Kmeans, AClusterWithoutRows) {
  const TarrayDD x = mat1(3, 2, {1, 1, 1, 1, 2, 2});
  const Tkmeansresult r = kmeanslloyd(x, 3, 2, 3, ints1({1, 3, 2}));
  EXPECT_EQ(kmeansvector(r.c), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(r.wgss, 0.0);
  const TarrayD s = silhouettes(3, r.c, 3, [&x](std::int32_t i, TarrayD& out) {
    for (std::int32_t j = 1; j <= 3; ++j) out[j] = std::hypot(x[i][1] - x[j][1], x[i][2] - x[j][2]);
  });
  EXPECT_EQ(s[1], 1.0);  // a = 0, b = sqrt(2)
  EXPECT_EQ(s[3], 0.0);  // alone
}

// The runtime generator's stream, written out: state := state * 134775813 + 1,
// a draw below n the upper half of state * n.
struct Tlcg {
  std::uint32_t state;
  std::int32_t next(std::int32_t n) {
    state = state * 134775813u + 1u;
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(state) * static_cast<std::uint32_t>(n)) >> 32);
  }
};

// Rows of zeros and rows equal to a chosen centroid are drawn again; after
// 1,000,000 rejections the next draw is taken whatever it is.
TEST(Kmeans, SeedingRejectsUntilItsCap) {
  const TarrayDD x = mat1(4, 2, {0, 0, 3, 1, 3, 1, 0, 0});
  setruntimeseed(77);
  const TarrayI seeds = kmeansseeds(x, 4, 2, 3);
  Tlcg lcg{77};
  std::int32_t first = lcg.next(4) + 1;
  while (first == 1 || first == 4) first = lcg.next(4) + 1;
  EXPECT_EQ(seeds[1], first);
  for (int k = 2; k <= 3; ++k) {
    for (int rejected = 0; rejected < 1000000; ++rejected) lcg.next(4);
    EXPECT_EQ(seeds[k], lcg.next(4) + 1) << k;
  }
  EXPECT_EQ(runtimeseed(), lcg.state);

  // A row equal within rounding to a chosen one (0.3 beside 0.1 + 0.2) is
  // drawn again as an equal row (0.5 beside 0.5) is: the same seeds from
  // the same draws.
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    setruntimeseed(seed);
    const TarrayI binary = kmeansseeds(mat1(3, 2, {0.5, 1, 0.5, 1, 5, 2}), 3, 2, 2);
    setruntimeseed(seed);
    const TarrayI decimal = kmeansseeds(mat1(3, 2, {0.3, 1, 0.1 + 0.2, 1, 5, 2}), 3, 2, 2);
    EXPECT_EQ(kmeansvector(decimal), kmeansvector(binary)) << seed;
  }

  // One cluster takes the first draw, a row of zeros included.
  setruntimeseed(77);
  Tlcg one{77};
  EXPECT_EQ(kmeansseeds(mat1(2, 1, {0, 0}), 2, 1, 1)[1], one.next(2) + 1);
  EXPECT_EQ(runtimeseed(), one.state);
}

}  // namespace
}  // namespace vemra
