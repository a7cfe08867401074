/*
 * Runs the detrended correspondence window from the main form's menu command and checks what its
 * grids, labels and controls show. Each test fills sheet columns, selects a block, runs the
 * command and waits for the work to end before reading the form. Dialog errors gather in `scope`
 * over the runs of a test, so later checks look at the last entry or at the growth of the list. A
 * form pointer taken from one run also shows the results of later ones.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <algorithm>

#include <analyses/ordination/detrendUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class DetrendWindow : public test::ProgramTest {
 protected:
  // Six samples of five species along a gradient, the third species column
  // given.
  void fillsix(const QStringList& third = {"0", "0", "1", "4", "6", "5"}) {
    filldata(0, QStringLiteral("s1"), {"9", "6", "3", "1", "0", "0"});
    filldata(1, QStringLiteral("s2"), {"2", "5", "7", "5", "2", "0"});
    filldata(2, QStringLiteral("s3"), third);
    filldata(3, QStringLiteral("s4"), {"0", "1", "0", "2", "5", "8"});
    filldata(4, QStringLiteral("s5"), {"4", "0", "2", "6", "1", "3"});
  }
  // May return null, so callers test the pointer: a refused run need not have left a window
  // behind.
  TdetrendForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemDetrendClick")));
    EXPECT_TRUE(test::finishwork(20000));
    return existingform<TdetrendForm>(mainForm);
  }
  test::TdialogScope scope;
};

TEST_F(DetrendWindow, LabelsScoresAndTheOptionsThatRecompute) {
  fillsix();
  filldata(5, QStringLiteral("none"), {"0", "0", "0", "0", "0", "0"});
  selectdata(0, 5, 6);
  TdetrendForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Detrended correspondence analysis");
  EXPECT_NE(form->e1Label->text(), "e1Label");
  const Tgrid& rows = *form->rowScoresGrid;
  const Tgrid& cols = *form->columnScoresGrid;
  // One heading row plus six samples. The column comes first in cells, so cells(3, 0) is the
  // heading over the third axis.
  EXPECT_EQ(rows.rowcount(), 7);
  EXPECT_EQ(rows.cells(3, 0), "Axis 3");
  int lowest = 1000000;  // detrended and rescaled: the lowest sample score is 0
  for (int i = 1; i <= 6; ++i) lowest = std::min(lowest, rows.cells(1, i).toInt());
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(cols.cells(0, 6), "none");  // listed without scores
  EXPECT_EQ(cols.cells(1, 6), "");
  EXPECT_FALSE(cols.cells(1, 5).isEmpty());
  // Kept as text because `rows` refers to the live grid, which the recomputations below overwrite;
  // switching detrending off and on must bring back exactly this.
  const QString detrended = gridtotext(rows);

  form->detrendCheck->setChecked(false);  // recomputes at once
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_FALSE(form->MKSpin->isEnabled());
  EXPECT_FALSE(form->segmentsLabel->isEnabled());
  EXPECT_NE(gridtotext(rows), detrended);
  form->detrendCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_TRUE(form->MKSpin->isEnabled());
  EXPECT_EQ(gridtotext(rows), detrended);
  form->axisCheck->setChecked(true);
  ASSERT_TRUE(form->grc);
  EXPECT_EQ(form->grc->xlabeltext, "Axis 2");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty()) << scope.dialogs.errors().join("|").toStdString();
}

TEST_F(DetrendWindow, RefusalsAndFailuresKeepTheEarlierResults) {
  fillsix({"?", "?", "?", "?", "?", "?"});
  selectdata(0, 4, 6);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No values for variable s3"});
  // Two columns are enough but three rows are not; the later selection of one column and six rows
  // breaks the other half of the same rule.
  selectdata(0, 1, 3);
  TdetrendForm* form = run();
  EXPECT_EQ(scope.dialogs.errors().last(), "At least 4 rows and 2 coumns required");
  EXPECT_FALSE(form && form->isVisible());

  fillsix();
  selectdata(0, 4, 6);
  form = run();
  ASSERT_TRUE(form);
  const QString scores = gridtotext(*form->rowScoresGrid);
  const QString e1 = form->e1Label->text();
  selectdata(0, 0, 6);
  run();
  EXPECT_EQ(scope.dialogs.errors().last(), "At least 4 rows and 2 coumns required");
  EXPECT_EQ(gridtotext(*form->rowScoresGrid), scores);

  // Nothing positive: axis 1 fails, its label and every later one read N/A.
  for (int c = 0; c < 2; ++c) filldata(c, QStringLiteral("z%1").arg(c), QStringList(4, QStringLiteral("0")));
  selectdata(0, 1, 4);
  // Counting first shows that the failed run adds a single message, not one for each axis.
  const qsizetype before = scope.dialogs.errors().size();
  run();
  EXPECT_EQ(scope.dialogs.errors().size(), before + 1);
  EXPECT_EQ(scope.dialogs.errors().last(), "Eigenanalysis failed for axis 1");
  EXPECT_EQ(form->e1Label->text(), "N/A");
  EXPECT_EQ(form->e4Label->text(), "N/A");
  // Heading plus four samples: the rows are still listed, but their scores are blank.
  EXPECT_EQ(form->rowScoresGrid->rowcount(), 5);
  EXPECT_EQ(form->rowScoresGrid->cells(1, 1), "");
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());
}

}  // namespace
}  // namespace vemra
