/*
 * Turns a finished polynomial fit into display text: the numbers are formatted once into labels,
 * the equation is built as its own string, and the statistics markup joins both with the
 * coefficients. The functions leave the fit unchanged. Coefficient arrays count from 1, so the
 * coefficient of x^j sits at index j + 1.
 */
#include "polytexts.h"

#include <cmath>

#include <numerics/mathfunctions.h>
#include <numerics/numbertext.h>

namespace vemra {

namespace {

const QString polyind = QStringLiteral("<ind x=\"100\">");

}  // namespace

Tpolylabels polynomiallabels(const Tpolyfit& fit, std::int32_t n, std::int32_t order, QChar sep) {
  auto num = [sep](double v) { return generalfloattext(v, 5, 2, sep); };
  const QString na = QStringLiteral("NA");
  // k counts the constant too, so df2 equals n - k and F can exist where AICc cannot: n = 4 and
  // order 2 give k = 3 and n - k - 1 = 0, so both Akaike values stay NA, while df2 = 1 still
  // allows F and p.
  const std::int32_t k = order + 1, df2 = n - order - 1;
  Tpolylabels l;
  l.chi2 = num(fit.chisq);
  l.aicc = l.aic = na;
  if (n - k - 1 > 0) {
    l.aicc = num(fit.chisq + 2.0 * k + 2.0 * k * (k + 1) / (n - k - 1));
    l.aic = num(fit.chisq + 2.0 * k);
  }
  // R^2 and F are not numbers for a constant y.
  l.r2 = std::isnan(fit.r2) ? na : num(fit.r2);
  l.F = l.p = na;
  if (df2 > 0 && !std::isnan(fit.F)) {
    l.F = num(fit.F);
    l.p = num(incbeta(df2 / 2.0, order / 2.0, df2 / (df2 + order * fit.F)));
  }
  return l;
}

QString polynomialequation(const TarrayD& a, std::int32_t order, QChar sep) {
  static const QString powers[] = {QString(), QString(), QStringLiteral("²"), QStringLiteral("³"),
                                   QStringLiteral("⁴"), QStringLiteral("⁵")};
  QString s = generalfloattext(a[1], 4, 2, sep);
  for (std::int32_t j = 1; j <= order; ++j) {
    // a[j] is the coefficient already at the front of s, so its sign picks the join; a negative
    // one brings its own minus. Coefficients 1, -2, 3 grow from 1 to -2x + 1 to 3x² -2x + 1,
    // number formatting aside.
    const QString separator = a[j] >= 0.0 ? QStringLiteral(" + ") : QStringLiteral(" ");
    s = generalfloattext(a[j + 1], 4, 2, sep) + QLatin1Char('x') + powers[j] + separator + s;
  }
  return s;
}

QString polynomialstatistics(const Tpolyfit& fit, const Tpolylabels& l, std::int32_t order, const QString& equation,
                             const Tcurveboot* boot, QChar sep) {
  auto six = [sep](double v) { return generalfloattext(v, 6, 2, sep); };
  QString s = QStringLiteral("<b>Polynomial regression, order %1</b><br><br>").arg(order);
  s += QStringLiteral("<b>chi<sup>2</sup>:</b>") + polyind + l.chi2 + QStringLiteral("<br>");
  s += QStringLiteral("<b>Akaike ICc:</b>") + polyind + l.aicc + QStringLiteral("<br>");
  s += QStringLiteral("<b>Akaike IC:</b>") + polyind + l.aic;
  s += QStringLiteral("<br><b>R<sup>2</sup>:</b>") + polyind + l.r2 + QStringLiteral("<br>");
  s += QStringLiteral("<b><i>F</i>:</b>") + polyind + l.F + QStringLiteral("<br>");
  s += QStringLiteral("<b><i>p</i>:</b>") + polyind + l.p + QStringLiteral("<br><br>");
  for (std::int32_t j = 0; j <= order; ++j) {
    const double a = fit.a[j + 1];
    s += QStringLiteral("<b>a<sub>%1</sub>:</b>").arg(j) + polyind + six(a);
    // Reflection swaps the ends, so hi gives the lower limit: a = 2, lo = 1.5 and hi = 3 read (1,
    // 2.5).
    if (boot)
      s += QStringLiteral("<ind x=\"200\">(") + six(2.0 * a - boot->hi[j + 1]) + QStringLiteral(", ") +
           six(2.0 * a - boot->lo[j + 1]) + QStringLiteral(")");
    s += QStringLiteral("<br>");
  }
  s += QStringLiteral("<br><b>Equation:</b> ") + equation + QStringLiteral("<br>");
  return s;
}

}  // namespace vemra
