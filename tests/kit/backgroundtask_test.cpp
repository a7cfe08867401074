#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <new>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <kit/backgroundtask.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>
#include <numerics/parallel.h>
#include <numerics/runpool.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>
#include <platform/uithread.h>

#include "../support/drawingruns.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

class BackgroundTask : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    window = new QWidget(mainForm, Qt::Window);
    button = new QPushButton(window);
    busy = new Tbusystate(window, {button});
    task = new Tbackgroundtask(busy);
    window->show();
  }
  bool waitidle() const {
    return QTest::qWaitFor([this] { return !busy->processing(); }, 600000);
  }
  test::TdialogScope scope;
  QWidget* window = nullptr;
  QPushButton* button = nullptr;
  Tbusystate* busy = nullptr;
  Tbackgroundtask* task = nullptr;
};

// The work runs off the user-interface thread on its snapshot; the result
// comes back on the user-interface thread in one call that ends the busy
// state. Meanwhile a second start is refused and the window stays open.
TEST_F(BackgroundTask, HandsTheResultBackOnTheUserInterfaceThread) {
  QSemaphore release;
  QThread* worker = nullptr;
  QThread* receiver = nullptr;
  int handed = 0;
  int snapshot = 20;  // copied into the work as its snapshot
  ASSERT_TRUE(task->start(
      [snapshot, &release, &worker] {
        worker = QThread::currentThread();
        release.acquire();
        return snapshot + 1;
      },
      [&](int& result) {
        receiver = QThread::currentThread();
        handed = result;
        EXPECT_TRUE(busy->processing());  // ended right after the hand-back
      }));
  EXPECT_TRUE(busy->processing());
  EXPECT_TRUE(task->running());
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(busy->progressbar->maximum(), 0);
  EXPECT_FALSE(task->start([] { return 0; }, [](int&) { FAIL(); }));
  release.release();
  ASSERT_TRUE(waitidle());
  EXPECT_EQ(handed, 21);
  EXPECT_NE(worker, QCoreApplication::instance()->thread());
  EXPECT_EQ(receiver, QCoreApplication::instance()->thread());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(task->running());
  EXPECT_TRUE(window->close());
}

// An exception leaving the work is reported at the hand-back, and the window
// leaves its busy state with nothing handed over.
TEST_F(BackgroundTask, AFailureIsReportedAndEndsTheBusyState) {
  bool handed = false;
  task->start([]() -> int { throw std::runtime_error("Out of range"); }, [&](int&) { handed = true; });
  ASSERT_TRUE(waitidle());
  task->start([]() -> int { throw std::bad_alloc(); }, [&](int&) { handed = true; });
  ASSERT_TRUE(waitidle());
  EXPECT_FALSE(handed);
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Out of range", "Not enough memory for this analysis"}));
  EXPECT_TRUE(button->isEnabled());
}

// A run draws from generators of its own, taken when it starts: what the
// user-interface thread and another thread draw and seed meanwhile leaves its
// draws as they are alone, and what they did stands after the hand-back.
TEST_F(BackgroundTask, ARunDrawsWhatItDrawsAloneWhateverElseDrawsOrSeeds) {
  const std::vector<double> alone = test::seededdraws();
  test::Tpause pause;
  std::vector<double> drawn;
  ASSERT_TRUE(task->start(
      [&] {
        drawn = test::seededdraws([&] { pause.arrive(); });
        return 0;
      },
      [](int&) {}));
  pause.waitarrived();
  test::drawandseedelsewhere();
  const Trandomposition seeded = randomposition();
  const std::uint32_t runtime = runtimeseed();
  pause.resume();
  ASSERT_TRUE(waitidle());
  EXPECT_EQ(drawn, alone);
  EXPECT_TRUE(randomposition() == seeded);
  EXPECT_EQ(runtimeseed(), runtime);
}

// Runs one after another continue one stream: with nothing else drawing
// meanwhile, both generators go on from where the run left them.
TEST_F(BackgroundTask, TheStreamsGoOnFromWhereARunLeftThem) {
  test::seededdraws();
  const Trandomposition seeded = randomposition();
  const std::uint32_t runtime = runtimeseed();
  seedrandom(1);
  setruntimeseed(1);
  ASSERT_TRUE(task->start(
      [] {
        test::seededdraws();
        return 0;
      },
      [](int&) {}));
  ASSERT_TRUE(waitidle());
  EXPECT_TRUE(randomposition() == seeded);
  EXPECT_EQ(runtimeseed(), runtime);
}

// Reporting work shows percentages on the bar, may hide it and may have the
// window show what it knows early; its reports arrive on the user-interface
// thread in the order made, all before the hand-back.
TEST_F(BackgroundTask, ReportsArriveInOrderBeforeTheHandBack) {
  std::vector<int> values, athandback;
  bool hidden = false;
  ASSERT_TRUE(task->startreporting(
      [&values](const Tbackgroundtask::Treporter& report) {
        report.progress(40);
        report.report([&values] {
          EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
          values.push_back(-1);
        });
        report.progress(80);
        report.hidebar();
        return 7;
      },
      [&](int& result) {
        EXPECT_EQ(result, 7);
        athandback = values;
        hidden = !busy->progressbar->isVisible();
      }));
  QObject::connect(busy->progressbar, &QProgressBar::valueChanged, [&](int v) { values.push_back(v); });
  EXPECT_EQ(busy->progressbar->maximum(), 100);
  EXPECT_TRUE(busy->progressbar->isVisible());
  ASSERT_TRUE(waitidle());
  EXPECT_EQ(athandback, (std::vector<int>{40, -1, 80}));
  EXPECT_TRUE(hidden);
}

// A task object destroyed while its work runs waits for the work to return
// and drops the hand-back.
TEST_F(BackgroundTask, ATaskDestroyedMeanwhileWaitsAndHandsNothingBack) {
  std::atomic<bool> returned = false;
  bool handed = false;
  task->start(
      [&returned] {
        QThread::msleep(20);
        returned = true;
        return 1;
      },
      [&](int&) { handed = true; });
  delete task;
  EXPECT_TRUE(returned);
  QCoreApplication::processEvents();
  EXPECT_FALSE(handed);
  EXPECT_FALSE(busy->processing());
}

// Waiting for the work of a task destroyed meanwhile leaves the calls that
// others have queued on the application object alone: what waits for all
// runs to end (quitting the program) is queued there, and still runs.
TEST_F(BackgroundTask, ATaskDestroyedMeanwhileLeavesTheCallsQueuedForOthers) {
  bool queued = false;
  task->start(
      [] {
        QThread::msleep(20);
        return 1;
      },
      [](int&) {});
  QTimer::singleShot(0, QCoreApplication::instance(), [&queued] { queued = true; });
  delete task;
  QCoreApplication::processEvents();
  EXPECT_TRUE(queued);
}

// Work that reports until it is stopped, or for at most 30 s: true when it
// ran out of time. It tells `started` once it runs.
bool workuntilstopped(const Tbackgroundtask::Treporter& report, QSemaphore& started) {
  report.progress(10);
  started.release();
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 30000) {
    report.check();
    QThread::msleep(1);
  }
  return true;
}

// Starts work on the task that reports until it is stopped, and returns once
// it runs; handed tells whether its result came back.
void startuntilstopped(Tbackgroundtask& task, bool& handed) {
  QSemaphore started;
  ASSERT_TRUE(task.startreporting(
      [&started](const Tbackgroundtask::Treporter& report) { return workuntilstopped(report, started); },
      [&handed](bool&) { handed = true; }));
  started.acquire();
}

// "Stop" ends the work at its next check: nothing is handed back, the window
// is idle again with its earlier state, and it closes.
TEST_F(BackgroundTask, StopEndsTheWorkAndHandsNothingBack) {
  bool handed = false;
  startuntilstopped(*task, handed);
  EXPECT_TRUE(busy->stopButton->isVisible());
  busy->stopButton->click();
  EXPECT_TRUE(busy->processing());  // until the work has returned
  ASSERT_TRUE(waitidle());
  QCoreApplication::processEvents();
  EXPECT_FALSE(handed);
  EXPECT_FALSE(busy->stopButton->isVisible());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_TRUE(window->close());
}

// A stopped run leaves a result text that still waits for the window's
// first results saying that the run was stopped; results shown and the
// texts of a window it owns stay as they were.
TEST_F(BackgroundTask, AStoppedFirstRunSaysSoInItsResultTexts) {
  auto* waiting = new TmarkupText(window);
  waiting->setmarkup(QStringLiteral("Computing ..."));
  auto* shown = new TmarkupText(window);
  shown->setmarkup(QStringLiteral("<b>Mean:</b> 2"));
  auto* owned = new TmarkupText(new QWidget(window, Qt::Window));
  owned->setmarkup(QStringLiteral("Computing ..."));
  bool handed = false;
  startuntilstopped(*task, handed);
  busy->stopButton->click();
  ASSERT_TRUE(waitidle());
  EXPECT_EQ(waiting->markup(), "Computation stopped");
  EXPECT_EQ(shown->markup(), "<b>Mean:</b> 2");
  EXPECT_EQ(owned->markup(), "Computing ...");
}

// "Stop" pressed after the work has returned, before its result reaches the
// window, still hands nothing back: the window gets the stop instead.
TEST_F(BackgroundTask, StopBeforeTheHandBackHandsNothingBack) {
  std::atomic<bool> returned = false;
  bool handed = false, stopped = false;
  ASSERT_TRUE(task->startstoppable([&returned](const Tbackgroundtask::Treporter&) { return returned = true; },
                                   [&handed](bool&) { handed = true; }, [&stopped] { stopped = true; }));
  while (!returned) QThread::msleep(1);
  busy->stopButton->click();
  ASSERT_TRUE(waitidle());
  EXPECT_FALSE(handed);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Work without reports cannot be stopped: no "Stop" shows.
TEST_F(BackgroundTask, WorkWithoutReportsShowsNoStop) {
  QSemaphore release;
  task->start([&release] { return release.acquire(), 0; }, [](int&) {});
  EXPECT_FALSE(busy->stopButton->isVisible());
  release.release();
  ASSERT_TRUE(waitidle());
}

// Quitting while a task works stops it and closes the main window once the
// task has returned; its result is dropped.
TEST_F(BackgroundTask, QuittingStopsTheWorkThenCloses) {
  mainForm->show();
  bool handed = false;
  startuntilstopped(*task, handed);
  scope.dialogs.answeryes();
  EXPECT_FALSE(mainForm->close());
  ASSERT_TRUE(QTest::qWaitFor([] { return !mainForm->isVisible(); }, 60000));
  EXPECT_FALSE(handed);
  EXPECT_FALSE(busy->processing());
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")),
            QStringList{"A computation is still running. Quit anyway?"});
}

// The pieces of a run that a test holds: each piece waits in enter() until
// the test opens the way. Should the test never get there (its interface
// thread waiting for the held run), a watchdog opens it after `bound` ms and
// fired() tells. The run's work shares the object, so a test that ends early
// leaves it to the pieces.
class Theldpieces {
 public:
  Theldpieces(int pieces, int bound)
      : pieces_(pieces), watchdog_([this, bound] {
          if (dismissed_.tryAcquire(1, bound)) return;
          fired_ = true;
          open();
        }) {}
  ~Theldpieces() {
    dismissed_.release();
    watchdog_.join();
  }
  void enter() {
    entered_.release();
    way_.acquire();
  }
  // Whether every piece has entered within `wait` ms.
  bool allentered(int wait) { return entered_.tryAcquire(pieces_, wait); }
  void open() {
    if (!opened_.exchange(true)) way_.release(pieces_);
  }
  bool fired() const { return fired_; }

 private:
  const int pieces_;
  QSemaphore entered_, way_, dismissed_;
  std::atomic<bool> opened_ = false, fired_ = false;
  std::thread watchdog_;  // last: it starts once the members it uses are made
};

// What a repaint of a large window does: a translucent fill of a large image
// and a conversion of it, each of which Qt's painting splits into parts that
// it hands to Qt's global pool and waits for.
void paintlarge() {
  QImage image(3000, 3000, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.fillRect(image.rect(), QColor(10, 20, 30, 128));
  painter.end();
  EXPECT_EQ(image.convertToFormat(QImage::Format_RGB16).width(), 3000);
}

// A run that holds every thread of the run pool (its task and the helpers of
// its parallel loop, each piece held) leaves the interface free: its event
// loop turns and its painting completes while the run still holds them.
TEST_F(BackgroundTask, TheInterfacePaintsWhileARunHoldsEveryRunThread) {
  ASSERT_TRUE(QTest::qWaitFor([] { return runpool().activeThreadCount() == 0; }, 60000));
  const int threads = runpool().maxThreadCount();
  const auto held = std::make_shared<Theldpieces>(threads, 60000);
  const auto letgo = qScopeGuard([held] { held->open(); });
  ASSERT_TRUE(task->start(
      [held, threads] {
        parallelfor(0, threads - 1, [&held](std::int64_t) { held->enter(); });
        return 0;
      },
      [](int&) {}));
  ASSERT_TRUE(held->allentered(60000));
  EXPECT_EQ(runpool().activeThreadCount(), threads);
  bool painted = false;
  QTimer::singleShot(0, window, [&painted] {
    paintlarge();
    painted = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&painted] { return painted; }, 600000));
  EXPECT_FALSE(held->fired()) << "the interface waited for the run";
  held->open();
  ASSERT_TRUE(waitidle());
}

// A window that takes a new record at each execute and hands it to the
// continuation of its task's hand-back, as the contingency table does: the
// continuation takes the record of its run (0: it found none).
struct Trecordtaker {
  Trecordtaker(Tbusystate* state, Tbackgroundtask* backgroundtask) : busy(state), task(backgroundtask) {}
  Tbusystate* busy;
  Tbackgroundtask* task;
  std::function<void()> afterhandback;  // what the event loop delivers next, once
  std::unique_ptr<int> pending;
  int made = 0;
  std::vector<int> taken;

  void execute() {
    if (busy->processing()) return;
    pending = std::make_unique<int>(++made);
    task->start([] { return 0; }, [this](int&) {
      busy->whenidle([this] { accept(); });
      if (afterhandback) QTimer::singleShot(0, busy, std::exchange(afterhandback, nullptr));
    });
  }
  void accept() {
    const std::unique_ptr<int> run = std::move(pending);
    taken.push_back(run ? *run : 0);
  }
};

// Two executes that arrive just as a run ends, after its hand-back and
// before its continuation: the window is still busy and refuses them, so
// that the continuation takes the record of its own run; the next execute
// starts a run of its own.
TEST_F(BackgroundTask, TwoExecutesJustAsARunEndsLeaveItsContinuationItsRecord) {
  Trecordtaker window(busy, task);
  window.afterhandback = [&window] {
    window.execute();
    window.execute();
  };
  const auto continued = [&](std::size_t runs) {
    return QTest::qWaitFor([&] { return window.taken.size() >= runs && !busy->processing(); }, 60000);
  };
  window.execute();
  ASSERT_TRUE(continued(1));
  EXPECT_EQ(window.taken, std::vector<int>{1});
  EXPECT_EQ(window.made, 1);
  window.execute();
  ASSERT_TRUE(continued(2));
  EXPECT_EQ(window.taken, (std::vector<int>{1, 2}));
}

const QString closequestion = QStringLiteral("A computation is still running. Stop it and close the window?");

// Closing the window while its task works asks; Yes stops the work and
// closes the window once the work has returned, its result dropped.
TEST_F(BackgroundTask, ClosingTheWindowStopsTheWorkThenClosesIt) {
  bool handed = false;
  startuntilstopped(*task, handed);
  scope.dialogs.answeryes();
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 60000));
  EXPECT_FALSE(handed);
  EXPECT_FALSE(busy->processing());
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")), QStringList{closequestion});
}

// Closing the window while work that cannot be stopped runs: the window
// closes once the work has returned, with nothing of the run shown, neither
// its result nor its failure's box.
TEST_F(BackgroundTask, AClosedWindowsRunShowsNothing) {
  for (const bool fails : {false, true}) {
    QSemaphore release;
    bool handed = false;
    ASSERT_TRUE(task->start(
        [&release, fails] {
          release.acquire();
          if (fails) throw std::runtime_error("Data contains column with zero variance");
          return 1;
        },
        [&handed](int&) { handed = true; }));
    scope.dialogs.answeryes();
    EXPECT_FALSE(window->close());
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 60000)) << fails;
    EXPECT_FALSE(handed) << fails;
    EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")), QStringList{closequestion}) << fails;
    EXPECT_EQ(scope.dialogs.shown().size(), 1) << fails;
    scope.dialogs.clear();
    window->show();
  }
}

// What may happen to the program while a window's task works: the window
// either stays and receives its reports, its messages and its result, or it
// goes, and then its task waits for the work and drops them all. A message
// is a call that the work makes on the user-interface thread and waits for,
// as the dialog service makes one for a box asked for from another thread.
struct Twayout {
  const char* name;
  std::function<void(QWidget* window, test::TscriptedDialogs& dialogs)> happen;
  bool windowgoes;
  QStringList asked;  // the questions the way out asks
};

const QString quitquestion = QStringLiteral("A computation is still running. Quit anyway?");

const Twayout wayouts[] = {
    {"DestroyingTheWindow", [](QWidget* window, test::TscriptedDialogs&) { delete window; }, true, {}},
    {"NotQuittingOnClosingTheMainWindow",
     [](QWidget*, test::TscriptedDialogs& dialogs) {
       dialogs.answerno();
       EXPECT_FALSE(mainForm->close());
     },
     false,
     {quitquestion}},
    {"NotQuittingOnExit",
     [](QWidget*, test::TscriptedDialogs& dialogs) {
       dialogs.answerno();
       runcommand(QStringLiteral("MenuExitClick"));
     },
     false,
     {quitquestion}},
    {"NotClosingTheWindow",
     [](QWidget* window, test::TscriptedDialogs& dialogs) {
       dialogs.answerno();
       EXPECT_FALSE(window->close());
     },
     false,
     {closequestion}},
    {"ProgramEnd", [](QWidget*, test::TscriptedDialogs&) { endprogram(); }, true, {}},
    {"New", [](QWidget*, test::TscriptedDialogs&) { mainForm->MenuNewClick(); }, false, {}},
    {"Open",
     [](QWidget*, test::TscriptedDialogs&) {
       QTemporaryDir folder;
       const QString path = folder.filePath(QStringLiteral("other.dat"));
       mainForm->writeVemra(path);
       mainForm->openfile(path);
       EXPECT_EQ(mainForm->windowTitle(), "other.dat");
     },
     false,
     {}},
};

class BackgroundTaskWayOut : public BackgroundTask, public ::testing::WithParamInterface<Twayout> {};

TEST_P(BackgroundTaskWayOut, TheWindowGetsItsResultOrGoesWithoutIt) {
  QSemaphore reported, latch;
  std::atomic<bool> returned = false;
  bool called = false, toldwindow = false;
  int handed = 0;
  std::vector<int> shown;
  ASSERT_TRUE(task->startreporting(
      [&](const Tbackgroundtask::Treporter& report) {
        report.progress(50);
        reported.release();
        latch.acquire();
        report.report([&toldwindow] { toldwindow = true; });
        onuithread([&called] { called = true; });
        returned = true;
        return 1;
      },
      [&](int& result) { handed = result; }));
  QObject::connect(busy->progressbar, &QProgressBar::valueChanged, [&shown](int v) { shown.push_back(v); });
  reported.acquire();
  if (GetParam().windowgoes) {
    // The work is let go while the window is on its way out.
    std::thread releaser([&latch] {
      QThread::msleep(50);
      latch.release();
    });
    GetParam().happen(window, scope.dialogs);
    releaser.join();
    EXPECT_TRUE(returned);
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
    EXPECT_FALSE(toldwindow);
    EXPECT_EQ(handed, 0);
    EXPECT_TRUE(shown.empty());
  } else {
    GetParam().happen(window, scope.dialogs);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(busy->processing());
    latch.release();
    ASSERT_TRUE(waitidle());
    EXPECT_EQ(handed, 1);
    EXPECT_TRUE(called);
    EXPECT_TRUE(toldwindow);
    EXPECT_EQ(shown, std::vector<int>{50});
  }
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")), GetParam().asked);
  EXPECT_EQ(scope.dialogs.shown().size(), GetParam().asked.size());
}

INSTANTIATE_TEST_SUITE_P(Ways, BackgroundTaskWayOut, ::testing::ValuesIn(wayouts),
                         [](const ::testing::TestParamInfo<Twayout>& info) { return info.param.name; });

// How a window's run ends, and whether the window shows afterwards.
struct Trunend {
  const char* name;
  bool shownbefore;  // the window was in view when the run began
  bool showsitself;  // it shows itself right after beginning the run
  // Starts the run (its work waits for `release`, or for "Stop").
  std::function<void(Tbackgroundtask&, QWidget&, QSemaphore&)> start;
  bool stop;          // "Stop" is pressed during the run
  bool shownafter;
};

const Trunend runends[] = {
    {"ResultsShowIt", false, false,
     [](Tbackgroundtask& task, QWidget& window, QSemaphore& release) {
       task.start([&release] { return release.acquire(), 1; }, [&window](int&) { window.show(); });
     },
     false, true},
    {"ARefusalLeavesItHidden", false, false,
     [](Tbackgroundtask& task, QWidget&, QSemaphore& release) {
       task.start([&release] { return release.acquire(), 1; },
                  [](int&) { dialogs().showerror(QStringLiteral("Refused")); });
     },
     false, false},
    {"AFailureLeavesItHidden", false, false,
     [](Tbackgroundtask& task, QWidget& window, QSemaphore& release) {
       task.start(
           [&release]() -> int {
             release.acquire();
             throw std::runtime_error("Out of range");
           },
           [&window](int&) { window.show(); });
     },
     false, false},
    {"AStopLeavesItHidden", false, false,
     [](Tbackgroundtask& task, QWidget& window, QSemaphore&) {
       task.startstoppable(
           [](const Tbackgroundtask::Treporter& report) {
             for (;;) {
               report.check();
               QThread::msleep(1);
             }
             return 1;
           },
           [&window](int&) { window.show(); });
     },
     true, false},
    {"AWindowInViewBeforeStays", true, false,
     [](Tbackgroundtask& task, QWidget&, QSemaphore& release) {
       task.start(
           [&release]() -> int {
             release.acquire();
             throw std::runtime_error("Out of range");
           },
           [](int&) {});
     },
     false, true},
    {"AWindowThatShowsItselfStays", false, true,
     [](Tbackgroundtask& task, QWidget&, QSemaphore& release) {
       task.start([&release] { return release.acquire(), 1; }, [](int&) {});
     },
     false, true},
};

void PrintTo(const Trunend& end, std::ostream* out) { *out << end.name; }

class BackgroundTaskShowing : public BackgroundTask, public ::testing::WithParamInterface<Trunend> {};

// A window out of view shows while its run goes on, with its progress and
// "Stop" in view; at the hand-back it shows only as it would have without
// the run's showing: a first run that is refused, fails or is stopped leaves
// it hidden again, and a window in view before the run stays.
TEST_P(BackgroundTaskShowing, AWindowShowsWhileItsRunGoesOn) {
  const Trunend& end = GetParam();
  window->setVisible(end.shownbefore);
  QSemaphore release;
  end.start(*task, *window, release);
  if (end.showsitself) window->show();
  EXPECT_FALSE(!end.shownbefore && !end.showsitself && window->isVisible()) << "shows before the event loop turns";
  EXPECT_TRUE(QTest::qWaitFor([this] { return window->isVisible(); }));
  EXPECT_TRUE(busy->progressbar->isVisible());
  if (end.stop)
    busy->stopButton->click();
  else
    release.release();
  ASSERT_TRUE(waitidle());
  QCoreApplication::processEvents();
  EXPECT_EQ(window->isVisible(), end.shownafter);
}

INSTANTIATE_TEST_SUITE_P(Ends, BackgroundTaskShowing, ::testing::ValuesIn(runends),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemra
