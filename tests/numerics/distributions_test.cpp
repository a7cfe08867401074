/*
 * Pins the numerical routines for normal, Student, chi-square, Kolmogorov and studentized range
 * distributions to reference values, mostly taken from R. Rows of arguments and expected results
 * are looped over, each with a tolerance matching the accuracy of the routine or branch it
 * reaches, so a loosened algorithm fails even when it is roughly right. Separate checks fix what
 * happens at the edges: which routines return a fixed value, leave the output argument untouched,
 * set a flag or yield NaN.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <numerics/distributions.h>

#include "../support/scripteddialogs.h"

namespace vemra {
namespace {

TEST(Distributions, PlottingPositions) {
  EXPECT_EQ(normplotpos(1, 1), 0.5);
  EXPECT_DOUBLE_EQ(normplotpos(3, 5), 0.5);
  // The extreme positions come from the median of the largest of n uniform values, 0.5^(1/n). For
  // n = 4 that is about 0.841, and the smallest mirrors it at about 0.159.
  EXPECT_DOUBLE_EQ(normplotpos(1, 4), 1.0 - std::pow(0.5, 0.25));
  EXPECT_DOUBLE_EQ(normplotpos(4, 4), std::pow(0.5, 0.25));
}

TEST(Distributions, NormalDistributionFunctionAndTails) {
  struct Tcase {
    double x, lower;  // R: pnorm(x)
  };
  for (const Tcase& c : {Tcase{-3, 0.0013498980316300946}, Tcase{-1.96, 0.0249978951482204281},
                         Tcase{0.5, 0.6914624612740130072}, Tcase{2.2, 0.9860965524865014098}}) {
    EXPECT_NEAR(normcdf(c.x), c.lower, 7.5e-8) << c.x;
    // Up to |x| = 1.28 the rational form with the constant 0.39990348504 is
    // good to about 1.3e-8; beyond it the continued fraction to about 1e-12.
    const double tolerance = std::fabs(c.x) <= 1.28 ? 1.5e-8 : 1e-12;
    EXPECT_NEAR(normtail(c.x, false), c.lower, tolerance) << c.x;
    EXPECT_NEAR(normtail(-c.x, true), c.lower, tolerance) << c.x;
  }
  // R: pnorm(x, lower.tail = FALSE); the upper tail is kept to 18.66.
  EXPECT_NEAR(normtail(1.96, true), 2.4997895148220428e-02, 1e-12);
  // The tolerances shrink with the tail so that relative accuracy is tested, here about 1.6e-9 of
  // the value. Computing the upper tail as one minus the lower could not pass.
  EXPECT_NEAR(normtail(8.0, true), 6.2209605742717849e-16, 1e-24);
  EXPECT_NEAR(normtail(12.0, true), 1.7764821120776790e-33, 1e-41);
  // The match is exact: the lower side must reach 1.0 itself, although a double could still hold 1
  // - 6.2e-16.
  EXPECT_EQ(normtail(8.0, false), 1.0);
  EXPECT_EQ(normtail(20.0, true), 0.0);
}

TEST(Distributions, NormalQuantiles) {
  struct Tcase {
    double p, z;  // R: qnorm(p)
  };
  for (const Tcase& c : {Tcase{0.001, -3.09023230616781319}, Tcase{0.025, -1.95996398454005383},
                         Tcase{0.3, -0.52440051270804067}, Tcase{0.975, 1.95996398454005361},
                         Tcase{0.9999, 3.71901648545570840}}) {
    EXPECT_NEAR(invnorm(c.p), c.z, 3e-7 * std::fabs(c.z)) << c.p;
    double z = 0.0;
    invnorm2(c.p, z);
    EXPECT_NEAR(z, c.z, 1.5e-8 * std::fmax(1.0, std::fabs(c.z))) << c.p;
    EXPECT_NEAR(invnormapprox(c.p), c.z, 4.5e-4) << c.p;
    // getz stops within 1e-5 of the doubled tail area.
    const double density = std::exp(-c.z * c.z / 2.0) / std::sqrt(2.0 * M_PI);
    // An error in tail area becomes an error in z when divided by the density, and the doubled
    // area adds the factor 2. At p = 0.975 the density is about 0.0584, which allows about 9.4e-5.
    EXPECT_NEAR(getz(c.p), c.z, 1.1e-5 / (2.0 * density)) << c.p;
  }
  // Both endpoints return 0.0, the same number as the median, so a caller cannot recognise them
  // from the result.
  EXPECT_EQ(invnorm(0.0), 0.0);
  EXPECT_EQ(invnorm(1.0), 0.0);
  double z = 0.25;
  invnorm2(0.0, z);
  EXPECT_EQ(z, -2147483647.0);
  z = 0.25;
  // Unlike p = 0, which stores a large negative sentinel, p = 1 and a negative p must leave z as
  // it was; the 0.25 set beforehand reveals any write.
  invnorm2(1.0, z);
  invnorm2(-0.1, z);
  EXPECT_EQ(z, 0.25);
  invnorm2(0.5, z);
  EXPECT_EQ(z, 0.0);
}

TEST(Distributions, StudentQuantiles) {
  struct Tcase {
    double p, df, t, tolerance;  // R: qt(p, df)
  };
  for (const Tcase& c : {Tcase{0.975, 1, 12.7062047361746941, 1e-9}, Tcase{0.975, 2, 4.3026527297494619, 1e-8},
                         Tcase{0.975, 3, 3.1824463052837078, 1e-8}, Tcase{0.975, 4, 2.7764451051977934, 1e-8},
                         Tcase{0.975, 5, 2.5705818356363137, 1e-8}, Tcase{0.975, 6, 2.4469118511449688, 1e-8},
                         Tcase{0.975, 30, 2.0422724563012378, 1e-5}, Tcase{0.975, 7.5, 2.3330396268649736, 1e-3},
                         // Welch degrees of freedom below 3, by inversion.
                         Tcase{0.975, 1.4, 6.65700256870842999, 1e-6}, Tcase{0.9, 2.6, 1.70815878007319255, 1e-6},
                         Tcase{0.6, 0.5, 0.39797542678478237, 1e-6}, Tcase{0.001, 2.6, -12.87272200680598822, 1e-6},
                         Tcase{0.999999, 0.3, 3007185808780820480.0, 1e-5}}) {
    double t = 0.0;
    tquantile(c.p, c.df, t);
    // The tolerance is relative because the expected t runs from about 0.4 to 3e18.
    EXPECT_NEAR(t, c.t, c.tolerance * std::fabs(c.t)) << c.p << " " << c.df;
    double lower = 0.0;
    tquantile(1.0 - c.p, c.df, lower);
    // Symmetry is checked against the t just computed, not the table, so it can be far tighter
    // than the accuracy of the row.
    EXPECT_NEAR(lower, -t, 1e-9 * std::fabs(t)) << c.p << " " << c.df;
  }
  double t = 7.0;
  // Probabilities of 0 and 1 have no finite quantile, and t keeps its earlier value; zero degrees
  // of freedom, below, overwrites it with NaN instead.
  tquantile(0.0, 5.0, t);
  tquantile(1.0, 5.0, t);
  EXPECT_EQ(t, 7.0);
  tquantile(0.5, 1.7, t);
  EXPECT_EQ(t, 0.0);
  tquantile(0.9, 0.0, t);
  EXPECT_TRUE(std::isnan(t));
}

TEST(Distributions, ChiSquareQuantiles) {
  test::TdialogScope scope;
  struct Tcase {
    double df, p, x, tolerance;  // R: qchisq(1 - p, df)
  };
  for (const Tcase& c : {Tcase{1, 0.05, 3.841458820694124, 0.005}, Tcase{10, 0.01, 23.209251158954356, 0.01},
                         Tcase{25, 0.2, 30.675200891581806, 0.01},
                         // Wilson-Hilferty above 30 df
                         Tcase{31, 0.05, 44.985343280365136, 0.01}}) {
    std::int32_t err = 0;
    // The second argument is the upper tail area, so 0.05 asks for the 95% point.
    EXPECT_NEAR(getchi2(c.df, c.p, err), c.x, c.tolerance) << c.df;
    EXPECT_EQ(err, 0);
  }
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// A bisection that does not finish shows nothing: getchi2 sets its flag
// (a vanishing df), getz (through getchi2 above 30 df, with p beyond 1) gives
// its last midpoint and leaves the flag alone.
TEST(Distributions, ChiSquareQuantileFailuresShowNothing) {
  test::TdialogScope scope;
  std::int32_t err = 0;
  getchi2(1e-300, 0.5, err);
  EXPECT_EQ(err, 1);
  err = 0;
  EXPECT_TRUE(std::isfinite(getchi2(40, 1.5, err)));
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST(Distributions, KolmogorovDistribution) {
  // The true value lies about 1e-10 below 1, so exact equality requires small lambda to be cut off
  // to 1.
  EXPECT_EQ(kolmogorovq(0.22), 1.0);
  struct Tcase {
    double lambda, q;  // SciPy: scipy.special.kolmogorov(lambda)
  };
  for (const Tcase& c : {Tcase{0.5, 0.9639452436648751}, Tcase{1.0, 0.26999967167735456},
                         Tcase{1.36, 0.049485876755377876}, Tcase{2.0, 0.0006709252557796953}})
    EXPECT_NEAR(kolmogorovq(c.lambda), c.q, 1e-7) << c.lambda;
}

TEST(Distributions, StudentizedRange) {
  struct Tcase {
    double q, means, df, p;  // R: ptukey(q, means, df)
  };
  for (const Tcase& c : {Tcase{3.77, 3, 12, 0.94981763823906074}, Tcase{2, 4, 10, 0.48103732438633223},
                         Tcase{3.5, 5, 20, 0.86349764841956944}, Tcase{5, 10, 60, 0.97471578019174410},
                         // Above 120 df AS 190 integrates for infinite df: R: ptukey(4, 6, Inf)
                         Tcase{4, 6, 200, 0.94692388430202401}}) {
    // The last row holds the infinite-df value, 0.9469, while studrangecdf integrates for the
    // actual 200 df and gives 0.9429, so it is skipped here and checked after the loop.
    if (c.df <= 120) {
      EXPECT_NEAR(studrangecdf(c.q, 1, c.means, c.df), c.p, 1e-5) << c.q;
    }
    // Starting from 5 proves that success clears the flag. Note also that studrangeprob takes df
    // before means, the reverse of studrangecdf.
    std::int32_t ifault = 5;
    EXPECT_NEAR(studrangeprob(c.q, c.df, c.means, ifault), c.p, 5e-4) << c.q;
    EXPECT_EQ(ifault, 0);
  }
  EXPECT_NEAR(studrangecdf(4, 1, 6, 200), 0.9429102627320638, 1e-5);  // R: ptukey(4, 6, 200)
  EXPECT_NEAR(studrangeinf(3.31, 1, 3), 0.94959662785213639, 1e-5);  // R: ptukey(3.31, 3, Inf)
  // At 30000 df the finite routine must hand over to the infinite one, hence equality without
  // tolerance.
  EXPECT_EQ(studrangecdf(3.0, 1, 4, 30000), studrangeinf(3.0, 1, 4));
  EXPECT_EQ(studrangecdf(0.0, 1, 3, 10), 0.0);
}

TEST(Distributions, StudentizedRangeInvalidParameters) {
  std::int32_t ifault = 0;
  EXPECT_EQ(studrangeprob(3.0, 0.5, 3, ifault), 0.0);
  EXPECT_EQ(ifault, 1);
  EXPECT_EQ(studrangeprob(3.0, 10, 1.5, ifault), 0.0);
  // studrangecdf has no fault argument and reports bad input as NaN: df below 2, fewer than two
  // means, or a second argument below 1.
  EXPECT_TRUE(std::isnan(studrangecdf(3.0, 1, 3, 1.5)));
  EXPECT_TRUE(std::isnan(studrangecdf(3.0, 1, 1, 10)));
  EXPECT_TRUE(std::isnan(studrangecdf(3.0, 0.5, 3, 10)));
}

}  // namespace
}  // namespace vemra
