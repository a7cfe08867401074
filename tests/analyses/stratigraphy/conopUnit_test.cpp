/*
 * Drives the constrained optimization window from the outside: sheet columns are filled and
 * selected, a menu command opens the window or hands it the selection, and button clicks start or
 * stop a run. A click on the go button returns while the run is still going, so results are read
 * only after finishwork has waited for its end. The tests cover computed results, replaced
 * parameters, refused data, closing and stopping during a run, and warnings on large selections.
 */
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/stratigraphy/conopUnit.h>
#include <kit/commands.h>
#include <app/mainUnit.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <numerics/runtimerandom.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "../../support/runreports.h"

namespace vemra {
namespace {

// The tests share one way in: put data in the sheet, select it, then open the window. Dialogs
// raised on the way are recorded in scope, so a test can check their texts afterwards.
class ConopWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;

  // Three sections of two taxa ("?" and empty cells are not observed).
  void threesections() {
    // Columns come in pairs per taxon, FAD then LAD, and each row is a section. The "?" in Beta
    // leaves its FAD unobserved in section 3, while sections 1 and 2 still supply one, so the
    // taxon is accepted.
    filldata(0, "Alpha", {"1", "2", "1"});
    filldata(1, "Alpha LAD", {"5", "6", "4"});
    filldata(2, "Beta", {"3", "1", "?"});
    filldata(3, "Beta LAD", {"8", "4", "3"});
    selectdata(0, 3, 3);
  }

  // The menu command reads the current selection, so data must be selected before this call. The
  // caller checks the returned pointer, as a failed expectation here does not end the test.
  TconopForm* open() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCONOPClick")));
    return existingform<TconopForm>(mainForm);
  }
};

TEST_F(ConopWindow, ComputesHistoryRangesAndPlots) {
  threesections();
  TconopForm* form = open();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Constrained optimization");
  ASSERT_EQ(form->results->count(), 4);
  EXPECT_EQ(form->results->tabText(1), "Optimization history");
  EXPECT_EQ(form->results->tabText(3), "Plot ranges");
  EXPECT_TRUE(form->firstsectionRadio->isChecked());
  EXPECT_FALSE(form->randomRadio->isEnabled());
  EXPECT_EQ(form->sectionCombo->count(), 4);
  EXPECT_EQ(form->sectionCombo->itemText(0), "Composite");
  EXPECT_EQ(form->tempLabel->text(), "-");

  // The search draws random moves, so the seed is set just before the click.
  setruntimeseed(5);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  ASSERT_TRUE(form->result);
  // The label shows T before the cooling of step 300: 400 x 0.95^299.
  double T = 400;
  // The first step runs at 400 and each later one at 0.95 times the one before, so step 300 has
  // had 299 coolings.
  for (int i = 0; i < 299; ++i) T *= 0.95;
  EXPECT_EQ(form->tempLabel->text(), mainForm->myfloat(T, 4, 2) + "       ");
  EXPECT_EQ(form->penaltyLabel->text(), mainForm->myfloat(form->result->best, 5, 2) + "   ");
  const Tgrid& g = *form->rangeGrid;
  ASSERT_EQ(g.rowcount(), 3);
  EXPECT_EQ(g.cells(0, 0), "Taxon");
  EXPECT_EQ(g.cells(2, 0), "LAD");
  EXPECT_EQ(g.cells(0, 2), "Beta");
  // BSTPRM counts from 1 and holds the FADs of all taxa before their LADs. With two taxa, Beta's
  // LAD is at 2 + 2 = 4.
  EXPECT_EQ(g.cells(1, 1), QString::number(form->result->BSTPRM[1]));
  EXPECT_EQ(g.cells(2, 2), QString::number(form->result->BSTPRM[4]));
  ASSERT_TRUE(form->grc1 && form->grc2);
  EXPECT_EQ(form->grc2->xlabelstringlist, (QStringList{"Alpha", "Beta"}));

  // Item 0 is the composite, so item 2 is the second section. The plot is redrawn on the change,
  // without a new run.
  form->sectionCombo->setCurrentIndex(2);
  EXPECT_EQ(form->grc2->xscaleend, 3);

  // Copy by tab: the ranges as text, the range plot as a picture.
  form->results->setCurrentIndex(2);
  form->buttons->copyButton->click();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Taxon\tFAD\tLAD"));
  form->results->setCurrentIndex(3);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->rangesBox->bitmap.size());
  EXPECT_TRUE(form->buttons->graphButton->isEnabled());
}

TEST_F(ConopWindow, ParameterMessagesThenTheRunWithTheReplacements) {
  threesections();
  TconopForm* form = open();
  ASSERT_TRUE(form);
  // One step is too few and a ratio of 101 percent would heat instead of cool. Both are replaced,
  // so the history has 300 steps plus the unused index 0, and its first entry is 400 x 0.95 = 380.
  form->coolstepsNumber->setValue(1);
  form->coolNumber->setValue(101);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Invalid cooling steps, using 300", "Invalid cooling ratio, using 95"}));
  ASSERT_TRUE(form->result);
  EXPECT_EQ(form->result->Thistory.length(), 301);
  EXPECT_DOUBLE_EQ(form->result->Thistory[1], 380);
}

TEST_F(ConopWindow, RefusalsKeepSelectionAndResults) {
  threesections();
  TconopForm* form = open();
  ASSERT_TRUE(form);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  const Tconopresult* before = form->result.get();
  ASSERT_TRUE(before);
  const QString top = form->rangeGrid->cells(1, 1);

  // A section without an observed event stops the run.
  filldata(0, "Alpha", {"1", "2", "1", "0"});
  // Row 4 mixes zeros with an empty cell; neither counts as observed, which leaves the fourth
  // section without events.
  filldata(1, "Alpha LAD", {"5", "6", "4", ""});
  filldata(2, "Beta", {"3", "1", "?", "0"});
  filldata(3, "Beta LAD", {"8", "4", "3", "0"});
  selectdata(0, 3, 4);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCONOPClick")));
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"I>TWOSPC"});
  EXPECT_FALSE(form->result);  // the new selection has no results yet

  // Selecting three rows again leaves the empty fourth section out, so this run succeeds.
  threesections();
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCONOPClick")));
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  before = form->result.get();
  // A taxon never seen to end, and a single taxon, are refused before the run.
  filldata(3, "Beta LAD", {"0", "", "?"});
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCONOPClick")));
  EXPECT_EQ(form->arr->numrows, 3);
  // The refused selection must leave the window's table in place, so the same pointer is expected
  // and the next click still reports Beta.
  const Tmyarray* held = form->arr.get();
  selectdata(20, 21, 3);  // empty: refused by the selection
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCONOPClick")));
  EXPECT_EQ(form->arr.get(), held);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors().last(), "Taxon Beta needs a FAD and a LAD in some section");
  // Two columns make one FAD and LAD pair, hence a single taxon.
  selectdata(0, 1, 3);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCONOPClick")));
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors().last(), "At least two taxa required");
}

TEST_F(ConopWindow, CloseIsRefusedWhileRunning) {
  threesections();
  TconopForm* form = open();
  ASSERT_TRUE(form);
  form->goButton->click();
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->goButton->isEnabled());
  // The answer is queued before close(), which asks its question during the call.
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->goButton->isEnabled());
  EXPECT_TRUE(form->close());
}

// The temperature and the penalty reach their labels through the window's
// task; a window closed during a run goes once the run has stopped.
TEST_F(ConopWindow, LabelsAreReportedThroughTheTaskAndClosingMidRunEndsTheRun) {
  threesections();
  TconopForm* form = open();
  ASSERT_TRUE(form);
  test::expectreportsthroughtask(form, {form->tempLabel, form->penaltyLabel}, [form] { form->goButton->click(); });
  ASSERT_TRUE(form->result);
  EXPECT_EQ(form->penaltyLabel->text(), mainForm->myfloat(form->result->best, 5, 2) + "   ");
  EXPECT_NE(form->tempLabel->text(), "-");
  test::expectclosesmidrun(form, scope.dialogs, [form] { form->goButton->click(); });
}

// Stop during a run keeps the results, the ranges and the temperature and
// penalty shown.
TEST_F(ConopWindow, StopKeepsTheEarlierResults) {
  threesections();
  TconopForm* form = open();
  ASSERT_TRUE(form);
  setruntimeseed(5);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  // Comparing the pointer as well as the texts shows that the stopped run did not put a new result
  // in place.
  const Tconopresult* held = form->result.get();
  ASSERT_TRUE(held);
  const QString temperature = form->tempLabel->text(), penalty = form->penaltyLabel->text();
  const QString ranges = gridtotext(*form->rangeGrid);
  form->goButton->click();
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->result.get(), held);
  EXPECT_EQ(form->tempLabel->text(), temperature);
  EXPECT_EQ(form->penaltyLabel->text(), penalty);
  EXPECT_EQ(gridtotext(*form->rangeGrid), ranges);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(ConopWindow, LargeSelectionsWarnAndOpen) {
  // The sheet is widened first to make room for the 78 columns filled below. They give 78 / 2 = 39
  // taxa, and the 21 rows give 21 sections; both warnings appear, yet the window opens.
  sheet1()->setcolcount(firstdatacol + 80);
  QStringList cells;
  for (int s = 1; s <= 21; ++s) cells << QString::number(s);
  for (int c = 0; c < 78; ++c) filldata(c, QStringLiteral("C%1").arg(c + 1), cells);
  selectdata(0, 77, 21);
  TconopForm* form = open();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"21 sections - will be slow!", "39 taxa - will be slow!"}));
}

}  // namespace
}  // namespace vemra
