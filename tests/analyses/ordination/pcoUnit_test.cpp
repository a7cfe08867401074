#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/ordination/pcoUnit.h>
#include <graph/paintbox.h>
#include <kit/commands.h>
#include <kit/distancecombo.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <sheet/sheetlayout.h>

#include "../../support/heldruns.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "../../support/stoprunning.h"

namespace vemra {
namespace {

class PcoWindow : public test::ProgramTest {
 protected:
  // Six rows of three columns, or of identical values.
  void fillsix(bool identical = false) {
    const QStringList columns[3] = {{"1", "3", "6", "2", "5", "0"}, {"5", "1", "2", "2", "5", "3"},
                                    {"2", "4", "2", "7", "1", "3"}};
    for (int c = 0; c < 3; ++c)
      filldata(c, QStringLiteral("c%1").arg(c + 1), identical ? QStringList(6, QStringLiteral("1")) : columns[c]);
  }
  // Runs the command and lets its computation end.
  TpcoForm* run() {
    TpcoForm* form = start();
    EXPECT_TRUE(test::finishwork(20000));
    return form;
  }
  TpcoForm* start() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemPCoAClick")));
    return existingform<TpcoForm>(mainForm);
  }
  test::TdialogScope scope;
};

QString pcogridlines(const QStringList& rows) { return rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

// R: cmdscale(dist(x), k = 5, eig = TRUE)$eig and 100 eig / sum |eig| (pco_test.cpp).
TEST_F(PcoWindow, SummaryPlotAndScoresOfSixRows) {
  fillsix();
  selectdata(0, 2, 6);
  TpcoForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Principal coordinates analysis");
  EXPECT_EQ(form->corrCombo->currentText(), "Euclidean");
  EXPECT_EQ(form->exponentCombo->currentText(), "c=2");
  EXPECT_EQ(gridtotext(*form->summaryGrid),
            pcogridlines({"Axis\tEigenvalue\tPercent", "1\t35.576\t55.879", "2\t23.617\t37.095", "3\t4.4733\t7.0261"}));
  EXPECT_EQ(form->pc1Combo->count(), 3);
  EXPECT_EQ(form->pc2Combo->currentText(), "Coord 2");
  EXPECT_TRUE(form->grc);
  const Tgrid& scores = *form->scoresGrid;
  EXPECT_EQ(scores.rowcount(), 7);
  EXPECT_EQ(scores.cells(1, 0), "Coord 1");
  // R: |points[4, 1]| / sqrt(eig[1]) = 0.5929, and times sqrt(eig[1]).
  EXPECT_EQ(scores.cells(1, 4).remove('-'), "0.59291");
  form->scaleCheck->setChecked(true);
  EXPECT_EQ(scores.cells(1, 4).remove('-'), "3.5365");
  form->results->setCurrentIndex(2);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(scores));
  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->scatterBox->bitmap.size());
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());

  // The scores come from the run with the scale it began with; the scale
  // unticked meanwhile is shown at the hand-back.
  {
    test::Theldruns held;
    form->recomputeButton->click();
    EXPECT_TRUE(form->busy->processing());
    form->scaleCheck->setChecked(false);
  }
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scores.cells(1, 4).remove('-'), "0.59291");
}

// A new selection computes on the background task: the window is busy, with
// "Stop" shown, and Stop keeps the selection and results shown.
TEST_F(PcoWindow, StopKeepsTheEarlierResults) {
  fillsix();
  selectdata(0, 2, 6);
  TpcoForm* form = run();
  ASSERT_TRUE(form);
  const QString summary = gridtotext(*form->summaryGrid), scores = gridtotext(*form->scoresGrid);
  selectdata(0, 2, 5);
  start();
  test::stoprunning(*form->busy);
  EXPECT_EQ(form->arr->numrows, 6);
  EXPECT_EQ(gridtotext(*form->summaryGrid), summary);
  EXPECT_EQ(gridtotext(*form->scoresGrid), scores);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(PcoWindow, RefusalsAndFailuresKeepTheEarlierResults) {
  fillsix();
  selectdata(0, 2, 1);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 2 rows and 2 columns required"});
  EXPECT_FALSE(existingform<TpcoForm>(mainForm) && existingform<TpcoForm>(mainForm)->isVisible());

  selectdata(0, 2, 6);
  TpcoForm* form = run();
  ASSERT_TRUE(form);
  const QString summary = gridtotext(*form->summaryGrid);
  // Six rows of three columns are no square matrix.
  form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::userdistance));
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scope.dialogs.errors().last(), "User-supplied matrix must have at least as many columns as rows");
  EXPECT_EQ(gridtotext(*form->summaryGrid), summary);
  EXPECT_EQ(form->pc1Combo->count(), 3);
  EXPECT_TRUE(form->recomputeButton->isEnabled());
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());

  // A new selection of identical rows: no results, the earlier ones and
  // their selection stay, and the window closes.
  form->corrCombo->setCurrentIndex(0);
  fillsix(true);
  selectdata(0, 2, 5);
  run();
  EXPECT_EQ(scope.dialogs.errors().last(), "Degenerate input matrix for eigenanalysis - aborting");
  EXPECT_EQ(gridtotext(*form->summaryGrid), summary);
  EXPECT_EQ(form->arr->numrows, 6);
  EXPECT_TRUE(form->close());
}

TEST_F(PcoWindow, AFailedFirstRunShowsNothingAndItsOptionsDoNothing) {
  fillsix(true);
  selectdata(0, 2, 6);
  TpcoForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->summaryGrid->rowcount() > 1 ? form->summaryGrid->cells(0, 1) : QString(), QString());
  form->scaleCheck->setChecked(true);
  form->overlays.spanningtree->setChecked(true);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_FALSE(form->grc);
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
}

}  // namespace
}  // namespace vemra
