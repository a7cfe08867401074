/*
 * Two columns are reduced to their complete pairs in one pass over the first column's length,
 * which the second must cover too; the two selection checks build on that pass and answer with an
 * error text or an empty string.
 */
#include "curvepairs.h"

#include <numerics/descriptive.h>

namespace vemra {

Tcurvepairs completecurvepairs(const Tcolumn& x, const Tcolumn& y) {
  Tcurvepairs p;
  p.x.setlength(x.nall + 1);
  p.y.setlength(x.nall + 1);
  p.rows.setlength(x.nall + 1);
  for (std::int32_t i = 1; i <= x.nall; ++i) {
    if (x.vec[i] == missingvalue || y.vec[i] == missingvalue) continue;
    ++p.n;
    p.x[p.n] = x.vec[i];
    p.y[p.n] = y.vec[i];
    p.rows[p.n] = i;
  }
  return p;
}

QString curvepairselection(const Tcolumns& columns, std::int32_t minimum, Tcurvepairs& pairs) {
  if (columns.numcolumns != 2) return QStringLiteral("Two columns not selected");
  Tcurvepairs found = completecurvepairs(*columns.columnlist[0], *columns.columnlist[1]);
  if (found.n < minimum) return QStringLiteral("At least %1 value pairs must be given").arg(minimum);
  if (equalwithinrounding(found.x, found.n)) return QStringLiteral("All x values are identical");
  // Handed over only after the last check, so a refusal leaves the caller's pairs as they were.
  pairs = std::move(found);
  return {};
}

QString twocolumnpairs(const Tcolumns& columns, std::int32_t minimum, const QString& toofew, Tcurvepairs& pairs) {
  if (columns.numcolumns != 2) return QStringLiteral("Two columns must be selected");
  // Written before the count is tested, so too few pairs still replace the caller's.
  pairs = completecurvepairs(*columns.columnlist[0], *columns.columnlist[1]);
  return pairs.n < minimum ? toofew : QString();
}

}  // namespace vemra
