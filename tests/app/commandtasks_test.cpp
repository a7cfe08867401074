// The menu table's declarations of the commands that do their work on the
// interface thread: every other command starts its work on a window's
// background task, and a declared one gives its reason.

#include <gtest/gtest.h>

#include <app/mainUnit.h>
#include <app/menutable.h>
#include <kit/commands.h>
#include <platform/dialogs.h>

#include "../support/commandselections.h"
#include "../support/everycommand.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

constexpr int runlimitms = 600000;

using CommandTasks = test::ProgramTest;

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

}  // namespace
}  // namespace vemra
