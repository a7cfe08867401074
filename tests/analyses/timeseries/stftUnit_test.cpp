/*
 * Drives the short-time Fourier transform window as a user would, from sheet and menu command to
 * the grid, the plot labels and the error dialogs. A test fills column 0, starts the command
 * through run and reads the form after finishwork has returned, because the spectra are computed
 * on a background task. Later runs and presses of the compute button act on the same form, so a
 * pointer obtained once shows whether refused input left the earlier matrix, window size and
 * interval in place.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <analyses/timeseries/stft.h>
#include <analyses/timeseries/stftUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class StftWindow : public test::ProgramTest {
 protected:
  void fillseries(int n) {
    QStringList cells;
    for (int i = 1; i <= n; ++i) cells << QString::number(std::sin(i * 0.7) + 0.2 * i, 'g', 12);
    filldata(0, "x", cells);
    selectdata(0, 0, n);
  }
  // The checks here are EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value, so the caller has to test the pointer before using it.
  TstftForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemSTFTClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TstftForm>(mainForm);
  }
  test::TdialogScope scope;
};

TEST_F(StftWindow, ShowsImageAndTableOfBinsBySample) {
  fillseries(40);
  TstftForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Short-time Fourier transform");
  EXPECT_EQ(form->winsize, 32);
  // One row per bin labelled with its frequency, one column per sample.
  Tgrid& g = *form->powerGrid;
  // The 65 rows are a header and 2 * 32 bins; the 41 columns are the labels and 40 samples. Cells
  // are addressed by column, then row, so cells(16, 6) holds sample 16 at bin 5, and row 2 is bin
  // 1 with frequency 1 / (4 * 32).
  EXPECT_EQ(g.rowcount(), 65);
  EXPECT_EQ(g.colcount(), 41);
  EXPECT_EQ(g.cells(0, 0), "Frequency");
  EXPECT_EQ(g.cells(0, 2), mainForm->myfloat(1.0 / 128, 5, 2));
  EXPECT_EQ(g.cells(3, 0), mainForm->myfloat(3, 6, 2));
  const TarrayDD p = stft(form->vec, 40, 32, 0);
  EXPECT_EQ(g.cells(16, 6), mainForm->myfloat(p[16][5], 5, 2));
  ASSERT_TRUE(form->frame.grc);
  const grcontext& gr = *form->frame.grc;
  EXPECT_EQ(gr.xlabeltext, "Time");
  EXPECT_EQ(gr.ylabeltext, "Frequency");
  EXPECT_EQ(gr.colorscaletitle, "Log power");
  EXPECT_EQ(gr.colorscalemax, 0.0);
  EXPECT_GE(gr.colorscalemin, -8.0);
  EXPECT_DOUBLE_EQ(gr.yscaleend, 0.5);

  // The interval scales only the labels and axes.
  form->intervalEdit->setText("2");
  form->winCombo->setCurrentIndex(6);  // "Multitaper 4"
  form->computeButton->click();
  EXPECT_TRUE(form->busy->processing());  // the spectra run on the task
  ASSERT_TRUE(test::finishwork(60000));
  // Doubling the interval moves sample 3 to time 6 and halves the frequency of bin 1 from 1 / 128
  // to 1 / 256; the axis end drops from 0.5 to 0.25 likewise.
  EXPECT_EQ(g.cells(3, 0), mainForm->myfloat(6, 6, 2));
  EXPECT_EQ(g.cells(0, 2), mainForm->myfloat(1.0 / 256, 5, 2));
  EXPECT_EQ(g.cells(7, 64), mainForm->myfloat(0, 5, 2));  // the highest multitaper bin
  EXPECT_DOUBLE_EQ(form->frame.grc->yscaleend, 0.25);
  EXPECT_TRUE(form->computeButton->isEnabled());
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  form->frame.buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"stft.html"});
}

// Fifty equal values have no power: 0.3 and 0.7, whose line leaves rounding in
// binary, give the blank that 0.5 gives.
TEST_F(StftWindow, EqualValuesHaveNoPowerInDecimalsToo) {
  for (const QString value : {"0.5", "0.3", "0.7"}) {
    SCOPED_TRACE(value.toStdString());
    filldata(0, "x", QStringList(50, value));
    selectdata(0, 0, 50);
    TstftForm* form = run();
    ASSERT_TRUE(form && form->isVisible());
    double largest = 0;
    for (int i = 1; i <= 50; ++i)
      for (int b = 0; b < 64; ++b) largest = std::max(largest, std::fabs(form->powmatrix[i][b]));
    EXPECT_EQ(largest, 0.0);
    EXPECT_EQ(form->powerGrid->cells(25, 3), mainForm->myfloat(0, 5, 2));
  }
}

TEST_F(StftWindow, RefusalsKeepResults) {
  fillseries(40);
  TstftForm* form = run();
  ASSERT_TRUE(form);
  const double before = form->powmatrix[10][3];
  form->intervalEdit->setText("x");
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  form->intervalEdit->setText("-1");
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->powmatrix[10][3], before);
  EXPECT_EQ(form->interval, 1.0);
  // A window larger than the series: the previous size is used.
  form->intervalEdit->setText("1");
  // Unlike a bad interval, this refusal does not stop the run: the error is shown, the size stays
  // 32 and the new window type is applied, which is why the matrix changes.
  form->winsizeCombo->setCurrentIndex(1);
  form->winCombo->setCurrentIndex(2);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->winsize, 32);
  EXPECT_NE(form->powmatrix[10][3], before);  // Hanning now
  filldata(1, "short", {"1", "2", "3"});
  selectdata(1, 1, 3);
  run();
  selectdata(0, 1, 40);
  run();
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Invalid numerical value for sample interval", "Sample interval must be positive",
                         "Window size must be <= N", "At least 32 values must be given",
                         "One column must be selected"}));
  EXPECT_EQ(form->npoints, 40);
}

TEST_F(StftWindow, RefusesATableTooLarge) {
  sheet1()->setrowcount(10100);
  fillseries(10000);
  TstftForm* form = run();
  ASSERT_TRUE(form);
  const double before = form->powmatrix[100][3];
  form->winsizeCombo->setCurrentIndex(5);  // 10000 x 2048 cells
  // With window 32 the table is 10000 x 64 cells, which is accepted. Here the refusal does stop
  // the run, so size and matrix stay as they were.
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Result table too large"});
  EXPECT_EQ(form->winsize, 32);
  EXPECT_EQ(form->powmatrix[100][3], before);
}

}  // namespace
}  // namespace vemra
