#include "curvepairs.h"

#include <algorithm>

#include <numerics/records.h>

namespace vemra {

QString curvepairrefusal(const Tcolumns& columns) {
  if (columns.numcolumns != 2) return QStringLiteral("Two columns not selected");
  if (!samerows(*columns.columnlist[0], *columns.columnlist[1])) return QStringLiteral("Column counts must be equal");
  return {};
}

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
  const QString refusal = curvepairrefusal(columns);
  if (!refusal.isEmpty()) return refusal;
  Tcurvepairs found = completecurvepairs(*columns.columnlist[0], *columns.columnlist[1]);
  if (found.n < minimum) return QStringLiteral("At least %1 value pairs must be given").arg(minimum);
  const double* x = &found.x[1];
  if (std::all_of(x, x + found.n, [x](double v) { return v == x[0]; }))
    return QStringLiteral("All x values are identical");
  pairs = std::move(found);
  return {};
}

Tcolumn columnatrows(const Tcolumns& columns, const Tcolumn& column) {
  Tcolumn lined = column;
  const TarrayD values = columnvalues(column);
  lined.nall = columns.numrows;
  lined.firstrow = columns.numrows > 0 ? columns.gridrows[1] : 0;
  lined.gridrows = columns.gridrows;
  lined.vec = TarrayD(columns.numrows + 1);
  lined.vec.fill(missingvalue);
  lined.vec[0] = 0;
  for (std::int32_t k = 1; k <= column.nall; ++k)
    if (const std::int32_t row = rowposition(columns.gridrows, column.gridrows[k]); row > 0) lined.vec[row] = values[k];
  return lined;
}

void lineuprows(Tcolumns& columns) {
  for (TcolumnP& column : columns.columnlist) *column = columnatrows(columns, *column);
}

QString twocolumnpairs(const Tcolumns& columns, std::int32_t minimum, const QString& toofew, Tcurvepairs& pairs) {
  if (columns.numcolumns != 2) return QStringLiteral("Two columns must be selected");
  pairs = completecurvepairs(columnatrows(columns, *columns.columnlist[0]), columnatrows(columns, *columns.columnlist[1]));
  return pairs.n < minimum ? toofew : QString();
}

}  // namespace vemra
