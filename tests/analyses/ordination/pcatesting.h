/*
 * Builds the in-memory tables the tests analyse: pcafixture parses text into plain vectors and
 * hands them to pcarecord, which does all the filling, so both kinds of record share one layout.
 * Values, colours and groups are indexed from 1, while the name and symbol lists count from 0.
 */
#pragma once
// Selection records for the principal components tests: from a literal table
// or from a tab-separated fixture file (a header line of column names; a
// first column headed "State" gives the row names).

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <vector>

#include <numerics/records.h>

namespace vemra::test {

// Each row needs at least as many values as there are names, and groups, unless empty, one number
// per row.
inline TmyarrayP pcarecord(const std::vector<std::vector<double>>& rows, const QStringList& names,
                           const std::vector<std::int32_t>& groups = {}) {
  auto a = std::make_unique<Tmyarray>();
  a->numrows = static_cast<std::int32_t>(rows.size());
  a->numcolumns = static_cast<std::int32_t>(names.size());
  a->arr = TarrayDD(a->numrows + 1, a->numcolumns + 1);
  a->colnames = names;
  a->rowcolors = TarrayCol(a->numrows + 1);
  a->group1nums = TarrayI(a->numrows + 1);
  for (std::int32_t i = 1; i <= a->numrows; ++i) {
    for (std::int32_t j = 1; j <= a->numcolumns; ++j) a->arr[i][j] = rows[i - 1][j - 1];
    a->rownames << QString::number(i);
    a->rowsymbols << QStringLiteral("Dot");
    a->rowcolors[i] = 0xFF000000u;
    if (!groups.empty()) a->group1nums[i] = groups[i - 1];
  }
  // The highest number sets the count, so groups 1 and 3 also name an unused g2.
  for (std::int32_t g : groups) a->numgroups1 = std::max(a->numgroups1, g);
  for (std::int32_t g = 1; g <= a->numgroups1; ++g) a->group1names << QStringLiteral("g%1").arg(g);
  return a;
}

inline TmyarrayP pcafixture(const QString& name) {
  QFile f(QStringLiteral(VEMRA_TEST_DATA "/ordination/") + name);
  f.open(QIODevice::ReadOnly | QIODevice::Text);
  QTextStream in(&f);
  QStringList names = in.readLine().split(QLatin1Char('\t'));
  std::vector<std::vector<double>> rows;
  QStringList rownames;
  const bool named = names.size() > 0 && names.first() == QStringLiteral("State");
  if (named) names.removeFirst();
  while (!in.atEnd()) {
    QStringList cells = in.readLine().split(QLatin1Char('\t'));
    // A blank line splits into one empty cell, so it is skipped when there are two or more value
    // columns.
    if (cells.size() < names.size()) continue;
    if (named) rownames << cells.takeFirst();
    rows.emplace_back();
    for (const QString& c : cells) rows.back().push_back(c.toDouble());
  }
  TmyarrayP a = pcarecord(rows, names);
  // Replaces the running numbers pcarecord gave as row names.
  if (named) a->rownames = rownames;
  return a;
}

}  // namespace vemra::test
