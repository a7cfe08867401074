#include "onecolumn.h"

#include <kit/windowkit.h>
#include <numerics/arrays.h>
#include <numerics/series.h>
#include <platform/dialogs.h>

namespace vemra {

bool fetchonecolumn(std::int32_t minimum, const QString& toofew, std::vector<double>& values) {
  const TcolumnsP columns = fetchonecolumncells(0, QString());
  if (!columns) return false;
  const Tcolumn& c = *columns->columnlist.front();
  if (c.n < minimum) {
    dialogs().showerror(toofew);
    return false;
  }
  std::vector<double> present;
  for (std::int32_t i = 1; i <= c.nall; ++i)
    if (!ismissing(c.vec[i])) present.push_back(c.vec[i]);
  values = std::move(present);
  return true;
}

bool fetchevenseries(std::int32_t minimum, const QString& toofew, TarrayD& vec) {
  const TcolumnsP columns = fetchonecolumncells(0, QString());
  if (!columns) return false;
  const Tcolumn& c = *columns->columnlist.front();
  if (c.nall < minimum || c.n == 0) {
    dialogs().showerror(toofew);
    return false;
  }
  TarrayD y(c.nall + 1), positions(c.nall + 1);
  for (std::int32_t i = 1; i <= c.nall; ++i) {
    y[i] = c.vec[i];
    positions[i] = i;
  }
  interpolategaps(y);
  detrendlinear(positions, y, c.nall);
  vec = std::move(y);
  return true;
}

TcolumnsP fetchonecolumncells(std::int32_t minimum, const QString& toofew) {
  TcolumnsP columns = fetchcolumns();
  if (!columns) return nullptr;
  if (columns->numcolumns != 1) {
    dialogs().showerror(QStringLiteral("One column must be selected"));
    return nullptr;
  }
  if (columns->columnlist.front()->nall < minimum) {
    dialogs().showerror(toofew);
    return nullptr;
  }
  return columns;
}

}  // namespace vemra
