/*
 * Checks the segmented Fourier spectrum of unevenly spaced series, from the cutting into segments
 * to the averaged power. The first tests take the stages one at a time (layout, window weights,
 * transform of one segment), the later ones the whole spectrum, against stored reference numbers
 * or a second way of computing the same values. redfitstate prepares the layout, the weights and,
 * if its limit allows, trigonometric tables from the times; ftfix, spectr and spectra then apply
 * that state to the values. Arrays are used from index 1, so those made here are one element
 * longer than their series.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/timeseries/redfitpower.h>
#include <numerics/series.h>

#include "../../numerics/numericstesting.h"

namespace vemra {
namespace {

// Twelve uneven times and centred values; with 2 segments nseg = 8
// (points 1-8 and 5-12) and, at ofac 2, nfreq = 9.
struct Tredfitfixture {
  TarrayD t = test::vec1({0.0, 0.7, 1.9, 2.4, 3.8, 4.1, 5.5, 6.2, 7.9, 8.3, 9.6, 10.4});
  TarrayD x;
  Tredfitfixture() {
    const std::vector<double> raw = {1.2, -0.4, 0.8, 2.1, -1.5, 0.3, -0.9, 1.7, 0.2, -2.2, 0.6, 1.1};
    double mean = 0;
    for (double v : raw) mean += v / 12;
    // Index 0 stays unused. The raw values add up to 3, so the mean is 0.25 and x[1] becomes 0.95.
    x = TarrayD(13);
    for (int i = 1; i <= 12; ++i) x[i] = raw[i - 1] - mean;
  }
};

// want counts from 0 and got from 1. The size of got is not checked, so it must have at least
// want.size() + 1 elements.
void expectredfitvalues(const TarrayD& got, const std::vector<double>& want, double tol) {
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k + 1], want[k], tol) << "index " << k + 1;
}

TEST(Tredfitpower, SegmentsOverlapByHalf) {
  // Ten points in two segments: six points each, starting after points 0 and 3.
  TarrayD t(11);
  for (int i = 1; i <= 10; ++i) t[i] = i;
  // The segment length is 2 * 10 / (2 + 1), cut down to 6. The segments cover points 1-6 and 4-9,
  // so point 10 falls in neither.
  const Tredfitlayout two = redfitlayout(t, 10, 1, 1, 2, 0);
  EXPECT_EQ(two.nseg, 6);
  EXPECT_EQ(two.istart(1), 0);
  EXPECT_EQ(two.istart(2), 3);
  // One segment is the whole series; ofac = hifac = 1 gives nseg / 2 + 1 frequencies.
  const Tredfitlayout one = redfitlayout(t, 10, 1, 1, 1, 0);
  EXPECT_EQ(one.nseg, 10);
  EXPECT_EQ(one.nfreq, 6);
  EXPECT_DOUBLE_EQ(one.df, 0.1);
}

TEST(Tredfitpower, WindowWeightsMatchTranscription) {
  // bench/redfit_bench.py winwgt(t[0:8], iwin), NumPy.
  const std::vector<std::vector<double>> want = {
      {1, 1, 1, 1, 1, 1, 1, 1},
      {0.5496216740199801, 0.9279512654499665, 1.3157176494099525, 1.3800594166599502, 1.2559512967199549,
       1.1710201639499578, 0.5024377113699819, 0.0},
      {0.0, 0.29093288348148744, 1.4862712185072087, 1.8101523365183505, 1.2218460872409747, 0.9015289071132346,
       0.0035266788819269626, 0.3521786083972207},
      {0.39579664489013056, 0.7532903886618615, 1.3661368065562571, 1.621489480678922, 1.2256928357887917,
       1.0724812313151928, 0.3574937437717309, 0.0},
      {0.011319684293214793, 0.16550068327994116, 1.4755468566465728, 2.017891932170855, 1.0920041774788667,
       0.6987209588038739, 0.012802661420497182, 0.20617226403912345}};
  const Tredfitfixture f;
  // The squares of the weights in each row add up to 8, the number of points, which leaves the
  // rectangle of row 0 at exactly 1.
  for (int iwin = 0; iwin < 5; ++iwin) {
    TarrayD w;
    winwgt(f.t, 8, iwin, w);
    SCOPED_TRACE(iwin);
    expectredfitvalues(w, want[iwin], 1e-12);
  }
}

TEST(Tredfitpower, SegmentTransformMatchesTranscription) {
  // Segment 2 of the fixture, Welch window: bench/redfit_bench.py ftfix on
  // detrend(ts, x) * winwgt(ts, 1), NumPy.
  const Tredfitfixture f;
  for (double limit : {redfittablelimit, 0.0}) {  // with and without the tables
    const Tredfitstate st = redfitstate(f.t, 12, 2, 1, 2, redfitwelch, limit);
    ASSERT_EQ(st.havetrig, limit > 0);
    ASSERT_EQ(st.layout.nfreq, 9);
    TarrayD ts(9), xx(9);
    // Segment 2 starts after point 4, half of nseg = 8, so ts[1] is f.t[5] and ts[8] is f.t[12].
    for (int i = 1; i <= 8; ++i) {
      ts[i] = f.t[4 + i];
      xx[i] = f.x[4 + i];
    }
    // The trend must go before the weights are applied, as in the reference. Weighting afterwards
    // is why the sum at frequency zero, ftrx[1], is not 0.
    detrendlinear(ts, xx, 8);
    for (int i = 1; i <= 8; ++i) xx[i] *= st.weight(i, 2);
    TarrayD ftrx, ftix;
    ftfix(st, 2, xx, 1.0, 0.0, ftrx, ftix);
    expectredfitvalues(ftrx, {-0.11826953116486288, 0.14831165168988236, -0.2814862375641328, 0.40552188168099135,
                              -0.27107435356593856, 0.7876825648483422, -0.5829589944195502, 0.5570132104628699,
                              0.30403989293987255},
                       1e-12);
    expectredfitvalues(ftix, {0.0, 0.5533942678113875, -1.1695656390038216, 1.3952857066850861, -1.7865122057266047,
                              1.3541957300595078, -0.9798951714625678, 0.29610461677246147, 0.7893268988300817},
                       1e-12);
  }
}

TEST(Tredfitpower, AveragedSpectrumMatchesTranscription) {
  // Hanning window, 2 segments, ofac 2: bench/redfit_bench.py
  // Estimator(t, 2.0, 1.0, 2, 2).spectrum(x), NumPy.
  const Tredfitfixture f;
  const Tredfitstate st = redfitstate(f.t, 12, 2, 1, 2, redfithanning);
  TarrayD frq, gxx;
  spectr(st, f.x, frq, gxx);
  expectredfitvalues(gxx, {0.45680987212223373, 0.7164317794664566, 2.3858195621503495, 5.196268478449576,
                           6.648353085730008, 5.685036252439347, 3.8036241283765806, 3.8735122182696857,
                           2.7447529034294216},
                     1e-12);
  // Index k holds the frequency (k - 1) * df.
  EXPECT_EQ(frq[1], 0.0);
  EXPECT_DOUBLE_EQ(frq[9], 8 * st.layout.df);
}

TEST(Tredfitpower, ManySeriesAtOnceEqualOneByOneWithOrWithoutTables) {
  // 300 uneven points, so that the frequencies fall into several chunks.
  const std::int32_t n = 300;
  TarrayD t(n + 1);
  std::vector<TarrayD> series(3, TarrayD(n + 1));
  for (int i = 1; i <= n; ++i) {
    // The sine term changes by at most about 0.6 from one point to the next, so the times still
    // increase, by at least about 0.4.
    t[i] = i + 0.4 * std::sin(1.7 * i);
    for (int c = 0; c < 3; ++c) series[c][i] = std::sin(0.3 * i * (c + 1)) + 0.1 * std::cos(5.1 * i);
  }
  const Tredfitstate tables = redfitstate(t, n, 4, 1, 3, redfitblackmanharris);
  const Tredfitstate direct = redfitstate(t, n, 4, 1, 3, redfitblackmanharris, 0.0);
  ASSERT_TRUE(tables.havetrig);
  ASSERT_FALSE(direct.havetrig);
  std::vector<TarrayD> together;
  spectra(direct, {&series[0], &series[1], &series[2]}, together);
  for (int c = 0; c < 3; ++c) {
    TarrayD frq, alone;
    spectr(tables, series[c], frq, alone);
    // Compared exactly, without a tolerance: neither the tables nor the number of series handled
    // together may change even the last bit of a result.
    for (int k = 1; k <= tables.layout.nfreq; ++k) ASSERT_EQ(together[c][k], alone[k]) << c << " " << k;
  }
}

TEST(Tredfitpower, RectangleKeepsUnitWeightsAndZeroFrequencyVanishes) {
  const Tredfitfixture f;
  const Tredfitstate st = redfitstate(f.t, 12, 1, 1, 1, redfitrectangle);
  for (int i = 1; i <= 12; ++i) EXPECT_DOUBLE_EQ(st.weight(i, 1), 1.0);
  TarrayD frq, gxx;
  spectr(st, f.x, frq, gxx);
  // The sum is zero only up to rounding, and power is its square, hence a tiny bound rather than
  // equality.
  EXPECT_NEAR(gxx[1], 0.0, 1e-25);  // a detrended segment sums to zero
}

TEST(Tredfitpower, BandwidthAndDegreesOfFreedom) {
  // The bandwidth is df * ofac times a factor of the window: 0.01 * 2 * 2 here, 0.5 * 1 * 2.26 in
  // the next line. A number past the last window, 4, gives 0.
  EXPECT_DOUBLE_EQ(winbw(redfithanning, 0.01, 2), 0.04);
  EXPECT_DOUBLE_EQ(winbw(redfitblackmanharris, 0.5, 1), 1.13);
  EXPECT_EQ(winbw(5, 0.5, 1), 0.0);
  // 2 n50 / (1 + 2 c^2 - 2 c^2 / n50)
  EXPECT_DOUBLE_EQ(getdof(redfitrectangle, 1), 2.0);
  // The rectangle has c = 0.5: 1 + 0.5 - 0.25 = 1.25. With one segment the two c terms cancel, so
  // the result is 2 for any window.
  EXPECT_DOUBLE_EQ(getdof(redfitrectangle, 2), 4.0 / 1.25);
  EXPECT_DOUBLE_EQ(getdof(redfitwelch, 4), 8.0 / (1 + 2 * 0.344 * 0.344 * 0.75));
}

}  // namespace
}  // namespace vemra
