/*
 * Drives the point spectrum window through its menu command, as a user would, on data typed into
 * the sheet. The command takes the selected column and starts a background task, so a test must
 * wait for the task to finish before reading the results. The later runs are refused at once and
 * reuse the same window, whose earlier series must survive them.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <analyses/timeseries/pointperiodsUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <numerics/random.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {

class PointspectrumWindow : public test::ProgramTest {
 protected:
  TpointspectrumForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemPointSpectrumClick")));
    return existingform<TpointspectrumForm>(mainForm);
  }
  // Keeps the event loop turning so that the task can hand back its results. A timeout after ten
  // minutes ends only this helper, not the calling test.
  static void finish(TpointspectrumForm* form) {
    ASSERT_TRUE(QTest::qWaitFor([form] { return !form->busy->processing(); }, 600000));
  }
  test::TdialogScope scope;
};

TEST_F(PointspectrumWindow, OptionsRecomputeOrRedrawAndRefusalsKeepResults) {
  // Unsorted, with a gap: the times are sorted and the gap skipped.
  filldata(0, "events", {"7.1", "0.7", "2.1", "3", "?", "4.9", "6.2", "15.1", "8.8", "10.3", "11", "12.6", "14.2"});
  selectdata(0, 0, 13);
  seedrandom(1);
  TpointspectrumForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->frame.buttons->graphButton->isEnabled());
  form->gamma2Radio->setChecked(true);  // ignored while the task runs
  finish(form);
  // 13 cells less the gap leave 12; vec counts from 1.
  EXPECT_EQ(form->N, 12);
  EXPECT_EQ(form->vec[1], 0.7);
  EXPECT_TRUE(form->frame.buttons->graphButton->isEnabled());
  // The observed R of the first period (see pointperiods_test.cpp, with the correction).
  EXPECT_NEAR(form->result.Rvec[1], 0.5305047726868959, 1e-12);
  Tgrid& g = *form->periodGrid;
  // A heading row and 500 trial periods; cells takes the column first, then the row.
  EXPECT_EQ(g.rowcount(), 501);
  EXPECT_EQ(g.cells(2, 0), "95% level");
  EXPECT_EQ(g.cells(1, 1), generalfloattext(form->result.Rvec[1], 6, 2, mainForm->decimalseparator()));
  EXPECT_EQ(form->frame.grc->ylabeltext, "R");

  // Copied, since the recompute replaces the result.
  const TarrayD levels = form->result.sigvec;
  form->phaseCheck->setChecked(true);  // redraws only
  EXPECT_FALSE(form->busy->processing());
  EXPECT_EQ(form->frame.grc->ylabeltext, "Phase");
  form->wrapCheck->setChecked(false);  // recomputes
  EXPECT_TRUE(form->busy->processing());
  finish(form);
  EXPECT_NEAR(form->result.Rvec[1], 0.5305047726868958, 1e-12);
  // The first R barely depends on the correction, so the changed level is what shows the
  // recompute.
  EXPECT_NE(form->result.sigvec[1], levels[1]);

  filldata(1, "b", {"1", "2", "3", "?"});
  selectdata(0, 1, 4);
  run();
  // The gap leaves three times, one too few.
  selectdata(1, 1, 4);
  run();
  filldata(2, "same", {"3", "3", "3", "3", "3"});  // no span: every trial period would be 0
  selectdata(2, 2, 5);
  run();
  filldata(3, "decimal", {"0.3", "0.30000000000000004", "0.3", "0.30000000000000004"});  // 0.1 + 0.2
  selectdata(3, 3, 4);
  run();
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"One column of event times must be selected", "At least 4 event times required",
                         "The event times must not all be equal", "The event times must not all be equal"}));
  EXPECT_EQ(form->N, 12);
}

}  // namespace
}  // namespace vemra
