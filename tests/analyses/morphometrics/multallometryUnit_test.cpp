#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/morphometrics/multallometryUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/copytext.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/heldruns.h"
#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "../../support/stoprunning.h"

namespace vemra {
namespace {

const QString allometrycommand = QStringLiteral("MenuItemMultAllomClick");

class MultallometryWindow : public test::ProgramTest {
 protected:
  void fillmeasures(const QStringList& a, const QStringList& b) {
    filldata(0, QStringLiteral("length"), a);
    filldata(1, QStringLiteral("width"), b);
    selectdata(0, 1, a.size());
  }
  // Runs the command and waits for its run's hand-back.
  static bool runallometry() { return runcommand(allometrycommand) && test::finishwork(60000); }
  test::TdialogScope scope;
};

// Width = 2 x length: isometry, both coefficients 1 with intervals of 1.
TEST_F(MultallometryWindow, ShowsCoefficientsAndIntervals) {
  fillmeasures({"1", "2", "3", "5", "8"}, {"2", "4", "6", "10", "16"});
  ASSERT_TRUE(runallometry());
  auto* form = existingform<TmultallometryForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Multivariate allometry");
  EXPECT_EQ(form->varLabel->text(), "100");
  EXPECT_EQ(gridtotext(*form->coefficientsGrid),
            "\tCoeff.\tLo\tHi\r\nlength\t1\t1\t1\r\nwidth\t1\t1\t1\r\n");
  EXPECT_EQ(form->grc->ylabeltext, "Allometric coefficient");
  EXPECT_EQ(form->grc->xlabelstringlist, (QStringList{"length", "width"}));
  EXPECT_EQ(form->grc->xscalestart, 0);
  EXPECT_EQ(form->grc->xscaleend, 3);
  test::installhelprecorder();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"multallometry.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The coefficients and their bootstrap run on the window's task: while the
// run threads are held the command returns with nothing shown yet.
TEST_F(MultallometryWindow, ComputesOnTheRun) {
  fillmeasures({"1", "2", "3", "5", "8"}, {"2", "4", "6", "10", "16"});
  {
    test::Theldruns held;
    ASSERT_TRUE(runcommand(allometrycommand));
    auto* form = existingform<TmultallometryForm>(mainForm);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->varLabel->text().isEmpty());
  }
  ASSERT_TRUE(test::finishwork(60000));
  auto* form = existingform<TmultallometryForm>(mainForm);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->varLabel->text(), "100");
}

// Stop ends a run (its bootstrap on 3,000 x 200 runs for minutes) and keeps
// the results shown.
TEST_F(MultallometryWindow, StopKeepsTheResults) {
  fillmeasures({"1", "2", "3", "5", "8"}, {"2", "4", "6", "10", "16"});
  ASSERT_TRUE(runallometry());
  auto* form = existingform<TmultallometryForm>(mainForm);
  const QString shown = gridtotext(*form->coefficientsGrid);
  fillmeasures({"1", "2", "3", "5", "8"}, {"2", "5", "6", "11", "15"});
  ASSERT_TRUE(runcommand(allometrycommand));
  test::stoprunning(*form->busy);
  EXPECT_EQ(gridtotext(*form->coefficientsGrid), shown);
}

// A refused selection leaves the window and its results as they were.
TEST_F(MultallometryWindow, RefusalKeepsTheResults) {
  fillmeasures({"1", "2", "3", "5", "8"}, {"2", "4", "6", "10", "16"});
  ASSERT_TRUE(runallometry());
  auto* form = existingform<TmultallometryForm>(mainForm);
  const Tmyarray* held = form->arr.get();
  sheet1()->setcell(firstdatacol, firstdatarow + 2, QStringLiteral("0"));
  ASSERT_TRUE(runallometry());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero or negative values not allowed"});
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_EQ(form->coefficientsGrid->cells(1, 1), "1");
}

// Loadings of opposite sign that cancel out: the window shows the refusal and
// opens with no results.
TEST_F(MultallometryWindow, ZeroMeanLoadingIsShown) {
  fillmeasures({"1", "2", "4"}, {"4", "2", "1"});
  ASSERT_TRUE(runallometry());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Allometric coefficients undefined (zero mean loading)"});
  auto* form = existingform<TmultallometryForm>(mainForm);
  EXPECT_TRUE(!form || !form->isVisible());
}

// Identical specimens: the refusal instead of "NAN" on PC1.
TEST_F(MultallometryWindow, IdenticalSpecimensAreRefused) {
  fillmeasures({"2.5", "2.5", "2.5", "2.5", "2.5"}, {"0.7", "0.7", "0.7", "0.7", "0.7"});
  ASSERT_TRUE(runallometry());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Total variance is zero"});
  auto* form = existingform<TmultallometryForm>(mainForm);
  EXPECT_TRUE(!form || !form->isVisible());
}

}  // namespace
}  // namespace vemra
