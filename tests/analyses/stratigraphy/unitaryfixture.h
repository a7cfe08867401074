#pragma once
// Small presence/absence selections for the unitary associations tests: one
// row per sample with its section label, sample name and taxon values.

#include <QString>
#include <QStringList>

#include <vector>

#include "numerics/records.h"

namespace vemra {

struct Tunitaryrow {
  QString section;
  QString name;
  std::vector<double> values;
};

inline Tmyarray unitaryarray(const std::vector<Tunitaryrow>& rows, const QStringList& taxa) {
  Tmyarray a;
  a.numrows = static_cast<std::int32_t>(rows.size());
  a.numcolumns = static_cast<std::int32_t>(taxa.size());
  a.numgroups = 1;
  a.colnames = taxa;
  a.arr.setlength(a.numrows + 1, a.numcolumns + 1);
  a.group1nums.setlength(a.numrows + 1);
  for (std::int32_t r = 1; r <= a.numrows; ++r) {
    const Tunitaryrow& row = rows[static_cast<std::size_t>(r - 1)];
    a.rownames << row.name;
    if (!a.group1names.contains(row.section)) a.group1names << row.section;
    a.group1nums[r] = static_cast<std::int32_t>(a.group1names.indexOf(row.section) + 1);
    for (std::int32_t t = 1; t <= a.numcolumns; ++t) a.arr[r][t] = row.values[static_cast<std::size_t>(t - 1)];
  }
  a.numgroups1 = static_cast<std::int32_t>(a.group1names.size());
  return a;
}

}  // namespace vemra
