/*
 * Runs the Walsh-Hadamard command on sheet columns and checks the peak labels, the spectrum grid,
 * the plot and three kinds of refused input. The first run fills the form; the refused ones that
 * follow are checked through the same pointers, so an unchanged row count and vec show that the
 * earlier results stay in place.
 */
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/timeseries/walshUnit.h>
#include <kit/commands.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class WalshWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
};

TEST_F(WalshWindow, ShowsPeakTableAndPlotAndRefusesShortSeries) {
  filldata(0, "bits", {"0", "1", "?", "0", "1", "0", "1", "0", "1"});
  selectdata(0, 0, 9);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemWalshClick")));
  ASSERT_TRUE(test::finishwork(60000));
  auto* form = existingform<TwalshForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Walsh-Hadamard transform");
  // Alternating after the gap closes up: all power at sequency 0.5.
  EXPECT_EQ(form->fLabel->text(), mainForm->myfloat(0.5, 4, 2));
  EXPECT_EQ(form->powLabel->text(), mainForm->myfloat(1, 4, 2));
  Tgrid& g = *form->spectrumGrid;
  // Dropping the gap leaves 8 values, which give 8 / 2 + 1 sequencies from 0 to 0.5 below a header
  // row; row 3 is the third of them, 2 / 8.
  EXPECT_EQ(g.rowcount(), 8 / 2 + 2);
  EXPECT_EQ(g.cells(0, 0), "Sequency");
  EXPECT_EQ(g.cells(0, 3), mainForm->myfloat(0.25, 5, 2));
  ASSERT_TRUE(form->frame.grc);
  EXPECT_EQ(form->frame.grc->ylabeltext, "Power");

  // Four cells but three values: the minimum of four is counted after gaps are dropped.
  filldata(1, "short", {"1", "?", "0", "1"});
  selectdata(1, 1, 4);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemWalshClick")));
  selectdata(0, 1, 4);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemWalshClick")));
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"At least four values must be given", "One column must be selected"}));
  EXPECT_EQ(g.rowcount(), 6);
  EXPECT_EQ(form->vec.size(), 8u);

  // A value without a whole part in reach is refused when the run hands back.
  filldata(2, "huge", {"0", "1", "1e100", "0"});
  selectdata(2, 2, 4);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemWalshClick")));
  ASSERT_TRUE(test::finishwork(60000));
  // Errors accumulate over the test, so mid(2) passes over the two refusals above.
  EXPECT_EQ(scope.dialogs.errors().mid(2), QStringList{"Values too large for a binary series"});
  EXPECT_EQ(g.rowcount(), 6);
  EXPECT_EQ(form->vec.size(), 8u);
}

}  // namespace
}  // namespace vemra
