#pragma once
// Selection records for the ANOVA tests: one data column and up to three
// group columns given by their label numbers (labels "a1", "a2", ... for
// the first group column, "b1", ... and "s1", ... for the others).

#include <QStringList>

#include <algorithm>
#include <vector>

#include <numerics/records.h>

namespace vemra::test {

// One row of a record: its group label numbers and its value.
struct Tanovarow {
  std::int32_t a = 0, b = 0, s = 0;
  double y = 0;
};

inline TmyarrayP anovarecord(const std::vector<Tanovarow>& rows, int groups) {
  auto r = std::make_unique<Tmyarray>();
  const auto n = static_cast<std::int32_t>(rows.size());
  r->numrows = n;
  r->numcolumns = 1;
  r->numgroups = groups;
  r->arr = TarrayDD(n + 1, 2);
  r->colnames = QStringList{QStringLiteral("y")};
  r->rowcolors = TarrayCol(n + 1);
  const char* prefixes[] = {"a", "b", "s"};
  for (int k = 1; k <= 3; ++k) {
    const Tgroupfields f = r->group(k);
    f.nums = TarrayI(n + 1);
    f.name = QStringLiteral("Factor %1").arg(QChar(u'A' + k - 1));
    f.count = 0;
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    const Tanovarow& row = rows[static_cast<std::size_t>(i - 1)];
    r->arr[i][1] = row.y;
    r->rownames << QString::number(i);
    r->rowsymbols << QStringLiteral("Dot");
    const std::int32_t nums[] = {row.a, row.b, row.s};
    for (int k = 1; k <= 3; ++k) {
      const Tgroupfields f = r->group(k);
      f.nums[i] = nums[k - 1];
      if (nums[k - 1] != missinggroup) f.count = std::max(f.count, nums[k - 1]);
    }
  }
  for (int k = 1; k <= 3; ++k) {
    const Tgroupfields f = r->group(k);
    for (std::int32_t j = 1; j <= f.count; ++j) f.names << QString::fromLatin1(prefixes[k - 1]) + QString::number(j);
  }
  return r;
}

// The balanced 2 x 3 layout with two values per cell (A outer, B inner).
inline std::vector<Tanovarow> balancedrows() {
  const double y[] = {4.2, 5.1, 6.3, 5.8, 7.9, 8.4, 3.1, 3.9, 6.0, 7.2, 9.5, 10.1};
  std::vector<Tanovarow> rows;
  for (int i = 0; i < 12; ++i) rows.push_back({i / 6 + 1, (i % 6) / 2 + 1, 0, y[i]});
  return rows;
}

// An unbalanced 3 x 4 layout of 28 values (2 or 3 per cell).
inline std::vector<Tanovarow> unbalancedrows() {
  return {{1, 1, 0, 13.3}, {1, 1, 0, 9.8},  {1, 2, 0, 10.3}, {1, 2, 0, 10.6}, {1, 2, 0, 10},   {1, 3, 0, 10.1},
          {1, 3, 0, 11.7}, {1, 4, 0, 10.9}, {1, 4, 0, 11.2}, {1, 4, 0, 13.2}, {2, 1, 0, 12.9}, {2, 1, 0, 15.2},
          {2, 1, 0, 14.8}, {2, 2, 0, 13.3}, {2, 2, 0, 14.9}, {2, 3, 0, 14},   {2, 3, 0, 12.6}, {2, 4, 0, 13.7},
          {2, 4, 0, 14},   {3, 1, 0, 14},   {3, 1, 0, 13.8}, {3, 2, 0, 13.7}, {3, 2, 0, 14.3}, {3, 3, 0, 11.6},
          {3, 3, 0, 14.3}, {3, 3, 0, 13.2}, {3, 4, 0, 13.8}, {3, 4, 0, 13.6}};
}

}  // namespace vemra::test
