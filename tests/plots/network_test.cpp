#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "../support/scripteddialogs.h"

#include <numerics/runtimerandom.h>
#include <numerics/distfailures.h>
#include <plots/networklayout.h>
#include <plots/networkplot.h>
#include <plots/networksimilarity.h>
#include <plots/networkstats.h>

namespace vemra {
namespace {

// A symmetric similarity matrix of n rows, 100 on the diagonal and on the
// listed pairs (1-based), 0 elsewhere.
TarrayDD linkedpairs(std::int32_t n, std::initializer_list<std::pair<int, int>> pairs) {
  TarrayDD c(n + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i) c[i][i] = 100;
  for (auto [i, j] : pairs) c[i][j] = c[j][i] = 100;
  return c;
}

TEST(NetworkSimilarity, RescalingAndTheEdgeTest) {
  TarrayDD c(3, 3);
  c[1][1] = c[2][2] = 0;
  c[1][2] = c[2][1] = -4;
  rescalesimilarity(c, 2);
  EXPECT_EQ(c[1][1], 100);
  EXPECT_EQ(c[1][2], 0);
  // Equal similarities everywhere: every entry 100, so every pair is linked.
  TarrayDD same(3, 3);
  same[1][1] = same[1][2] = same[2][1] = same[2][2] = 0.5;
  rescalesimilarity(same, 2);
  EXPECT_EQ(same[1][2], 100);
  // So are similarities equal within rounding: the cosines of parallel rows
  // of decimals (1 beside 0.9999999999999998) link every pair, as those of
  // halves do, rather than a pattern of rounding stretched to 0..100.
  for (const double unit : {0.5, 0.1, 0.7}) {
    Tmyarray rows;
    rows.numrows = 3;
    rows.numcolumns = 3;
    rows.arr = TarrayDD(4, 4);
    const double cells[3][3] = {{1, 2, 3}, {3, 6, 9}, {7, 14, 21}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) rows.arr[i + 1][j + 1] = QString::number(cells[i][j] * unit, 'g', 12).toDouble();
    const Tnetworksimilarity parallel = networksimilarity(Tdistanceitem::cosine, rows, Tmixedchoice());
    ASSERT_EQ(parallel.refusal, QString());
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) EXPECT_EQ(parallel.carr[i][j], 100) << unit << " " << i << " " << j;
  }

  // A cut-off equal to a rescaled value joins the pair ("at least").
  TarrayDD t(4, 4);
  t[2][1] = t[1][2] = 40;
  t[3][1] = t[1][3] = 39.999;
  TarrayI card;
  std::int32_t maxcard = 0;
  networkcardinality(t, 3, 40, card, maxcard);
  EXPECT_EQ(card[1], 1);
  EXPECT_EQ(card[3], 0);
  EXPECT_EQ(maxcard, 1);
  networkcardinality(t, 3, 100, card, maxcard);
  EXPECT_EQ(maxcard, 1);  // at least 1 without any edge

  // Rows a step apart on a line are at 50 % of the largest distance from
  // their neighbours, which a cut-off of 50 links in every unit: decimals
  // leave a pair a few eps below 50 (0.4 - 0.3 is 0.10000000000000003).
  for (const double unit : {1.0, 0.1, 0.7}) {
    Tmyarray rows;
    rows.numrows = 3;
    rows.numcolumns = 1;
    rows.arr = TarrayDD(4, 2);
    for (int i = 1; i <= 3; ++i) rows.arr[i][1] = QString::number((i + 1) * unit, 'g', 12).toDouble();
    const Tnetworksimilarity line = networksimilarity(Tdistanceitem::euclidean, rows, Tmixedchoice());
    ASSERT_EQ(line.refusal, QString());
    networkcardinality(line.carr, 3, 50, card, maxcard);
    EXPECT_EQ(card[1], 1) << unit;
    EXPECT_EQ(card[2], 2) << unit;
    EXPECT_EQ(card[3], 1) << unit;
  }
}

// The similarity hands back the words of its failures and shows nothing: the
// items it words itself (Gower and the sequence measures) after Jukes-Cantor's
// own words, the others with their builder's, "Mixed" after the words of the
// groups it dropped.
TEST(NetworkSimilarity, FailuresComeBackAsWords) {
  Tmyarray rows;
  // Rows 1 and 2 differ at every site (p = 1); row 3 shares nothing known with row 1.
  rows.arr = TarrayDD(4, 5);
  const double cells[3][4] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {missingvalue, missingvalue, missingvalue, missingvalue}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) rows.arr[i][j] = cells[i - 1][j - 1];
  rows.numrows = 2;
  rows.numcolumns = 4;
  rows.datatypes = QStringList(4, QStringLiteral("Nominal"));
  const QString jukescantor = QStringLiteral("Undefined Jukes-Cantor distance (p>0.75)");
  struct Tcase {
    Tdistanceitem item;
    std::int32_t numrows;
    Tmixedchoice mixed;
    QStringList warnings;
    QString refusal;
  };
  const Tcase cases[] = {
      {Tdistanceitem::jukescantor, 2, {}, {jukescantor},
       "Similarity index Jukes-Cantor cannot be computed for these data"},
      {Tdistanceitem::hamming, 3, {}, {}, "Similarity index Hamming/p-distance cannot be computed for these data"},
      {Tdistanceitem::euclidean, 3, {}, {}, "Matrix contains pairs of rows with no common known values"},
      {Tdistanceitem::mixed, 2, {0, 0, 1, 0}, {jukescantor}, "Matrix contains too many unknowns"},
      {Tdistanceitem::userdistance, 3, {}, {}, "User-supplied matrix must have at least as many columns as rows"},
  };
  for (const Tcase& c : cases) {
    test::TdialogScope scope;
    rows.numrows = c.numrows;
    if (c.item == Tdistanceitem::userdistance) rows.numcolumns = 2;
    const Tnetworksimilarity r = networksimilarity(c.item, rows, c.mixed);
    EXPECT_EQ(r.warnings, c.warnings) << c.refusal.toStdString();
    EXPECT_EQ(r.refusal, c.refusal);
    EXPECT_TRUE(scope.dialogs.errors().isEmpty()) << c.refusal.toStdString();
  }
  rows.numrows = 2;
  rows.numcolumns = 4;
  const Tnetworksimilarity hamming = networksimilarity(Tdistanceitem::hamming, rows, {});
  EXPECT_TRUE(hamming.refusal.isEmpty());
  EXPECT_EQ(hamming.carr[1][1], 100);
  EXPECT_EQ(hamming.carr[1][2], 0);
}

TEST(NetworkLayouts, CircleAndRescaling) {
  TarrayD x, y;
  circularlayout(2, x, y);
  EXPECT_DOUBLE_EQ(x[1], 1);
  EXPECT_DOUBLE_EQ(y[1], 0);
  EXPECT_DOUBLE_EQ(x[2], -1);
  EXPECT_NEAR(y[2], 0, 1e-15);
  // A coordinate equal for all nodes becomes 0.
  TarrayD a{0, 3, 5, 4}, b{0, 2, 2, 2};
  rescalelayout(a, b, 3);
  EXPECT_EQ(a[1], -1);
  EXPECT_EQ(a[2], 1);
  EXPECT_EQ(a[3], 0);
  EXPECT_EQ(b[2], 0);
}

// The arc between two points of the unit circle crosses it at right angles:
// both points lie on it, and its radius meets the unit radius there at 90 degrees.
TEST(NetworkLayouts, OrthogonalArc) {
  const double xi = std::cos(0.3), yi = std::sin(0.3), xj = std::cos(2.0), yj = std::sin(2.0);
  const Tnetworkarc c = orthogonalarc(xi, yi, xj, yj);
  EXPECT_NEAR(std::hypot(xi - c.a, yi - c.b), c.r, 1e-12);
  EXPECT_NEAR(std::hypot(xj - c.a, yj - c.b), c.r, 1e-12);
  EXPECT_NEAR(c.a * c.a + c.b * c.b, c.r * c.r + 1, 1e-12);
  EXPECT_LT(c.t2 - c.t1, std::numbers::pi);
}

TEST(NetworkLayouts, ForceDirectedStaysInTheFrameAndAgreesOnAllCores) {
  const TarrayDD c = linkedpairs(30, {{1, 2}, {2, 3}, {3, 4}, {10, 11}, {11, 12}, {20, 30}});
  TarrayDD data(31, 5);
  for (std::int32_t i = 1; i <= 30; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) data[i][j] = (i * j) % 3 == 0 ? 1 : 0;
  for (bool bi : {false, true}) {
    TarrayD x1, y1, x8, y8;
    setruntimeseed(12345);
    if (bi)
      bipartitefruchtermanlayout(data, 30, 4, x1, y1, false);
    else
      fruchtermanlayout(c, 30, 50, x1, y1, false);
    setruntimeseed(12345);
    if (bi)
      bipartitefruchtermanlayout(data, 30, 4, x8, y8, true);
    else
      fruchtermanlayout(c, 30, 50, x8, y8, true);
    const std::int32_t n = bi ? 34 : 30;
    double xmin = 2, xmax = -2, ymin = 2, ymax = -2;
    for (std::int32_t i = 1; i <= n; ++i) {
      EXPECT_EQ(x1[i], x8[i]) << i;
      EXPECT_EQ(y1[i], y8[i]) << i;
      xmin = std::min(xmin, x1[i]);
      xmax = std::max(xmax, x1[i]);
      ymin = std::min(ymin, y1[i]);
      ymax = std::max(ymax, y1[i]);
    }
    EXPECT_EQ(xmin, -1);
    EXPECT_EQ(xmax, 1);
    EXPECT_EQ(ymin, -1);
    EXPECT_EQ(ymax, 1);
  }
}

// R: d <- as.matrix(dist(X)); carr <- (max(d) - d) * 100 / max(d);
// p <- cmdscale(100 - carr, k = 2), each axis rescaled to -1..1.
TEST(NetworkLayouts, PrincipalCoordinatesMatchCmdscale) {
  const double s[6][6] = {
      {100, 65.900283026476330, 33.527414288574633, 78.433445359312316, 17.877006590653139, 62.645631618118578},
      {65.900283026476330, 100, 16.473093041544317, 54.250428900218601, 11.078817235789943, 65.900283026476330},
      {33.527414288574633, 16.473093041544317, 100, 17.877006590653139, 35.300336077936954, 30.116375807829211},
      {78.433445359312316, 54.250428900218601, 17.877006590653139, 100, 12.396240921686680, 42.940259784254430},
      {17.877006590653139, 11.078817235789943, 35.300336077936954, 12.396240921686680, 100, 0},
      {62.645631618118578, 65.900283026476330, 30.116375807829211, 42.940259784254430, 0, 100}};
  const double px[6] = {-0.74346176959782384, -0.96990417359691716, 0.48692353919564679, -0.84163505839582820, 1, -1};
  const double py[6] = {0.34968040174314341, 0.49129380203366457, -1, 0.99129380203366724, 1, -0.65031959825685881};
  TarrayDD c(7, 7);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) c[i + 1][j + 1] = s[i][j];
  TarrayD x, y;
  ASSERT_EQ(pcolayout(c, 6, x, y).refusal, QString());
  // Up to the sign of each axis: a flipped axis rescales to the negated values.
  const double fx = x[5] > 0 ? 1 : -1, fy = y[5] > 0 ? 1 : -1;
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(fx * x[i + 1], px[i], 1e-9) << i;
    EXPECT_NEAR(fy * y[i + 1], py[i], 1e-9) << i;
  }
}

// Rows on a line have one principal coordinate: the second axis, whose
// eigenvalue is 0 in exact arithmetic, places every node at 0 rather than
// stretching an eigenvalue of rounding to -1..1. Rows at 0, 1, 3 and 7
// (times 0.25 or 0.1) on the line; the first axis rescales their places.
TEST(NetworkLayouts, PrincipalCoordinatesOfRowsOnALine) {
  const double places[4] = {0, 1, 3, 7};
  for (const double unit : {0.25, 0.1, 0.7}) {
    TarrayDD c(5, 5);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) c[i + 1][j + 1] = 100 - 100 * std::fabs(places[i] - places[j]) * unit / (7 * unit);
    TarrayD x, y;
    ASSERT_EQ(pcolayout(c, 4, x, y).refusal, QString());
    const double sign = x[4] > 0 ? 1 : -1;
    for (int i = 1; i <= 4; ++i) {
      EXPECT_NEAR(sign * x[i], 2 * places[i - 1] / 7 - 1, 1e-12) << unit << " " << i;
      EXPECT_EQ(y[i], 0) << unit << " " << i;
    }
  }
}

// Path statistics checked with scipy.sparse.csgraph.floyd_warshall
// (unweighted); the cluster coefficient counts nodes with fewer than two
// neighbours as 1.
TEST(NetworkStatistics, PathsAndClusters) {
  struct Tcase {
    TarrayDD c;
    std::int32_t n;
    std::int32_t edges;
    double density, diameter, radius, pathlength, cluster;
  } cases[] = {
      {linkedpairs(5, {{1, 2}, {2, 3}, {1, 3}, {3, 4}, {4, 5}}), 5, 5, 0.5, 3, 2, 1.7, (3 + 1.0 / 3) / 5},
      {linkedpairs(2, {{1, 2}}), 2, 1, 1, 1, 1, 1, 1},
      {linkedpairs(3, {{1, 2}, {2, 3}, {1, 3}}), 3, 3, 1, 1, 1, 1, 1},
      {linkedpairs(3, {{1, 2}, {2, 3}}), 3, 2, 2.0 / 3, 2, 1, 4.0 / 3, 2.0 / 3},
  };
  for (const Tcase& t : cases) {
    TarrayI card;
    std::int32_t maxcard;
    networkcardinality(t.c, t.n, 50, card, maxcard);
    const Tnetworkstats s = networkstatistics(t.c, t.n, 50, card);
    EXPECT_EQ(s.edges, t.edges);
    EXPECT_DOUBLE_EQ(s.density, t.density);
    EXPECT_DOUBLE_EQ(s.neighbours, 2.0 * t.edges / t.n);
    EXPECT_EQ(s.diameter, t.diameter);
    EXPECT_EQ(s.radius, t.radius);
    EXPECT_DOUBLE_EQ(s.pathlength, t.pathlength);
    EXPECT_DOUBLE_EQ(s.cluster, t.cluster);
  }
}

// A user-supplied matrix need not be symmetric, and its diagonal may lie
// below the cut-off: the cluster coefficient counts, for each node, the
// ordered pairs of its distinct neighbours with the first linked to the
// second, row by row as the matrix says. 130 nodes span three words of bits.
TEST(NetworkStatistics, ClusterCoefficientOfAnAsymmetricMatrix) {
  const std::int32_t n = 130;
  TarrayDD c(n + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) c[i][j] = (i * 7919 + j * 104729 + i * j) % 100;
  double expected = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    std::vector<std::int32_t> near;
    for (std::int32_t j = 1; j <= n; ++j)
      if (j != i && c[i][j] >= 60) near.push_back(j);
    double joined = 0;
    for (std::int32_t j : near)
      for (std::int32_t q : near) joined += q != j && c[j][q] >= 60;
    expected += near.size() < 2 ? 1 : joined / (near.size() * (near.size() - 1.0));
  }
  expected /= n;
  TarrayI card;
  std::int32_t maxcard;
  networkcardinality(c, n, 60, card, maxcard);
  for (bool parallel : {false, true}) EXPECT_EQ(networkstatistics(c, n, 60, card, parallel).cluster, expected);
}

// Hop counts of a directed, sparse graph of 150 nodes (three words of bits)
// with nodes out of reach, against the Floyd-Warshall recurrence written out
// here, on one thread and on all cores.
TEST(NetworkStatistics, HopCountsAgreeWithFloydWarshall) {
  const std::int32_t n = 150;
  TarrayDD c(n + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) c[i][j] = (i * 7919 + j * 104729 + i * j) % 100 >= 97 && i <= 140 ? 80 : 10;
  TarrayDD expected(n + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) expected[i][j] = i == j ? 0 : c[i][j] >= 50 ? 1 : 2147483647.0;
  for (std::int32_t p = 1; p <= n; ++p)
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) expected[i][j] = std::min(expected[i][j], expected[i][p] + expected[p][j]);
  double longest = 0;
  for (bool parallel : {false, true}) {
    TarrayDD d;
    networkpaths(c, n, 50, d, parallel);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) {
        ASSERT_EQ(d[i][j], expected[i][j]) << i << " " << j;
        if (d[i][j] < 1e6) longest = std::max(longest, d[i][j]);
      }
  }
  EXPECT_GE(longest, 3);  // paths of several hops, not only links
}

TEST(NetworkStatistics, DisconnectedGraphText) {
  const TarrayDD c = linkedpairs(3, {{1, 2}});
  TarrayI card;
  std::int32_t maxcard;
  networkcardinality(c, 3, 50, card, maxcard);
  const QString text = networkstatstext(networkstatistics(c, 3, 50, card), [](double x) { return QString::number(x); });
  const QString infinite = QStringLiteral("<ind x=\"200\">Infinite (disconnected graph)<br>");
  EXPECT_EQ(text, QStringLiteral("<b>Network statistics (unweighted graph)</b><br><br>"
                                 "<b>Number of nodes:</b><ind x=\"200\">3<br>"
                                 "<b>Number of edges:</b><ind x=\"200\">1<br>"
                                 "<b>Graph density:</b><ind x=\"200\">0.333333<br>"
                                 "<b>Avg. number of neighbors:</b><ind x=\"200\">0.666667<br>"
                                 "<b>Network diameter:</b>") +
                      infinite + QStringLiteral("<b>Network radius:</b>") + infinite +
                      QStringLiteral("<b>Characteristic path length:</b>") + infinite +
                      QStringLiteral("<b>Cluster coefficient:</b><ind x=\"200\">1<br>"));
}

}  // namespace
}  // namespace vemra
