/*
 * Words the pooled test twice from the same result: as a table of values and as a sentence with a
 * verdict. Neither recomputes anything; they differ in precision and in how they treat undefined
 * values.
 */
#include "mantelcochrantexts.h"

#include <cmath>

#include <numerics/numbertext.h>

namespace vemra {

QString mantelcochrantext(const Tmantelcochran& m, QChar sep) {
  auto value = [sep](double x) { return definedfloattext(x, 5, 2, sep); };
  return QStringLiteral("<b>chi<sup>2</sup><sub>MH</sub></b>:<ind x=\"150\">") + value(m.chi2) +
         QStringLiteral("<br><b><i>p</i> (no effect)</b>:<ind x=\"150\">") + value(m.p) +
         QStringLiteral("<br><b>Common odds ratio</b>:<ind x=\"150\">") + value(m.oddsratio) +
         QStringLiteral("<br><b>95 % conf</b>:<ind x=\"150\">(") + value(m.lower) + QLatin1Char(' ') + value(m.upper) +
         QStringLiteral(")<br>");
}

QString mantelcochrannote(const Tmantelcochran& m, QChar sep) {
  auto value = [sep](double x) { return definedfloattext(x, 4, 2, sep); };
  QString note = QStringLiteral("<i>Oltra says:</i> The odds ratio, pooled over all your 2x2 tables, is ") +
                 value(m.oddsratio) + QStringLiteral(".");
  // A NaN p compares false with 0.05 and would otherwise be reported as not significant, so the
  // note stops after the odds ratio. The reverse also occurs: the ratio can read N/A while p still
  // gives a verdict.
  if (std::isnan(m.p)) return note;
  if (m.p < 0.05)
    return note + QStringLiteral(" This is significantly different from 1 (<i>p</i> = ") + value(m.p) +
           QStringLiteral("), meaning there is a significant effect in the 2x2 tables.");
  return note + QStringLiteral(" This is not significantly different from 1 (<i>p</i> = ") + value(m.p) +
         QStringLiteral("), meaning there is no significant effect in the 2x2 tables.");
}

}  // namespace vemra
