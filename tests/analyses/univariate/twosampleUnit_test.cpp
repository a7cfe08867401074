#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <analyses/univariate/twosampleUnit.h>
#include <kit/commands.h>
#include <kit/persona.h>
#include <kit/windowkit.h>
#include <numerics/random.h>
#include <platform/copytext.h>
#include <platform/markuptext.h>
#include <platform/print.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"

namespace vemra {
namespace {

const QString twosamplecommand = QStringLiteral("MenuTwosampleClick");

class TwosampleWindow : public test::ProgramTest {
 protected:
  TtwosampleForm* run() {
    EXPECT_TRUE(runcommand(twosamplecommand));
    return existingform<TtwosampleForm>(mainForm);
  }
  // Lets the event loop run until the window's task has handed back.
  static void finish(TtwosampleForm* form) {
    ASSERT_TRUE(QTest::qWaitFor([form] { return !form->processing(); }, 600000));
  }
  static QStringList texts(TtwosampleForm* form) {
    QStringList list;
    for (TmarkupText* t : form->texts) list << t->markup();
    return list;
  }
  // Two columns of seven and six values, small replicate counts.
  TtwosampleForm* opentwocolumns() {
    filldata(0, QStringLiteral("a<b"), {"4.2", "5.1", "3.8", "6.0", "5.1", "4.7", "7.3"});
    filldata(1, QStringLiteral("y"), {"2.9", "3.5", "4.7", "3.2", "5.0", "3.9", "?"});
    selectdata(0, 1, 7);
    TtwosampleForm* form = run();
    return form;
  }

  test::TdialogScope scope;
};

// Eight tabs in order; Mood is there at once, the others after the task;
// the persona shows the note of the tab in front, empty on Mann-Whitney.
TEST_F(TwosampleWindow, RunsAllTestsAndShowsTheNotesOfTheTabInFront) {
  TtwosampleForm* form = opentwocolumns();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Two-sample tests");
  QStringList captions;
  for (int i = 0; i < form->resultTabs->count(); ++i) captions << form->resultTabs->tabText(i);
  EXPECT_EQ(captions, (QStringList{"t test", "F test", "Mann-Whitney", "Mood median", "Kolm-Smirnov", "Anderson",
                                   "Epps-Singleton", "Coeff of variation"}));
  EXPECT_TRUE(form->processing());
  EXPECT_EQ(form->texts[twosampleT]->markup(), "Computing ...");
  EXPECT_TRUE(form->texts[twosampleMood]->markup().contains(QStringLiteral("Mood test for equal medians")));
  EXPECT_TRUE(form->texts[twosampleMood]->markup().contains(QStringLiteral("<i><b>a&lt;b</b></i>")));
  finish(form);
  for (const QString& t : texts(form)) {
    EXPECT_FALSE(t.isEmpty());
    EXPECT_FALSE(t.contains(QStringLiteral("NAN")));
  }
  EXPECT_TRUE(form->texts[twosampleT]->markup().contains(QStringLiteral("<ind x=\"100\">7<ind x=\"220\"><b>N:</b><ind x=\"320\">6<br>")));

  form->resultTabs->setCurrentIndex(twosampleMann);
  form->persona->click();
  EXPECT_TRUE(form->persona->oltraPopup->isVisible());
  EXPECT_EQ(form->persona->oltraHTMLText->markup(), "");
  form->persona->oltraPopup->close();
  form->resultTabs->setCurrentIndex(twosampleT);
  form->persona->click();
  EXPECT_TRUE(
      form->persona->oltraHTMLText->markup().contains(QStringLiteral("(Welch test). It reports significant")));
  form->persona->oltraPopup->close();
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// While the task runs: "Close" and the five "Recompute" buttons are
// disabled, the window and the main window refuse to close, the menu command
// changes nothing; Copy, Help, the tabs and the persona stay usable.
TEST_F(TwosampleWindow, BusyWhileTheTaskRuns) {
  TtwosampleForm* form = opentwocolumns();
  const Tcolumns* held = form->columns.get();
  for (QPushButton* b : {form->buttons->closeButton, form->computeButton, form->F_computeButton,
                         form->mann_computeButton, form->ks_computeButton, form->cvar_computeButton})
    EXPECT_FALSE(b->isEnabled());
  for (QWidget* w : std::initializer_list<QWidget*>{form->buttons->copyButton, form->buttons->printButton,
                                                    form->buttons->helpButton, form->persona, form->resultTabs})
    EXPECT_TRUE(w->isEnabled());
  EXPECT_TRUE(form->busy->progressbar->isVisible());
  EXPECT_EQ(form->busy->progressbar->maximum(), 0);  // a busy indicator
  selectdata(0, 0, 7);
  run();
  EXPECT_EQ(form->columns.get(), held);
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  scope.dialogs.answerno();  // not quitting
  EXPECT_FALSE(mainForm->close());
  finish(form);
  EXPECT_FALSE(form->busy->progressbar->isVisible());
  EXPECT_TRUE(form->cvar_computeButton->isEnabled());
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());
  EXPECT_EQ(scope.dialogs.shown().size(), 2u);  // the questions alone
  EXPECT_TRUE(form->close());
}

// Stop during the tests of a new selection: the texts, the Mood text and the
// samples of the earlier run stay, "Recompute" works on them, and the window
// closes.
TEST_F(TwosampleWindow, StopKeepsTheEarlierRun) {
  TtwosampleForm* form = opentwocolumns();
  finish(form);
  const QStringList before = texts(form);
  fillgenerated(0, QStringLiteral("a"), 40000, [](int i) { return i % 997 * 0.01; });
  fillgenerated(1, QStringLiteral("b"), 40000, [](int i) { return i % 991 * 0.01 + 0.5; });
  selectdata(0, 1, 40000);
  run();
  EXPECT_EQ(form->samples.n1, 40000);
  EXPECT_NE(texts(form), before);  // Mood at once
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  finish(form);
  EXPECT_EQ(texts(form), before);
  EXPECT_EQ(form->samples.n1, 7);
  EXPECT_EQ(form->columns->columnlist[0]->name, "a<b");
  EXPECT_TRUE(scope.dialogs.shown().empty());
  form->F_computeButton->click();
  finish(form);
  EXPECT_EQ(texts(form)[0], before[0]);
  EXPECT_TRUE(form->close());
}

// Stop during the first run: the t test's text, "Computing ..." until then,
// says that the run was stopped.
TEST_F(TwosampleWindow, StopOfTheFirstRunSaysSo) {
  TtwosampleForm* form = opentwocolumns();
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  finish(form);
  EXPECT_EQ(form->texts[twosampleT]->markup(), "Computation stopped");
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// "Recompute" on the t test continues the generator: new bootstrap limits,
// the other tabs keep their texts; a seeded recompute repeats itself.
TEST_F(TwosampleWindow, RecomputeChangesOnlyItsTab) {
  TtwosampleForm* form = opentwocolumns();
  finish(form);
  form->ttest_bootN_Number->setValue(999);
  seedrandom(4);
  form->computeButton->click();
  EXPECT_TRUE(form->processing());
  finish(form);
  const QStringList first = texts(form);
  form->computeButton->click();
  finish(form);
  const QStringList second = texts(form);
  EXPECT_NE(second[twosampleT], first[twosampleT]);
  EXPECT_EQ(second.mid(1), first.mid(1));
  seedrandom(4);
  form->computeButton->click();
  finish(form);
  EXPECT_EQ(texts(form), first);

  form->resultTabs->setCurrentIndex(twosampleKS);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), htmltotext(form->texts[twosampleKS]->markup()));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"twosample.html"});
  QTemporaryDir dir;
  setprinttopdf(dir.filePath(QStringLiteral("twosample.pdf")));
  form->buttons->printButton->click();
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("twosample.pdf"))));
  setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-test-print.pdf")));
}

// One column split by a group column of two labels gives two samples named
// after the labels; with a data column beside it the group is ignored.
TEST_F(TwosampleWindow, OneColumnSplitByItsGroups) {
  filldata(0, QStringLiteral("x"), {"1", "8", "2", "9", "3", "7", "4"});
  filldata(1, QStringLiteral("site"), {"A", "B", "A", "B", "A", "B", "A"}, QStringLiteral("Group"));
  selectdata(0, 1, 7);
  TtwosampleForm* form = run();
  ASSERT_TRUE(form);
  finish(form);
  EXPECT_EQ(form->samples.name1, "A");
  EXPECT_EQ(form->samples.name2, "B");
  EXPECT_EQ(form->samples.n1, 4);
  EXPECT_EQ(form->samples.n2, 3);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Refusals keep the samples, texts and notes of the last run; a window opened
// on a refused selection stays hidden.
TEST_F(TwosampleWindow, RefusalsKeepTheLastRun) {
  TtwosampleForm* form = opentwocolumns();
  finish(form);
  const QStringList before = texts(form);
  const auto notes = form->notes;
  const Tcolumns* held = form->columns.get();

  filldata(2, QStringLiteral("short"), {"1", "?", "2"});
  filldata(3, QStringLiteral("g"), {"A", "B", "C", "A", "B", "C", "A"}, QStringLiteral("Group"));
  selectdata(3, 3, 7);
  run();  // a group column alone
  selectdata(0, 2, 7);
  run();  // three data columns
  selectdata(1, 2, 7);
  run();  // two values in "short"
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"No data columns selected", "Two columns or groups must be selected",
                                                 "At least 3 values required for each sample"}));
  EXPECT_FALSE(form->processing());
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_EQ(form->samples.name1, "a<b");
  EXPECT_EQ(texts(form), before);
  EXPECT_EQ(form->notes, notes);

  EXPECT_TRUE(form->close());
  QCoreApplication::processEvents();
  selectdata(3, 3, 7);
  run();
  TtwosampleForm* fresh = existingform<TtwosampleForm>(mainForm);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->isVisible());
}

// A column split by a group column of three labels is refused.
TEST_F(TwosampleWindow, ThreeGroupsAreRefused) {
  filldata(0, QStringLiteral("x"), {"1", "8", "2", "9", "3", "7"});
  filldata(1, QStringLiteral("g"), {"A", "B", "C", "A", "B", "C"}, QStringLiteral("Group"));
  selectdata(0, 1, 6);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Two columns or groups must be selected"});
}

}  // namespace
}  // namespace vemra
