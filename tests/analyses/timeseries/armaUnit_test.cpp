#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <analyses/timeseries/armaUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "armaseries.h"

namespace vemra {
namespace {

class ArmaWindow : public test::ProgramTest {
 protected:
  // The shared series with a missing cell after sample 10, in column 0.
  TarmaForm* openarma() {
    QStringList cells;
    for (int i = 0; i < 80; ++i) {
      cells << QString::number(test::armaseriesvalues[i], 'g', 10);
      if (i == 9) cells << QStringLiteral("?");
    }
    filldata(0, "x", cells);
    selectdata(0, 0, 81);
    if (!runcommand(QStringLiteral("MenuItemARMAClick"))) return nullptr;
    auto* form = existingform<TarmaForm>(mainForm);
    if (form) settle(form);
    return form;
  }
  // Waits for the background fit and the queued ones after it.
  static void settle(TarmaForm* form) {
    ASSERT_TRUE(QTest::qWaitFor([form] { return !form->busy->processing(); }, 600000));
  }
  test::TdialogScope scope;
};

// R arima(x - mean(x), order = c(2, 0, 0), include.mean = FALSE, method = "ML"):
// phi 0.936040, -0.318481, loglik -106.29996780 (see arma_test.cpp).
TEST_F(ArmaWindow, FitsTheWholeColumnClosedUpOverGaps) {
  TarmaForm* form = openarma();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "ARMA models");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  ASSERT_EQ(form->n, 80);
  EXPECT_EQ(form->dat[11], test::armaseriesvalues[10]);
  EXPECT_NEAR(form->alpha[1], -0.936040, 3e-3);
  EXPECT_NEAR(form->alpha[2], 0.318481, 3e-3);
  EXPECT_EQ(form->lhoodLabel->text(), mainForm->myfloat(-106.29996780, 4, 2));
  EXPECT_EQ(form->akaLabel->text(), mainForm->myfloat(4 + 2 * 106.29996780, 4, 2));
  // The default range leaves no room for an intervention.
  for (QLabel* l : {form->magLabel, form->errLabel, form->deltaLabel}) EXPECT_EQ(l->text(), "-");
  Tgrid& opt = *form->optimizationGrid;
  ASSERT_EQ(opt.rowcount(), 1002);
  EXPECT_EQ(opt.cells(0, 0), "Delta");
  EXPECT_EQ(opt.cells(0, 1001), mainForm->myfloat(0, 6, 2));
  EXPECT_EQ(opt.cells(1, 1001), "");
  Tgrid& coef = *form->coefficientsGrid;
  ASSERT_EQ(coef.rowcount(), 3);
  EXPECT_EQ(coef.cells(0, 0), "AR");
  EXPECT_EQ(coef.cells(0, 2), mainForm->myfloat(form->alpha[2], 6, 2));
  EXPECT_EQ(coef.cells(1, 1), "");
  Tgrid& res = *form->residualsGrid;
  ASSERT_EQ(res.rowcount(), 81);
  EXPECT_EQ(res.cells(1, 0), "Residual");
  EXPECT_EQ(res.cells(1, 80), mainForm->myfloat(form->e[80], 6, 2));
  ASSERT_TRUE(form->frame.grc);
  EXPECT_EQ(form->frame.grc->xlabeltext, "Time");
  EXPECT_TRUE(form->frame.grc->grid);
}

TEST_F(ArmaWindow, RangeControlsDriveTheInterventionAndRefuseBadValues) {
  TarmaForm* form = openarma();
  ASSERT_TRUE(form);
  form->lastnNumber->setValue(60);  // fitted to 1..60, the step from 61 on
  settle(form);
  EXPECT_EQ(form->lastsamp, 60);
  EXPECT_NE(form->magLabel->text(), "-");
  EXPECT_NE(form->errLabel->text(), "-");
  EXPECT_EQ(form->indicator[60], 0.0);
  EXPECT_NE(form->indicator[61], 0.0);
  form->pulseRadio->setChecked(true);  // a pulse: only 61 before filtering
  settle(form);
  ASSERT_NE(form->indicator[61], 0.0);
  EXPECT_EQ(mainForm->myfloat(form->indicator[62] / form->indicator[61], 4, 2), form->deltaLabel->text());
  form->firstnNumber->setValue(70);  // at or above Last N: refused and reset
  settle(form);
  EXPECT_EQ(form->firstsamp, 1);
  EXPECT_EQ(form->firstnNumber->value(), 1);
  form->lastnNumber->setValue(3);  // below four: reset to n
  settle(form);
  EXPECT_EQ(form->lastsamp, 80);
  EXPECT_EQ(form->lastnNumber->value(), 80);
  form->firstnNumber->setValue(21);  // fitted to 21..80, the intervention at 21
  settle(form);
  EXPECT_EQ(form->indicator[20], 0.0);
  EXPECT_NE(form->indicator[21], 0.0);
  form->lastnNumber->setValue(70);  // neither end point
  settle(form);
  EXPECT_EQ(form->lhoodLabel->text(), "-");
  form->firstnNumber->setValue(1);
  settle(form);
  form->lastnNumber->setValue(80);
  settle(form);
  form->pSpin->setValue(0);  // p = q = 0: refused before anything is computed
  settle(form);
  EXPECT_EQ(form->lhoodLabel->text(), "-");
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Invalid value", "Invalid value", "Analyzed range must include one end point",
                         "p and q can not both be zero"}));
}

TEST_F(ArmaWindow, FailedFitShowsNoResultsAndRefusalsKeepTheSeries) {
  TarmaForm* form = openarma();
  ASSERT_TRUE(form);
  filldata(1, "flat", {"3", "3", "3", "3", "3", "3"});
  selectdata(0, 1, 10);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemARMAClick")));
  settle(form);
  EXPECT_EQ(form->n, 80);
  // A constant series: zero innovation variance, no finite likelihood.
  selectdata(1, 1, 6);
  form->pSpin->setValue(1);
  settle(form);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemARMAClick")));
  settle(form);
  EXPECT_EQ(form->n, 6);
  EXPECT_EQ(form->lhoodLabel->text(), "-");
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(form->e[i], 0.0);
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"One column must be selected", "Error in optimization"}));
}

}  // namespace
}  // namespace vemra
