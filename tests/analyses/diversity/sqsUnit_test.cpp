#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/diversity/sqsUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <numerics/runtimerandom.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class SqsWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
};

TEST_F(SqsWindow, TableStopsAndQuota) {
  filldata(0, "a", {"20", "11", "7", "5", "3", "2", "2", "1", "1", "1"});
  filldata(1, "singles", {"1", "1", "1", "1", "0", "0", "0", "0", "0", "0"});
  filldata(2, "c", {"5", "4", "3", "2", "1", "0", "0", "0", "0", "0"});
  selectdata(0, 2, 10);
  setruntimeseed(99);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSQSClick")));
  ASSERT_TRUE(test::finishwork(60000));
  auto* form = existingform<TsqsForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  const Tgrid& g = *form->sqsGrid;
  EXPECT_EQ(g.colcount(), 4);
  EXPECT_EQ(g.cells(0, 3), QStringLiteral("Good\u00B4s u"));
  EXPECT_EQ(g.cells(1, 0), "a");
  EXPECT_EQ(g.cells(1, 1), "53");
  EXPECT_EQ(g.cells(1, 2), "10");
  EXPECT_EQ(g.cells(1, 3), mainForm->myfloat(1 - 3.0 / 53, 4, 2));
  EXPECT_FALSE(g.cells(1, 4).isEmpty());
  // The second sample stops the run; its counts stay, the third is empty.
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Coverage is zero because all taxa are singletons"});
  EXPECT_EQ(g.cells(2, 1), "4");
  EXPECT_EQ(g.cells(2, 4), "");
  EXPECT_EQ(g.cells(3, 1), "");

  // Recompute repeats with the same runtime seed.
  const QString first = g.cells(1, 4);
  setruntimeseed(99);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(g.cells(1, 4), first);

  // A quorum outside (0, 1) leaves the table as it was, on "Recompute" and
  // on a new selection, which the window takes all the same: a later
  // "Recompute" works on it.
  for (const double quorum : {1.0, 0.0}) {
    SCOPED_TRACE(quorum);
    selectdata(0, 2, 10);
    ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSQSClick")));
    ASSERT_TRUE(test::finishwork(60000));
    scope.dialogs.clear();
    form->quotaNumber->setValue(quorum);
    form->computeButton->click();
    ASSERT_TRUE(test::finishwork(60000));
    selectdata(2, 2, 10);
    ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSQSClick")));
    ASSERT_TRUE(test::finishwork(60000));
    EXPECT_EQ(scope.dialogs.errors(), QStringList({"Quota must be >0 and <1", "Quota must be >0 and <1"}));
    EXPECT_EQ(g.cells(1, 0), "a");
    EXPECT_EQ(form->ncols, 1);
    form->quotaNumber->setValue(0.5);
    form->computeButton->click();
    ASSERT_TRUE(test::finishwork(60000));
    EXPECT_EQ(g.colcount(), 2);
    EXPECT_EQ(g.cells(1, 0), "c");
    EXPECT_EQ(g.cells(1, 1), "15");
  }
}

// A sample without individuals has Good's u = 0 / 0: "N/A", and the quorum
// message. Counts too large to lay out one by one are refused before the
// table is touched: the earlier results stay.
TEST_F(SqsWindow, NoIndividualsAndCountsTooLarge) {
  filldata(0, "a", {"20", "11", "7", "5", "3", "2", "2", "1", "1", "1"});
  filldata(1, "fractions", {"0.5", "1E-300", "0.2", "", "", "", "", "", "", ""});
  selectdata(0, 1, 10);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSQSClick")));
  ASSERT_TRUE(test::finishwork(60000));
  auto* form = existingform<TsqsForm>(mainForm);
  ASSERT_TRUE(form);
  const Tgrid& g = *form->sqsGrid;
  EXPECT_EQ(g.cells(2, 1), "0");
  EXPECT_EQ(g.cells(2, 2), "3");
  EXPECT_EQ(g.cells(2, 3), "N/A");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"SQS quota is too large relative to the estimated coverage"});
  const QString ssqs = g.cells(1, 4);
  ASSERT_FALSE(ssqs.isEmpty());

  scope.dialogs.clear();
  filldata(2, "huge", {"1E140", "3", "2", "", "", "", "", "", "", ""});
  selectdata(2, 2, 3);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSQSClick")));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Counts too large: at most 100000000 individuals can be handled"});
  EXPECT_EQ(form->ncols, 2);
  EXPECT_EQ(g.colcount(), 3);
  EXPECT_EQ(g.cells(1, 4), ssqs);
  EXPECT_EQ(g.cells(2, 3), "N/A");
}

}  // namespace
}  // namespace vemra
