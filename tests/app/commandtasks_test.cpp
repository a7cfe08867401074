// The menu table's declarations of the commands that do their work on the
// interface thread: every other command starts its work on a window's
// background task, and a declared one gives its reason.

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <app/mainUnit.h>
#include <app/menutable.h>
#include <kit/commands.h>
#include <kit/taskstarts.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>

#include "../support/commandselections.h"
#include "../support/everycommand.h"
#include "../support/heldruns.h"
#include "../support/programfixture.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

constexpr int runlimitms = 600000;

class CommandTasks : public test::ProgramTest {
 protected:
  // What goes wrong for the user once the command has begun its run on one
  // of its selections (nothing when it begins none): a window busy out of
  // view, or the command given again meanwhile not bringing its busy window
  // to the front.
  static QStringList runfaults(const QString& handler) {
    for (const test::Tcommandselection& selection : test::commandselections()) {
      selection.put();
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
  static void closewindows() {
    for (QWidget* w : test::shownwindows())
      if (const QPointer<QWidget> window(w); window) window->close();
    QCoreApplication::processEvents();
  }
};

TEST_F(CommandTasks, EveryCommandNotDeclaredStartsItsWorkOnATask) {
  mainForm->dirtyflag = true;  // so that "New" asks, and is declined
  test::TcomputingDialogs computing;
  Tdialogs* previous = setdialogs(&computing);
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
    const bool started = test::startsatask(handler, runlimitms);
    if (!declared && !started) withouttask << caption;
    if (declared && started) declaredwithtask << caption;
  }
  setdialogs(previous);
  EXPECT_EQ(withouttask, QStringList()) << "commands that start no task and are not declared in the menu table";
  EXPECT_EQ(declaredwithtask, QStringList()) << "commands declared to stay on the interface thread that start a task";
}

// Every window shows while its run goes on, so that the user sees its
// progress and can reach its "Stop"; every command given again meanwhile
// brings its window to the front. (Reconstruction from CABFAC asks for a
// file first: its test opens one.)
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
    for (const QString& fault : runfaults(handler)) faults << caption + QStringLiteral(": ") + fault;
  }
  setdialogs(previous);
  EXPECT_EQ(faults, QStringList());
}

}  // namespace
}  // namespace vemra
