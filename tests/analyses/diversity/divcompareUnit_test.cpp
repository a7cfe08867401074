#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/diversity/divcompareUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <numerics/runtimerandom.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class DivcompareWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;

  // The command, with its run ended.
  void run() {
    ASSERT_TRUE(runcommand(QStringLiteral("MenuItemComparedivClick")));
    ASSERT_TRUE(test::finishwork(60000));
  }
};

TEST_F(DivcompareWindow, TableUnbiasedAndRefusals) {
  filldata(0, "a", {"5", "3", "1", "1", "7"});
  filldata(1, "b", {"5", "3", "1", "1", "7"});
  filldata(2, "c", {"0", "0", "1", "0", "0"});
  selectdata(0, 1, 5);
  setruntimeseed(1);
  run();
  auto* form = existingform<TdivcompareForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  Tgrid* g = form->divpermGrid;
  EXPECT_EQ(g->cells(3, 0), "Perm p(eq)");
  EXPECT_EQ(g->cells(0, 6), "Simpson indx");
  EXPECT_EQ(g->cells(1, 1), "5");
  EXPECT_EQ(g->cells(2, 2), "17");
  EXPECT_EQ(g->cells(3, 2), "1");  // equal totals
  for (int row = 3; row <= 11; ++row) EXPECT_EQ(g->cells(3, row), mainForm->myfloat(1, 4, 2)) << row;
  const QString biased = g->cells(1, 4);
  form->unbiasCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(g->cells(1, 4), mainForm->myfloat(1.3647193751408029 + 4.0 / 34, 4, 2));  // vegan diversity + (S-1)/2N
  EXPECT_NE(g->cells(1, 4), biased);
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());

  // During a run, which leaves the interface free: closing is refused, and
  // "Unbiased" starts a new run once this one has ended.
  form->compute();
  ASSERT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->buttons->closeButton->isEnabled());
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  form->unbiasCheck->setChecked(false);
  EXPECT_EQ(g->cells(1, 4), mainForm->myfloat(1.3647193751408029 + 4.0 / 34, 4, 2));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(g->cells(1, 4), biased);
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"diversityperm.html"});

  selectdata(0, 2, 5);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Two columns must be selected"});
  EXPECT_EQ(g->cells(1, 0), "a");
  // One taxon in the test table: the observed rows, the fault, no p.
  selectdata(2, 2, 5);
  filldata(1, "b", {"0", "0", "2", "0", "0"});
  selectdata(1, 2, 5);
  run();
  EXPECT_EQ(scope.dialogs.errors().last(), "Error 1 in permutation");
  EXPECT_EQ(g->cells(1, 0), "b");
  EXPECT_TRUE(g->cells(3, 3).isEmpty());
  // Counts whose integer parts are not exact whole numbers: refused, the
  // table kept.
  filldata(2, "c", {"1E140", "0", "1", "0", "0"});
  run();
  EXPECT_EQ(scope.dialogs.errors().last(), "Counts too large: at most 9007199254740992 individuals can be handled");
  EXPECT_EQ(g->cells(1, 0), "b");
}

}  // namespace
}  // namespace vemra
