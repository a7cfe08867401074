// Every command of the analysis and plot menus issued again and again, as a
// script loop of "clickmenu(...); sleep(1)" issues it: the command, one pass
// of the event loop, a millisecond's wait with the event loop running, and
// the command again, whether the window it opened is computing, has just
// finished or is idle. The program must survive every command and end every
// run it began.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include <analyses/univariate/contingencyUnit.h>
#include <app/menutable.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/codeeditor.h>
#include <platform/markuptext.h>
#include <scripting/scriptUnit.h>
#include <scripting/scriptoutputUnit.h>

#include "../support/awkwardsheets.h"
#include "../support/commandsweep.h"
#include "../support/commandwatch.h"
#include "../support/everycommand.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

using Tclock = std::chrono::steady_clock;

// How often each command is issued.
constexpr int repeats = 150;
// The longest the repeats of one command may take before they count as
// hung; generous for a loaded machine.
constexpr std::chrono::seconds commandbound{120};
// The shares of the commands, each one test (and one ctest entry).
constexpr int shares = 6;

// The menus whose commands open analysis and plot windows.
const char* const repeatedmenus[] = {"Plot",       "Univariate", "Multivariate", "Model",       "Diversity",
                                     "Timeseries", "Geometry",   "Stratigraphy"};

bool isrepeatedmenu(const char* caption) {
  for (const char* menu : repeatedmenus)
    if (qstrcmp(menu, caption) == 0) return true;
  return false;
}

// The bound commands of those menus, in menu order.
std::vector<test::Tmenucommand> repeatedcommands() {
  std::vector<test::Tmenucommand> commands;
  bool inmenu = false;
  for (const Tmenuentry& e : menutable()) {
    if (e.level == 0) inmenu = isrepeatedmenu(e.caption);
    if (!inmenu || !e.handler) continue;
    const QString handler = QString::fromLatin1(e.handler);
    if (hascommand(handler)) commands.push_back({handler, QString::fromUtf8(e.caption)});
  }
  return commands;
}

// Lets the event loop run for the milliseconds, as the script's sleep does.
void sleepwithevents(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

class RepeatPass : public test::CommandSweepTest {
 protected:
  RepeatPass() : CommandSweepTest(commandbound) {}

  // Issues the command `repeats` times on the example sheet; the seconds it
  // took until every run it began had ended.
  double repeat(const test::Tmenucommand& command) {
    closewindows();
    test::putexample(test::Texampleselection::all);
    mainForm->dirtyflag = false;
    watch_.begin(command.handler + QStringLiteral(" (") + command.caption + QStringLiteral(") issued repeatedly"));
    const Tclock::time_point start = Tclock::now();
    for (int i = 0; i < repeats; ++i) {
      runcommand(command.handler);
      QCoreApplication::processEvents();
      sleepwithevents(1);
    }
    EXPECT_TRUE(test::finishwork(int(std::chrono::milliseconds(commandbound).count())))
        << "still busy " << commandbound.count() << " s after the command was last issued";
    EXPECT_FALSE(computationrunning());
    watch_.end();
    dialogs.clear();
    return std::chrono::duration<double>(Tclock::now() - start).count();
  }

  test::Tcommandwatch watch_{commandbound};
};

class RepeatPassShare : public RepeatPass, public ::testing::WithParamInterface<int> {};

TEST_P(RepeatPassShare, EveryCommandSurvivesBeingIssuedAgainAndAgain) {
  const std::vector<test::Tmenucommand> commands = repeatedcommands();
  ASSERT_GT(commands.size(), 100u);
  const test::Tsharerun done =
      test::runshare(commands, GetParam(), shares, [this](const test::Tmenucommand& c) { return repeat(c); });
  std::printf("REPEATS\tshare %d\t%d commands\tslowest %s (%.1f s)\n", GetParam(), done.ran,
              done.slowest.toUtf8().constData(), done.slowestseconds);
}

INSTANTIATE_TEST_SUITE_P(Shares, RepeatPassShare, ::testing::Range(0, shares));

// The script loop that a user runs on a 2 x 2 table of counts: the
// contingency table issued 300 times, a millisecond apart. The script runs
// to its end and the window shows the table's tests.
TEST_F(RepeatPass, AScriptIssuingTheContingencyTableAgainAndAgainRunsToItsEnd) {
  test::putsheet({QStringLiteral("2 x 2 counts"),
                  {},
                  {{QStringLiteral("A"), QStringLiteral("-"), {QStringLiteral("10"), QStringLiteral("3")}},
                   {QStringLiteral("B"), QStringLiteral("-"), {QStringLiteral("4"), QStringLiteral("12")}}}});
  watch_.begin(QStringLiteral("the contingency table from a script loop"));
  scriptForm->editor()->setPlainText(
      QStringLiteral("var i: integer; begin for i := 1 to 300 do begin clickmenu('CONTINGENCY TABLE'); sleep(1); "
                     "end; textout('done'); end."));
  scriptForm->runscript();
  EXPECT_TRUE(test::finishwork(int(std::chrono::milliseconds(commandbound).count())));
  watch_.end();
  EXPECT_EQ(scriptoutputForm->text().trimmed(), "done");
  const auto* form = findform<TcontingencyForm>(mainForm);
  ASSERT_TRUE(form->arr);
  EXPECT_EQ(form->arr->numrows, 2);
  const QString text = form->contingency_HTMLText->markup();
  EXPECT_TRUE(text.contains(QStringLiteral("Fisher")));
  EXPECT_FALSE(text.contains(QStringLiteral("Processing")) || text.contains(QStringLiteral("Computing")));
}

}  // namespace
}  // namespace vemra
