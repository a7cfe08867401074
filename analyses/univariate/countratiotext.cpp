/*
 * Formats a finished Tcountratio as markup, one line for r and N and one for each interval, with
 * ind positions aligning the columns.
 */
#include "countratiotext.h"

#include <numerics/numbertext.h>

namespace vemra {

QString countratiotext(const Tcountratio& r, QChar sep) {
  // Shared by r and all six limits, which keeps their format the same; N is a whole number and
  // bypasses it.
  auto value = [sep](double x) { return definedfloattext(x, 5, 2, sep); };
  auto line = [&value](const char* caption, double lower, double upper) {
    return QStringLiteral("<b>95% CI, ") + QString::fromUtf8(caption) + QStringLiteral(":</b><ind x=\"210\">") +
           value(lower) + QStringLiteral("; ") + value(upper) + QStringLiteral("<br>");
  };
  return QStringLiteral("<b><i>r</i> :</b><ind x=\"40\">") + value(r.r) +
         QStringLiteral("<ind x=\"150\"><b><i>N</i> :</b><ind x=\"190\">") + QString::number(r.n) +
         QStringLiteral("<br><br>") + line("parametric", r.paramlower, r.paramupper) +
         line("bootstrap (simple)", r.simplelower, r.simpleupper) +
         line("bootstrap (percentile)", r.pctlower, r.pctupper);
}

}  // namespace vemra
