/*
 * Drives one change-point window through a single long scenario, using the menu command, the
 * buttons and the recorded messages. Later steps rely on what earlier ones left behind: the form,
 * the chosen view, the sampled result and the grid. A run started by Compute ends later, so the
 * test either waits for it or stops it before checking what is shown.
 */
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/curvefit/changepointUnit.h>
#include <kit/commands.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "../../support/stoprunning.h"

namespace vemra {
namespace {

class ChangepointWindow : public test::ProgramTest {
 protected:
  // Records the messages shown during the test, so whole lists of errors can be compared.
  test::TdialogScope scope;
};

TEST_F(ChangepointWindow, ComputesOnDemandAndShowsEveryView) {
  QStringList level;
  // A step after row 15 with a small ripple: row 15 is 1 and row 16 is 6.2. Row 1 is then made
  // missing and takes 1.4 from row 2.
  for (int r = 1; r <= 30; ++r) level.append(QString::number((r > 15 ? 6 : 1) + (r % 3) * 0.2));
  level[0] = QStringLiteral("?");
  filldata(0, "level", level);
  selectdata(0, 0, 30);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemChangepointClick")));
  auto* form = existingform<TchangepointForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Change-point model");
  EXPECT_FALSE(form->computed);
  EXPECT_EQ(form->nLabel->text(), "-");
  // The leading gap takes the first present value.
  EXPECT_EQ(form->arr->arr[1][1], form->arr->arr[2][1]);
  // A view change before the first computation changes nothing.
  form->historyRadio->setChecked(true);
  EXPECT_FALSE(form->frame.grc);

  form->nsimNumber->setValue(40000);
  form->computeButton->click();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Number of simulations must be at least 50000"});
  EXPECT_FALSE(form->computed);

  // Both generators are seeded, so the sampler's draws repeat from run to run.
  setruntimeseed(8);
  seedrandom(8);
  form->nsimNumber->setValue(50000);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  ASSERT_TRUE(form->computed);
  EXPECT_EQ(form->nLabel->text(), mainForm->myfloat(form->result.avchp, 3, 2));
  Tgrid& g = *form->resultGrid;
  // The history view chosen before the run is still selected, so it comes up first: a header and
  // 5000 rows. They are ten iterations apart, so row 2 is iteration 11.
  EXPECT_EQ(g.rowcount(), 5001);
  EXPECT_EQ(g.cells(0, 0), "Iteration");
  EXPECT_EQ(g.cells(0, 2), mainForm->myfloat(11, 5, 2));
  EXPECT_EQ(form->frame.grc->xlabeltext, "Iteration");

  form->cpRadio->setChecked(true);
  // One row for each of the 30 data rows, below the header.
  EXPECT_EQ(g.rowcount(), 31);
  EXPECT_EQ(g.cells(1, 0), " % change points");
  EXPECT_EQ(form->frame.grc->ylabeltext, "Change points (%)");
  form->modelRadio->setChecked(true);
  EXPECT_EQ(g.cells(1, 0), "level");
  EXPECT_EQ(form->frame.grc->ylabeltext, "level");

  // The menu command during a run that is then stopped leaves the results
  // shown and their views working.
  form->computeButton->click();
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemChangepointClick")));
  test::stoprunning(*form->busy);
  EXPECT_TRUE(form->computed);
  form->cpRadio->setChecked(true);
  EXPECT_EQ(g.cells(1, 0), " % change points");

  // An all-missing column is refused and leaves no selection: Compute does nothing.
  scope.dialogs.clear();
  filldata(1, "empty", {"?", "?"});
  selectdata(0, 1, 2);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemChangepointClick")));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No values for variable empty"});
  EXPECT_FALSE(form->arr);
  // With no data held, the click returns without a second message, and the grid keeps the 30 rows
  // of the last good selection.
  form->computeButton->click();
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_EQ(g.rowcount(), 31);
}

}  // namespace
}  // namespace vemra
