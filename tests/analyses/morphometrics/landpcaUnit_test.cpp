#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <algorithm>

#include <analyses/morphometrics/deformationtab.h>
#include <analyses/morphometrics/landpcaUnit.h>
#include <kit/commands.h>
#include <sheet/sheetlayout.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <numerics/runtimerandom.h>
#include <platform/copytext.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "shapetesting.h"

namespace vemra {
namespace {

const QString landpcacommand = QStringLiteral("MenuItemLm2dPCAClick");

class LandpcaWindow : public test::ProgramTest {
 protected:
  // The landmark fixture, with a group column after the ten coordinates.
  void filllandmarks() {
    const auto& rows = test::landmarkrows();
    for (int c = 0; c < 10; ++c) {
      QStringList cells;
      for (const auto& row : rows) cells << QString::number(row[c]);
      filldata(c, test::landmarknames()[c], cells);
    }
    filldata(10, QStringLiteral("g"), {"a", "a", "a", "a", "b", "b", "b", "b", "c", "c", "c", "c"},
             QStringLiteral("Group"));
  }
  TlandpcaForm* run() {
    EXPECT_TRUE(runcommand(landpcacommand));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TlandpcaForm>(mainForm);
  }
  test::TdialogScope scope;
};

// R: prcomp(X)$sdev^2 and its percentages, 6 and 5 significant digits.
TEST_F(LandpcaWindow, ShowsTheAnalysisOnTheScatterPlot) {
  filllandmarks();
  selectdata(0, 9, 12);
  TlandpcaForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Landmarks PCA");
  EXPECT_EQ(form->results->tabText(form->results->currentIndex()), "Scatter plot");
  const Tgrid& s = *form->summaryGrid;
  EXPECT_EQ(s.colcount(), 3);
  EXPECT_EQ(s.rowcount(), 11);
  EXPECT_EQ(QStringList({s.cells(0, 0), s.cells(1, 0), s.cells(2, 0)}), (QStringList{"PC", "Eigenvalue", "% variance"}));
  EXPECT_EQ(QStringList({s.cells(0, 1), s.cells(1, 1), s.cells(2, 1)}), (QStringList{"1", "0.0102666", "31.911"}));
  EXPECT_EQ(QStringList({s.cells(1, 10), s.cells(2, 10)}), (QStringList{"2.71101E-05", "0.084265"}));
  EXPECT_FALSE(form->missingCombo->isEnabled());
  EXPECT_FALSE(form->groupsCombo->isEnabled());
  EXPECT_EQ(form->pc1Combo->count(), 10);
  EXPECT_EQ(form->pc2Combo->currentText(), "PC 2");
  EXPECT_EQ(form->deformations->compoCombo->count(), 10);
  // Loadings: R's prcomp rotation of x1 on PC 1.
  EXPECT_EQ(form->loadingsGrid->cells(0, 1), "x1");
  EXPECT_EQ(form->loadingsGrid->cells(1, 1), "0.07826");
  EXPECT_EQ(form->scoresGrid->rowcount(), 13);

  // "Eigenvalue scale" refills the score table.
  const QString plain = form->scoresGrid->cells(1, 1);
  form->scaleCheck->setChecked(true);
  EXPECT_NE(form->scoresGrid->cells(1, 1), plain);
  EXPECT_EQ(form->scoresGrid->cells(1, 1),
            mainForm->myfloat(shapescore(form->result, 1, 1, true), 5, 2));
  EXPECT_TRUE(scope.dialogs.shown().empty());

  test::installhelprecorder();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"landpca.html"});
}

// The tables of scores and loadings (thousands of rows of hundreds of
// components) are made on the run's task, in the number format of the run's
// start: a decimal comma chosen while the run computes is not in them, where
// a hand-back filling them cell by cell would write it. "Eigenvalue scale"
// checked meanwhile scales the scores at the hand-back.
TEST_F(LandpcaWindow, MakesItsTablesOnItsTask) {
  filllandmarks();
  selectdata(0, 9, 12);
  ASSERT_TRUE(runcommand(landpcacommand));
  mainForm->decimalsep = 2;  // a comma
  ASSERT_TRUE(test::finishwork(60000));
  mainForm->decimalsep = 0;
  TlandpcaForm* form = existingform<TlandpcaForm>(mainForm);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->loadingsGrid->cells(1, 1), "0.07826");
  EXPECT_EQ(form->scoresGrid->cells(1, 1), mainForm->myfloat(shapescore(form->result, 1, 1, false), 5, 2));

  form->recomputeButton->click();
  form->scaleCheck->setChecked(true);  // while the run computes
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->scoresGrid->cells(1, 1), mainForm->myfloat(shapescore(form->result, 1, 1, true), 5, 2));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Two landmarks (x1, y1, x2, y2) determine no thin-plate spline: the axes
// are listed and the deformation grid says why it is not drawn, in every
// unit; the solver's verdict had decided (a grid at unit 1, "Error in Gauss
// - ill conditioned matrix" at 1/8 and 1024).
TEST_F(LandpcaWindow, TwoLandmarksHaveNoDeformationGridInAnyUnit) {
  for (double unit : {0.125, 1.0, 1024.0}) {
    SCOPED_TRACE(unit);
    const auto& rows = test::landmarkrows();
    for (int c = 0; c < 4; ++c) {
      QStringList cells;
      for (const auto& row : rows) cells << QString::number(row[c] * unit, 'g', 17);
      filldata(c, test::landmarknames()[c], cells);
    }
    selectdata(0, 3, 12);
    TlandpcaForm* form = run();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->summaryGrid->cells(0, 1), "1");
    EXPECT_EQ(scope.dialogs.errors(), QStringList{"A thin-plate spline needs at least three landmarks not on a line"});
    scope.dialogs.clear();
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the next unit opens a new window
  }
}

TEST_F(LandpcaWindow, RefusalsKeepTheWindowAndItsResults) {
  filllandmarks();
  selectdata(0, 0, 12);
  EXPECT_TRUE(runcommand(landpcacommand));
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least two rows and two columns must be selected"});
  const TlandpcaForm* refused = existingform<TlandpcaForm>(mainForm);
  EXPECT_TRUE(!refused || !refused->isVisible());

  selectdata(0, 9, 12);
  TlandpcaForm* form = run();
  const Tmyarray* held = form->orgarr.get();
  const double d1 = form->result.d[1];
  // A column without values: the message, and the results of the run before.
  for (int r = 0; r < 12; ++r) sheet1()->setcell(firstdatacol + 3, firstdatarow + r, QStringLiteral("?"));
  EXPECT_TRUE(runcommand(landpcacommand));
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors().last(), "No values for variable y2");
  EXPECT_EQ(form->orgarr.get(), held);
  EXPECT_EQ(form->result.d[1], d1);
  EXPECT_TRUE(form->valid);
}

// A new window whose first run stops at "No values for variable" shows
// itself without plots; a run that succeeds then draws them.
TEST_F(LandpcaWindow, NewWindowAfterNoValuesDrawsNothing) {
  filllandmarks();
  for (int r = 4; r < 8; ++r) sheet1()->setcell(firstdatacol + 6, firstdatarow + r, QStringLiteral("?"));
  selectdata(0, 10, 12);
  TlandpcaForm* form = run();
  // Mean imputation fills the cells; pairwise deletion leaves group b without x4.
  ASSERT_TRUE(form);
  form->missingCombo->setCurrentIndex(2);
  form->groupsCombo->setCurrentIndex(2);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors().last(), "No values for variable x4 in group b");
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  for (int r = 0; r < 12; ++r) sheet1()->setcell(firstdatacol + 6, firstdatarow + r, QStringLiteral("?"));
  form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->valid);
  EXPECT_EQ(form->grc1, nullptr);
  form->overlays.spanningtree->setChecked(true);  // draws nothing
  EXPECT_EQ(form->grc1, nullptr);
}

// After each computation the score is 0 again (the mean shape); a bootstrap
// adds the limit columns, and a group mode refuses it.
TEST_F(LandpcaWindow, RecomputeResetsTheScoreAndBootstraps) {
  filllandmarks();
  selectdata(0, 10, 12);
  TlandpcaForm* form = run();
  EXPECT_TRUE(form->groupsCombo->isEnabled());
  form->deformations->scoreSpin->setValue(2);
  form->bootNumber->setValue(1000);
  setruntimeseed(11);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->deformations->scoreSpin->value(), 0.0);
  const Tgrid& s = *form->summaryGrid;
  ASSERT_EQ(s.colcount(), 5);
  EXPECT_EQ(QStringList({s.cells(3, 0), s.cells(4, 0)}), (QStringList{"Eig 2.5%", "Eig 97.5%"}));
  EXPECT_EQ(s.cells(3, 1), mainForm->myfloat(form->result.booteiglo[1], 5, 2));
  EXPECT_FALSE(form->busy->processing());
  // The scree plot: a bar per component, and the broken stick dash-dot.
  form->brstickCheck->setChecked(true);
  const auto& objects = form->grc3->grobjects;
  EXPECT_EQ(std::count_if(objects.begin(), objects.end(), [](const grobject& o) { return o.otyp == otype::Vertbarline; }),
            10);
  EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [](const grobject& o) { return o.style == TStrokeDash::DashDot; }));

  form->groupsCombo->setCurrentIndex(1);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Bootstrapping not yet supported for within- or between-group PCA"});
  EXPECT_EQ(form->bootNumber->value(), 0);
  EXPECT_EQ(s.colcount(), 3);
}

// During the bootstrap a menu command only brings the window to the front,
// and closing is refused.
TEST_F(LandpcaWindow, DuringTheBootstrapTheWindowIsBusy) {
  filllandmarks();
  selectdata(0, 9, 12);
  TlandpcaForm* form = run();
  const Tmyarray* held = form->orgarr.get();
  form->bootNumber->setValue(1000);
  form->recomputeButton->click();
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->recomputeButton->isEnabled());
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  selectdata(0, 5, 12);
  EXPECT_TRUE(runcommand(landpcacommand));
  EXPECT_EQ(form->orgarr.get(), held);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->orgarr.get(), held);
  EXPECT_EQ(form->result.N, 10);
  EXPECT_TRUE(form->recomputeButton->isEnabled());
}

}  // namespace
}  // namespace vemra
