/*
 * These tests drive the CABFAC window and the reconstruction window through their menu commands,
 * as a user would. Each test writes samples into the sheet, selects a block, queues the dialog
 * answers and runs the command. It then waits for the window's task to finish before it reads
 * grids, labels and messages. The transfer file links the two windows: one saves it and the other
 * applies it to a selection. Expected cells are mostly formatted with the program's own myfloat,
 * so they are compared as text.
 */
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/ordination/cabfacUnit.h>
#include <analyses/ordination/cabreconUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/heldruns.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "cabfactesting.h"

namespace vemra {
namespace {

class CabfacWindow : public test::ProgramTest {
 protected:
  // The environmental column (times envscale) and five taxa of the first `rows` samples.
  void fillsamples(int rows = 20, double envscale = 1) {
    // Environmental values count samples from 1 while cabfacsamples counts from 0, hence the two
    // loops. Sample 1 gives 1.5 + 1 - 0.25 = 2.25 before scaling.
    QStringList envcells;
    for (int r = 1; r <= rows; ++r) envcells << QString::number(test::cabfacenvvalue(r) * envscale);
    filldata(0, QStringLiteral("Temp"), envcells);
    // The taxa go to columns 1 to 5 because column 0 holds Temp. A selection from 0 to 5 therefore
    // includes the environmental column, and one from 1 to 5 has taxa alone.
    for (int i = 0; i < 5; ++i) {
      QStringList cells;
      for (int r = 0; r < rows; ++r) cells << QString::number(test::cabfacsamples[r][i]);
      filldata(i + 1, QStringLiteral("t%1").arg(i + 1), cells);
    }
  }
  // Queues the answer before the command starts, because the question comes up while the command
  // runs. The window returned may be one opened by an earlier run, so after a refusal or a cancel
  // it still shows that run.
  TcabfacForm* run(Tanswer answer) {
    scope.dialogs.answer(answer);
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCABFACClick")));
    EXPECT_TRUE(test::finishwork(20000));
    return existingform<TcabfacForm>(mainForm);
  }
  // Supplies the queued answers and records the questions and messages of one test, so error lists
  // accumulate over its runs.
  test::TdialogScope scope;
};

TEST_F(CabfacWindow, EnvironmentalRunShowsEveryTabAndSavesAFileTheReconstructionReads) {
  fillsamples();
  selectdata(0, 5, 20);
  TcabfacForm* form = run(Tanswer::yes);
  ASSERT_TRUE(form);
  EXPECT_EQ(scope.dialogs.texts("confirmcancel"), QStringList{"Does first column contain environmental data?"});
  EXPECT_EQ(scope.dialogs.cancelquestiondefaults(), std::vector<Tanswer>{Tanswer::no});
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "CABFAC factor analysis");
  const Tgrid& summary = *form->summaryGrid;
  EXPECT_EQ(summary.rowcount(), 6);
  EXPECT_EQ(summary.cells(2, 0), "% variance");
  // numpy.linalg.eigh of the unit rows' cross product: 16.28840707 of 20.
  EXPECT_EQ(summary.cells(1, 1), "16.288");
  // The share is taken of the eigenvalue total, which is 20 for 20 unit-length rows: 16.2884 / 20
  // = 81.44 %.
  EXPECT_EQ(summary.cells(2, 1), "81.44");
  EXPECT_EQ(form->factorsSpin->value(), 4);
  EXPECT_EQ(form->factorsSpin->maximum(), 5);
  EXPECT_EQ(form->pc2Combo->currentText(), "Fac 2");
  EXPECT_EQ(form->compoCombo->count(), 4);
  EXPECT_EQ(form->factorsGrid->cells(4, 0), "Factor 4");
  EXPECT_EQ(form->scoresGrid->cells(0, 5), "t5");
  EXPECT_TRUE(form->results->isTabEnabled(5) && form->results->isTabEnabled(6));
  EXPECT_TRUE(form->saveButton->isEnabled());
  // "Residual" is fitted minus observed.
  const Tgrid& recon = *form->reconGrid;
  EXPECT_EQ(recon.cells(1, 0), "Temp");
  EXPECT_EQ(recon.cells(3, 0), "Residual");
  // Grid cells are addressed column first, then row. Row 0 is the heading, so row 7 is sample 7
  // and matches the 1-based model arrays.
  EXPECT_EQ(recon.cells(3, 7), mainForm->myfloat(form->model.Yhatct[7] - form->env[7], 5, 2));
  EXPECT_FALSE(form->r2Label->text().isEmpty());
  EXPECT_TRUE(form->grc3);
  form->results->setCurrentIndex(6);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(recon));

  // Leave-one-out predicts worse than the fit.
  const QString fitted = form->rmsepLabel->text();
  // Choosing another method starts a new run that rewrites the RMSEP label, which is why the
  // fitted text was copied first.
  form->crossvalCombo->setCurrentIndex(1);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_GT(form->rmsepLabel->text().toDouble(), fitted.toDouble());

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("temp.tf"));
  scope.dialogs.answerfile(path);
  form->saveButton->click();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file opens with four counts, one to a line: taxa, samples, retained eigenvectors and
  // factors.
  EXPECT_TRUE(file.readAll().startsWith("5\r\n20\r\n5\r\n4\r\n"));

  // Applied to the training samples the estimates are the fitted values.
  selectdata(1, 5, 20);
  scope.dialogs.answerfile(path);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemCabReconClick")));
  ASSERT_TRUE(test::finishwork(20000));
  TcabreconForm* recform = existingform<TcabreconForm>(mainForm);
  ASSERT_TRUE(recform && recform->isVisible());
  EXPECT_FALSE(recform->buttons->helpButton->isVisible());
  const Tgrid& estimates = *recform->estimatesGrid;
  EXPECT_EQ(estimates.rowcount(), 20);
  EXPECT_EQ(estimates.fixedrows(), 0);
  // This grid has no heading row, so sample r stands in row r - 1. Comparing rounded text absorbs
  // the small differences left by writing the coefficients as decimals.
  for (int r = 1; r <= 20; ++r)
    EXPECT_EQ(estimates.cells(1, r - 1), mainForm->myfloat(form->model.Yhatct[r], 3, 2)) << r;
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// A small RMSE is written with a two-digit exponent, as every other label's.
// Both commands return with their window busy while the runs are held: the
// eigen step and the estimates are computed on the window's task, and each
// window shows while they run.
TEST_F(CabfacWindow, TheCommandsComputeOnTheirTask) {
  fillsamples();
  selectdata(0, 5, 20);
  {
    // The runs stay held until this object leaves its block, so finishwork has to come after the
    // closing brace.
    test::Theldruns held;
    scope.dialogs.answer(Tanswer::yes);
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCABFACClick")));
    const TcabfacForm* form = existingform<TcabfacForm>(mainForm);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->busy->processing());
    EXPECT_TRUE(QTest::qWaitFor([form] { return form->isVisible(); }));  // its progress in view
  }
  ASSERT_TRUE(test::finishwork(20000));
  TcabfacForm* form = existingform<TcabfacForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  // The directory is deleted with this object, so it must outlive both the save and the later
  // reconstruction.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("temp.tf"));
  scope.dialogs.answerfile(path);
  form->saveButton->click();

  selectdata(1, 5, 20);
  {
    test::Theldruns held;
    scope.dialogs.answerfile(path);
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCabReconClick")));
    const TcabreconForm* recform = existingform<TcabreconForm>(mainForm);
    ASSERT_TRUE(recform);
    EXPECT_TRUE(recform->busy->processing());
    EXPECT_TRUE(QTest::qWaitFor([recform] { return recform->isVisible(); }));
  }
  ASSERT_TRUE(test::finishwork(20000));
  const TcabreconForm* recform = existingform<TcabreconForm>(mainForm);
  ASSERT_TRUE(recform && recform->isVisible());
  EXPECT_EQ(recform->estimatesGrid->rowcount(), 20);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(CabfacWindow, SmallRmseLabelHasTwoExponentDigits) {
  // The factor 1e-9 brings the observed values down to about 1e-9 to 1e-8, so the RMSE needs an
  // exponent.
  fillsamples(20, 1e-9);
  selectdata(0, 5, 20);
  TcabfacForm* form = run(Tanswer::yes);
  ASSERT_TRUE(form);
  double ss = 0;
  for (int r = 1; r <= 20; ++r) ss += std::pow(form->model.Yhatct[r] - form->env[r], 2);
  const QString rmse = form->rmsepLabel->text();
  // The sum of squares is divided by the number of samples, 20, with no correction for the fitted
  // coefficients.
  EXPECT_EQ(rmse, mainForm->myfloat(std::sqrt(ss / 20), 4, 2));
  // The end anchor makes the digit count exact: E-10 matches, while E-9 and E-010 do not.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("E-\\d\\d$")).match(rmse).hasMatch()) << rmse.toStdString();
}

TEST_F(CabfacWindow, FactorCountReruns_AndWithoutEnvironmentTheRegressionTabsAreOff) {
  fillsamples();
  selectdata(1, 5, 20);
  TcabfacForm* form = run(Tanswer::no);
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->results->isTabEnabled(5) || form->results->isTabEnabled(6));
  EXPECT_FALSE(form->saveButton->isEnabled());
  form->factorsSpin->setValue(2);
  ASSERT_TRUE(test::finishwork(20000));
  // One heading column plus two factors gives three columns.
  EXPECT_EQ(form->scoresGrid->colcount(), 3);
  EXPECT_EQ(form->pc1Combo->count(), 2);
  form->factorsSpin->setValue(4);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->pc1Combo->count(), 4);
  // Going down to two factors and back to four refills the axis lists, and the second axis must
  // still stand on the second factor.
  EXPECT_EQ(form->pc2Combo->currentIndex(), 1);
  form->results->setCurrentIndex(4);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(*form->scoresGrid));
  // A count set while a rotation runs is not lost: the window ends with it.
  {
    test::Theldruns held;
    form->factorsSpin->setValue(3);
    EXPECT_TRUE(form->busy->processing());
    form->factorsSpin->setValue(2);
  }
  ASSERT_TRUE(test::finishwork(20000));
  // Three columns mean two factors. Had the later setting been dropped, the three-factor run would
  // have left four.
  EXPECT_EQ(form->scoresGrid->colcount(), 3);
  EXPECT_EQ(form->pc1Combo->count(), 2);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(CabfacWindow, RefusalsAndCancelKeepTheEarlierResults) {
  fillsamples();
  selectdata(0, 5, 20);
  TcabfacForm* form = run(Tanswer::yes);
  ASSERT_TRUE(form);
  // The text is copied now because the same grid is read again after the refused runs.
  const QString factors = gridtotext(*form->factorsGrid);

  // Cancel in the question.
  selectdata(1, 5, 20);
  run(Tanswer::cancel);
  // Four taxa beside the environmental column.
  selectdata(0, 4, 20);
  run(Tanswer::yes);
  // A missing value and a row of zeros.
  sheet1()->setcell(firstdatacol + 3, firstdatarow + 2, QString());
  selectdata(0, 5, 20);
  run(Tanswer::no);
  // Refilling restores the blanked cell, so the row of zeros is the only fault in the next
  // selection.
  fillsamples();
  // Only the taxa become zero. Temp keeps 8.25 in this row, so the refusal shows that the
  // environmental value is left out of the sum.
  for (int i = 1; i <= 5; ++i) sheet1()->setcell(firstdatacol + i, firstdatarow + 4, QStringLiteral("0"));
  selectdata(0, 5, 20);
  run(Tanswer::yes);
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"At least 5 taxa besides the environmental column required for the transfer function",
                         "Row 3 contains missing values - please remove", "Row 5 has sum zero - please remove"}));
  EXPECT_EQ(gridtotext(*form->factorsGrid), factors);
  // The refused runs differed in answer and in selection, so the flag and the column count show
  // that the window's input was kept as well as its tables.
  EXPECT_TRUE(form->hasenv);
  EXPECT_EQ(form->arr->numcolumns, 6);
  // A single row is refused before the question.
  selectdata(0, 5, 1);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCABFACClick")));
  EXPECT_EQ(scope.dialogs.errors().last(), "At least 2 rows and 2 taxa required");
}

TEST_F(CabfacWindow, AFailedRegressionKeepsTheFactorsAndFailedFoldsShowOneMessage) {
  // Twelve samples are too few for the starting four factors, whose full quadratic has 4 * 7 / 2 +
  // 1 = 15 coefficients.
  fillsamples(12);
  selectdata(0, 5, 12);
  TcabfacForm* form = run(Tanswer::yes);
  ASSERT_TRUE(form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Error in Gauss - singular matrix"});
  EXPECT_EQ(form->factorsGrid->rowcount(), 13);
  EXPECT_EQ(form->reconGrid->cells(2, 3), "");
  EXPECT_FALSE(form->saveButton->isEnabled());
  EXPECT_TRUE(form->r2Label->text().isEmpty());
  // Two factors need six samples: the fit succeeds, 2-fold folds of six
  // training rows fail with one message and leave the plot's labels alone.
  form->factorsSpin->setValue(2);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_TRUE(form->saveButton->isEnabled());
  const QString r2 = form->r2Label->text();
  EXPECT_FALSE(r2.isEmpty());
  form->crossvalCombo->setCurrentIndex(4);
  ASSERT_TRUE(test::finishwork(20000));
  // The first entry is from the four-factor fit. The failing folds add just one more, not one
  // each.
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Error in Gauss - singular matrix", "Error in Gauss - singular matrix"}));
  EXPECT_EQ(form->r2Label->text(), r2);
}

TEST_F(CabfacWindow, ConstantObservationsAndAnUnwritableFileAreReported) {
  fillsamples();
  // A constant Temp can still be fitted, but the plot has no variance along X, so R2 stays blank
  // while the model can be saved.
  filldata(0, QStringLiteral("Temp"), QStringList(20, QStringLiteral("5")));
  selectdata(0, 5, 20);
  TcabfacForm* form = run(Tanswer::yes);
  ASSERT_TRUE(form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero variance on X"});
  EXPECT_TRUE(form->r2Label->text().isEmpty());
  scope.dialogs.answerfile(QStringLiteral("/nonexistent/folder/model.tf"));
  form->saveButton->click();
  EXPECT_TRUE(scope.dialogs.errors().last().startsWith("Could not create file /nonexistent/folder/model.tf: "))
      << scope.dialogs.errors().last().toStdString();
}

TEST_F(CabfacWindow, ReconstructionRefusesWrongFilesAndKeepsEarlierEstimates) {
  fillsamples();
  // The transfer file holds three taxa, so three columns are selected. A reconstruction has no
  // environmental column, and Temp simply counts as the first taxon here.
  selectdata(0, 2, 4);
  scope.dialogs.answerfile(QStringLiteral(VEMRA_TEST_DATA "/cabfac/transfer_comma.txt"));
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemCabReconClick")));
  ASSERT_TRUE(test::finishwork(20000));
  TcabreconForm* form = existingform<TcabreconForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  const QString shown = gridtotext(*form->estimatesGrid);
  EXPECT_EQ(form->estimatesGrid->cells(0, 0), "1");

  // Four columns against the file's three taxa give the species message.
  selectdata(0, 3, 4);
  scope.dialogs.answerfile(QStringLiteral(VEMRA_TEST_DATA "/cabfac/transfer_comma.txt"));
  runcommand(QStringLiteral("MenuItemCabReconClick"));
  ASSERT_TRUE(test::finishwork(20000));
  selectdata(0, 2, 4);
  scope.dialogs.answerfile(QStringLiteral(VEMRA_TEST_DATA "/nist/Lew.dat"));
  runcommand(QStringLiteral("MenuItemCabReconClick"));
  ASSERT_TRUE(test::finishwork(20000));
  // value(0) yields an empty string when no message came, so the test fails cleanly instead of
  // reading past the list.
  EXPECT_EQ(scope.dialogs.errors().value(0), "Unequal number of species in spreadsheet and transfer function");
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  EXPECT_EQ(gridtotext(*form->estimatesGrid), shown);

  scope.dialogs.answerfile(QStringLiteral("/nonexistent/folder/file.tf"));
  runcommand(QStringLiteral("MenuItemCabReconClick"));
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scope.dialogs.errors().last(), "Could not open file /nonexistent/folder/file.tf");

  // A row of zeros is refused before the file is asked for.
  for (int c = 0; c <= 2; ++c) sheet1()->setcell(firstdatacol + c, firstdatarow + 1, QStringLiteral("0"));
  // No file answer is queued for this run, since the selection is checked first.
  runcommand(QStringLiteral("MenuItemCabReconClick"));
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scope.dialogs.errors().last(), "Row 2 has sum zero - please remove");
  // Each queued file name was used, so the earlier refusals came after their file had been asked
  // for.
  EXPECT_EQ(scope.dialogs.unusedanswers(), 0);
}

}  // namespace
}  // namespace vemra
