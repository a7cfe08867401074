// Every command of the main menu on sheets where only rounding tells apart
// values that are equal: the example sheet with its first column constant,
// and a sheet whose groups are each of identical rows. Each sheet is run in
// values that binary fractions hold exactly (the constant 0.5, groups in
// halves and quarters) and in decimals that they do not (the constant 0.7
// and 0.1; the groups times 1.4 and 0.2). In exact arithmetic a decimal
// sheet gives the answers of the exact one, so a window must answer it in
// the same kind (the same message boxes, numbers in their texts aside, and
// the same windows, tables and graphs), and a number that does not depend on
// the values must read the same: a number that the exact sheet and the
// other exact sheets (the constants 0.0625 and 0.75; the groups times 2)
// print alike, the decimal sheets print alike. Nor may a window show an
// undefined value or a rounding residue, on the exact sheet or a decimal one.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "../support/awkwardsheets.h"
#include "../support/everycommand.h"
#include "../support/resultfaults.h"
#include "../support/scalednumbers.h"
#include "../support/sheetsweep.h"
#include "../support/shownruns.h"

namespace vemra {
namespace {

using test::Tawkwardsheet;
using test::Tmenucommand;
using test::Tselectionshape;
using test::Tshownrun;
using test::Tshownwindow;

// The longest a command may take on these small sheets before it counts as
// hung; generous for a loaded machine.
constexpr std::chrono::seconds commandbound{30};

// The example sheet with its first column constant at the value.
Tawkwardsheet constantsheet(const QString& value) {
  Tawkwardsheet sheet = test::examplesheet();
  sheet.name = QStringLiteral("a column constant at ") + value;
  for (QString& cell : sheet.columns[0].cells) cell = value;
  return sheet;
}

// Twenty rows in three groups by turns, "a", "b" and "c" (7, 7 and 6 rows),
// each row the values of its group, which are halves and quarters, times
// the factor (written as a scientist types them: 2.25 times 1.4 is 3.15).
Tawkwardsheet identicalgroups(double factor) {
  const double values[3][4] = {{1.5, 2.25, 4, 3.5}, {2.5, 1.75, 5, 2}, {3, 3.25, 4.5, 1.25}};
  Tawkwardsheet sheet{QStringLiteral("groups of identical rows times ") + QString::number(factor), {}, {}};
  for (int c = 0; c < 4; ++c) sheet.columns.push_back({QString(QChar(u'A' + c)), QStringLiteral("-"), {}});
  sheet.columns.push_back({QStringLiteral("Group"), QStringLiteral("Group"), {}});
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 4; ++c) sheet.columns[c].cells.append(QString::number(values[r % 3][c] * factor, 'g', 12));
    sheet.columns[4].cells.append(QString(QChar(u'a' + r % 3)));
  }
  return sheet;
}

// A sheet in exact values, other exact sheets that tell which numbers depend
// on the values (a number they all print alike does not), and the decimal
// sheets. The constants 0.0625 and 0.75 bracket the decimal constants, so
// that a number printed with few digits that changes with the constant shows
// that change across them; the groups times 2 keep every rounding of the
// groups times 1, so that a number of rounding shows as a number of the
// values.
struct Tsheetfamily {
  const char* name;
  Tawkwardsheet exact;
  std::vector<Tawkwardsheet> otherexact, decimals;
};

const std::vector<Tsheetfamily>& families() {
  static const std::vector<Tsheetfamily> all{
      {"constant",
       constantsheet(QStringLiteral("0.5")),
       {constantsheet(QStringLiteral("0.0625")), constantsheet(QStringLiteral("0.75"))},
       {constantsheet(QStringLiteral("0.7")), constantsheet(QStringLiteral("0.1"))}},
      {"identical groups", identicalgroups(1), {identicalgroups(2)}, {identicalgroups(1.4), identicalgroups(0.2)}},
  };
  return all;
}

// A difference of a decimal sheet's run from the exact sheet's, or a fault
// of a run, that is right: the window (by its caption; a box by its
// command's caption), the family of sheets ("constant", "identical groups";
// empty for both), the kind ("box", "no box", "window", "no window",
// "table", "graph", "text", "number", "undefined", "residue"; empty for
// any), what shows it or the start of it (a box's text, a table's place, a
// number's table and cell as "table | cell"; empty for anything), and why.
struct Tprescribed {
  const char* window;
  const char* family;
  const char* kind;
  const char* what;
  const char* reason;
};

const char* const groups = "identical groups";
// The groups times 1.4 and 0.2 are other data to the windows that read the
// values as counts, codes or sizes.
const char* const counts = "the values are counts of individuals (or codes, sizes, nucleotides): times 1.4 or 0.2 "
                           "they are other counts, below 1 none";
const Tprescribed prescribed[] = {
    {"Alpha diversity indices", groups, "", "", counts},
    {"Contingency table (chi^2 etc.)", groups, "", "", counts},
    {"Contingency table", groups, "", "", counts},
    {"Diversity permutation test", groups, "", "", counts},
    {"Genetic sequence statistics", groups, "", "", counts},
    {"Individual rarefaction", groups, "", "", counts},
    {"Mantel-Cochran-Haenszel test", groups, "", "", counts},
    {"Multiple proportion CIs", groups, "", "", counts},
    {"SHE analysis", groups, "", "", counts},
    {"Sequence slotting", groups, "", "", counts},
    {"Shareholder quorum subsampling", groups, "", "", counts},
    {"Taxonomic distinctness with pooled 95% conf.", groups, "", "", counts},
    {"Several-sample repeated measures tests", groups, "number", "grid in tab Wilcoxon pairwise",
     "the differences between treatments tie exactly in halves and quarters, and decimals break the ties by their "
     "rounding: ranks take ties by exact equality, as R's rank does"},
    {"Correlation", groups, "residue", "grid in tab Table",
     "the p values above the diagonal: two columns on a line have r = -1 exactly, whose p is that of the guard 1e-10 "
     "against dividing by 1 - r^2 = 0 (9.5E-89 for 20 rows), tiny by nature, under the cell's column names"},
    {"Principal components analysis", groups, "number", "grid in tab Loadings | PC 3",
     "three distinct rows leave two components of variance; the rest share the eigenvalue 0, and any orthonormal "
     "basis of their plane is theirs: the decomposition's choice, which rounding makes"},
    {"Principal components analysis", groups, "number", "grid in tab Loadings | PC 4", "as PC 3"},
    {"Landmarks PCA", groups, "number", "grid in tab Loadings | PC 3", "as in the principal components analysis"},
    {"Landmarks PCA", groups, "number", "grid in tab Loadings | PC 4", "as in the principal components analysis"},
    {"3D landmarks PCA", groups, "number", "grid in tab Loadings | PC 3", "as in the principal components analysis"},
    {"3D landmarks PCA", groups, "number", "grid in tab Loadings | PC 4", "as in the principal components analysis"},
    {"Fit spiral", groups, "", "text in tab Numbers",
     "three distinct points lie on a circle, which the spiral fits exactly: the downhill simplex stops within its "
     "tolerance of the centre, and the exponent and MSE are as small as that tolerance leaves them"},
    {"k-means clustering", "constant", "undefined", "labels",
     "a partition without spread within its clusters (WGSS 0) has an infinite F"},
    // Mended on another branch (w/consts): values equal within rounding read
    // as without spread in these windows' computations.
    {"Tests for normal distribution", "", "", "grid in tab Tests", "mended on another branch"},
    {"Multiple regression (1 dependent, n independent)", "", "", "", "mended on another branch"},
    {"Multiple linear regression (1 dependent, n independent)", "", "", "", "mended on another branch"},
    {"MANOVA", "", "", "", "mended on another branch"},
    {"Multivariate dispersion", "", "", "", "mended on another branch"},
    {"Intraclass correlation", "", "", "text in tab ICC", "mended on another branch"},
    {"Two-sample tests", "", "", "text in tab Coeff of variation", "mended on another branch"},
};

bool isprescribed(const QString& window, const char* family, const QString& kind, const QString& what) {
  return std::any_of(std::begin(prescribed), std::end(prescribed), [&](const Tprescribed& p) {
    return window == QLatin1String(p.window) && (!*p.family || qstrcmp(family, p.family) == 0) &&
           (!*p.kind || kind == QLatin1String(p.kind)) && what.startsWith(QLatin1String(p.what));
  });
}

// One difference found: its kind, the window and what shows it.
struct Tdifference {
  QString kind;
  QString window;
  QString what;
  QString detail;
};

// A box's kind and text with its numbers as "#": "Adding 0.3 to ..." and
// "Adding 0.1 to ..." are one kind of answer.
QStringList boxframes(const QStringList& boxes) {
  QStringList frames;
  for (const QString& box : boxes) frames.append(test::cellnumbers(box).frame);
  return frames;
}

void boxdifferences(const Tshownrun& exact, const Tshownrun& decimal, const Tmenucommand& command,
                    std::vector<Tdifference>& found) {
  const QStringList before = boxframes(exact.boxes), after = boxframes(decimal.boxes);
  for (qsizetype i = 0; i < after.size(); ++i)
    if (!before.contains(after[i])) found.push_back({QStringLiteral("box"), command.caption, decimal.boxes[i], {}});
  for (qsizetype i = 0; i < before.size(); ++i)
    if (!after.contains(before[i])) found.push_back({QStringLiteral("no box"), command.caption, exact.boxes[i], {}});
}

// Whether two printed numbers are one within their digits (the bounds of
// numbers beyond the range, "> 1E308", are one).
bool samenumber(const test::Tprintednumber& a, const test::Tprintednumber& b) {
  return a.value == b.value || test::scaledmatch(a, b, 1, 0) == test::Tscaledmatch::same;
}

// The cell of a decimal sheet against the exact sheet's: where the other
// exact sheets print the same text around their numbers, the decimal sheet
// must too, and each number that all the exact sheets print alike (to the
// digit) the decimal sheet prints alike (within its digits).
void celldifferences(const QString& exact, const QStringList& otherexact, const QString& decimal, const QString& where,
                     const QString& title, std::vector<Tdifference>& found) {
  const test::Tcellnumbers a = test::cellnumbers(exact), c = test::cellnumbers(decimal);
  std::vector<test::Tcellnumbers> others;
  for (const QString& cell : otherexact) {
    others.push_back(test::cellnumbers(cell));
    if (others.back().frame != a.frame) return;
  }
  if (c.frame != a.frame) {
    found.push_back({QStringLiteral("text"), title, where, exact + u'\t' + decimal});
    return;
  }
  for (std::size_t k = 0; k < a.numbers.size(); ++k) {
    // Printed alike to the digit: a number printed with few digits ("1")
    // matches a number twice its size within its digits.
    const bool fixed = std::all_of(others.begin(), others.end(), [&](const test::Tcellnumbers& b) {
      return b.numbers[k].value == a.numbers[k].value && b.numbers[k].lastdigit == a.numbers[k].lastdigit;
    });
    if (fixed && !samenumber(a.numbers[k], c.numbers[k])) {
      found.push_back({QStringLiteral("number"), title, where, exact + u'\t' + decimal});
      return;
    }
  }
}

// A run's table at a place, or nullptr.
const test::Tshowntable* tableat(const test::Tplacedtables& tables, const QString& where) {
  for (const auto& [place, table] : tables)
    if (place == where) return table;
  return nullptr;
}

// The faults of a table that show at a glance: undefined values and rounding
// residues.
void tablefaults(const test::Tshowntable& table, const QString& title, const Tawkwardsheet& sheet,
                 std::vector<Tdifference>& found) {
  const QStringList undefined = test::undefinedwords(table.cells.join(u'\t'));
  if (!undefined.isEmpty()) found.push_back({QStringLiteral("undefined"), title, table.where, undefined.join(u' ')});
  const QStringList residues = test::roundingresidues(table.cells, table.names, test::datascale(sheet));
  if (!residues.isEmpty()) found.push_back({QStringLiteral("residue"), title, table.where, residues.join(u' ')});
}

// The faults of every table of a run on the sheet.
std::vector<Tdifference> runfaults(const Tshownrun& run, const Tawkwardsheet& sheet) {
  std::vector<Tdifference> found;
  for (const Tshownwindow& w : run.windows)
    for (const test::Tshowntable& table : w.tables) tablefaults(table, w.title, sheet, found);
  return found;
}

// The tables and graphs of a window shown on both sheets; others holds the
// window as the other exact sheets showed it (nullptr where they did not).
void windowdifferences(const Tshownwindow& exact, const std::vector<const Tshownwindow*>& others,
                       const Tshownwindow& decimal, std::vector<Tdifference>& found) {
  const test::Tplacedtables before = test::tablesbyplace(exact), after = test::tablesbyplace(decimal);
  std::vector<test::Tplacedtables> othertables;
  for (const Tshownwindow* w : others) othertables.push_back(w ? test::tablesbyplace(*w) : test::Tplacedtables{});
  for (const auto& [where, table] : after)
    if (!tableat(before, where))
      found.push_back({QStringLiteral("table"), decimal.title, where, QStringLiteral("not shown on the exact sheet")});
  for (const auto& [where, table] : before) {
    const test::Tshowntable* shown = tableat(after, where);
    if (!shown || shown->cells.size() != table->cells.size()) {
      found.push_back({QStringLiteral("table"), decimal.title, where,
                       shown
                           ? QStringLiteral("%1 cells instead of %2").arg(shown->cells.size()).arg(table->cells.size())
                           : QStringLiteral("missing")});
      continue;
    }
    std::vector<const test::Tshowntable*> witnesses;
    for (const auto& tables : othertables)
      if (const test::Tshowntable* w = tableat(tables, where); w && w->cells.size() == table->cells.size())
        witnesses.push_back(w);
    if (witnesses.size() < othertables.size()) continue;
    for (qsizetype i = 0; i < table->cells.size(); ++i) {
      QStringList othercells;
      for (const test::Tshowntable* w : witnesses) othercells.append(w->cells[i]);
      celldifferences(table->cells[i], othercells, shown->cells[i],
                      where + QStringLiteral(" | ") + table->names.value(i), decimal.title, found);
    }
  }
  const std::size_t graphs = std::min(exact.graphs.size(), decimal.graphs.size());
  for (std::size_t g = 0; g < graphs; ++g)
    if (exact.graphs[g].datadrawn != decimal.graphs[g].datadrawn)
      found.push_back({QStringLiteral("graph"), decimal.title, decimal.graphs[g].where,
                       decimal.graphs[g].datadrawn ? QStringLiteral("data drawn") : QStringLiteral("no data drawn")});
}

std::vector<Tdifference> differences(const Tshownrun& exact, const std::vector<Tshownrun>& otherexact,
                                     const Tshownrun& decimal, const Tawkwardsheet& decimalsheet,
                                     const Tmenucommand& command) {
  std::vector<Tdifference> found = runfaults(decimal, decimalsheet);
  boxdifferences(exact, decimal, command, found);
  for (const Tshownwindow& w : decimal.windows)
    if (!exact.find(w.name)) found.push_back({QStringLiteral("window"), w.title, w.name, {}});
  for (const Tshownwindow& w : exact.windows) {
    const Tshownwindow* shown = decimal.find(w.name);
    if (!shown) {
      found.push_back({QStringLiteral("no window"), w.title, w.name, {}});
      continue;
    }
    std::vector<const Tshownwindow*> others;
    for (const Tshownrun& run : otherexact) others.push_back(run.find(w.name));
    windowdifferences(w, others, *shown, found);
  }
  return found;
}

// A family of sheets cut to a selection's shape.
struct Tpasscase {
  int family;
  Tselectionshape shape;
};
// The constant column alone, with the other columns, and with the second
// column and the groups; the identical groups with all columns and with two.
const Tpasscase passcases[] = {{0, Tselectionshape::allcolumns},
                               {0, Tselectionshape::onecolumn},
                               {0, Tselectionshape::twocolumns},
                               {1, Tselectionshape::allcolumns},
                               {1, Tselectionshape::twocolumns}};

class ConstantPass : public test::SheetSweepTest, public ::testing::WithParamInterface<int> {
 protected:
  ConstantPass() : SheetSweepTest(commandbound) {}
};

TEST_P(ConstantPass, DecimalsAnswerAsExactValuesDo) {
  const Tpasscase& pass = passcases[GetParam()];
  const Tsheetfamily& family = families()[pass.family];
  const Tawkwardsheet exact = test::shaped(family.exact, pass.shape);
  const auto shapedall = [&](const std::vector<Tawkwardsheet>& sheets) {
    std::vector<Tawkwardsheet> cut;
    for (const Tawkwardsheet& sheet : sheets) cut.push_back(test::shaped(sheet, pass.shape));
    return cut;
  };
  const std::vector<Tawkwardsheet> otherexact = shapedall(family.otherexact), decimals = shapedall(family.decimals);
  const std::string shapename = test::shapename(pass.shape).toStdString();
  int commands = 0;
  for (const Tmenucommand& command : test::boundcommands()) {
    const Tshownrun before = runafresh(command, exact);
    std::vector<Tshownrun> witnesses;
    for (const Tawkwardsheet& sheet : otherexact) witnesses.push_back(runafresh(command, sheet));
    int found = 0;
    const auto report = [&](const Tawkwardsheet& sheet, const std::vector<Tdifference>& differences) {
      for (const Tdifference& d : differences) {
        if (isprescribed(d.window, family.name, d.kind, d.what)) continue;
        std::printf("HIT\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", command.handler.toUtf8().constData(),
                    sheet.name.toUtf8().constData(), shapename.c_str(), d.kind.toUtf8().constData(),
                    d.window.toUtf8().constData(), d.what.toUtf8().constData(), d.detail.toUtf8().constData());
        ++found;
      }
    };
    report(exact, runfaults(before, exact));
    for (const Tawkwardsheet& sheet : decimals)
      report(sheet, differences(before, witnesses, runafresh(command, sheet), sheet, command));
    ++commands;
    if (found > 0)
      ADD_FAILURE() << command.caption.toStdString() << ": " << found
                    << " faults or differences on decimal sheets, listed above";
  }
  std::printf("COMMANDS\t%s\t%s\t%d\n", family.name, shapename.c_str(), commands);
}

std::string testname(const ::testing::TestParamInfo<int>& info) {
  const Tpasscase& pass = passcases[info.param];
  std::string name;
  for (QChar ch : QString::fromLatin1(families()[pass.family].name) + u' ' + test::shapename(pass.shape))
    name += ch == u' ' ? '_' : char(ch.unicode());
  return name;
}

// One test, and one ctest entry, per family and selection.
INSTANTIATE_TEST_SUITE_P(EveryFamily, ConstantPass, ::testing::Range(0, int(std::size(passcases))), testname);

// A cell of a decimal sheet against the exact sheets': a number that the
// exact sheets print alike must read alike, one that they print otherwise
// is free, and a text around the numbers must read the same.
TEST(ConstantPassChecks, CompareACellWithTheExactSheets) {
  const struct {
    const char* exact;
    QStringList others;
    const char* decimal;
    const char* kind;  // of the difference found, empty for none
  } cases[] = {
      {"0", {"0", "0"}, "1.1E-16", "number"},  // a residue where exact arithmetic has 0
      {"0", {"0", "0"}, "0.000", ""},
      {"0.5", {"0.0625", "0.75"}, "0.7", ""},  // the constant's own value
      {"1", {"0.5"}, "5", ""},                 // "1" and "0.5" are not printed alike
      {"3.5 (0.2)", {"3.5 (0.2)"}, "3.5 (0.4)", "number"},
      {"3.5 (0.2)", {"3.5 (0.2)"}, "3.5 (0.19)", ""},  // within the digits printed
      {"NA", {"NA"}, "0", "text"},
      {"> 1E308", {"> 1E308"}, "> 1E308", ""},
  };
  for (const auto& c : cases) {
    std::vector<Tdifference> found;
    celldifferences(QString::fromLatin1(c.exact), c.others, QString::fromLatin1(c.decimal), QStringLiteral("t"),
                    QStringLiteral("w"), found);
    EXPECT_EQ(found.empty() ? QString() : found[0].kind, QString::fromLatin1(c.kind)) << c.exact << " " << c.decimal;
  }
}

}  // namespace
}  // namespace vemra
