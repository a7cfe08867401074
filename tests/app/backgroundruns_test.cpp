// Windows whose computation runs on the background task, each opened by its
// command on a small sheet: the command returns with the window busy and the
// results not yet handed back, so the interface thread stays free, and the
// results arrive with the hand-back, without a box.

#include <QApplication>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <kit/windowkit.h>

#include "../support/programfixture.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

// The windows that compute on their command, with the columns they take.
struct Tbackgroundcommand {
  const char* handler;
  int columns;
};

const Tbackgroundcommand backgroundcommands[] = {
    {"MenuItemComparedivClick", 2}, {"MenuItemDivindClick", 3},     {"MenuItemSQSClick", 3},
    {"MenuItemBivarClick", 2},      {"MenuItemCorrClick", 3},       {"MenuUnisummaryClick", 3},
    {"MenuItemQuadratcountsClick", 1}, {"MenuItemPointeventsClick", 1}, {"MenuItemCircOneClick", 1},
};

// The busy states of the program's windows that are computing.
int busywindows() {
  int busy = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    for (const Tbusystate* state : w->findChildren<Tbusystate*>()) busy += state->processing();
  return busy;
}

class BackgroundRuns : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
};

TEST_F(BackgroundRuns, TheCommandReturnsWhileItsWorkRuns) {
  filldata(0, QStringLiteral("a"), {"1", "2", "3", "5", "8", "13", "21", "34"});
  filldata(1, QStringLiteral("b"), {"4", "9", "2", "7", "3", "12", "5", "6"});
  filldata(2, QStringLiteral("c"), {"3", "1", "4", "1", "5", "9", "2", "6"});
  for (const Tbackgroundcommand& c : backgroundcommands) {
    SCOPED_TRACE(c.handler);
    selectdata(0, c.columns - 1, 8);
    ASSERT_TRUE(runcommand(QString::fromLatin1(c.handler)));
    EXPECT_GT(busywindows(), 0);
    ASSERT_TRUE(test::finishwork(60000));
    EXPECT_EQ(busywindows(), 0);
    EXPECT_TRUE(scope.dialogs.shown().empty()) << scope.dialogs.shown().front().text.toStdString();
    scope.dialogs.clear();
  }
}

}  // namespace
}  // namespace vemra
