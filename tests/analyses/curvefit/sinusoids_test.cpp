#include <gtest/gtest.h>

#include <QThreadPool>

#include <cmath>
#include <numbers>

#include <analyses/curvefit/sinusoids.h>
#include <numerics/runpool.h>

#include "../../support/scripteddialogs.h"
#include "curvefitarrays.h"

namespace vemra {
namespace {

using test::onebased;

// Two sinusoids of periods p1 and p2 over x from 0 to maxx.
Tsinemodel twosinusoids(double maxx, double p1, double p2) {
  Tsinemodel m;
  m.maxx = maxx;
  m.pers[1] = p1;
  m.pers[2] = p2;
  m.harms = 2;
  return m;
}

// Twenty points of two cycles with noise.
const TarrayD sinexs = onebased({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
const TarrayD sineys =
    onebased({3.1, 4.0, 5.2, 4.1, 2.9, 1.8, 2.5, 3.9, 5.1, 4.7, 3.3, 2.0, 2.2, 3.5, 4.9, 5.0, 3.8, 2.4, 1.9, 3.0});

// numpy.linalg.lstsq on the design [1, cos, sin, ...] of the periods R and
// R/2 (R = 19) at x = 0..19; SStot about the fitted offset; p from
// scipy.stats.f.sf(F, mma - 1, n - mma).
TEST(SinusoidFit, MatchesLstsqOnTheDesign) {
  const TarrayD& x = sinexs;
  const TarrayD& y = sineys;
  Tsinemodel m = twosinusoids(19, 19, 9.5);
  const struct {
    Tsinephase phase;
    std::vector<double> a;
    double chisq, r2, F;
  } cases[] = {
      {Tsinephase::free,
       {3.47135001101097, -0.0669852848476834, -0.0454222522269881, -0.0600149353717931, -0.0230117813864456},
       24.2287027294903, 0.0048304544073039, 0.0182021285796094},
      {Tsinephase::cosines, {3.47135001101097, -0.0669852848476834, -0.060014935371793}, 24.2533335987498,
       0.00381876627681532, 0.032583943818751},
  };
  for (const auto& c : cases) {
    m.phase = c.phase;
    const Tsinefit f = sinusoidfit(x, y, 20, m);
    ASSERT_TRUE(f.refusal.isEmpty());
    for (std::size_t j = 0; j < c.a.size(); ++j) EXPECT_NEAR(f.a[j + 1], c.a[j], 1e-10);
    EXPECT_NEAR(f.chisq, c.chisq, 1e-9);
    EXPECT_NEAR(f.r2, c.r2, 1e-10);
    EXPECT_NEAR(f.F, c.F, 1e-9);
  }
}

// One exact sinusoid of period 25 on x = 0..99: a numpy loop over the same
// two grids finds 24.9999905606197 (coarse step 60); the search agrees
// within a few fine steps on one thread and on eight, with a residual sum
// near zero and the phase measured from the smallest x.
TEST(SinusoidSearch, FindsThePeriodOf25) {
  TarrayD x(101), y(101);
  for (int i = 1; i <= 100; ++i) {
    x[i] = i - 1;
    const double arg = 2 * std::numbers::pi * x[i] / 25;
    y[i] = 3 + 2 * std::cos(arg) + 1.5 * std::sin(arg);
  }
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  double found[2] = {};
  int checks = 0;
  for (int t : {1, 8}) {
    pool->setMaxThreadCount(t);
    Tsinemodel m;
    m.minx = 0;
    m.maxx = 99;
    m.pers[1] = 99;
    ASSERT_TRUE(sinusoidsearch(x, y, 100, m, 1, [&checks] { ++checks; }));
    found[t == 8] = m.pers[1];
    EXPECT_NEAR(m.pers[1], 24.9999905606197, 1e-3);
    const Tsinefit f = sinusoidfit(x, y, 100, m);
    EXPECT_LT(f.chisq, 1e-6);
    EXPECT_NEAR(f.a[1], 3, 1e-6);
    EXPECT_NEAR(f.a[2], 2, 1e-4);
    EXPECT_NEAR(f.a[3], 1.5, 1e-4);
  }
  pool->setMaxThreadCount(threads);
  EXPECT_EQ(found[0], found[1]);
  EXPECT_EQ(checks, 2 * 10);  // every 200 steps of each grid
}

// The same data in other units (x, y and the periods times one factor): the
// same R^2 and F, coefficients and residual sum in the data's unit, and the
// search finds the same period. Near 1E-298 the residual sums of squares
// alone would underflow to 0, R^2 and F would be undefined and every period
// of the grid would fit alike.
TEST(SinusoidFit, TheSameFitAndPeriodInEveryUnit) {
  const TarrayD& x = sinexs;
  const TarrayD& y = sineys;
  const Tsinemodel m = twosinusoids(19, 19, 9.5);
  const Tsinefit f = sinusoidfit(x, y, 20, m);
  Tsinemodel searched = m;
  ASSERT_TRUE(sinusoidsearch(x, y, 20, searched, 2));
  for (const double factor : {1e-298, 1e-150, 1e100}) {
    TarrayD xs = x, ys = y;
    for (std::int32_t i = 1; i <= 20; ++i) {
      xs[i] *= factor;
      ys[i] *= factor;
    }
    Tsinemodel ms = m;
    ms.maxx *= factor;
    ms.pers[1] *= factor;
    ms.pers[2] *= factor;
    const Tsinefit g = sinusoidfit(xs, ys, 20, ms);
    ASSERT_TRUE(g.refusal.isEmpty());
    EXPECT_NEAR(g.r2, f.r2, 1e-10) << factor;
    EXPECT_NEAR(g.F, f.F, 1e-9) << factor;
    for (std::int32_t j = 1; j <= 5; ++j) EXPECT_NEAR(g.a[j] / factor, f.a[j], 1e-10) << factor << " " << j;
    if (factor > 1e-150) {
      EXPECT_NEAR(g.chisq / factor / factor, f.chisq, 1e-9) << factor;
    }
    ASSERT_TRUE(sinusoidsearch(xs, ys, 20, ms, 2));
    EXPECT_NEAR(ms.pers[2] / factor, searched.pers[2], 1e-9 * searched.pers[2]) << factor;
  }
}

// x of two values a period apart: the cosine is the constant there and the
// sine 0, so the sinusoid has no amplitude in exact arithmetic, with halves
// and in tenths (it had one near 1E-16), and explains nothing: R^2 is 0,
// not -2.2E-16.
TEST(SinusoidFit, ASinusoidOfOneValueAtEveryXHasNoAmplitude) {
  const std::vector<double> y = {3.5, 10.5, 17.5, 7.5, 14.5, 4.5, 11.5, 18.5, 8.5, 15.5,
                                 5.5, 12.5, 2.5, 9.5, 16.5, 6.5, 13.5, 3.5, 10.5, 17.5};
  for (const double unit : {1.0, 0.1, 0.7}) {
    SCOPED_TRACE(unit);
    const auto typed = [unit](double v) { return QString::number(v * unit, 'g', 12).toDouble(); };
    TarrayD x(21), v(21);
    for (int i = 1; i <= 20; ++i) {
      x[i] = typed(i % 2 ? 1.5 : 3.25);
      v[i] = typed(y[i - 1]);
    }
    Tsinemodel m;
    m.minx = x[1];
    m.maxx = x[2];
    m.pers[1] = m.maxx - m.minx;
    const Tsinefit f = sinusoidfit(x, v, 20, m);
    ASSERT_TRUE(f.refusal.isEmpty());
    EXPECT_EQ(f.a[2], 0.0);
    EXPECT_EQ(f.a[3], 0.0);
    EXPECT_EQ(f.r2, 0.0);
  }
}

// Too few points for the coefficients: the fit still runs (small singular
// values zeroed) and F is 0.
TEST(SinusoidFit, AsManyCoefficientsAsPointsHasNoF) {
  test::TdialogScope scope;
  const TarrayD x = onebased({0, 1, 2, 3, 4}), y = onebased({1, 3, 2, 5, 4});
  const Tsinemodel m = twosinusoids(4, 4, 2);
  const Tsinefit f = sinusoidfit(x, y, 5, m);
  EXPECT_TRUE(f.refusal.isEmpty());
  EXPECT_EQ(f.F, 0.0);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
