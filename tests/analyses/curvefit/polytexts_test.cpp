/*
 * Checks the texts made from a polynomial fit: the equation, the statistic labels and the
 * marked-up statistics. The functions are called directly, without a window, on one-based arrays
 * where a[j + 1] holds the coefficient of x^j. The label test runs real fits, while the statistics
 * test takes hand-set coefficients, limits and labels, so its numbers need not belong to one data
 * set.
 */
#include <gtest/gtest.h>

#include <analyses/curvefit/polytexts.h>

#include "curvefitarrays.h"

namespace vemra {
namespace {

using test::onebased;

TEST(PolynomialTexts, EquationSeparatorsAndPowers) {
  const QChar dot('.');
  EXPECT_EQ(polynomialequation(onebased({3, 1.2, 0.5}), 2, dot), "0.5x² + 1.2x + 3");
  EXPECT_EQ(polynomialequation(onebased({3, -1.2, 0.5}), 2, dot), "0.5x² -1.2x + 3");
  // A zero coefficient keeps " + "; a negative constant separates with " ".
  EXPECT_EQ(polynomialequation(onebased({-2, 0, 0, 0, 0, 1}), 5, dot), "1x⁵ + 0x⁴ + 0x³ + 0x² + 0x -2");
}

// Three pairs (1, 1), (2, 3), (3, 2): R lm(y ~ x) gives a = 1, b = 0.5,
// F = 1/3 on 1 and 1 df, pf(1/3, 1, 1, lower.tail = FALSE) = 2/3.
TEST(PolynomialTexts, LabelsWithTooFewPairs) {
  const TarrayD x = onebased({1, 2, 3}), y = onebased({1, 3, 2});
  const Tpolyfit one = polynomialfit(x, y, 3, 1);
  // The fitted values 1.5, 2, 2.5 leave a residual sum of 1.5 on 1 df against 0.5 explained, hence
  // F = 0.5 / 1.5.
  const Tpolylabels l1 = polynomiallabels(one, 3, 1, QChar('.'));
  EXPECT_EQ(QStringList({l1.aicc, l1.aic, l1.F, l1.p}), (QStringList{"NA", "NA", "0.33333", "0.66667"}));
  // Three coefficients through three pairs leave 0 residual df, so F and p have no value, though
  // R^2 is still 1.
  const Tpolyfit two = polynomialfit(x, y, 3, 2);
  const Tpolylabels l2 = polynomiallabels(two, 3, 2, QChar('.'));
  EXPECT_EQ(QStringList({l2.aicc, l2.aic, l2.F, l2.p}), (QStringList{"NA", "NA", "NA", "NA"}));
  EXPECT_EQ(l2.r2, "1");
}

TEST(PolynomialTexts, StatisticsWithReflectedIntervals) {
  Tpolyfit fit;
  fit.a = onebased({1, 0.5});
  Tcurveboot boot;
  boot.lo = onebased({0.2, 0.4});
  boot.hi = onebased({1.5, 0.7});
  // Filled by position: chi^2, AICc, AIC, R^2, F, p.
  const Tpolylabels l{"2", "NA", "NA", "0.5", "0.33333", "0.66667"};
  // Each interval is 2a - hi to 2a - lo: 2 - 1.5 = 0.5 and 2 - 0.2 = 1.8 for a0.
  const QString s = polynomialstatistics(fit, l, 1, "0.5x + 1", &boot, QChar('.'));
  EXPECT_EQ(s,
            "<b>Polynomial regression, order 1</b><br><br>"
            "<b>chi<sup>2</sup>:</b><ind x=\"100\">2<br>"
            "<b>Akaike ICc:</b><ind x=\"100\">NA<br>"
            "<b>Akaike IC:</b><ind x=\"100\">NA"
            "<br><b>R<sup>2</sup>:</b><ind x=\"100\">0.5<br>"
            "<b><i>F</i>:</b><ind x=\"100\">0.33333<br>"
            "<b><i>p</i>:</b><ind x=\"100\">0.66667<br><br>"
            "<b>a<sub>0</sub>:</b><ind x=\"100\">1<ind x=\"200\">(0.5, 1.8)<br>"
            "<b>a<sub>1</sub>:</b><ind x=\"100\">0.5<ind x=\"200\">(0.3, 0.6)<br>"
            "<br><b>Equation:</b> 0.5x + 1<br>");
}

}  // namespace
}  // namespace vemra
