#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <vector>

#include <analyses/curvefit/deboorUnit.h>
#include <app/mainUnit.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <numerics/runtimerandom.h>
#include <platform/grid.h>

#include "../../support/heldruns.h"
#include "../../support/helprecorder.h"
#include "../../support/shownresults.h"
#include "curvefitwindows.h"

namespace vemra {
namespace {

class SplineWindow : public test::CurveFitWindowTest {
 protected:
  // Eight nearly collinear pairs (the third row without y), then the
  // columns of the other roles.
  void fillseven() {
    filldata(0, QStringLiteral("x"), {"1", "2", "3", "4", "5", "6", "7", "8"});
    filldata(1, QStringLiteral("y"), {"2.1", "3.9", "?", "7.8", "10.1", "12.2", "13.8", "16.3"});
    filldata(2, QStringLiteral("dy"), {"0.5", "?", "0.5", "0.8", "0.5", "0.5", "0.5", "0.5"});
    filldata(3, QStringLiteral("xi"), {"1.5", "?", "4.5", "7.5"});
    filldata(4, QStringLiteral("x1"), {"0.9", "1.8", "2.9", "0.2", "4.9", "?", "6.8", "7.9"});
    filldata(5, QStringLiteral("x2"), {"1.1", "2.2", "3.1", "0", "5.1", "6.2", "7.2", "8.1"});
    filldata(6, QStringLiteral("dy2"), {"1", "1", "1", "?", "1", "1", "1", "1"});
    for (int r = 0; r < 8; ++r) sheet1()->setcell(namecol, firstdatarow + r, QStringLiteral("r%1").arg(r + 1));
  }
  TdeboorForm* run() { return CurveFitWindowTest::run<TdeboorForm>("MenuItemdeBoorClick"); }
};

// Seven columns: the missing cells of each role, the interpolations with
// the last row's difference left empty, the error bars enabled, Help.
TEST_F(SplineWindow, SevenColumnRolesAndTables) {
  fillseven();
  selectdata(0, 6, 8);
  TdeboorForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Smoothing spline");
  const Tsplinepoints& p = form->points;
  ASSERT_EQ(p.npoints, 7);
  EXPECT_DOUBLE_EQ(p.dy[2], 3.8 / 7);  // the mean of column 3's values
  EXPECT_EQ(p.dx1[5], 6.0);            // x where the lower bound is missing
  EXPECT_EQ(p.dx2[3], 0.0);            // row 4: column 5 is an error of x
  EXPECT_EQ(p.yerror(3), 0.0);         // column 7 missing: 0
  EXPECT_EQ(p.yerror(1), 1.0);
  EXPECT_TRUE(form->errorbarCheck->isEnabled());
  EXPECT_TRUE(form->crossvalButton->isEnabled());
  EXPECT_FALSE(form->confCheck->isEnabled());

  const Tgrid& given = *form->givenGrid;
  ASSERT_EQ(given.colcount(), 9);
  ASSERT_EQ(given.rowcount(), 8);
  EXPECT_EQ(given.cells(8, 0), "s(y)@p=.5");
  EXPECT_EQ(given.cells(0, 3), "r4");  // the third complete pair is sheet row 4
  const Tgrid& interp = *form->interpolationGrid;
  ASSERT_EQ(interp.rowcount(), 4);
  ASSERT_EQ(interp.colcount(), 3);
  EXPECT_EQ(interp.cells(0, 2), "4.5");
  EXPECT_FALSE(interp.cells(2, 2).isEmpty());
  EXPECT_TRUE(interp.cells(2, 3).isEmpty());

  form->errorbarCheck->setChecked(true);  // a y bar and an x bar per pair
  int bars = 0;
  for (const grobject& o : form->frame.grc->grobjects)
    bars += o.otyp == otype::Horibarline || o.otyp == otype::Vertbarline;
  EXPECT_EQ(bars, 14);

  test::takehelppages();
  form->frame.buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"smoothspline.html"});
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// Two columns: dy = 0.1 sd(y), no error bars; factor 1 allows the straight
// line here, so the table holds the least-squares line's residuals.
// numpy.polyfit(x, y, 1); scipy.stats.chi2.sf(chi2, 1).
TEST_F(SplineWindow, TwoColumnsGiveTheirTableAgainstTheLine) {
  filldata(0, QStringLiteral("x"), {"1", "2", "3", "4", "5", "6", "7", "8"});
  filldata(1, QStringLiteral("y"), {"2.1", "3.9", "6.2", "7.8", "10.1", "12.2", "13.8", "16.3"});
  selectdata(0, 1, 8);
  TdeboorForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->errorbarCheck->isEnabled());
  EXPECT_NEAR(form->points.dy[5], 0.49376107582514045, 1e-14);
  const double ys[] = {1.9999999999999991, 4.014285714285713, 6.0285714285714285, 8.042857142857143};
  const double prob[] = {0.839504672682843, 0.816957810024163, 0.7284490949256552, 0.6228243020672861};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(form->curve.expy[i + 1], ys[i], 1e-10);
    EXPECT_EQ(form->givenGrid->cells(7, i + 1), mainForm->myfloat(prob[i], 5, 2));
  }
  EXPECT_EQ(form->interpolationGrid->rowcount(), 0);
}

// The axis of x spans the data exactly; only the axis of y is rounded, and
// they trade places with "Flip axes".
TEST_F(SplineWindow, OnlyTheAxisOfYIsRounded) {
  QStringList xs, ys;
  for (int i = 1; i <= 15; ++i) {
    xs << QString::number(i);
    ys << QString::number(0.37 * i * i + 0.13 * i + 0.21);
  }
  filldata(0, QStringLiteral("x"), xs);
  filldata(1, QStringLiteral("y"), ys);
  selectdata(0, 1, 15);
  TdeboorForm* form = run();
  ASSERT_TRUE(form);
  const grcontext& g = *form->frame.grc;
  EXPECT_EQ(g.xscalestart, 1.0);
  EXPECT_EQ(g.xscaleend, 15.0);
  const auto rounded = [](double lo, double hi) {  // y 0.71 to 85.41
    EXPECT_LT(lo, 0.71);
    EXPECT_GT(hi, 85.41);
    EXPECT_EQ(std::fmod(lo, 10), 0) << lo;
    EXPECT_EQ(std::fmod(hi, 10), 0) << hi;
  };
  rounded(g.yscalestart, g.yscaleend);
  form->flipCheck->setChecked(true);
  EXPECT_EQ(g.yscalestart, 1.0);
  EXPECT_EQ(g.yscaleend, 15.0);
  rounded(g.xscalestart, g.xscaleend);
}

// Two points give the line through them: their residuals are 0, not the
// rounding of the spline's value, at any scale of the data.
TEST_F(SplineWindow, ThePointsOfTheLineHaveNoResidual) {
  for (const char* scale : {"", "E140", "E-300"}) {
    const auto cells = [scale](const char* a, const char* b) {
      return QStringList{a + QString::fromLatin1(scale), b + QString::fromLatin1(scale)};
    };
    filldata(0, QStringLiteral("x"), cells("15.3", "14.9"));
    filldata(1, QStringLiteral("y"), cells("14.3", "13.9"));
    selectdata(0, 1, 2);
    TdeboorForm* form = run();
    ASSERT_TRUE(form);
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(form->curve.residual[i], 0.0) << scale;
      EXPECT_EQ(form->givenGrid->cells(5, i), "0") << scale;  // y-ys
      EXPECT_EQ(form->givenGrid->cells(6, i), "0") << scale;  // chi^2
    }
  }
}

// The same pairs in another unit give the same spline in that unit, and no
// message: near 1E-298 the smoothing parameter rounded to 1 and the fit
// failed ("Smoothing spline failed").
TEST_F(SplineWindow, TheSameSplineInEveryUnit) {
  std::vector<double> own;
  for (const auto& [suffix, unit] : {std::pair{"", 1.0}, {"E-150", 1e-150}, {"E-298", 1e-298}, {"E100", 1e100}}) {
    SCOPED_TRACE(suffix);
    QStringList x, y;
    const char* const ys[] = {"2.1", "3.9", "6.8", "7.1", "10.9", "11.2", "14.8", "15.3"};
    for (int i = 0; i < 8; ++i) {
      x << QString::number(i + 1) + QString::fromLatin1(suffix);
      y << QString::fromLatin1(ys[i]) + QString::fromLatin1(suffix);
    }
    filldata(0, QStringLiteral("x"), x);
    filldata(1, QStringLiteral("y"), y);
    selectdata(0, 1, 8);
    TdeboorForm* form = run();
    ASSERT_TRUE(form);
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
    std::vector<double> values;
    std::int32_t ilo = 1;
    for (const double at : {1.0, 2.5, 4.5, 8.0}) values.push_back(splinevalue(form->points, form->curve, at * unit, ilo) / unit);
    if (own.empty()) own = values;
    for (std::size_t k = 0; k < values.size(); ++k) EXPECT_NEAR(values[k], own[k], 1e-9 * std::fabs(own[k]));
  }
}

// Refusals, each one message, keep the open window's selection and curve.
TEST_F(SplineWindow, RefusalsKeepTheOpenWindow) {
  fillseven();
  filldata(7, QStringLiteral("c"), {"1", "1", "1"});
  filldata(8, QStringLiteral("d"), {"1", "2", "3"});
  filldata(9, QStringLiteral("e"), {"5", "4", "6"});
  filldata(10, QStringLiteral("f"), {"1", "0", "1"});
  filldata(11, QStringLiteral("g"), {"4", "4", "4"});
  filldata(12, QStringLiteral("h"), {"?", "?", "1"});
  filldata(13, QStringLiteral("i"), {"1", "2", "3"});
  filldata(14, QStringLiteral("j"), roundingcolumn(3));
  selectdata(0, 6, 8);
  TdeboorForm* form = run();
  ASSERT_TRUE(form);
  const Tcolumns* held = form->columns.get();
  const double ys = form->curve.expy[2];
  const struct {
    int left, right, rows;
    const char* message;
  } refusals[] = {
      {0, 0, 8, "At least two columns must be selected"},
      {0, 4, 8, "Need additional column with x upper boundaries"},
      {11, 12, 3, "At least 2 value pairs must be given"},
      {7, 8, 3, "All x values are identical"},
      {8, 10, 3, "Standard errors must be positive"},  // a zero in column 3
      {10, 11, 3, "Standard errors must be positive"}, // y without spread
      {13, 14, 3, "Standard errors must be positive"}, // y without spread within rounding
  };
  for (const auto& r : refusals) {
    expectrefused("MenuItemdeBoorClick", form, r.left, r.right, r.rows, r.message);
    EXPECT_EQ(form->columns.get(), held);
    EXPECT_EQ(form->curve.expy[2], ys);
  }
}

// "Bootstrap" reads "Smooth:" once: a text that is not a number above -1
// fails at once; a valid one gives the limits, enables "95% confidence" and
// becomes the curve's factor. A new execute forgets the bootstrap.
TEST_F(SplineWindow, BootstrapReadsTheFactorOnce) {
  fillseven();
  selectdata(0, 6, 8);
  TdeboorForm* form = run();
  ASSERT_TRUE(form);
  for (const char* text : {"-1", "abc"}) {
    form->smoothEdit->setText(QString::fromLatin1(text));
    const std::uint32_t state = runtimeseed();
    form->bootstrapButton->click();
    EXPECT_EQ(scope.dialogs.errors().last(), "Bootstrapping failed") << text;
    EXPECT_EQ(runtimeseed(), state) << text;  // nothing drawn
    EXPECT_FALSE(form->haveboot);
    EXPECT_FALSE(form->confCheck->isEnabled());
  }
  const qsizetype errors = scope.dialogs.errors().size();
  form->smoothEdit->setText(QStringLiteral("0.5"));
  setruntimeseed(3);
  form->bootstrapButton->click();
  // The optimization waits for the run's end, and is offered again then.
  EXPECT_FALSE(form->monotoneCheck->isEnabled());
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_TRUE(form->monotoneCheck->isEnabled());
  EXPECT_TRUE(form->crossvalButton->isEnabled());
  EXPECT_EQ(scope.dialogs.errors().size(), errors);
  ASSERT_TRUE(form->haveboot);
  EXPECT_EQ(form->smoothfactor, 0.5);
  EXPECT_EQ(form->curve.factor, 0.5);
  EXPECT_TRUE(form->confCheck->isEnabled());
  EXPECT_FALSE(band(*form->frame.grc));
  form->confCheck->setChecked(true);
  EXPECT_TRUE(band(*form->frame.grc));
  const Tgrid& interp = *form->interpolationGrid;
  ASSERT_EQ(interp.colcount(), 7);
  EXPECT_EQ(interp.cells(6, 0), "Diff upper 95%");
  EXPECT_LT(form->boot.interplo[2], form->curve.interpy[2]);
  EXPECT_GT(form->boot.interphi[2], form->curve.interpy[2]);

  form->gasdevcache.iset = 1;
  EXPECT_EQ(run(), form);
  EXPECT_FALSE(form->haveboot);
  EXPECT_EQ(form->gasdevcache.iset, 0);
  EXPECT_EQ(form->smoothEdit->text(), "1");
  EXPECT_EQ(form->interpolationGrid->colcount(), 3);
}

// "Optimize smoothing" writes its factor, -1 when no candidate is monotone
// (the curve then drawn with S = m); "Compute" keeps the factor for a text
// that is not a number.
TEST_F(SplineWindow, OptimizeAndCompute) {
  QStringList xs, ys, es;
  for (int i = 1; i <= 12; ++i) {
    xs << QString::number(i);
    ys << QString::number(i % 2 ? 10 : -10);
    es << QStringLiteral("0.01");
  }
  filldata(0, QStringLiteral("x"), xs);
  filldata(1, QStringLiteral("y"), ys);
  filldata(2, QStringLiteral("dy"), es);
  selectdata(0, 2, 12);
  TdeboorForm* form = run();
  ASSERT_TRUE(form);
  form->crossvalButton->click();
  // The search runs on the background task; the optimization waits for it.
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->monotoneCheck->isEnabled());
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_TRUE(form->monotoneCheck->isEnabled());
  const double f = form->smoothfactor;
  EXPECT_EQ(form->smoothEdit->text(), floattostr(f));
  EXPECT_EQ(std::nearbyint(f / 0.025) * 0.025, f);
  form->monotoneCheck->setChecked(true);
  form->crossvalButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->smoothEdit->text(), "-1");
  EXPECT_EQ(form->curve.factor, -1.0);
  form->smoothEdit->setText(QStringLiteral("x"));
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->curve.factor, -1.0);
  form->smoothEdit->setText(QStringLiteral("0"));
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_NEAR(form->curve.expy[4], -10, 1e-9);  // factor 0 interpolates
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// "Optimize smoothing" can be stopped, as its search may be long: the
// factor and the curve stay, and the optimization is offered again.
TEST_F(SplineWindow, AStoppedOptimizationKeepsTheFactorAndCurve) {
  fillseven();
  selectdata(0, 2, 8);
  TdeboorForm* form = run();
  ASSERT_TRUE(form);
  ASSERT_TRUE(form->crossvalButton->isEnabled());
  const QString text = form->smoothEdit->text();
  const std::vector<double> expy(&form->curve.expy[1], &form->curve.expy[1] + form->points.npoints);
  {
    test::Theldruns held;  // the search waits until Stop has been pressed
    form->crossvalButton->click();
    ASSERT_TRUE(form->busy->processing());
    ASSERT_TRUE(form->busy->stopButton->isVisible());
    form->busy->stopButton->click();
  }
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->smoothEdit->text(), text);
  EXPECT_EQ(std::vector<double>(&form->curve.expy[1], &form->curve.expy[1] + form->points.npoints), expy);
  EXPECT_TRUE(form->crossvalButton->isEnabled());
  EXPECT_TRUE(form->monotoneCheck->isEnabled());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// x of one value within rounding (0.3 beside 0.1 + 0.2) is refused as 0.5
// throughout is, where the spline ran through two points 5.5E-17 apart.
TEST_F(SplineWindow, XWithoutSpreadIsRefused) { expectxwithoutspreadrefused<TdeboorForm>("MenuItemdeBoorClick", 13); }

}  // namespace
}  // namespace vemra
