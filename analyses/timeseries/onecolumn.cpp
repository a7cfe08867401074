#include "onecolumn.h"

#include <app/windowkit.h>
#include <numerics/arrays.h>
#include <platform/dialogs.h>

namespace vemra {

bool fetchonecolumn(std::int32_t minimum, const QString& toofew, std::vector<double>& values) {
  const TcolumnsP columns = fetchcolumns();
  if (!columns) return false;
  if (columns->numcolumns != 1) {
    dialogs().showerror(QStringLiteral("One column must be selected"));
    return false;
  }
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

}  // namespace vemra
