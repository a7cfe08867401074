/*
 * Fetches the selected columns under a refusal test from onecolumn.h and converts the accepted one
 * for the caller. Outputs are written only after the null check, which keeps them untouched on
 * refusal.
 */
#include "onecolumnwindow.h"

#include <kit/plotframe.h>
#include <numerics/samplevalues.h>

#include "onecolumn.h"

namespace vemra {

bool fetchonecolumn(std::int32_t minimum, const QString& toofew, std::vector<double>& values) {
  const TcolumnsP columns =
      fetchplotcolumns([&](const Tcolumns& c) { return presentvaluesrefusal(c, minimum, toofew); });
  if (!columns) return false;
  const TarrayD present = presentvalues(*columns->columnlist.front());
  // present is 1-based, so its unused element 0 is skipped: three present values give a values
  // vector of size 3, indexed from 0.
  values.assign(present.begin() + 1, present.end());
  return true;
}

bool fetchevenseries(std::int32_t minimum, const QString& toofew, TarrayD& vec) {
  const TcolumnsP columns = fetchplotcolumns([&](const Tcolumns& c) { return evenseriesrefusal(c, minimum, toofew); });
  if (!columns) return false;
  vec = evenseries(*columns->columnlist.front());
  return true;
}

TcolumnsP fetchonecolumncells(std::int32_t minimum, const QString& toofew) {
  return fetchplotcolumns([&](const Tcolumns& c) { return onecolumnrefusal(c, minimum, toofew); });
}

}  // namespace vemra
