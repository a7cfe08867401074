/*
 * Turns a propagated result into markup with the three figures aligned at one tab stop.
 */
#include "propagatetext.h"

#include <cmath>

#include <numerics/numbertext.h>

namespace vemra {

namespace {

QString propagatenumber(double x, QChar decimalseparator) {
  if (!std::isfinite(x)) return QStringLiteral("N/A");
  return generalfloattext(x, 5, 2, decimalseparator);
}

}  // namespace

QString propagatetext(const Tpropagated& r, QChar decimalseparator) {
  // The value is formatted by floattostr without the separator passed in, whereas variance and
  // stdev receive it through propagatenumber.
  const QString value = std::isfinite(r.value) ? floattostr(r.value) : QStringLiteral("N/A");
  return QStringLiteral("<b>Value:</b><ind x=\"150\">") + value + QStringLiteral("<br><b>Variance:</b><ind x=\"150\">") +
         propagatenumber(r.variance, decimalseparator) + QStringLiteral("<br><b>Stdev:</b><ind x=\"150\">") +
         propagatenumber(r.stdev, decimalseparator) + QStringLiteral("<br><br>Covariance disregarded<br>");
}

}  // namespace vemra
