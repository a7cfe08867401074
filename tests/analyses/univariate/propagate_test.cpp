/*
 * Checks how errors propagate through sums, products, ratios and powers, as plain calculations
 * without a window. The cases turn pairs of value and standard deviation into an array with
 * measurementrows, run propagate on it and compare the results with closed forms or, where nothing
 * is defined, with NaN. Some results go on to propagatetext, whose markup is compared as text.
 * propagaterefusal needs just the function and a row count, so it is tested apart, and the calls
 * to propagate here keep to row counts that it accepts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/univariate/propagate.h>
#include <analyses/univariate/propagatetext.h>

#include "measurementrows.h"

namespace vemra {
namespace {

// The closed forms: V^2 ((B/A sA)^2 + (ln A sB)^2) for 10^20 is
// 10^40 (4 + (2 ln 10)^2) (Python's math).
TEST(Propagate, FunctionsByTheirClosedForms) {
  // Both rows have a relative error of 0.1, so the product's variance is 200^2 (0.01 + 0.01) = 800
  // and the ratio's 0.5^2 (0.01 + 0.01) = 0.005; the sum adds the squares 1 + 4.
  const Tmyarray two = test::measurementrows({{10, 1}, {20, 2}});
  const struct {
    Tpropagatefunction f;
    double value, variance;
  } cases[] = {
      {propagatesum, 30, 5},
      {propagateproduct, 200, 800},
      {propagateratio, 0.5, 0.005},
      {propagatepower2, 1e20, 2.52075924419136e+41},
  };
  for (const auto& c : cases) {
    const Tpropagated r = propagate(two, c.f, 1);
    EXPECT_DOUBLE_EQ(r.value, c.value) << c.f;
    EXPECT_DOUBLE_EQ(r.variance, c.variance) << c.f;
    EXPECT_DOUBLE_EQ(r.stdev, std::sqrt(c.variance)) << c.f;
  }
  // The last argument is the exponent here: 4^0.5 = 2 has the slope 0.5 / 2 = 0.25, which turns
  // the deviation 0.2 into 0.05.
  const Tpropagated power = propagate(test::measurementrows({{4, 0.2}}), propagatepower, 0.5);
  EXPECT_DOUBLE_EQ(power.value, 2);
  EXPECT_DOUBLE_EQ(power.variance, 0.0025);
  EXPECT_DOUBLE_EQ(power.stdev, 0.05);
  // Three rows for a sum and a product.
  const Tmyarray three = test::measurementrows({{1, 0.1}, {2, 0.2}, {4, 0.3}});
  EXPECT_DOUBLE_EQ(propagate(three, propagatesum, 1).variance, 0.14);
  // The product 8 gives the factor 64; the squared relative errors are (0.1/1)^2, (0.2/2)^2 and
  // (0.3/4)^2.
  EXPECT_DOUBLE_EQ(propagate(three, propagateproduct, 1).variance, 64 * (0.01 + 0.01 + 0.3 * 0.3 / 16));
}

TEST(Propagate, RowCountsThatDoNotFit) {
  const struct {
    Tpropagatefunction f;
    std::int32_t n;
    const char* message;
  } cases[] = {
      {propagatesum, 1, "At least two rows required for sum"},
      {propagateproduct, 1, "At least two rows required for product"},
      {propagateratio, 3, "Exactly two rows required for ratio"},
      {propagatepower, 2, "Exactly one row required for power with constant"},
      {propagatepower2, 1, "Exactly two rows required for power"},
  };
  for (const auto& c : cases) EXPECT_EQ(propagaterefusal(c.f, c.n), c.message);
  // An empty message means that the count fits; five rows show that a sum has no upper limit of
  // two.
  EXPECT_TRUE(propagaterefusal(propagatesum, 5).isEmpty());
  EXPECT_TRUE(propagaterefusal(propagatepower, 1).isEmpty());
}

// One undefined part makes all three results NaN, even where the value alone could be formed, as 0
// times 2. A zero breaks the relative errors of products and ratios, and a base of zero or below
// has no finite logarithm for A^B.
TEST(Propagate, UndefinedResultsReadNotAvailable) {
  const struct {
    std::vector<std::pair<double, double>> rows;
    Tpropagatefunction f;
  } cases[] = {
      {{{1, 0.1}, {missingvalue, 0.2}}, propagatesum},
      {{{1, 0.1}, {2, missingvalue}}, propagatesum},
      {{{0, 0.1}, {2, 0.2}}, propagateproduct},
      {{{1, 0.1}, {0, 0.2}}, propagateratio},
      {{{0, 0.1}, {2, 0.2}}, propagateratio},
      {{{0, 0.1}}, propagatepower},
      {{{-1, 0.1}, {2, 0.2}}, propagatepower2},
      {{{0, 0.1}, {2, 0.2}}, propagatepower2},
  };
  for (const auto& c : cases) {
    const Tpropagated r = propagate(test::measurementrows(c.rows), c.f, 0.5);
    EXPECT_TRUE(std::isnan(r.value) && std::isnan(r.variance) && std::isnan(r.stdev)) << c.f;
    EXPECT_EQ(propagatetext(r, QLatin1Char('.')),
              "<b>Value:</b><ind x=\"150\">N/A<br><b>Variance:</b><ind x=\"150\">N/A<br><b>Stdev:</b>"
              "<ind x=\"150\">N/A<br><br>Covariance disregarded<br>");
  }
}

// The standard deviation holds where the variance leaves the range of
// numbers: A^B of (10, 0.1) and (300, 1) is 1E300 with a standard deviation
// of 1E300 sqrt(3^2 + ln(10)^2) (Python's math) and a variance beyond it (all
// three read N/A); standard deviations near 1E-200 have a variance that
// underflows (their root read 0).
TEST(Propagate, StandardDeviationBeyondTheVariance) {
  // The two contributions are 300/10 times 0.1 = 3 and ln 10 times 1, both relative to the value
  // 1E300.
  const Tpropagated power = propagate(test::measurementrows({{10, 0.1}, {300, 1}}), propagatepower2, 1);
  EXPECT_NEAR(power.value, 1e300, 1e-14 * 1e300);
  EXPECT_NEAR(power.stdev, 3.781785042870417e300, 1e-14 * 1e300);
  // This passes for an infinity as well as for NaN; the text must show N/A either way.
  EXPECT_FALSE(std::isfinite(power.variance));
  const QString text = propagatetext(power, QLatin1Char('.'));
  EXPECT_TRUE(text.contains("<b>Variance:</b><ind x=\"150\">N/A<br>")) << text.toStdString();
  EXPECT_TRUE(text.contains("<b>Stdev:</b><ind x=\"150\">3.7818E300<br>")) << text.toStdString();

  // The deviations 3 and 4 give the root 5, in units of 1E-200, while their squares near 1E-399
  // lie below the smallest double.
  const Tpropagated sum = propagate(test::measurementrows({{1, 3e-200}, {2, 4e-200}}), propagatesum, 1);
  EXPECT_EQ(sum.value, 3.0);
  EXPECT_NEAR(sum.stdev, 5e-200, 1e-14 * 5e-200);
  EXPECT_EQ(sum.variance, 0.0);
}

TEST(Propagate, Text) {
  // The variance 5 has the root 2.23607, printed as 2.2361; whole numbers get no trailing zeros.
  const Tpropagated r = propagate(test::measurementrows({{10, 1}, {20, 2}}), propagatesum, 1);
  EXPECT_EQ(propagatetext(r, QLatin1Char('.')),
            "<b>Value:</b><ind x=\"150\">30<br><b>Variance:</b><ind x=\"150\">5<br><b>Stdev:</b>"
            "<ind x=\"150\">2.2361<br><br>Covariance disregarded<br>");
}

}  // namespace
}  // namespace vemra
