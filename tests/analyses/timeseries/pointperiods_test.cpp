#include <gtest/gtest.h>

#include <QThreadPool>

#include <cmath>
#include <vector>

#include <analyses/timeseries/pointperiods.h>
#include <numerics/random.h>
#include <numerics/runpool.h>

namespace vemra {
namespace {

TarrayD spectrumevents() {
  const double t[] = {0.7, 2.1, 3.0, 4.9, 6.2, 7.1, 8.8, 10.3, 11.0, 12.6, 14.2, 15.1};
  TarrayD v(13);
  std::copy(std::begin(t), std::end(t), v.begin() + 1);
  return v;
}

// Mean resultant length np.abs(np.exp(1j*phi).mean()) and
// scipy.stats.circmean(phi) (taken into (-pi, pi]) of the phases
// phi = np.mod((t - t[0]) 2 pi / P, 2 pi); with the wrapping correction a
// NumPy transcription weighting the phases below rho, and the last event, by
// m / (m + 1).
TEST(Pointspectrum, ObservedSpectrumAgreesWithNumpy) {
  const TarrayD t = spectrumevents();
  seedrandom(3);
  const Tpointspectrum plain = pointspectrum(t, 12, 1, false);
  seedrandom(3);
  const Tpointspectrum wrapped = pointspectrum(t, 12, 1, true);
  const struct {
    int i;
    double P, R, phase, wrapR;
  } expected[] = {
      {1, 1.3160727272727273, 0.5305047726868958, 0.7763082788278117, 0.5305047726868959},
      {137, 2.2656, 0.003718743490108626, 0.0039942997603347186, 0.04468834259784423},
      {500, 4.8, 0.20464092137177564, 1.0634899586414384, 0.16192758040503294},
  };
  for (const auto& e : expected) {
    EXPECT_NEAR(plain.periodvec[e.i], e.P, 1e-14) << e.i;
    EXPECT_NEAR(plain.Rvec[e.i], e.R, 1e-12) << e.i;
    EXPECT_NEAR(plain.phasevec[e.i], e.phase, 1e-10) << e.i;
    EXPECT_NEAR(wrapped.Rvec[e.i], e.wrapR, 1e-12) << e.i;
  }
}

// np.quantile(.., 0.95) of R over 20000 series simulated with NumPy's
// generator (uniform u T for shape 1; running sums of rng.gamma(2) rescaled
// to 0..T for shape 2), wrapping correction on, at periods 1, 137 and 500.
TEST(Pointspectrum, LevelsAgreeWithSimulationWithinMonteCarloError) {
  const TarrayD t = spectrumevents();
  const struct {
    int shape;
    double level[3];
  } expected[] = {{1, {0.49743282, 0.49673452, 0.49602699}}, {2, {0.4960034, 0.40831236, 0.40116689}}};
  const int periods[] = {1, 137, 500};
  for (const auto& e : expected) {
    seedrandom(11);
    const Tpointspectrum r = pointspectrum(t, 12, e.shape, true);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(r.sigvec[periods[k]], e.level[k], 0.03) << e.shape << " " << k;
  }
}

TEST(Pointspectrum, SeededRunsRepeatOnOneAndEightThreads) {
  const TarrayD t = spectrumevents();
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  seedrandom(7);
  int reports = 0;
  const Tpointspectrum one = pointspectrum(t, 12, 3, true, [&reports](int) { ++reports; });
  const double nextone = randomuniform();
  pool->setMaxThreadCount(8);
  seedrandom(7);
  const Tpointspectrum eight = pointspectrum(t, 12, 3, true);
  pool->setMaxThreadCount(threads);
  EXPECT_EQ(reports, 20);
  EXPECT_EQ(randomuniform(), nextone);  // 1000 x 12 x 3 uniforms drawn either way
  for (int i = 1; i <= pointspectrumperiods; ++i) ASSERT_EQ(one.sigvec[i], eight.sigvec[i]) << i;
}

// The last event's phase is rho itself; rounded, it lands on or above rho at
// these periods (at 1.9 just below). With wrap it weighs m / (m + 1) at every
// period, as do ties at the end. Reference: NumPy, phases
// np.mod((t - t[0]) 2 pi / P, 2 pi), weights m / (m + 1) where the phase in
// exact rational arithmetic (fractions.Fraction) is at most rho, then
// np.abs and np.angle of (w exp(1j phi)).sum() / w.sum().
TEST(Pointspectrum, LastEventWeighsAsCoveredOnceMore) {
  const struct {
    std::vector<double> t;
    double P, R, angle;
  } cases[] = {
      {{0, 1, 3, 4, 7}, 2.2, 0.1825867166896559, 1.7387843285588753},
      {{0, 1, 3, 4, 7}, 1.9, 0.21132101334944745, -2.040656237359735},
      {{0, 1, 3, 4, 7}, 1.8, 0.2, -1.047197551196597},
      {{0, 1, 3, 4, 7}, 2.4, 0.10352761804100845, 0.2617993877991493},
      {{10, 11, 13, 14, 17}, 2.2, 0.1825867166896559, 1.7387843285588753},
      {{0, 1, 3, 7, 7}, 2.2, 0.5680031584181761, 1.6708929070629177},
  };
  for (const auto& c : cases) {
    const auto N = static_cast<std::int32_t>(c.t.size());
    double angle = 0;
    const double R = rayleighR(c.t.data(), N, c.t[0], c.P, c.t[N - 1] - c.t[0], true, angle);
    EXPECT_NEAR(R, c.R, 1e-12) << c.t[0] << " " << c.P;
    EXPECT_NEAR(angle, c.angle, 1e-12) << c.t[0] << " " << c.P;
  }
}

// At the last trial period the span of 3 holds exactly three cycles of 1
// (mean gap 0.75), so rho = 0 and the phase 0 of the first event is covered
// four times, as the last event's: both weigh 3/4. Reference: the NumPy
// transcription above with weights m / (m + 1) where the phase in exact
// rational arithmetic is at most rho (0.5603735392859394 with the first
// event weighing 1).
TEST(Pointspectrum, WholeCyclesWeighTheFirstEventAsTheLast) {
  const double times[] = {0, 0.4, 1.3, 2.2, 3};
  TarrayD t(6);
  std::copy(std::begin(times), std::end(times), t.begin() + 1);
  seedrandom(5);
  const Tpointspectrum r = pointspectrum(t, 5, 1, true);
  ASSERT_EQ(r.periodvec[pointspectrumperiods], 1.0);
  EXPECT_NEAR(r.Rvec[pointspectrumperiods], 0.5742220064982758, 1e-12);
  EXPECT_NEAR(r.phasevec[pointspectrumperiods], 1.300093863636918 / (2 * M_PI), 1e-12);
}

TEST(Pointspectrum, FourEventsGiveOnePeriod) {
  TarrayD t(5);
  t[1] = 1;
  t[2] = 2.5;
  t[3] = 3;
  t[4] = 7;
  seedrandom(1);
  const Tpointspectrum r = pointspectrum(t, 4, 1, true);
  for (int i : {1, 250, 500}) EXPECT_DOUBLE_EQ(r.periodvec[i], 2.0);
  // Four events at one time: no period, NaN throughout, no failure.
  for (int i = 1; i <= 4; ++i) t[i] = 5;
  const Tpointspectrum same = pointspectrum(t, 4, 2, true);
  EXPECT_TRUE(std::isnan(same.Rvec[1]) && std::isnan(same.sigvec[500]) && std::isnan(same.phasevec[1]));
}

// The dates of the British coal-mining disasters of 1851-1962, from R's boot
// package (library(boot); coal$date). At the last trial period, a third of
// the span, the wrapping correction weighs the first event's phase 0 as the
// last event's. Reference in R: phi <- ((t - t[1]) * 2 * pi / P) %% (2 * pi);
// weights m / (m + 1) where phi <= rho or t - t[1] == T, else 1;
// Mod(sum(w * exp(1i * phi))) / sum(w) = 0.0824377728 (0.0813725 when the
// first event keeps the weight 1).
TEST(Pointspectrum, CoalDisastersAtTheLastPeriod) {
  const std::vector<double> dates = {
    1851.2026009582478, 1851.6324435318274, 1851.9691991786447, 1851.974674880219, 1852.3141683778233,
    1852.3470225872691, 1852.3579739904176, 1852.3853524982887, 1852.9767282683094, 1853.1957563312799,
    1853.2286105407256, 1853.3189596167008, 1853.4996577686516, 1854.1348391512663, 1856.3963039014375,
    1856.5058179329226, 1856.5386721423683, 1856.618069815195, 1857.1382614647503, 1857.403832991102,
    1857.5817932922655, 1858.091033538672, 1858.1540041067763, 1858.4058863791922, 1858.9452429842574,
    1860.1252566735113, 1860.1690622861054, 1860.5906913073238, 1860.8507871321012, 1860.9192334017796,
    1860.9712525667351, 1861.1848049281314, 1861.7378507871322, 1861.8364134154688, 1862.1375770020534,
    1862.8932238193017, 1862.937029431896, 1863.1779603011637, 1863.7939767282683, 1863.9390828199862,
    1863.9856262833675, 1865.4585900068446, 1865.9705681040384, 1866.0636550308009, 1866.3401779603012,
    1866.4524298425736, 1866.832991101985, 1866.9479808350445, 1866.9507186858316, 1867.6351813826147,
    1867.8542094455852, 1867.8624229979466, 1868.7494866529773, 1868.9028062970567, 1868.987679671458,
    1869.2505133470227, 1869.4421629021219, 1869.5544147843943, 1869.8090349075976, 1869.8747433264887,
    1870.1238877481178, 1870.5154004106776, 1870.5592060232718, 1870.6331279945243, 1871.0273785078714,
    1871.1505817932923, 1871.167008898015, 1871.7364818617386, 1871.8158795345653, 1872.1225188227243,
    1872.2402464065708, 1872.7686516084873, 1873.135523613963, 1874.2854209445586, 1874.545516769336,
    1874.8877481177276, 1874.98083504449, 1875.3285420944558, 1875.9253935660506, 1875.930869267625,
    1875.930869267625, 1876.9657768651609, 1877.0643394934975, 1877.1054072553045, 1877.1902806297057,
    1877.7789185489391, 1877.8090349075976, 1878.1841204654347, 1878.1950718685832, 1878.2361396303902,
    1878.4332648870636, 1878.6960985626283, 1879.0355920602328, 1879.1724845995893, 1879.5010266940451,
    1880.056810403833, 1880.5386721423683, 1880.6892539356604, 1880.9438740588637, 1881.1054072553045,
    1881.9678302532511, 1882.1293634496919, 1882.2963723477071, 1882.2991101984942, 1882.3347022587268,
    1882.8521560574948, 1883.7967145790553, 1883.8514715947981, 1884.0732375085558, 1884.8562628336756,
    1885.1683778234087, 1885.464065708419, 1885.9787816563996, 1886.6167008898015, 1886.6933607118413,
    1886.7535934291582, 1886.9206023271731, 1887.1341546885694, 1887.4052019164956, 1888.2977412731007,
    1889.0506502395619, 1889.1984941820672, 1889.7926078028747, 1890.1019849418208, 1890.1895961670089,
    1891.2518822724162, 1891.6652977412732, 1892.6536618754278, 1893.507871321013, 1894.4770704996577,
    1895.3175906913073, 1896.0704996577686, 1896.2840520191648, 1896.3305954825462, 1899.6297056810404,
    1901.3928815879535, 1902.6714579055442, 1905.0561259411363, 1905.1875427789184, 1905.5242984257359,
    1906.7727583846681, 1908.1362080766598, 1908.2703627652293, 1908.6290212183435, 1909.1273100616017,
    1909.8254620123203, 1910.356605065024, 1910.9698836413415, 1912.5195071868584, 1913.7843942505133,
    1914.4086242299795, 1916.6153319644079, 1918.0308008213553, 1922.5290896646134, 1922.6769336071184,
    1923.5694729637235, 1927.1615331964408, 1928.1143052703628, 1930.1540041067763, 1930.7481177275838,
    1931.0766598220398, 1931.8295687885011, 1931.8843258042436, 1932.0650239561944, 1932.864476386037,
    1932.8754277891856, 1933.8829568788501, 1934.7234770704997, 1935.643394934976, 1935.6954140999314,
    1936.596167008898, 1937.4996577686516, 1938.3538672142367, 1939.8213552361397, 1940.2183436002738,
    1940.4236824093086, 1941.4202600958247, 1941.5215605749486, 1941.5735797399043, 1942.0006844626969,
    1942.1293634496919, 1942.482546201232, 1946.9452429842574, 1947.0246406570841, 1947.6187542778919,
    1947.6379192334018, 1947.6872005475702, 1951.4052019164956, 1957.8829568788501, 1960.4893908281999,
    1962.2197125256673};
  const double span = dates.back() - dates.front();
  double angle = 0;
  const double R = rayleighR(dates.data(), std::int32_t(dates.size()), dates.front(), span / 3, span, true, angle);
  EXPECT_NEAR(R, 0.0824378, 5e-8);
}

}  // namespace
}  // namespace vemra
