// Every command of the main menu on the example sheet and on the same sheet
// in other units: every number times 1E-150, 1E-298 or 1E100. A change of
// unit changes no result but the numbers' size, so whatever a window shows
// on the sheet it shows in any unit: a message box, an "NA", "N/A" or
// undefined value, or a graph or curve gone empty that the sheet in its
// own unit does not show is a fault, unless the result genuinely cannot be
// held in a double at that unit and the window says so.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>


#include "../support/awkwardsheets.h"
#include "../support/everycommand.h"
#include "../support/resultfaults.h"
#include "../support/sheetsweep.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

using test::Tawkwardsheet;
using test::Tmenucommand;
using test::Tselectionshape;

// The longest a command may take on the small sheet before it counts as hung;
// generous for a loaded machine.
constexpr std::chrono::seconds commandbound{30};

struct Tunit {
  const char* name;
  double factor;
};
const Tunit units[] = {{"1E-150", 1e-150}, {"1E-298", 1e-298}, {"1E100", 1e100}};

// A difference from the sheet in its own unit: the window (by its caption; a
// box by its command's caption), the unit (empty for every one), the kind
// of difference ("box", "unavailable", "empty graph", "fewer marks",
// "flattened marks"), what shows it (the box's text, the table or graph's
// place; empty for anything) and why.
struct Texpected {
  const char* window;
  const char* unit;
  const char* kind;
  const char* what;
  const char* reason;
};

// Differences that are right: the values are counts, whole-number states,
// angles, map coordinates or calendar ages, which mean other things in
// another unit; or the example's exact ties come apart in another unit.
const char* const counts = "the values are counts of individuals: below 1 they are no counts, near 1E100 beyond "
                           "what whole numbers can count";
const char* const tiesbroken = "the example's whole-number values leave exactly equal distances, which the other unit's "
                               "15-digit values break by rounding: equal joins are made in another order (the same "
                               "data times a power of two give the same tree)";
const Texpected prescribed[] = {
    {"Hierarchical clustering", "", "flattened marks", "", tiesbroken},
    {"Neighbour joining clustering", "", "flattened marks", "", tiesbroken},
    {"Contingency table (chi^2 etc.)", "", "box", "", counts},
    {"Abundance distribution", "", "box", "", counts},
    {"Alpha diversity indices", "", "unavailable", "", counts},
    {"Alpha diversity indices", "", "empty graph", "", counts},
    {"Diversity indices", "", "box", "", counts},
    {"Diversity t test", "", "box", "", counts},
    {"Diversity permutation test", "", "box", "", counts},
    {"Taxonomic distinctness", "", "box", "", counts},
    {"SHE analysis", "", "box", "", counts},
    {"Shareholder quorum subsampling", "", "box", "", counts},
    {"Shareholder quorum subsampling", "", "unavailable", "", counts},
    {"Individual rarefaction", "", "box", "", counts},
    {"Individual rarefaction", "", "empty graph", "", counts},
    {"Quadrat counts", "", "box", "", counts},
    {"Quadrat counts", "", "unavailable", "", counts},
    {"Mantel-Cochran-Haenszel test", "", "unavailable", "", counts},
    {"Multiple proportion CIs", "", "box", "", "the values are sample sizes and percentages"},
    {"Seriation", "", "box", "", counts},
    {"Parsimony (cladistic)", "", "box", "", "the values are character states 0 to 31"},
    {"Autoassociation", "", "box", "", "the values' whole parts are the states: near 1E-298 all are 0"},
    {"Walsh transform", "", "box", "", "the values are a binary series"},
    {"Open Street Maps", "", "box", "", "the values are latitudes and longitudes in degrees"},
    {"Circular analysis, one sample", "", "flattened marks", "", "the values are angles in degrees"},
    {"Circular analysis, two samples", "", "unavailable", "", "the values are angles in degrees"},
    {"Circular correlation", "", "unavailable", "", "the values are angles in degrees"},
    {"Radiocarbon calibration", "", "empty graph", "", "the values are radiocarbon ages in years"},
    {"Radiocarbon calibration", "", "fewer marks", "", "the values are radiocarbon ages in years"},
    {"Radiocarbon calibration", "", "unavailable", "", "the values are radiocarbon ages in years"},
};

template <std::size_t N>
bool listed(const Texpected (&table)[N], const QString& window, const QString& unit, const QString& kind,
            const QString& what) {
  return std::any_of(std::begin(table), std::end(table), [&](const Texpected& e) {
    return window == QLatin1String(e.window) && (!*e.unit || unit == QLatin1String(e.unit)) &&
           kind == QLatin1String(e.kind) && (!*e.what || what == QLatin1String(e.what));
  });
}

// One window as a run left it.
struct Tshownwindow {
  QString name;   // its class and its order among the windows of the class
  QString title;  // its caption
  std::vector<test::Tshowntable> tables;
  std::vector<test::Tdrawngraph> graphs;
};

struct Tshown {
  QStringList boxes;
  std::vector<Tshownwindow> windows;
  const Tshownwindow* find(const QString& name) const {
    for (const Tshownwindow& w : windows)
      if (w.name == name) return &w;
    return nullptr;
  }
};

// One difference found: its kind, the window and what shows it.
struct Tdifference {
  QString kind;
  QString window;
  QString what;
  QString detail;
};

// The names of a table's cells that show an unavailable value, one entry per
// such word.
std::multiset<QString> unavailablecells(const test::Tshowntable& table) {
  std::multiset<QString> names;
  for (qsizetype i = 0; i < table.cells.size(); ++i)
    for (qsizetype k = test::unavailablewords(table.cells[i]).size(); k > 0; --k) names.insert(table.names.value(i));
  return names;
}

const test::Tshowntable* tableat(const Tshownwindow& w, const QString& where) {
  for (const test::Tshowntable& t : w.tables)
    if (t.where == where) return &t;
  return nullptr;
}

// The cells of the scaled window's tables that show an unavailable value
// beyond those of the window in the sheet's own unit.
void unavailabledifferences(const Tshownwindow& own, const Tshownwindow& scaled, std::vector<Tdifference>& found) {
  for (const test::Tshowntable& table : scaled.tables) {
    const test::Tshowntable* before = tableat(own, table.where);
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
void graphdifferences(const Tshownwindow& own, const Tshownwindow& scaled, std::vector<Tdifference>& found) {
  const std::size_t n = std::min(own.graphs.size(), scaled.graphs.size());
  for (std::size_t i = 0; i < n; ++i) {
    const test::Tdrawngraph &a = own.graphs[i], &b = scaled.graphs[i];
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

std::vector<Tdifference> differences(const Tshown& own, const Tshown& scaled, const Tmenucommand& command) {
  std::vector<Tdifference> found;
  for (const QString& box : scaled.boxes)
    if (!own.boxes.contains(box)) found.push_back({QStringLiteral("box"), command.caption, box, QString()});
  for (const Tshownwindow& w : scaled.windows)
    if (const Tshownwindow* before = own.find(w.name)) {
      unavailabledifferences(*before, w, found);
      graphdifferences(*before, w, found);
    }
  return found;
}

class ScalePass : public test::SheetSweepTest,
                  public ::testing::WithParamInterface<std::tuple<int, Tselectionshape>> {
 protected:
  ScalePass() : SheetSweepTest(commandbound) {}

  // Runs the command on the sheet in fresh windows.
  Tshown run(const Tmenucommand& command, const Tawkwardsheet& sheet) {
    closewindows();
    runonsheet(command, sheet);
    Tshown shown;
    std::map<QString, int> seen;
    for (QWidget* window : test::shownwindows()) {
      const QString classname = QString::fromLatin1(window->metaObject()->className());
      shown.windows.push_back({classname + QStringLiteral("#%1").arg(seen[classname]++), window->windowTitle(),
                               test::showntables(window), test::showngraphs(window)});
    }
    shown.boxes = runboxes();
    return shown;
  }
};

TEST_P(ScalePass, EveryWindowShowsInAnyUnitWhatItShowsInItsOwn) {
  const auto [index, shape] = GetParam();
  const Tunit& unit = units[index];
  const QString unitname = QString::fromLatin1(unit.name);
  const Tawkwardsheet own = test::shaped(test::examplesheet(), shape);
  const Tawkwardsheet scaled = test::scaledsheet(own, unit.factor, QStringLiteral("example times ") + unitname);
  const std::string shapename = test::shapename(shape).toStdString();
  int commands = 0;
  for (const Tmenucommand& command : test::boundcommands()) {
    const Tshown before = run(command, own);
    const Tshown after = run(command, scaled);
    ++commands;
    for (const Tdifference& d : differences(before, after, command)) {
      if (listed(prescribed, d.window, unitname, d.kind, d.what)) continue;
      std::printf("HIT\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", command.handler.toUtf8().constData(), unit.name,
                  shapename.c_str(), d.kind.toUtf8().constData(), d.window.toUtf8().constData(),
                  d.what.toUtf8().constData(), d.detail.toUtf8().constData());
      ADD_FAILURE() << "a difference in another unit, listed above";
    }
  }
  std::printf("COMMANDS\t%s\t%s\t%d\n", unit.name, shapename.c_str(), commands);
}

std::string testname(const ::testing::TestParamInfo<std::tuple<int, Tselectionshape>>& info) {
  const auto [index, shape] = info.param;
  std::string name = std::string("Times") + units[index].name + '_';
  for (QChar ch : test::shapename(shape))
    name += ch == u' ' ? '_' : char(ch.unicode());
  std::replace(name.begin(), name.end(), '-', 'm');
  return name;
}

// One test, and one ctest entry, per unit and selection.
INSTANTIATE_TEST_SUITE_P(EveryUnit, ScalePass,
                         ::testing::Combine(::testing::Range(0, int(std::size(units))),
                                            ::testing::ValuesIn(test::selectionshapes)),
                         testname);

// The pass's readers see what they look for: the words of unavailable
// values, and a sheet in another unit.
TEST(ScalePassChecks, FindUnavailableValuesAndScaleSheets) {
  EXPECT_EQ(test::unavailablewords(QStringLiteral("r:\tNA\np: N/A (NAN)\tNAME\tNaCl\tN/A2\tDNA")),
            (QStringList{"NAN", "NA", "N/A"}));
  const test::Tawkwardsheet sheet{QStringLiteral("s"), {}, {{"A", "-", {"2.5", "?", ""}}, {"G", "Group", {"a", "b", "c"}}}};
  const test::Tawkwardsheet scaled = test::scaledsheet(sheet, 1e-150, QStringLiteral("t"));
  EXPECT_EQ(scaled.name, "t");
  EXPECT_EQ(scaled.columns[0].cells, (QStringList{"2.5E-150", "?", ""}));
  EXPECT_EQ(scaled.columns[1].cells, sheet.columns[1].cells);
}

}  // namespace
}  // namespace vemra
