#pragma once
// Column sets for the stratigraphic chart's tests: numeric columns, a column
// named "text" holding its numbers as texts, and text columns given as texts.

#include <QStringList>

#include <utility>
#include <vector>

#include <numerics/records.h>

namespace vemra::test {

// A column set of numeric columns; a column named "text" is a text column.
inline TcolumnsP stratcolumnset(const std::vector<std::pair<QString, std::vector<double>>>& data) {
  auto cols = std::make_unique<Tcolumns>();
  for (const auto& [name, values] : data) {
    auto c = std::make_unique<Tcolumn>();
    c->name = name;
    c->nall = static_cast<std::int32_t>(values.size());
    if (name == QLatin1String("text")) {
      c->datatype = QStringLiteral("String");
      for (double v : values) c->strings << QString::number(v);
    } else {
      c->vec.setlength(c->nall + 1);
      for (int i = 0; i < c->nall; ++i) c->vec[i + 1] = values[static_cast<std::size_t>(i)];
    }
    cols->columnlist.push_back(std::move(c));
  }
  cols->numcolumns = static_cast<std::int32_t>(cols->columnlist.size());
  return cols;
}

// Appends a text column holding the texts.
inline void addtextcolumn(Tcolumns& cols, const QString& name, const QStringList& texts) {
  auto c = std::make_unique<Tcolumn>();
  c->name = name;
  c->datatype = QStringLiteral("String");
  c->nall = static_cast<std::int32_t>(texts.size());
  c->strings = texts;
  cols.columnlist.push_back(std::move(c));
  cols.numcolumns = static_cast<std::int32_t>(cols.columnlist.size());
}

}  // namespace vemra::test
