#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/morphometrics/hangleUnit.h>
#include <kit/commands.h>
#include <sheet/sheetlayout.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

// An outline of n points: radius 1 + a cos(3t), turned by `turn`, its first
// point repeated at the end when `closed`.
QStringList outlinecells(int n, double a, double turn, bool closed = false) {
  QStringList cells;
  for (int j = 0; j <= (closed ? n : n - 1); ++j) {
    const double t = 2.0 * 3.141592653589793 * (j % n) / n + turn;
    const double r = 1.0 + a * std::cos(3.0 * t);
    cells << QString::number(r * std::cos(t), 'g', 17) << QString::number(0.7 * r * std::sin(t), 'g', 17);
  }
  return cells;
}

class HangleWindow : public test::ProgramTest {
 protected:
  // One outline per row (names "s1", "s2", ...), then the command.
  ThangleForm* open(const std::vector<QStringList>& rows) {
    Tgrid* g = sheet1();
    g->setcolcount(firstdatacol + 120);
    int width = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      g->setcell(namecol, firstdatarow + static_cast<int>(r), QStringLiteral("s%1").arg(r + 1));
      for (int c = 0; c < rows[r].size(); ++c) g->setcell(firstdatacol + c, firstdatarow + static_cast<int>(r), rows[r][c]);
      width = std::max(width, static_cast<int>(rows[r].size()));
    }
    g->setselection({firstdatacol, firstdatarow, firstdatacol + width - 1, firstdatarow + static_cast<int>(rows.size()) - 1});
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemHangle2Click")));
    finish();
    return existingform<ThangleForm>(mainForm);
  }
  // Waits for the window's computation.
  static void finish() { EXPECT_TRUE(test::finishwork(60000)); }
  test::TdialogScope scope;
};

TEST_F(HangleWindow, TableShapeAndOptions) {
  ThangleForm* form = open({outlinecells(40, 0.2, 0.0), outlinecells(50, 0.25, 0.3), outlinecells(36, 0.15, 1.0)});
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Hangle Fourier shape analysis");
  EXPECT_EQ(form->startCombo->currentText(), "Match all (Hmatch)");
  EXPECT_EQ(form->smoothCombo->currentText(), "5");
  EXPECT_EQ(form->modeSpin->value(), 5);
  EXPECT_TRUE(scope.dialogs.shown().empty());

  // The table shows what the computation gives, through myfloat(6, 2).
  const Tgrid& g = *form->coeffGrid;
  ASSERT_EQ(g.colcount(), 47);
  ASSERT_EQ(g.rowcount(), 4);
  EXPECT_EQ(g.cells(0, 0), "");
  EXPECT_EQ(g.cells(1, 0), "cos 2");
  EXPECT_EQ(g.cells(2, 0), "sin 2");
  EXPECT_EQ(g.cells(46, 0), "sin 24");
  EXPECT_EQ(g.cells(0, 3), "s3");
  EXPECT_EQ(g.colwidth(5), 70);
  const Thangleresult expected = hanglecoefficients(form->outlines, {5, Thanglestart::hmatch});
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 23; ++c) {
      ASSERT_EQ(g.cells(2 * c - 1, r), mainForm->myfloat(expected.re[r][c], 6, 2)) << r << " " << c;
      ASSERT_EQ(g.cells(2 * c, r), mainForm->myfloat(expected.im[r][c], 6, 2)) << r << " " << c;
    }

  // The shape: one blue outline of 1025 points, both axes of one extent.
  ASSERT_TRUE(form->grc1);
  EXPECT_TRUE(form->graphsetButton->isEnabled());
  const grcontext& graph = *form->grc1;
  EXPECT_EQ(graph.title, "Shape 1");
  ASSERT_EQ(graph.grobjects.size(), 1u);
  EXPECT_EQ(graph.grobjects[0].otyp, otype::Polygon);
  EXPECT_EQ(graph.grobjects[0].Color, 0xFF0000FFu);
  EXPECT_EQ(vertexcount(graph.grobjects[0]), 1025);
  EXPECT_DOUBLE_EQ(graph.xscaleend - graph.xscalestart, graph.yscaleend - graph.yscalestart);

  form->shapeCombo->setCurrentIndex(2);
  EXPECT_EQ(form->grc1->title, "Shape 3");
  const double x0 = form->grc1->grobjects[0].pointlistx[100];
  form->modeSpin->setValue(1);
  EXPECT_NE(form->grc1->grobjects[0].pointlistx[100], x0);

  // Either option recomputes.
  form->startCombo->setCurrentIndex(2);
  finish();
  const Thangleresult third = hanglecoefficients(form->outlines, {5, Thanglestart::third});
  EXPECT_EQ(g.cells(3, 1), mainForm->myfloat(third.re[1][2], 6, 2));
  form->smoothCombo->setCurrentIndex(0);
  finish();
  const Thangleresult unsmoothed = hanglecoefficients(form->outlines, {0, Thanglestart::third});
  EXPECT_EQ(g.cells(4, 2), mainForm->myfloat(unsmoothed.im[2][2], 6, 2));

  // Copy takes the grid on "Coefficients" and nothing on "Shapes"; Help.
  form->results->setCurrentIndex(0);
  EXPECT_TRUE(form->results->copytext().startsWith("\tcos 2\tsin 2"));
  form->results->setCurrentIndex(1);
  EXPECT_EQ(form->results->copytext(), "");
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"hangle.html"});
}

// Refused selections leave an open window as it was.
TEST_F(HangleWindow, RefusalsKeepTheWindow) {
  ThangleForm* form = open({outlinecells(12, 0.2, 0.0), outlinecells(10, 0.1, 0.5)});
  ASSERT_TRUE(form);
  const QString cell = form->coeffGrid->cells(7, 2);
  Tgrid* g = sheet1();

  g->setselection({firstdatacol, firstdatarow, firstdatacol + 6, firstdatarow + 1});
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemHangle2Click")));
  g->setcell(firstdatacol + 20, firstdatarow + 1, QStringLiteral("1"));  // s2 gets 21 values
  g->setselection({firstdatacol, firstdatarow, firstdatacol + 23, firstdatarow + 1});
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemHangle2Click")));
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"At least 8 columns required (four x/y pairs)",
                                                  "Even number of columns required (x/y pairs), rows2"}));
  EXPECT_EQ(form->coeffGrid->rowcount(), 3);
  EXPECT_EQ(form->coeffGrid->cells(7, 2), cell);
  EXPECT_EQ(form->shapeCombo->count(), 2);
  EXPECT_EQ(form->outlines.values[1].size(), 20u);
}

// A row of fewer than three distinct points is refused by name, and the
// window keeps the outlines it had.
TEST_F(HangleWindow, RowsOfFewerThanThreeDistinctPointsAreRefused) {
  ThangleForm* form = open({outlinecells(12, 0.2, 0.0), outlinecells(5, 0.1, 0.5)});
  ASSERT_TRUE(form);
  const QString cell = form->coeffGrid->cells(7, 2);
  EXPECT_EQ(open({outlinecells(12, 0.2, 0.0), {"1", "2", "3", "4", "1", "2", "3", "4", "1", "2"}}), form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 3 distinct points required, rows2"});
  EXPECT_EQ(form->coeffGrid->cells(7, 2), cell);
  EXPECT_EQ(form->outlines.values[1].size(), 10u);
  EXPECT_NE(form->outlines.values[1][0], 1.0);
}

// A table of outlines digitised closed: the duplicate warning comes once per
// computation, in a warning box.
TEST_F(HangleWindow, OneWarningPerComputation) {
  ThangleForm* form = open({outlinecells(30, 0.2, 0.0, true), outlinecells(30, 0.2, 0.4, true),
                            outlinecells(30, 0.2, 0.8, true)});
  ASSERT_TRUE(form);
  EXPECT_EQ(scope.dialogs.texts("warning"), QStringList{"Warning: Have discarded duplicate of point"});
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  form->startCombo->setCurrentIndex(5);
  finish();
  EXPECT_EQ(scope.dialogs.texts("warning").size(), 2);
}

// An outline on a line has no curve once smoothing has drawn its points
// together: the computation names it once, the table shows "N/A" for it, and
// its shape is an empty picture saying why, with no further message.
TEST_F(HangleWindow, AnOutlineWithoutCurveIsNamedOnce) {
  ThangleForm* form = open({outlinecells(30, 0.2, 0.0), {"0", "0", "1", "0", "2", "0", "3", "0"}});
  ASSERT_TRUE(form && form->grc1);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Error: Points of the outline coincide after smoothing, row s2"});
  EXPECT_EQ(form->coeffGrid->cells(1, 2), "N/A");
  EXPECT_NE(form->coeffGrid->cells(1, 1), "N/A");
  form->shapeCombo->setCurrentIndex(1);
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(form->grc1->grobjects.empty());
  EXPECT_EQ(form->grc1->title, "Shape 2");
  EXPECT_FALSE(form->shapeBox->hint.isEmpty());
  form->shapeCombo->setCurrentIndex(0);
  EXPECT_FALSE(form->grc1->grobjects.empty());
  EXPECT_TRUE(form->shapeBox->hint.isEmpty());
}

// A drawing whose closure fails (here coefficients that are not numbers)
// shows the closure message, leaving the graph empty and the picture before
// on screen.
TEST_F(HangleWindow, FailedDrawingKeepsThePicture) {
  ThangleForm* form = open({outlinecells(30, 0.2, 0.0), outlinecells(30, 0.3, 0.4)});
  ASSERT_TRUE(form && form->grc1);
  form->coefficients.re[2][1] = std::nan("");
  const QImage before = form->shapeBox->bitmap;
  form->shapeCombo->setCurrentIndex(1);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"FAILED: NEED TO CATER FOR THE CASE ARG=0"});
  EXPECT_TRUE(form->grc1->grobjects.empty());
  EXPECT_EQ(form->grc1->title, "Shape 2");
  EXPECT_EQ(form->shapeBox->bitmap, before);
}

// While the rows are computed the window is busy: the options and "Close"
// are disabled, closing is refused and a new command does nothing; an option
// changed meanwhile is computed after the run, so the table ends with the
// last setting.
TEST_F(HangleWindow, BusyWhileComputing) {
  ThangleForm* form = open({outlinecells(30, 0.2, 0.0), outlinecells(30, 0.3, 0.4)});
  ASSERT_TRUE(form);
  form->smoothCombo->setCurrentIndex(3);
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->startCombo->isEnabled());
  EXPECT_FALSE(form->smoothCombo->isEnabled());
  EXPECT_FALSE(form->buttons->closeButton->isEnabled());
  EXPECT_TRUE(form->shapeCombo->isEnabled());
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  sheet1()->setselection({firstdatacol, firstdatarow, firstdatacol + 3, firstdatarow});
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemHangle2Click")));  // refused silently
  form->startCombo->setCurrentIndex(2);
  finish();
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_TRUE(form->startCombo->isEnabled());
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());
  EXPECT_EQ(form->coeffGrid->rowcount(), 3);
  const Thangleresult last = hanglecoefficients(form->outlines, {10, Thanglestart::third});
  EXPECT_EQ(form->coeffGrid->cells(3, 1), mainForm->myfloat(last.re[1][2], 6, 2));
}

// Many outlines run on the background task with progress and Stop; a stopped
// run leaves the window with the outlines and table it showed.
TEST_F(HangleWindow, StopKeepsTheWindow) {
  ThangleForm* form = open({outlinecells(30, 0.2, 0.0), outlinecells(30, 0.3, 0.4)});
  ASSERT_TRUE(form);
  const QString table = form->results->copytext();
  std::vector<QStringList> many;
  for (int r = 0; r < 1500; ++r) many.push_back(outlinecells(12 + r % 7, 0.1 + 0.001 * r, 0.01 * r));
  Tgrid* g = sheet1();
  g->setrowcount(std::max(g->rowcount(), firstdatarow + 1500));
  for (std::size_t r = 0; r < many.size(); ++r)
    for (int c = 0; c < many[r].size(); ++c) g->setcell(firstdatacol + c, firstdatarow + static_cast<int>(r), many[r][c]);
  g->setselection({firstdatacol, firstdatarow, firstdatacol + 35, firstdatarow + 1499});
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemHangle2Click")));
  ASSERT_TRUE(form->busy->processing());
  EXPECT_EQ(form->busy->progressbar->maximum(), 100);
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  finish();
  EXPECT_EQ(form->results->copytext(), table);
  EXPECT_EQ(form->outlines.values.size(), 2u);
  EXPECT_EQ(form->shapeCombo->count(), 2);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_TRUE(form->close());
}

}  // namespace
}  // namespace vemra
