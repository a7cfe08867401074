/*
 * Drives the continuous wavelet transform window from the menu command and checks its grid,
 * labels, plot settings and dialogs, many of them against the scalogram in form->result. The
 * transform runs on a background task, so results are read after finishwork. They are indexed by
 * scale, then sample, from 1, while grid cells are addressed by column, then row. The window is
 * reused between runs, and refused input must leave the previous result standing.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <analyses/timeseries/waveletUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class WaveletWindow : public test::ProgramTest {
 protected:
  // 40 values with a gap at the start, which takes the first known value.
  void fillseries() {
    QStringList cells{"?"};
    for (int i = 2; i <= 40; ++i) cells << QString::number(std::sin(i * 0.9) + 0.05 * i * (i % 3), 'g', 12);
    filldata(0, "x", cells);
    selectdata(0, 0, 40);
  }
  // Waits for the transform, so a test that must act while it is being computed issues the command
  // itself. A null form is left for the caller to catch.
  TwaveletForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemWaveletsClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TwaveletForm>(mainForm);
  }
  test::TdialogScope scope;
};

TEST_F(WaveletWindow, ShowsScalogramNumbersAndFilter) {
  fillseries();
  TwaveletForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Continuous wavelet transform");
  ASSERT_EQ(form->npoints, 40);
  // log2(20) * 16 is 69.15, truncated to 69, and less 16 gives 53; 20 is half the 40 values. Scale
  // j is 2 * 2^((j - 1) / 16), so the last is about 19.03, still within that half.
  const std::int32_t J = 53;  // Trunc(log2(20) 16) - 16
  ASSERT_EQ(form->result.nscale, J);
  double variance = 0;
  for (int i = 1; i <= 40; ++i) variance += form->vec[i] * form->vec[i] / 40;  // detrended: mean 0
  // At lag 0 the level is the variance times the 95 % chi-square quantile for 2 degrees of
  // freedom, divided by 2. The tolerance is wide because the quantile is found by bisection.
  EXPECT_NEAR(form->result.signif[1], variance * 2.9957322735539904, 1e-3 * variance);

  Tgrid& g = *form->scalogramGrid;
  EXPECT_EQ(g.rowcount(), J + 1);
  // Two columns, scale and level, precede the 40 samples, so column 11 is sample 10 and cells(11,
  // 5) shows result.all[5][10]. Without power the level column goes and 41 remain.
  EXPECT_EQ(g.colcount(), 42);
  EXPECT_EQ(g.cells(0, 0), "log2 scale");
  EXPECT_EQ(g.cells(1, 0), "p=0.05 level");
  EXPECT_EQ(g.cells(0, 1), mainForm->myfloat(1, 6, 2));
  EXPECT_EQ(g.cells(1, 1), mainForm->myfloat(form->result.signif[1], 6, 2));
  EXPECT_EQ(g.cells(2, 0), mainForm->myfloat(1, 6, 2));
  EXPECT_EQ(g.cells(11, 5), mainForm->myfloat(form->result.all[5][10], 5, 2));
  ASSERT_TRUE(form->grc);
  EXPECT_EQ(form->grc->xlabeltext, "i");
  EXPECT_EQ(form->grc->ylabeltext, "log2 scale");
  EXPECT_TRUE(form->grc->negativey);
  EXPECT_EQ(form->grc->colorscaletitle, "Log power");
  EXPECT_NEAR(form->grc->yscaleend, -1.0, 1e-12);  // -log2 of scale 2
  EXPECT_NEAR(form->grc->colorscalemax - form->grc->colorscalemin, 13, 1e-9);

  // The track bar at its start shows scale 1; at its end the largest.
  EXPECT_EQ(form->scaleLabel->text(), mainForm->myfloat(2, 5, 2));
  form->scaleTrack->setValue(100);
  EXPECT_EQ(form->logscaleLabel->text(), mainForm->myfloat(std::log2(form->result.scale[J]), 5, 2));
  ASSERT_TRUE(form->grc2);

  // The lag only counts for the significance contour.
  EXPECT_FALSE(form->lagEdit->isEnabled());
  form->sigCheck->setChecked(true);
  EXPECT_TRUE(form->lagEdit->isEnabled());

  // Without power: the real part, no level column; linear scale units.
  form->powerCheck->setChecked(false);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(g.colcount(), 41);
  double lowest = 0;
  for (int t = 1; t <= 40; ++t) lowest = std::min(lowest, form->result.all[5][t]);
  EXPECT_LT(lowest, 0.0);  // a real part, not a power
  form->linearCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(g.cells(0, 0), "Scale");
  EXPECT_EQ(g.cells(0, 1), mainForm->myfloat(2, 6, 2));
  EXPECT_TRUE(form->grc->linearizey);
  EXPECT_EQ(form->grc->ylabeltext, "Scale");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());

  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"wavelet.html"});
}

// Options changed while the transform is computed are those of the results
// shown at the end.
// Fifty equal values have no power: 0.3 and 0.7, whose line leaves rounding in
// binary, give the blank scalogram and zero levels that 0.5 gives.
TEST_F(WaveletWindow, EqualValuesHaveNoPowerInDecimalsToo) {
  for (const QString value : {"0.5", "0.3", "0.7"}) {
    SCOPED_TRACE(value.toStdString());
    filldata(0, "x", QStringList(50, value));
    selectdata(0, 0, 50);
    TwaveletForm* form = run();
    ASSERT_TRUE(form && form->isVisible());
    const Tscalogram& s = form->result;
    ASSERT_EQ(s.n, 50);
    double largest = 0;
    for (int j = 1; j <= s.nscale; ++j) {
      // The levels must vanish too, since they scale with the variance.
      largest = std::max(largest, s.signif[j]);
      for (int t = 1; t <= s.n; ++t) largest = std::max(largest, std::fabs(s.all[j][t]));
    }
    EXPECT_EQ(largest, 0.0);
  }
}

// The boxes change while the first transform is still on the task, and the single finishwork must
// cover the recomputation as well. The processing check guards this premise: had the run already
// ended, the test would exercise nothing but ordinary toggling.
TEST_F(WaveletWindow, OptionsChangedDuringARunAreComputedAfterIt) {
  fillseries();
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemWaveletsClick")));
  auto* form = existingform<TwaveletForm>(mainForm);
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->busy->processing());  // the transform runs on the task
  form->powerCheck->setChecked(false);
  form->linearCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->result.power);
  EXPECT_EQ(form->scalogramGrid->colcount(), 41);
  EXPECT_EQ(form->scalogramGrid->cells(0, 0), "Scale");
  EXPECT_TRUE(form->basisCombo->isEnabled());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(WaveletWindow, RefusalsKeepResultsAndReuseRestartsLagAndInterval) {
  fillseries();
  TwaveletForm* form = run();
  ASSERT_TRUE(form);
  const double before = form->result.all[3][7];
  form->lagEdit->setText("0.5");
  form->intervalEdit->setText("x");
  form->computeButton->click();  // the lag is kept, the interval refused
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->lagval, 0.5);
  EXPECT_EQ(form->interval, 1.0);
  const struct {
    const char *lag, *interval;
  } bad[] = {{"abc", "1"}, {"1", "1"}, {"-0.1", "1"}, {"0.2", "0"}};
  // A lag of exactly 1 is refused, while 0 is what a fresh run uses. The four cases add one error
  // each, in this order, to the one already shown for the interval.
  for (const auto& b : bad) {
    form->lagEdit->setText(b.lag);
    form->intervalEdit->setText(b.interval);
    form->computeButton->click();
    ASSERT_TRUE(test::finishwork(60000));
  }
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Invalid numerical value for sample interval", "Invalid numerical value for lag",
                         "Lag must be between 0 and 1", "Lag must be between 0 and 1",
                         "Sample interval must be positive"}));
  EXPECT_EQ(form->result.all[3][7], before);

  form->lagEdit->setText("0.5");
  form->intervalEdit->setText("2");
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->interval, 2.0);
  EXPECT_EQ(form->scalogramGrid->cells(2, 0), mainForm->myfloat(2, 6, 2));
  // With lag a the level follows (1 - a^2) / (1 - 2a cos(2 pi / period) + a^2). For 0.5 that is
  // 1/3 at period 2 and nears 3 at long periods, so the level grows with scale.
  EXPECT_LT(form->result.signif[1], form->result.signif[form->result.nscale]);  // red noise

  filldata(1, "y", {"1", "2"});
  selectdata(0, 1, 40);
  run();
  // These 31 rows fall one short of the minimum of 32.
  selectdata(1, 1, 31);
  run();
  EXPECT_EQ(scope.dialogs.errors().mid(5), (QStringList{"One column must be selected", "At least 32 values must be given"}));
  EXPECT_EQ(form->npoints, 40);

  // A reused window computes with lag 0 and interval 1 whatever the edits show.
  selectdata(0, 0, 40);
  run();
  EXPECT_EQ(form->lagval, 0.0);
  EXPECT_EQ(form->interval, 1.0);
  EXPECT_EQ(form->lagEdit->text(), "0.5");
  // The first run also used lag 0 and interval 1, so the value must come back exactly.
  EXPECT_EQ(form->result.all[3][7], before);
}

}  // namespace
}  // namespace vemra
