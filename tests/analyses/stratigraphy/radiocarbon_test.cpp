#include <gtest/gtest.h>

#include <analyses/stratigraphy/calcurvetables.h>
#include <analyses/stratigraphy/radiocarbon.h>

namespace vemra {
namespace {

struct Tcurvefacts {
  Tcurvename name;
  int rows;
  double first[3], final[3];
  double smallestage;
  double checksum;  // sum over the rows of cal + 3 age + 7 sigma
};

// Row counts, end rows, smallest 14C ages and checksums of the published
// files, by numpy: r = np.loadtxt(f, delimiter=",", comments="#",
// usecols=(0, 1, 2)); r[0], r[-1], r[:, 1].min(), (r @ [1, 3, 7]).sum().
TEST(Calcurves, HoldThePublishedRows) {
  const Tcurvefacts facts[] = {
      {Tcurvename::intcal20, 9501, {55000, 50100, 1024}, {0, 199, 11}, 95, 416374340},
      {Tcurvename::marine20, 5501, {55000, 50788, 991}, {0, 603, 60}, 603, 573389719},
      {Tcurvename::shcal20, 9501, {55000, 50132, 1008}, {0, 174, 11}, 118, 417648144},
  };
  for (const Tcurvefacts& f : facts) {
    const Tcalcurve curve(f.name);
    ASSERT_EQ(curve.last(), f.rows - 1);
    const double(*rows)[3] = curve.rows();
    double smallest = rows[0][1], sum = 0;
    for (int i = 0; i <= curve.last(); ++i) {
      smallest = std::min(smallest, rows[i][1]);
      sum += rows[i][0] + 3 * rows[i][1] + 7 * rows[i][2];
    }
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(rows[0][c], f.first[c]);
      EXPECT_EQ(rows[curve.last()][c], f.final[c]);
    }
    EXPECT_EQ(smallest, f.smallestage);
    EXPECT_EQ(curve.minage(), f.smallestage);
    EXPECT_EQ(sum, f.checksum);
  }
  // IntCal20's steps change at indices 1500, 2500 and 4500.
  EXPECT_EQ(intcal20curve[1500][0], 25000);
  EXPECT_EQ(intcal20curve[2500][0], 15000);
  EXPECT_EQ(intcal20curve[4500][0], 5000);
  EXPECT_EQ(marine20curve[5500 - 500][0], 5000);
}

TEST(Calcurves, ForwardAndInverseLookups) {
  const Tcalcurve curve(Tcurvename::intcal20);
  // Inside the curve, by numpy.interp over the rows; outside, extrapolated
  // from the two end rows (by hand).
  const struct {
    double T, age, sigma;
  } forward[] = {{0.5, 198, 11}, {123.4, 96.8, 9}, {5002.5, 4435.5, 15.5}, {30015, 25699.25, 93.5},
                 {55010, 50109.5, 1027}, {-2, 203, 11}};
  for (const auto& f : forward) {
    double sigma = 0;
    EXPECT_NEAR(curve.g(f.T, sigma), f.age, 1e-9) << f.T;
    EXPECT_NEAR(sigma, f.sigma, 1e-9) << f.T;
  }
  // The oldest crossing of the piecewise linear curve (a scan of its
  // segments from the old end in numpy); 0 at or below the smallest age.
  const struct {
    double A, T;
  } inverse[] = {{2450, 2666}, {10000.5, 11399.51923076923}, {19570, 23740}, {300, 418.5}, {95, 0}, {-40, 0}};
  for (const auto& i : inverse) EXPECT_NEAR(curve.h(i.A), i.T, 1e-9) << i.A;
  EXPECT_EQ(Tcalcurve(Tcurvename::marine20).h(603), 0);
  EXPECT_GT(Tcalcurve(Tcurvename::marine20).h(604), 0);
}

TEST(Calibration, RtbisReturnsZeroWithoutASignChange) {
  TarrayD y{0, 1, 0.5, 0.25};
  EXPECT_EQ(efunc(0.3, 2, y), 2 - 1.5);
  EXPECT_EQ(rtbis(y, 10, 0, 1, 0.0001), 0);  // efunc > 0 at both ends
  const double L = rtbis(y, 1.2, 0, 1, 0.0001);  // sum above L must pass 1.2
  EXPECT_GE(L, 0.25);
  EXPECT_LT(L, 0.5);
}

// Whole-curve calibrations by tools/radiocarbon_reference.py (numpy, no
// calendar window): mode, median, 2.5 and 97.5 % years and the largest runs
// at the bisected 95 % level (young end, first year below the level,
// percent). The runs of the exact highest-density region are the same but
// for an end or a few years where the density is flat at the threshold
// (10000 +- 50: third run 11720-11723, 0.3132 %; the script prints both).
struct Tcalreference {
  Tcurvename curve;
  double t, s;
  double mode, median, low, high;
  int runs;
  double ranked[3][3];
};

TEST(Calibration, AgreesWithTheWholeCurveReference) {
  const Tcalreference references[] = {
      {Tcurvename::intcal20, 3000, 30, 3205, 3188, 3078, 3321, 3,
       {{3103, 3254, 77.6318}, {3294, 3330, 9.4331}, {3074, 3099, 7.9872}}},
      // The window of h(t - 8 s) to h(t + 8 s) alone lost 78 % of this one.
      {Tcurvename::intcal20, 19570, 20, 23480, 23509, 23384, 23769, 2,
       {{23375, 23604, 74.4283}, {23692, 23783, 20.6009}}},
      {Tcurvename::intcal20, 2450, 20, 2666, 2513, 2373, 2691, 5,
       {{2365, 2522, 51.0191}, {2634, 2699, 29.8417}, {2586, 2616, 11.8981}}},
      {Tcurvename::intcal20, 10000, 50, 11399, 11482, 11282, 11726, 3,
       {{11269, 11653, 88.2325}, {11663, 11710, 6.4547}, {11720, 11726, 0.4698}}},
      {Tcurvename::marine20, 5000, 40, 5131, 5127, 4922, 5296, 1, {{4933, 5305, 95.0529}}},
      {Tcurvename::shcal20, 1500, 25, 1330, 1339, 1308, 1399, 2, {{1305, 1375, 91.6364}, {1392, 1403, 3.9142}}},
  };
  for (const Tcalreference& r : references) {
    const Tcalibration c = calibrate(Tcalcurve(r.curve), r.t, r.s, 0, 0, Tcaloutput::bp1950);
    SCOPED_TRACE(r.t);
    ASSERT_TRUE(c.hasstats);
    EXPECT_EQ(c.shownmode, r.mode);
    EXPECT_EQ(c.shownmedian, r.median);
    EXPECT_EQ(c.shownlow, r.low);
    EXPECT_EQ(c.shownhigh, r.high);
    EXPECT_EQ(c.mode, -r.mode);  // the signed abscissa
    ASSERT_EQ(static_cast<int>(c.intervals.size()), r.runs);
    ASSERT_EQ(c.nranked, std::min(r.runs, 3));
    for (int k = 0; k < c.nranked; ++k) {
      EXPECT_EQ(c.ranked[k].lo, r.ranked[k][0]) << k;
      EXPECT_EQ(c.ranked[k].hi, r.ranked[k][1]) << k;
      EXPECT_NEAR(c.ranked[k].percent, r.ranked[k][2], 1e-4) << k;
    }
  }
}

TEST(Calibration, OutputFormatsShiftTheSameYears) {
  const Tcalcurve curve(Tcurvename::intcal20);
  const Tcalibration bp = calibrate(curve, 2450, 20, 0, 0, Tcaloutput::bp1950);
  const Tcalibration bp2k = calibrate(curve, 2450, 20, 0, 0, Tcaloutput::bp2000);
  const Tcalibration ce = calibrate(curve, 2450, 20, 0, 0, Tcaloutput::ce);
  ASSERT_TRUE(bp.hasstats && bp2k.hasstats && ce.hasstats);
  const double bpvalues[] = {bp.shownmode, bp.shownmedian, bp.shownlow, bp.shownhigh, bp.ranked[0].lo, bp.ranked[0].hi};
  const double bp2kvalues[] = {bp2k.shownmode, bp2k.shownmedian, bp2k.shownlow, bp2k.shownhigh, bp2k.ranked[0].lo,
                               bp2k.ranked[0].hi};
  const double cevalues[] = {ce.shownmode, ce.shownmedian, ce.shownlow, ce.shownhigh, ce.ranked[0].lo, ce.ranked[0].hi};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(bp2kvalues[k], bpvalues[k] + 50) << k;
    EXPECT_EQ(cevalues[k], 1950 - bpvalues[k]) << k;
  }
  EXPECT_EQ(ce.shownlow, -2373 + 1950 + 0.0);  // CE keeps its sign: 423 BCE
  EXPECT_EQ(bp.ranked[0].percent, ce.ranked[0].percent);
}

TEST(Calibration, WindowClampsAndSamplesBeyondTheCurve) {
  const Tcalcurve curve(Tcurvename::intcal20);
  std::int64_t start = 0, end = 0;
  // A young age: t - 8 s below the smallest 14C age gives start 0; the end
  // reaches 400 at least.
  ASSERT_TRUE(calendarwindow(curve, 100, 1, start, end));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 400);
  const Tcalibration young = calibrate(curve, 100, 1, 0, 0, Tcaloutput::bp1950);
  ASSERT_EQ(young.x.length(), 402);
  EXPECT_EQ(young.x[1], 0);
  EXPECT_EQ(young.p[1], 0);  // year 0 has no density
  // Near the old end, years above 54950 get no density.
  const Tcalibration old = calibrate(curve, 50000, 500, 0, 0, Tcaloutput::bp1950);
  ASSERT_TRUE(old.hasstats);
  for (std::ptrdiff_t k = 1; k < old.x.length(); ++k)
    if (-old.x[k] > 54950) {
      EXPECT_EQ(old.p[k], 0);
    }
  // Far beyond the curve no year qualifies: no statistics, and an absurd
  // error gives no grid at all.
  EXPECT_FALSE(calibrate(curve, 80000, 50, 0, 0, Tcaloutput::bp1950).hasstats);
  // An age beyond the curve stays beyond it whatever its error: the curve's
  // own sigma near the old end would reach back to the far tail, whose
  // greatest density sits at the last year with a density.
  for (const double s : {30.0, 1000.0}) EXPECT_FALSE(calibrate(curve, 60000, s, 0, 0, Tcaloutput::bp1950).hasstats) << s;
  const Tcalibration absurd = calibrate(curve, 3000, 1e12, 0, 0, Tcaloutput::bp1950);
  EXPECT_FALSE(absurd.hasstats);
  EXPECT_EQ(absurd.x.length(), 0);
}

TEST(Calibration, ReservoirOffsetAndTiedMaxima) {
  // t0 - R on Marine20 equals t0 without offset; the errors add in quadrature.
  const Tcalcurve marine(Tcurvename::marine20);
  const Tcalibration shifted = calibrate(marine, 5200, 30, 200, std::sqrt(40.0 * 40 - 30 * 30), Tcaloutput::bp1950);
  const Tcalibration plain = calibrate(marine, 5000, 40, 0, 0, Tcaloutput::bp1950);
  EXPECT_EQ(shifted.shownmedian, plain.shownmedian);
  EXPECT_EQ(shifted.shownmode, plain.shownmode);
  // A single interval on Marine20 (whole-curve reference: one run).
  EXPECT_EQ(plain.intervals.size(), 1u);
  // IntCal20 reaches 127 +- 9 exactly at 78, 84 and 88 cal BP (numpy: the
  // equal maxima of the density at t = 127, s = 10): the youngest is the mode.
  EXPECT_EQ(calibrate(Tcalcurve(Tcurvename::intcal20), 127, 10, 0, 0, Tcaloutput::bp1950).shownmode, 78);
}

TEST(Calibration, SamplesOnAllCoresMatchTheOrderedRun) {
  // 60 ages over the whole curve, every seventh without an error.
  const std::int32_t n = 60;
  TarrayDD samples(n + 1, 3);
  for (std::int32_t i = 1; i <= n; ++i) {
    samples[i][1] = 150 + 800.0 * i;
    samples[i][2] = i % 7 == 0 ? missingvalue : 15 + i;
  }
  const Tcalcurve curve(Tcurvename::shcal20);
  const auto ordered = calibratesamples(curve, samples, n, 0, 0, Tcaloutput::ce, false);
  const auto spread = calibratesamples(curve, samples, n, 0, 0, Tcaloutput::ce, true);
  ASSERT_EQ(ordered.size(), spread.size());
  for (std::size_t k = 0; k < ordered.size(); ++k) {
    const Tcalibration &a = ordered[k], &b = spread[k];
    EXPECT_EQ(a.hasstats, (k + 1) % 7 != 0) << k;
    EXPECT_EQ(b.hasstats, a.hasstats) << k;
    EXPECT_EQ(b.shownmode, a.shownmode);
    EXPECT_EQ(b.shownmedian, a.shownmedian);
    EXPECT_EQ(b.shownlow, a.shownlow);
    EXPECT_EQ(b.shownhigh, a.shownhigh);
    ASSERT_EQ(b.drawn.size(), a.drawn.size());
    for (std::size_t j = 0; j < a.drawn.size(); ++j) EXPECT_EQ(b.drawn[j].percent, a.drawn[j].percent);
  }
}

TEST(Calibration, RecordsTheFirstHundredIntervalsAndDrawsAll) {
  // 150 separate peaks of rising height: 150 intervals, the first 100 kept.
  const std::ptrdiff_t n = 600;
  TarrayD x(n + 1), p(n + 1);
  double total = 0;
  for (std::ptrdiff_t k = 1; k <= n; ++k) {
    x[k] = -static_cast<double>(k);
    p[k] = k % 4 == 2 ? 0.5 + k / 1200.0 : 0;
    total += p[k];
  }
  Tcalibration c;
  levelsetintervals(x, p, n, 0.4, total, c);
  ASSERT_EQ(c.drawn.size(), 150u);
  ASSERT_EQ(c.intervals.size(), 100u);
  EXPECT_EQ(c.intervals[0].lo, -2);
  EXPECT_EQ(c.intervals[0].hi, -3);  // the first year below the level
  EXPECT_EQ(c.drawn[149].lo, -598);
  // A run that would start only at the last position is not taken.
  TarrayD tail{0, 0, 0, 1};
  TarrayD tailx{0, -1, -2, -3};
  Tcalibration none;
  levelsetintervals(tailx, tail, 3, 0.5, 1, none);
  EXPECT_TRUE(none.drawn.empty());
}

}  // namespace
}  // namespace vemra
