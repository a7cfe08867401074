/*
 * Checks the upper-tail F quantiles, the incomplete beta function with its inverse, and the normal
 * quantile against reference values from R and SciPy. Each table row holds the arguments and the
 * expected result, and a loop compares them within a tolerance scaled to that result. The ends of
 * the domains are compared exactly, since fixed values are returned there. The tests share no
 * state, so they can run in any order.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <numerics/fquantile.h>

namespace vemra {
namespace {

TEST(Finv, AgainstR) {
  struct Case {
    double df1, df2, p, q;
  };
  // R: qf(1 - p, df1, df2)
  const Case cases[] = {
      {2, 1, 0.05, 199.49999999999966},
      {2, 10, 0.05, 4.1028210151304005},
      {3, 20, 0.01, 4.9381933823105362},
      {4, 6, 0.0005, 28.115213417730974},  // p < 0.001: the first branch
      {2.5, 7.3, 0.05, 4.4175899998003381},
      {1, 1, 0.5, 1.0000000000000004},
      {10, 200, 0.9, 0.48277783924880247},
      {2, 58, 0.05, 3.1559319709004763},
      {1.5, 3.2, 0.999, 0.00012822602019989897},
      {30, 1000, 0.025, 1.5808331592906808},
      {1, 40, 0.975, 0.00099443306706525902},
  };
  // p is the upper-tail probability, hence 1 - p in the R call. The tolerance is relative: an
  // absolute 1e-8 would be loose for the quantile near 0.000128.
  for (const Case& c : cases)
    EXPECT_NEAR(finv(c.df1, c.df2, c.p), c.q, 1e-8 * c.q) << c.df1 << " " << c.df2 << " " << c.p;
}

TEST(Finv, OutsideItsDomain) {
  // Either degrees of freedom below 1 gives 0 here, while fupperquantile returns a real quantile
  // for such values.
  EXPECT_EQ(finv(0.5, 10, 0.05), 0);
  EXPECT_EQ(finv(2, 0.9, 0.05), 0);
  EXPECT_EQ(finv(2, 10, 0), 0);
  EXPECT_EQ(finv(2, 10, 1.01), 0);
  EXPECT_EQ(finv(1, 1, 1), 0);  // inverts at probability 0
}

// Degrees of freedom below 1, where finv gives 0 (an ICC limit formula
// turned that into a lower limit of 1, above the upper). SciPy 1.10:
// scipy.stats.f.ppf(1 - p, df1, df2).
TEST(Fupperquantile, FractionalDegreesOfFreedomAgainstSciPy) {
  struct Case {
    double df1, df2, p, q;
  };
  // Swapping the degrees of freedom and replacing p by 1 - p inverts the quantile: (3, 0.7, 0.05)
  // gives 2035.22 and (0.7, 3, 0.95) gives 1 / 2035.22 = 0.000491.
  const Case cases[] = {
      {0.5, 10, 0.025, 8.942390862888379},
      {0.5, 10, 0.975, 1.1380879167574344e-06},
      {3, 0.7, 0.05, 2035.2220894250377},
      {0.7, 3, 0.95, 0.0004913468683324413},
      {2, 0.5, 0.025, 639999.7499999977},
      {0.3, 0.4, 0.975, 8.924906807963476e-10},
      {0.9, 0.9, 0.5, 1.0000000000000018},
      {1, 0.3, 0.025, 4401362170.5274515},
      {2, 0.0425590429560168, 0.025, 4.115559151877643e+73},
      {0.0425590429560168, 2, 0.025, 20.554079073503754},
      {2, 10, 0.05, 4.1028210151304005},  // as finv from df 1 on
  };
  for (const Case& c : cases)
    EXPECT_NEAR(fupperquantile(c.df1, c.df2, c.p), c.q, 1e-8 * c.q) << c.df1 << " " << c.df2 << " " << c.p;
  EXPECT_EQ(fupperquantile(1, 1.35e-5, 0.025), HUGE_VAL);  // f.ppf(0.975, 1, 1.35e-5) = inf
  EXPECT_EQ(fupperquantile(1.35e-5, 1, 0.025), 0.0);       // f.ppf(0.975, 1.35e-5, 1) = 0
  // Invalid arguments give NaN, which keeps them apart from the genuine limit 0 above.
  EXPECT_TRUE(std::isnan(fupperquantile(0, 1, 0.025)));
  EXPECT_TRUE(std::isnan(fupperquantile(1, 1, 0)));
}

TEST(Incbet, AgainstRAndItsIdentities) {
  struct Case {
    double a, b, x, p;
  };
  // R: pbeta(x, a, b)
  const Case cases[] = {
      {0.5, 0.5, 0.3, 0.36901011956554525}, {2, 3, 0.4, 0.5248},
      {5, 2, 0.9, 0.885735},                {0.3, 4, 0.01, 0.41023606739596136},
      {50, 60, 0.45, 0.46423529143060377},  {1, 1, 0.37, 0.37},
      {200, 3, 0.99, 0.67123817103838967},  {0.8, 0.9, 0.999, 0.99838071094557257},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(incbet(c.a, c.b, c.x), c.p, 1e-9 * c.p) << c.a << " " << c.b << " " << c.x;
    // Reflection swaps the shapes and takes 1 - x. The tolerance is absolute because subtracting
    // from 1 loses relative accuracy when the result is small.
    EXPECT_NEAR(incbet(c.a, c.b, c.x), 1 - incbet(c.b, c.a, 1 - c.x), 1e-10);
    EXPECT_NEAR(invincbeta(c.a, c.b, c.p), c.x, 1e-8 * c.x) << c.a << " " << c.b;
  }
  EXPECT_EQ(incbet(2, 3, 1), 1);
  EXPECT_EQ(incbet(2, 3, 0), 0);
  // Beyond 1 the result is 0, not the 1 reached at x = 1.
  EXPECT_EQ(incbet(2, 3, 1.5), 0);
  EXPECT_EQ(incbet(0, 3, 0.5), 0);
  EXPECT_EQ(invincbeta(2, 3, 0), 0);
  EXPECT_EQ(invincbeta(2, 3, 1), 1);
  // Round trip from x = 0.3 with shapes below, at and above 1; for a = b = 1 the probability is
  // 0.3 itself.
  for (double a : {0.4, 1.0, 3.0, 40.0})
    for (double b : {0.6, 1.0, 2.5, 9.0})
      EXPECT_NEAR(invincbeta(a, b, incbet(a, b, 0.3)), 0.3, 1e-8) << a << " " << b;
}

TEST(Normquantile, AgainstScipy) {
  struct Case {
    double y, q;
  };
  // SciPy: scipy.special.ndtri(y)
  const Case cases[] = {
      {0.975, 1.959963984540054},    {0.5, 0},
      {0.3, -0.5244005127080409},    {0.1, -1.2815515655446004},
      {0.01, -2.3263478740408408},   {1e-05, -4.264890793922825},
      {1e-20, -9.262340089798409},   {1e-100, -21.273453560965322},
      {0.9, 1.2815515655446004},     {0.999999, 4.753424308817087},
  };
  // The floor of 1 keeps the tolerance above zero for y = 0.5, whose quantile is 0.
  for (const Case& c : cases) EXPECT_NEAR(normquantile(c.y), c.q, 1e-15 * std::max(1.0, std::fabs(c.q))) << c.y;
  // The ends give finite values of magnitude 1e40 instead of infinities.
  EXPECT_EQ(normquantile(0), -1e40);
  EXPECT_EQ(normquantile(1), 1e40);
}

}  // namespace
}  // namespace vemra
