/*
 * Drives the autoassociation window from data columns through the menu command to its labels, grid
 * and graph. The chi-square p values come first; checking "No repetitions" starts the exact test,
 * which replaces them. Both run in the background, so a test has to call finish before it reads p
 * values or the state of the controls. Error dialogs are collected by the scope member and
 * compared as one ordered list.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <tuple>

#include <analyses/timeseries/autoassocUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/grcontext.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {


// finish can only end itself when its ASSERT fails, not the test that called it; it waits up to
// ten minutes. run may return null, so callers assert the form before using it.
class AutoassocWindow : public test::ProgramTest {
 protected:
  TautoassocForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemAutoassocClick")));
    return existingform<TautoassocForm>(mainForm);
  }
  static void finish(TautoassocForm* form) {
    ASSERT_TRUE(QTest::qWaitFor([form] { return !form->processing(); }, 600000));
  }
  test::TdialogScope scope;
};

TEST_F(AutoassocWindow, ChiSquareThenExactOnTheBackgroundTask) {
  filldata(0, "states", {"1", "2", "1", "2", "1", "2", "1", "2"});
  selectdata(0, 0, 8);
  TautoassocForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Autoassociation");
  // Two states four times each: 2 * 4 * 3 = 24 equal ordered pairs out of 8 * 7 = 56.
  EXPECT_EQ(form->expLabel->text(), mainForm->myfloat(24.0 / 56, 4, 2));
  finish(form);
  Tgrid& g = *form->associationGrid;
  // A header and the lags 0 to 3 (n / 2 = 4 lags), so row 2 is lag 1, where neighbours always
  // differ and the association is 0. In pvec lag 0 is at index 1.
  EXPECT_EQ(g.rowcount(), 5);
  EXPECT_EQ(g.cells(2, 0), "p(no assoc.)");
  EXPECT_EQ(g.cells(1, 2), mainForm->myfloat(0, 5, 2));
  EXPECT_NEAR(form->assoc.pvec[1], 0.003628547806027792, 1e-8);
  EXPECT_EQ(form->frame.grc->ylabeltext, "Association");
  EXPECT_TRUE(form->norepCheck->isEnabled());

  // The exact test: "Close" and "No repetitions" disabled, closing and new
  // selections refused until it ends.
  form->norepCheck->setChecked(true);
  ASSERT_TRUE(form->processing());  // the result comes back through the event loop
  EXPECT_FALSE(form->norepCheck->isEnabled());
  EXPECT_FALSE(form->frame.buttons->closeButton->isEnabled());
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  selectdata(0, 0, 6);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemAutoassocClick")));  // raises the window, leaves the run alone
  finish(form);
  // Still 8, not the 6 rows selected during the run. The two orderings are the alternations
  // starting with 1 and with 2; they have the same association at each lag, so every p is 1.
  EXPECT_EQ(form->n, 8);
  EXPECT_EQ(form->totperm, 2);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(form->assoc.pvec[k], 1);
  EXPECT_TRUE(form->norepCheck->isEnabled());
  EXPECT_TRUE(form->frame.buttons->closeButton->isEnabled());
  const std::size_t objects = form->frame.grc->grobjects.size();
  form->confCheck->setChecked(true);  // the p values as a second curve
  EXPECT_GT(form->frame.grc->grobjects.size(), objects);
}

// The small "ok" column first leaves "No repetitions" checked, so the loop shows that a column
// with too many orderings also clears the box, not just disables it.
TEST_F(AutoassocWindow, ExactTestOnlyWhileOrderingsAreFewAndRefusalsKeepResults) {
  QStringList many, distinct;
  for (int i = 0; i < 41; ++i) many << QString::number(i % 3);
  for (int i = 0; i < 40; ++i) distinct << QString::number(i % 20);  // 20 states twice: about 1e45 orderings
  filldata(0, "long", many);
  filldata(1, "varied", distinct);
  filldata(2, "flat", {"3", "3", "3", "3"});
  filldata(3, "few", {"1", "2", "1"});
  filldata(4, "ok", {"1", "2", "2", "1", "?", "2"});
  filldata(5, "decimal", {"0.3", "0.30000000000000004", "0.3", "0.30000000000000004", "0.3"});  // 0.1 + 0.2
  selectdata(4, 4, 6);
  TautoassocForm* form = run();
  ASSERT_TRUE(form);
  finish(form);
  form->norepCheck->setChecked(true);
  finish(form);
  for (int column : {0, 1}) {
    selectdata(column, column, 41);
    form->execute();
    EXPECT_FALSE(form->norepCheck->isChecked());
    EXPECT_FALSE(form->norepCheck->isEnabled());
    finish(form);
    // The end of the background task must not enable the box again.
    EXPECT_FALSE(form->norepCheck->isEnabled());
  }
  EXPECT_EQ(form->n, 40);
  // One selection per refusal, in the order of the error list below: two columns, three values,
  // one repeated state, and values equal within rounding, which count as one state.
  for (auto [left, right, rows] :
       {std::tuple{0, 1, 41}, std::tuple{3, 3, 3}, std::tuple{2, 2, 4}, std::tuple{5, 5, 5}}) {
    selectdata(left, right, rows);
    form->execute();
  }
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"One column must be selected", "At least four values must be given",
                                                 "All states are equal", "All states are equal"}));
  // The results of "varied" survive the four refusals: 40 values give 20 lags, and with the header
  // 21 rows.
  EXPECT_EQ(form->n, 40);
  EXPECT_EQ(form->associationGrid->rowcount(), 21);
}

}  // namespace
}  // namespace vemra
