/*
 * Builds the result markup from an already computed set of F and t tests; a refusal replaces the
 * three result lines entirely.
 */
#include "fandttexts.h"

#include <numerics/numbertext.h>

#include "fandt.h"

namespace vemra {

QString fandttext(const Tfandt& r, QChar decimalseparator) {
  if (!r.refusal.isEmpty()) return r.refusal + QStringLiteral("<br>");
  auto num = [decimalseparator](double x) { return generalfloattext(x, 5, 2, decimalseparator); };
  // Labels are inserted as markup, so they can carry their own italics; the fixed indents 100, 200
  // and 310 line up the values and their p in columns.
  auto line = [&num](const char* label, double value, const char* plabel, double pvalue) {
    return QStringLiteral("<b>") + QString::fromUtf8(label) + QStringLiteral(" :</b><ind x=\"100\">") + num(value) +
           QStringLiteral("<ind x=\"200\"><b><i>p</i> (") + QString::fromUtf8(plabel) +
           QStringLiteral(")</b>:<ind x=\"310\">") + num(pvalue) + QStringLiteral("<br>");
  };
  return line("<i>F</i>", r.f, "same var.", r.pf) + line("<i>t</i>", r.t, "same mean", r.p) +
         line("Uneq. var. <i>t</i>", r.welcht, "same mean", r.welchp);
}

}  // namespace vemra
