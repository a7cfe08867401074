/*
 * Drives the multitaper window through its menu command, on a sheet selection, and reads back its
 * table, its graph and the spectrum behind them. Work started by a command or an option change is
 * waited for with finishwork before results are read. The first test takes one window through
 * option changes and refusals, each step building on the state left by the last. The second
 * changes options before the first run is waited for and compares with a direct call of
 * mtspectrum.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/timeseries/multitaper2.h>
#include <analyses/timeseries/multitaper2Unit.h>
#include <kit/commands.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class MultitaperWindow : public test::ProgramTest {
 protected:
  // Collects the dialogs shown during a test, so that messages can be compared as lists in the
  // order they came.
  test::TdialogScope scope;
};

TEST_F(MultitaperWindow, ComputesTableAndKeepsSeriesOnRefusal) {
  QStringList cells;
  // Cell 10 is missing, so 1001 cells give 1000 values. Six-digit rounding does no harm, as the
  // table is compared with the form's own spectrum.
  for (int i = 0; i < 1001; ++i) cells << (i == 10 ? QStringLiteral("?") : QString::number(std::sin(0.3 * i) + (i % 7)));
  sheet1()->setrowcount(1010);
  filldata(0, "series", cells);
  selectdata(0, 0, 1001);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMultitaperClick")));
  ASSERT_TRUE(test::finishwork(60000));
  auto* form = existingform<Tmultitaper2Form>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Multitaper spectral analysis");
  ASSERT_EQ(form->vec.size(), 1000u);  // the missing cell closed up
  Tgrid& g = *form->spectrumGrid;
  // A heading row and 512 frequencies, half the transform length of 1024.
  EXPECT_EQ(g.rowcount(), 513);
  EXPECT_EQ(g.cells(4, 0), "90% sig");
  // Row 1 is frequency 0, so row 3 lies two steps of 1/1024 up.
  EXPECT_EQ(g.cells(0, 3), mainForm->myfloat(2.0 / 1024, 5, 2));
  EXPECT_EQ(g.cells(5, 1), mainForm->myfloat(form->spectrum.conf[3] * form->spectrum.specback[1], 5, 2));
  ASSERT_TRUE(form->frame.grc);
  EXPECT_EQ(form->frame.grc->xlabeltext, "Frequency");
  EXPECT_EQ(form->spectrum.nbnd, 6);

  // Taper and interval changes recompute; bad intervals go on with 1.
  form->taper3Radio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->spectrum.nbnd, 4);
  form->intervalEdit->setText(QStringLiteral("2"));
  ASSERT_TRUE(test::finishwork(60000));
  // Interval 2 halves the step to 1/2048, and row 3 shows twice that.
  EXPECT_EQ(g.cells(0, 3), mainForm->myfloat(1.0 / 1024, 5, 2));
  // Zero parses but is not positive, while abc does not parse, hence two different messages.
  form->intervalEdit->setText(QStringLiteral("0"));
  form->intervalEdit->setText(QStringLiteral("abc"));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(g.cells(0, 3), mainForm->myfloat(2.0 / 1024, 5, 2));
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Sample interval must be positive", "Illegal value for sample interval"}));
  // Emptied so that the next list of errors holds the refused selections alone.
  scope.dialogs.clear();
  form->intervalEdit->setText(QStringLiteral("1"));
  ASSERT_TRUE(test::finishwork(60000));

  // Refused selections keep the series; a later option change uses it.
  // Five values have no five tapers.
  filldata(1, "five", {"4", "1", "3", "?", "7", "2"});
  selectdata(1, 1, 6);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMultitaperClick")));
  selectdata(0, 1, 4);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMultitaperClick")));
  // Read without waiting: both refusals are reported before the command returns.
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"At least six values must be given", "One column must be selected"}));
  form->hiresRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  // The size tells which series was used; the row count cannot, since five values would also be
  // padded to 1024 and give 513 rows.
  EXPECT_EQ(form->vec.size(), 1000u);
  EXPECT_EQ(g.rowcount(), 513);
}

// Options changed while a spectrum is computed are those of the spectrum
// shown at the end.
TEST_F(MultitaperWindow, OptionsChangedDuringARunAreComputedAfterIt) {
  QStringList cells;
  std::vector<double> values;
  for (int i = 0; i < 40; ++i) {
    values.push_back(std::cos(0.5 * i) + (i % 3));
    // Seventeen digits bring back the same double, so the window computes on exactly the values
    // given to mtspectrum below.
    cells << QString::number(values.back(), 'g', 17);
  }
  filldata(0, "series", cells);
  selectdata(0, 0, 40);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMultitaperClick")));
  auto* form = existingform<Tmultitaper2Form>(mainForm);
  ASSERT_TRUE(form);
  form->taper3Radio->setChecked(true);
  form->intervalEdit->setText(QStringLiteral("4"));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->isVisible());
  // Fields not set here keep their defaults, which have to match the window's initial settings.
  Tmtoptions options;
  options.dt = 4;
  options.nwin = 3;
  const Tmtspectrum want = mtspectrum(values, options);
  EXPECT_EQ(form->spectrum.nbnd, want.nbnd);
  EXPECT_EQ(form->spectrumGrid->cells(1, 5), mainForm->myfloat(want.specraw[5], 5, 2));
  EXPECT_EQ(form->spectrumGrid->cells(0, 3), mainForm->myfloat(2.0 / (1024 * 4), 5, 2));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
