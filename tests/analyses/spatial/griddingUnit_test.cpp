#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/spatial/griddingUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/grcontext.h>
#include <graph/paintbox.h>
#include <numerics/numbertext.h>
#include <platform/copytext.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class GriddingWindow : public test::ProgramTest {
 protected:
  // The ten points of the computation's tests, with a row whose z is missing.
  void fillpoints() {
    filldata(0, "x", {"1.2", "3.5", "7.1", "2.8", "9.4", "5", "5.5", "0.4", "6.6", "8.3", "4.1"});
    filldata(1, "y", {"2.1", "8.4", "1.7", "5.5", "6.2", "5", "3.9", "9.1", "7.7", "3.3", "0.6"});
    filldata(2, "z", {"5.3", "7.9", "4.2", "6.8", "8.8", "?", "5.9", "7.1", "9.2", "6.3", "3.7"});
    selectdata(0, 2, 11);
  }
  TgriddingForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemGriddingClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TgriddingForm>(mainForm);
  }
  test::TdialogScope scope;
};

TEST_F(GriddingWindow, ExecuteRefusesBadSelectionsAndPreparesTheSemivariogram) {
  filldata(0, "x", {"1", "2", "3", "4"});
  filldata(1, "y", {"1", "3", "2", "4"});
  selectdata(0, 1, 4);
  TgriddingForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->isVisible());
  filldata(2, "z", {"1", "?", "2", "3"});
  selectdata(0, 2, 4);
  run();
  EXPECT_EQ(scope.dialogs.errors(),
            QStringList({"Three columns required (x, y, z)", "At least 4 rows must be selected"}));
  EXPECT_FALSE(form->arr);

  fillpoints();
  run();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Gridding (spatial interpolation)");
  EXPECT_EQ(form->points.n, 10);
  EXPECT_EQ(form->nnNumber->value(), 10);
  EXPECT_TRUE(form->nnNumber->isEnabled());
  form->krigingRadio->setChecked(true);
  EXPECT_FALSE(form->nnNumber->isEnabled());
  // Start values: nugget 0, range 0.8 of the largest distance, scale the
  // largest bin mean, with 5 significant digits.
  const QChar sep = localedecimalseparator();
  EXPECT_EQ(form->semitab.nuggetNumber->text(), "0");
  EXPECT_EQ(form->semitab.rangeNumber->text(), generalfloattext(0.8 * 9.982484660644362, 5, 2, sep));
  EXPECT_EQ(form->semitab.scaleNumber->text(), generalfloattext(form->semitab.semi.scale, 5, 2, sep));
  EXPECT_EQ(form->semivarmodel, 0);
  ASSERT_TRUE(form->semitab.grc);
  EXPECT_EQ(form->semitab.grc->ylabeltext, "Variance");
  EXPECT_FALSE(form->semitab.r2Label->text().isEmpty());
  // A range of 0 is ignored; five bins leave out the empty first one.
  form->semitab.rangeNumber->setText(QStringLiteral("0"));
  emit form->semitab.rangeNumber->textEdited(QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(form->semitab.semi.range, 0.8 * 9.982484660644362);
  form->semitab.binsNumber->setValue(5);
  EXPECT_EQ(form->bins.count, 4);
  form->semitab.optimButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->semitab.rangeNumber->text(), generalfloattext(form->semitab.semi.range, 6, 2, sep));
  form->semitab.binsNumber->setValue(2);
  form->semitab.optimButton->click();  // the 4,004 fits without F tell it once
  ASSERT_TRUE(test::finishwork(60000));
  form->semitab.countRadio->setChecked(true);
  EXPECT_EQ(form->semitab.grc->ylabeltext, "Number of point pairs");
  EXPECT_EQ(scope.dialogs.errors().mid(2), QStringList({"Too few points to calculate F and p"}));

  // Graph settings and the plot options do nothing before "Compute".
  form->dataCheck->setChecked(true);
  EXPECT_FALSE(form->grc2);
  EXPECT_EQ(form->crossvalGrid->rowcount(), 0);

  // A refused selection keeps the points held; points on one line are
  // reported and taken with the minimum-norm plane.
  selectdata(0, 1, 11);
  run();
  EXPECT_EQ(form->points.n, 10);
  EXPECT_TRUE(form->arr);
  filldata(0, "x", {"0", "1", "2", "3"});
  filldata(1, "y", {"0", "2", "4", "6"});
  filldata(2, "z", {"1", "3", "5", "7"});
  selectdata(0, 2, 4);
  run();
  EXPECT_EQ(form->points.n, 4);
  EXPECT_NEAR(form->points.b1, 0.4, 1e-9);
  EXPECT_EQ(scope.dialogs.errors().mid(3),
            QStringList({"Three columns required (x, y, z)", "Error in Gauss - singular matrix"}));
}

TEST_F(GriddingWindow, ComputeFillsTheMapAndTablesAndKeepsThemOnFailures) {
  fillpoints();
  TgriddingForm* form = run();
  ASSERT_TRUE(form);
  form->rowNumber->setValue(6);
  form->columnNumber->setValue(5);
  form->crossvalCheck->setChecked(true);
  form->nnNumber->setValue(3);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_TRUE(form->computed);
  EXPECT_FALSE(form->plotGroupBox->isEnabled());
  Tgrid& numbers = *form->numbersGrid;
  ASSERT_EQ(numbers.rowcount(), 7);
  ASSERT_EQ(numbers.colcount(), 6);
  const Tgridcells cells{6, 5, form->square.minx, form->square.maxx, form->square.miny, form->square.maxy};
  EXPECT_EQ(numbers.cells(2, 0), mainForm->myfloat(cells.centrex(2), 6, 2));
  EXPECT_EQ(numbers.cells(0, 1), mainForm->myfloat(cells.centrey(1), 6, 2));
  EXPECT_EQ(numbers.cells(3, 4), mainForm->myfloat(form->grd[4][3], 6, 2));
  // Cross validation: the leave-one-out estimates of the reference (3 nearest).
  Tgrid& cv = *form->crossvalGrid;
  ASSERT_EQ(cv.rowcount(), 11);
  EXPECT_EQ(cv.cells(4, 0), "Cross val");
  EXPECT_EQ(cv.cells(0, 6), "7");
  EXPECT_NEAR(form->arrzjack[1], 4.12333241, 1e-7);
  EXPECT_EQ(cv.cells(5, 1), mainForm->myfloat(5.3 - form->arrzjack[1], 6, 2));
  EXPECT_NE(form->mseLabel->text(), "N/A");
  // Cropping shows 0 outside the hull in the table, white on the map.
  form->convexCheck->setChecked(true);
  EXPECT_EQ(numbers.cells(5, 1), mainForm->myfloat(0, 6, 2));  // top right
  EXPECT_EQ(numbers.cells(3, 4), mainForm->myfloat(form->grd[4][3], 6, 2));
  form->results->setCurrentIndex(3);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(numbers));

  // Failures keep the grid, map and tables and end the busy state.
  const double kept = form->grd[3][3];
  const QString keptcell = numbers.cells(3, 3);
  form->nnNumber->setValue(11);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Invalid neighbourhood value"});
  form->krigingRadio->setChecked(true);
  form->semitab.nuggetNumber->setText(QStringLiteral("0"));
  filldata(0, "x", {"1", "1", "4", "0", "2"});
  filldata(1, "y", {"1", "1", "0", "3", "2"});
  filldata(2, "z", {"1", "2", "3", "4", "5"});
  selectdata(0, 2, 5);
  run();  // two points at one place
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors().last(), "Error in Gauss - singular matrix");
  EXPECT_EQ(form->grd[3][3], kept);
  EXPECT_EQ(numbers.cells(3, 3), keptcell);
  EXPECT_FALSE(form->busy->processing());
  EXPECT_TRUE(form->computeButton->isEnabled() && form->buttons->closeButton->isEnabled());
}

TEST_F(GriddingWindow, KrigingMapsValuesOrStandardErrorsWithTheirOwnColourRange) {
  // Elevations far above 99999: the colour range starts from the grid itself.
  filldata(0, "x", {"0", "10", "0", "10", "5", "2"});
  filldata(1, "y", {"0", "0", "10", "10", "5", "7"});
  filldata(2, "z", {"250100", "250300", "250200", "250600", "250350", "250280"});
  selectdata(0, 2, 6);
  TgriddingForm* form = run();
  ASSERT_TRUE(form);
  form->krigingRadio->setChecked(true);
  form->rowNumber->setValue(8);
  form->columnNumber->setValue(8);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_TRUE(form->computed);
  EXPECT_TRUE(form->plotGroupBox->isEnabled());
  ASSERT_TRUE(form->grc2);
  EXPECT_GT(form->grc2->colorscalemin, 250000);
  EXPECT_NEAR(form->grc2->contourmin, form->grc2->colorscalemin, 1e-9);
  form->stdRadio->setChecked(true);
  EXPECT_LT(form->grc2->colorscalemax, 1e5);
  EXPECT_NEAR(form->grc2->contourmin, form->grc2->colorscalemin, 1e-9);  // levels follow the new matrix once
  EXPECT_EQ(form->numbersGrid->cells(2, 2), mainForm->myfloat(form->varians[2][2], 6, 2));
  // Another method forces "Values" and disables the group.
  form->inverseRadio->setChecked(true);
  form->dataCheck->setChecked(true);
  EXPECT_TRUE(form->valuesRadio->isChecked());
  EXPECT_FALSE(form->plotGroupBox->isEnabled());
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  form->results->setCurrentIndex(2);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->mapBox->bitmap.size());
}

}  // namespace
}  // namespace vemra
