/*
 * Formats the estimates as two blocks of markup, first the observed table and then the replicates.
 * Both blocks use the same labels and indents, so their values and deviations line up in columns.
 */
#include "quadrattexts.h"

#include <numerics/numbertext.h>

#include <cmath>
#include <cstdint>

namespace vemra {

QString quadrattext(const Tquadratrichness& r, QChar sep) {
  // "NA", as for the deviations the estimators do not have, where the data
  // leave a value undefined (the Chao 2 deviation without any taxon present).
  const auto f = [sep](double x) { return std::isfinite(x) ? generalfloattext(x, 6, 2, sep) : QStringLiteral("NA"); };
  // Indent 100 starts the value column; the callers add indent 200 for the deviations.
  const auto line = [](const char* label) {
    return QStringLiteral("<b>%1:</b><ind x=\"100\">").arg(QLatin1String(label));
  };
  static const char* const labels[4] = {"Chao 2", "Jackknife 1", "Jackknife 2", "Bootstrap"};
  // sobs is a whole count held as a double, so it is printed as an integer without the decimal
  // format.
  QString s = QStringLiteral(
                  "<b>Original data set:<ind x=\"200\">Standard "
                  "devs:</b><br><br><b>Observed S:</b><ind x=\"100\">") +
              QString::number(static_cast<std::int64_t>(r.observed.sobs)) + QStringLiteral("<br>");
  s +=
      line(labels[0]) + f(r.observed.chao2) + QStringLiteral("<ind x=\"200\">") + f(r.chao2sd) + QStringLiteral("<br>");
  s +=
      line(labels[1]) + f(r.observed.jack1) + QStringLiteral("<ind x=\"200\">") + f(r.jack1sd) + QStringLiteral("<br>");
  // Tquadratrichness carries analytic deviations for Chao 2 and Jackknife 1 only, hence the fixed
  // NA here and for Bootstrap.
  s += line(labels[2]) + f(r.observed.jack2) + QStringLiteral("<ind x=\"200\">NA<br>");
  s += line(labels[3]) + f(r.observed.boot) + QStringLiteral("<ind x=\"200\">NA<br><br>");
  s += QStringLiteral(
      "<b>Bootstrap replicates, means:<ind x=\"200\">Standard "
      "devs:</b><br><br>");
  // Relies on labels having the same order as mean and sd.
  for (int i = 0; i < 4; ++i)
    s += line(labels[i]) + f(r.mean[i]) + QStringLiteral("<ind x=\"200\">") + f(r.sd[i]) + QStringLiteral("<br>");
  return s;
}

}  // namespace vemra
