// Every command of the main menu on selections that hold columns of each
// kind a sheet knows beside its numbers: a "String" column of words or of
// numbers, a lone "Group" column, an empty column beside a "Group" column,
// and columns typed "Ordinal", "Nominal", "Binary", "Switch" or with a type
// the program does not know. No command may end the program or hang on them
// (the sweep's watch), and where a command answers the example sheet with a
// window, a message or values written into the sheet, it answers these so
// too: a result, or a refusal that says why.

#include <gtest/gtest.h>

#include <chrono>

#include <app/mainUnit.h>

#include "../support/awkwardsheets.h"
#include "../support/everycommand.h"
#include "../support/sheetsweep.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

using test::Tawkwardsheet;
using test::Tmenucommand;
using test::Tsheetcolumn;

constexpr std::chrono::seconds commandbound{30};

// A column of the example sheet's length: the cells given, again and again.
Tsheetcolumn kindcolumn(const QString& name, const QString& type, const QStringList& cells) {
  Tsheetcolumn column{name, type, {}};
  const qsizetype rows = test::examplesheet().columns[0].cells.size();
  for (qsizetype r = 0; r < rows; ++r) column.cells.append(cells[r % cells.size()]);
  return column;
}

// The example sheet with the column put first (so that the windows of one
// or two columns meet it), all its columns or only the column and the
// sheet's first numeric column selected.
Tawkwardsheet withfirst(const QString& name, const Tsheetcolumn& column, bool allcolumns) {
  Tawkwardsheet sheet = test::examplesheet();
  sheet.name = name;
  if (!allcolumns) sheet.columns.resize(1);
  sheet.columns.insert(sheet.columns.begin(), column);
  return sheet;
}

// A sheet of the columns alone.
Tawkwardsheet only(const QString& name, const std::vector<Tsheetcolumn>& columns) { return {name, {}, columns}; }

std::vector<Tawkwardsheet> kindsheets() {
  const Tsheetcolumn words = kindcolumn(QStringLiteral("AirBags"), QStringLiteral("String"),
                                        {"None", "Driver only", "Driver & Passenger", "None"});
  const Tsheetcolumn numbers = kindcolumn(QStringLiteral("Run"), QStringLiteral("String"), {"1", "2", "3", "4", "5"});
  const Tsheetcolumn group = kindcolumn(QStringLiteral("g"), QStringLiteral("Group"), {"a", "b", "a"});
  const Tsheetcolumn empty{QStringLiteral("x"), QStringLiteral("-"), {}};
  std::vector<Tawkwardsheet> sheets{
      withfirst(QStringLiteral("a String column of words and a column of numbers"), words, false),
      withfirst(QStringLiteral("a String column of words and the example sheet"), words, true),
      withfirst(QStringLiteral("a String column of numbers and a column of numbers"), numbers, false),
      withfirst(QStringLiteral("a String column of numbers and the example sheet"), numbers, true),
      only(QStringLiteral("a String column alone"), {words}),
      only(QStringLiteral("a lone Group column"), {group}),
      only(QStringLiteral("an empty column beside a Group column"), {empty, group}),
  };
  // A Group, a String and a numeric column, as in an experiment's record of
  // its runs.
  Tawkwardsheet runs = only(QStringLiteral("a Group, a String and a numeric column"),
                            {kindcolumn(QStringLiteral("Expt"), QStringLiteral("Group"), {"1", "2", "3", "4", "5"}),
                             numbers, test::examplesheet().columns[0]});
  sheets.push_back(runs);
  const char* types[] = {"Ordinal", "Nominal", "Binary", "Switch", "Unit"};
  for (const char* type : types) {
    const QString kind = QString::fromLatin1(type);
    const QStringList cells = kind == QLatin1String("Ordinal")   ? QStringList{"1", "2", "3", "2", "5"}
                              : kind == QLatin1String("Nominal") ? QStringList{"3", "1", "2"}
                                                                 : QStringList{"0", "1", "1", "0"};
    sheets.push_back(withfirst(QStringLiteral("a %1 column and the example sheet").arg(kind),
                               kindcolumn(kind, kind, cells), true));
  }
  return sheets;
}

const std::vector<Tawkwardsheet>& sheets() {
  static const std::vector<Tawkwardsheet> all = kindsheets();
  return all;
}

class ColumnKindPass : public test::SheetSweepTest, public ::testing::WithParamInterface<int> {
 protected:
  ColumnKindPass() : SheetSweepTest(commandbound) {}

  // Whether the command, run on the sheet in fresh windows, showed a window
  // or a message, or wrote its result into the sheet.
  bool answers(const Tmenucommand& command, const Tawkwardsheet& sheet) {
    closewindows();
    runonsheet(command, sheet);
    const bool shown = !test::shownwindows().empty() || mainForm->dirtyflag;
    return !runboxes().isEmpty() || shown;
  }
};

TEST_P(ColumnKindPass, EveryCommandAnswersWithAResultOrARefusal) {
  const Tawkwardsheet& sheet = sheets()[std::size_t(GetParam())];
  const Tawkwardsheet example = test::examplesheet();
  int commands = 0;
  for (const Tmenucommand& command : test::boundcommands()) {
    if (!answers(command, example)) continue;
    ++commands;
    if (!answers(command, sheet))
      ADD_FAILURE() << command.caption.toStdString() << " shows neither a window nor a message on "
                    << sheet.name.toStdString();
  }
  std::printf("COMMANDS\t%s\t%d\n", sheet.name.toUtf8().constData(), commands);
}

std::string testname(const ::testing::TestParamInfo<int>& info) {
  return test::testidentifier(sheets()[std::size_t(info.param)].name);
}

// One test, and one ctest entry, per sheet.
INSTANTIATE_TEST_SUITE_P(EveryKind, ColumnKindPass, ::testing::Range(0, int(sheets().size())), testname);

}  // namespace
}  // namespace vemra
