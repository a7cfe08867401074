#include "records.h"

#include <algorithm>

namespace vemra {

Tgroupfields Tmyarray::group(int g) {
  checkindex(g - 1, 6);
  switch (g) {
    case 1: return {group1name, group1names, group1nums, numgroups1};
    case 2: return {group2name, group2names, group2nums, numgroups2};
    case 3: return {group3name, group3names, group3nums, numgroups3};
    case 4: return {group4name, group4names, group4nums, numgroups4};
    case 5: return {group5name, group5names, group5nums, numgroups5};
    default: return {group6name, group6names, group6nums, numgroups6};
  }
}

std::int32_t rowposition(const TarrayI& rows, std::int32_t gridrow) {
  if (rows.length() < 2) return 0;
  const std::int32_t* first = rows.begin() + 1;
  const std::int32_t* found = std::lower_bound(first, rows.end(), gridrow);
  if (found == rows.end() || *found != gridrow) return 0;
  return static_cast<std::int32_t>(found - rows.begin());
}

QString novaluesrefusal(const Tmyarray& data) {
  for (std::int32_t j = 1; j <= data.numcolumns; ++j) {
    bool known = false;
    for (std::int32_t i = 1; i <= data.numrows && !known; ++i) known = !ismissing(data.arr[i][j]);
    if (!known) return QStringLiteral("No values for variable ") + data.colnames.value(j - 1);
  }
  return {};
}

QString nocommonrowrefusal(const Tmyarray& data, std::int32_t a) {
  for (std::int32_t j = 1; j <= data.numcolumns; ++j) {
    bool common = j == a;
    for (std::int32_t i = 1; i <= data.numrows && !common; ++i)
      common = !ismissing(data.arr[i][a]) && !ismissing(data.arr[i][j]);
    if (!common)
      return QStringLiteral("No row holds values of both ") + data.colnames.value(a - 1) + QStringLiteral(" and ") +
             data.colnames.value(j - 1);
  }
  return {};
}

TarrayD columnvalues(const Tcolumn& column) {
  TarrayD v(column.nall + 1);
  v.fill(missingvalue);
  if (column.vec.length() > column.nall)
    for (std::int32_t k = 1; k <= column.nall; ++k) v[k] = column.vec[k];
  return v;
}

bool samerows(const Tcolumn& a, const Tcolumn& b) {
  return a.nall == b.nall && (a.nall == 0 || a.gridrows[1] == b.gridrows[1]);
}

std::int32_t firstunalignedgroup(const Tcolumns& columns, int width) {
  const std::int32_t groups = columns.numcolumns / width;
  for (std::int32_t k = 1; k <= groups; ++k) {
    const Tcolumn& first = *columns.columnlist[static_cast<std::size_t>(width * (k - 1))];
    for (int j = 1; j < width; ++j)
      if (!samerows(first, *columns.columnlist[static_cast<std::size_t>(width * (k - 1) + j)])) return k;
  }
  return 0;
}

}  // namespace vemra
