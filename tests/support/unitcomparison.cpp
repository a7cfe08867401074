#include "unitcomparison.h"

#include <QRectF>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "resultfaults.h"
#include "scalednumbers.h"

namespace vemra::test {

namespace {

// The names of a table's cells that show an unavailable value, one entry per
// such word, with their numbers as "#": a cell of a result text is named by
// the fields before it, which may be numbers in the data's unit.
std::multiset<QString> unavailablecells(const Tshowntable& table) {
  std::multiset<QString> names;
  for (qsizetype i = 0; i < table.cells.size(); ++i)
    for (qsizetype k = unavailablewords(table.cells[i]).size(); k > 0; --k)
      names.insert(cellnumbers(table.names.value(i)).frame);
  return names;
}

const Tshowntable* tableat(const Tshownwindow& w, const QString& where) {
  for (const Tshowntable& t : w.tables)
    if (t.where == where) return &t;
  return nullptr;
}

// The cells of the scaled window's tables that show an unavailable value
// beyond those of the window in the sheet's own unit.
void unavailabledifferences(const Tshownwindow& own, const Tshownwindow& scaled, std::vector<Tunitdifference>& found) {
  for (const Tshowntable& table : scaled.tables) {
    const Tshowntable* before = tableat(own, table.where);
    std::multiset<QString> extra = unavailablecells(table);
    if (before)
      for (const QString& name : unavailablecells(*before))
        if (auto it = extra.find(name); it != extra.end()) extra.erase(it);
    if (!extra.empty())
      found.push_back({QStringLiteral("unavailable"), scaled.title, table.where,
                       QStringList(extra.begin(), extra.end()).join(QStringLiteral(" | "))});
  }
}

double extent(const QRectF& box) { return std::max(box.width(), box.height()); }

// The graphs that draw less in the scaled window: nothing where the sheet
// in its own unit drew data, fewer things, or things shrunk to a point or a
// line where they had a size (a curve that fell to zero).
void graphdifferences(const Tshownwindow& own, const Tshownwindow& scaled, std::vector<Tunitdifference>& found) {
  const std::size_t n = std::min(own.graphs.size(), scaled.graphs.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Tdrawngraph &a = own.graphs[i], &b = scaled.graphs[i];
    if (a.where != b.where || !a.datadrawn) continue;
    if (!b.datadrawn) {
      found.push_back({QStringLiteral("empty graph"), scaled.title, b.where, QString()});
    } else if (b.datamarks.size() < a.datamarks.size()) {
      found.push_back({QStringLiteral("fewer marks"), scaled.title, b.where,
                       QStringLiteral("%1 instead of %2").arg(b.datamarks.size()).arg(a.datamarks.size())});
    } else if (b.datamarks.size() == a.datamarks.size()) {
      int flattened = 0;
      for (std::size_t k = 0; k < a.datamarks.size(); ++k)
        if (extent(a.datamarks[k]) > 4 && extent(b.datamarks[k]) < 1) ++flattened;
      if (flattened > 0)
        found.push_back({QStringLiteral("flattened marks"), scaled.title, b.where,
                         QStringLiteral("%1 of %2").arg(flattened).arg(a.datamarks.size())});
    }
  }
}

// Whether a number or an axis of the scaled result follows the unit: it
// matches the one in the sheet's own unit at the power of the factor found
// for it in an earlier unit, else at any power (which is then its power,
// unless it matches at every power, as a zero does). One that cannot follow
// because a double cannot hold it at that power is skipped: the checks of
// unavailable values speak for it.
enum class Tfollows { yes, no, cannot };
Tfollows follows(const std::function<Tscaledmatch(int)>& matchat, bool anypower, std::optional<int>& power) {
  if (power) {
    const Tscaledmatch match = matchat(*power);
    return match == Tscaledmatch::same ? Tfollows::yes
           : match == Tscaledmatch::beyond ? Tfollows::cannot : Tfollows::no;
  }
  bool beyond = false;
  // The powers nearest 0 first: a number printed with few digits may match
  // two.
  for (int k = 0; k <= 2 * greatestunitpower; ++k) {
    const int m = k % 2 ? (k + 1) / 2 : -k / 2;
    if (m < leastunitpower) continue;
    const Tscaledmatch match = matchat(m);
    if (match == Tscaledmatch::same) {
      if (!anypower) power = m;
      return Tfollows::yes;
    }
    beyond = beyond || match == Tscaledmatch::beyond;
  }
  return beyond ? Tfollows::cannot : Tfollows::no;
}

// Whether every number of a scaled cell follows the unit, and the rest of
// its text reads the same.
bool cellfollows(const QString& own, const QString& scaled, double factor, const QString& key, Tunitpowers& powers) {
  const Tcellnumbers a = cellnumbers(own), b = cellnumbers(scaled);
  if (a.frame != b.frame) return false;
  for (std::size_t k = 0; k < a.numbers.size(); ++k) {
    const QString numberkey = key + QStringLiteral("|%1").arg(k);
    std::optional<int> power;
    if (auto it = powers.find(numberkey); it != powers.end()) power = it->second;
    const auto matchat = [&](int m) { return scaledmatch(a.numbers[k], b.numbers[k], factor, m); };
    if (follows(matchat, a.numbers[k].value == 0, power) == Tfollows::no) return false;
    if (power) powers[numberkey] = *power;
  }
  return true;
}

// The tables of a window by their place.
std::map<QString, const Tshowntable*> tablemap(const Tshownwindow& w) {
  std::map<QString, const Tshowntable*> tables;
  for (const auto& [where, table] : tablesbyplace(w)) tables[where] = table;
  return tables;
}

// The cells of the scaled window's tables whose numbers do not follow the
// unit or whose text differs, and the tables and cells one window shows and
// the other does not. A cell that shows an unavailable value is left to the
// check of unavailable values.
void numberdifferences(const Tshownwindow& own, const Tshownwindow& scaled, double factor, Tunitpowers& powers,
                       std::vector<Tunitdifference>& found) {
  const auto add = [&](const QString& where, const QString& detail) {
    found.push_back({QStringLiteral("number"), scaled.title, where, detail});
  };
  const std::map<QString, const Tshowntable*> before = tablemap(own), after = tablemap(scaled);
  for (const auto& [where, table] : after)
    if (!before.count(where)) add(where, QStringLiteral("a table the sheet in its own unit does not show"));
  for (const auto& [where, table] : before) {
    const auto it = after.find(where);
    if (it == after.end()) {
      add(where, QStringLiteral("the table is missing"));
      continue;
    }
    const Tshowntable& other = *it->second;
    if (other.cells.size() != table->cells.size()) {
      add(where, QStringLiteral("%1 cells instead of %2").arg(other.cells.size()).arg(table->cells.size()));
      continue;
    }
    for (qsizetype i = 0; i < other.cells.size(); ++i) {
      if (!unavailablewords(other.cells[i]).isEmpty()) continue;
      const QString key = own.name + u'|' + where + QStringLiteral("|%1").arg(i);
      if (!cellfollows(table->cells[i], other.cells[i], factor, key, powers))
        add(where + QStringLiteral(" | ") + table->names.value(i), table->cells[i] + u'\t' + other.cells[i]);
    }
  }
}

// The axes of the scaled window's graphs whose range does not follow the
// unit, of the graphs that draw data in the sheet's own unit.
void axisdifferences(const Tshownwindow& own, const Tshownwindow& scaled, double factor, Tunitpowers& powers,
                     std::vector<Tunitdifference>& found) {
  const std::size_t n = std::min(own.graphs.size(), scaled.graphs.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Tdrawngraph &a = own.graphs[i], &b = scaled.graphs[i];
    if (a.where != b.where || !a.datadrawn || a.viewport == QLatin1String("none") ||
        b.viewport == QLatin1String("none"))
      continue;
    const struct {
      const char* name;
      Taxisrange own, scaled;
    } axes[] = {{"x", {a.xstart, a.xend, a.logx}, {b.xstart, b.xend, b.logx}},
                {"y", {a.ystart, a.yend, a.logy}, {b.ystart, b.yend, b.logy}}};
    for (const auto& axis : axes) {
      const QString key = own.name + u'|' + a.where + QStringLiteral("|%1|").arg(i) + QLatin1String(axis.name);
      std::optional<int> power;
      if (auto it = powers.find(key); it != powers.end()) power = it->second;
      const auto matchat = [&](int m) { return scaledaxismatch(axis.own, axis.scaled, factor, m); };
      if (follows(matchat, false, power) == Tfollows::no)
        found.push_back({QStringLiteral("axis"), scaled.title, a.where + QStringLiteral(" | ") + axis.name,
                         QStringLiteral("%1 to %2\t%3 to %4")
                             .arg(axis.own.start).arg(axis.own.end).arg(axis.scaled.start).arg(axis.scaled.end)});
      if (power) powers[key] = *power;
    }
  }
}

}  // namespace

std::vector<Tunitdifference> unitdifferences(const Tshownrun& own, const Tshownrun& scaled, double factor,
                                             Tunitpowers& powers) {
  std::vector<Tunitdifference> found;
  for (const Tshownwindow& w : scaled.windows)
    if (const Tshownwindow* before = own.find(w.name)) {
      const std::size_t first = found.size();
      unavailabledifferences(*before, w, found);
      graphdifferences(*before, w, found);
      axisdifferences(*before, w, factor, powers, found);
      numberdifferences(*before, w, factor, powers, found);
      for (std::size_t k = first; k < found.size(); ++k) found[k].pressed = w.pressed;
    }
  return found;
}

}  // namespace vemra::test
