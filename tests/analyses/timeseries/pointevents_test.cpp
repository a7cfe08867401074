/*
 * Checks the point event statistics against hand-computed values, on degenerate series and across
 * thread counts, and then the text made from them. Event times are passed in arrays filled from
 * index 1, together with their number. The Monte Carlo p values draw on the seeded random
 * generator, so the tests that compare them call seedrandom before pointevents.
 */
#include <gtest/gtest.h>

#include <QThreadPool>

#include <cmath>

#include <analyses/timeseries/pointevents.h>
#include <analyses/timeseries/pointeventstext.h>
#include <numerics/random.h>
#include <numerics/runpool.h>

namespace vemra {
namespace {

// Slot 0 is left unused, so the length is one more than the number of events and callers pass
// length() - 1.
TarrayD eventtimes(std::initializer_list<double> values) {
  TarrayD t(static_cast<std::ptrdiff_t>(values.size()) + 1);
  std::copy(values.begin(), values.end(), t.begin() + 1);
  return t;
}

// w, M, E, Z and U by hand (NumPy), p = 2 scipy.stats.norm.sf(|Z|) and
// 2 norm.sf(|U|), the latter within erfcomp's accuracy (1.2e-7 relative). The second fixture repeats events (waiting times of 0).
TEST(Pointevents, StatisticsAgreeWithHandComputation) {
  // In the first fixture the waiting times 1 2 3 1 4 have mean 11 / 5 = 2.2. Their absolute
  // deviations from it add up to 5.2, and 5.2 / (2 * 5 * 2.2) = 0.23636. The expected -0.5357 is
  // the mean time 17/3 less the middle 6.5, divided by 6 * 2.2 * sqrt(1/72).
  const struct {
    TarrayD t;
    double w, M, E, Z, pp, U, pu;
  } cases[] = {
      {eventtimes({1, 2, 4, 7, 8, 12}), 2.2, 0.23636363636363633, 0.33007944117144233, -0.863431850500024,
       0.3879000738897298, -0.5356869554443541, 0.5921749204818647},
      {eventtimes({0, 3, 3, 3.5, 9, 10, 10, 16}), 2.2857142857142856, 0.47767857142857145, 0.3408794411714423,
       1.49129162847258, 0.13588494588435385, -0.6362932339651615, 0.5245853141298138},
  };
  for (const auto& c : cases) {
    seedrandom(1);
    const Tpointevents r = pointevents(c.t, static_cast<std::int32_t>(c.t.length() - 1));
    EXPECT_NEAR(r.w, c.w, 1e-14);
    EXPECT_NEAR(r.M, c.M, 1e-14);
    EXPECT_NEAR(r.E, c.E, 1e-14);
    EXPECT_NEAR(r.Z, c.Z, 1e-13);
    // Relative tolerance, a little wider than the 1.2e-7 of erfcomp.
    EXPECT_NEAR(r.ppoisson, c.pp, 2e-7 * c.pp);
    EXPECT_NEAR(r.U, c.U, 1e-13);
    EXPECT_NEAR(r.pnotrend, c.pu, 2e-7 * c.pu);
    // Monte Carlo p values near the normal ones, on the 1/10000 grid.
    EXPECT_NEAR(r.mcpoisson, c.pp, 0.1);
    EXPECT_NEAR(r.mcnotrend, c.pu, 0.1);
    EXPECT_EQ(std::nearbyint(r.mcpoisson * 10000) / 10000, r.mcpoisson);
  }
}

TEST(Pointevents, EvenEventsAndDegenerateSeries) {
  seedrandom(1);
  const Tpointevents even = pointevents(eventtimes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 10);
  EXPECT_EQ(even.M, 0.0);
  // Steps of 0.7 are not all equal in binary (2.1 - 1.4 gives 0.7000000000000002), yet the result
  // must be exactly 0, as for whole numbers.
  const Tpointevents decimal = pointevents(eventtimes({0.7, 1.4, 2.1, 2.8, 3.5, 4.2, 4.9, 5.6, 6.3, 7.0}), 10);
  EXPECT_EQ(decimal.M, 0.0);
  EXPECT_LT(even.Z, 0.0);
  EXPECT_NEAR(even.U, 0.0, 1e-15);  // symmetric about the middle
  EXPECT_EQ(even.mcnotrend, 1.0);   // every run reaches |U| = 0
  // Times equal within rounding have no waiting time either.
  for (const TarrayD& t : {eventtimes({4}), eventtimes({3, 3, 3}), eventtimes({0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2})}) {
    const Tpointevents r = pointevents(t, static_cast<std::int32_t>(t.length() - 1));
    // Without a waiting time there is nothing to scale by, and the results are not a number
    // instead of a misleading p value.
    EXPECT_TRUE(std::isnan(r.U) && std::isnan(r.Z) && std::isnan(r.mcpoisson) && std::isnan(r.mcnotrend));
  }
}

TEST(Pointevents, SeededRunsRepeatOnOneAndEightThreads) {
  TarrayD t(201);
  // Waiting times grow from 0.03 to 3.99.
  for (int i = 1; i <= 200; ++i) t[i] = i * i * 0.01;  // thinning out: a strong trend
  QThreadPool* pool = &runpool();
  // The pool is shared, so its thread count is put back before any check is made.
  const int threads = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  seedrandom(5);
  const Tpointevents one = pointevents(t, 200);
  pool->setMaxThreadCount(8);
  // Seeded again, as the second run would otherwise go on from where the first left the generator.
  seedrandom(5);
  const Tpointevents eight = pointevents(t, 200);
  pool->setMaxThreadCount(threads);
  EXPECT_EQ(one.mcnotrend, 0.0001);  // the smallest Monte Carlo p
  // Exact equality: the draws may not depend on how the runs are shared out among threads.
  EXPECT_EQ(one.mcnotrend, eight.mcnotrend);
  EXPECT_EQ(one.mcpoisson, eight.mcpoisson);
}

TEST(Pointevents, TextCarriesEveryNumberInOrder) {
  // Nine different values, so a number printed in the wrong place shows. They are set by position,
  // and reordering the fields of Tpointevents would change what each one means here.
  Tpointevents r{1, 2, 3, 4, 5, 6, 7, 8, 9};
  const QString text = pointeventstext(r, [](double x) { return QString::number(x); });
  EXPECT_EQ(text, QStringLiteral(
                      "<b>Density trend (Laplace test)</b><br><br><b><i>U</i>:</b><ind x=\"120\">2"
                      "<ind x=\"200\"><b><i>p</i> (no trend):</b><ind x=\"320\">3<br>"
                      "<ind x=\"200\"><b><i>p</i> Monte Carlo:</b><ind x=\"320\">4<br>"
                      "<br><b>Exp test for Poisson process</b><br><br>"
                      "<b>Mean waiting time:</b><ind x=\"120\">1<br>"
                      "<b><i>M</i> statistic:</b><ind x=\"120\">5<br>"
                      "<b>Expected <i>M</i>:</b><ind x=\"120\">6"
                      "<ind x=\"200\"><b><i>p</i> (Poisson):</b><ind x=\"320\">8<br>"
                      "<b><i>Z</i>:</b><ind x=\"120\">7<ind x=\"200\"><b><i>p</i> Monte Carlo:</b><ind x=\"320\">9<br>"));
}

}  // namespace
}  // namespace vemra
