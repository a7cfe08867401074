#include <gtest/gtest.h>

#include <cmath>

#include <analyses/ordination/calibration.h>
#include <analyses/ordination/mat.h>
#include <numerics/semivariogram.h>
#include <analyses/ordination/wa.h>
#include <analyses/ordination/wapls.h>
#include <numerics/descriptive.h>
#include <numerics/runtimerandom.h>

#include "calibrationtesting.h"
#include "pcatesting.h"

namespace vemra {
namespace {

using test::calibrationnmod;
using test::calibrationnpal;
using test::calibrationntax;

constexpr double calibrationtol = 1e-12;

TarrayD calibrationobserved() {
  TarrayD x(calibrationnmod + 1);
  for (std::int32_t i = 1; i <= calibrationnmod; ++i) x[i] = test::calibrationenv[i - 1];
  return x;
}

void expectcalibrationvalues(const TarrayD& got, const std::vector<double>& want, double tol = calibrationtol) {
  ASSERT_EQ(got.length(), static_cast<std::ptrdiff_t>(want.size()) + 1);
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i + 1], want[i], tol) << "entry " << i + 1;
}

// The fixture's proportions: modern rows and downcore rows.
struct Tcalibrationproportions {
  TarrayDD modern, downcore;
};
Tcalibrationproportions calibrationproportions() {
  TarrayDD p;
  EXPECT_TRUE(matproportions(test::calibrationrecord(), p).isEmpty());
  Tcalibrationproportions s{TarrayDD(calibrationnmod + 1, calibrationntax + 1),
                            TarrayDD(calibrationnpal + 1, calibrationntax + 1)};
  for (std::int32_t k = 1; k <= calibrationntax; ++k) {
    for (std::int32_t i = 1; i <= calibrationnmod; ++i) s.modern[i][k] = p[i][k];
    for (std::int32_t j = 1; j <= calibrationnpal; ++j) s.downcore[j][k] = p[calibrationnmod + j][k];
  }
  return s;
}

TEST(CalibrationLayout, SplitsModernAndDowncoreRowsWithTheirRefusals) {
  struct Tcase {
    std::vector<bool> known;  // column 1 known, row by row
    bool downcorerequired;
    std::int32_t nmod, npal;
    bool nodowncore;
    const char* refusal;
  };
  const Tcase cases[] = {
      {{true, true, false, false}, true, 2, 2, false, ""},
      {{true, true, true}, true, 3, 0, true, "No downcore samples specified"},
      {{true, true, true}, false, 3, 0, true, ""},
      {{false, true, false}, false, 0, 0, false, "No modern samples specified"},
      {{true, false, true, false}, false, 1, 1, false, "Modern and downcore samples must be in contiguous rows"},
  };
  for (const Tcase& c : cases) {
    Tmyarray a;
    a.numrows = static_cast<std::int32_t>(c.known.size());
    a.numcolumns = 2;
    a.arr = TarrayDD(a.numrows + 1, 3);
    for (std::int32_t r = 1; r <= a.numrows; ++r) a.arr[r][1] = c.known[r - 1] ? r : missingvalue;
    const Tcalibrationsplit s = splitcalibration(a, c.downcorerequired);
    EXPECT_EQ(s.refusal, QString::fromLatin1(c.refusal));
    EXPECT_EQ(s.nmod, c.nmod);
    EXPECT_EQ(s.npal, c.npal);
    EXPECT_EQ(s.nodowncore, c.nodowncore);
  }
}

TEST(CalibrationLayout, ZeroTotalsAndMissingTaxonCells) {
  Tmyarray a = test::calibrationrecord();
  EXPECT_TRUE(calibrationtotalrefusal(a, calibrationnmod).isEmpty());
  // A missing cell is an absent taxon: it adds nothing to the totals.
  a.arr[2][2] = missingvalue;
  EXPECT_EQ(calibrationtaxa(a, 1, 2)[2][1], 0);
  for (std::int32_t k = 2; k <= 5; ++k) a.arr[4][k] = k == 3 ? missingvalue : 0;
  EXPECT_EQ(calibrationtotalrefusal(a, calibrationnmod), "Row s4 has zero total");
  a = test::calibrationrecord();
  for (std::int32_t r = 1; r <= calibrationnmod; ++r) a.arr[r][4] = 0;
  a.arr[12][4] = 5;  // downcore rows are not checked
  EXPECT_EQ(calibrationtotalrefusal(a, calibrationnmod), "Column t3 has zero total");
  a = test::calibrationrecord();
  a.arr[12][3] = -1;  // a negative abundance, downcore rows included
  EXPECT_EQ(calibrationtotalrefusal(a, calibrationnmod), "Negative values not supported");
  TarrayDD p;
  a.arr[13][2] = missingvalue;
  for (std::int32_t k = 3; k <= 5; ++k) a.arr[13][k] = 0;
  EXPECT_EQ(matproportions(a, p), "Row s13 has sum zero - please remove");
}

TEST(MatMeasures, MatchReferenceDissimilarities) {
  const Tcalibrationproportions s = calibrationproportions();
  // scipy.spatial.distance.cdist of the downcore proportions against the
  // modern ones ('cityblock', 'sqeuclidean', 2 * 'cosine', 'canberra',
  // 'sqeuclidean' of square roots, 'braycurtis'); the standardised and chi2
  // sums by a line of numpy, s_k = P.std(0, ddof = 1) of the modern rows.
  // Downcore row 1 against modern rows 1, 5 and 10.
  const struct {
    Tmatmeasure measure;
    double d1, d5, d10;
  } cases[] = {
      {Tmatmeasure::manhattan, 0.59846547314578, 0.284829721362229, 1.275541795665635},
      {Tmatmeasure::sqrdeuclid, 0.124463907658026, 0.028795658179626, 0.440578469180296},
      {Tmatmeasure::sqrdcosine, 0.270358408486721, 0.095770764607854, 1.180621810640648},
      {Tmatmeasure::canberra, 1.41338643753274, 0.69952061123205, 2.655131631315081},
      {Tmatmeasure::sqrdstdeuclid, 0.7068495180393, 0.152321715362447, 2.810971347694389},
      {Tmatmeasure::sqrdchord, 0.096726836469756, 0.032283656976709, 0.562695530896616},
      {Tmatmeasure::sqrdchi2, 0.187031131568718, 0.063554764654132, 0.903807290793871},
      {Tmatmeasure::braycurtis, 0.29923273657289, 0.142414860681114, 0.637770897832817},
  };
  for (const auto& c : cases) {
    const TarrayDD d = matdissimilarities(c.measure, s.downcore, calibrationnpal, s.modern, calibrationnmod,
                                          calibrationntax);
    EXPECT_NEAR(d[1][1], c.d1, 1e-14) << static_cast<int>(c.measure);
    EXPECT_NEAR(d[1][5], c.d5, 1e-14) << static_cast<int>(c.measure);
    EXPECT_NEAR(d[1][10], c.d10, 1e-14) << static_cast<int>(c.measure);
    const TarrayDD sequential = matdissimilarities(c.measure, s.downcore, calibrationnpal, s.modern,
                                                   calibrationnmod, calibrationntax, false);
    for (std::int32_t j = 1; j <= calibrationnmod; ++j) EXPECT_EQ(sequential[3][j], d[3][j]);
  }
}

TEST(MatMeasures, MissingTaxaScaleByNtaxOverCExceptBrayCurtis) {
  TarrayDD x(2, 5), y(2, 5);
  const double xa[] = {0.5, 0.2, 0.2, 0.1}, ya[] = {0.1, 0.3, 0.4, 0.2};
  for (int k = 1; k <= 4; ++k) {
    x[1][k] = xa[k - 1];
    y[1][k] = ya[k - 1];
  }
  x[1][2] = missingvalue;
  // Known in both: taxa 1, 3, 4 (c = 3 of 4).
  EXPECT_NEAR(matdissimilarities(Tmatmeasure::manhattan, x, 1, y, 1, 4)[1][1], 4.0 / 3 * (0.4 + 0.2 + 0.1), 1e-15);
  EXPECT_NEAR(matdissimilarities(Tmatmeasure::braycurtis, x, 1, y, 1, 4)[1][1], 0.7 / 1.5, 1e-15);
  // Bray-Curtis never exceeds 1, not even with negative entries.
  x[1][1] = -0.5;
  EXPECT_EQ(matdissimilarities(Tmatmeasure::braycurtis, x, 1, y, 1, 4)[1][1], 1.0);
}

// A taxon with the same share of every modern sample has no standard
// deviation and adds nothing to "Sqrd std Euclidean", whether its share is
// 25 % (0.25 exactly) or 10 % (0.1 in each row, whose mean is
// 0.10000000000000002 and standard deviation 1.5E-17): six modern samples
// (T, t1, t2, t3) = (10 + 2i, share, 90 - share - 10i, 10 + 10i), i = 0..5,
// and the downcore sample (20, 40, 40), at the threshold 10 with five
// analogues. Witness: the proportions, variances and dissimilarities in
// Python's fractions (the roots by math.sqrt), ranked and averaged by hand.
TEST(MatMeasures, ATaxonOfConstantShareAddsNothingToStandardisedEuclidean) {
  struct Tcase {
    double share;
    double nearest;  // the nearest dissimilarity, to T = 16
  };
  for (const Tcase& c : {Tcase{25, 0.013363062095621218}, Tcase{10, 0.05345224838248487}}) {
    SCOPED_TRACE(c.share);
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 6; ++i) rows.push_back({10.0 + 2 * i, c.share, 90 - c.share - 10 * i, 10.0 + 10 * i});
    rows.push_back({missingvalue, 20, 40, 40});
    TarrayDD p;
    ASSERT_TRUE(matproportions(*test::pcarecord(rows, {"T", "t1", "t2", "t3"}), p).isEmpty());
    TarrayDD modern(7, 4), downcore(2, 4);
    TarrayD env(7);
    for (std::int32_t i = 1; i <= 6; ++i) {
      env[i] = rows[i - 1][0];
      for (std::int32_t k = 1; k <= 3; ++k) modern[i][k] = p[i][k];
    }
    for (std::int32_t k = 1; k <= 3; ++k) downcore[1][k] = p[7][k];
    const TarrayDD cross = matdissimilarities(Tmatmeasure::sqrdstdeuclid, downcore, 1, modern, 6, 3);
    EXPECT_NEAR(cross[1][4], c.nearest, 1e-14);
    Tmatoptions o;
    o.threshold = 10;
    expectcalibrationvalues(matrecon(cross, env, 6, 1, false, o), {16});
  }
}

TEST(MatThreshold, TenthOfTheSortedPairsOrZeroBelowTenPairs) {
  TarrayDD d(6, 6);
  for (std::int32_t k = 1; k <= 5; ++k)
    for (std::int32_t l = 1; l <= 5; ++l) d[k][l] = std::abs(k * k - l * l);
  const TarrayD sorted = matsorteddistances(d, 5);
  expectcalibrationvalues(sorted, {3, 5, 7, 8, 9, 12, 15, 16, 21, 24});
  EXPECT_EQ(matdefaultthreshold(sorted), 3);  // rank trunc(0.1 * 10) = 1
  EXPECT_EQ(matdefaultthreshold(matsorteddistances(d, 4)), 0);
}

class MatRecon : public ::testing::Test {
 protected:
  MatRecon() {
    const Tcalibrationproportions s = calibrationproportions();
    moddist = matdissimilarities(Tmatmeasure::sqrdchord, s.modern, calibrationnmod, s.modern, calibrationnmod,
                                 calibrationntax);
    crossdist = matdissimilarities(Tmatmeasure::sqrdchord, s.downcore, calibrationnpal, s.modern, calibrationnmod,
                                   calibrationntax);
    env = calibrationobserved();
    options.nretain = 3;
    options.threshold = 1e300;
  }
  TarrayDD moddist, crossdist;
  TarrayD env;
  Tmatoptions options;
};

TEST_F(MatRecon, AnaloguesMatchNearestNeighbours) {
  // sklearn.neighbors.KNeighborsRegressor(n_neighbors = 3, metric =
  // 'precomputed', weights = 'uniform' / 'distance') on the squared chord
  // dissimilarities; leave-one-out with each sample's own row and column taken out.
  expectcalibrationvalues(matrecon(crossdist, env, calibrationnmod, calibrationnpal, false, options), {6.5, 11.166666666666666, 3.5});
  expectcalibrationvalues(matrecon(moddist, env, calibrationnmod, calibrationnmod, true, options),
               {5.0, 4.5, 6.0, 7.5, 7.0, 8.5, 10.166666666666666, 11.666666666666666, 13.333333333333334,
                12.833333333333334});
  options.weighting = Tmatweighting::inversedissimilarity;
  expectcalibrationvalues(matrecon(crossdist, env, calibrationnmod, calibrationnpal, false, options),
               {5.795507567310462, 12.037083198434232, 2.95102410847167});
}

TEST_F(MatRecon, RankWeightsThresholdJumpAndShortLists) {
  // One target with dissimilarities 0.1, 0.2, 0.5, 0.9 to modern values 1, 2, 3, 4.
  TarrayDD d(2, 5);
  const double di[] = {0.5, 0.1, 0.9, 0.2};
  const TarrayD values{0, 3, 1, 4, 2};
  for (int j = 1; j <= 4; ++j) d[1][j] = di[j - 1];
  const auto one = [&](const Tmatoptions& o) { return matrecon(d, values, 4, 1, false, o)[1]; };
  Tmatoptions o;
  o.threshold = 10;
  o.nretain = 3;
  o.weighting = Tmatweighting::inverserank;
  EXPECT_NEAR(one(o), (1 + 2.0 / 2 + 3.0 / 3) / (1 + 0.5 + 1.0 / 3), 1e-15);
  o.weighting = Tmatweighting::equal;
  o.nretain = 100;  // beyond the list: the walk ends with it
  EXPECT_NEAR(one(o), 2.5, 1e-15);
  o.threshold = 0.3;  // the entries beyond it are skipped
  EXPECT_NEAR(one(o), 1.5, 1e-15);
  o.threshold = 0.05;  // the nearest beyond it: its value alone
  EXPECT_EQ(one(o), 1);
  o.threshold = 10;
  o.jump = true;  // level 0: stops after the second analogue
  EXPECT_NEAR(one(o), 1.5, 1e-15);
  o.jumplevel = 120;  // 0.2 / 0.1 - 1 = 100 %, 0.5 / 0.2 - 1 = 150 %
  EXPECT_NEAR(one(o), 2, 1e-15);
}

TEST_F(MatRecon, LeaveOutDropsTheTargetItselfAmongTies) {
  // Samples 1 and 2 identical: in either's leave-one-out the twin stays first
  // at dissimilarity 0 and, with weights other than equal, gives the estimate.
  TarrayDD d(4, 4);
  d[1][3] = d[3][1] = d[2][3] = d[3][2] = 1;
  const TarrayD values{0, 10, 20, 30};
  Tmatoptions o;
  o.threshold = 5;
  o.weighting = Tmatweighting::inversedissimilarity;
  expectcalibrationvalues(matrecon(d, values, 3, 3, true, o), {20, 10, 15});
}

TEST(Semivariogram, BinsLeaveOutEmptyOnesAndKeepTheLargestPair) {
  const Tcalibrationproportions s = calibrationproportions();
  const TarrayDD moddist = matdissimilarities(Tmatmeasure::sqrdchord, s.modern, calibrationnmod, s.modern,
                                              calibrationnmod, calibrationntax);
  const Tsemipairs pairs = semipairs(moddist, calibrationobserved(), calibrationnmod);
  EXPECT_EQ(pairs.d.length(), 46);
  EXPECT_NEAR(pairs.maxx, 0.9154636882217382, 1e-15);
  // numpy: bin floor(10 d / max) (the largest pair in the last bin), means
  // per non-empty bin; bin 9 is empty.
  const Tsemibins bins = semibins(pairs, 10);
  expectcalibrationvalues(bins.d, {0.037992157234757, 0.13348492700149, 0.227417627718231, 0.33398964457118, 0.409440004262423,
                        0.476052570471304, 0.611774868788372, 0.765349421123654, 0.915463688221738}, 1e-14);
  expectcalibrationvalues(bins.s, {2.955882352941176, 11.142857142857142, 19.5625, 30.0625, 36.25, 45.125, 60.5, 78.125, 98.0},
               1e-12);
  const Tsemiparameters start = semistart(bins, pairs.maxx, Tsemimodel::gaussian);
  EXPECT_EQ(start.nugget, 0);
  EXPECT_NEAR(start.range, 0.8 * 0.9154636882217382, 1e-15);
  EXPECT_EQ(start.scale, 98);

  // "Optimize": numpy.linalg.lstsq of [1, shape(h / range)] against the bin
  // means over the 4 x 1001 ranges; the Gaussian model at j = 340 wins.
  const Tsemioptimum best = semioptimize(bins, pairs.maxx);
  EXPECT_FALSE(best.toofew);
  EXPECT_EQ(best.parameters.model, Tsemimodel::gaussian);
  EXPECT_NEAR(best.parameters.range, 0.76898949810626, 1e-13);
  EXPECT_NEAR(best.parameters.nugget, 7.114110571558236, 1e-8);
  EXPECT_NEAR(best.parameters.scale, 117.31011273269084, 1e-8);
  EXPECT_NEAR(semisserror(bins, best.parameters), 49.30833869013994, 1e-8);
  EXPECT_TRUE(semioptimize(semibins(pairs, 2), pairs.maxx).toofew);

  // The environmental values times 1000 (semivariances times 1E6) or times
  // 1/1024, and the values and distances of a sheet times 1E-100 or 1E100:
  // the same model and range, nugget and scale in the new unit. The search
  // began with the missing value 2147483647 as its best error, so that no
  // fit won once every error was above it (here 4.9E13); its errors, in the
  // semivariances' unit squared, underflowed to a tie of 0 near 1E-400 (the
  // first range won) and overflowed near 1E400 (no fit won).
  const struct {
    double semivariance, distance;
  } units[] = {{1e6, 1}, {0x1p-20, 1}, {1e-200, 1e-100}, {1e200, 1e100}};
  for (const auto& [factor, distance] : units) {
    SCOPED_TRACE(factor);
    Tsemibins scaled = bins;
    for (std::int32_t j = 1; j <= scaled.count; ++j) {
      scaled.s[j] *= factor;
      scaled.d[j] *= distance;
    }
    const Tsemioptimum inunit = semioptimize(scaled, pairs.maxx * distance);
    EXPECT_EQ(inunit.parameters.model, Tsemimodel::gaussian);
    EXPECT_NEAR(inunit.parameters.range, 0.76898949810626 * distance, 1e-13 * distance);
    EXPECT_NEAR(inunit.parameters.nugget, 7.114110571558236 * factor, 1e-8 * factor);
    EXPECT_NEAR(inunit.parameters.scale, 117.31011273269084 * factor, 1e-8 * factor);
  }
}

TEST(Semivariogram, ModelsMatchTheirFormulas) {
  // The forms of gstat's vgm("Sph" / "Exp" / "Gau") and the cubic model,
  // nugget 1.5, scale 10, range 0.3, at h = 0.05, 0.2 and 0.5 (numpy).
  const double want[semimodelcount][3] = {{3.976851851851852, 10.01851851851852, 11.5},
                                          {3.03518275109386, 6.365828809674079, 9.611243971624383},
                                          {1.773955228836516, 5.088196115700455, 10.878234759778838},
                                          {3.043826088820302, 10.855281207133059, 11.5}};
  const double h[] = {0.05, 0.2, 0.5};
  for (int m = 0; m < semimodelcount; ++m)
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(semimodel(h[i], {static_cast<Tsemimodel>(m), 1.5, 10, 0.3}), want[m][i], 1e-13) << m << " " << i;
}

struct Tcalibrationdata {
  TarrayDD y = calibrationtaxa(test::calibrationrecord(), 1, calibrationnmod + calibrationnpal);
  TarrayD x = calibrationobserved();
};

TEST(WeightedAveraging, MatchesReferenceWithAndWithoutToleranceWeights) {
  // A numpy script of the algorithm: optima, tolerances, (tolerance-weighted)
  // averages deshrunk by the ratio of standard deviations, leave-one-out
  // rebuilding the whole model.
  const Tcalibrationdata d;
  const Twaresult w = waanalysis(d.y, d.x, calibrationnmod, calibrationnpal, calibrationntax, true);
  expectcalibrationvalues(w.uhat, {5.568, 7.913669064748201, 10.86969696969697, 12.422413793103448});
  expectcalibrationvalues(w.that, {3.329470828825506, 3.645203834958414, 3.85411899680147, 3.450139582556058});
  expectcalibrationvalues(w.xhat, {2.131068943723381, 3.370475577233306, 4.83827816053602, 6.363584519329668, 7.980490234977195,
                        9.734827744829017, 11.339507625373855, 12.97650188066451, 14.51133403807828, 15.753931275254722});
  expectcalibrationvalues(w.xpal, {5.545375079166799, 12.225240649803869, 3.083914802857853});
  expectcalibrationvalues(w.crossval, {2.480841681095782, 3.254022900804196, 4.879543653854178, 6.504978664317474,
                            8.101439994686649, 9.71029524940004, 11.219239225076906, 12.85743098921128,
                            14.618057802802902, 15.35029952803358});
  EXPECT_NEAR(w.rmse, 0.17627800444663927, calibrationtol);
  EXPECT_NEAR(w.rmsep, 0.2941432044431544, calibrationtol);
  // Deshrunk, the estimates have the observed mean and standard deviation.
  EXPECT_NEAR(vecmean(w.xhat), vecmean(d.x), calibrationtol);
  EXPECT_NEAR(vecstdev(w.xhat), vecstdev(d.x), calibrationtol);

  const Twaresult plain = waanalysis(d.y, d.x, calibrationnmod, calibrationnpal, calibrationntax, false, {}, false);
  expectcalibrationvalues(plain.xpal, {5.618782461920803, 12.253801268797336, 3.065671151772421});
  EXPECT_NEAR(plain.rmse, 0.19946060101689878, calibrationtol);
  EXPECT_NEAR(plain.rmsep, 0.290906898529073, calibrationtol);
}

TEST(WeightedAveraging, ZeroToleranceTaxonOnlyInTheLeftOutSampleAndZeroTotals) {
  // A fifth taxon only in modern sample 3 (5) and downcore sample 2 (3): its
  // tolerance 0 weighs like the smallest positive one; left out with sample
  // 3, it is no part of that run. The numpy script does the same.
  const Tcalibrationdata base;
  TarrayDD y(calibrationnmod + calibrationnpal + 2, calibrationntax + 2);
  for (std::int32_t r = 1; r <= calibrationnmod + calibrationnpal; ++r)
    for (std::int32_t k = 1; k <= calibrationntax; ++k) y[r][k] = base.y[r][k];
  y[3][5] = 5;
  y[12][5] = 3;
  // A downcore row without abundance has no estimate.
  const Twaresult w = waanalysis(y, base.x, calibrationnmod, calibrationnpal + 1, calibrationntax + 1, true);
  EXPECT_EQ(w.that[5], 0);
  expectcalibrationvalues(w.xpal, {5.670809932107909, 11.415597866362248, 3.248011998102898, calibrationundefined});
  expectcalibrationvalues(w.crossval, {2.857439211385924, 3.558322912526526, 4.879543653854178, 6.649079435119027,
                            8.19045826599903, 9.767111659673281, 11.25399435703823, 12.868510880615611,
                            14.598141345395039, 15.301237937243855});
}

// Scaled data give the scaled model: tolerances of data near 1e140 are
// finite (the squares weighed by raw abundances overflowed). One distinct
// observed value leaves the deshrinking undefined: no estimates, not NAN.
TEST(WeightedAveraging, ScaledDataAndObservedValuesWithoutSpread) {
  const Tcalibrationdata d;
  TarrayDD y = d.y;
  TarrayD x = d.x;
  for (std::int32_t r = 1; r <= calibrationnmod + calibrationnpal; ++r)
    for (std::int32_t k = 1; k <= calibrationntax; ++k) y[r][k] *= 1e140;
  for (std::int32_t r = 1; r <= calibrationnmod; ++r) x[r] *= 1e140;
  const Twaresult huge = waanalysis(y, x, calibrationnmod, calibrationnpal, calibrationntax, true);
  EXPECT_NEAR(huge.that[1] / 1e140, 3.329470828825506, calibrationtol);
  EXPECT_NEAR(huge.xpal[2] / 1e140, 12.225240649803869, calibrationtol);

  TarrayD flat(calibrationnmod + 1);
  for (std::int32_t r = 1; r <= calibrationnmod; ++r) flat[r] = 5;
  const Twaresult w = waanalysis(d.y, flat, calibrationnmod, calibrationnpal, calibrationntax, true);
  for (std::int32_t i = 1; i <= calibrationnmod; ++i) {
    EXPECT_EQ(w.xhat[i], calibrationundefined) << i;
    EXPECT_EQ(w.crossval[i], calibrationundefined) << i;
  }
  EXPECT_EQ(w.xpal[1], calibrationundefined);
}

// A variable of one value, 0.7 or 0.1 (no binary fraction), leaves every
// taxon at that value: tolerances of 0, as 0.5 gives, not the rounding of
// the deviations from the optima.
TEST(WeightedAveraging, AConstantVariableGivesToleranceZero) {
  // Columns 2 to 4 of the example sheet of the scale pass.
  TarrayDD y(21, 4);
  for (std::int32_t r = 1; r <= 20; ++r)
    for (std::int32_t k = 1; k <= 3; ++k) y[r][k] = ((r + 2) * 7 + (k + 4) * 13) % 17 + 0.5 * (k + 4);
  for (const double value : {0.5, 0.7, 0.1}) {
    TarrayD flat(21);
    for (std::int32_t r = 1; r <= 20; ++r) flat[r] = value;
    const Twaresult w = waanalysis(y, flat, 20, 0, 3, false);
    for (std::int32_t k = 1; k <= 3; ++k) EXPECT_EQ(w.that[k], 0.0) << value << " " << k;
  }
}

// A taxon's tolerance is 0 where the values it meets are equal within
// rounding (0.3 beside 0.1 + 0.2), and kept where they differ in their 13th
// digit (1E6 beside 1E6 + 1E-7, a tolerance of 5E-8), which data read to
// 15 digits show: the spread is read from the values, not from a tolerance
// below 1E-12 of their magnitude.
TEST(WeightedAveraging, ToleranceIsReadFromTheValuesTheTaxonMeets) {
  TarrayDD y(5, 3);
  for (std::int32_t r = 1; r <= 4; ++r) {
    y[r][1] = r <= 2 ? 1.0 : 0.0;  // the taxon meets the first two values alone
    y[r][2] = 1.0 + r;
  }
  const std::pair<double, double> pairs[] = {{0.3, 0.1 + 0.2}, {1e6, 1e6 + 1e-7}};
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(first);
    const TarrayD x{0, first, second, 2 * first, 3 * first};
    const Twaresult w = waanalysis(y, x, 4, 0, 2, false);
    if (first < 1)
      EXPECT_EQ(w.that[1], 0.0);
    else
      EXPECT_NEAR(w.that[1], 5e-8, 1e-9);
  }
}

// Observed values equal within rounding leave the deshrinking as undefined
// as equal ones do: no estimates, not the spread of the estimates over a
// standard deviation of rounding.
TEST(WeightedAveraging, ObservedValuesEqualWithinRoundingHaveNoSpread) {
  const Tcalibrationdata d;
  for (const double bump : {0.0, 1.0}) {
    TarrayD flat(calibrationnmod + 1);
    for (std::int32_t r = 1; r <= calibrationnmod; ++r) flat[r] = r % 2 && bump > 0 ? 0.1 + 0.2 : 0.3;
    const Twaresult w = waanalysis(d.y, flat, calibrationnmod, calibrationnpal, calibrationntax, true);
    for (std::int32_t i = 1; i <= calibrationnmod; ++i) EXPECT_EQ(w.xhat[i], calibrationundefined) << bump << " " << i;
    EXPECT_EQ(w.xpal[1], calibrationundefined) << bump;
    EXPECT_EQ(waplsanalysis(d.y, flat, calibrationnmod, calibrationnpal, calibrationntax, 1).refusal,
              "WA-PLS failed: singular matrix - reduce the number of components")
        << bump;
  }
}

// The same samples in other units (abundances and observed values times one
// factor): the model and its estimates in the data's unit. Near 1E-298 the
// products of abundances and values and the squared deviations alone would
// underflow, every optimum and tolerance be 0 and no estimate be made.
TEST(WeightedAveraging, TheSameModelInEveryUnit) {
  const Tcalibrationdata d;
  const Twaresult w = waanalysis(d.y, d.x, calibrationnmod, calibrationnpal, calibrationntax, true);
  for (const double factor : {1e-298, 1e-150, 1e100}) {
    TarrayDD y = d.y;
    TarrayD x = d.x;
    for (std::int32_t r = 1; r <= calibrationnmod + calibrationnpal; ++r)
      for (std::int32_t k = 1; k <= calibrationntax; ++k) y[r][k] *= factor;
    for (std::int32_t r = 1; r <= calibrationnmod; ++r) x[r] *= factor;
    const Twaresult s = waanalysis(y, x, calibrationnmod, calibrationnpal, calibrationntax, true);
    auto same = [factor](const TarrayD& scaled, const TarrayD& unit, std::int32_t n, const char* what) {
      for (std::int32_t i = 1; i <= n; ++i)
        EXPECT_NEAR(scaled[i] / factor, unit[i], 1e-10) << what << " " << i << " " << factor;
    };
    same(s.uhat, w.uhat, calibrationntax, "optimum");
    same(s.that, w.that, calibrationntax, "tolerance");
    same(s.xhat, w.xhat, calibrationnmod, "estimate");
    same(s.xpal, w.xpal, calibrationnpal, "downcore");
    same(s.crossval, w.crossval, calibrationnmod, "cross validation");
    EXPECT_NEAR(s.rmse / factor, w.rmse, 1e-10) << factor;
    EXPECT_NEAR(s.rmsep / factor, w.rmsep, 1e-10) << factor;
  }
}

// One taxon: every initial estimate is its optimum, and what sets them apart
// is rounding, which depends on the unit (near 1E-150 and 1E100 it did, at
// unit 1 not). Deshrunk, rounding would become estimates spread like the
// observed values; in every unit the model has no spread and no estimates.
TEST(WeightedAveraging, OneTaxonGivesNoEstimatesInAnyUnit) {
  TarrayD x(21);
  TarrayDD y(21, 2);
  // Columns 1 and 2 of the example sheet of the scale pass.
  for (std::int32_t r = 1; r <= 20; ++r) {
    x[r] = ((r + 2) * 7 + 52) % 17 + 2.0;
    y[r][1] = ((r + 2) * 7 + 65) % 17 + 2.5;
  }
  for (const double factor : {1.0, 1e-150, 1e100, 1e-298}) {
    TarrayD xs = x;
    TarrayDD ys = y;
    for (std::int32_t r = 1; r <= 20; ++r) {
      xs[r] *= factor;
      ys[r][1] *= factor;
    }
    const Twaresult w = waanalysis(ys, xs, 20, 0, 1, true);
    for (std::int32_t i = 1; i <= 20; ++i) {
      EXPECT_EQ(w.xhat[i], calibrationundefined) << factor << " " << i;
      EXPECT_EQ(w.crossval[i], calibrationundefined) << factor << " " << i;
    }
  }
}

// Two modern rows: deshrunk, their estimates are the observed values, and
// the RMSE is 0 rather than the rounding residue of their differences.
TEST(WeightedAveraging, TwoModernRowsLeaveNoResidualError) {
  TarrayDD y(3, 3);
  y[1][1] = 14.3;
  y[1][2] = 12.6;
  y[2][1] = 13.9;
  y[2][2] = 12.2;
  TarrayD x(3);
  x[1] = 15.3;
  x[2] = 14.9;
  const Twaresult w = waanalysis(y, x, 2, 0, 2, true);
  EXPECT_NEAR(w.xhat[1], 15.3, 1e-12);
  EXPECT_EQ(w.rmse, 0.0);
}

// The abundance-weighted average of u hat of each training row equals its
// apparent estimate.
void expectoptimareproducefits(const TarrayDD& y, const Twaplsresult& r, std::int32_t nmod, std::int32_t ntax) {
  for (std::int32_t i = 1; i <= nmod; ++i) {
    double num = 0, den = 0;
    for (std::int32_t k = 1; k <= ntax; ++k) {
      num += y[i][k] * r.uhat[k];
      den += y[i][k];
    }
    EXPECT_NEAR(num / den, r.xhat[i], 1e-12) << "row " << i;
  }
}

TEST(Wapls, MatchesReferenceForOneToThreeComponents) {
  // A numpy script of the fit (orthogonalisation divided by T, applied with
  // the same factors to the species scores, weighted regression on all
  // components with intercept, u hat from the last).
  const Tcalibrationdata d;
  const struct {
    std::int32_t p;
    std::vector<double> uhat, xhat, xpal, cv;
  } cases[] = {
      {1,
       {-1.710847736024441, 5.296887091705479, 14.128081573726188, 18.766855186130798},
       {1.979363084588767, 3.312173183116455, 4.891606253042758, 6.451611941001637, 8.036094882108182,
        9.80936856118002, 11.3728500056728, 12.972662301930821, 14.435570310003161, 15.671932470819254},
       {5.611643764230378, 12.247596785005376, 3.058172974758768},
       {2.221029255758377, 3.223012469344654, 4.899274327754622, 6.501442357567701, 8.052553013348135,
        9.8208566129393, 11.383511087166607, 12.924736088968515, 14.434031005880705, 15.32699834944346}},
      {2,
       {-1.033942122654672, 4.563188471196691, 13.618781930807494, 19.641039217691876},
       {2.22496891095774, 3.40820925045442, 4.859014101175801, 6.346250466407705, 7.884085677159974,
        9.676879023938085, 11.25541507998455, 12.92782939443397, 14.512567664618274, 15.895845452116724},
       {5.545913704388147, 12.16836455466359, 3.2470467854139367},
       {2.6009156868219234, 3.3662048738033263, 4.824700196263646, 6.306549208254638, 7.839440171430652,
        9.71047778650763, 11.313043046496908, 12.860055327485943, 14.514275358101509, 15.667786131586492}},
      {3,
       {-1.341575871595417, 5.565371672419449, 12.178867858369966, 20.819802800448954},
       {2.111317014535452, 3.43029148015675, 4.908287835966368, 6.416748071802768, 7.992643975670598,
        9.667201641922919, 11.17290148582854, 12.777513488506491, 14.490024372996025, 16.02542259150334},
       {5.620815409269559, 12.031254065014554, 3.136388429196457},
       {2.3927524874976447, 3.401110874776875, 4.883408164923759, 6.388592212162515, 7.987892725418343,
        9.711131768676863, 11.248387778112898, 12.554381793791496, 14.485852503212818, 16.1429944389082}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p);
    const Twaplsresult r = waplsanalysis(d.y, d.x, calibrationnmod, calibrationnpal, calibrationntax, c.p);
    ASSERT_EQ(r.refusal, QString());
    expectcalibrationvalues(r.uhat, c.uhat, 1e-10);
    expectcalibrationvalues(r.xhat, c.xhat, 1e-10);
    expectcalibrationvalues(r.xpal, c.xpal, 1e-10);
    expectcalibrationvalues(r.crossval, c.cv, 1e-10);
  }
  // With one component the apparent estimates are the weighted averages of u hat.
  const Twaplsresult one = waplsanalysis(d.y, d.x, calibrationnmod, calibrationnpal, calibrationntax, 1);
  expectoptimareproducefits(d.y, one, calibrationnmod, calibrationntax);
}

// The species scores are corrected with the same factors as the sample
// scores, so the weighted average of the optima is the fitted value of every
// training sample whatever the number of components (vegan's dune data, A1
// against the 30 taxa).
TEST(Wapls, OptimaReproduceTheFittedValuesOfDune) {
  const TmyarrayP dune = test::pcafixture(QStringLiteral("dune.txt"));
  const std::int32_t n = dune->numrows, ntax = dune->numcolumns - 2;
  TarrayDD y(n + 1, ntax + 1);
  TarrayD x(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    x[i] = dune->arr[i][1];
    for (std::int32_t k = 1; k <= ntax; ++k) y[i][k] = dune->arr[i][k + 2];
  }
  for (const std::int32_t p : {1, 2, 3}) {
    SCOPED_TRACE(p);
    const Twaplsresult r = waplsanalysis(y, x, n, 0, ntax, p);
    ASSERT_EQ(r.refusal, QString());
    expectoptimareproducefits(y, r, n, ntax);
  }
}

// Data near 1e140 or 1e-300 (observed values and abundances alike) give the
// estimates and errors of the same data near 1, scaled: the weighted squares
// of the regression overflowed to NAN or underflowed to a singular matrix.
TEST(Wapls, ScaledDataGiveTheScaledEstimates) {
  const Tcalibrationdata d;
  const Twaplsresult one = waplsanalysis(d.y, d.x, calibrationnmod, calibrationnpal, calibrationntax, 2);
  setruntimeseed(3);
  const Twaplsbootstrap oneboot = waplsbootstrap(d.y, d.x, calibrationnmod, calibrationnpal, calibrationntax, 2, 30);
  for (const double scale : {1e140, 1e-300}) {
    SCOPED_TRACE(scale);
    TarrayDD y = d.y;
    TarrayD x = d.x;
    for (std::int32_t r = 1; r <= calibrationnmod + calibrationnpal; ++r)
      for (std::int32_t k = 1; k <= calibrationntax; ++k) y[r][k] *= scale;
    for (std::int32_t r = 1; r <= calibrationnmod; ++r) x[r] *= scale;
    const Twaplsresult r = waplsanalysis(y, x, calibrationnmod, calibrationnpal, calibrationntax, 2);
    ASSERT_EQ(r.refusal, QString());
    for (std::int32_t j = 1; j <= calibrationnpal; ++j) EXPECT_NEAR(r.xpal[j] / scale, one.xpal[j], 1e-12) << j;
    for (std::int32_t i = 1; i <= calibrationnmod; ++i) EXPECT_NEAR(r.xhat[i] / scale, one.xhat[i], 1e-12) << i;
    EXPECT_NEAR(r.rmsep / scale, one.rmsep, 1e-12);
    setruntimeseed(3);
    const Twaplsbootstrap boot = waplsbootstrap(y, x, calibrationnmod, calibrationnpal, calibrationntax, 2, 30);
    for (std::int32_t j = 1; j <= calibrationnpal; ++j) EXPECT_NEAR(boot.rmsep[j] / scale, oneboot.rmsep[j], 1e-12) << j;
  }
}

TEST(Wapls, SingularFitsFailWithoutNumbers) {
  // Four taxa support at most three components beyond the intercept here.
  const Tcalibrationdata d;
  EXPECT_EQ(waplsanalysis(d.y, d.x, calibrationnmod, calibrationnpal, calibrationntax, 8).refusal,
            "WA-PLS failed: singular matrix - reduce the number of components");
  // Three modern samples: the leave-one-out fits of two samples cannot carry two components.
  const Twaplsresult r = waplsanalysis(d.y, d.x, 3, 0, calibrationntax, 2);
  ASSERT_EQ(r.refusal, QString());
  expectcalibrationvalues(r.crossval, {calibrationundefined, calibrationundefined, calibrationundefined});
  EXPECT_TRUE(std::isnan(r.rmsep));
  setruntimeseed(1);
  const Twaplsbootstrap boot = waplsbootstrap(d.y, d.x, 3, calibrationnpal, calibrationntax, 2, 20);
  EXPECT_TRUE(boot.singular);
  // One taxon: its component does not spread (its scores are one value to
  // rounding), in any unit; near 1e-298 the weighted squares underflowed and
  // left a matrix that inverts.
  for (const double scale : {1.0, 1e-298}) {
    TarrayDD y(calibrationnmod + calibrationnpal + 1, 2);
    for (std::int32_t r = 1; r <= calibrationnmod + calibrationnpal; ++r) y[r][1] = d.y[r][1] * scale;
    EXPECT_FALSE(waplsanalysis(y, d.x, calibrationnmod, calibrationnpal, 1, 1).refusal.isEmpty()) << scale;
  }
}

TEST(Wapls, BootstrapReplaysTheRuntimeGeneratorOnAnyNumberOfThreads) {
  // The numpy script replaying the generator from seed 12345: 50 cycles of
  // ten draws, two components; every cycle usable here.
  const Tcalibrationdata d;
  for (const bool parallel : {true, false}) {
    setruntimeseed(12345);
    const Twaplsbootstrap boot =
        waplsbootstrap(d.y, d.x, calibrationnmod, calibrationnpal, calibrationntax, 2, 50, {}, parallel);
    EXPECT_FALSE(boot.singular);
    EXPECT_EQ(boot.usable, 50);
    expectcalibrationvalues(boot.rmsep, {0.31803140497558613, 0.3161575471222474, 0.400822250846431}, 1e-12);
    EXPECT_EQ(runtimeseed(), 1385911061u);
  }
}

TEST(Wapls, BootstrapSkipsResamplesMissingATaxon) {
  // A taxon only in modern sample 1: the cycles that miss it are not usable.
  const Tcalibrationdata base;
  TarrayDD y(calibrationnmod + calibrationnpal + 1, calibrationntax + 2);
  for (std::int32_t r = 1; r <= calibrationnmod + calibrationnpal; ++r)
    for (std::int32_t k = 1; k <= calibrationntax; ++k) y[r][k] = base.y[r][k];
  y[1][5] = 3;
  setruntimeseed(7);
  const Twaplsbootstrap boot = waplsbootstrap(y, base.x, calibrationnmod, calibrationnpal, calibrationntax + 1, 1, 200);
  // The chance of sample 1 in a resample of ten is 1 - 0.9^10 = 0.65.
  EXPECT_GT(boot.usable, 100);
  EXPECT_LT(boot.usable, 160);
  for (std::int32_t j = 1; j <= calibrationnpal; ++j) EXPECT_TRUE(std::isfinite(boot.rmsep[j]));
}

}  // namespace
}  // namespace vemra
