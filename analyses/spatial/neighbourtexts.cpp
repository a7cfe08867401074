/*
 * Assembles the statistics text from a finished result: point count, area and density, then the
 * edge correction by name, the distances and test values, and last a verdict in words.
 */
#include "neighbourtexts.h"

#include <numerics/numbertext.h>

namespace vemra {

QString neighbourtext(const Tneighbour& r, Tneighbouredge edge, QChar sep) {
  const auto neighbournumber = [sep](double x) { return generalfloattext(x, 5, 2, sep); };
  // Values after a label start at the same indent, so they line up whatever the label's width; p
  // has its own indents on the line of Z.
  const QString tab = QStringLiteral("<ind x=\"130\">");
  QString t;
  t += QStringLiteral("<b>Number of points:</b>") + tab + QString::number(r.n) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Area:</b>") + tab + neighbournumber(r.A) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Mean density:</b>") + tab + neighbournumber(r.density) + QStringLiteral("<br><br>");
  const QString kind = edge == Tneighbouredge::none         ? QStringLiteral("no")
                       : edge == Tneighbouredge::wraparound ? QStringLiteral("wrap-around")
                                                            : QStringLiteral("Donnelly\u00B4s");
  t += QStringLiteral("<b>Nearest neighbours analysis with ") + kind + QStringLiteral(" edge correction</b><br>");
  t += QStringLiteral("<b>Mean distance:</b>") + tab + neighbournumber(r.dmean) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Expected distance:</b>") + tab + neighbournumber(r.delta) + QStringLiteral("<br>");
  t += QStringLiteral("<b><i>R</i> :</b>") + tab + neighbournumber(r.R) + QStringLiteral("<br>");
  t += QStringLiteral("<b><i>Z</i> :</b>") + tab + neighbournumber(r.Z) +
       QStringLiteral("<ind x=\"260\"><b><i>p</i> (random):</b><ind x=\"390\">") + neighbournumber(r.p) +
       QStringLiteral("<br><br>");
  // p decides whether there is a finding and R then names it: p = 0.01 reports clustering with R =
  // 0.8 and overdispersion with R = 1.2, while p = 0.05 exactly does not reject.
  if (r.p < 0.05)
    t += r.R < 1 ? QStringLiteral("There is statistically significant clustering<br>")
                 : QStringLiteral("There is statistically significant overdispersion<br>");
  else
    t += QStringLiteral(
        "The null hypothesis of a random pattern (Poisson process)<br>"
        "can not be rejected at <i>p</i>&lt;0.05<br>");
  return t;
}

}  // namespace vemra
