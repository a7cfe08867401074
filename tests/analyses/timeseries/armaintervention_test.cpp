#include <gtest/gtest.h>

#include <cmath>

#include <analyses/timeseries/armaintervention.h>

#include "armaseries.h"

namespace vemra {
namespace {

TEST(ArmaIntervention, PointNeedsOneEndOfTheRange) {
  struct Case {
    std::int32_t first, last, n, a;
  };
  for (const Case& c : {Case{1, 80, 80, 81}, Case{1, 60, 80, 61}, Case{21, 80, 80, 21}, Case{5, 60, 80, 0}})
    EXPECT_EQ(interventionpoint(c.first, c.last, c.n), c.a) << c.first << " " << c.last;
}

// Equal values have no likelihood: 0.3 and 0.7, and 0.3 beside 0.1 + 0.2,
// whose mean leaves rounding in binary, fail as 0.5 fails, with residuals
// of 0, not a model fitted to that rounding.
TEST(ArmaIntervention, EqualValuesFailAsInBinary) {
  const auto series = [](double odd, double even) {
    TarrayD x(14);
    for (int t = 1; t <= 13; ++t) x[t] = t % 2 == 1 ? odd : even;
    return x;
  };
  const Tarmafit binary = fitarma(series(0.5, 0.5), 1, 13, 1, 0);
  ASSERT_GT(binary.status, 1);
  for (const TarrayD& x : {series(0.3, 0.3), series(0.7, 0.7), series(0.3, 0.1 + 0.2)}) {
    const Tarmafit fit = fitarma(x, 1, 13, 1, 0);
    EXPECT_EQ(fit.status, binary.status) << x[2];
    std::int32_t status = 0;
    const TarrayD e = armaresiduals(x, 13, fit, status);
    for (int t = 1; t <= 13; ++t) EXPECT_EQ(e[t], 0.0) << x[2] << ' ' << t;
  }
}

// The series with a step of the given size, filtered with delta 0.7, planted
// from sample 61 on.
TarrayD withstep(double size) {
  TarrayD x = test::armaseries();
  double unit = 0.0;
  for (int t = 61; t <= 80; ++t) {
    unit = 0.7 * unit + 1.0;
    x[t] += size * unit;
  }
  return x;
}

// A step of 4000 filtered with delta 0.7 planted from sample 61 on, the
// model fitted to 1..60: the search recovers both. The unit series follows
// R filter(c(rep(0, 60), rep(1, 20)), 0.7, method = "recursive"), whose
// values at 61, 62, 70 and 80 are 1, 1.7, 3.23917492 and 3.33067359.
TEST(ArmaIntervention, RecoversPlantedStepAndDelta) {
  const TarrayD x = withstep(4000.0);
  const Tarmafit fit = fitarma(x, 1, 60, 1, 1);
  ASSERT_LE(fit.status, 0);
  std::int32_t status = 0;
  const TarrayD e = armaresiduals(x, 80, fit, status);
  EXPECT_LE(status, 0);
  const Tintervention r = interventionsearch(e, 80, 61, false, fit);
  ASSERT_TRUE(r.found);
  EXPECT_NEAR(r.delta, 0.7, 1e-9);
  EXPECT_NEAR(r.magnitude, 4000.0, 1.0);
  EXPECT_GT(r.standarderror, 0.0);
  const double expected[][2] = {{60, 0.0}, {61, 1.0}, {62, 1.7}, {70, 3.23917492}, {80, 3.33067359}};
  for (const auto& [t, v] : expected)
    EXPECT_NEAR(r.indicator[static_cast<int>(t)] / r.magnitude, v, 1e-8) << t;
  // Every delta of the grid in order; the best has the least standard deviation.
  EXPECT_EQ(r.deltavec[1], 0.0);
  EXPECT_NEAR(r.deltavec[1001], 1.0, 1e-12);
  const double least = r.sevec[static_cast<int>(std::nearbyint(r.delta * 1000)) + 1];
  for (int m = 1; m <= 1001; ++m) ASSERT_GE(r.sevec[m], least) << m;
  // One thread and all threads give the same numbers.
  const Tintervention serial = interventionsearch(e, 80, 61, false, fit, false);
  EXPECT_EQ(serial.delta, r.delta);
  EXPECT_EQ(serial.magnitude, r.magnitude);
  for (int m = 1; m <= 1001; ++m) ASSERT_EQ(serial.sevec[m], r.sevec[m]) << m;
}

// The same series in other units (times one factor): the same coefficients
// and delta, minus twice the log likelihood moved by 2 n ln(factor), and the
// innovation variance, residuals, magnitude and standard errors in the
// series' unit. Near 1E-298 the squares of the series alone would underflow
// and the likelihood fail.
TEST(ArmaIntervention, TheSameRunInEveryUnit) {
  const TarrayD x = withstep(4.0);
  const Tarmarun r = runarma(x, 80, 1, 60, 1, 1, false);
  ASSERT_LE(r.fit.status, 0);
  ASSERT_TRUE(r.intervention.found);
  for (const double factor : {1e-298, 1e-150, 1e100}) {
    TarrayD xs = x;
    for (int t = 1; t <= 80; ++t) xs[t] *= factor;
    const Tarmarun s = runarma(xs, 80, 1, 60, 1, 1, false);
    ASSERT_LE(s.fit.status, 0) << factor;
    EXPECT_NEAR(s.fit.alpha[1], r.fit.alpha[1], 1e-9) << factor;
    EXPECT_NEAR(s.fit.beta[1], r.fit.beta[1], 1e-9) << factor;
    const double am2ll = r.fit.am2ll + 2 * 60 * std::log(factor);
    EXPECT_NEAR(s.fit.am2ll, am2ll, 1e-9 * std::fabs(am2ll)) << factor;
    if (factor > 1e-298) {
      EXPECT_NEAR(s.fit.rv / factor / factor, r.fit.rv, 1e-9 * r.fit.rv) << factor;
    }
    for (int t = 1; t <= 80; t += 13) EXPECT_NEAR(s.e[t] / factor, r.e[t], 1e-8) << factor << " " << t;
    const Tintervention &a = r.intervention, &b = s.intervention;
    ASSERT_TRUE(b.found) << factor;
    EXPECT_EQ(b.delta, a.delta) << factor;
    EXPECT_NEAR(b.magnitude / factor, a.magnitude, 1e-8 * std::fabs(a.magnitude)) << factor;
    EXPECT_NEAR(b.standarderror / factor, a.standarderror, 1e-8 * a.standarderror) << factor;
    EXPECT_NEAR(b.sevec[500] / factor, a.sevec[500], 1e-8 * a.sevec[500]) << factor;
  }
}

TEST(ArmaIntervention, PulseStartsAtOneSampleAndNothingAfterTheEnd) {
  const TarrayD x = test::armaseries();
  const Tarmafit fit = fitarma(x, 1, 70, 1, 0);
  std::int32_t status = 0;
  const TarrayD e = armaresiduals(x, 80, fit, status);
  const Tintervention pulse = interventionsearch(e, 80, 71, true, fit);
  ASSERT_TRUE(pulse.found);
  for (int t = 1; t <= 70; ++t) ASSERT_EQ(pulse.indicator[t], 0.0);
  EXPECT_NEAR(pulse.indicator[72] / pulse.indicator[71], pulse.delta, 1e-12);
  // The default range: the intervention point lies after the last sample.
  const Tintervention none = interventionsearch(e, 80, 81, false, fit);
  EXPECT_FALSE(none.found);
  for (int m = 1; m <= 1001; ++m) {
    ASSERT_EQ(none.deltavec[m], 0.0);
    ASSERT_TRUE(std::isnan(none.sevec[m]));
  }
  // Fewer than four samples from the intervention point on: no standard error.
  const Tintervention late = interventionsearch(e, 80, 78, false, fit);
  EXPECT_TRUE(late.found);
  EXPECT_TRUE(std::isnan(late.standarderror));
  EXPECT_TRUE(std::isnan(late.sevec[1]));
}

}  // namespace
}  // namespace vemra
