/*
 * Lays the result out as captions with their values at a common indent, one line each.
 */
#include "quadratcounttexts.h"

#include <numerics/numbertext.h>

#include <cmath>

namespace vemra {

QString quadratcounttext(const Tquadratcount& q, QChar sep) {
  // The test covers NaN and infinity alike, so neither reaches generalfloattext.
  const auto quadratnumber = [sep](double x) {
    return std::isfinite(x) ? generalfloattext(x, 6, 2, sep) : QStringLiteral("NA");
  };
  const QString tab = QStringLiteral("<ind x=\"150\">");
  const auto line = [&](const char* label, double value, const char* end = "<br>") {
    return QString::fromUtf8(label) + tab + quadratnumber(value) + QString::fromUtf8(end);
  };
  // The double break after the permutation p sets the index and its tests apart from the three
  // indices below.
  return line("<b>Morisita index:</b>", q.Id) + line("<b><i>F</i>:</b>", q.F) + line("<b><i>p</i> (random):</b>", q.p) +
         line("<b><i>p</i> (permut):</b>", q.ppermut, "<br><br>") + line("<b>Uniform index:</b>", q.Mu) +
         line("<b>Clumped index:</b>", q.Mc) + line("<b>Standardized Morisita:</b>", q.Ip);
}

}  // namespace vemra
