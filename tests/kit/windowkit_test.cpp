#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <sheet/sheetlayout.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>
#include <platform/print.h>

#include "../support/helprecorder.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

// A small analysis window built on the kit: the mean of each selected column.
class TdemoForm : public QWidget {
 public:
  explicit TdemoForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    results = new Tresultarea(this);
    table = results->addgrid(QStringLiteral("Means"));
    text = results->addtext(QStringLiteral("Report"));
    results->addpage(new QWidget, QStringLiteral("Plot"), [] {
      QImage picture(8, 6, QImage::Format_ARGB32);
      picture.fill(Qt::red);
      return picture;
    });
    buttons = new Tstandardbuttons(this, results, QStringLiteral("demo.html"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(results);
    layout->addWidget(buttons);
  }

  void execute() {
    TmyarrayP fresh = fetcharray();
    if (!fresh) return;
    if (fresh->numrows < 2) {
      dialogs().showerror(QStringLiteral("At least 2 rows required"));
      return;
    }
    table->setcolcount(fresh->numcolumns + 1);
    table->setrowcount(2);
    table->setcell(0, 1, QStringLiteral("Mean"));
    QString report;
    for (int j = 1; j <= fresh->numcolumns; ++j) {
      double sum = 0;
      for (int i = 1; i <= fresh->numrows; ++i) sum += fresh->arr[i][j];
      const QString mean = mainForm->myfloat(sum / fresh->numrows, 5, 2);
      table->setcell(j, 0, fresh->colnames[j - 1]);
      table->setcell(j, 1, mean);
      report += QStringLiteral("<b>") + markupname(fresh->colnames[j - 1]) + QStringLiteral(":</b><ind x=\"100\">") +
                mean + QStringLiteral("<br>");
    }
    text->setmarkup(report);
    arr = std::move(fresh);
    show();
  }

  TmyarrayP arr;
  Tresultarea* results;
  Tgrid* table;
  TmarkupText* text;
  Tstandardbuttons* buttons;
};

// A window with a busy state whose execute counts its calls.
class TcountingForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcountingForm(QWidget* owner) : QWidget(owner, Qt::Window), busy(new Tbusystate(this, {})) {}
  void execute() {
    ++executes;
    show();
  }
  Tbusystate* busy;
  int executes = 0;
};

class WindowKit : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Tgrid* g = sheet1();
    g->setcell(4, namerow, QStringLiteral("x<y"));
    for (int r = 0; r < 3; ++r) g->setcell(4, firstdatarow + r, QString::number(r + 1));
    g->setselection({4, firstdatarow, 4, firstdatarow + 2});
    demo = new TdemoForm(mainForm);
    demo->execute();
  }
  test::TdialogScope scope;
  TdemoForm* demo = nullptr;
};

// A command that reaches a busy window brings it to the front and leaves its
// run alone; once idle the window executes the command again.
TEST_F(WindowKit, ACommandToABusyWindowRaisesIt) {
  const QString handler = QStringLiteral("TestCountingFormClick");
  registerwindow<TcountingForm>(handler);
  ASSERT_TRUE(runcommand(handler));
  TcountingForm* form = lastform<TcountingForm>(mainForm);
  ASSERT_TRUE(form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  {
    const Tbusystate::Trun run(*form->busy);
    mainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainForm));
    ASSERT_TRUE(runcommand(handler));
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(form->executes, 1);
  }
  ASSERT_TRUE(runcommand(handler));
  EXPECT_EQ(form->executes, 2);
  registercommand(handler, {});
}

TEST_F(WindowKit, CopyTakesTheTabInFront) {
  ASSERT_TRUE(demo->isVisible());
  QClipboard* clipboard = QGuiApplication::clipboard();
  demo->results->setCurrentIndex(0);
  demo->buttons->copyButton->click();
  EXPECT_EQ(clipboard->text(), "\tx<y\r\nMean\t2\r\n");
  demo->results->setCurrentIndex(1);
  demo->buttons->copyButton->click();
  EXPECT_EQ(clipboard->text(), "x<y:\t2\r\n");
  demo->results->setCurrentIndex(2);
  EXPECT_EQ(demo->results->copytext(), "");
  demo->buttons->copyButton->click();
  EXPECT_EQ(clipboard->image().size(), QSize(8, 6));
}

TEST_F(WindowKit, HelpPrintCloseAndGraphSettings) {
  test::takehelppages();
  demo->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"demo.html"});

  QTemporaryDir dir;
  setprinttopdf(dir.filePath(QStringLiteral("demo.pdf")));
  demo->buttons->printButton->click();
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("demo.pdf"))));
  setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-test-print.pdf")));

  EXPECT_FALSE(demo->buttons->graphButton->isVisible());
  int opened = 0;
  demo->buttons->setgraphsettings([&opened] { ++opened; });
  EXPECT_TRUE(demo->buttons->graphButton->isVisible());
  demo->buttons->graphButton->click();
  EXPECT_EQ(opened, 1);

  demo->buttons->closeButton->click();
  EXPECT_FALSE(demo->isVisible());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// F1 opens the page of the window in front, from any of its controls, as
// long as its "Help" button is enabled; in the main window, the manual.
TEST_F(WindowKit, F1OpensTheHelpOfTheWindowInFront) {
  const auto pressf1 = [](QWidget* window, QWidget* focus) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QTest::keyClick(focus, Qt::Key_F1);
    return test::takehelppages();
  };
  test::takehelppages();
  EXPECT_EQ(pressf1(demo, demo->buttons->copyButton), QStringList{"demo.html"});
  demo->buttons->helpButton->setEnabled(false);
  EXPECT_EQ(pressf1(demo, demo), QStringList{});
  mainForm->show();
  EXPECT_EQ(pressf1(mainForm, mainForm), QStringList{"vemra5manual.html"});
}

TEST_F(WindowKit, ARefusedSelectionKeepsTheEarlierRecordAndResults) {
  const Tmyarray* held = demo->arr.get();
  const QString before = gridtotext(*demo->table);
  sheet1()->setcell(4, firstdatarow + 1, QStringLiteral("abc"));
  demo->execute();
  sheet1()->setselection({4, firstdatarow, 4, firstdatarow});
  demo->execute();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Invalid value \"abc\" in row 2 column x<y", "At least 2 rows required"}));
  EXPECT_EQ(demo->arr.get(), held);
  EXPECT_EQ(demo->arr->numrows, 3);
  EXPECT_EQ(gridtotext(*demo->table), before);
}

TEST_F(WindowKit, ResultGridsHaveHeadersAndOneTabHasNoTabBar) {
  Tresultarea single;
  Tgrid* g = single.addgrid(QStringLiteral("Only"));
  EXPECT_EQ(g->fixedrows(), 1);
  EXPECT_EQ(g->fixedcols(), 1);
  EXPECT_EQ(g->defaultcolwidth(), 100);
  single.show();
  EXPECT_FALSE(single.tabBar()->isVisible());
  EXPECT_TRUE(demo->results->tabBar()->isVisible());
}

// While a run lives the listed controls are disabled, and requests wait for
// the event loop after the run; the window stays busy until they have run.
TEST_F(WindowKit, BusyStateDefersRequestsUntilAfterTheRun) {
  auto* busy = new Tbusystate(demo, {demo->buttons->closeButton});
  QStringList ran;
  busy->whenidle([&ran] { ran << "idle"; });
  {
    Tbusystate::Trun run(*busy);
    EXPECT_TRUE(busy->processing());
    EXPECT_FALSE(demo->buttons->closeButton->isEnabled());
    EXPECT_TRUE(demo->buttons->copyButton->isEnabled());
    busy->whenidle([&ran] { ran << "first"; });
    busy->whenidle([&ran] { ran << "second"; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(busy->progressbar->isVisible());
    EXPECT_FALSE(busy->stopButton->isVisible());  // a plain run cannot be stopped
  }
  EXPECT_TRUE(busy->processing());
  EXPECT_FALSE(busy->progressbar->isVisible());
  EXPECT_FALSE(demo->buttons->closeButton->isEnabled());
  EXPECT_EQ(ran, QStringList{"idle"});
  QCoreApplication::processEvents();
  EXPECT_EQ(ran, (QStringList{"idle", "first", "second"}));
  EXPECT_FALSE(busy->processing());
  EXPECT_TRUE(demo->buttons->closeButton->isEnabled());
  EXPECT_TRUE(demo->close());
}

// The requests made during a run and just after it run once each, in the
// order made; one that begins a new run makes the later ones wait for that
// run's end, before the requests made during it.
TEST_F(WindowKit, ARequestThatBeginsARunMakesTheLaterOnesWaitForIt) {
  auto* busy = new Tbusystate(demo, {demo->buttons->closeButton});
  QStringList ran;
  const auto request = [&ran](const char* name) { return [&ran, name] { ran << name; }; };
  {
    Tbusystate::Trun run(*busy);
    busy->whenidle([&] {
      ran << "continuation";
      const Tbusystate::Trun second(*busy);
      busy->whenidle(request("made during the second run"));
      QCoreApplication::processEvents();
    });
    busy->whenidle(request("made during the first run"));
  }
  busy->whenidle(request("made after the first run"));
  EXPECT_TRUE(ran.isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([busy] { return !busy->processing(); }, 60000));
  QCoreApplication::processEvents();
  EXPECT_EQ(ran, (QStringList{"continuation", "made during the first run", "made after the first run",
                              "made during the second run"}));
}

// A run of at most `steps` steps, each letting the event loop turn as the
// hand-over points of a window's work do: how many it made, and whether it
// ran to its end. A run that can be stopped ends at the step after "Stop".
struct Tcountedrun {
  int made = 0;
  bool ended = false;
};

Tcountedrun countedrun(Tbusystate& busy, int steps, bool stoppable = true) {
  Tcountedrun counted;
  bool stopped = false;
  {
    const Tbusystate::Trun run(busy, false, stoppable ? std::function<void()>([&stopped] { stopped = true; }) : nullptr);
    while (counted.made < steps && !stopped) {
      ++counted.made;
      QCoreApplication::processEvents();
    }
  }
  counted.ended = !stopped;
  return counted;
}

// Closing a busy window, or the window that owns it, asks whether to stop
// and close. Yes stops the run (a run that cannot be stopped goes on to its
// end) and closes the window once the run has left the stack; No leaves the
// run going and the window open.
struct Tclosecase {
  const char* name;
  bool owner;      // the window closed owns the busy one
  bool stoppable;  // the run can be stopped
  bool yes;        // the answer
};

class WindowKitClose : public WindowKit, public ::testing::WithParamInterface<Tclosecase> {};

const Tclosecase closecases[] = {
    {"StopAndClose", false, true, true},
    {"KeepRunning", false, true, false},
    {"WaitForARunThatCannotBeStoppedAndClose", false, false, true},
    {"StopAndCloseTheOwner", true, true, true},
    {"KeepTheOwnerOpen", true, true, false},
};

TEST_P(WindowKitClose, ClosingABusyWindowAsks) {
  const Tclosecase& c = GetParam();
  demo->show();
  QWidget* busywindow = demo;
  if (c.owner) {
    busywindow = new QWidget(demo, Qt::Window);
    busywindow->show();
  }
  auto* busy = new Tbusystate(busywindow, {});
  c.yes ? scope.dialogs.answeryes() : scope.dialogs.answerno();
  QTimer::singleShot(0, demo, [this] { EXPECT_FALSE(demo->close()); });
  constexpr int steps = 50;
  const Tcountedrun counted = countedrun(*busy, steps, c.stoppable);
  EXPECT_TRUE(demo->isVisible());  // not while the run was on the stack
  const bool stops = c.yes && c.stoppable;
  EXPECT_EQ(counted.ended, !stops);
  EXPECT_EQ(counted.made, stops ? 1 : steps);
  if (c.yes)
    EXPECT_TRUE(QTest::qWaitFor([this] { return !demo->isVisible(); }, 60000));
  else
    QCoreApplication::processEvents();
  EXPECT_EQ(demo->isVisible(), !c.yes);
  EXPECT_FALSE(busy->processing());
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")),
            QStringList{"A computation is still running. Stop it and close the window?"});
  EXPECT_EQ(scope.dialogs.unusedanswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, WindowKitClose, ::testing::ValuesIn(closecases),
                         [](const ::testing::TestParamInfo<Tclosecase>& info) { return info.param.name; });

// While a run yields to the event loop, closing the main window or Exit asks
// whether to quit (here: no), and New and Open replace the document: the
// window stays, busy until its run ends.
TEST_F(WindowKit, ARunSurvivesWhatTheEventLoopDeliversMeanwhile) {
  auto* busy = new Tbusystate(demo, {demo->buttons->closeButton});
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("other.dat"));
  mainForm->writeVemra(path);
  {
    Tbusystate::Trun run(*busy);
    QTimer::singleShot(0, mainForm, [] { EXPECT_FALSE(mainForm->close()); });
    QTimer::singleShot(0, mainForm, [] { runcommand(QStringLiteral("MenuExitClick")); });
    QTimer::singleShot(0, mainForm, [] { mainForm->MenuNewClick(); });
    QTimer::singleShot(0, mainForm, [path] { mainForm->openfile(path); });
    scope.dialogs.answerno();   // do not quit
    scope.dialogs.answerno();   // nor on Exit
    scope.dialogs.answeryes();  // Open after New: the unsaved changes go
    QCoreApplication::processEvents();
    EXPECT_EQ(mainForm->windowTitle(), "other.dat");
    EXPECT_TRUE(demo->isVisible());
    EXPECT_TRUE(busy->processing());
  }
  EXPECT_FALSE(busy->processing());
  EXPECT_TRUE(demo->buttons->closeButton->isEnabled());
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")),
            (QStringList{"A computation is still running. Quit anyway?",
                         "A computation is still running. Quit anyway?",
                         "There are unsaved changes. Do you really want to delete all?"}));
}

// A window destroyed while something that belongs to its busy state holds a
// run (as a background task does at program end): the run ends with the
// state, leaving alone the window's controls that went before it, and the
// main window may close again.
TEST_F(WindowKit, AWindowDestroyedDuringARunHeldByItsStateEndsTheRun) {
  auto* busy = new Tbusystate(demo, {demo->buttons->closeButton});
  struct Trunholder : QObject {
    explicit Trunholder(Tbusystate* state) : QObject(state), run(*state, true) {}
    Tbusystate::Trun run;
  };
  new Trunholder(busy);
  scope.dialogs.answerno();
  EXPECT_FALSE(mainForm->close());
  delete demo;
  demo = nullptr;
  EXPECT_TRUE(mainForm->close());
}

// "Stop" shows during a run that can be stopped and ends it at its next
// step; the window is idle and usable again, and closes.
TEST_F(WindowKit, StopEndsARunAtItsNextStep) {
  auto* busy = new Tbusystate(demo, {demo->buttons->closeButton});
  QTimer::singleShot(0, busy->stopButton, [busy] {
    EXPECT_TRUE(busy->stopButton->isVisible());
    busy->stopButton->click();
    EXPECT_FALSE(busy->stopButton->isEnabled());
  });
  const Tcountedrun counted = countedrun(*busy, 1000);
  EXPECT_FALSE(counted.ended);
  EXPECT_EQ(counted.made, 1);
  EXPECT_FALSE(busy->processing());
  EXPECT_FALSE(busy->stopButton->isVisible());
  EXPECT_TRUE(demo->buttons->closeButton->isEnabled());
  EXPECT_TRUE(countedrun(*busy, 3).ended);  // the next run is not stopped
  EXPECT_TRUE(demo->close());
}

// Closing the main window while a window computes on the user-interface
// thread asks once; quitting stops the run and closes the main window once
// the run has left the stack. Not quitting, or keeping unsaved changes,
// leaves the run going and the main window open.
struct Tquitcase {
  const char* name;
  bool dirty;
  std::vector<bool> answers;  // to the quit question, then to the unsaved changes
  bool quits;
};

class WindowKitQuit : public WindowKit, public ::testing::WithParamInterface<Tquitcase> {};

const Tquitcase quitcases[] = {
    {"Quit", false, {true}, true},
    {"DoNotQuit", false, {false}, false},
    {"QuitLosingChanges", true, {true, true}, true},
    {"QuitButKeepChanges", true, {true, false}, false},
};

TEST_P(WindowKitQuit, ClosingTheMainWindowDuringARun) {
  const Tquitcase& c = GetParam();
  mainForm->show();
  mainForm->dirtyflag = c.dirty;
  for (const bool yes : c.answers) yes ? scope.dialogs.answeryes() : scope.dialogs.answerno();
  auto* busy = new Tbusystate(demo, {demo->buttons->closeButton});
  QTimer::singleShot(0, mainForm, [] { EXPECT_FALSE(mainForm->close()); });
  const Tcountedrun counted = countedrun(*busy, 50);
  EXPECT_EQ(counted.ended, !c.quits);
  EXPECT_EQ(counted.made, c.quits ? 1 : 50);
  EXPECT_TRUE(mainForm->isVisible());  // not while the run was on the stack
  QCoreApplication::processEvents();
  EXPECT_EQ(mainForm->isVisible(), !c.quits);
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")).count("A computation is still running. Quit anyway?"), 1);
  EXPECT_EQ(scope.dialogs.unusedanswers(), 0);
}

// A run that cannot be stopped is waited for: the main window closes once it
// has ended.
TEST_F(WindowKit, QuittingWaitsForARunThatCannotBeStopped) {
  mainForm->show();
  auto* busy = new Tbusystate(demo, {demo->buttons->closeButton});
  scope.dialogs.answeryes();
  {
    Tbusystate::Trun run(*busy);
    QTimer::singleShot(0, mainForm, [] { EXPECT_FALSE(mainForm->close()); });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(mainForm->isVisible());
  }
  EXPECT_TRUE(QTest::qWaitFor([] { return !mainForm->isVisible(); }, 60000));
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")),
            QStringList{"A computation is still running. Quit anyway?"});
}

INSTANTIATE_TEST_SUITE_P(Answers, WindowKitQuit, ::testing::ValuesIn(quitcases),
                         [](const ::testing::TestParamInfo<Tquitcase>& info) { return info.param.name; });

// One data column is split by its group labels; several are taken as they
// are; a selection of group columns only gives no columns.
TEST_F(WindowKit, SamplesAreColumnsOrTheGroupsOfOneColumn) {
  Tgrid* g = sheet1();
  g->setcell(5, namerow, QStringLiteral("y"));
  g->setcell(6, namerow, QStringLiteral("site"));
  g->setcell(6, typerow, QStringLiteral("Group"));
  for (int r = 0; r < 3; ++r) {
    g->setcell(5, firstdatarow + r, QString::number(10 * r));
    g->setcell(6, firstdatarow + r, r == 1 ? QStringLiteral("B") : QStringLiteral("A"));
  }
  auto names = [](const TcolumnsP& cols) {
    QStringList list;
    for (const TcolumnP& c : cols->columnlist) list << QStringLiteral("%1:%2").arg(c->name).arg(c->n);
    return list;
  };
  g->setselection({5, firstdatarow, 6, firstdatarow + 2});
  EXPECT_EQ(names(fetchsamples()), (QStringList{"A:2", "B:1"}));
  g->setselection({4, firstdatarow, 6, firstdatarow + 2});
  EXPECT_EQ(names(fetchsamples()), (QStringList{"x<y:3", "y:3"}));
  g->setselection({6, firstdatarow, 6, firstdatarow + 2});
  EXPECT_FALSE(fetchsamples());  // a group column alone
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No data columns selected"});
}

}  // namespace
}  // namespace vemra

#include "windowkit_test.moc"
