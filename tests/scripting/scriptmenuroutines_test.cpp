// clickmenu: main-menu commands run by their script names from a script.

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <analyses/clustering/similarityUnit.h>
#include <analyses/univariate/twosampleUnit.h>
#include <app/menutable.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include <functional>
#include <memory>

#include "../support/shownresults.h"
#include "scripttesting.h"

namespace vemra {
namespace {

class ScriptMenu : public test::ScriptTest {
 protected:
  // Binds the command of a script name to another command.
  static void bind(const char* scriptname, Tcommand command) {
    for (const Tmenuentry& e : menutable())
      if (e.scriptname && QLatin1String(e.scriptname) == QLatin1String(scriptname)) {
        registercommand(QString::fromLatin1(e.handler), std::move(command));
        return;
      }
    FAIL() << "no command " << scriptname;
  }
  // Binds it to a counter of its runs.
  void count(const char* scriptname) {
    bind(scriptname, [this, name = QString::fromLatin1(scriptname)] { ran << name; });
  }
  QStringList ran;
};

TEST_F(ScriptMenu, RunsTheCommandWhoseNameEqualsTheUpperCasedText) {
  count("PRINCIPAL COMPONENTS");
  count("LOG");
  count("NEIGHBOUR JOINING");
  run("clickmenu('principal components'); clickmenu('Principal Components'); clickmenu('PRINCIPAL COMP');\n"
      "clickmenu('Log 10'); clickmenu('log'); clickmenu(' LOG'); clickmenu('LOG '); clickmenu('');\n"
      "clickmenu('Neighbour joining'); clickmenu('NEIGHBOUR  JOINING'); clickmenu('no such command');\n"
      "s := clickmenu('LOG'); textout('[' + s + ']')");
  EXPECT_EQ(ran, (QStringList{"PRINCIPAL COMPONENTS", "PRINCIPAL COMPONENTS", "LOG", "NEIGHBOUR JOINING", "LOG"}));
  EXPECT_EQ(lines(), QStringList{"[]"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The command sees what the script wrote, recorded before it runs.
TEST_F(ScriptMenu, TheScriptsWritesAreRecordedBeforeTheCommand) {
  mainForm->undosave(false);
  const int before = mainForm->undopt1;
  QString seen;
  int states = 0;
  bind("LOG", [&] {
    seen = sheet1()->cells(firstdatacol, firstdatarow);
    states = mainForm->undopt1;
  });
  run("spreadsheet_set(1, 1, '100'); clickmenu('LOG')");
  EXPECT_EQ(seen, "100");
  EXPECT_EQ(states, before + 1);
  EXPECT_TRUE(mainForm->doundo);
}

// "EXIT" is the script's own quit: it asks nothing about the run, only about
// the script's unsaved cells, while the script waits. No goes on with the
// next statement; Yes ends the run there, without a box, and then the
// program closes.
TEST_F(ScriptMenu, ExitAsksAboutUnsavedCellsWhileTheScriptWaits) {
  mainForm->show();
  const QString script = QStringLiteral("spreadsheet_set(1, 1, 'unsaved'); clickmenu('exit'); textout('after')");
  scope.dialogs.answerno();
  EXPECT_EQ(output(script), QStringList{"after"});
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")),
            QStringList{"There are unsaved changes. Do you really want to quit?"});
  QCoreApplication::processEvents();
  EXPECT_TRUE(mainForm->isVisible());
  EXPECT_TRUE(mainForm->dirtyflag);
  scope.dialogs.clear();
  scope.dialogs.answeryes();
  EXPECT_EQ(output(script), QStringList{""});
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")).size(), 1);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_FALSE(scriptForm->running());
  QCoreApplication::processEvents();
  EXPECT_FALSE(mainForm->isVisible());
}

// Commands whose windows compute on a background task. The script goes on
// only once the run that its command began has handed back: each command
// sees the sheet as the script left it just before, and a second command to
// the same window is not lost to the first one's run.
class ScriptMenuRuns : public ScriptMenu {
 protected:
  // Sheet x = 1, 2, 5 and y = 1, 2, 5, both selected.
  void SetUp() override {
    ScriptMenu::SetUp();
    filldata(0, QStringLiteral("x"), {"1", "2", "5"});
    filldata(1, QStringLiteral("y"), {"1", "2", "5"});
    selectdata(0, 1, 3);
  }
  void TearDown() override {
    QObject::disconnect(idle);
    release();
    ScriptMenu::TearDown();
  }
  // The distance of rows 1 and 2 that the similarity window shows.
  static QString rowdistance() { return existingform<TsimilarityForm>(mainForm)->simGrid->cells(1, 2); }
  // The t test text of the two-sample window.
  static QString ttest() { return existingform<TtwosampleForm>(mainForm)->texts[twosampleT]->markup(); }
  // Runs action from the event loop each time that loop, turning while the
  // script waits, has nothing left to do.
  void whenidle(std::function<void()> action) {
    idle = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                            scriptForm, [this, action] {
                              QTimer::singleShot(0, scriptForm, [this, action] {
                                ++idles;
                                action();
                              });
                            });
  }
  // The similarity window, opened on the sheet and then held busy as by a
  // run that goes on until release.
  void holdsimilaritybusy() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemSimilarityClick")));
    ASSERT_TRUE(test::finishwork(60000));
    held = std::make_unique<Tbusystate::Trun>(*existingform<TsimilarityForm>(mainForm)->busy);
  }
  void release() { held.reset(); }

  QMetaObject::Connection idle;
  int idles = 0;  // the times the waiting script's event loop went idle
  std::unique_ptr<Tbusystate::Trun> held;
};

// The window open already, from the menu, on the sheet as it was. Rows 1
// and 2 after the second command: sqrt(198^2 + 1^2) = 198.00253, not the
// first command's sqrt(98^2 + 1^2) = 98.005102. The t test's first mean
// (200 + 2 + 5) / 3 = 69, not (100 + 2 + 5) / 3 = 35.666667.
TEST_F(ScriptMenuRuns, EachCommandSeesTheCellsWrittenBeforeIt) {
  struct Tcase {
    const char* handler;
    const char* command;
    QString (*shown)();
    QString expected;
  };
  const Tcase cases[] = {
      {"MenuItemSimilarityClick", "SIMILARITY AND DISTANCE INDICES", rowdistance, QStringLiteral("198.00253")},
      {"MenuTwosampleClick", "TWO-SAMPLE TESTS", ttest, QStringLiteral("<b>Mean:</b><ind x=\"100\">69<ind x=\"220\">")},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.command);
    filldata(0, QStringLiteral("x"), {"1", "2", "5"});
    EXPECT_TRUE(runcommand(QString::fromLatin1(c.handler)));
    ASSERT_TRUE(test::finishwork(60000));
    run(QStringLiteral("spreadsheet_set(1, 1, '100'); clickmenu('%1'); spreadsheet_set(1, 1, '200'); clickmenu('%1');")
            .arg(QLatin1String(c.command)));
    EXPECT_FALSE(scriptForm->running());
    EXPECT_TRUE(c.shown().contains(c.expected)) << c.shown().toStdString();
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// A run that ends in a box: the box is answered before the script's next
// statement shows its own.
TEST_F(ScriptMenuRuns, TheRunsBoxComesBeforeTheNextStatement) {
  filldata(1, QStringLiteral("y"), {"?", "2", "5"});
  filldata(0, QStringLiteral("x"), {"1", "?", "5"});
  run(QStringLiteral("clickmenu('SIMILARITY AND DISTANCE INDICES'); showmessage('after')"));
  ASSERT_EQ(scope.dialogs.shown().size(), 2u);
  EXPECT_EQ(scope.dialogs.shown()[0].text, "Matrix contains pairs of rows with no common known values");
  EXPECT_EQ(scope.dialogs.shown()[1].text, "after");
}

// A command to a window whose run is going on waits for that run's end and
// then runs, on the sheet as the script left it.
TEST_F(ScriptMenuRuns, ACommandToABusyWindowWaitsAndRuns) {
  holdsimilaritybusy();
  EXPECT_EQ(rowdistance(), "1.4142136");
  whenidle([this] { release(); });
  run(QStringLiteral("spreadsheet_set(1, 1, '200'); clickmenu('SIMILARITY AND DISTANCE INDICES')"));
  EXPECT_FALSE(held);
  EXPECT_EQ(rowdistance(), "198.00253");
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// "Stop" of the script window while the script waits for a run ends the
// script there; the window's run goes on, for the window's own "Stop".
TEST_F(ScriptMenuRuns, StopWhileTheScriptWaitsEndsTheScript) {
  holdsimilaritybusy();
  whenidle([this] {
    if (idles == 1)
      scriptForm->runButton->click();
    else
      release();  // the script did not stop: let it go on rather than hang
  });
  EXPECT_EQ(output(QStringLiteral("clickmenu('SIMILARITY AND DISTANCE INDICES');\ntextout('after')")),
            QStringList{""});
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Script stopped; Line 1"});
  EXPECT_TRUE(held);
  EXPECT_TRUE(existingform<TsimilarityForm>(mainForm)->busy->processing());
  release();
}

// The script waits for the runs its command began, not for a run the user
// begins meanwhile in another window: the command's run hands back and the
// script goes on while the user's run is still going.
TEST_F(ScriptMenuRuns, TheScriptWaitsOnlyForTheRunsOfItsCommand) {
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemSimilarityClick")));
  EXPECT_TRUE(runcommand(QStringLiteral("MenuTwosampleClick")));
  ASSERT_TRUE(test::finishwork(60000));
  // The command's run, and a run the user begins by hand while it goes on.
  std::unique_ptr<Tbusystate::Trun> commands, byhand;
  bind("SIMILARITY AND DISTANCE INDICES",
       [&] { commands = std::make_unique<Tbusystate::Trun>(*existingform<TsimilarityForm>(mainForm)->busy); });
  whenidle([&] {
    if (idles == 1) byhand = std::make_unique<Tbusystate::Trun>(*existingform<TtwosampleForm>(mainForm)->busy);
    if (idles == 2) commands.reset();
    // Should the script wait for the user's run, it is let go after a while
    // rather than hang the test.
    if (idles > 200) byhand.reset();
  });
  EXPECT_EQ(output(QStringLiteral("clickmenu('SIMILARITY AND DISTANCE INDICES'); textout('after')")),
            QStringList{"after"});
  EXPECT_FALSE(commands);
  EXPECT_TRUE(byhand) << "the script waited for the user's run";
  byhand.reset();
}

// The user closes the window that a script's command waits for (Yes to
// stopping its run): the command then runs in a window of its own, where its
// result stays, and the script goes on after it.
TEST_F(ScriptMenuRuns, ACommandWhoseWindowTheUserClosesRunsInANewWindow) {
  holdsimilaritybusy();
  const QPointer<TsimilarityForm> first = existingform<TsimilarityForm>(mainForm);
  scope.dialogs.answeryes();
  whenidle([&] {
    if (idles == 1 && first) first->close();  // asks, and waits for the run's end
    if (idles == 2) release();
  });
  EXPECT_EQ(output(QStringLiteral("spreadsheet_set(1, 1, '200'); clickmenu('SIMILARITY AND DISTANCE INDICES'); "
                                  "textout('after')")),
            QStringList{"after"});
  QObject::disconnect(idle);
  QCoreApplication::processEvents();
  EXPECT_FALSE(first);
  TsimilarityForm* shown = existingform<TsimilarityForm>(mainForm);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(rowdistance(), "198.00253");
}

// A command the user gives while a script writes cells is an undo step of
// its own: the script's writes so far are recorded first, so one Undo takes
// back the command alone.
TEST_F(ScriptMenuRuns, AUsersCommandDuringAScriptIsItsOwnUndoStep) {
  filldata(0, QStringLiteral("x"), {"10", "100", "1000"});
  filldata(2, QStringLiteral("flag"), {"0"});
  selectdata(0, 0, 3);
  mainForm->undosave(false);
  oncewritten([this] {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemLogtransClick")));
    sheet1()->setcell(firstdatacol + 2, firstdatarow, QStringLiteral("1"));
  });
  run(QStringLiteral("textout('writing');\n"
                     "repeat spreadsheet_set(1, 2, 'w'); c := spreadsheet_column(3) until c[1] = 1"));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{});
  EXPECT_EQ(sheet1()->cells(firstdatacol, firstdatarow + 2), "3");
  mainForm->undo();
  EXPECT_EQ(sheet1()->cells(firstdatacol, firstdatarow + 2), "1000");
  EXPECT_EQ(sheet1()->cells(firstdatacol + 1, firstdatarow), "w");
}

}  // namespace
}  // namespace vemra
