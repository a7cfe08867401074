/*
 * Formats the pieces of an ANOVA table as markup strings that the caller joins: a header, then per
 * term anovaterm with an optional anovatest, and a total.
 */
#include "anovatable.h"

#include <kit/resulttables.h>

namespace vemra {

QString anovaheader(bool critical) {
  QString s = QStringLiteral(
      "<b><ind x=\"100\">Sum of sqrs<ind x=\"200\">df<ind x=\"250\">Mean square"
      "<ind x=\"350\"><i>F</i><ind x=\"450\"><i>p</i> (same)");
  // Pass the same critical to anovaheader and anovatest, or the heads and cells will not match.
  if (critical) s += QStringLiteral("<ind x=\"550\">Critical <i>F</i>");
  return s + QStringLiteral("</b><br>");
}

QString anovaterm(const QString& label, const Tanovaterm& t) {
  // The line is left open, so that anovatest can follow on it; the caller adds the break.
  return QStringLiteral("<b>") + label + QStringLiteral(":</b><ind x=\"100\">") + statistictext(t.ss, 6) +
         QStringLiteral("<ind x=\"200\">") + QString::number(t.df) + QStringLiteral("<ind x=\"250\">") +
         statistictext(t.ms, 6);
}

QString anovatest(const Tanovaterm& t, bool critical) {
  QString s = QStringLiteral("<ind x=\"350\">") + statistictext(t.f, 4) + QStringLiteral("<ind x=\"450\">") +
              statistictext(t.p, 4);
  if (critical) s += QStringLiteral("<ind x=\"550\">") + statistictext(t.fcrit, 4);
  return s;
}

QString anovatotal(const QString& label, double ss, std::int32_t df) {
  return QStringLiteral("<b>") + label + QStringLiteral(":</b><ind x=\"100\">") + statistictext(ss, 6) +
         QStringLiteral("<ind x=\"200\">") + QString::number(df);
}

}  // namespace vemra
