// Stop pressed in every command's run, as a user presses it: each bound
// command on a sheet large enough to reach its progress reports (500 rows of
// ten numeric columns and a group column), "Compute" and its kind pressed
// where the window has them, and "Stop" pressed whenever a run shows it, a
// little after the run began so that the stop meets the computation itself
// and not only its first report. The program must survive every stop, every
// stopped run must end, no work may still run on the run pool a few
// seconds after the last stop, and no window whose run was stopped may
// still say "Computing ..." as if a run went on.

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include <app/mainUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <numerics/runpool.h>
#include <platform/markuptext.h>

#include "../support/awkwardsheets.h"
#include "../support/commandsweep.h"
#include "../support/commandwatch.h"
#include "../support/everycommand.h"
#include "../support/programfixture.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

using Tclock = std::chrono::steady_clock;

// The longest a command may take before it counts as hung, its stops
// included: ten times the slowest (17 s with 8 cores at load 35).
constexpr std::chrono::seconds commandbound{180};
// How long a stopped run may go on after its stop, and the pool's threads
// after the windows' runs have ended: ten times the longest (0.5 s with 8
// cores at load 35).
constexpr std::chrono::seconds stopbound{5};
// How long a run goes before "Stop" is pressed: past its first report, into
// its computation.
constexpr std::chrono::milliseconds stopdelay{150};
// The shares of the commands, each one test (and one ctest entry).
constexpr int shares = 8;

// 500 rows of ten numeric columns with one decimal, all above 0 (counts and
// abundances too), and a group column of "a" and "b".
test::Tawkwardsheet stoppasssheet() {
  test::Tawkwardsheet sheet{QStringLiteral("500 rows"), {}, {}};
  std::uint32_t state = 12345;
  for (int c = 1; c <= 10; ++c) {
    test::Tsheetcolumn column{QStringLiteral("V%1").arg(c), QStringLiteral("-"), {}};
    for (int r = 0; r < 500; ++r) {
      state = state * 1664525u + 1013904223u;
      column.cells << QString::number(1 + (state >> 8) % 1000 / 10.0);
    }
    sheet.columns.push_back(column);
  }
  test::Tsheetcolumn group{QStringLiteral("Group"), QStringLiteral("Group"), {}};
  for (int r = 0; r < 500; ++r) group.cells << (r % 2 ? QStringLiteral("a") : QStringLiteral("b"));
  sheet.columns.push_back(group);
  return sheet;
}

// Presses "Stop" of every run that shows it once the run has gone on for
// stopdelay, polling the windows' busy states from the event loop (in the
// runs' own progress reports too), and measures how long each stopped run
// goes on after its stop.
class Tstoppresser {
 public:
  Tstoppresser() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }
  int stops() const { return stops_; }
  // The windows whose runs were stopped, as long as they are open.
  std::vector<QWidget*> stoppedwindows() const {
    std::vector<QWidget*> windows;
    for (const QPointer<QWidget>& w : stoppedwindows_)
      if (w && std::find(windows.begin(), windows.end(), w.data()) == windows.end()) windows.push_back(w);
    return windows;
  }
  // The longest time a stopped run went on after its stop.
  Tclock::duration longestafterstop() const { return longest_; }
  void clear() {
    stops_ = 0;
    longest_ = {};
    begun_.clear();
    stopped_.clear();
    stoppedwindows_.clear();
  }

  void poll() {
    const Tclock::time_point now = Tclock::now();
    for (auto s = stopped_.begin(); s != stopped_.end();)
      if (!s->first || !s->first->processing()) {
        longest_ = std::max(longest_, now - s->second);
        s = stopped_.erase(s);
      } else {
        ++s;
      }
    for (QWidget* w : QApplication::topLevelWidgets())
      for (Tbusystate* state : w->findChildren<Tbusystate*>()) {
        if (!state->processing()) {
          begun_.erase(state);
          continue;
        }
        const Tclock::time_point begun = begun_.try_emplace(state, now).first->second;
        QPushButton* stop = state->stopButton;
        if (now - begun < stopdelay || !stop->isVisible() || !stop->isEnabled()) continue;
        stop->click();
        ++stops_;
        stopped_.emplace_back(state, now);
        stoppedwindows_.emplace_back(qobject_cast<QWidget*>(state->parent()));
      }
  }

 private:
  QTimer timer_;
  std::map<const Tbusystate*, Tclock::time_point> begun_;
  std::vector<std::pair<QPointer<Tbusystate>, Tclock::time_point>> stopped_;
  std::vector<QPointer<QWidget>> stoppedwindows_;
  int stops_ = 0;
  Tclock::duration longest_{};
};

// The result texts of the window that still say "Computing ...", as its
// first run left them.
int waitingtexts(const QWidget* window) {
  int n = 0;
  for (const TmarkupText* text : window->findChildren<TmarkupText*>())
    n += text->window() == window && text->markup() == QLatin1String("Computing ...");
  return n;
}

// Whether all work has ended: no window busy, no thread of the run pool active.
bool idle() { return !computationrunning() && runpool().activeThreadCount() == 0; }

// Waits until idle, up to the deadline.
bool waitidle(Tclock::time_point deadline) {
  while (!idle()) {
    if (Tclock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

class StopPass : public test::CommandSweepTest, public ::testing::WithParamInterface<int> {
 protected:
  StopPass() : CommandSweepTest(commandbound) {}

  // Runs the command with its stops; the seconds it took.
  double run(const test::Tmenucommand& command, const test::Tawkwardsheet& sheet) {
    closewindows();
    test::putsheet(sheet);
    mainForm->dirtyflag = false;
    presser_.clear();
    watch_.begin(command.handler + QStringLiteral(" (") + command.caption + QStringLiteral(") with Stop pressed"));
    const Tclock::time_point start = Tclock::now();
    runcommand(command.handler);
    QCoreApplication::processEvents();
    test::presscompute(int(std::chrono::milliseconds(commandbound).count()));
    EXPECT_TRUE(test::finishwork(int(std::chrono::milliseconds(commandbound).count())))
        << "still busy " << commandbound.count() << " s after the command began";
    presser_.poll();
    const double afterstop = std::chrono::duration<double>(presser_.longestafterstop()).count();
    EXPECT_LE(afterstop, double(stopbound.count())) << "a stopped run went on " << afterstop << " s after its Stop";
    if (presser_.stops() > 0) {
      EXPECT_TRUE(waitidle(Tclock::now() + stopbound))
          << "work still runs on the pool " << stopbound.count() << " s after the windows' runs ended ("
          << runpool().activeThreadCount() << " threads active)";
      std::printf("STOPPED\t%s\t%d stops\tlongest run after its stop %.2f s\n", command.caption.toUtf8().constData(),
                  presser_.stops(), afterstop);
      for (const QWidget* w : presser_.stoppedwindows())
        EXPECT_EQ(waitingtexts(w), 0) << w->windowTitle().toStdString() << ": a stopped run left \"Computing ...\"";
    } else {
      waitidle(Tclock::now() + commandbound);
    }
    const double seconds = std::chrono::duration<double>(Tclock::now() - start).count();
    // Long work that showed no Stop, for the log.
    if (presser_.stops() == 0 && seconds > 2)
      std::printf("NOSTOP\t%s\t%.1f s\n", command.caption.toUtf8().constData(), seconds);
    watch_.end();
    stopped_ += presser_.stops() > 0;
    return seconds;
  }

  int stopped_ = 0;  // the commands whose runs were stopped

 private:
  test::Tcommandwatch watch_{commandbound};
  Tstoppresser presser_;
};

TEST_P(StopPass, EveryStopEndsItsRunAndTheProgramGoesOn) {
  const test::Tawkwardsheet sheet = stoppasssheet();
  const test::Tsharerun done = test::runshare(test::boundcommands(), GetParam(), shares,
                                              [&](const test::Tmenucommand& c) { return run(c, sheet); });
  std::printf("STOPS\tshare %d\t%d commands\t%d stopped\tslowest %s (%.1f s)\n", GetParam(), done.ran, stopped_,
              done.slowest.toUtf8().constData(), done.slowestseconds);
}

INSTANTIATE_TEST_SUITE_P(Shares, StopPass, ::testing::Range(0, shares));

}  // namespace
}  // namespace vemra
