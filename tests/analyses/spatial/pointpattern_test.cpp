#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <QString>

#include <analyses/spatial/distancehistogram.h>
#include <analyses/spatial/kerneldens2d.h>
#include <analyses/spatial/pointpattern.h>
#include <analyses/spatial/ripley.h>
#include <numerics/random.h>
#include <numerics/records.h>

namespace vemra {
namespace {

// Seventeen points, scattered with a few close pairs.
const std::vector<std::pair<double, double>> spatialfixture = {
    {0.3, 1.2}, {2.5, 0.4}, {1.1, 3.3}, {4.0, 2.2}, {3.3, 3.9}, {0.9, 0.1}, {2.2, 2.0}, {4.6, 0.7}, {1.7, 4.4},
    {3.1, 1.3}, {0.2, 2.6}, {2.8, 4.8}, {2.3, 2.1}, {2.1, 1.9}, {3.2, 1.45}, {0.35, 1.25}, {4.2, 2.5}};

Tcolumns spatialcolumns(const std::vector<double>& xs, const std::vector<double>& ys) {
  Tcolumns c;
  for (const auto* values : {&xs, &ys}) {
    auto col = std::make_unique<Tcolumn>();
    col->nall = std::int32_t(values->size());
    col->vec.setlength(col->nall + 1);
    for (std::int32_t i = 1; i <= col->nall; ++i) col->vec[i] = (*values)[i - 1];
    c.columnlist.push_back(std::move(col));
  }
  c.numcolumns = 2;
  return c;
}

Tpointpattern spatialpattern(const std::vector<std::pair<double, double>>& points) {
  std::vector<double> xs, ys;
  for (const auto& [x, y] : points) {
    xs.push_back(x);
    ys.push_back(y);
  }
  Tpointpattern p = pointsfromcolumns(spatialcolumns(xs, ys));
  pointrectangle(p);
  return p;
}

TEST(Tpointpatternframe, RefusesSelectionsThatAreNoPattern) {
  const double m = missingvalue;
  Tcolumns one = spatialcolumns({1, 2}, {3, 4});
  one.columnlist.pop_back();
  one.numcolumns = 1;
  EXPECT_EQ(pointcolumnsrefusal(one), "Two columns must be selected");
  EXPECT_EQ(pointcolumnsrefusal(spatialcolumns({1, m}, {m, 2})), "More than one value pair must be given");
  EXPECT_EQ(pointcolumnsrefusal(spatialcolumns({1, 5}, {2, 3})), "");
}

TEST(Tpointpatternframe, SkipsRowsWithAnEmptyCellAndWidensTheRectangle) {
  Tpointpattern p = pointsfromcolumns(spatialcolumns({0, 9, missingvalue, 10}, {0, missingvalue, 7, 4}));
  ASSERT_EQ(p.n, 2);
  EXPECT_EQ(p.x[2], 10);
  EXPECT_EQ(p.y[2], 4);
  ASSERT_TRUE(pointrectangle(p));
  EXPECT_DOUBLE_EQ(p.minx, 5 - 5 * 1.001);
  EXPECT_DOUBLE_EQ(p.maxy, 2 + 2 * 1.001);
  EXPECT_DOUBLE_EQ(p.A, 10.01 * 4.004);
  EXPECT_EQ(p.rangex, 10);

  Tpointpattern line = pointsfromcolumns(spatialcolumns({3, 3, 3}, {1, 2, 5}));
  EXPECT_FALSE(pointrectangle(line));  // "Zero area"
}

// A column of one value has no extent and the pattern no area ("Zero
// area"), whether its values are 0.3 or 0.3 beside 0.1 + 0.2
// (0.30000000000000004), which read as an extent of 5.6E-17; the same for
// 1000.3 beside 1000.1 + 0.2 and in y.
TEST(Tpointpatternframe, ACoordinateEqualWithinRoundingHasNoExtent) {
  const std::vector<double> spread = {1, 2, 5, 3};
  for (const auto& [a, b] : {std::pair{0.3, 0.3}, {0.3, 0.1 + 0.2}, {1000.3, 1000.1 + 0.2}, {5.0, 5.0}}) {
    const std::vector<double> one = {a, b, a, b};
    for (const bool inx : {true, false}) {
      Tpointpattern p = pointsfromcolumns(inx ? spatialcolumns(one, spread) : spatialcolumns(spread, one));
      EXPECT_EQ(inx ? p.rangex : p.rangey, 0.0) << b << ' ' << inx;
      EXPECT_EQ(inx ? p.rangey : p.rangex, 4.0) << b << ' ' << inx;
      EXPECT_FALSE(pointrectangle(p)) << b << ' ' << inx;
      EXPECT_EQ(p.A, 0.0) << b << ' ' << inx;
    }
  }
}

TEST(Tpointpatternframe, DrawsEachPatternXThenYFromOneBlockAndAgreesOnOneAndManyThreads) {
  const Tpointpattern p = spatialpattern(spatialfixture);
  auto draw = [&](bool parallel) {
    seedrandom(11);
    std::vector<double> firsts(21 * 2 + 1);
    std::vector<int> reports;
    simulatepatterns(
        p, 21, [&](std::int32_t i, const TarrayD& x, const TarrayD& y) {
          firsts[2 * i - 1] = x[1];
          firsts[2 * i] = y[p.n];
        },
        [&](int percent) { reports.push_back(percent); }, parallel);
    return std::pair(firsts, reports.size());
  };
  const auto [serial, serialreports] = draw(false);
  const auto [parallel, parallelreports] = draw(true);
  EXPECT_EQ(serial, parallel);
  EXPECT_EQ(serialreports, 2u);  // after 10 and 20 patterns
  seedrandom(11);
  const double w = p.maxx - p.minx, h = p.maxy - p.miny;
  for (std::int32_t i = 1; i <= 2; ++i) {
    const double x1 = p.minx + randomuniform() * w;
    for (std::int32_t k = 2; k < 2 * p.n; ++k) randomuniform();
    const double yn = p.miny + randomuniform() * h;
    EXPECT_EQ(serial[2 * i - 1], x1);
    EXPECT_EQ(serial[2 * i], yn);
  }
}

// 999 patterns of 1.1 million points need more uniforms than one draw holds:
// the refusal, and no pattern evaluated.
TEST(Tpointpatternframe, RefusesPatternsTooLargeForOneDraw) {
  Tpointpattern p;
  p.n = 1100000;
  bool evaluated = false;
  const QString refusal = simulatepatterns(
      p, 999, [&](std::int32_t, const TarrayD&, const TarrayD&) { evaluated = true; }, [](int) {});
  EXPECT_EQ(refusal, "Too many points for the random patterns");
  EXPECT_FALSE(evaluated);
}

TEST(Tpointpatternframe, EnvelopesTakeTheGivenRanksAndTheAverage) {
  TarrayDD all(6, 2);
  const double values[] = {0, 5, 1, 4, 2, 3};
  for (std::int32_t i = 1; i <= 5; ++i) all[i][1] = values[i];
  TarrayD lo, hi, mean;
  patternenvelopes(all, 5, 1, 2, 4, lo, hi, &mean);
  EXPECT_EQ(lo[1], 2);
  EXPECT_EQ(hi[1], 4);
  EXPECT_EQ(mean[1], 3);
}

// References: the same sum with each weight 1 / (fraction of the circle of
// radius r about i inside the widened rectangle), the fraction taken on 2e6
// angles (numpy); ours counts strictly below d(l) and divides by n^2.
TEST(Tripleyk, MatchesTheIsotropicCorrectionOfTheCircleFraction) {
  const Tpointpattern p = spatialpattern(spatialfixture);
  EXPECT_DOUBLE_EQ(p.A, 20.721380679999996);
  const TarrayD d = ripleydistances(p, ripleybins);
  EXPECT_DOUBLE_EQ(d[ripleybins], 2.2021999999999995);
  TarrayD k;
  ripleyk(p.x, p.y, p.n, p, p.A, d, ripleybins, k);
  const std::pair<int, double> expected[] = {
      {5, 0.14340055833910031}, {20, 0.8604033500346019}, {50, 1.4584984499660572},
      {80, 8.598788686766891}, {100, 14.339068966478637}};
  for (const auto& [l, value] : expected) EXPECT_NEAR(k[l], value, 1e-5 * value) << l;

  // A typed area scales K in proportion.
  TarrayD k2;
  ripleyk(p.x, p.y, p.n, p, 2 * p.A, d, ripleybins, k2);
  EXPECT_DOUBLE_EQ(k2[80], 2 * k[80]);
}

TEST(Tripleyk, TwoPointsCountOnlyBeyondTheirDistanceAndCoincidentPointsEverywhere) {
  const Tpointpattern p = spatialpattern({{0, 0}, {1, 0.5}, {4, 4}});
  TarrayD d(4);
  d[1] = 0.5;
  d[2] = std::hypot(1, 0.5);  // the pair's own distance: not counted
  d[3] = 1.2;
  TarrayD x(3), y(3), k;
  x[1] = 0; y[1] = 0; x[2] = 1; y[2] = 0.5;
  ripleyk(x, y, 2, p, 8, d, 3, k);
  EXPECT_EQ(k[1], 0);
  EXPECT_EQ(k[2], 0);
  EXPECT_GT(k[3], 8 * 2.0 / 4);  // both weights exceed 1 near the corner

  x[2] = 0; y[2] = 0;
  ripleyk(x, y, 2, p, 8, d, 3, k);
  EXPECT_EQ(k[1], 8 * 2.0 / 4);
}

TEST(Tripleyk, EnvelopeAgreesOnOneAndManyThreads) {
  const Tpointpattern p = spatialpattern(spatialfixture);
  const TarrayD d = ripleydistances(p, ripleybins);
  seedrandom(5);
  const Tripleyenvelope serial = ripleyenvelope(p, p.A, d, ripleybins, [](int) {}, false);
  const double next = randomuniform();
  seedrandom(5);
  const Tripleyenvelope parallel = ripleyenvelope(p, p.A, d, ripleybins, [](int) {}, true);
  EXPECT_EQ(randomuniform(), next);
  for (std::int32_t l = 1; l <= ripleybins; ++l) {
    EXPECT_EQ(serial.kdlo[l], parallel.kdlo[l]);
    EXPECT_EQ(serial.kdhi[l], parallel.kdhi[l]);
    EXPECT_LE(serial.kdlo[l], serial.kdhi[l]);
  }
}

// References: scipy.spatial.distance.pdist of the fixture binned by
// floor(bins s / R + 1), R = D/2; scipy.sparse.csgraph.minimum_spanning_tree
// edge lengths binned the same with R = D/8.
TEST(Tdistancehistogram, PairsAndSpanningTreeMatchScipy) {
  const Tpointpattern p = spatialpattern(spatialfixture);
  TarrayD counts;
  const double pairmean =
      distancehistogram(Tdistancestatistic::pairs, p.x, p.y, p.n, p.rangex, p.rangey, 10, counts);
  EXPECT_NEAR(pairmean, 2.4969312866429156, 1e-13);
  const double pairsexpected[] = {5, 1, 0, 16, 5, 18, 16, 14, 16, 10};
  for (std::int32_t k = 1; k <= 10; ++k) EXPECT_EQ(counts[k], pairsexpected[k - 1]) << k;

  const double treemean =
      distancehistogram(Tdistancestatistic::spanningtree, p.x, p.y, p.n, p.rangex, p.rangey, 4, counts);
  EXPECT_NEAR(treemean, 0.9127153959587148, 1e-13);
  const double treeexpected[] = {4, 1, 0, 0};
  for (std::int32_t k = 1; k <= 4; ++k) EXPECT_EQ(counts[k], treeexpected[k - 1]) << k;

  const TarrayD centres = distancebincentres(Tdistancestatistic::spanningtree, p.rangex, p.rangey, 4);
  EXPECT_DOUBLE_EQ(centres[1], std::hypot(p.rangex, p.rangey) / 8 / 4 / 2);
}

TEST(Tdistancehistogram, TwoPointsAndTheEndOfTheRangeAreNotCounted) {
  TarrayD x(3), y(3), counts;
  x[1] = 0; y[1] = 0; x[2] = 3; y[2] = 4;
  for (auto statistic : {Tdistancestatistic::pairs, Tdistancestatistic::spanningtree}) {
    EXPECT_EQ(distancehistogram(statistic, x, y, 2, 3, 4, 5, counts), 5);
    for (std::int32_t k = 1; k <= 5; ++k) EXPECT_EQ(counts[k], 0);
  }
  // A distance of exactly D/2 falls into bin bins + 1; just below it, into bin bins.
  distancehistogram(Tdistancestatistic::pairs, x, y, 2, 6, 8, 5, counts);
  EXPECT_EQ(counts[5], 0);
  distancehistogram(Tdistancestatistic::pairs, x, y, 2, 6, 8.0001, 5, counts);
  EXPECT_EQ(counts[5], 1);
}

// Spanning-tree edges a whole number of bins long start their bins in every
// unit: points a step apart on a line, whose edges at 0.1 or 0.7 make a
// quotient just short of the edge in binary, count where those at 1 do.
TEST(Tdistancehistogram, EdgesOnABinEdgeCountInTheBinTheyStart) {
  for (const double unit : {1.0, 0.1, 0.7}) {
    TarrayD x(6), y(6), counts;
    for (std::int32_t i = 1; i <= 5; ++i) {
      x[i] = QString::number(i * unit, 'g', 12).toDouble();
      y[i] = QString::number((2 * i + 1) * unit, 'g', 12).toDouble();
    }
    // Ranges 16 and 32 units: D / 8 = 2 sqrt(5) unit in 8 bins, so that every
    // edge, sqrt(5) unit, is 4 bins long.
    distancehistogram(Tdistancestatistic::spanningtree, x, y, 5, 16 * unit, 32 * unit, 8, counts);
    for (std::int32_t k = 1; k <= 8; ++k) EXPECT_EQ(counts[k], k == 5 ? 4 : 0) << unit << " bin " << k;
  }
}

TEST(Tdistancehistogram, EnvelopeAgreesOnOneAndManyThreadsAndPHasAFloor) {
  const Tpointpattern p = spatialpattern(spatialfixture);
  seedrandom(3);
  const Tdistanceenvelope serial =
      distanceenvelope(Tdistancestatistic::spanningtree, p, 0.9127153959587148, 10, [](int) {}, false);
  seedrandom(3);
  const Tdistanceenvelope parallel =
      distanceenvelope(Tdistancestatistic::spanningtree, p, 0.9127153959587148, 10, [](int) {}, true);
  EXPECT_EQ(serial.csrmean, parallel.csrmean);
  EXPECT_EQ(serial.p, parallel.p);
  for (std::int32_t k = 1; k <= 10; ++k) {
    EXPECT_EQ(serial.lo[k], parallel.lo[k]);
    EXPECT_EQ(serial.hi[k], parallel.hi[k]);
    EXPECT_EQ(serial.mean[k], parallel.mean[k]);
  }
  // An observed mean far beyond every random one: pnum = 0.
  const Tdistanceenvelope far = distanceenvelope(Tdistancestatistic::pairs, p, 1e9, 10, [](int) {}, true);
  EXPECT_DOUBLE_EQ(far.p, 0.001);
}

// The fixture times a factor: near 1E-298 the area of the points' box
// (near 1E-596) and the squares of their distances underflow in the data's
// unit. The pattern is taken into a power-of-two unit, where K, the
// histograms and their means are those of the fixture, scaled exactly.
TEST(Tpointpatternframe, PatternsNear1Em298AndNear1E100AreAnalysedInTheirUnit) {
  const Tpointpattern plain = spatialpattern(spatialfixture);
  EXPECT_EQ(plain.unit, 1);
  for (const double factor : {0x1p-990, 0x1p332}) {
    std::vector<std::pair<double, double>> points = spatialfixture;
    for (auto& [x, y] : points) {
      x *= factor;
      y *= factor;
    }
    std::vector<double> xs, ys;
    for (const auto& [x, y] : points) {
      xs.push_back(x);
      ys.push_back(y);
    }
    Tpointpattern p = pointsfromcolumns(spatialcolumns(xs, ys));
    ASSERT_TRUE(pointrectangle(p)) << factor;
    const double s = factor * p.unit;  // fixture to the pattern's unit
    EXPECT_DOUBLE_EQ(p.A, plain.A * s * s) << factor;
    EXPECT_EQ(p.x[3], plain.x[3] * s);

    const TarrayD d = ripleydistances(p, ripleybins), dplain = ripleydistances(plain, ripleybins);
    TarrayD k, kplain;
    ripleyk(p.x, p.y, p.n, p, p.A, d, ripleybins, k);
    ripleyk(plain.x, plain.y, plain.n, plain, plain.A, dplain, ripleybins, kplain);
    const TarrayD shown = datadistances(p, d, ripleybins);
    for (std::int32_t l = 1; l <= ripleybins; ++l) {
      EXPECT_DOUBLE_EQ(shown[l], dplain[l] * factor) << l;
      EXPECT_DOUBLE_EQ(k[l], kplain[l] * s * s) << l;
    }
    for (const auto statistic : {Tdistancestatistic::pairs, Tdistancestatistic::spanningtree}) {
      TarrayD counts, countsplain;
      const double mean = distancehistogram(statistic, p.x, p.y, p.n, p.rangex, p.rangey, 10, counts);
      const double meanplain =
          distancehistogram(statistic, plain.x, plain.y, plain.n, plain.rangex, plain.rangey, 10, countsplain);
      EXPECT_DOUBLE_EQ(mean / p.unit, meanplain * factor);
      for (std::int32_t b = 1; b <= 10; ++b) EXPECT_EQ(counts[b], countsplain[b]) << b;
    }
  }
}

// References: sklearn.neighbors.KernelDensity(kernel, bandwidth=0.9) on the
// fixture, exp(score_samples) at the nodes times n (kernels "gaussian",
// "epanechnikov", "linear", "tophat"); a NumPy transcription of the four
// kernels, each integrating to 1, agrees to 1e-15.
TEST(Tkerneldens, MatchesScikitLearnAtTheNodes) {
  const Tpointpattern p = spatialpattern(spatialfixture);
  const Tdensityarea area{0, 4, 0, 4};
  struct Tcase {
    Tdensitykernel kernel;
    double at00, at14, at22, at43;
  };
  const Tcase cases[] = {
      {Tdensitykernel::gaussian, 0.2741236819828999, 0.3642297607089796, 0.9019934084640512, 0.5001671696671476},
      {Tdensitykernel::paraboloid, 0, 0.4560452568400595, 2.202601559631778, 0.6695132494034923},
      {Tdensitykernel::triangular, 0, 0.3755106233210576, 2.6753105985294123, 0.6045052119333203},
      {Tdensitykernel::uniform, 0, 0.7859503362562732, 1.1789255043844094, 0.7859503362562732}};
  for (const Tcase& c : cases) {
    for (bool parallel : {false, true}) {
      TarrayDD grid;
      kerneldens(p.x, p.y, p.n, c.kernel, 0.9, area, 5, 5, grid, [](int) {}, parallel);
      EXPECT_NEAR(grid[5][1], c.at00, 1e-12);
      EXPECT_NEAR(grid[1][2], c.at14, 1e-12);
      EXPECT_NEAR(grid[3][3], c.at22, 1e-12);
      EXPECT_NEAR(grid[2][5], c.at43, 1e-12);
    }
  }
}

TEST(Tkerneldens, APointAtExactlyTheRadiusCountsOnlyForTheGaussian) {
  TarrayD x(2), y(2);
  x[1] = 1.5;  // 1.5 from the node (0, 0); 1.5^2 is exact
  const double norm = 2 * std::numbers::pi * 1.5 * 1.5;
  const std::pair<Tdensitykernel, double> cases[] = {{Tdensitykernel::gaussian, std::exp(-0.5) / norm},
                                                     {Tdensitykernel::paraboloid, 0},
                                                     {Tdensitykernel::triangular, 0},
                                                     {Tdensitykernel::uniform, 0}};
  for (const auto& [kernel, expected] : cases) {
    TarrayDD grid;
    kerneldens(x, y, 1, kernel, 1.5, Tdensityarea{0, 3, -3, 0}, 10, 10, grid, [](int) {});
    EXPECT_DOUBLE_EQ(grid[1][1], expected);  // row 1 at maxy = 0, column 1 at minx = 0
  }
  const Tdensityarea proposal = densityproposal(x, y, 1);
  EXPECT_EQ(proposal.minx, 1.5);
}

// Points at one place propose a square without side, also where their
// coordinates differ by rounding alone (0.3 beside 0.1 + 0.2), which
// proposed a square of side 6E-17 around them.
TEST(Tkerneldens, PointsEqualWithinRoundingProposeASquareWithoutSide) {
  for (const double second : {0.3, 0.1 + 0.2}) {
    TarrayD x(4), y(4);
    for (std::int32_t i = 1; i <= 3; ++i) {
      x[i] = i == 2 ? second : 0.3;
      y[i] = i == 3 ? second * 2 : 0.6;
    }
    const Tdensityarea proposal = densityproposal(x, y, 3);
    EXPECT_EQ(proposal.maxx - proposal.minx, 0.0) << second;
    EXPECT_EQ(proposal.maxy - proposal.miny, 0.0) << second;
  }
}

// One point in the middle of a 12 x 12 area, radius 1: the map, summed over
// the nodes (spacing 0.02) times the area of a node, is the one point
// whichever kernel.
TEST(Tkerneldens, EveryKernelIntegratesToOnePerPoint) {
  TarrayD x(2), y(2);
  constexpr std::int32_t nodes = 601;
  const double spacing = 12.0 / (nodes - 1);
  for (Tdensitykernel kernel : {Tdensitykernel::gaussian, Tdensitykernel::paraboloid, Tdensitykernel::triangular,
                                Tdensitykernel::uniform}) {
    TarrayDD grid;
    kerneldens(x, y, 1, kernel, 1, Tdensityarea{-6, 6, -6, 6}, nodes, nodes, grid, [](int) {});
    double total = 0;
    for (std::int32_t i = 1; i <= nodes; ++i)
      for (std::int32_t j = 1; j <= nodes; ++j) total += grid[i][j];
    EXPECT_NEAR(total * spacing * spacing, 1, 5e-3) << int(kernel);
  }
}

}  // namespace
}  // namespace vemra
