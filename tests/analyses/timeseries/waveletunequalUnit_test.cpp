/*
 * Drives the wavelet window for unequally spaced data as a user would: columns are written to the
 * sheet, a range is selected and the menu command is run. run() returns while the computation may
 * still be going on, so a test calls finish() before it reads the sorted times, the transform, the
 * grid or the graph. Refused input is checked without waiting, through the error messages
 * collected in scope.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include <analyses/timeseries/waveletunequalUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {

class WaveletUnequalWindow : public test::ProgramTest {
 protected:
  TwaveletunequalForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemWaveletUnequalClick")));
    return existingform<TwaveletunequalForm>(mainForm);
  }
  // Keeps the event loop turning until the task ends, for at most ten minutes. A fatal assertion
  // returns from this function alone, so after a timeout the calling test still goes on to its
  // next line.
  static void finish(TwaveletunequalForm* form) {
    ASSERT_TRUE(QTest::qWaitFor([form] { return !form->busy->processing(); }, 600000));
  }
  test::TdialogScope scope;
};

TEST_F(WaveletUnequalWindow, ComputesInTheBackgroundAndShowsImageAndTable) {
  // 40 uneven times given in decreasing order; one row without a value.
  QStringList t, x;
  // Neighbouring times differ by at least 1 - 0.6 = 0.4, so the column strictly decreases and the
  // ascending order checked below must come from the form.
  for (int i = 40; i >= 1; --i) {
    t << QString::number(i + 0.3 * std::sin(i * 1.3), 'g', 12);
    x << (i == 20 ? QStringLiteral("?") : QString::number(std::sin(i * 0.8) + 0.1 * i, 'g', 12));
  }
  filldata(0, "age", t);
  filldata(1, "value", x);
  selectdata(0, 1, 40);
  TwaveletunequalForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Wavelets for unequally spaced data");
  EXPECT_TRUE(form->busy->processing());
  // The answer has to be queued before close() asks its question.
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());  // refused while the task runs
  run();                        // ignored while the task runs
  finish(form);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  ASSERT_EQ(form->numdat, 39);
  for (int i = 2; i <= 39; ++i) ASSERT_LE(form->dt[i - 1], form->dt[i]);
  ASSERT_EQ(form->result.nfreq, 1001);
  const std::int32_t ntau = form->result.ntau;
  EXPECT_GE(ntau, 400);
  Tgrid& g = *form->scalogramGrid;
  EXPECT_EQ(g.rowcount(), 1002);
  EXPECT_EQ(g.colcount(), ntau + 1);
  EXPECT_EQ(g.cells(0, 0), "Freq\\time");
  // Cells are addressed column first: times run along row 0 and frequencies down column 0, so cell
  // (5, 9) holds the transform at time 5 and frequency 9.
  EXPECT_EQ(g.cells(1, 0), mainForm->myfloat(form->dt[1], 6, 2));
  EXPECT_EQ(g.cells(0, 1), mainForm->myfloat(form->result.freq[1], 6, 2));
  EXPECT_EQ(g.cells(5, 9), mainForm->myfloat(form->result.all[5][9], 5, 2));
  ASSERT_TRUE(form->frame.grc);
  const grcontext& gr = *form->frame.grc;
  EXPECT_EQ(gr.xlabeltext, "age");
  EXPECT_EQ(gr.ylabeltext, "Frequency");
  EXPECT_EQ(gr.colorscaletitle, "Log power");
  EXPECT_DOUBLE_EQ(gr.yscaleend, form->result.freq[1001]);
  EXPECT_LE(gr.colorscalemax - gr.colorscalemin, 13.0);
  const std::size_t objects = gr.grobjects.size();
  form->coiCheck->setChecked(false);
  // The context is reached again through the form, not through gr, so the check also holds if the
  // redraw makes a new one.
  EXPECT_EQ(form->frame.grc->grobjects.size(), objects - 1);
}

// 39 times in rows 1..39 against 39 values in rows 2..40: the times and
// values of one row pair, rows 2..39.
// Equal values have no power: 0.3 and 0.7 at decimal times, whose line
// leaves rounding in binary, give the transform that 0.5 gives.
TEST_F(WaveletUnequalWindow, EqualValuesGiveWhatBinaryOnesGive) {
  QStringList t;
  for (int i = 1; i <= 40; ++i) t << QString::number(1.3 * i, 'g', 12);
  filldata(0, "age", t);
  TarrayDD binary;
  // 0.5 must come first: it is exact in binary, and the first pass supplies the reference for the
  // other two.
  for (const QString value : {"0.5", "0.3", "0.7"}) {
    SCOPED_TRACE(value.toStdString());
    filldata(1, "value", QStringList(40, value));
    selectdata(0, 1, 40);
    TwaveletunequalForm* form = run();
    ASSERT_TRUE(form);
    finish(form);
    ASSERT_EQ(form->numdat, 40);
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(form->dx[i], 0.0) << i;
    const Twwzresult& r = form->result;
    if (binary.empty()) binary = r.all;
    for (int k = 1; k <= r.ntau; ++k)
      for (int l = 1; l <= r.nfreq; ++l) ASSERT_EQ(r.all[k][l], binary[k][l]) << k << ' ' << l;
  }
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(WaveletUnequalWindow, PairsTimesAndValuesRowByRow) {
  QStringList t, late;
  for (int i = 1; i <= 40; ++i) {
    t << (i == 40 ? QString() : QString::number(i * 1.5));
    late << (i == 1 ? QString() : QString::number(i % 5));
  }
  filldata(0, "t", t);
  filldata(1, "late", late);
  selectdata(0, 1, 40);
  TwaveletunequalForm* form = run();
  ASSERT_TRUE(form);
  finish(form);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  // Row 1 lacks its value and row 40 its time, which leaves 40 - 2 = 38 pairs, from 2 * 1.5 = 3 to
  // 39 * 1.5 = 58.5. Dropping gaps column by column would keep 39 of each and pair 1.5 with the
  // value of row 2.
  ASSERT_EQ(form->numdat, 38);
  EXPECT_EQ(form->dt[1], 3.0);
  EXPECT_EQ(form->dt[38], 58.5);
}

TEST_F(WaveletUnequalWindow, RefusalsOpenNoWindow) {
  filldata(0, "t", {"1", "2", "3"});
  selectdata(0, 0, 3);
  run();
  filldata(3, "u", {"1", "2", "3"});
  filldata(4, "v", {"1", "2", "3"});
  selectdata(3, 4, 3);
  run();
  // Times all 5, or 0.3 beside 0.1 + 0.2, have no span.
  QStringList values;
  // 32 values just meet the minimum, so the refusals that follow can come only from the times.
  for (int i = 1; i <= 32; ++i) values << QString::number(i);
  filldata(4, "v", values);
  // The second pair differs in its last binary digits, so a plain test for equality would let it
  // through.
  const std::pair<QString, QString> sametimes[] = {{"5", "5"}, {"0.3", "0.30000000000000004"}};
  for (const auto& [odd, even] : sametimes) {
    QStringList times;
    for (int i = 1; i <= 32; ++i) times << (i % 2 == 1 ? odd : even);
    filldata(3, "u", times);
    selectdata(3, 4, 32);
    run();
  }
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Two columns must be selected", "At least 32 values must be given",
                                                 "The times must not all be equal", "The times must not all be equal"}));
  auto* form = existingform<TwaveletunequalForm>(mainForm);
  EXPECT_TRUE(!form || !form->isVisible());
}

}  // namespace
}  // namespace vemra
