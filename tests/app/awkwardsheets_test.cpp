// Every command of the main menu on each awkward sheet, and what every window
// shows afterwards, with three selections of each sheet: every column, the
// first numeric column alone, and the first two with the group column. A
// command runs three times: on the example sheet, then on the awkward sheet
// in the same windows, then on the awkward sheet again with every window
// closed before (the example sheet cut to the same columns as the sheet). The last run's windows must show no undefined
// value, no rounding residue of zero, no graph without data or message and no
// axis in needless exponent form; no run may show more than one message box.
// The second run must show what the first showed (the window refused the
// sheet, with a message) or what the third shows (it computed on the sheet).
// The stratigraphic chart, which opens without a panel, gets a panel of each
// type in the last run.

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>

#include <graph/paintbox.h>
#include <graph/viewport.h>
#include <platform/markuptext.h>

#include "../support/awkwardsheets.h"
#include "../support/everycommand.h"
#include "../support/resultfaults.h"
#include "../support/sheetsweep.h"
#include "../support/shownresults.h"
#include "../support/stratchartpanels.h"

namespace vemra {
namespace {

using test::Tawkwardsheet;
using test::Tmenucommand;
using test::Tselectionshape;

// The longest a command may take on these small sheets before it counts as
// hung; generous for a loaded machine. On the large sheet the windows that
// take long run to their end, however slow the machine.
constexpr std::chrono::seconds commandbound{30};
constexpr std::chrono::seconds largesheetbound{600};

// The large sheet's commands run in this many parts, each its own test (one
// command in every largeparts, by menu order), so that no ctest entry takes
// long enough on a loaded machine to meet its time limit.
constexpr int largeparts = 8;

// The sheet of a test's parameter: an awkward sheet by its index, or the
// large sheet (indices -1 .. -largeparts, one per part).
const Tawkwardsheet& sheetof(int index) { return index < 0 ? test::largesheet() : test::awkwardsheets()[index]; }

// Whether the command at this place in the menu runs in the test of that
// sheet index: every command on a small sheet, one part on the large one.
bool runsin(int index, int place) { return index >= 0 || place % largeparts == -index - 1; }

// What a window's description asks it to show although the check would
// take it for a fault: the window (by its caption), the table (where) and
// the name of the cell, the text, and why it is right. The message boxes of
// a run are the table "boxes" of the command (by its caption), their text
// joined by " | "; the text `tinynumbers` stands for every number of a
// table, genuinely tiny however small, which the residue check then leaves.
// A window that shows other results after the example sheet than on the
// sheet alone, by its description, is the table `afterexample` named by the
// sheet, with the selection's shape as its text.
const char* const tinynumbers = "tiny numbers";
const char* const afterexample = "results after the example sheet";
struct Tprescribed {
  const char* window;
  const char* where;
  const char* name;
  const char* text;
  const char* reason;
};
const Tprescribed prescribed[] = {
    {"k-means clustering", "labels", "F:", "inf",
     "a partition without spread within its clusters (WGSS 0) has an infinite F ratio"},
    {"Mixture analysis", "grid in tab Assignments", "", tinynumbers,
     "the weighted normal densities of values far in a group's tail are tiny, 1E-104 and below"},
    {"Smoothing spline", "grid in tab Given points", "", tinynumbers,
     "the spline's bend at a jump of the data dies away along the points beyond it, which it passes closer "
     "and closer: their chi^2 fall to 1E-13 and below"},
    {"Venn diagram", afterexample, "exactly additive table", "all columns",
     "four sets (the example sheet) leave \"Proportional\" unchecked, and the three-set diagram after them keeps "
     "it so, where the window alone has it checked"},
};

bool isprescribed(const QString& window, const QString& where, const QString& name, const QString& text) {
  return std::any_of(std::begin(prescribed), std::end(prescribed), [&](const Tprescribed& p) {
    return window == QLatin1String(p.window) && where == QLatin1String(p.where) && name == QLatin1String(p.name) &&
           text == QLatin1String(p.text);
  });
}

// The words of a table that print an undefined value, but for those its
// window is prescribed to show.
QStringList undefinedshown(const QString& window, const test::Tshowntable& table) {
  QStringList found;
  for (qsizetype i = 0; i < table.cells.size(); ++i)
    if (!isprescribed(window, table.where, table.names.value(i), table.cells[i]))
      found.append(test::undefinedwords(table.cells[i]));
  return found;
}

// One window as a run left it.
struct Twindowview {
  QPointer<QWidget> window;
  QString name;   // its class and its order among the windows of the class
  QString title;  // its caption, kept for when a later run has closed it
  std::vector<test::Tshowntable> tables;
  std::vector<test::Tdrawngraph> graphs;
  QString results;  // the tables' texts, to compare two runs
};

// What a run showed: the message boxes and questions, and the windows.
struct Trun {
  QStringList boxes;
  std::vector<Twindowview> windows;
  QStringList chartpanelfaults;  // of the stratigraphic chart's panels, added when it is shown
  const Twindowview* find(const QString& name) const {
    for (const Twindowview& w : windows)
      if (w.name == name) return &w;
    return nullptr;
  }
};

// One fault found: what kind, in which window, and what shows it.
struct Thit {
  QString kind;
  QString window;
  QString detail;
};

Twindowview viewwindow(QWidget* window, std::map<QString, int>& seen) {
  const QString classname = QString::fromLatin1(window->metaObject()->className());
  Twindowview view{window, classname + QStringLiteral("#%1").arg(seen[classname]++), window->windowTitle(), {}, {}, {}};
  view.tables = test::showntables(window);
  view.graphs = test::showngraphs(window);
  // In an order of their own: bringing a tab to the front reorders the
  // window's children, and with them the tables found.
  QStringList tables;
  for (const test::Tshowntable& table : view.tables) {
    QStringList cells = table.cells;
    if (table.where == QLatin1String("labels")) cells.sort();
    tables.append(table.where + u'\n' + cells.join(u'\t'));
  }
  // A graph without data is the same whatever viewport it kept (fitting a
  // viewport to nothing leaves it as it was).
  for (const test::Tdrawngraph& g : view.graphs)
    tables.append(g.where + (g.datadrawn ? QStringLiteral(" drawn ") + g.fingerprint : QStringLiteral(" drawn no data")));
  tables.sort();
  view.results = tables.join(u'\n');
  return view;
}

class AwkwardSheets : public test::SheetSweepTest,
                      public ::testing::WithParamInterface<std::tuple<int, Tselectionshape>> {
 protected:
  AwkwardSheets() : SheetSweepTest(std::get<0>(GetParam()) < 0 ? largesheetbound : commandbound) {}

  // Runs the command on the sheet in the windows open now; with chartpanels,
  // adds panels to the stratigraphic chart when the command showed it.
  Trun run(const Tmenucommand& command, const Tawkwardsheet& sheet, bool chartpanels = false) {
    runonsheet(command, sheet);
    Trun result;
    if (chartpanels) result.chartpanelfaults = test::chartpanelfaults();
    std::map<QString, int> seen;
    for (QWidget* window : test::shownwindows()) result.windows.push_back(viewwindow(window, seen));
    result.boxes = runboxes();
    return result;
  }
};

// The graph that the window of that name showed on the example sheet at
// the same place (the n-th there): nullptr when none.
const test::Tdrawngraph* onexample(const Trun& example, const QString& window, const QString& where, int n) {
  const Twindowview* w = example.find(window);
  if (!w) return nullptr;
  for (const test::Tdrawngraph& g : w->graphs)
    if (g.where == where && n-- == 0) return &g;
  return nullptr;
}

// The faults of a run's boxes: more than one for the command (unless its
// window's description asks for them), or a box with a failure's internal
// text. `when` says which run it was.
std::vector<Thit> boxfaults(const Trun& run, const Tmenucommand& command, const QString& when) {
  std::vector<Thit> hits;
  const QString boxes = run.boxes.join(QStringLiteral(" | "));
  if (run.boxes.size() > 1 && !isprescribed(command.caption, QStringLiteral("boxes"), QString(), boxes))
    hits.push_back({QStringLiteral("more than one box"), QString(), when + boxes});
  for (const QString& box : run.boxes)
    if (box.contains(QLatin1String("std::")) || box.contains(QLatin1String("bad_alloc")) ||
        box.contains(QLatin1String("basic_string")) || box.contains(QLatin1String("vector::")))
      hits.push_back({QStringLiteral("internal failure in a box"), QString(), when + box});
  return hits;
}

// The faults of what the windows show after a run on the sheet: undefined
// values, residues (unless `residues` is false), and graphs. A graph is blank
// when it draws neither data nor a message, no box said why, and it drew data
// on the example sheet (a window that draws only once asked to is not blank).
std::vector<Thit> windowfaults(const Trun& run, const Tawkwardsheet& sheet, const Trun& before, bool residues) {
  std::vector<Thit> hits;
  const test::Tdatascale scale = test::datascale(sheet);
  for (const Twindowview& w : run.windows) {
    if (!w.window) continue;
    const QString title = w.window->windowTitle();
    for (const test::Tshowntable& table : w.tables) {
      const QStringList undefined = undefinedshown(title, table);
      if (!undefined.isEmpty())
        hits.push_back({QStringLiteral("NAN or INF"), title, table.where + QStringLiteral(": ") + undefined.join(u' ')});
      const QStringList found = !residues || isprescribed(title, table.where, QString(), QLatin1String(tinynumbers))
                                    ? QStringList()
                                    : test::roundingresidues(table.cells, table.names, scale);
      if (!found.isEmpty())
        hits.push_back({QStringLiteral("rounding residue"), title, table.where + QStringLiteral(": ") + found.join(u' ')});
    }
    std::map<QString, int> places;
    for (const test::Tdrawngraph& g : w.graphs) {
      const test::Tdrawngraph* example = onexample(before, w.name, g.where, places[g.where]++);
      const QStringList undefined = test::undefinedwords(g.texts.join(u'\t'));
      if (!undefined.isEmpty())
        hits.push_back({QStringLiteral("NAN or INF"), title, g.where + QStringLiteral(": ") + undefined.join(u' ')});
      if (!g.datadrawn && !g.message && run.boxes.isEmpty() && example && example->datadrawn)
        hits.push_back({QStringLiteral("blank graph"), title,
                        g.where + (g.drawn ? QStringLiteral(": axes or frame without data") : QStringLiteral(": nothing drawn")) +
                            QStringLiteral(" (viewport ") + g.viewport + u')'});
      for (const QStringList& labels : g.axislabels)
        if (test::needlessexponents(labels))
          hits.push_back({QStringLiteral("exponent tick labels"), title, g.where + QStringLiteral(": ") + labels.join(u' ')});
    }
  }
  return hits;
}

// The faults of a window that met the sheet after the example sheet: it
// must show what it showed before (having refused the sheet with a message)
// or what it shows on the sheet alone.
std::vector<Thit> refusalfaults(const Trun& before, const Trun& after, const Trun& alone, const QString& sheet,
                                const QString& shape) {
  std::vector<Thit> hits;
  for (const Twindowview& w : after.windows) {
    const Twindowview* earlier = before.find(w.name);
    if (!earlier || earlier->window != w.window) continue;
    const Twindowview* fresh = alone.find(w.name);
    const QString& title = w.title;
    const bool same = w.results == earlier->results;
    const bool likefresh = fresh && w.results == fresh->results;
    if (same && !likefresh && after.boxes.isEmpty())
      hits.push_back({QStringLiteral("kept the previous results silently"), title,
                      fresh ? QStringLiteral("alone on the sheet it shows other results")
                            : QStringLiteral("alone on the sheet it shows no window but: ") + alone.boxes.join(QStringLiteral(" | "))});
    else if (!same && !likefresh && !isprescribed(title, QLatin1String(afterexample), sheet, shape))
      hits.push_back({QStringLiteral("mixes previous and new results"), title,
                      after.boxes.isEmpty() ? QStringLiteral("no message")
                                            : QStringLiteral("after: ") + after.boxes.join(QStringLiteral(" | "))});
  }
  return hits;
}

TEST_P(AwkwardSheets, EveryWindowShowsSoundResults) {
  const auto [index, shape] = GetParam();
  const Tawkwardsheet sheet = test::shaped(sheetof(index), shape);
  const Tawkwardsheet example = test::shaped(test::examplesheet(), shape);
  const std::string shapename = test::shapename(shape).toStdString();
  // The large sheet runs each command once, in fresh windows: its runs are
  // long, and the small sheets try the windows' refusals. Its thousands of
  // rows make probabilities of 1E-100 and below genuine, so tiny numbers
  // are no residues there.
  const bool large = index < 0;
  int pairs = 0, place = 0;
  for (const Tmenucommand& command : test::boundcommands()) {
    if (!runsin(index, place++)) continue;
    closewindows();
    const Trun before = large ? Trun() : run(command, example);
    const Trun after = large ? Trun() : run(command, sheet);
    closewindows();
    const Trun alone = run(command, sheet, true);
    ++pairs;
    std::vector<Thit> hits = boxfaults(alone, command, QString());
    if (!large && after.boxes != alone.boxes)
      for (Thit& h : boxfaults(after, command, QStringLiteral("after the example sheet: "))) hits.push_back(std::move(h));
    for (Thit& h : windowfaults(alone, sheet, before, !large)) hits.push_back(std::move(h));
    for (const QString& fault : alone.chartpanelfaults)
      hits.push_back({QStringLiteral("NAN or INF"), QStringLiteral("Stratigraphic chart"), QStringLiteral("panels: ") + fault});
    for (Thit& h : refusalfaults(before, after, alone, sheet.name, test::shapename(shape))) hits.push_back(std::move(h));
    for (const Thit& h : hits)
      ADD_FAILURE() << "HIT\t" << command.handler.toStdString() << '\t' << command.caption.toStdString() << '\t'
                    << sheet.name.toStdString() << '\t' << shapename << '\t' << h.kind.toStdString() << '\t'
                    << h.window.toStdString() << '\t' << h.detail.toStdString();
  }
  std::printf("PAIRS\t%s\t%s\t%d\n", sheet.name.toUtf8().constData(), shapename.c_str(), pairs);
}

std::string testname(const ::testing::TestParamInfo<std::tuple<int, Tselectionshape>>& info) {
  const auto [index, shape] = info.param;
  const std::string name = index < 0 ? "Share" + std::to_string(-index) + '_' : std::string();
  return name + test::testidentifier(sheetof(index).name + u' ' + test::shapename(shape));
}

// One test, and one ctest entry, per sheet and selection.
INSTANTIATE_TEST_SUITE_P(EverySheet, AwkwardSheets,
                         ::testing::Combine(::testing::Range(0, int(test::awkwardsheets().size())),
                                            ::testing::ValuesIn(test::selectionshapes)),
                         testname);
// The large sheet with all its columns selected, in its parts (each part's
// ctest entry shares a shard with one small sheet's).
INSTANTIATE_TEST_SUITE_P(LargeSheet, AwkwardSheets,
                         ::testing::Combine(::testing::Range(-largeparts, 0), ::testing::Values(Tselectionshape::allcolumns)),
                         testname);

// The checks themselves see what they look for: the words and numbers of
// the faults, and a graph's data apart from its frame and axes.
TEST(SweepChecks, FindTheFaultsOfShownNumbers) {
  EXPECT_EQ(test::undefinedwords(QStringLiteral("F:\tNAN\np:\t-INF\nr: inf (N/A)")),
            (QStringList{"NAN", "-INF", "inf"}));
  EXPECT_TRUE(test::undefinedwords(QStringLiteral("Information: N/A, -, NaNo, infinite")).isEmpty());

  struct Tcase {
    QStringList cells;
    QStringList names;
    test::Tdatascale data;
    QStringList residues;
  };
  const Tcase cases[] = {
      {{"8.88178E-16", "5.4E14", "2"}, {"SS", "F", "df"}, {12.2, 15.3}, {"8.88178E-16"}},
      {{"-1.1102E-16", "0.5", "7.57306E-29"}, {}, {0.5, 2}, {"-1.1102E-16", "7.57306E-29"}},
      {{"1E-300", "20"}, {"Mean", "N"}, {1e-300, 1e-299}, {}},  // tiny data, tiny results
      {{"1.2E-29", "3E-20"}, {}, {1, 2}, {}},                     // nothing of order 1 beside them
      {{"1.9E-21", "3"}, {"Between groups: p (same)", "df"}, {2, 9}, {}},  // probabilities are tiny by nature
      {{"1.9E-21", "3"}, {"Prob", "df"}, {2, 9}, {}},
      {{"F=5.4E14, df=2, p=1.9E-15, SS=8.9E-16"}, {}, {2, 9}, {"8.9E-16"}},
      {{"1.9E-21", "3"}, {"Pressure", "df"}, {2, 9}, {"1.9E-21"}},
      // One over data near 1E140 (a frequency) or its square (a density per
      // area), but not a residue beside order-1 numbers, on such data.
      {{"7.8E-143", "1.6E-281", "2.7E-13", "0.5"}, {}, {1e140, 1.6e141}, {"2.7E-13"}},
  };
  for (const Tcase& c : cases)
    EXPECT_EQ(test::roundingresidues(c.cells, c.names, c.data), c.residues) << c.cells.join(u' ').toStdString();

  EXPECT_TRUE(test::needlessexponents({"-1.0500E+00", "-5.0000E-01", "-1.1102E-16"}));
  EXPECT_FALSE(test::needlessexponents({"1.0E-05", "2.0E-05", "3.0E-05"}));
  EXPECT_FALSE(test::needlessexponents({"1.5E+07", "3.0E+07"}));
  EXPECT_FALSE(test::needlessexponents({"0.0E+00", "1.0E+05", "2.0E+05", "3.0E+05"}));
  EXPECT_FALSE(test::needlessexponents({"0.0", "0.5", "1.0"}));
}

// A value in a result text is named by the label just before it too, so a
// tiny p there is no residue.
TEST(SweepChecks, NameAValueByTheLabelBeforeIt) {
  QWidget window;
  auto* text = new TmarkupText(&window);
  text->setmarkup(QStringLiteral("<b>chi2 (df=3):</b><ind x=\"90\">60<ind x=\"160\"><b><i>p</i> (uniform):</b>"
                                 "<ind x=\"250\">5.8782E-13<br><b>Rest:</b><ind x=\"90\">3.1E-16<br>"));
  window.show();
  const std::vector<test::Tshowntable> tables = test::showntables(&window);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(test::roundingresidues(tables[0].cells, tables[0].names, {1, 60}), QStringList{"3.1E-16"});
}

TEST(SweepChecks, TellDataFromFrameAndAxes) {
  QWidget window;
  auto* box = new TpaintBox(&window);
  box->resize(400, 300);
  const grcontextP g = newboxgraph(*box, nullptr);
  window.show();
  QCoreApplication::processEvents();
  const auto drawn = [&] {
    updatescale(*g);
    const std::vector<test::Tdrawngraph> graphs = test::showngraphs(&window);
    return graphs.at(0);
  };
  test::Tdrawngraph empty = drawn();
  EXPECT_TRUE(empty.drawn);
  EXPECT_FALSE(empty.datadrawn);
  ASSERT_EQ(empty.axislabels.size(), 2u);  // the numbers under the x axis and beside the y axis
  EXPECT_TRUE(empty.axislabels[0].contains(QStringLiteral("0.5")));

  appendobject(*g, otype::Dot, 3, 3, 3, 3, 2, 0xFF000000u);  // outside the viewport
  EXPECT_FALSE(drawn().datadrawn);
  appendobject(*g, otype::Dot, 0.5, 0.5, 0.5, 0.5, 2, 0xFF000000u);
  EXPECT_TRUE(drawn().datadrawn);
  EXPECT_NE(drawn().fingerprint, empty.fingerprint);

  g->xmargin = 300;  // margins wider than the box: nothing drawn, not even the frame
  EXPECT_FALSE(drawn().drawn);
}

}  // namespace
}  // namespace vemra
