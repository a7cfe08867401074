#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include <numerics/distances.h>
#include <numerics/distfailures.h>
#include <numerics/random.h>
#include <numerics/roundingzero.h>

#include "../support/scripteddialogs.h"
#include "numericstesting.h"

namespace vemra {
namespace {

using test::mat1;
const QString nocommon = QStringLiteral("Matrix contains pairs of rows with no common known values");

using Tbuild = void (*)(const TarrayDD&, TarrayDD&, std::int32_t, std::int32_t, std::int32_t&);

// The condensed lower triangle (pairs (1,2), (1,3), ..., (2,3), ...) as SciPy's pdist lists it.
void expectcondensed(const TarrayDD& d, int m, const std::vector<double>& expected, double tolerance,
                     const char* what) {
  std::size_t p = 0;
  for (int i = 1; i <= m; ++i)
    for (int j = i + 1; j <= m; ++j, ++p) {
      ASSERT_LT(p, expected.size());
      EXPECT_NEAR(d[i][j], expected[p], tolerance) << what << " " << i << "," << j;
      EXPECT_NEAR(d[i][j], d[j][i], tolerance) << what << " " << i << "," << j;
    }
  EXPECT_EQ(p, expected.size());
}

const TarrayDD quantitative = mat1(5, 4, {1, 0, 3, 2.5, 4, 1, 0, 1, 0, 2, 2, 0.5, 3, 3, 1, 2, 2, 0, 0.5, 0});

TEST(Distances, QuantitativeMeasuresMatchScipyAndVegan) {
  struct Tcase {
    const char* name;
    Tbuild build;
    std::vector<double> expected;
  };
  const Tcase cases[] = {
      // scipy: pdist(X, "euclidean")
      {"Euclidean",
       disteuclidean,
       {4.6097722286464435, 3.1622776601683795, 4.153311931459037, 3.6742346141747673, 4.6097722286464435,
        2.6457513110645907, 2.5, 3.640054944640259, 3.24037034920393, 3.774917217635375}},
      // scipy: pdist(X, "cityblock")
      {"Manhattan",
       distmanhattan,
       {8.5, 6.0, 7.5, 6.0, 7.5, 5.0, 4.5, 6.5, 6.0, 6.5}},
      // scipy: pdist(X, "braycurtis")
      {"Bray-Curtis", distbraycurtis,
       {0.68, 0.5454545454545454, 0.4838709677419355, 0.6666666666666666, 0.7142857142857143,
        0.3333333333333333, 0.5294117647058824, 0.48148148148148145, 0.8571428571428571, 0.5652173913043478}},
      // scipy: pdist(X, "cosine")
      {"Cosine", distcosine,
       {0.619941524966954, 0.37384140022308077, 0.431013339876941, 0.5788402136826691, 0.7948475150344454,
        0.1644955817889161, 0.08534087923995282, 0.34664139222343504, 0.8311198676317004, 0.3425617413485742}},
      // scipy: pdist(X, "correlation")
      {"Correlation", distcorrelation,
       {1.454256762579498, 1.0146789237925025, 1.9166023347994703, 1.1438757450112964, 1.7934920476158722,
        0.29647352931855153, 0.1358414347819068, 1.3799802978286742, 1.6192680615505242, 0.678139657089808}},
      // scipy: 1 - spearmanr(X[i], X[j]).correlation
      {"Rho", distrho,
       {1.632455532033676, 0.894590744661054, 1.948683298050514, 0.7891814893221081, 1.8333333333333335,
        0.16666666666666652, 0.6666666666666665, 1.3888888888888888, 1.5, 0.9444444444444444}},
      // vegan: vegdist(X, "gower")
      {"Gower", distgower,
       {0.67083333333333328, 0.51249999999999996, 0.59166666666666679, 0.52083333333333337, 0.55000000000000004,
        0.41249999999999998, 0.34999999999999998, 0.50416666666666665, 0.46666666666666662, 0.55416666666666670}},
      // vegan: vegdist(X, "chord")
      {"Chord", distchord,
       {1.11350035919792489, 0.86468653305470278, 0.92845391902553909, 1.07595558800785929, 1.26083108704889213,
        0.57357751313822658, 0.41313648892334071, 0.83263604560868620, 1.28927876553653076, 0.82772186312622464}},
      // vegan: vegdist(X, "horn") (Morisita-Horn)
      {"Morisita", distmorisita,
       {0.623188405797101441, 0.374100719424460437, 0.437500000000000000, 0.595375722543352581,
        0.795918367346938771, 0.196850393700787385, 0.096045197740112886, 0.357142857142857095,
        0.836512261580381500, 0.400614754098360559}},
  };
  for (const Tcase& c : cases) {
    TarrayDD d;
    std::int32_t err = 0;
    c.build(quantitative, d, 5, 4, err);
    EXPECT_EQ(err, 0) << c.name;
    ASSERT_EQ(d.length(), 6) << c.name;
    expectcondensed(d, 5, c.expected, 1e-14, c.name);
    for (int i = 1; i <= 5; ++i) EXPECT_NEAR(d[i][i], 0.0, 1e-15) << c.name << i;
  }
}

// Cosine, chord and correlation do not depend on the unit, Euclidean
// distances follow it: the product of the rows' sums of squares overflowed
// for values near 1E100 (cosine 1 everywhere) and underflowed near 1E-100
// (both 1 everywhere); the squares of differences near 1E-298 underflowed
// (Euclidean distances of 0, correlation distances of 1).
TEST(Distances, QuantitativeMeasuresInAnyUnit) {
  // Morisita's squared totals near 1E-160 were subnormal (d12 off in the
  // fifth digit) and near 1E-200 underflowed (NAN everywhere); Mahalanobis'
  // covariances likewise (off in the fourth digit; refused as ill
  // conditioned).
  // (Five rows in four columns: every Mahalanobis distance is sqrt(8), and
  // the factors that are no powers of two round the covariance matrix of
  // those five points differently, in its thirteenth digit.)
  const std::tuple<Tbuild, bool, double> measures[] = {
      {distcosine, false, 1e-13},      {distchord, false, 1e-13},    {distcorrelation, false, 1e-13},
      {disteuclidean, true, 1e-13},    {distmorisita, false, 1e-13}, {distmahalanobis, false, 1e-11}};
  for (const auto& [build, followsunit, tolerance] : measures) {
    TarrayDD unit;
    std::int32_t err = 0;
    build(quantitative, unit, 5, 4, err);
    ASSERT_EQ(err, 0);
    for (double factor : {1e-100, 1e-150, 1e-160, 1e-200, 1e-298, 1e100, 1e144}) {
      TarrayDD x = quantitative, d;
      for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 4; ++j) x[i][j] *= factor;
      build(x, d, 5, 4, err);
      const double u = followsunit ? factor : 1.0;
      for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j)
          EXPECT_NEAR(d[i][j], unit[i][j] * u, tolerance * u) << factor << " " << i << "," << j;
    }
  }
  // The triangle of the Euclidean distances too.
  Tdisttriangle own, tiny;
  std::int32_t err = 0;
  disteuclidean(quantitative, own, 5, 4, err);
  TarrayDD x = quantitative;
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 4; ++j) x[i][j] *= 1e-298;
  disteuclidean(x, tiny, 5, 4, err);
  for (int i = 1; i < 5; ++i)
    for (int j = i + 1; j <= 5; ++j) EXPECT_NEAR(tiny(i, j), own(i, j) * 1e-298, 1e-13 * 1e-298);
}

// Complete rows come from the whitened rows; pairs with the missing cell
// (row 2, column 3) from the quadratic form over their shared columns.
TEST(Distances, MahalanobisMatchesItsReferences) {
  struct Tcase {
    const char* name;
    double cell23;
    std::vector<double> expected;
  };
  const Tcase cases[] = {
      // scipy: pdist(Y, "mahalanobis", VI=inv(cov(Y.T)))
      {"complete",
       1.2,
       {1.904118460476166, 1.6942821752768373, 2.2788097285370283, 1.3125604345729318, 2.1376442986650446,
        2.64672532931786, 2.6375694482578846, 2.9676136196734033, 2.276283777833898, 1.392558225633914,
        1.7640630362899477, 2.2526858526063434, 3.0043447746608964, 1.8696882198439828, 3.1583872133521496,
        2.9712547185880887, 3.0746590919010024, 2.1445947877378653, 3.098288785653942, 2.9173268610447085,
        2.5404688383296343}},
      // numpy: S with pairwise deletion (means over each column's known
      // cells), then sqrt(N d' inv(S) d / k) with d zero outside the k shared
      // columns
      {"missing cell",
       missingvalue,
       {2.0416238068172463, 1.6999409753085617, 2.1737807386698997, 1.3136097378084228, 2.1778371901001097,
        2.533333357743358, 3.095750792280074, 3.461168349772296, 2.769679348412763, 1.7820327332199395,
        1.0208119034086232, 2.062160474823537, 3.011272513487684, 1.8806920805598208, 2.9810867287386458,
        2.9496145939103044, 2.9588925258621823, 2.1477918938364207, 3.1443901805670778, 2.8961626577416264,
        2.32859706397866}},
  };
  for (const Tcase& c : cases) {
    const TarrayDD y = mat1(7, 3, {2.0, 1.5, 0.3, 1.0, 3.5, c.cell23, 4.0, 2.0, -0.5, 3.5, 0.5, 2.2, 0.5, 1.0,
                                   1.0, 2.5, 4.0, 0.0, 1.5, 2.5, 3.1});
    TarrayDD d;
    std::int32_t err = 0;
    distmahalanobis(y, d, 7, 3, err);
    EXPECT_EQ(err, 0) << c.name;
    expectcondensed(d, 7, c.expected, 1e-12, c.name);
  }
}

// Points on a line, and three points in space (their covariance matrix is
// singular, and rounding left a pivot that a fixed 1e-30 took for a number:
// NAN distances).
TEST(Distances, MahalanobisWithASingularCovarianceLeavesTheResultAlone) {
  for (const TarrayDD& flat : {mat1(3, 3, {1, 2, 3, 2, 4, 6, 3, 6, 9}),
                               mat1(3, 3, {0.4, 1.2, 3.9, 1.6, 2.2, 4.9, 3.7, 2.3, 4.9})}) {
    test::TdialogScope scope;
    TarrayDD d;
    std::int32_t err = 0;
    distmahalanobis(flat, d, 3, 3, err);
    EXPECT_EQ(distfailuretext(err), QStringLiteral("Error in Gauss - ill conditioned matrix"));
    EXPECT_EQ(d.length(), 0);
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  }
}

TEST(Distances, MissingCellsUseTheSharedColumns) {
  const TarrayDD x = mat1(3, 4, {1, missingvalue, 3, 5, 2, 4, missingvalue, 1, 0, 1, 1, 2});
  std::int32_t err = 0;
  TarrayDD d;
  disteuclidean(x, d, 3, 4, err);
  EXPECT_DOUBLE_EQ(d[1][2], std::sqrt(4.0 * (1 + 16) / 2.0));  // shared columns 1 and 4
  distmanhattan(x, d, 3, 4, err);
  EXPECT_DOUBLE_EQ(d[1][3], 4.0 * (1 + 2 + 3) / 3.0);
  distgower(x, d, 3, 4, err);
  // Ranges over the known cells: 2, 3, 2, 4.
  EXPECT_DOUBLE_EQ(d[1][2], (1.0 / 2 + 4.0 / 4) / 2.0);
  EXPECT_EQ(err, 0);
}

TEST(Distances, PairsWithoutSharedColumnsFail) {
  const TarrayDD x = mat1(3, 2, {1, 2, missingvalue, missingvalue, 3, 4});
  struct Tcase {
    const char* name;
    Tbuild build;
  };
  const Tcase cases[] = {
      {"Euclidean", disteuclidean},
      {"Manhattan", distmanhattan},
      {"Gower", distgower},
      {"Hamming", disthamming},
      {"Jukes-Cantor", distjukescantor},
      {"Kimura", distkimura},
  };
  for (const Tcase& c : cases) {
    test::TdialogScope scope;
    TarrayDD d(4, 4);
    d.fill(7.0);
    std::int32_t err = 0;
    c.build(x, d, 3, 2, err);
    EXPECT_EQ(distfailuretext(err), nocommon) << c.name;
    EXPECT_TRUE(scope.dialogs.errors().isEmpty()) << c.name;
    // Stopped at (1, 2): (1, 1) written, the rest as it was.
    EXPECT_EQ(d[1][1], 0.0) << c.name;
    EXPECT_EQ(d[1][2], 7.0) << c.name;
    EXPECT_EQ(d[2][2], 7.0) << c.name;
  }
  test::TdialogScope scope;
  TarrayDD d;
  std::int32_t err = 0;
  distgower(x, d, 3, 2, err);
  EXPECT_EQ(distfailuretext(err), nocommon);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST(Distances, UndefinedCasesGetTheirFixedValues) {
  const TarrayDD zero = mat1(3, 3, {0, 0, 0, 1, 2, 0, 0, 0, 0});
  std::int32_t err = 0;
  TarrayDD d;
  for (Tbuild build : {distchord, distcosine, distmorisita, distdice, distjaccard, distochiai,
                            distkulczynski, distsimpson}) {
    build(zero, d, 3, 3, err);
    EXPECT_EQ(d[1][1], 1.0);
    EXPECT_EQ(d[1][2], 1.0);
  }
  distbraycurtis(zero, d, 3, 3, err);
  EXPECT_EQ(d[1][3], 0.0);
  // Negative values can take the formulas past 1; the result is cut to 1.
  const TarrayDD negative = mat1(2, 2, {1, -3, 2, 1});
  distbraycurtis(negative, d, 2, 2, err);
  EXPECT_EQ(d[1][2], 1.0);
  const TarrayDD opposite = mat1(2, 2, {1, -2, -1, 2});
  distcosine(opposite, d, 2, 2, err);
  EXPECT_EQ(d[1][2], 1.0);
  // Correlation: 1 below two shared columns or for a constant row, 0 on the diagonal.
  const TarrayDD rows = mat1(3, 3, {1, 2, 4, 5, 5, 5, missingvalue, missingvalue, 3});
  distcorrelation(rows, d, 3, 3, err);
  EXPECT_EQ(d[1][2], 1.0);
  EXPECT_EQ(d[1][3], 1.0);
  EXPECT_EQ(d[2][2], 0.0);
  EXPECT_EQ(d[3][3], 0.0);
  EXPECT_EQ(err, 0);
}

TEST(Distances, RhoFillsMissingCellsWithTheRowMean) {
  TarrayDD x = quantitative;
  x[1][2] = missingvalue;  // becomes the mean of 1, 3 and 2.5
  TarrayDD d;
  std::int32_t err = 0;
  distrho(x, d, 5, 4, err);
  // scipy: 1 - spearmanr([1, 13/6, 3, 2.5], X[1]).correlation
  EXPECT_NEAR(d[1][2], 1.948683298050514, 1e-14);
}

TEST(Distances, CorrelationKeepsItsDigitsForDataWithALargeOffset) {
  const TarrayDD x = mat1(2, 5, {1e9 + 1, 1e9 + 2, 1e9 + 3, 1e9 + 4, 1e9 + 5, 1e9 + 2, 1e9 + 1, 1e9 + 4,
                                 1e9 + 3, 1e9 + 5});
  TarrayDD d;
  std::int32_t err = 0;
  distcorrelation(x, d, 2, 5, err);
  EXPECT_NEAR(d[1][2], 0.2, 1e-12);  // r = 0.8
}

TEST(Distances, GowerRangeOfLargeValues) {
  const TarrayDD x = mat1(3, 1, {2e10, 3e10, 4e10});
  TarrayDD d;
  std::int32_t err = 0;
  distgower(x, d, 3, 1, err);
  EXPECT_DOUBLE_EQ(d[1][2], 0.5);
  EXPECT_DOUBLE_EQ(d[1][3], 1.0);
}

// The rows of quantitative, far from the origin or not, and two more rows
// that are equal: alike in binary, or within rounding (each value of the
// second a unit in its last place higher, as 0.1 + 0.2 beside 0.3); with
// missing set, the first of the two has a missing cell.
TarrayDD withtwinrows(double offset, bool withinrounding, bool missing) {
  TarrayDD x(8, 5);
  const double twin[] = {0.3, 1.7, 0.9, 2.1};
  for (int j = 1; j <= 4; ++j) {
    for (int i = 1; i <= 5; ++i) x[i][j] = quantitative[i][j] + offset;
    x[6][j] = twin[j - 1] + offset;
    x[7][j] = withinrounding ? std::nextafter(x[6][j], HUGE_VAL) : x[6][j];
  }
  if (missing) x[6][1] = missingvalue;
  return x;
}

// Rows equal within rounding are at distance 0 under every index, as rows
// alike in binary are (whose cosine, correlation and Morisita index left a
// residue of the rows' sums of squares too); also far from the origin,
// where the rounding of the values is large beside their differences, and
// over the shared columns of rows with missing cells. The other distances
// are those of the rows alike.
TEST(Distances, RowsEqualWithinRoundingAreAtDistanceZero) {
  const std::pair<const char*, Tbuild> measures[] = {
      {"Euclidean", disteuclidean}, {"Manhattan", distmanhattan}, {"Bray-Curtis", distbraycurtis},
      {"Gower", distgower},         {"Chord", distchord},         {"Cosine", distcosine},
      {"Morisita", distmorisita},   {"Correlation", distcorrelation}, {"Mahalanobis", distmahalanobis}};
  for (double offset : {0.0, 1000.0})
    for (bool missing : {false, true})
      for (const auto& [name, build] : measures) {
        // Morisita's index takes each row's totals over all its own cells.
        if (missing && build == Tbuild(distmorisita)) continue;
        SCOPED_TRACE(testing::Message() << name << " offset " << offset << (missing ? " missing" : ""));
        TarrayDD alike, within;
        std::int32_t err = 0;
        build(withtwinrows(offset, false, missing), alike, 7, 4, err);
        build(withtwinrows(offset, true, missing), within, 7, 4, err);
        ASSERT_EQ(err, 0);
        EXPECT_EQ(alike[6][7], 0.0);
        EXPECT_EQ(within[6][7], 0.0);
        EXPECT_EQ(within[7][6], 0.0);
        for (int i = 1; i <= 7; ++i)
          for (int j = 1; j <= 7; ++j) EXPECT_NEAR(within[i][j], alike[i][j], 1e-9) << i << "," << j;
      }
  // Within rounding is a relation of each pair: 1 and 1 + 100 units in its
  // last place differ by more than rounding (45 eps), while one unit more
  // than the second is within rounding of the second.
  const double one = 1.0, hundred = one + 100 * std::numeric_limits<double>::epsilon(),
               next = std::nextafter(hundred, 2.0);
  const TarrayDD close = mat1(4, 1, {one, hundred, next, 3.0});
  TarrayDD e;
  std::int32_t closeerr = 0;
  disteuclidean(close, e, 4, 1, closeerr);
  EXPECT_EQ(e[1][2], hundred - one);
  EXPECT_EQ(e[2][3], 0.0);
  EXPECT_EQ(e[1][3], next - one);
  // Places whose latitudes and longitudes are equal within rounding coincide.
  const TarrayDD places = mat1(2, 2, {-37.95, 144.4, std::nextafter(-37.95, 0.0), std::nextafter(144.4, 180.0)});
  TarrayDD d;
  std::int32_t err = 0;
  geodesicdist(places, d, 2, 2, err);
  EXPECT_EQ(d[1][2], 0.0);
  EXPECT_EQ(err, 0);
}

// Values equal within rounding (0.3 beside 0.1 + 0.2) have no spread, as
// values alike in binary: a column of them has no range to Gower's index
// and no variance to Mahalanobis' (whose covariance matrix is singular, as
// with a column of 0.3), and a row of them correlates with none.
TEST(Distances, ValuesEqualWithinRoundingHaveNoSpread) {
  TarrayDD still(6, 6), within(6, 6);
  for (int i = 1; i <= 5; ++i) {
    for (int j = 1; j <= 4; ++j) still[i][j] = within[i][j] = quantitative[i][j];
    still[i][5] = 0.3;
    within[i][5] = i % 2 ? 0.3 : 0.1 + 0.2;
  }
  TarrayDD want, got;
  std::int32_t err = 0;
  distgower(still, want, 5, 5, err);
  distgower(within, got, 5, 5, err);
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(got[i][j], want[i][j]) << i << "," << j;
  std::int32_t stillerr = 0, withinerr = 0;
  distmahalanobis(still, want, 5, 5, stillerr);
  distmahalanobis(within, got, 5, 5, withinerr);
  EXPECT_NE(stillerr, 0);
  EXPECT_EQ(withinerr, stillerr);
  const double row[] = {0.3, 0.1 + 0.2, 0.3, std::nextafter(0.3, 1.0)};
  TarrayDD rows = quantitative;
  for (int j = 1; j <= 4; ++j) rows[1][j] = row[j - 1];
  distcorrelation(rows, got, 5, 4, err);
  for (int j = 2; j <= 5; ++j) EXPECT_EQ(got[1][j], 1.0) << j;
}

TEST(Distances, HornFixtures) {
  // By hand from X = sum of integer parts and H = sum x ln x over the shared columns.
  const TarrayDD x = mat1(4, 4, {2, 3, 0, 1.5, 1, 0, 4, 2.5, 2, missingvalue, 0, 1.5, 2, 3, 0, 1});
  TarrayDD d;
  std::int32_t err = 0;
  disthorn(x, d, 4, 4, err);
  EXPECT_NEAR(d[1][2], 0.4922441647212801, 1e-15);
  EXPECT_NEAR(d[3][2], 0.25420499410571684, 1e-15);  // the missing cell is absent
  EXPECT_NEAR(d[1][1], -0.08333333333333304, 1e-15);
  EXPECT_NEAR(d[4][4], 0.0, 1e-15);
  const TarrayDD empty = mat1(2, 2, {0, 0.5, 3, 1});
  disthorn(empty, d, 2, 2, err);
  EXPECT_EQ(d[1][2], 1.0);  // X < 1
}

const TarrayDD binary = mat1(6, 8, {1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1,
                                    1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1});

TEST(Distances, BinaryMeasuresMatchScipyAndVegan) {
  struct Tcase {
    const char* name;
    Tbuild build;
    std::vector<double> expected;
  };
  const Tcase cases[] = {
      // scipy: pdist(B, "dice")
      {"Dice", distdice,
       {0.5, 0.5555555555555556, 0.25, 0.7142857142857143, 0.2, 0.7777777777777778, 0.25, 0.7142857142857143,
        0.6, 0.5555555555555556, 0.5, 0.2727272727272727, 1.0, 0.4, 0.5555555555555556}},
      // scipy: pdist(B, "jaccard")
      {"Jaccard", distjaccard,
       {0.6666666666666666, 0.7142857142857143, 0.4, 0.8333333333333334, 0.3333333333333333, 0.875, 0.4,
        0.8333333333333334, 0.75, 0.7142857142857143, 0.6666666666666666, 0.42857142857142855, 1.0,
        0.5714285714285714, 0.7142857142857143}},
      // scipy: pdist(B, "cosine") on presence-absence data is Ochiai's measure
      {"Ochiai", distochiai,
       {0.5, 0.5527864045000421, 0.25, 0.7113248654051871, 0.18350341907227385, 0.7763932022500211, 0.25,
        0.7113248654051871, 0.5917517095361369, 0.5527864045000421, 0.4836022205056778, 0.26970325665977857,
        1.0, 0.3876275643042054, 0.5285954792089682}},
      // vegan: vegdist(B, "kulczynski", binary = TRUE)
      {"Kulczynski", distkulczynski,
       {0.5, 0.55000000000000004, 0.25, 0.70833333333333337, 0.16666666666666674, 0.77500000000000002, 0.25,
        0.70833333333333337, 0.58333333333333337, 0.55000000000000004, 0.46666666666666673,
        0.26666666666666672, 1.0, 0.375, 0.5}},
      // vegan: designdist(B, "1-J/pmin(A,B)", terms = "binary")
      {"Simpson", distsimpson,
       {0.5, 0.5, 0.25, 0.66666666666666674, 0.0, 0.75, 0.25, 0.66666666666666674, 0.5, 0.5,
        0.33333333333333337, 0.19999999999999996, 1.0, 0.25, 0.33333333333333337}},
      // scipy: pdist(B, "hamming")
      {"Hamming", disthamming,
       {0.5, 0.625, 0.25, 0.625, 0.25, 0.875, 0.25, 0.625, 0.75, 0.625, 0.5, 0.375, 0.875, 0.5, 0.625}},
  };
  for (const Tcase& c : cases) {
    TarrayDD d;
    std::int32_t err = 0;
    c.build(binary, d, 6, 8, err);
    EXPECT_EQ(err, 0) << c.name;
    expectcondensed(d, 6, c.expected, 1e-14, c.name);
  }
  // Shared columns only: a missing cell takes a column out of a, b and c.
  TarrayDD gap = binary;
  gap[1][1] = missingvalue;  // was a presence shared with row 2
  TarrayDD d;
  std::int32_t err = 0;
  distjaccard(gap, d, 6, 8, err);
  EXPECT_DOUBLE_EQ(d[1][2], 1.0 - 1.0 / 5.0);
}

// Sequences as codes 1 = A, 2 = T, 3 = C, 4 = G with three missing cells.
const TarrayDD sequences =
    mat1(4, 20, {1, 2, 3, 4, 1, 1, 2, 3, 4, 4, 1, 2, 3, 3, 4, 1, 2, 2, 3, 4,  //
                 1, 2, 3, 4, 4, 1, missingvalue, 2, 4, 4, 1, 3, 3, 3, 4, 1, 2, 2, 3, 1,  //
                 1, 3, 3, 4, 4, 1, 2, 2, 1, 4, 2, missingvalue, 3, 1, 4, 1, 4, 2, 3, 1,  //
                 2, 2, 3, 1, 1, 4, 2, 3, 4, 3, 1, 2, 4, 3, 4, 1, 2, 1, missingvalue, 4});

TEST(Distances, NucleotideMeasuresMatchApe) {
  TarrayDD d;
  std::int32_t err = 0;
  // ape: dist.dna(d, model = "K80", pairwise.deletion = TRUE); pair (3, 4) is undefined there, 1 here
  distkimura(sequences, d, 4, 20, err);
  EXPECT_EQ(err, 0);
  expectcondensed(d, 4,
                  {0.27327185318403496, 0.67121216039541853, 0.40990777977605236, 0.34760451957593813,
                   1.24555895489363921, 1.0},
                  1e-14, "Kimura");
  // ape: dist.dna(d, model = "JC69", pairwise.deletion = TRUE), rows 1 to 3
  distjukescantor(sequences, d, 3, 20, err);
  EXPECT_EQ(err, 0);
  expectcondensed(d, 3, {0.24710940084768174, 0.61813158222476206, 0.34696764146108483}, 1e-14, "Jukes-Cantor");
  // ape: dist.dna(pair, model = "T92") on each two-sequence alignment without the sites
  // missing in either (ape takes the G+C content of the whole alignment, here of the pair)
  disttamura(sequences, d, 4, 20, err);
  EXPECT_EQ(err, 0);
  expectcondensed(d, 4,
                  {0.27352318923764757, 0.67121216039541853, 0.41003319291864021, 0.34760451957593808,
                   1.24555895489363921, 1.0},
                  1e-14, "Tamura");
  EXPECT_EQ(d[2][2], 0.0);
}

// Hamming is the share of differing columns among those known in both rows,
// for widths of either parity and gaps in any column but the first.
TEST(Distances, HammingCountsTheSharedColumnsOfAnyWidth) {
  seedrandom(3);
  for (std::int32_t n : {1, 2, 7, 8, 33}) {
    TarrayDD x(6, n + 1);
    for (std::int32_t i = 1; i <= 5; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        x[i][j] = j > 1 && randomuniform() < 0.2 ? missingvalue : 1 + static_cast<int>(4 * randomuniform());
    TarrayDD d;
    std::int32_t err = 0;
    disthamming(x, d, 5, n, err);
    ASSERT_EQ(err, 0);
    for (std::int32_t i = 1; i <= 5; ++i)
      for (std::int32_t k = 1; k <= 5; ++k) {
        int shared = 0, differing = 0;
        for (std::int32_t j = 1; j <= n; ++j)
          if (!ismissing(x[i][j]) && !ismissing(x[k][j])) {
            ++shared;
            differing += x[i][j] != x[k][j];
          }
        EXPECT_EQ(d[i][k], double(differing) / shared) << n << " " << i << " " << k;
      }
  }
}

TEST(Distances, JukesCantorBeyondThreeQuartersFails) {
  test::TdialogScope scope;
  TarrayDD d;
  std::int32_t err = 0;
  distjukescantor(sequences, d, 4, 20, err);
  EXPECT_EQ(distfailuretext(err), QStringLiteral("Undefined Jukes-Cantor distance (p>0.75)"));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_NEAR(d[3][3], 0.0, 1e-15);  // (3, 4) was the first failing pair
  EXPECT_EQ(d[3][4], 0.0);
  EXPECT_EQ(d[4][1], 0.0);
}

TEST(Distances, TajimaNei) {
  // By hand: k = 6, p = 1/3, g = 1/4 each, x_AG = x_TC = 1/6, h = 4/9, b = 1/2, d = ln(3) / 2.
  const TarrayDD pair = mat1(2, 6, {1, 2, 3, 4, 1, 2, 1, 2, 3, 4, 4, 3});
  TarrayDD d;
  std::int32_t err = 0;
  disttajimanei(pair, d, 2, 6, err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(d[1][2], 0.5 * std::log(3.0), 1e-15);
  EXPECT_EQ(d[1][2], d[2][1]);

  const TarrayDD same = mat1(2, 4, {1, 2, 3, 4, 1, 2, 3, 4});
  disttajimanei(same, d, 2, 4, err);
  EXPECT_NEAR(d[1][2], 0.0, 1e-15);

  struct Tcase {
    TarrayDD data;
    std::int32_t n;
    QString message;
  };
  const Tcase failures[] = {
      {mat1(2, 3, {1, 2, 3, 1, 2, 3}), 3, "Matrix contains row with missing nucleotides"},
      {mat1(2, 4, {1, 2, 3, 5, 1, 2, 3, 4}), 4, "Matrix contains unknown sequence codes"},
      {mat1(2, 4, {1, 1, 2, 3, 4, 4, 3, 2}), 4, "Undefined Tajima-Nei distance (p/b>1)"},
  };
  for (const Tcase& c : failures) {
    test::TdialogScope scope;
    std::int32_t e = 0;
    disttajimanei(c.data, d, 2, c.n, e);
    EXPECT_EQ(distfailuretext(e), c.message);
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  }
}

TEST(Distances, TamuraFailures) {
  test::TdialogScope scope;
  TarrayDD d;
  std::int32_t err = 0;
  disttamura(mat1(2, 3, {1, 2, 1, 2, 1, 1}), d, 2, 3, err);
  EXPECT_EQ(distfailuretext(err), QStringLiteral("No C or G in data - Tamura can not be computed"));
  err = 0;
  disttamura(mat1(2, 2, {1, 2.5, 1, 2}), d, 2, 2, err);
  EXPECT_EQ(distfailuretext(err), QStringLiteral("Matrix contains unknown sequence codes"));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST(Distances, GeodesicDistance) {
  // Vincenty (1975): Flinders Peak to Buninyong, 54972.271 m.
  const double lat1 = -(37 + 57 / 60.0 + 3.72030 / 3600), lon1 = 144 + 25 / 60.0 + 29.52440 / 3600;
  const double lat2 = -(37 + 39 / 60.0 + 10.15610 / 3600), lon2 = 143 + 55 / 60.0 + 35.38390 / 3600;
  // A nearly antipodal pair does not converge.
  const TarrayDD x = mat1(4, 2, {lat1, lon1, lat2, lon2, 0, 0, 0.5, 179.7});
  TarrayDD d;
  std::int32_t err = 0;
  geodesicdist(x, d, 4, 2, err);
  EXPECT_NEAR(d[1][2], 54972.271, 1e-3);
  EXPECT_NEAR(d[2][1], 54972.271, 1e-3);
  EXPECT_EQ(d[1][1], 0.0);
  EXPECT_TRUE(std::isnan(d[3][4]));
  EXPECT_TRUE(std::isfinite(d[1][4]));
  EXPECT_EQ(err, distfailurecode(Tdistfailure::notconverged));
  EXPECT_TRUE(distfailuretext(err).isEmpty());
}

TEST(Distances, RaupCrick) {
  seedrandom(1);
  TarrayDD d;
  std::int32_t err = 0;
  distraupcrick(binary, d, 6, 8, err);
  // vegan: (raupcrick(B, null = "r1", nsimul = 99999, chase = FALSE) + the same with chase = TRUE) / 2,
  // which counts ties half; 1000 draws give a standard error of about 0.016.
  expectcondensed(d, 6,
                  {0.53466, 0.74723, 0.14898, 0.73847, 0.12688, 0.97229, 0.14766, 0.74025, 0.91098, 0.74657,
                   0.48042, 0.41568, 0.97032, 0.53885, 0.65837},
                  0.05, "Raup-Crick");
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(d[i][i], 0.0);
    for (int j = 1; j <= 6; ++j) {
      EXPECT_EQ(d[i][j], d[j][i]);
      EXPECT_GE(d[i][j], 0.0);
      EXPECT_LE(d[i][j], 1.0);
    }
  }
  // The same stream position repeats the matrix.
  seedrandom(1);
  TarrayDD again;
  distraupcrick(binary, again, 6, 8, err);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(again[i][j], d[i][j]);
}

TEST(Distances, UserSuppliedMatrices) {
  const TarrayDD s = mat1(2, 2, {10, 4, 4, 10});
  TarrayDD d;
  distusersimilarity(s, d, 2, 2);
  EXPECT_EQ(d[1][2], 6.0);
  EXPECT_EQ(d[2][2], 0.0);
  simuserdistance(s, d, 2, 2);
  EXPECT_EQ(d[1][2], -4.0);
  // A selection narrower than it is tall: the cells it lacks are missing.
  userdistance(mat1(2, 1, {0, 3}), d, 2, 1);
  EXPECT_EQ(d[2][1], 3.0);
  EXPECT_EQ(d[1][2], missingvalue);
}

TEST(Distances, WrappersNegateOrComplementOnlyAfterSuccess) {
  std::int32_t err = 0;
  TarrayDD d, s;
  distgower(quantitative, d, 5, 4, err);
  simgower(quantitative, s, 5, 4, err);
  EXPECT_EQ(s[1][2], -d[1][2]);
  distbraycurtis(quantitative, d, 5, 4, err);
  simbraycurtis(quantitative, s, 5, 4, err);
  EXPECT_EQ(s[1][2], 1.0 - d[1][2]);
  err = 1;  // a caller that passes err = 1 gets the distances untransformed
  simbraycurtis(quantitative, s, 5, 4, err);
  EXPECT_EQ(s[1][2], d[1][2]);
}

// A matrix large enough to be built on several threads, with a few missing
// cells unless complete; with ties, a cell in five of a column is the one
// above it a unit in its last place higher, equal to it within rounding.
TarrayDD largematrix(int m, int n, bool complete = false, bool ties = false) {
  seedrandom(5);
  TarrayDD x(m + 1, n + 1);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) {
      x[i][j] = randomuniform() < 0.01 && !complete ? missingvalue : 10.0 * randomuniform() - 2.0;
      if (ties && i > 1 && (i + j) % 5 == 0) x[i][j] = std::nextafter(x[i - 1][j], HUGE_VAL);
    }
  return x;
}

// With missing cells pair by pair; complete, the upper triangle mirrored;
// and the Euclidean triangle alone: every value that of the pair by itself,
// whose cells equal within rounding have no difference.
TEST(Distances, LargeMatricesGiveThePairByPairValuesBitwise) {
  constexpr int m = 200, n = 40;
  for (const auto& [complete, ties] : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true},
                                       std::pair{false, true}}) {
    SCOPED_TRACE(testing::Message() << (complete ? "complete" : "missing") << (ties ? " ties" : ""));
    const TarrayDD x = largematrix(m, n, complete, ties);
    TarrayDD euclidean, manhattan, braycurtis;
    Tdisttriangle triangle;
    std::int32_t err = 0;
    disteuclidean(x, euclidean, m, n, err);
    disteuclidean(x, triangle, m, n, err);
    distmanhattan(x, manhattan, m, n, err);
    distbraycurtis(x, braycurtis, m, n, err);
    ASSERT_EQ(err, 0);
    ASSERT_EQ(triangle.size(), m);
    for (int i = 1; i <= m; ++i)
      for (int j = 1; j <= m; ++j) {
        double squares = 0.0, absolute = 0.0, total = 0.0;
        int k = 0;
        for (int c = 1; c <= n; ++c) {
          if (x[i][c] == missingvalue || x[j][c] == missingvalue) continue;
          const double t = rangewithinrounding(x[i][c], x[j][c]) ? 0.0 : x[i][c] - x[j][c];
          squares += t * t;
          absolute += std::fabs(t);
          total += x[i][c] + x[j][c];
          ++k;
        }
        ASSERT_EQ(euclidean[i][j], std::sqrt(n * squares / k)) << i << "," << j;
        if (i < j) {
          ASSERT_EQ(triangle(i, j), euclidean[i][j]) << i << "," << j;
        }
        ASSERT_EQ(manhattan[i][j], n * absolute / k) << i << "," << j;
        ASSERT_EQ(braycurtis[i][j], std::min(1.0, total != 0.0 ? absolute / total : 0.0)) << i << "," << j;
      }
  }
}

TEST(Distances, LargeMatrixStopsAtTheFirstFailingPairInRowOrder) {
  constexpr int m = 200, n = 40;
  TarrayDD x = largematrix(m, n);
  for (int c = 1; c <= n; ++c) x[150][c] = missingvalue;
  for (Tbuild build : {Tbuild(disteuclidean), Tbuild(distmahalanobis)}) {
    test::TdialogScope scope;
    TarrayDD d(m + 1, m + 1);
    d.fill(7.0);
    std::int32_t err = 0;
    build(x, d, m, n, err);
    EXPECT_EQ(distfailuretext(err), nocommon);
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
    for (int j = 1; j < 150; ++j) EXPECT_NE(d[1][j], 7.0) << j;
    for (int i = 1; i <= m; ++i)
      for (int j = i == 1 ? 150 : 1; j <= m; ++j) ASSERT_EQ(d[i][j], 7.0) << i << "," << j;
  }
  // The triangle of distances is emptied on the failure.
  test::TdialogScope scope;
  Tdisttriangle triangle;
  std::int32_t err = 0;
  disteuclidean(x, triangle, m, n, err);
  EXPECT_EQ(distfailuretext(err), nocommon);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_EQ(triangle.size(), 0);
}

}  // namespace
}  // namespace vemra
