#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <cmath>
#include <numbers>

#include <analyses/curvefit/sinusoidalUnit.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/stoprunning.h"
#include "curvefitwindows.h"

namespace vemra {
namespace {

class SinusoidalWindow : public test::CurveFitWindowTest {
 protected:
  // One sinusoid of period 25 on x = 0..98, and a row of a missing y.
  void fillperiod25() {
    sheet1()->setrowcount(firstdatarow + 120);
    QStringList x, y;
    for (int i = 0; i < 99; ++i) {
      const double arg = 2 * std::numbers::pi * i / 25;
      x << QString::number(i);
      y << QString::number(3 + 2 * std::cos(arg) + 1.5 * std::sin(arg), 'g', 17);
    }
    x << QStringLiteral("99");
    y << QStringLiteral("?");
    filldata(0, QStringLiteral("x"), x);
    filldata(1, QStringLiteral("y"), y);
  }
  TsinusoidalForm* run() { return CurveFitWindowTest::run<TsinusoidalForm>("MenuItemSinusoidalClick"); }
};

// Stop during a period search, or during the fit of a new selection, keeps
// the selection, the periods, the fit and the table shown; the window is
// busy meanwhile, with its "Stop" shown.
TEST_F(SinusoidalWindow, StopKeepsTheEarlierFit) {
  fillperiod25();
  selectdata(0, 1, 100);
  // A stopped first run closes its window without asking.
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSinusoidalClick")));
  QPointer<TsinusoidalForm> first = existingform<TsinusoidalForm>(mainForm);
  ASSERT_TRUE(first);
  test::stoprunning(*first->busy);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(first);
  TsinusoidalForm* form = run();
  ASSERT_TRUE(form);
  form->Edit[2]->setText(QStringLiteral("40"));
  QStringList periods;
  for (int k = 1; k <= 8; ++k) periods << form->Edit[k]->text();
  const QString table = gridtotext(*form->residualGrid), chisq = form->chi2Label->text();
  auto unchanged = [&] {
    EXPECT_FALSE(form->busy->processing());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->pairs.n, 99);
    QStringList shown;
    for (int k = 1; k <= 8; ++k) shown << form->Edit[k]->text();
    EXPECT_EQ(shown, periods);
    EXPECT_EQ(form->periods.pers[1], 98.0);
    EXPECT_EQ(gridtotext(*form->residualGrid), table);
    EXPECT_EQ(form->chi2Label->text(), chisq);
  };
  form->periodCheck->setChecked(true);
  form->nCombo->setCurrentIndex(1);
  form->computeButton->click();
  test::stoprunning(*form->busy);
  unchanged();

  selectdata(0, 1, 50);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSinusoidalClick")));
  test::stoprunning(*form->busy);
  unchanged();
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The periods of a fresh window, the period search, "Plot style" without a
// refit, "Cosines" with signed amplitudes and no phase, and the table.
TEST_F(SinusoidalWindow, PeriodsSearchAndStyles) {
  fillperiod25();
  selectdata(0, 1, 100);
  TsinusoidalForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  QStringList periods;
  for (int k = 1; k <= 8; ++k) periods << form->Edit[k]->text();
  EXPECT_EQ(periods, QStringList({"98", "49", "32.67", "24.5", "19.6", "16.33", "14", "12.25"}));
  EXPECT_FALSE(form->Edit[2]->isVisibleTo(form));

  form->periodCheck->setChecked(true);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_NEAR(form->model.pers[1], 25.0, 1e-3);
  EXPECT_EQ(form->Edit[1]->text(), "25");
  EXPECT_EQ(form->constLabel->text(), "3");
  EXPECT_EQ(form->aLabel[1]->text(), "2.5");  // hypot(2, 1.5)
  EXPECT_EQ(form->Edit[2]->text(), "49");

  const Tsinefit before = form->fit;
  form->plotCombo->setCurrentIndex(2);
  EXPECT_EQ(form->frame.grc->xlabeltext, "Frequency");
  EXPECT_EQ(form->frame.grc->ylabeltext, "Amplitude");
  EXPECT_EQ(form->fit.chisq, before.chisq);

  form->periodCheck->setChecked(false);
  form->phaseCombo->setCurrentIndex(1);
  form->nCombo->setCurrentIndex(1);
  EXPECT_TRUE(form->Edit[2]->isVisibleTo(form));
  form->Edit[2]->setText(QStringLiteral("abc"));  // keeps 49
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->model.pers[2], 49.0);
  EXPECT_TRUE(form->phLabel[1]->text().isEmpty());
  EXPECT_FALSE(form->aLabel[2]->text().isEmpty());
  const Tgrid& g = *form->residualGrid;
  EXPECT_EQ(g.rowcount(), 100);
  EXPECT_EQ(g.cells(2, 0), "Fitted y");
  test::takehelppages();
  form->frame.buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"sinusoidal.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Four pairs: two free sinusoids need 5 and are refused from "Compute" with
// the earlier results kept; in "Cosines" they fit, with p and the criterion
// "NA". A first fit that needs more points closes the window.
TEST_F(SinusoidalWindow, TooFewPointsForTheCoefficients) {
  filldata(0, QStringLiteral("x"), {"0", "1", "2", "3"});
  filldata(1, QStringLiteral("y"), {"1", "3", "2", "5"});
  selectdata(0, 1, 4);
  TsinusoidalForm* form = run();
  ASSERT_TRUE(form);
  const QString chi2 = form->chi2Label->text();
  form->nCombo->setCurrentIndex(1);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Need at least 5 data points"});
  EXPECT_EQ(form->chi2Label->text(), chi2);
  form->phaseCombo->setCurrentIndex(1);
  form->nCombo->setCurrentIndex(2);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->model.harms, 3);
  EXPECT_EQ(form->pLabel->text(), "NA");
  EXPECT_EQ(form->akaikeLabel->text(), "NA");

  form->phaseCombo->setCurrentIndex(0);
  run();
  EXPECT_EQ(scope.dialogs.errors().last(), "Need at least 7 data points");
  EXPECT_FALSE(existingform<TsinusoidalForm>(mainForm));
}

// A constant y explains nothing: R^2 and p read "NA" and no message comes
// (1 - 0/0 printed NAN and its p value failed twice with "Error in betacf").
// The fit is the constant, with no sinusoid and no residual, for 0.5 and
// for 0.3 beside 0.1 + 0.2 alike, where the decomposition fitted their
// rounding (a chi^2 of 4.1E-31 and an amplitude of 6.4E-17 for 0.5).
TEST_F(SinusoidalWindow, AConstantYHasNoRSquared) {
  QStringList x;
  for (int i = 0; i < 12; ++i) x << QString::number(i);
  const struct {
    QStringList y;
    const char* offset;
  } cases[] = {
      {QStringList(12, QStringLiteral("0")), "0"},
      {QStringList(12, QStringLiteral("0.5")), "0.5"},
      {roundingcolumn(12), "0.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    filldata(0, QStringLiteral("x"), x);
    filldata(1, QStringLiteral("y"), c.y);
    selectdata(0, 1, 12);
    TsinusoidalForm* form = run();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->r2Label->text(), "NA");
    EXPECT_EQ(form->pLabel->text(), "NA");
    EXPECT_EQ(form->chi2Label->text(), "0");
    EXPECT_EQ(form->constLabel->text(), c.offset);
    EXPECT_EQ(form->aLabel[1]->text(), "0");
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// x of one value within rounding (0.3 beside 0.1 + 0.2) is refused as 0.5
// throughout is, where the sinusoids were fitted over a range of rounding.
TEST_F(SinusoidalWindow, XWithoutSpreadIsRefused) {
  expectxwithoutspreadrefused<TsinusoidalForm>("MenuItemSinusoidalClick", 13);
}

}  // namespace
}  // namespace vemra
