/*
 * Drives the Lomb periodogram window through its menu command and checks labels, table and graph
 * against values that lomb_test.cpp establishes for the same series. Each test fills columns,
 * selects a range and runs the command. An accepted selection is computed in the background, so
 * finish() has to come before results are read. A refused one has reported its error by the time
 * run() returns, and needs no wait. Prepared dialog answers and recorded errors both go through
 * the fixture's scope.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <analyses/timeseries/lombUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"

namespace vemra {
namespace {

class LombWindow : public test::ProgramTest {
 protected:
  TspectralForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemSimpleClick")));
    return existingform<TspectralForm>(mainForm);
  }
  static void finish(TspectralForm* form) {
    // Waits up to ten minutes while events are still processed. ASSERT_TRUE needs a function
    // returning void, which is why the form is passed in.
    ASSERT_TRUE(QTest::qWaitFor([form] { return !form->busy->processing(); }, 600000));
  }
  test::TdialogScope scope;
};

TEST_F(LombWindow, ComputesInTheBackgroundAndShowsPeakLevelsAndTable) {
  filldata(0, "t", {"0", "1.3", "2.1", "3.7", "4.2", "5.9", "7", "8.4", "9.1", "10.6", "12", "13.3"});
  filldata(1, "y", {"2", "3.1", "1.2", "-0.5", "0.4", "2.8", "3.3", "1.1", "-0.2", "0.9", "2.9", "3.6"});
  selectdata(0, 1, 12);
  TspectralForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Lomb periodogram");
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->frame.buttons->closeButton->isEnabled());
  // The answer has to be queued before close() raises the question.
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());  // refused while the task runs
  run();                        // ignored while the task runs
  finish(form);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_TRUE(form->frame.buttons->closeButton->isEnabled());
  // The peak at index 18 (see lomb_test.cpp), p(random) and the levels.
  EXPECT_EQ(form->result.jmax, 18);
  EXPECT_EQ(form->fLabel->text(), mainForm->myfloat(form->result.px[18], 4, 2));
  EXPECT_EQ(form->pLabel->text(), mainForm->myfloat(0.1391859289200703, 4, 2));
  EXPECT_EQ(form->p01LineLabel->text(), mainForm->myfloat(7.783224016336036, 4, 2));
  Tgrid& g = *form->spectrumGrid;
  // 96 / 2 + 2 = 50 rows. Row 0 holds the headings, so row 20 shows the power at index 20.
  EXPECT_EQ(g.rowcount(), 96 / 2 + 2);
  EXPECT_EQ(g.cells(0, 0), "Frequency");
  EXPECT_EQ(g.cells(1, 0), "Power");
  EXPECT_EQ(g.cells(1, 20), mainForm->myfloat(3.8751287066656905, 5, 2));
  ASSERT_TRUE(form->frame.grc);
  EXPECT_EQ(form->frame.grc->xlabeltext, "Frequency");
  EXPECT_DOUBLE_EQ(form->frame.grc->xscalestart, 0.0);
  EXPECT_NEAR(form->frame.grc->xscaleend, form->result.px[96] / 2, 1e-12);
  // Drops pages recorded earlier, so that only the click below counts.
  test::takehelppages();
  form->frame.buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"periodogram.html"});

  // Refusals keep the window's selection and results.
  const Tcolumns* held = form->columns.get();
  filldata(2, "a", {"", "1", "2", "3"});
  selectdata(0, 2, 12);
  run();
  // The missing cell leaves one usable value, one too few.
  filldata(4, "one", {"5", "?"});
  selectdata(4, 4, 2);
  run();
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"One or two columns must be selected", "More than one value pair must be given"}));
  // Compares addresses: the very same selection object must still be held.
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_EQ(form->result.nout, 96);
}

TEST_F(LombWindow, SeriesWithoutSpreadIsRefused) {
  // Rows 1, 2, 3 and 5 hold twice their row number, so removing the trend leaves nothing.
  filldata(0, "flat", {"2", "4", "6", "?", "10"});  // a straight line in the row positions
  selectdata(0, 0, 5);
  TspectralForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->busy->processing());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero variance after removing the linear trend"});
  EXPECT_EQ(form->result.nout, 0);

  // A refused selection for a closed window leaves a new one hidden.
  filldata(1, "b", {"1", "2"});
  filldata(2, "c", {"1", "2"});
  // Three columns, one more than the command accepts.
  selectdata(0, 2, 5);
  run();
  TspectralForm* fresh = existingform<TspectralForm>(mainForm);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->isVisible());
}

}  // namespace
}  // namespace vemra
