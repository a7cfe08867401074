#include <gtest/gtest.h>

#include <cmath>

#include <numerics/mathfunctions.h>

#include "../support/scripteddialogs.h"

namespace vemra {
namespace {

TEST(Special, MinimumHelpers) {
  EXPECT_EQ(intmin(-2, 5), -2);
  EXPECT_EQ(dblmin(1.5, -0.5), -0.5);
  // Equal values: the second argument (distinguishable only by the sign of zero).
  EXPECT_TRUE(std::signbit(dblmin(0.0, -0.0)));
}

TEST(Special, LogGamma) {
  struct Tcase {
    double x, expected;  // R: lgamma(x)
  };
  for (const Tcase& c : {Tcase{0.5, 0.57236494292470008}, Tcase{3.7, 1.42807232666538808},
                         Tcase{10, 12.80182748008146909}, Tcase{150.2, 601.01106392589224470}}) {
    EXPECT_NEAR(lngamma(c.x), c.expected, 1e-12 * std::fmax(1.0, c.expected)) << c.x;
    EXPECT_NEAR(lngamma6(c.x), c.expected, 1e-9 * std::fmax(1.0, c.expected)) << c.x;
  }
  // A tiny x, which the series' x - 1 would round away (SciPy: scipy.special.gammaln(x)).
  EXPECT_NEAR(lngamma6(1e-10), 23.025850929882733, 1e-9);
  EXPECT_NEAR(lngamma6(1e-20), 46.051701859880914, 1e-9);
  EXPECT_NEAR(lngamma(1.0), 0.0, 1e-13);
  EXPECT_NEAR(lngamma(2.0), 0.0, 1e-13);
  EXPECT_EQ(lngamma(0.0), -1e29);
  EXPECT_EQ(lngamma(-3.0), -1e29);
}

TEST(Special, IncompleteGammaTails) {
  struct Tcase {
    double a, x, q;  // R: pgamma(x, a, lower.tail = FALSE)
  };
  for (const Tcase& c : {Tcase{0.5, 0.3, 0.438578026080999939}, Tcase{2, 1, 0.735758882342884668},
                         Tcase{5, 7, 0.172991607882071380}, Tcase{10, 8, 0.716624258727010854},
                         Tcase{1, 3, 0.049787068367863944}}) {
    EXPECT_NEAR(gammq(c.a, c.x), c.q, 1e-6 * c.q) << c.a << " " << c.x;
    EXPECT_NEAR(incgammap(c.a, c.x), 1.0 - c.q, 1e-6 * c.q) << c.a << " " << c.x;
  }
  EXPECT_EQ(gammq(2.0, 0.0), 1.0);
  EXPECT_EQ(gammq(1.0, 1001.0), 0.0);  // exp(-1001) underflows
  EXPECT_EQ(incgammap(1.0, 1001.0), 1.0);
}

// Chi-square tails of large degrees of freedom: the continued fraction runs
// beyond x = 1000 instead of reporting 0.
TEST(Special, ChiSquareTailOfManyDegreesOfFreedom) {
  EXPECT_NEAR(gammq(1990 / 2.0, 2050 / 2.0), 0.17049486397245958, 1e-6);     // R: pchisq(2050, 1990, lower = F)
  EXPECT_NEAR(gammq(2000 / 2.0, 2200 / 2.0), 0.0010593232539299791, 1e-9);  // R: pchisq(2200, 2000, lower = F)
}

// Large shapes, where the series and the continued fraction near x = a would
// need more than their 1000 terms or lose digits to their tolerance: both tails
// within 1e-8 of their value. R: pgamma(x, a, lower.tail = FALSE) and
// pgamma(x, a); SciPy's gammaincc and gammainc agree within 1e-13 except in
// the far lower tails of a = 1e8 and 1e10, where SciPy 1.10 gives 1.863e-7
// and 2.03e-198 against R's 2.855e-7 (the normal tail there is 2.87e-7) and
// 4.484e-198.
TEST(Special, IncompleteGammaOfLargeShapes) {
  struct Tcase {
    double a, x, q, p;
  };
  for (const Tcase& c : {Tcase{1e4, 1e4, 0.49867019166004478, 0.50132980833995511},
                         Tcase{1e4, 9800, 0.97779245618603028, 0.022207543813969697},
                         Tcase{3e4, 30050, 0.38574014801884415, 0.61425985198115574},
                         Tcase{1e5, 99000, 0.99924258007882527, 0.00075741992117476706},
                         Tcase{1e6, 999500, 0.69137444310918461, 0.30862555689081533},
                         Tcase{1e6, 1000001, 0.49946807725793241, 0.50053192274206748},
                         Tcase{1e6, 1030000, 3.2624301448767564e-194, 1},
                         Tcase{5e6, 5011180, 2.9224096735014456e-07, 0.99999970775903269},
                         Tcase{1e8, 99950000, 0.99999971453578596, 2.8546421399586246e-07},
                         Tcase{1e10, 10000030000, 0.38208742093531778, 0.61791257906468211},
                         Tcase{1e10, 9997000000, 1, 4.4843095334088693e-198}}) {
    EXPECT_NEAR(gammq(c.a, c.x), c.q, 1e-8 * c.q) << c.a << " " << c.x;
    EXPECT_NEAR(incgammap(c.a, c.x), c.p, 1e-8 * c.p) << c.a << " " << c.x;
  }
  // The chi-square p of 9.996e6 on 1e7 and of 998000 on 1e6 degrees of
  // freedom. SciPy: scipy.stats.chi2.sf(9.996e6, 1e7), chi2.sf(998000, 1e6).
  EXPECT_NEAR(gammq(1e7 / 2, 9.996e6 / 2), 0.8144453483523765, 1e-9);
  EXPECT_NEAR(gammq(1e6 / 2, 998000.0 / 2), 0.921419708012855, 1e-9);
}

// A negative x gives 0 and a series that needs more than 1000 terms (a of a
// million) the sum reached, both without a box; gammq still writes its line.
TEST(Special, SeriesShowsNothingAndGammqWritesToStandardOutput) {
  test::TdialogScope scope;
  double p = -1.0, lna = 0.0;
  gser(2.0, 0.0, p, lna);
  EXPECT_EQ(p, 0.0);
  gser(2.0, -1.0, p, lna);
  EXPECT_EQ(p, 0.0);
  gser(1e6, 1e6 - 1e4, p, lna);
  EXPECT_GT(p, 0.0);
  EXPECT_LT(p, 1e-10);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());

  // Arguments outside the domain give their values and write nothing.
  testing::internal::CaptureStdout();
  EXPECT_EQ(gammq(0.0, 1.0), 0.0);
  EXPECT_EQ(gammq(2.0, -1.0), 1.0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST(Special, IncompleteBeta) {
  struct Tcase {
    double x, a, b, expected;  // R: pbeta(x, a, b)
  };
  for (const Tcase& c : {Tcase{0.2, 2, 3, 0.18080000000000004}, Tcase{0.5, 0.5, 0.5, 0.49999999999999956},
                         Tcase{0.9, 5, 1.5, 0.77617213431621557}, Tcase{0.3, 10, 20, 0.36400408107194376}}) {
    EXPECT_NEAR(incbeta(c.a, c.b, c.x), c.expected, 1e-6) << c.x;
  }
  EXPECT_NEAR(incbeta(3.5, 0.5, 7.0 / (7.0 + 6.25)), 0.040992218585752874, 1e-7);  // R: 2 * pt(-2.5, 7)
  EXPECT_EQ(incbeta(2.0, 3.0, 0.0), 0.0);
  EXPECT_EQ(incbeta(2.0, 3.0, 1.0), 1.0);
}

// Large parameters, where a continued fraction of 100 steps does not converge.
// I_0.5(a, a) = 0.5 by symmetry (SciPy's betainc(1e5, 1e5, 0.5) gives 0.5000000003).
TEST(Special, IncompleteBetaOfLargeParameters) {
  test::TdialogScope scope;
  EXPECT_NEAR(incbeta(1e5, 1e5, 0.5), 0.5, 1e-9);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// Tiny shapes, down to where Gamma(a) Gamma(b) passes the range of a double:
// I_x(a, b) tends to 1 as a goes to 0 and to 1/2 when a = b go to 0 together,
// and never leaves [0, 1]. SciPy: scipy.special.betainc(a, b, x) (R's pbeta
// agrees); the last, 2 * scipy.stats.t.sf(3, 2e-20), the two-tailed p of
// t = 3 on 2e-20 degrees of freedom.
TEST(Special, IncompleteBetaOfTinyShapes) {
  struct Tcase {
    double a, b, x, expected;
  };
  for (const Tcase& c : {Tcase{1e-10, 1, 0.5, 0.9999999999306856}, Tcase{1e-20, 1, 0.5, 1.0},
                         Tcase{1e-20, 1e-20, 0.5, 0.5}, Tcase{1e-200, 1e-200, 0.5, 0.5},
                         Tcase{1e-20, 1e-20, 1e-10, 0.5}, Tcase{1e-20, 1e-20, 1 - 1e-10, 0.5},
                         Tcase{1e-10, 2, 1e-12, 0.9999999973368981}, Tcase{0.5, 1e-10, 0.3, 1.2302440091266367e-10},
                         Tcase{2, 1e-15, 0.9, 1.4025850929940453e-15},
                         Tcase{1e-20, 0.5, 2e-20 / (2e-20 + 9), 1.0}}) {
    const double value = incbeta(c.a, c.b, c.x);
    EXPECT_NEAR(value, c.expected, 1e-10 * c.expected) << c.a << " " << c.b << " " << c.x;
    EXPECT_GE(value, 0.0) << c.a << " " << c.b << " " << c.x;
    EXPECT_LE(value, 1.0) << c.a << " " << c.b << " " << c.x;
  }
}

TEST(Special, ComplementaryErrorFunction) {
  struct Tcase {
    double x, expected;  // SciPy: scipy.special.erfc(x)
  };
  for (const Tcase& c : {Tcase{0.1, 0.8875370839817152}, Tcase{0.5, 0.4795001221869535},
                         Tcase{1.3, 0.06599205505934758}, Tcase{2.7, 0.0001343327399405242}}) {
    EXPECT_NEAR(erfcomp(c.x), c.expected, 1.2e-7 * c.expected) << c.x;
    EXPECT_DOUBLE_EQ(erfcomp(-c.x), 2.0 - erfcomp(c.x)) << c.x;
  }
  EXPECT_NEAR(erfcomp(0.0), 1.0, 2e-7);
}

TEST(Special, LogBesselFunctions) {
  struct Tcase {
    double x, lni0, lni1;  // SciPy: log(i0e(x)) + x, log(i1e(x)) + x
  };
  for (const Tcase& c : {Tcase{0.5, 0.06154971918548119, -1.3552054470253343},
                         Tcase{2.0, 0.8239935414829562, 0.4641344735461601},
                         Tcase{3.74, 2.2018247413401295, 2.04250446702115},
                         Tcase{3.76, 2.2188881414282653, 2.060613110001767},
                         Tcase{10.0, 7.942972083118695, 7.890203834104213}}) {
    EXPECT_NEAR(lnbesseli0(c.x), c.lni0, 3e-7) << c.x;
    EXPECT_NEAR(lnbesseli1(c.x), c.lni1, 3e-7) << c.x;
  }
  EXPECT_EQ(lnbesseli0(0.0), 0.0);
  EXPECT_EQ(lnbesseli0(-2.0), lnbesseli0(2.0));
}

TEST(Special, FresnelIntegrals) {
  struct Tcase {
    double x, s, c;  // SciPy: scipy.special.fresnel(x)
  };
  for (const Tcase& c : {Tcase{0.3, 0.014116998006576587, 0.2994009760520472},
                         Tcase{1.0, 0.4382591473903547, 0.779893400376823},
                         Tcase{1.5, 0.697504960082093, 0.44526117603982157},
                         Tcase{2.5, 0.6191817558195929, 0.45741300964177706},
                         Tcase{7.3, 0.5189473278581445, 0.5392680156584624}}) {
    double s = 0.0, cc = 0.0;
    fresnel(c.x, s, cc);
    EXPECT_NEAR(s, c.s, 1e-7) << c.x;
    EXPECT_NEAR(cc, c.c, 1e-7) << c.x;
    fresnel(-c.x, s, cc);
    EXPECT_NEAR(s, -c.s, 1e-7) << c.x;
    EXPECT_NEAR(cc, -c.c, 1e-7) << c.x;
  }
  double s = 1.0, c = 1.0;
  fresnel(0.0, s, c);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(c, 0.0);
  // The series below 1.5 and the continued fraction above meet.
  double s1, c1, s2, c2;
  fresnel(1.5, s1, c1);
  fresnel(1.5000001, s2, c2);
  EXPECT_NEAR(s1, s2, 3e-7);
  EXPECT_NEAR(c1, c2, 3e-7);
}

}  // namespace
}  // namespace vemra
