/*
 * Writes row names and their cluster numbers as grid text; labels is indexed from 1 and names from
 * 0, hence the i - 1.
 */
#include "clustergrid.h"

#include <platform/grid.h>

namespace vemra {

void fillclustergrid(Tgrid& g, const QStringList& names, const TarrayI& labels, std::int32_t n) {
  g.beginupdate();
  g.setrowcount(n + 1);
  g.setcolcount(2);
  g.setcell(0, 0, QStringLiteral("Item"));
  g.setcell(1, 0, QStringLiteral("Cluster"));
  for (std::int32_t i = 1; i <= n; ++i) {
    g.setcell(0, i, names.value(i - 1));
    g.setcell(1, i, QString::number(labels[i]));
  }
  g.endupdate();
}

}  // namespace vemra
