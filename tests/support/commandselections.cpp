/*
 * Finds out whether a command starts background work, by running it on prepared selections and
 * comparing the count of started tasks before and after. Each selection pairs a name with a
 * function that sets up the sheet, and that function runs anew before every trial. The dialog
 * overrides answer two particular prompts with fixed replies and pass the rest to
 * TproposingDialogs.
 */
#include "commandselections.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <kit/taskstarts.h>

#include <app/mainUnit.h>
#include <platform/grid.h>
#include <sheet/sheetlayout.h>

#include "../analyses/clustering/phylotrees.h"
#include "awkwardsheets.h"
#include "everycommand.h"
#include "shownresults.h"

namespace vemra::test {
namespace {

constexpr int widecolumns = 20;
constexpr int widerows = 40;
constexpr int widewidths[] = {1, 2, 7, 8, widecolumns};

void putwide(int width) {
  Tawkwardsheet sheet{QStringLiteral("wide"), {}, {}};
  for (int c = 0; c < widecolumns; ++c) {
    Tsheetcolumn column{QStringLiteral("C%1").arg(c + 1), QStringLiteral("-"), {}};
    // The 0.01 * r part stays below 0.4, so rows whose whole parts agree still differ, and no
    // value repeats within a column; the final 1 keeps all of them positive.
    for (int r = 0; r < widerows; ++r)
      column.cells << QString::number((r * 7 + c * 13) % 17 + 0.5 * c + 0.01 * r + 1);
    sheet.columns.push_back(column);
  }
  putsheet(sheet);
  // putsheet has selected all 20 columns; this narrows the selection to the first width of them,
  // while the others stay filled beside it.
  mainForm->mainGrid->setselection({firstdatacol, firstdatarow, firstdatacol + width - 1, firstdatarow + widerows - 1});
}

// The example sheet with the last `rows` cells of a column replaced.
Tawkwardsheet examplewithlast(int column, int rows, const QString& cell) {
  Tawkwardsheet sheet = examplesheet();
  QStringList& cells = sheet.columns[column].cells;
  for (qsizetype r = cells.size() - rows; r < cells.size(); ++r) cells[r] = cell;
  return sheet;
}

void putclassified() {
  const Tawkwardsheet sheet = examplewithlast(static_cast<int>(examplesheet().columns.size()) - 1, 3, "?");
  putsheet(sheet);
  if (!mainForm->mainForest->isEmpty()) return;
  const qsizetype rows = sheet.columns.front().cells.size();
  QString newick = QStringLiteral("1:1");
  // Builds a ladder with one tip per data row: 1:1 becomes (1:1,2:1):1, then ((1:1,2:1):1,3:1):1.
  // The last round leaves out the branch length, as that node is the root.
  for (qsizetype r = 2; r <= rows; ++r)
    newick = QStringLiteral("(%1,%2:1)%3").arg(newick).arg(r).arg(r < rows ? QStringLiteral(":1") : QString());
  mainForm->mainForest->append(newicktree(newick.toLatin1().constData()));
}

void putcalibration() { putsheet(examplewithlast(0, 5, QString())); }

void putunreplicated() {
  Tawkwardsheet sheet{QStringLiteral("unreplicated"), {}, {}};
  for (int c = 0; c < 4; ++c) {
    Tsheetcolumn column{QStringLiteral("x%1").arg(c + 1), QStringLiteral("-"), {}};
    for (int r = 0; r < 9; ++r) column.cells << QString::number((r * 7 + c * 5) % 11 + 0.5 * c + 1);
    sheet.columns.push_back(column);
  }
  Tsheetcolumn first{QStringLiteral("A"), QStringLiteral("Group"), {}}, second{QStringLiteral("B"), QStringLiteral("Group"), {}};
  // A runs aaabbbccc and B xyzxyzxyz, so each of the nine pairs occurs once and no pair has a
  // second value to measure scatter by.
  for (int r = 0; r < 9; ++r) {
    first.cells << QString(QChar(u'a' + r / 3));
    second.cells << QString(QChar(u'x' + r % 3));
  }
  sheet.columns.push_back(first);
  sheet.columns.push_back(second);
  putsheet(sheet);
}

std::vector<Tcommandselection> makeselections() {
  std::vector<Tcommandselection> selections;
  // The examples must come first: once a task has started, startsatask stops at the first
  // selection not marked as one.
  for (const Texampleselection selection : exampleselections)
    selections.push_back({"example " + examplename({selection, 0}), [selection] { putexample(selection); }, true});
  for (const int width : widewidths)
    selections.push_back({"wide " + std::to_string(width), [width] { putwide(width); }});
  selections.push_back({"classified", putclassified});
  selections.push_back({"calibration", putcalibration});
  selections.push_back({"unreplicated", putunreplicated});
  return selections;
}

void closewindows() {
  for (QWidget* w : shownwindows())
    if (const QPointer<QWidget> window(w); window) window->close();
  QCoreApplication::processEvents();
}

bool startsatask(const QString& handler, const Tcommandselection& selection, int timeoutms) {
  selection.put();
  // Counted after put, so that work set off by filling the sheet does not pass for the command's
  // own.
  const std::int64_t before = backgroundtasksstarted();
  runcommand(handler);
  QCoreApplication::processEvents();
  presscompute(timeoutms);
  EXPECT_TRUE(finishwork(timeoutms)) << handler.toStdString() << " on " << selection.name;
  closewindows();
  return backgroundtasksstarted() > before;
}

const QString environmentquestion = QStringLiteral("Does first column contain environmental data?");

}  // namespace

Tanswer TcomputingDialogs::confirmcancel(const QString& question, Tanswer defaultbutton) {
  if (question != environmentquestion) return TproposingDialogs::confirmcancel(question, defaultbutton);
  record("confirmcancel", question);
  return Tanswer::no;
}

bool TcomputingDialogs::opendialog(Tfiledialog& dialog) {
  if (dialog.title != QLatin1String("Open transfer function")) return TproposingDialogs::opendialog(dialog);
  record("open", dialog.title);
  dialog.filename = QStringLiteral(VEMRA_TEST_DATA "/cabfac/transfer_period.txt");
  return true;
}

const std::vector<Tcommandselection>& commandselections() {
  static const std::vector<Tcommandselection> selections = makeselections();
  return selections;
}

bool startsatask(const QString& handler, int timeoutms, bool everyexample) {
  bool started = false;
  for (const Tcommandselection& selection : commandselections()) {
    if (started && !(everyexample && selection.example)) break;
    // The call stands before || so that it runs even when started is already true, as it is for
    // the further examples.
    started = startsatask(handler, selection, timeoutms) || started;
  }
  return started;
}

}  // namespace vemra::test
