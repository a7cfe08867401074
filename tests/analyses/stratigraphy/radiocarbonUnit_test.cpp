#include <QCheckBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/stratigraphy/radiocarbonUnit.h>
#include <kit/commands.h>
#include <graph/grcontext.h>
#include <graph/paintbox.h>
#include <platform/findform.h>
#include <platform/grid.h>
#include <platform/gridview.h>
#include <platform/markuptext.h>

#include "../../support/heldruns.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class RadiocarbonWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;

  // Three samples: 3000 +- 30, 5000 +- 40 and one without an error.
  void samples() {
    filldata(0, "age", {"3000", "5000", "4000"});
    filldata(1, "sigma", {"30", "40", ""});
    selectdata(0, 1, 3);
  }

  // The window of the command, once its run has handed back.
  TradiocarbonForm* open() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemRadiocarbonClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TradiocarbonForm>(mainForm);
  }
  // Presses "Recompute" and waits for the run's hand-back.
  static void recompute(TradiocarbonForm* form) {
    form->computeButton->click();
    EXPECT_TRUE(test::finishwork(60000));
  }

  static int count(const grcontext& g, otype kind, TalphaColor color) {
    int n = 0;
    for (const grobject& o : g.grobjects) n += o.otyp == kind && o.Color == color;
    return n;
  }
};

TEST_F(RadiocarbonWindow, RefusesAnythingButTwoColumns) {
  filldata(0, "age", {"3000"});
  selectdata(0, 0, 1);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemRadiocarbonClick")));
  EXPECT_EQ(scope.dialogs.errors(), QStringList({"Two columns required (14C ages and 1-sigma)"}));
  auto* form = existingform<TradiocarbonForm>(mainForm);
  EXPECT_TRUE(!form || !form->isVisible());
}

TEST_F(RadiocarbonWindow, TablesPercentileAndLevelSetIntervals) {
  samples();
  TradiocarbonForm* form = open();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Radiocarbon calibration");
  const Tgrid& t = *form->calibrationGrid;
  ASSERT_EQ(t.colcount(), 6);
  ASSERT_EQ(t.rowcount(), 4);
  const QStringList header = {"", "14C age", "cal age, mode", "cal age, median", "95% CI low", "95% CI hi"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(t.cells(c, 0), header[c]);
  // IntCal20, 3000 +- 30: the whole-curve reference of radiocarbon_test.cpp.
  const QStringList first = {"3000", "3205", "3188", "3078", "3321"};
  for (int c = 1; c < 6; ++c) EXPECT_EQ(t.cells(c, 1), first[c - 1]);
  for (int c = 2; c < 6; ++c) EXPECT_EQ(t.cells(c, 3), "NA");  // no error: not calibrated
  EXPECT_EQ(form->frame.grc->title, "IntCal20 (Reimer et al. 2020)");
  EXPECT_TRUE(form->refText->markup().contains("doi: 10.1017/RDC.2020.41"));
  EXPECT_FALSE(form->deltaREdit->isEnabled());

  // Level set takes effect at the next computation; Marine20 5000 +- 40
  // has a single interval, shown as "95".
  form->levelsetRadio->setChecked(true);
  EXPECT_EQ(t.colcount(), 6);
  form->marinecal20Radio->setChecked(true);
  EXPECT_TRUE(form->deltaREdit->isEnabled() && form->sigma_deltaREdit->isEnabled());
  form->deltaREdit->setText("");  // empty counts as 0
  recompute(form);
  ASSERT_EQ(t.colcount(), 13);
  EXPECT_EQ(t.cells(6, 0), "CI %");
  EXPECT_EQ(t.cells(12, 0), "CI %");
  EXPECT_EQ(t.cells(2, 2), "5131");
  EXPECT_EQ(t.cells(6, 2), "95");
  EXPECT_TRUE(t.cells(7, 2).isEmpty());
  EXPECT_EQ(form->frame.grc->title, "MarineCal20 (Heaton et al. 2020)");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// Every column header shows whole at the window's default size, with both
// interval kinds: the column is at least as wide as the header's text with
// the room the header leaves at each side of it (3 pixels).
// The calibration runs on the window's task: while the run threads are held
// the command returns with no table yet; a plot option changed during the
// run recomputes once the run is over.
TEST_F(RadiocarbonWindow, CalibratesOnTheRun) {
  samples();
  TradiocarbonForm* form = nullptr;
  {
    test::Theldruns held;
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemRadiocarbonClick")));
    form = existingform<TradiocarbonForm>(mainForm);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->calibrationGrid->cells(2, 1).isEmpty());
    form->curveCheck->setChecked(false);
  }
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_FALSE(form->calibrationGrid->cells(2, 1).isEmpty());
  EXPECT_EQ(count(*form->frame.grc, otype::Polyline, 0xFFFFA500u), 0);  // the curve left out
}

TEST_F(RadiocarbonWindow, ColumnHeadersShowWhole) {
  samples();
  TradiocarbonForm* form = open();
  ASSERT_TRUE(form);
  const Tgrid& t = *form->calibrationGrid;
  auto* view = qobject_cast<TgridView*>(t.parent());
  ASSERT_TRUE(view);
  QFont font = view->horizontalHeader()->font();
  font.setPixelSize(view->look().fixedfontpixels);
  const QFontMetricsF metrics(font);
  for (QRadioButton* intervals : {form->percentileRadio, form->levelsetRadio}) {
    intervals->setChecked(true);
    recompute(form);
    for (int c = 1; c < t.colcount(); ++c)
      EXPECT_LE(metrics.horizontalAdvance(t.cells(c, 0)) + 6, t.colwidth(c)) << t.cells(c, 0).toStdString();
  }
}

TEST_F(RadiocarbonWindow, InvalidReservoirKeepsTableAndPlot) {
  samples();
  TradiocarbonForm* form = open();
  ASSERT_TRUE(form);
  form->marinecal20Radio->setChecked(true);
  recompute(form);
  const QString mode = form->calibrationGrid->cells(2, 1);
  const std::size_t objects = form->frame.grc->grobjects.size();
  ASSERT_GT(objects, 0u);
  const struct {
    QLineEdit* edit;
    const char* message;
  } cases[] = {{form->deltaREdit, "Invalid numerical value for delta R"},
               {form->sigma_deltaREdit, "Invalid numerical value for delta R sigma"}};
  for (const auto& c : cases) {
    c.edit->setText("abc");
    recompute(form);
    EXPECT_EQ(scope.dialogs.errors().value(scope.dialogs.errors().size() - 1), c.message);
    EXPECT_EQ(form->calibrationGrid->cells(2, 1), mode);
    EXPECT_EQ(form->frame.grc->grobjects.size(), objects);
    c.edit->setText("0");
  }
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  // A reservoir offset of 100 years makes the sample younger.
  form->deltaREdit->setText("100");
  recompute(form);
  EXPECT_LT(form->calibrationGrid->cells(2, 1).toDouble(), mode.toDouble());
  // With another curve the edits are ignored, whatever they hold.
  form->deltaREdit->setText("abc");
  form->shcal20Radio->setChecked(true);
  EXPECT_FALSE(form->deltaREdit->isEnabled());
  recompute(form);
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
}

// A 1-sigma of 0 or below is not calibrated, as a missing one is: "NA" in
// the table and nothing drawn for it (an error of 0 divided 0 by 0 and drew
// its dating error through NAN).
TEST_F(RadiocarbonWindow, AnErrorOfZeroOrBelowIsNotCalibrated) {
  filldata(0, "age", {"3000", "5000", "4000"});
  filldata(1, "sigma", {"30", "0", "-40"});
  selectdata(0, 1, 3);
  TradiocarbonForm* form = open();
  ASSERT_TRUE(form && form->isVisible());
  const Tgrid& t = *form->calibrationGrid;
  EXPECT_EQ(t.cells(2, 1), "3205");
  for (int r = 2; r <= 3; ++r)
    for (int c = 2; c < 6; ++c) EXPECT_EQ(t.cells(c, r), "NA") << c << ", " << r;
  const grcontext& g = *form->frame.grc;
  EXPECT_EQ(count(g, otype::Polygon, 0xFF008000u), 1);
  EXPECT_EQ(count(g, otype::Polyline, 0xFF0000FFu), 1);
  for (const grobject& o : g.grobjects)
    for (std::ptrdiff_t k = 0; k < o.pointlistx.length(); ++k)
      ASSERT_TRUE(std::isfinite(o.pointlistx[k]) && std::isfinite(o.pointlisty[k]));
  EXPECT_TRUE(std::isfinite(g.yscalestart) && std::isfinite(g.yscaleend));
  EXPECT_TRUE(form->frame.plotBox->hint.isEmpty());
  // No row to calibrate: an empty plot that says why, not a blank canvas.
  selectdata(0, 1, 1);
  sheet1()->setcell(firstdatacol + 1, firstdatarow, QStringLiteral("0"));
  EXPECT_EQ(open(), form);
  EXPECT_TRUE(form->frame.grc->grobjects.empty());
  EXPECT_FALSE(form->frame.plotBox->hint.isEmpty());
  EXPECT_EQ(form->calibrationGrid->cells(2, 1), "NA");
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Ages beyond the curve (60000 BP, or values near 1E140) leave every sample
// without statistics: the plot says so instead of an empty frame scaled to
// nothing (or to the previous selection).
TEST_F(RadiocarbonWindow, AgesBeyondTheCurveLeaveAnEmptyPlotThatSaysWhy) {
  samples();
  TradiocarbonForm* form = open();
  ASSERT_TRUE(form);
  for (const QStringList& ages : {QStringList{"60000", "70000"}, QStringList{"1E140", "3E140"}}) {
    filldata(0, "age", ages);
    filldata(1, "sigma", {"30", "40"});
    selectdata(0, 1, 2);
    EXPECT_EQ(open(), form);
    EXPECT_EQ(form->calibrationGrid->cells(2, 1), "NA");
    EXPECT_EQ(form->frame.plotBox->hint, "No sample calibrates within the range of the curve") << ages[0].toStdString();
    EXPECT_TRUE(form->frame.grc->grobjects.empty());
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(RadiocarbonWindow, PlotObjectsAndAxisEnds) {
  samples();
  TradiocarbonForm* form = open();
  ASSERT_TRUE(form);
  const grcontext& g = *form->frame.grc;
  // Two calibrated samples: a red interval, a black Plus and a blue density
  // each; the orange curve; a green Gaussian for each row with an error.
  EXPECT_EQ(count(g, otype::Line, 0xFFFF0000u), 2);
  EXPECT_EQ(count(g, otype::Polyline, 0xFF0000FFu), 2);
  EXPECT_EQ(count(g, otype::Polyline, 0xFFFFA500u), 1);
  EXPECT_EQ(count(g, otype::Polygon, 0xFF008000u), 2);
  EXPECT_EQ(g.xlabeltext, "cal BP 1950");
  EXPECT_TRUE(g.absolutex);
  EXPECT_LE(g.xscaleend, 0);
  EXPECT_LE(g.yscalestart, 3000 - 8 * 30);
  EXPECT_GE(g.yscaleend, 5000 + 8 * 40);

  form->bceRadio->setChecked(true);
  form->curveCheck->setChecked(false);  // recomputes
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(g.xlabeltext, "cal CE/BCE");
  EXPECT_FALSE(g.absolutex);
  EXPECT_LE(g.xscaleend, 2000);
  EXPECT_EQ(count(g, otype::Polyline, 0xFFFFA500u), 0);
  EXPECT_EQ(form->calibrationGrid->cells(2, 1), QString::number(1950 - 3205));
}

}  // namespace
}  // namespace vemra
