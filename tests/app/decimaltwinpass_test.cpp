// Every command of the main menu on sheets where a quantity that a window
// may divide by or branch on is zero in exact arithmetic: a constant column,
// groups each constant, paired columns with a constant difference, identical
// rows, groups of identical rows, two rows alternating by group, rows
// summing to zero, a constant block beside varying columns, a constant
// share, an exact line y = 2x + 1, a column equal to another. Each sheet is
// written in values that binary fractions hold exactly (halves and
// quarters), where the zero is exact in the program's arithmetic too, and in
// decimal twins that binary fractions do not hold: the sheet times 0.7, 1.4
// and 0.1 as a scientist types the products (2.25 times 1.4 is 3.15), and
// the sheet times 0.6 with every second row one unit in its last place
// higher (0.3 beside 0.1 + 0.2), equal to it within rounding. In exact
// arithmetic a twin is the exact sheet in another unit, so each command must
// give it the same kind of answer (the same message boxes, their numbers
// aside, the same windows, tables, unavailable cells and graphs) and
// numbers that follow the factor within the digits printed, never a number
// made of rounding.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include <numerics/numbertext.h>

#include "../support/awkwardsheets.h"
#include "../support/everycommand.h"
#include "../support/resultfaults.h"
#include "../support/scalednumbers.h"
#include "../support/sheetsweep.h"
#include "../support/shownruns.h"
#include "../support/unitcomparison.h"
#include "../support/unitexceptions.h"

namespace vemra {
namespace {

using test::Tawkwardsheet;
using test::Tmenucommand;
using test::Tselectionshape;
using test::Tsheetcolumn;
using test::Tshownrun;
using test::Tshownwindow;

// The longest a command may take on these small sheets before it counts as
// hung; generous for a loaded machine.
constexpr std::chrono::seconds commandbound{30};

// The example sheet's numeric column c (from 0) as numbers.
std::vector<double> examplecolumn(int c) {
  std::vector<double> values;
  for (const QString& cell : test::examplesheet().columns[std::size_t(c)].cells) values.push_back(cell.toDouble());
  return values;
}

QStringList celltexts(const std::vector<double>& values) {
  QStringList cells;
  for (double v : values) cells.append(QString::number(v, 'g', 17));
  return cells;
}

// The example sheet with numeric column c (from 0) made the values given.
Tawkwardsheet examplewith(const QString& name, const std::vector<std::pair<int, std::vector<double>>>& columns) {
  Tawkwardsheet sheet = test::examplesheet();
  sheet.name = name;
  for (const auto& [c, values] : columns) sheet.columns[std::size_t(c)].cells = celltexts(values);
  return sheet;
}

// Values of a sheet of `rows` rows, row r the row given by rowof(r).
Tawkwardsheet rowsheet(const QString& name, int rows, const std::function<std::vector<double>(int)>& rowof,
                       const std::function<QString(int)>& groupof) {
  Tawkwardsheet sheet{name, {}, {}};
  for (int r = 0; r < rows; ++r) {
    const std::vector<double> row = rowof(r);
    if (sheet.columns.empty())
      for (std::size_t c = 0; c < row.size(); ++c)
        sheet.columns.push_back({QString(QChar(u'A' + int(c))), QStringLiteral("-"), {}});
    for (std::size_t c = 0; c < row.size(); ++c) sheet.columns[c].cells.append(QString::number(row[c], 'g', 17));
  }
  Tsheetcolumn group{QStringLiteral("Group"), QStringLiteral("Group"), {}};
  for (int r = 0; r < rows; ++r) group.cells.append(groupof(r));
  sheet.columns.push_back(group);
  return sheet;
}

// Columns combined value by value.
std::vector<double> combined(const std::vector<double>& a, const std::vector<double>& b,
                             const std::function<double(double, double)>& f) {
  std::vector<double> out;
  for (std::size_t i = 0; i < a.size(); ++i) out.push_back(f(a[i], b[i]));
  return out;
}

// A family of sheets: its exact sheet, the selections it runs with, and the
// sheet it is made from ("Example" for the example sheet with columns
// changed), whose differences in a decimal unit that are right are its own.
struct Tfamily {
  Tawkwardsheet exact;
  std::vector<Tselectionshape> shapes;
  const char* base = "";
};

std::vector<Tfamily> makefamilies() {
  const std::vector<double> a = examplecolumn(0), b = examplecolumn(1), c = examplecolumn(2), d = examplecolumn(3);
  const auto plus = [](double x, double y) { return x + y; };
  const auto constant = [&](double value) { return std::vector<double>(a.size(), value); };
  std::vector<double> groupconstant;
  for (std::size_t i = 0; i < a.size(); ++i) groupconstant.push_back(i % 2 ? 3.25 : 1.5);
  const std::vector<double> minusabd =
      combined(combined(a, b, [](double x, double y) { return x + y; }), d, [](double x, double y) { return -(x + y); });
  const std::vector<double> share = combined(combined(b, c, plus), d, plus);  // half of each row
  const auto letters = [](int groups) { return [groups](int r) { return QString(QChar(u'a' + r % groups)); }; };
  const Tselectionshape all = Tselectionshape::allcolumns, one = Tselectionshape::onecolumn,
                        two = Tselectionshape::twocolumns;
  return {
      {examplewith(QStringLiteral("a constant column"), {{0, constant(0.5)}}), {all, one, two}, "Example"},
      {examplewith(QStringLiteral("groups each constant"), {{0, groupconstant}}), {all, two}, "Example"},
      {examplewith(QStringLiteral("paired columns with a constant difference"),
                   {{1, combined(a, a, [](double x, double) { return x + 0.5; })}}),
       {all, two}, "Example"},
      {rowsheet(QStringLiteral("identical rows"), 20, [](int) { return std::vector<double>{1.5, 2.25, 4, 3.5}; },
                letters(2)),
       {all, two}},
      {rowsheet(QStringLiteral("groups of identical rows"), 20,
                [](int r) {
                  const double rows[3][4] = {{1.5, 2.25, 4, 3.5}, {2.5, 1.75, 5, 2}, {3, 3.25, 4.5, 1.25}};
                  return std::vector<double>(rows[r % 3], rows[r % 3] + 4);
                },
                letters(3)),
       {all, two}},
      {rowsheet(QStringLiteral("two rows alternating by group"), 8,
                [](int r) { return r % 2 ? std::vector<double>{1, 32, 2.5} : std::vector<double>{2, 4, 1.5}; },
                letters(2)),
       {all, two}},
      {examplewith(QStringLiteral("rows summing to zero"), {{2, minusabd}}), {all}, "Example"},
      {examplewith(QStringLiteral("a constant block beside varying columns"), {{2, constant(0.5)}, {3, constant(2)}}),
       {all}, "Example"},
      {examplewith(QStringLiteral("a constant share"), {{0, share}}), {all}, "Example"},
      {examplewith(QStringLiteral("an exact line y = 2x + 1"),
                   {{1, combined(a, a, [](double x, double) { return 2 * x + 1; })}}),
       {all, two}, "Example"},
      {examplewith(QStringLiteral("a column equal to another"), {{1, a}}), {all, two}, "Example"},
  };
}

const std::vector<Tfamily>& families() {
  static const std::vector<Tfamily> all = makefamilies();
  return all;
}

// A decimal twin: the factor, and whether every second row is one unit in
// its last place higher. The factor far from 1 comes first: a number's power
// of the factor is found there, where a number printed with few digits
// cannot match at two powers, and the other twins must follow it.
struct Ttwin {
  const char* name;
  double factor;
  bool bumped;
};
const Ttwin twins[] = {{"times 0.1", 0.1, false},
                       {"times 0.7", 0.7, false},
                       {"times 1.4", 1.4, false},
                       {"times 0.6, every second row a unit in its last place higher", 0.6, true}};

// The sheet's numbers times the factor as a scientist types the products,
// to twelve significant digits; with bumped, the numbers of every second row
// then one unit in their last place higher, written with all their digits.
Tawkwardsheet twinsheet(const Tawkwardsheet& exact, const Ttwin& twin) {
  Tawkwardsheet sheet = exact;
  sheet.name = exact.name + QStringLiteral(" ") + QLatin1String(twin.name);
  for (Tsheetcolumn& column : sheet.columns) {
    if (column.type == QLatin1String("Group")) continue;
    for (qsizetype r = 0; r < column.cells.size(); ++r) {
      double value = 0;
      if (!texttofloat(column.cells[r], u'.', value)) continue;
      const double typed = QString::number(value * twin.factor, 'g', 12).toDouble();
      column.cells[r] = twin.bumped && r % 2 ? QString::number(std::nextafter(typed, HUGE_VAL), 'g', 17)
                                             : QString::number(typed, 'g', 12);
    }
  }
  return sheet;
}

// A difference of a twin's run from the exact sheet's that is right: the
// window (by its caption; a box by its command's caption), the family
// (empty for every one), the kind ("box", "no box", "window", "no window",
// "unavailable", "empty graph", "fewer marks", "flattened marks", "axis",
// "number", "undefined", "residue"; empty for any), what shows it or the
// start of it (empty for anything), and why.
struct Tprescribed {
  const char* window = nullptr;
  const char* family = "";
  const char* kind = "";
  const char* what = "";
  const char* reason = "";
};

// By the areas of the menus, each list ending in an empty entry.
const Tprescribed univariate[] = {
    {"Multiple proportion CIs", "", "number", "",
     "the second column holds sample sizes, counts of individuals truncated to whole numbers, and the first "
     "percentages of them: times a factor they are other samples with other successes"},
    {"Multiple proportion CIs", "", "no window", "",
     "sample sizes times 0.1, 0.6 or 0.7 fall below 2, which the window refuses as sizes"},
    {"Multiple proportion CIs", "", "window", "",
     "sample sizes below 2 on the exact sheet reach 2 and more times 1.4 and are accepted as sizes"},
    {"Multiple proportion CIs", "", "no box", "error: Illegal value for sample size N",
     "sample sizes below 2 on the exact sheet reach 2 and more times 1.4 and are accepted as sizes"},
    {"Contingency table (chi^2 etc.)", "", "no box", "",
     "the cells are counts of individuals: times a factor they are another table, whose totals and size decide "
     "whether Fisher's exact test and the Monte Carlo test can run"},
    {"Contingency table", "", "no window", "",
     "the cells are counts of individuals: times 0.1 they are another table, which the window refuses"},
    {"Correlation", "a column equal to another", "residue", "grid in tab Table",
     "the p of r = 1 is the t test's probability with the guard 1E-10 in (1 - r)(1 + r), a true tiny "
     "probability set by n alone, the same on every sheet"},
    {"Correlation", "an exact line y = 2x + 1", "residue", "grid in tab Table",
     "the p of r = 1 is the t test's probability with the guard 1E-10 in (1 - r)(1 + r), a true tiny "
     "probability set by n alone, the same on every sheet"},
    {"Correlation", "paired columns with a constant difference", "residue", "grid in tab Table",
     "the p of r = 1 is the t test's probability with the guard 1E-10 in (1 - r)(1 + r), a true tiny "
     "probability set by n alone, the same on every sheet"},
    {"Correlation", "groups of identical rows", "residue", "grid in tab Table",
     "the p of r = +-1 between columns over three kinds of rows is the t test's probability with the guard "
     "1E-10 in (1 - r)(1 + r), a true tiny probability set by n alone, the same on every sheet"},
    {"Correlation", "two rows alternating by group", "residue", "grid in tab Table",
     "the p of r = +-1 between columns of two alternating rows is the t test's probability with the guard "
     "1E-10 in (1 - r)(1 + r), a true tiny probability set by n alone, the same on every sheet"},
    {"Several-sample tests", "identical rows", "residue", "grid in tab Dunn's post hoc",
     "four constant samples of twenty lie wholly apart: Dunn's z of 8.4 between the outer two has the true "
     "normal tail 3.4E-17, the same on every sheet"},
    {},
};
const Tprescribed regression[] = {
    {},
};
const Tprescribed curvefitting[] = {
    {"Smoothing spline", "a constant block beside varying columns", "residue", "grid in tab Given points",
     "the chi^2 of a point the spline passes within 1E-8 of is the square of a real small residual (4E-9 against "
     "errors of 0.5), the same number in every unit"},
    {},
};
const Tprescribed ordination[] = {
    {"Non-metric Multidimensional Scaling", "groups of identical rows", "number", "",
     "rows a unit in their last place apart leave the distances between rows of different groups, equal in exact "
     "arithmetic, unequal by rounding, and the order of the input distances (whose ties share one rank interval) "
     "decides the configuration, its stress, R2 and spreads: a tie of computed distances that rounding breaks"},
    {"Non-metric Multidimensional Scaling", "groups of identical rows", "axis", "graph in tab Scatter plot",
     "the configuration that the rounding-broken ties of the distances between groups decide has other extents"},
    {},
};
const Tprescribed editandtransform[] = {
    {},
};
const Tprescribed clustering[] = {
    {"k-means clustering", "", "undefined", "labels",
     "a partition without spread within its clusters (WGSS 0) has an infinite F"},
    {"UMAP", "groups of identical rows", "number", "grid in tab Scores",
     "each row's neighbours are its group's rows and then rows of another group, all at one distance in exact "
     "arithmetic, which binary takes by row number and the rows a unit in their last place higher by rounding: "
     "another neighbour graph, and its embedding"},
    {"Parsimony (cladistic)", "", "no box", "error: Character states must be in the range 0-31",
     "cells are character states, codes: the values times 0.1, 0.6 or 0.7 are other states, within the range "
     "where the exact sheet's are not"},
    {"Parsimony (cladistic)", "", "window", "",
     "cells are character states, codes: the values times 0.1, 0.6 or 0.7 are other states, which the window "
     "takes where it refuses the exact sheet's"},
    {"Parsimony (cladistic)", "", "fewer marks", "graph in tab Consensus",
     "cells are character states, codes: the values times 0.1 or 1.4 are other states, whose trees and consensus "
     "are others"},
    {},
};
const Tprescribed multivariatetests[] = {
    {"Form1", "groups of identical rows", "number", "grid in tab SIMPER | Taxon",
     "columns A and C differ by 1 between the two groups' rows over equal sums, so their contributions are equal "
     "in exact arithmetic and their order in the sort is decided by rounding"},
    {"Form1", "groups of identical rows", "number", "grid in tab SIMPER | Mean ",
     "the group means follow the taxa of the rows whose order of equal contributions rounding decides"},
    {"Form1", "paired columns with a constant difference", "number", "grid in tab SIMPER | Taxon",
     "a column and the same column plus a constant have the same differences between rows and so equal "
     "contributions, whose order in the sort rounding decides"},
    {"Form1", "paired columns with a constant difference", "number", "grid in tab SIMPER | Mean ",
     "the group means follow the taxa of the rows whose order of equal contributions rounding decides"},
    {},
};
const Tprescribed diversity[] = {
    {"SHE analysis", "", "axis", "graph in tab Plot | x",
     "the x axis is the number of individuals pooled, the truncated counts, which are other counts at another factor"},
    {"SHE analysis", "", "no window", "vemra::TsheForm",
     "counts below 1 at a factor of 0.1 or 0.6 truncate to no individuals, and a pool without individuals is refused"},
    {"Individual rarefaction", "", "fewer marks", "graph in tab Plot",
     "the curve runs over the individuals, the truncated counts, which are other counts at another factor"},
    {"Shareholder quorum subsampling", "", "no box", "error: Coverage is zero because all taxa are singletons",
     "singletons are read from the truncated counts, which are other counts at another factor"},
    {"Shareholder quorum subsampling", "", "no box", "error: SQS quota is too large relative to the estimated",
     "the coverage is estimated from the truncated counts, which are other counts at another factor"},
    {"Diversity t tests", "", "no window", "vemra::TdivttestForm",
     "a column of counts times 0.1 holds fewer than two individuals, which the test refuses"},
    {},
};
const Tprescribed stratigraphy[] = {
    {"Sequence slotting", "groups of identical rows", "box", "warning: Constraint row",
     "the third group's rows are constraints, whose codes and row numbers are other constraints at another factor"},
    {"Sequence slotting", "groups of identical rows", "box", "warning: Possible multiple solutions",
     "the third group's rows are constraints, other constraints at another factor, under which the identical rows "
     "of each sequence tie; the exact sheet's constraints are refused"},
    {"Sequence slotting", "groups of identical rows", "no box", "error: Constraint row",
     "the third group's rows are constraints, whose codes and row numbers are other constraints at another factor"},
    {"Sequence slotting", "groups of identical rows", "window", "vemra::TseqslotForm",
     "the third group's rows are constraints, whose codes and row numbers are other constraints at another factor: "
     "the exact sheet's are refused"},
    {},
};
const Tprescribed timeseries[] = {
    {"Lomb periodogram", "groups of identical rows", "number", "labels | Peak freq:",
     "times on a lattice of halves repeat the periodogram every 2 in frequency: the highest power is reached "
     "equally at frequencies 2 apart, and the decimals break that tie by rounding"},
    {},
};
const Tprescribed spatial[] = {
    {"Kernel density map", "", "residue", "grid in tab Numbers",
     "the Gaussian kernel's density many radii from every point is exp(-F / 2r^2), tiny by nature, not a "
     "rounding residue"},
    {},
};
const Tprescribed morphometrics[] = {
    {},
};
const Tprescribed plots[] = {
    {},
};
const Tprescribed* const areas[] = {univariate, regression,  curvefitting, ordination, editandtransform,
                                    clustering, multivariatetests, diversity, stratigraphy, timeseries,
                                    spatial,    morphometrics, plots};

bool isprescribed(const QString& window, const QString& family, const QString& kind, const QString& what) {
  for (const Tprescribed* area : areas)
    for (const Tprescribed* p = area; p->window; ++p)
      if (window == QLatin1String(p->window) && (!*p->family || family == QLatin1String(p->family)) &&
          (!*p->kind || kind == QLatin1String(p->kind)) && what.startsWith(QLatin1String(p->what)))
        return true;
  return false;
}

// A box's kind and text with its numbers as "#": "Adding 0.35 to ..." and
// "Adding 0.5 to ..." are one kind of answer.
QStringList boxframes(const QStringList& boxes) {
  QStringList frames;
  for (const QString& box : boxes) frames.append(test::cellnumbers(box).frame);
  return frames;
}

// The boxes and windows one run shows and the other does not.
void answerdifferences(const Tshownrun& exact, const Tshownrun& twin, const Tmenucommand& command,
                       std::vector<test::Tunitdifference>& found) {
  const QStringList before = boxframes(exact.boxes), after = boxframes(twin.boxes);
  for (qsizetype i = 0; i < after.size(); ++i)
    if (!before.contains(after[i])) found.push_back({QStringLiteral("box"), command.caption, twin.boxes[i], {}});
  for (qsizetype i = 0; i < before.size(); ++i)
    if (!after.contains(before[i])) found.push_back({QStringLiteral("no box"), command.caption, exact.boxes[i], {}});
  for (const Tshownwindow& w : twin.windows)
    if (!exact.find(w.name)) found.push_back({QStringLiteral("window"), w.title, w.name, {}});
  for (const Tshownwindow& w : exact.windows)
    if (!twin.find(w.name)) found.push_back({QStringLiteral("no window"), w.title, w.name, {}});
}

// The undefined values and rounding residues of a run's tables.
void runfaults(const Tshownrun& run, const Tawkwardsheet& sheet, std::vector<test::Tunitdifference>& found) {
  for (const Tshownwindow& w : run.windows)
    for (const test::Tshowntable& table : w.tables) {
      const QStringList undefined = test::undefinedwords(table.cells.join(u'\t'));
      if (!undefined.isEmpty())
        found.push_back({QStringLiteral("undefined"), w.title, table.where, undefined.join(u' '), w.pressed});
      const QStringList residues = test::roundingresidues(table.cells, table.names, test::datascale(sheet));
      if (!residues.isEmpty())
        found.push_back({QStringLiteral("residue"), w.title, table.where, residues.join(u' '), w.pressed});
    }
}

// A pass: a family and one of its selections.
struct Tpasscase {
  int family;
  Tselectionshape shape;
};

std::vector<Tpasscase> makepasscases() {
  std::vector<Tpasscase> cases;
  for (std::size_t f = 0; f < families().size(); ++f)
    for (Tselectionshape shape : families()[f].shapes) cases.push_back({int(f), shape});
  return cases;
}

const std::vector<Tpasscase>& passcases() {
  static const std::vector<Tpasscase> all = makepasscases();
  return all;
}

class DecimalTwinPass : public test::SheetSweepTest, public ::testing::WithParamInterface<int> {
 protected:
  DecimalTwinPass() : SheetSweepTest(commandbound, test::Tinputanswers::proposed) {}
};

TEST_P(DecimalTwinPass, TwinsAnswerAsExactValuesDo) {
  const Tpasscase& pass = passcases()[std::size_t(GetParam())];
  const Tfamily& family = families()[std::size_t(pass.family)];
  const Tawkwardsheet exact = test::shaped(family.exact, pass.shape);
  std::vector<Tawkwardsheet> twinsheets;
  for (const Ttwin& twin : twins) twinsheets.push_back(twinsheet(exact, twin));
  const std::string shapename = test::shapename(pass.shape).toStdString();
  int commands = 0;
  for (const Tmenucommand& command : test::boundcommands()) {
    const Tshownrun before = runpressed(command, exact);
    test::Tunitpowers powers;
    int found = 0;
    const auto report = [&](const Tawkwardsheet& sheet, const std::vector<test::Tunitdifference>& differences) {
      for (const test::Tunitdifference& d : differences) {
        if (isprescribed(d.window, family.exact.name, d.kind, d.what) ||
            test::rightunitdifference(d.window, sheet.name, true, QLatin1String(family.base), d.kind, d.what))
          continue;
        std::printf("HIT\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", command.handler.toUtf8().constData(),
                    sheet.name.toUtf8().constData(), shapename.c_str(), d.pressed ? "pressed" : "as opened",
                    d.kind.toUtf8().constData(), d.window.toUtf8().constData(), d.what.toUtf8().constData(),
                    d.detail.toUtf8().constData());
        ++found;
      }
    };
    std::vector<test::Tunitdifference> exactfaults;
    runfaults(before, exact, exactfaults);
    report(exact, exactfaults);
    for (std::size_t t = 0; t < std::size(twins); ++t) {
      const Tshownrun after = runpressed(command, twinsheets[t]);
      std::vector<test::Tunitdifference> differences = test::unitdifferences(before, after, twins[t].factor, powers);
      answerdifferences(before, after, command, differences);
      runfaults(after, twinsheets[t], differences);
      report(twinsheets[t], differences);
    }
    ++commands;
    if (found > 0)
      ADD_FAILURE() << command.caption.toStdString() << ": " << found
                    << " faults or differences on the decimal twins, listed above";
  }
  std::printf("COMMANDS\t%s\t%s\t%d\n", family.exact.name.toUtf8().constData(), shapename.c_str(), commands);
}

std::string testname(const ::testing::TestParamInfo<int>& info) {
  const Tpasscase& pass = passcases()[std::size_t(info.param)];
  return test::testidentifier(families()[std::size_t(pass.family)].exact.name + u' ' + test::shapename(pass.shape));
}

// One test, and one ctest entry, per family and selection.
INSTANTIATE_TEST_SUITE_P(EveryFamily, DecimalTwinPass, ::testing::Range(0, int(passcases().size())), testname);

// A twin is the sheet times its factor as typed, and the bumped twin's
// second rows are equal to the typed value within rounding: 0.3 beside
// 0.1 + 0.2.
TEST(DecimalTwinChecks, TwinsAreTheSheetTimesTheirFactorAsTyped) {
  const Tawkwardsheet sheet{QStringLiteral("s"), {}, {{"A", "-", {"0.5", "0.5", "?"}}, {"G", "Group", {"1", "2", "3"}}}};
  const Tawkwardsheet times = twinsheet(sheet, twins[1]);
  EXPECT_EQ(times.columns[0].cells, (QStringList{"0.35", "0.35", "?"}));
  EXPECT_EQ(times.columns[1].cells, sheet.columns[1].cells);
  const Tawkwardsheet bumped = twinsheet(sheet, twins[3]);
  EXPECT_EQ(bumped.columns[0].cells[0], "0.3");
  EXPECT_EQ(bumped.columns[0].cells[1].toDouble(), 0.1 + 0.2);
}

}  // namespace
}  // namespace vemra
