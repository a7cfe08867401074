/*
 * Drives the survival window as a user would: data are written to the grid, columns are selected,
 * the menu command runs, and the form it leaves is read back. The fixture holds the shared steps,
 * and its dialog scope shows which messages a run raised. The command works on the current
 * selection, so data must be filled and selected before each run. The tests compare tabs, grid,
 * markup, plot objects and clipboard with the computed result, and check that a refused run leaves
 * the earlier one standing.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/univariate/survivalUnit.h>
#include <analyses/univariate/survivaltexts.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class SurvivalWindow : public test::ProgramTest {
 protected:
  // Two groups (the fixture of survival_test.cpp, shortened).
  void fillgroups() {
    // Columns go in pairs, times and then flags, 1 for an event and 0 for a censored time. Group a
    // has one event among 4 at time 3 (S = 0.75), one among 3 at 5 (0.75 * 2/3 = 0.5) and the last
    // at 7 (S = 0).
    filldata(0, QStringLiteral("a"), {"3", "5", "5", "7"});
    filldata(1, QStringLiteral("ca"), {"1", "1", "0", "1"});
    filldata(2, QStringLiteral("b"), {"2", "4", "6", "9"});
    filldata(3, QStringLiteral("cb"), {"1", "0", "1", "0"});
    selectdata(0, 3, 4);
  }
  TsurvivalForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemSurvivalClick")));
    EXPECT_TRUE(test::finishwork(60000));
    // The form is returned after a refusal too, when it exists but stays hidden, so callers must
    // look at isVisible.
    return existingform<TsurvivalForm>(mainForm);
  }

  test::TdialogScope scope;
};

TEST_F(SurvivalWindow, TabsShowCurvesTableAndTests) {
  fillgroups();
  TsurvivalForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(form->windowTitle(), "Survival analysis");
  QStringList tabs;
  for (int i = 0; i < form->results->count(); ++i) tabs << form->results->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"Kaplan-Meier plot", "Kaplan-Meier table", "Tests"}));
  // Group b has one event time fewer than a, so its last two cells are blank. Its row censored at
  // 4 leaves 2 at risk at 6: 0.75 * 1/2 = 0.375.
  EXPECT_EQ(gridtotext(*form->kaplanMeierGrid),
            "t\tS\tt\tS\r\n0\t1\t0\t1\r\n3\t0.75\t2\t0.75\r\n5\t0.5\t6\t0.375\r\n7\t0\t\t\r\n");
  EXPECT_EQ(form->survival_HTMLText->markup(), survivaltext(form->result, QLatin1Char('.')));
  EXPECT_TRUE(form->survival_HTMLText->markup().contains("<b>Tarone-Ware test</b>"));
  ASSERT_TRUE(form->grc);
  EXPECT_EQ(form->grc->grobjects.size(), 2u);
  form->censorCheck->setChecked(true);
  EXPECT_EQ(form->grc->grobjects.size(), 5u);  // ticks at 5, 4 and 9

  // Copy by tab: the picture, the table, the text with its markup.
  QGuiApplication::clipboard()->clear();
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->kaplanMeierBox->bitmap.size());
  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(*form->kaplanMeierGrid));
  form->results->setCurrentIndex(2);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), form->survival_HTMLText->markup());
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"survival.html"});
}

// A test that cannot be computed says so in the text, in its place, and
// shows no box: the curves and the other results stand.
TEST_F(SurvivalWindow, AFailedTestIsWordedInTheText) {
  filldata(0, QStringLiteral("a"), {"5", "5"});
  filldata(1, QStringLiteral("ca"), {"1", "1"});
  filldata(2, QStringLiteral("b"), {"5", "5"});
  filldata(3, QStringLiteral("cb"), {"1", "1"});
  selectdata(0, 3, 2);
  TsurvivalForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->survival_HTMLText->markup().endsWith(
      "<b>Log rank test failed</b><br><b>Wilcoxon test failed</b><br><b>Tarone-Ware test failed</b><br>"));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(SurvivalWindow, RefusalsKeepTheWindow) {
  fillgroups();
  selectdata(0, 2, 4);
  EXPECT_FALSE(run()->isVisible());
  filldata(1, QStringLiteral("ca"), {"1", "2", "0", "1"});
  selectdata(0, 3, 4);
  EXPECT_FALSE(run()->isVisible());
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Even number of columns must be selected", "Error in input data for group 1"}));

  // Puts back the valid flags in place of the 2 written above; this run must succeed to give the
  // later refusal something to preserve.
  fillgroups();
  TsurvivalForm* form = run();
  const QString text = form->survival_HTMLText->markup();
  const QString table = gridtotext(*form->kaplanMeierGrid);
  selectdata(0, 0, 4);
  run();
  EXPECT_EQ(scope.dialogs.errors().size(), 3);
  EXPECT_EQ(form->survival_HTMLText->markup(), text);
  EXPECT_EQ(gridtotext(*form->kaplanMeierGrid), table);
  // Ticking the box redraws from the kept result, not from the refused selection: 2 curves and 3
  // ticks.
  form->censorCheck->setChecked(true);
  EXPECT_EQ(form->grc->grobjects.size(), 5u);
}

}  // namespace
}  // namespace vemra
