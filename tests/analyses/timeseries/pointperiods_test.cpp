#include <gtest/gtest.h>

#include <QThreadPool>

#include <cmath>
#include <vector>

#include <analyses/timeseries/pointperiods.h>
#include <numerics/random.h>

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
  QThreadPool* pool = QThreadPool::globalInstance();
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

}  // namespace
}  // namespace vemra
