#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <analyses/univariate/unisummaryUnit.h>
#include <kit/commands.h>
#include <sheet/sheetlayout.h>
#include <kit/windowkit.h>
#include <numerics/random.h>
#include <platform/copytext.h>
#include <platform/print.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

const QString command = QStringLiteral("MenuUnisummaryClick");

class UnisummaryWindow : public test::ProgramTest {
 protected:
  TunisummaryForm* run() {
    EXPECT_TRUE(runcommand(command));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TunisummaryForm>(mainForm);
  }
  QString table(TunisummaryForm* form) const { return gridtotext(*form->univarGrid); }

  test::TdialogScope scope;
};

// Rows, then cells of a row, as gridtotext gives them.
QString rows(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

// One column split by its group column: the samples 1..5 (A) and -1.5..8 (B).
// R: mean, var, sd, median, quantile(type = 6); SciPy: skew and kurtosis
// (bias=False), gmean, hmean; 7 significant digits.
TEST_F(UnisummaryWindow, OneColumnIsSplitByItsGroups) {
  filldata(0, QStringLiteral("x"), {"1", "-1.5", "2", "0.25", "3", "2", "4", "3.75", "5", "8"});
  filldata(1, QStringLiteral("site"), {"A", "B", "A", "B", "A", "B", "A", "B", "A", "B"}, QStringLiteral("Group"));
  selectdata(0, 1, 10);
  TunisummaryForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Univariate statistics");
  EXPECT_EQ(table(form), rows({"\tA\tB", "N\t5\t5", "Min\t1\t-1.5", "Max\t5\t8", "Sum\t15\t12.5", "Mean\t3\t2.5",
                               "Std. error\t0.7071068\t1.629801", "Variance\t2.5\t13.28125",
                               "Stand. dev\t1.581139\t3.644345", "Median\t3\t2", "25 prcntil\t1.5\t-0.625",
                               "75 prcntil\t4.5\t5.875", "Mode\tNA\tNA", "Skewness\t0\t0.7989816",
                               "Kurtosis\t-1.2\t0.4981038", "Geom. mean\t2.605171\t0", "Harm. mean\t2.189781\t0",
                               "Coeff. var\t52.70463\t145.7738"}));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(UnisummaryWindow, ARefusedSelectionKeepsTheTableAndTheSelection) {
  filldata(0, QStringLiteral("x"), {"1", "2", "2", "3"});
  filldata(1, QStringLiteral("site"), {"A", "A", "B", "B"}, QStringLiteral("Group"));
  selectdata(0, 0, 4);
  TunisummaryForm* form = run();
  const Tcolumns* held = form->columns.get();
  const QString before = table(form);
  selectdata(1, 1, 4);  // the group column alone
  run();
  sheet1()->setcell(firstdatacol, firstdatarow + 1, QStringLiteral("two"));
  selectdata(0, 0, 4);
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"No data columns selected", "Invalid value \"two\" in row 2 column x"}));
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_EQ(table(form), before);

  // A window opened on a refused selection stays hidden.
  form->close();
  QCoreApplication::processEvents();
  run();
  TunisummaryForm* fresh = existingform<TunisummaryForm>(mainForm);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->isVisible());
}

// Two group columns leave a pair of labels without rows: its column keeps its
// header and shows N 0. Fewer than 39 replicates give no limits ("?").
TEST_F(UnisummaryWindow, EmptyGroupPairsAndTooFewReplicates) {
  filldata(0, QStringLiteral("x"), {"1", "2", "3", "?"});
  filldata(1, QStringLiteral("g1"), {"A", "A", "B", "B"}, QStringLiteral("Group"));
  filldata(2, QStringLiteral("g2"), {"u", "v", "u", "v"}, QStringLiteral("Group"));
  selectdata(0, 2, 4);
  TunisummaryForm* form = run();
  form->bootnNumber->setValue(38);
  form->bootCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  const Tgrid& g = *form->univarGrid;
  ASSERT_EQ(g.colcount(), 13);
  EXPECT_EQ(g.cells(10, 0), "B");
  for (int c = 10; c <= 12; ++c) {
    EXPECT_EQ(g.cells(c, uniN), "0");
    for (int row = uniMin; row <= unirowcount; ++row) EXPECT_EQ(g.cells(c, row), "") << c << " " << row;
  }
  EXPECT_EQ(g.cells(1, uniMean), "1");
  EXPECT_EQ(g.cells(2, uniMean), "?");
  EXPECT_EQ(g.cells(3, uniCoeffvar), "?");
  EXPECT_EQ(g.cells(2, uniMode), "");
}

TEST_F(UnisummaryWindow, BootstrapColumnsAndAFixedSeedRepeatsTheLimits) {
  filldata(0, QStringLiteral("x"), {"4.2", "5.1", "3.8", "6.0", "5.1", "4.7", "7.3", "2.9"});
  filldata(1, QStringLiteral("y"), {"1", "4", "9", "16"});
  selectdata(0, 1, 8);
  TunisummaryForm* form = run();
  form->bootnNumber->setValue(999);
  form->bootComb->setCurrentIndex(2);  // "BCa"
  seedrandom(1);
  form->bootCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  const Tgrid& g = *form->univarGrid;
  ASSERT_EQ(g.colcount(), 7);
  EXPECT_EQ(QStringList({g.cells(1, 0), g.cells(2, 0), g.cells(3, 0), g.cells(4, 0)}),
            (QStringList{"x", "Lower conf.", "Upper conf.", "y"}));
  EXPECT_EQ(QStringList({g.cells(4, uniN), g.cells(5, uniN), g.cells(6, uniN)}), (QStringList{"4", "4", "4"}));
  for (int row : {uniMin, uniMax, uniMode}) EXPECT_EQ(g.cells(2, row) + g.cells(3, row), "");
  EXPECT_EQ(g.cells(1, uniMode), "5.1");
  EXPECT_FALSE(form->busy->progressbar->isVisible());

  const QString first = table(form);
  seedrandom(1);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(table(form), first);
  form->computeButton->click();  // the stream goes on
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_NE(table(form), first);
  form->bootCheck->setChecked(false);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(g.colcount(), 3);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The bootstrap runs in the background: meanwhile "Close", "Recompute" and
// the bootstrap's options are disabled, a new request and closing are
// refused, and a change of the check box (made by the program) waits for the
// run to end.
TEST_F(UnisummaryWindow, DuringTheBootstrapItsOptionsWait) {
  filldata(0, QStringLiteral("x"), {"1", "5", "2", "8", "3"});
  selectdata(0, 0, 5);
  TunisummaryForm* form = run();
  form->bootnNumber->setValue(20000);
  form->bootCheck->setChecked(true);
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->buttons->closeButton->isEnabled());
  for (QWidget* w : std::initializer_list<QWidget*>{form->computeButton, form->bootCheck, form->bootComb,
                                                    form->bootnNumber})
    EXPECT_FALSE(w->isEnabled());
  for (QWidget* w : std::initializer_list<QWidget*>{form->buttons->copyButton, form->buttons->helpButton})
    EXPECT_TRUE(w->isEnabled());
  EXPECT_TRUE(form->busy->progressbar->isVisible());
  const Tcolumns* held = form->columns.get();
  selectdata(0, 0, 2);
  EXPECT_TRUE(runcommand(command));
  EXPECT_EQ(form->columns.get(), held);
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  scope.dialogs.answerno();  // not quitting
  EXPECT_FALSE(mainForm->close());
  form->bootCheck->setChecked(false);
  EXPECT_EQ(form->univarGrid->colcount(), 2);  // still the table from before the run
  EXPECT_TRUE(form->isVisible());
  ASSERT_TRUE(test::finishwork(60000));  // the run, then the unchecked box
  EXPECT_EQ(form->univarGrid->colcount(), 2);
  EXPECT_FALSE(form->busy->processing());
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());
  EXPECT_TRUE(form->close());
  EXPECT_EQ(scope.dialogs.shown().size(), 2u);  // the questions alone
}

// "Stop" during the bootstrap of a new selection ends it: the table and the
// selection of the earlier run stay, and the window computes again.
TEST_F(UnisummaryWindow, StopKeepsTheEarlierTableAndSelection) {
  filldata(0, QStringLiteral("x"), {"1", "5", "2", "8", "3"});
  filldata(1, QStringLiteral("y"), {"4", "6", "1", "9", "2"});
  selectdata(0, 0, 5);
  TunisummaryForm* form = run();
  const QString before = table(form);
  const Tcolumns* held = form->columns.get();
  form->bootnNumber->setValue(20000);
  {
    const QSignalBlocker quiet(form->bootCheck);  // the bootstrap comes with the next selection
    form->bootCheck->setChecked(true);
  }
  selectdata(1, 1, 5);
  EXPECT_TRUE(runcommand(command));
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(table(form), before);
  EXPECT_EQ(form->columns.get(), held);
  form->bootnNumber->setValue(10);
  form->compute();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_NE(table(form), before);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_TRUE(form->close());
}

TEST_F(UnisummaryWindow, CopyPrintAndHelp) {
  filldata(0, QStringLiteral("x"), {"1", "2"});
  selectdata(0, 0, 2);
  TunisummaryForm* form = run();
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), table(form));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"unisummary.html"});
  QTemporaryDir dir;
  setprinttopdf(dir.filePath(QStringLiteral("unisummary.pdf")));
  form->buttons->printButton->click();
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("unisummary.pdf"))));
  setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-test-print.pdf")));
}

// As a new user would: two measured columns and a group column typed into the
// sheet, all three selected, "Summary statistics" chosen from the menu, the
// table copied. R: mean, var, sd, median, quantile(type = 6); SciPy: skew,
// kurtosis (bias=False), gmean, hmean.
TEST_F(UnisummaryWindow, ANewUserCopiesTheTableOfAnExample) {
  filldata(0, QStringLiteral("Length"), {"12.1", "13.4", "11.8", "14.2", "12.9", "13.7", "12.5", "14.0"});
  filldata(1, QStringLiteral("Width"), {"6.2", "6.9", "5.8", "7.4", "6.9", "7.1", "6.3", "7.0"});
  filldata(2, QStringLiteral("Site"), {"North", "North", "North", "North", "South", "South", "South", "South"},
       QStringLiteral("Group"));
  selectdata(0, 2, 8);
  QAction* entry = nullptr;
  for (QAction* a : mainForm->menuBar()->findChildren<QAction*>())
    if (a->text() == QLatin1String("Summary statistics")) entry = a;
  ASSERT_TRUE(entry);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  ASSERT_TRUE(test::finishwork(60000));
  TunisummaryForm* form = existingform<TunisummaryForm>(mainForm);
  ASSERT_TRUE(form);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            rows({"\tLength\tWidth", "N\t8\t8", "Min\t11.8\t5.8", "Max\t14.2\t7.4", "Sum\t104.6\t53.6",
                  "Mean\t13.075\t6.7", "Std. error\t0.3149546\t0.1908627", "Variance\t0.7935714\t0.2914286",
                  "Stand. dev\t0.8908263\t0.5398412", "Median\t13.15\t6.9", "25 prcntil\t12.2\t6.225",
                  "75 prcntil\t13.925\t7.075", "Mode\tNA\t6.9", "Skewness\t-0.1889446\t-0.5666154",
                  "Kurtosis\t-1.549454\t-0.7775087", "Geom. mean\t13.04822\t6.680451",
                  "Harm. mean\t13.02125\t6.660413", "Coeff. var\t6.813203\t8.057332"}));
}

}  // namespace
}  // namespace vemra
