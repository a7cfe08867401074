#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

#include <analyses/timeseries/autocorrUnit.h>
#include <analyses/timeseries/crosscorrUnit.h>
#include <kit/commands.h>
#include <graph/grcontext.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class CorrelogramWindows : public test::ProgramTest {
 protected:
  test::TdialogScope scope;

  std::size_t objectcount(const grcontext& g) { return g.grobjects.size(); }
  // Runs the command and waits for its hand-back.
  static void run(const char* handler) {
    ASSERT_TRUE(runcommand(QString::fromLatin1(handler)));
    ASSERT_TRUE(test::finishwork(60000));
  }
};

TEST_F(CorrelogramWindows, AutocorrelationTableLegendRedrawAndZeroVariance) {
  filldata(0, "short", {"1", "3", "2", "5", "4", "6", "", "", "", ""});
  filldata(1, "long", {"2", "7", "1", "8", "3", "9", "2", "6", "4", "5"});
  selectdata(0, 1, 10);
  run("MenuItemAutocorrClick");
  auto* form = existingform<TautocorrForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Autocorrelation");
  Tgrid& g = *form->correlationGrid;
  EXPECT_EQ(g.rowcount(), 6);
  EXPECT_EQ(g.colcount(), 5);
  EXPECT_EQ(g.cells(0, 0), "Lag");
  EXPECT_EQ(g.cells(3, 0), "Correlation");
  EXPECT_EQ(g.cells(4, 0), "Confidence");
  EXPECT_EQ(g.cells(0, 5), "4");
  EXPECT_EQ(g.cells(1, 1), mainForm->myfloat(1, 5, 2));
  EXPECT_EQ(g.cells(4, 1), mainForm->myfloat(1.76 / std::sqrt(7.0), 5, 2));
  ASSERT_TRUE(form->frame.grc);
  const grcontext& gr = *form->frame.grc;
  EXPECT_TRUE(gr.legend);
  EXPECT_EQ(gr.legendstringlist, (QStringList{"short", "long"}));
  EXPECT_EQ(gr.xlabeltext, "Lag");
  const std::size_t lines = objectcount(gr);
  form->confCheck->setChecked(true);
  EXPECT_EQ(objectcount(*form->frame.grc), lines + 2);  // one band polygon per column
  form->plotCombo->setCurrentIndex(1);                  // "Bars": one bar per lag
  EXPECT_EQ(objectcount(*form->frame.grc), std::size_t{3 + 5 + 2});

  // A constant column closes the window at the hand-back; no results are
  // kept on screen.
  const QPointer<TautocorrForm> shown(form);
  filldata(2, "flat", {"4", "4", "4", "4"});
  selectdata(2, 2, 4);
  run("MenuItemAutocorrClick");
  QCoreApplication::processEvents();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero variance in column"});
  EXPECT_FALSE(shown && shown->isVisible());
}

// A column of two values has lag 0 alone: the line style shows it as a dot.
TEST_F(CorrelogramWindows, AutocorrelationOfOneLagShowsADot) {
  filldata(0, "two", {"1", "3"});
  selectdata(0, 0, 2);
  run("MenuItemAutocorrClick");
  auto* form = existingform<TautocorrForm>(mainForm);
  ASSERT_TRUE(form && form->frame.grc);
  EXPECT_EQ(form->plotCombo->currentIndex(), 0);
  ASSERT_EQ(objectcount(*form->frame.grc), 1u);
  EXPECT_EQ(form->frame.grc->grobjects[0].x1, 0);
  EXPECT_EQ(form->frame.grc->grobjects[0].y1, 1);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(CorrelogramWindows, CrossCorrelationKeepsGapPositionsAndRefusals) {
  // y2 follows y1 one row later; the gap in y1 keeps the later rows in
  // place, and all ten rows of y1 count for the largest lag.
  filldata(0, "y1", {"1", "4", "?", "3", "6", "2", "5", "7", "0", "8"});
  filldata(1, "y2", {"0", "1", "4", "8", "3", "6", "2", "5"});
  selectdata(0, 1, 10);
  run("MenuItemCrosscorrClick");
  auto* form = existingform<TcrosscorrForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->lagLabel->text(), "y2 leads");
  EXPECT_EQ(form->cn, 5);
  // Lag -1 pairs y1[t] with y2[t+1]: (1,1) (4,4) (3,3) (6,6) (2,2) (5,5).
  EXPECT_DOUBLE_EQ(form->cvec[5], 1);
  Tgrid& g = *form->correlationGrid;
  EXPECT_EQ(g.rowcount(), 12);
  EXPECT_EQ(g.cells(2, 0), "p");
  EXPECT_EQ(g.cells(0, 1), mainForm->myfloat(-5, 5, 2));
  form->confCheck->setChecked(true);
  EXPECT_GE(form->frame.grc->yscalestart, -1);
  EXPECT_LE(form->frame.grc->yscaleend, 1);

  filldata(2, "few", {"1", "?", "?", "4", "5", "6"});  // four values
  for (auto [left, right] : {std::pair{0, 0}, std::pair{1, 2}}) {
    selectdata(left, right, 6);
    ASSERT_TRUE(runcommand(QStringLiteral("MenuItemCrosscorrClick")));
  }
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Two columns must be selected", "Need at least five values"}));
  EXPECT_EQ(form->lagLabel->text(), "y2 leads");
  EXPECT_EQ(g.rowcount(), 12);
}

}  // namespace
}  // namespace vemra
