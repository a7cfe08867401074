// The menu table's declarations of the commands that do their work on the
// interface thread: every other command starts its work on a window's
// background task, and a declared one gives its reason.

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <app/mainUnit.h>
#include <app/menutable.h>
#include <kit/commands.h>
#include <kit/taskstarts.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <sheet/sheetlayout.h>

#include "../analyses/clustering/phylotrees.h"
#include "../support/awkwardsheets.h"
#include "../support/everycommand.h"
#include "../support/heldruns.h"
#include "../support/programfixture.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

constexpr int runlimitms = 600000;

// The windows that refuse every selection of the example sheet ask for more
// rows or columns than it has: the landmark and outline windows, and the
// transforms of at least 32 values. This sheet has forty rows of twenty
// columns of scattered positive values, taken as one column (a series), two
// (times and values), 7 columns (a size and x-y pairs or x-y-z triples), 8
// (four x-y points) or all 20 (ten x-y points).
constexpr int widecolumns = 20;
constexpr int widerows = 40;
constexpr int widewidths[] = {1, 2, 7, 8, widecolumns};

void putwide(int width) {
  test::Tawkwardsheet sheet{QStringLiteral("wide"), {}, {}};
  for (int c = 0; c < widecolumns; ++c) {
    test::Tsheetcolumn column{QStringLiteral("C%1").arg(c + 1), QStringLiteral("-"), {}};
    for (int r = 0; r < widerows; ++r)
      column.cells << QString::number((r * 7 + c * 13) % 17 + 0.5 * c + 0.01 * r + 1);
    sheet.columns.push_back(column);
  }
  test::putsheet(sheet);
  mainForm->mainGrid->setselection({firstdatacol, firstdatarow, firstdatacol + width - 1, firstdatarow + widerows - 1});
}

// The classifiers take the rows whose group is unknown ("?"), the
// comparative methods a tree of the rows in the tree collection: the example
// sheet with its last rows' group unknown, and a ladder tree of its rows
// (taxa 1, 2, ... in row order) added to the collection once.
void putclassified() {
  test::Tawkwardsheet sheet = test::examplesheet();
  QStringList& groups = sheet.columns.back().cells;
  for (int r = static_cast<int>(groups.size()) - 3; r < groups.size(); ++r) groups[r] = QStringLiteral("?");
  test::putsheet(sheet);
  if (!mainForm->mainForest->isEmpty()) return;
  QString newick = QStringLiteral("1:1");
  for (int r = 2; r <= groups.size(); ++r)
    newick = QStringLiteral("(%1,%2:1)%3").arg(newick).arg(r).arg(r < groups.size() ? QStringLiteral(":1") : QString());
  mainForm->mainForest->append(test::newicktree(newick.toLatin1().constData()));
}

// The analysis windows that compute on their task but never come to it on
// the example sheet with every question declined: they ask before they
// compute (whether the first column holds the environmental variable, the
// transfer function's file) or refuse every selection of it (no downcore
// samples below the modern ones, not one row for each combination of three
// levels or more). The tests of each window see its run start on the task.
const QStringList askfirstorrefuseexample{
    "Factor analysis (CABFAC)",
    "Modern Analog Technique",
    "Reconstruction from CABFAC",
    "Two-way ANOSIM without replication",
};

class CommandTasks : public test::ProgramTest {
 protected:
  // Whether the command started a background task on the example sheet with
  // one of its selections (the whole sheet first), its compute buttons
  // pressed: the windows that refuse the whole sheet take fewer columns, and
  // those that refuse every selection of it take a wider sheet.
  static bool startsatask(const QString& handler) {
    for (const std::function<void()>& putselection : everyselection())
      if (startsatask(handler, putselection)) return true;
    return false;
  }
  static bool startsatask(const QString& handler, const std::function<void()>& putselection) {
    putselection();
    const std::int64_t before = backgroundtasksstarted();
    runcommand(handler);
    QCoreApplication::processEvents();
    test::presscompute(runlimitms);
    EXPECT_TRUE(test::finishwork(runlimitms)) << handler.toStdString();
    closewindows();
    return backgroundtasksstarted() > before;
  }
  // What goes wrong for the user once the command has begun its run on one
  // of its selections (nothing when it begins none): a window busy out of
  // view, or the command given again meanwhile not bringing its busy window
  // to the front.
  static QStringList runfaults(const QString& handler) {
    for (const std::function<void()>& putselection : everyselection()) {
      putselection();
      const std::int64_t before = backgroundtasksstarted();
      QStringList faults;
      {
        test::Theldruns held;
        runcommand(handler);
        QCoreApplication::processEvents();
        QWidget* window = commandwindow(handler);
        if (window && busy(window)) {
          if (!window->isVisible()) faults << QStringLiteral("busy out of view");
          window->show();  // so that it can come to the front
          EXPECT_TRUE(QTest::qWaitForWindowActive(window));
          mainForm->activateWindow();
          EXPECT_TRUE(QTest::qWaitForWindowActive(mainForm));
          runcommand(handler);
          if (!QTest::qWaitForWindowActive(window, 2000)) faults << QStringLiteral("not raised while busy");
        }
      }
      EXPECT_TRUE(test::finishwork(runlimitms)) << handler.toStdString();
      closewindows();
      if (backgroundtasksstarted() > before) return faults;
    }
    return {};
  }
  static bool busy(const QWidget* window) {
    for (const Tbusystate* state : window->findChildren<Tbusystate*>(Qt::FindDirectChildrenOnly))
      if (state->processing()) return true;
    return false;
  }
  static std::vector<std::function<void()>> everyselection() {
    std::vector<std::function<void()>> selections;
    for (const test::Texampleselection selection : test::exampleselections)
      selections.push_back([selection] { test::putexample(selection); });
    for (const int width : widewidths) selections.push_back([width] { putwide(width); });
    selections.push_back(putclassified);
    return selections;
  }
  static void closewindows() {
    for (QWidget* w : test::shownwindows())
      if (const QPointer<QWidget> window(w); window) window->close();
    QCoreApplication::processEvents();
  }
};

TEST_F(CommandTasks, EveryCommandNotDeclaredStartsItsWorkOnATask) {
  mainForm->dirtyflag = true;  // so that "New" asks, and is declined
  test::TproposingDialogs proposing;
  Tdialogs* previous = setdialogs(&proposing);
  QStringList withouttask, declaredwithtask;
  for (const Tmenuentry& entry : menutable()) {
    if (!entry.handler || qstrcmp(entry.handler, "MenuExitClick") == 0) continue;
    const QString handler = QString::fromLatin1(entry.handler);
    if (!hascommand(handler)) continue;
    const bool declared = entry.oninterface != nullptr;
    if (declared) {
      EXPECT_GT(qstrlen(entry.oninterface), 0u) << entry.caption;
    }
    const QString caption = QString::fromUtf8(entry.caption);
    const bool started = startsatask(handler);
    if (askfirstorrefuseexample.contains(caption) && !started) continue;
    if (!declared && !started) withouttask << caption;
    if (declared && started) declaredwithtask << caption;
  }
  setdialogs(previous);
  EXPECT_EQ(withouttask, QStringList()) << "commands that start no task and are not declared in the menu table";
  EXPECT_EQ(declaredwithtask, QStringList()) << "commands declared to stay on the interface thread that start a task";
}

// The windows that show while their run goes on, so that the user sees its
// progress and can reach its "Stop", though their description shows them
// only with their results. (Reconstruction from CABFAC asks for a file
// first: its test opens one.)
const QStringList showwhilebusy{"Multivariate normality", "SIMPER", "Abundance distribution", "Smoothing spline",
                                "Similarity and distance indices"};

// Those windows show while their run goes on; every command given again
// meanwhile brings its window to the front.
TEST_F(CommandTasks, EveryWindowShowsWhileItsRunGoesOnAndItsCommandRaisesIt) {
  mainForm->dirtyflag = true;  // so that "New" asks, and is declined
  test::TproposingDialogs proposing;
  Tdialogs* previous = setdialogs(&proposing);
  QStringList faults;
  for (const Tmenuentry& entry : menutable()) {
    if (!entry.handler || qstrcmp(entry.handler, "MenuExitClick") == 0 || entry.oninterface) continue;
    const QString handler = QString::fromLatin1(entry.handler);
    if (!hascommand(handler)) continue;
    const QString caption = QString::fromUtf8(entry.caption);
    for (const QString& fault : runfaults(handler))
      if (fault != QLatin1String("busy out of view") || showwhilebusy.contains(caption))
        faults << caption + QStringLiteral(": ") + fault;
  }
  setdialogs(previous);
  EXPECT_EQ(faults, QStringList());
}

}  // namespace
}  // namespace vemra
