/*
 * Runs the diversity profile window from its menu command and checks the grid, the curves and the
 * text shown on an empty plot. The profiles come first; ticking bootCheck then adds bootstrap
 * limits, which are kept for the selection. Both are computed as a task, so results are read after
 * finishwork, except where a test looks at a run still under way.
 */
#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/diversity/divfamilyUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/grid.h>

#include "../../support/heldruns.h"
#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class DivfamilyWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
};

TEST_F(DivfamilyWindow, ProfilesLimitsAndRefusal) {
  filldata(0, "a", {"5", "3", "1", "1", ""});  // the missing cell takes the mean 2.5
  filldata(1, "b", {"2", "2", "2", "2", "2"});
  selectdata(0, 1, 5);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemDivprofilesClick")) && test::finishwork(60000));
  auto* form = existingform<TdivfamilyForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  Tgrid* g = form->profileGrid;
  ASSERT_EQ(g->colcount(), 3);
  EXPECT_EQ(g->cells(0, 0), "alpha");
  // Rows go up in steps of 0.04 from alpha 0 in row 1, so row 26 is alpha 1 and row 51 is alpha 2.
  EXPECT_EQ(g->cells(0, 26), mainForm->myfloat(1, 5, 2));
  // At alpha 0 the profile is the number of taxa, 5 here because the filled cell counts as one.
  // The equal counts of b keep its profile at 5 for every alpha.
  EXPECT_EQ(g->cells(1, 1), mainForm->myfloat(5, 5, 2));
  EXPECT_EQ(g->cells(2, 51), mainForm->myfloat(5, 5, 2));
  grcontext& gc = *form->frame.grc;
  EXPECT_EQ(gc.legendstringlist, (QStringList{"a", "b"}));
  const auto polylines = gc.grobjects.size();

  form->bootCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_EQ(g->colcount(), 7);
  EXPECT_EQ(g->cells(2, 0), "Boot lo");
  EXPECT_EQ(g->cells(6, 0), "Boot hi");
  EXPECT_FALSE(g->cells(2, 26).isEmpty());
  // Each curve gains a lower and an upper one.
  EXPECT_EQ(gc.grobjects.size(), polylines * 3);
  const QString limit = g->cells(2, 26);
  // There is no finishwork after this: the kept limits have to be back at once. A new bootstrap
  // would draw other replicates.
  form->bootCheck->setChecked(false);
  form->bootCheck->setChecked(true);
  EXPECT_EQ(g->cells(2, 26), limit);  // once per selection
  test::takehelppages();
  form->frame.buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"diversityprofiles.html"});

  // A single row is refused, and the table with its limits stays as it was.
  selectdata(0, 1, 1);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemDivprofilesClick")) && test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least two rows must be selected"});
  EXPECT_EQ(g->colcount(), 7);
  EXPECT_EQ(g->cells(2, 26), limit);
}

// The profiles and their bootstrap run on the window's task: limits asked for
// while the run of a new selection goes on are computed once it has ended.
TEST_F(DivfamilyWindow, LimitsAskedForDuringARunAreShown) {
  filldata(0, "a", {"5", "3", "1", "1"});
  filldata(1, "b", {"2", "2", "2", "2"});
  selectdata(0, 1, 4);
  TdivfamilyForm* form = nullptr;
  {
    // Holds the run back until the end of this block, so that the form can be seen while busy and
    // not yet visible.
    test::Theldruns held;
    ASSERT_TRUE(runcommand(QStringLiteral("MenuItemDivprofilesClick")));
    form = existingform<TdivfamilyForm>(mainForm);
    ASSERT_TRUE(form && form->busy->processing());
    EXPECT_FALSE(form->isVisible());
    // Ticked while the profiles are still to come; the request must be remembered and served after
    // that run.
    form->bootCheck->setChecked(true);
  }
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->haveboot);
  EXPECT_EQ(form->profileGrid->colcount(), 7);
  EXPECT_FALSE(form->profileGrid->cells(2, 26).isEmpty());
}

// A table whose samples all sum to 0 has no profile: the empty plot says so.
TEST_F(DivfamilyWindow, NoProfileSaysWhy) {
  filldata(0, "a", {"0", "0", "0"});
  filldata(1, "b", {"0", "0", "0"});
  selectdata(0, 1, 3);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemDivprofilesClick")) && test::finishwork(60000));
  auto* form = existingform<TdivfamilyForm>(mainForm);
  ASSERT_TRUE(form && form->frame.grc);
  EXPECT_TRUE(form->frame.grc->grobjects.empty());
  EXPECT_EQ(form->frame.plotBox->hint, "Every sample sums to 0,\nso no sample has a profile");
  // One sample with individuals is enough for a plot: a still sums to 0, but b now has a profile,
  // so the text has to go.
  filldata(1, "b", {"1", "0", "3"});
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemDivprofilesClick")) && test::finishwork(60000));
  EXPECT_FALSE(form->frame.grc->grobjects.empty());
  EXPECT_TRUE(form->frame.plotBox->hint.isEmpty());
}

}  // namespace
}  // namespace vemra
