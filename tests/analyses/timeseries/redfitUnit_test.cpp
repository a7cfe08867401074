#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <analyses/timeseries/redfitUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <numerics/runtimerandom.h>
#include <platform/copytext.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "../../support/runreports.h"

namespace vemra {
namespace {

class RedfitWindow : public test::ProgramTest {
 protected:
  TredfitForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemRedfitClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TredfitForm>(mainForm);
  }
  void growsheet(int rows) { sheet1()->setrowcount(std::max(sheet1()->rowcount(), firstdatarow + rows + 1)); }
  // n uneven times from 1 to n and persistent values in the first two data
  // columns.
  void fillseries(int n) {
    growsheet(n);
    QStringList times, values;
    double v = 0;
    for (int i = 1; i <= n; ++i) {
      const double t = i == 1 || i == n ? i : i + 0.3 * std::sin(2.1 * i);
      v = 0.7 * v + std::sin(2.9 * i) + 0.5 * std::cos(t / 5);
      times << QString::number(t, 'g', 10);
      values << QString::number(v, 'g', 10);
    }
    filldata(0, "t", times);
    filldata(1, "y", values);
    selectdata(0, 1, n);
  }
  static int polylines(const TredfitForm* form) {
    int count = 0;
    for (const grobject& o : form->frame.grc->grobjects) count += o.otyp == otype::Polyline;
    return count;
  }
  test::TdialogScope scope;
};

TEST_F(RedfitWindow, LoadsThenComputesWithoutMonteCarlo) {
  fillseries(100);
  TredfitForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "REDFIT spectral analysis");
  EXPECT_EQ(form->np, 100);
  EXPECT_EQ(form->result.nout, 0);  // opening computes nothing
  EXPECT_EQ(form->tauLabel->text(), "-");
  EXPECT_FALSE(form->frame.grc);
  EXPECT_FALSE(form->mc80Check->isEnabled());

  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty()) << scope.dialogs.errors().join("|").toStdString();
  const Tredfitresult& r = form->result;
  ASSERT_EQ(r.nout, 67);  // nseg 66, ofac 2
  EXPECT_EQ(form->tauLabel->text(), mainForm->myfloat(r.tau, 5, 2));
  EXPECT_EQ(form->alLabel->text(), mainForm->myfloat((1 - 1.0 / 66) * 100, 4, 2));
  EXPECT_FALSE(form->runsLabel->isVisible());
  EXPECT_FALSE(form->redtestCaption->isEnabled());
  Tgrid& g = *form->spectrumGrid;
  EXPECT_EQ(g.colcount(), 8);
  EXPECT_EQ(g.rowcount(), 68);
  EXPECT_EQ(g.cells(2, 0), "Theor.AR(1)");
  EXPECT_EQ(g.cells(7, 0), "chi2 crit.");
  EXPECT_EQ(g.cells(1, 5), mainForm->myfloat(r.gxx[5], 5, 2));  // uncorrected without Monte Carlo
  EXPECT_EQ(g.cells(4, 5), mainForm->myfloat(r.fac90 * r.gredth[5], 5, 2));
  ASSERT_TRUE(form->frame.grc);
  EXPECT_EQ(polylines(form), 1);
  form->AR1Check->setChecked(true);
  form->chicritCheck->setChecked(true);
  EXPECT_EQ(polylines(form), 3);  // redrawn without computing
  test::takehelppages();
  form->frame.buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"redfit.html"});
}

TEST_F(RedfitWindow, MonteCarloRunStaysUsableAndShowsTheRunsTest) {
  fillseries(100);
  TredfitForm* form = run();
  ASSERT_TRUE(form);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  const Tredfitresult first = form->result;
  form->monteCheck->setChecked(true);
  form->ofacSpinBox->setValue(1);
  form->segSpinBox->setValue(1);
  form->AR1Check->setChecked(true);
  // While the simulations run: options and Close disabled, closing, Compute
  // and the menu command ignored, the level boxes redraw the previous set.
  // The interface is free meanwhile.
  form->computeButton->click();
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->frame.buttons->closeButton->isEnabled());
  EXPECT_FALSE(form->ofacSpinBox->isEnabled());
  EXPECT_FALSE(form->monteCheck->isEnabled());
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  form->compute();
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemRedfitClick")));
  form->AR1Check->setChecked(false);
  EXPECT_EQ(polylines(form), 1);
  EXPECT_EQ(form->result.nout, first.nout);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_TRUE(form->ofacSpinBox->isEnabled());
  const Tredfitresult& r = form->result;
  ASSERT_EQ(r.nout, 51);
  EXPECT_TRUE(form->runsLabel->isVisible());
  EXPECT_EQ(form->runsintLabel->text(), "18-33");
  EXPECT_EQ(form->runsLabel->text(), QString::number(r.runs));
  EXPECT_TRUE(form->mc95Check->isEnabled());
  Tgrid& g = *form->spectrumGrid;
  EXPECT_EQ(g.colcount(), 12);
  EXPECT_EQ(g.cells(8, 0), "MoCa 80%");
  EXPECT_EQ(g.cells(10, 0), "Moca 95%");
  EXPECT_EQ(g.cells(1, 3), mainForm->myfloat(r.gxxc[3], 5, 2));  // corrected with Monte Carlo
  EXPECT_EQ(g.cells(11, 3), mainForm->myfloat(r.ci99[3], 5, 2));
  form->mc99Check->setChecked(true);
  EXPECT_EQ(polylines(form), 2);

  // Back without Monte Carlo: the Monte Carlo boxes unchecked and disabled.
  form->monteCheck->setChecked(false);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_FALSE(form->mc99Check->isChecked());
  EXPECT_FALSE(form->mc99Check->isEnabled());
  EXPECT_FALSE(form->runsLabel->isVisible());
  EXPECT_EQ(g.colcount(), 8);
}

// Stop during the simulations keeps the spectrum, the table and the tau
// shown.
TEST_F(RedfitWindow, StopKeepsTheEarlierResults) {
  fillseries(100);
  TredfitForm* form = run();
  ASSERT_TRUE(form);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  const Tredfitresult first = form->result;
  const QString table = gridtotext(*form->spectrumGrid), tau = form->tauLabel->text();
  form->monteCheck->setChecked(true);
  form->ofacSpinBox->setValue(1);
  form->computeButton->click();
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->result.nout, first.nout);
  EXPECT_FALSE(form->result.options.mctest);
  EXPECT_EQ(gridtotext(*form->spectrumGrid), table);
  EXPECT_EQ(form->tauLabel->text(), tau);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// tau reaches its label through the window's task, shown before the
// simulations end and kept at the hand-back; a window closed during the
// simulations goes once they have stopped.
TEST_F(RedfitWindow, TauIsReportedThroughTheTaskAndClosingMidRunEndsTheRun) {
  fillseries(100);
  TredfitForm* form = run();
  ASSERT_TRUE(form);
  form->monteCheck->setChecked(true);
  test::expectreportsthroughtask(form, {form->tauLabel}, [form] { form->computeButton->click(); });
  ASSERT_TRUE(form->result.options.mctest);
  EXPECT_EQ(form->tauLabel->text(), mainForm->myfloat(form->result.tau, 5, 2));
  EXPECT_TRUE(scope.dialogs.shown().empty());
  test::expectclosesmidrun(form, scope.dialogs, [form] { form->computeButton->click(); });
}

// Series whose persistence estimate fails after a warning (alternating
// signs; constant values): the warning and the failure in one error box.
TEST_F(RedfitWindow, TheEstimatesWarningComesWithItsFailureInOneBox) {
  QStringList times, values;
  for (int i = 1; i <= 30; ++i) {
    times << QString::number(i + 0.3 * std::sin(i), 'g', 10);
    values << QString::number((i % 2 ? 1.0 : -1.0) * (1 + 0.1 * std::cos(3.0 * i)), 'g', 10);
  }
  filldata(0, "t", times);
  filldata(1, "y", values);
  selectdata(0, 1, 30);
  TredfitForm* form = run();
  ASSERT_TRUE(form);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(scope.dialogs.messages().isEmpty());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Warning: rho estimation: < 0\nError in GETTAU"});
  EXPECT_EQ(form->tauLabel->text(), "-");

  // Constant values, and values equal within rounding (0.3 beside
  // 0.1 + 0.2), whose centred values of +-3E-17 gave "Warning: rho
  // estimation: < 0" instead.
  QStringList rounded;
  for (int i = 1; i <= 30; ++i) rounded << (i % 2 ? QStringLiteral("0.3") : QStringLiteral("0.30000000000000004"));
  for (const QStringList& constant : {QStringList(30, QStringLiteral("7.5")), rounded}) {
    scope.dialogs.clear();
    filldata(1, "y", constant);
    run();
    form->computeButton->click();
    ASSERT_TRUE(test::finishwork(60000));
    EXPECT_TRUE(scope.dialogs.messages().isEmpty()) << constant[1].toStdString();
    EXPECT_EQ(scope.dialogs.errors(), QStringList{"Estimation problem: LS function has > 1 minima\nError in GETTAU"})
        << constant[1].toStdString();
  }
}

TEST_F(RedfitWindow, RefusalsAndFailuresKeepTheSeriesAndResults) {
  fillseries(40);
  TredfitForm* form = run();
  ASSERT_TRUE(form);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_GT(form->result.nout, 0);
  // The estimate's warning, as a message before the results.
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_EQ(scope.dialogs.messages(), QStringList{"Warning: rho estimation: < 0"});
  scope.dialogs.clear();
  const Tredfitresult before = form->result;
  const TarrayD times = form->t;

  // 6001 values in one column: refused; 6000 in two columns would pass.
  QStringList many;
  for (int i = 1; i <= 6001; ++i) many << QString::number(i % 17);
  growsheet(6001);
  filldata(2, "many", many);
  selectdata(2, 2, 6001);
  run();
  filldata(3, "a", {"1", "2", "2", "4"});
  filldata(4, "b", {"5", "6", "7", "8"});
  selectdata(3, 4, 4);
  run();
  filldata(3, "a", {"1", "0.3", "2", "0.30000000000000004"});  // 0.3 and 0.1 + 0.2
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Max N=6000 for REDFIT", "Duplicate time values not supported",
                                                 "Duplicate time values not supported"}));
  EXPECT_EQ(form->np, 40);
  EXPECT_EQ(form->t[40], times[40]);

  // A series of 7 points in 2 segments fails the persistence estimate.
  scope.dialogs.clear();
  filldata(5, "short", {"1", "3", "2", "5", "4", "6", "3"});
  selectdata(5, 5, 7);
  run();
  ASSERT_EQ(form->np, 7);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Error in GETTAU"});
  EXPECT_EQ(form->result.nout, before.nout);
  EXPECT_EQ(form->result.gxx[2], before.gxx[2]);
  EXPECT_FALSE(form->busy->processing());
  EXPECT_TRUE(form->segSpinBox->isEnabled());
}

}  // namespace
}  // namespace vemra
