#include <gtest/gtest.h>

#include <QThreadPool>

#include <cmath>

#include <analyses/curvefit/nonlinfit.h>
#include <analyses/curvefit/nonlintexts.h>
#include <numerics/runpool.h>
#include <numerics/runtimerandom.h>

#include "../../support/scripteddialogs.h"
#include "curvefitarrays.h"

namespace vemra {
namespace {

using test::onebased;

const TarrayD nonlinxs = onebased({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
// A growth curve, and a peak for the Gaussian.
const TarrayD nonlingrowth = onebased({2.1, 3.9, 7.2, 11.8, 17.5, 22.9, 27.1, 29.6, 31.0, 31.8});
const TarrayD nonlinpeak = onebased({0.5, 1.8, 4.2, 7.9, 10.1, 9.6, 7.2, 4.1, 1.9, 0.6});
// An exponential rise, 2 e^(0.3 x) + 1 with a wobble.
const TarrayD nonlinrise = onebased({3.74, 4.56, 6.04, 7.48, 10.16, 12.87, 17.58, 22.77, 31.05, 40.87});

Tnonlindata nonlinof(const TarrayD& x, const TarrayD& y) {
  return nonlindata(x, y, static_cast<std::int32_t>(x.length()) - 1);
}

// scipy.optimize.curve_fit(f, x, y, p0, method="lm", ftol=xtol=gtol=1e-14)
// from the starting values of a numpy transcription of the linearising rules;
// R^2 and AICc from its residuals. Linear and quadratic: numpy.polyfit and,
// without constant, numpy.linalg.lstsq.
struct Tnonlinref {
  Tnonlinmodel model;
  bool zero;
  bool peak;
  Tnonlinparams p;
  double r2, aicc;
};
const Tnonlinref nonlinrefs[] = {
    {Tnonlinmodel::linear, false, false, {3.7593939393939393, -2.18666666666668, 0, 0}, NAN, NAN},
    {Tnonlinmodel::linear, true, false, {3.447012987012987, 0, 0, 0}, NAN, NAN},
    {Tnonlinmodel::quadratic, false, false, {-0.15871212, 5.50522727, -5.67833333, 0}, NAN, NAN},
    {Tnonlinmodel::quadratic, true, false, {0.01232202, 3.35019715, 0, 0}, NAN, NAN},
    {Tnonlinmodel::power, false, false, {6.95219717599, 0.773307777224, -6.77198346948, 0}, 0.972180335708,
     43.5329609274},
    {Tnonlinmodel::bertalanffy, false, false, {71.9399569835, 1.07533359448, 0.0709844568576, 0}, 0.976601770796,
     38.2035001375},
    {Tnonlinmodel::logistic, false, false, {32.5842506962, 30.2889968232, 0.712604957768, 0}, 0.999981256658,
     10.0225926428},
    {Tnonlinmodel::gompertz, false, false, {35.4459861007, -5.40277848187, -0.413708018453, 0}, 0.996716127246,
     13.9582784175},
    {Tnonlinmodel::gaussian, false, true, {10.263238635, 5.4400302074, 1.87532581526, 0}, 0.997950190089,
     10.2477994703},
    {Tnonlinmodel::hill, false, false, {35.2327180316, 5.16833388348, 3.44930167357, 2.40728304204},
     0.999129642425, 17.0491020401},
};

TEST(NonlinearFit, MatchesCurveFitFromTheSameStarts) {
  for (const Tnonlinref& r : nonlinrefs) {
    const Tnonlinfit f = nonlinearfit(r.model, r.zero, nonlinof(nonlinxs, r.peak ? nonlinpeak : nonlingrowth));
    const int m = static_cast<int>(r.model);
    ASSERT_TRUE(f.refusal.isEmpty()) << m << " " << f.refusal.toStdString();
    const double want[] = {r.p.a, r.p.b, r.p.c, r.p.d}, got[] = {f.p.a, f.p.b, f.p.c, f.p.d};
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(got[j], want[j], 1e-6 * (1 + std::fabs(want[j]))) << m << " " << j;
    if (!std::isnan(r.r2)) {
      EXPECT_NEAR(f.r2, r.r2, 1e-8) << m;
      EXPECT_NEAR(f.aicc, r.aicc, 1e-6) << m;
    }
  }
}

// The same pairs in other units (x and y times the same factor) fit the same
// curve: R^2 is the same and the fitted curve, read in the data's unit, is
// the unit-1 curve times the factor. Near 1E-298 the sums of squares alone
// would underflow and leave R^2 undefined; at 1E-6, 2^-20, 2^-40 and 2^40
// the fits ran in the data's unit, where the decomposition's floor dropped
// the quadratic's x^2 column (R^2 5E-11 at 1E-6) and the minimiser's
// tolerances stopped the power and exponential fits early. The exponential
// fits a rise (on the growth curve its optimum is too flat to be found alike
// at any start).
TEST(NonlinearFit, TheSameFitInEveryUnit) {
  for (std::int32_t m = 0; m < nonlinmodelcount; ++m)
    for (const bool zero : {false, true}) {
      const auto model = static_cast<Tnonlinmodel>(m);
      const TarrayD& y = model == Tnonlinmodel::gaussian      ? nonlinpeak
                         : model == Tnonlinmodel::exponential ? nonlinrise
                                                              : nonlingrowth;
      const Tnonlinfit f = nonlinearfit(model, zero, nonlinof(nonlinxs, y));
      ASSERT_TRUE(f.refusal.isEmpty()) << m << " " << zero;
      for (const double factor : {1e-298, 1e-150, 1e100, 1e-6, 0x1p-20, 0x1p-40, 0x1p40, 1e-12}) {
        TarrayD xs = nonlinxs, ys = y;
        for (std::int32_t i = 1; i <= 10; ++i) {
          xs[i] *= factor;
          ys[i] *= factor;
        }
        const Tnonlindata d = nonlinof(xs, ys);
        const Tnonlinfit g = nonlinearfit(model, zero, d);
        ASSERT_TRUE(g.refusal.isEmpty()) << m << " " << zero << " " << factor << " " << g.refusal.toStdString();
        EXPECT_NEAR(g.r2, f.r2, 1e-8) << m << " " << zero << " " << factor;
        for (std::int32_t i = 1; i <= 10; ++i) {
          const double want = nonlinvalue(model, zero, f.p, nonlinxs[i]);
          EXPECT_NEAR(nonlinunitvalue(model, zero, d.unit, g.p, xs[i]) / factor, want, 1e-6 * (1 + std::fabs(want)))
              << m << " " << zero << " " << factor << " " << i;
        }
      }
    }
}

// The bootstrap near 1E-298 (2^-990, so that the resamples are the same
// numbers): the dimensionless logistic b has the same limits and the band is
// the unit-1 band times 2^-990.
TEST(NonlinearBootstrap, TheSameNear1Em298) {
  TarrayD xs = nonlinxs, ys = nonlingrowth;
  for (std::int32_t i = 1; i <= 10; ++i) {
    xs[i] = std::ldexp(xs[i], -990);
    ys[i] = std::ldexp(ys[i], -990);
  }
  const Tnonlindata d = nonlinof(nonlinxs, nonlingrowth), small = nonlinof(xs, ys);
  const Tnonlinfit f = nonlinearfit(Tnonlinmodel::logistic, false, d);
  const Tnonlinfit g = nonlinearfit(Tnonlinmodel::logistic, false, small);
  setruntimeseed(7);
  const Tcurveboot b = nonlinearbootstrap(Tnonlinmodel::logistic, false, d, f.p);
  setruntimeseed(7);
  const Tcurveboot c = nonlinearbootstrap(Tnonlinmodel::logistic, false, small, g.p);
  ASSERT_TRUE(b.refusal.isEmpty() && c.refusal.isEmpty());
  EXPECT_NEAR(c.lo[2], b.lo[2], 1e-6 * b.lo[2]);
  EXPECT_NEAR(c.hi[2], b.hi[2], 1e-6 * b.hi[2]);
  for (std::int32_t p = 1; p <= curvebandpoints; p += 33) {
    EXPECT_NEAR(std::ldexp(c.conflo[p], 990), b.conflo[p], 1e-6 * b.conflo[p]) << p;
    EXPECT_NEAR(std::ldexp(c.confhi[p], 990), b.confhi[p], 1e-6 * b.confhi[p]) << p;
  }
}

// The quadratic without constant fits a constant of exactly 0 (its basis
// column is zero).
TEST(NonlinearFit, ZeroConstantQuadraticHasNoConstant) {
  const Tnonlinfit f = nonlinearfit(Tnonlinmodel::quadratic, true, nonlinof(nonlinxs, nonlingrowth));
  EXPECT_EQ(f.p.c, 0.0);
  EXPECT_EQ(nonlincoefficients(Tnonlinmodel::quadratic, true), 2);
}

// The linear and quadratic models of y of one value (0.5, 0.7, 0.3 beside
// 0.1 + 0.2) are its level, and the quadratic through points on a line in
// tenths has no square, with a constant and without: coefficients near 1E-17
// where exact arithmetic gives 0.
TEST(NonlinearFit, CoefficientsOfExactArithmeticZeroAreZero) {
  for (const auto& [even, odd] : {std::pair{0.5, 0.5}, std::pair{0.7, 0.7}, std::pair{0.3, 0.1 + 0.2}}) {
    SCOPED_TRACE(odd);
    TarrayD level(11);
    for (std::int32_t i = 1; i <= 10; ++i) level[i] = i % 2 ? odd : even;
    for (const Tnonlinmodel model : {Tnonlinmodel::linear, Tnonlinmodel::quadratic}) {
      const Tnonlinfit f = nonlinearfit(model, false, nonlinof(nonlinxs, level));
      ASSERT_TRUE(f.refusal.isEmpty());
      EXPECT_EQ(f.p.a, 0.0) << static_cast<int>(model);
      if (model == Tnonlinmodel::quadratic) {
        EXPECT_EQ(f.p.b, 0.0);
        EXPECT_NEAR(f.p.c, even, 1e-15);
      }
    }
  }
  const TarrayD x = onebased({0.5, 1.2, 0.2, 0.9, 1.6, 0.6, 1.3, 0.3, 1.0, 0.7});
  const TarrayD twice = onebased({1.0, 2.4, 0.4, 1.8, 3.2, 1.2, 2.6, 0.6, 2.0, 1.4});
  for (const bool zero : {false, true}) {
    const Tnonlinfit f = nonlinearfit(Tnonlinmodel::quadratic, zero, nonlinof(x, twice));
    EXPECT_EQ(f.p.a, 0.0) << zero;
    EXPECT_NEAR(f.p.b, 2.0, 1e-14) << zero;
    EXPECT_EQ(f.p.c, 0.0) << zero;
  }
}

TEST(NonlinearFit, RefusesWhatTheEquationCannotTake) {
  const TarrayD x = onebased({-0.001, 1, 2, 3}), x0 = onebased({0, 1, 2, 3});
  const TarrayD y = onebased({1, 2, 3, 5}), yneg = onebased({1, -2, 3, 5}), ylow = onebased({-1, -2, -3, 0});
  const TarrayD yone = onebased({0, 0, 4, 0}), yzero = onebased({0, 2, 3, 5}), x1 = onebased({1, 2, 3, 4});
  const TarrayD xhalves = onebased({0.5, 1, 1.5, 2}), xtenths = onebased({0.1, 0.2, 0.3, 0.4});
  const struct {
    Tnonlinmodel model;
    const TarrayD &x, &y;
    const char* message;
  } cases[] = {
      {Tnonlinmodel::power, x, y, "Negative values not accepted for this equation"},
      {Tnonlinmodel::power, x0, y, ""},  // log(0 + 1e-9) is taken
      {Tnonlinmodel::exponential, x0, yneg, "Negative y values not accepted for this equation"},
      {Tnonlinmodel::logistic, x0, yneg, "Negative y values not accepted for this equation"},
      {Tnonlinmodel::michaelis, x0, y, "Cannot fit x=0 values"},
      {Tnonlinmodel::hill, x0, y, "Negative or zero values not accepted for this equation"},
      {Tnonlinmodel::hill, x1, yzero, "Negative or zero values not accepted for this equation"},
      {Tnonlinmodel::bertalanffy, x0, ylow, "Can not compute starting values for this equation"},
      {Tnonlinmodel::gaussian, x0, yone, "Can not compute starting values for this equation"},
      // y summing to 0 leave no centre, in binary fractions and in decimals
      // alike (0.1 + 0.2 - 0.3, whose residue of 5.5E-17 divided the centre).
      {Tnonlinmodel::gaussian, x0, onebased({0.5, 0.25, -0.75, 0}),
       "Can not compute starting values for this equation"},
      {Tnonlinmodel::gaussian, x0, onebased({0.1, 0.2, -0.3, 0}), "Can not compute starting values for this equation"},
      // y of one value has no range for Hill's start, also within rounding
      // (0.3 beside 0.1 + 0.2, whose range of 5.5E-17 gave a start).
      {Tnonlinmodel::hill, x1, onebased({0.5, 0.5, 0.5, 0.5}), "Can not compute starting values for this equation"},
      {Tnonlinmodel::hill, x1, onebased({0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2}),
       "Can not compute starting values for this equation"},
      // y proportional to x has no finite b, in binary fractions and in
      // decimals alike (whose ratios of rounding gave b = -6.8E15).
      {Tnonlinmodel::michaelis, xhalves, onebased({1.5, 3, 4.5, 6}),
       "Can not compute starting values for this equation"},
      {Tnonlinmodel::michaelis, xtenths, onebased({0.3, 0.6, 0.9, 1.2}),
       "Can not compute starting values for this equation"},
  };
  for (const auto& c : cases) {
    const Tnonlinfit f = nonlinearfit(c.model, false, nonlinof(c.x, c.y));
    EXPECT_EQ(f.refusal, QString::fromLatin1(c.message)) << c.x[1] << " " << c.y[1];
  }
}

// A Michaelis-Menten resample whose x have no spread has a denominator of 0
// and is a failed try, for x of 2 and for 0.3 beside 0.1 + 0.2 alike (whose
// rounding made replicates): every try fails.
TEST(NonlinearBootstrap, MichaelisResamplesOfOneXFail) {
  const TarrayD y = onebased({1, 2, 3});
  for (const TarrayD& x : {onebased({2, 2, 2}), onebased({0.3, 0.1 + 0.2, 0.3})}) {
    setruntimeseed(5);
    const Tcurveboot b = nonlinearbootstrap(Tnonlinmodel::michaelis, false, nonlinof(x, y), {1, 1, 0, 0});
    EXPECT_EQ(b.refusal, "Bootstrapping failed") << x[2];
  }
}

TEST(NonlinearFit, ThreePairsHaveNoCriterion) {
  const Tnonlinfit f = nonlinearfit(Tnonlinmodel::logistic, false, nonlinof(onebased({1, 2, 3}), onebased({1, 4, 5})));
  ASSERT_TRUE(f.refusal.isEmpty());
  EXPECT_FALSE(f.hasaicc);
}

// The bootstrap of the logistic on one thread and on eight: the same limits
// and the generator left in the same state.
TEST(NonlinearBootstrap, SameOnOneAndEightThreads) {
  const Tnonlindata d = nonlinof(nonlinxs, nonlingrowth);
  const Tnonlinfit f = nonlinearfit(Tnonlinmodel::logistic, false, d);
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  Tcurveboot first;
  std::uint32_t after = 0;
  for (int t : {1, 8}) {
    pool->setMaxThreadCount(t);
    setruntimeseed(99);
    const Tcurveboot b = nonlinearbootstrap(Tnonlinmodel::logistic, false, d, f.p);
    ASSERT_TRUE(b.refusal.isEmpty());
    if (t == 1) {
      first = b;
      after = runtimeseed();
      // The reflected interval holds the estimate.
      EXPECT_LT(2 * f.p.a - b.hi[1], f.p.a);
      EXPECT_GT(2 * f.p.a - b.lo[1], f.p.a);
      EXPECT_EQ(b.lo[4], 0.0);  // d is not fitted
      continue;
    }
    for (int j = 1; j <= 4; ++j) {
      EXPECT_EQ(b.lo[j], first.lo[j]);
      EXPECT_EQ(b.hi[j], first.hi[j]);
    }
    EXPECT_EQ(b.conflo[17], first.conflo[17]);
    EXPECT_EQ(runtimeseed(), after);
  }
  pool->setMaxThreadCount(threads);
}

TEST(NonlinearTexts, EquationsAndIntervals) {
  const QChar dot('.');
  const struct {
    Tnonlinmodel model;
    bool zero;
    Tnonlinparams p;
    const char* text;
  } cases[] = {
      {Tnonlinmodel::logistic, false, {10, 2, 0.5, 0}, "y = 10 / (1 + 2*exp(-0.5x))"},
      {Tnonlinmodel::logistic, false, {10, -2, -0.5, 0}, "y = 10 / (1 - 2*exp(+0.5x))"},
      {Tnonlinmodel::linear, true, {2, 5, 0, 0}, "y = 2x"},
      {Tnonlinmodel::linear, false, {2, -5, 0, 0}, "y = 2x - 5"},
      {Tnonlinmodel::quadratic, false, {1, -3, 0, 0}, "y = 1x^2 - 3x - 0"},
      {Tnonlinmodel::hill, false, {9, 4, 2, 1}, "y = 1 + (9-1) / (1+(x/4)^-2)"},
      {Tnonlinmodel::hill, true, {9, 4, 2, 0}, "y = 9 / (1+(x/4)^-2)"},
      {Tnonlinmodel::gaussian, false, {3, -1, 2, 0}, "y = 3*exp(-((x + 1)^2) / (2*4))"},
      {Tnonlinmodel::bertalanffy, false, {3, 1, 2, 0}, "y = 3*(1 - 1*exp(-2x))"},
  };
  for (const auto& c : cases) EXPECT_EQ(nonlinearequation(c.model, c.zero, c.p, dot), c.text);
  EXPECT_EQ(nonlininterval(2, 1, 4, false, dot), "(0, 3)");
  // Hill's c = 2 shown as -2: limits 1 and 4 of c give (-3, 0), lower end first.
  EXPECT_EQ(nonlininterval(2, 1, 4, true, dot), "(-3, 0)");
  const Tnonlinshown linear0 = nonlinshown(Tnonlinmodel::linear, true), hill = nonlinshown(Tnonlinmodel::hill, false);
  EXPECT_FALSE(linear0.b);
  EXPECT_TRUE(hill.c && hill.d);
}

}  // namespace
}  // namespace vemra
