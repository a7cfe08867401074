/*
 * Looks up group fields and sheet rows in the selection records, words the refusals for unusable
 * data columns, and lines up separate columns by sheet row. The line-up takes one run of columns
 * at a time: it merges the grid rows of the run, then rebuilds each column over the merged list.
 * Both the row search and the merge depend on grid rows that ascend from index 1.
 */
#include "records.h"

#include <algorithm>
#include <iterator>

namespace vemra {

// The result refers to this record's own members, so writing through it changes the record, and it
// must not outlive it.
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
  // With rows 3, 5, 9 at indices 1 to 3, gridrow 5 stops at index 2, which is returned; 4 stops
  // there too but fails the comparison and gives 0.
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
    // Column a counts as sharing a row with itself, even when it has no known value.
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
  for (std::int32_t k = 1; k <= column.nall; ++k) v[k] = column.vec[k];
  return v;
}

namespace {

// The grid rows of the columns [first, last) of a record, ascending, each once.
std::vector<std::int32_t> unionrows(const Tcolumns& columns, std::size_t first, std::size_t last) {
  std::vector<std::int32_t> rows;
  for (std::size_t c = first; c < last; ++c) {
    const Tcolumn& column = *columns.columnlist[c];
    const std::int32_t* own = column.gridrows.begin() + 1;
    std::vector<std::int32_t> merged;
    std::set_union(rows.begin(), rows.end(), own, own + column.nall, std::back_inserter(merged));
    rows = std::move(merged);
  }
  return rows;
}

// The column's values and texts at the grid rows `rows`, which hold its own.
void lineupcolumn(Tcolumn& column, const std::vector<std::int32_t>& rows) {
  const auto m = static_cast<std::int32_t>(rows.size());
  const TarrayD values = columnvalues(column);
  const bool texts = column.strings.size() == column.nall && column.nall > 0;
  TarrayD vec(m + 1);
  TarrayI gridrows(m + 1);
  QStringList strings;
  vec.fill(missingvalue);
  vec[0] = 0;
  // k advances only on a match, so the column's own rows must all appear in rows, in the same
  // order: own rows 2, 5 over rows 2, 3, 5 give value 1, missing, value 2.
  for (std::int32_t j = 1, k = 1; j <= m; ++j) {
    gridrows[j] = rows[static_cast<std::size_t>(j - 1)];
    const bool own = k <= column.nall && column.gridrows[k] == gridrows[j];
    if (texts) strings << (own ? column.strings[k - 1] : QString());
    if (own) vec[j] = values[k++];
  }
  column.vec = std::move(vec);
  column.gridrows = std::move(gridrows);
  if (texts) column.strings = std::move(strings);
  // n keeps its count, since the added rows hold only missing values.
  column.nall = m;
  column.firstrow = m > 0 ? rows.front() : 0;
}

}  // namespace

void lineuprows(Tcolumns& columns, std::int32_t width) {
  const std::size_t count = columns.columnlist.size();
  const std::size_t run = width > 0 ? static_cast<std::size_t>(width) : count;
  // With width 0 and no columns the step would be 0 and the loop below would not end.
  if (run == 0) return;
  for (std::size_t first = 0; first + run <= count; first += run) {
    const std::vector<std::int32_t> rows = unionrows(columns, first, first + run);
    for (std::size_t c = first; c < first + run; ++c) lineupcolumn(*columns.columnlist[c], rows);
  }
}

}  // namespace vemra
