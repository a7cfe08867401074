#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <analyses/curvefit/polynomialUnit.h>
#include <kit/windowkit.h>
#include <numerics/runtimerandom.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "curvefitwindows.h"

namespace vemra {
namespace {

class PolynomialWindow : public test::CurveFitWindowTest {
 protected:
  // The pairs of the fit tests, a row with a missing y, and row names.
  void fillpairs() {
    filldata(0, QStringLiteral("x"), {"0.5", "1.1", "2.3", "2.9", "4.2", "5.0", "6.1", "7.4", "8"});
    filldata(1, QStringLiteral("y"), {"2.1", "2.9", "5.8", "7.2", "12.5", "16.1", "22.8", "31.0", "?"});
    for (int r = 0; r < 9; ++r) sheet1()->setcell(namecol, firstdatarow + r, QStringLiteral("r%1").arg(r + 1));
  }
  TpolynomialForm* run() { return CurveFitWindowTest::run<TpolynomialForm>("MenuItemPolynomialClick"); }
};

// Order 2 of the pairs that R's lm fits (see polyfit_test): labels, title,
// text and table; the row with a missing y is left out of the fit and the
// table.
TEST_F(PolynomialWindow, FitsShowsAndTabulates) {
  fillpairs();
  selectdata(0, 1, 9);
  TpolynomialForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Polynomial fit");
  EXPECT_EQ(form->pairs.n, 8);
  EXPECT_EQ(form->chi2Label->text(), "0.25819");
  EXPECT_EQ(form->r2Label->text(), "0.99965");
  EXPECT_EQ(form->frame.grc->title, "0.4394x² + 0.7417x + 1.588");
  EXPECT_TRUE(form->stats_HTMLText->markup().startsWith("<b>Polynomial regression, order 2</b>"));
  EXPECT_FALSE(form->stats_HTMLText->markup().contains("<ind x=\"200\">"));
  const Tgrid& g = *form->residualGrid;
  ASSERT_EQ(g.rowcount(), 9);
  EXPECT_EQ(g.cells(3, 0), "Residual");
  EXPECT_EQ(g.cells(0, 8), "7.4");
  EXPECT_EQ(form->frame.grc->xlabeltext, "x");
  EXPECT_FALSE(band(*form->frame.grc));

  // The order set while a fit runs is fitted after it.
  form->orderSpin->setValue(4);
  form->orderSpin->setValue(1);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->order, 1);
  EXPECT_EQ(form->FLabel->text(), "132.29");
  test::takehelppages();
  form->frame.buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"ploynomial.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// "95% confidence": reflected intervals in the text and the band as one
// polygon of the lower then upper limits; "Flip axes" flips it with the rest;
// unticking refits without either.
TEST_F(PolynomialWindow, BootstrapBandFlipsAndGoes) {
  fillpairs();
  selectdata(0, 1, 9);
  TpolynomialForm* form = run();
  ASSERT_TRUE(form);
  setruntimeseed(7);
  form->confCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(20000));
  ASSERT_TRUE(form->hasboot);
  EXPECT_TRUE(form->confCheck->isEnabled());
  EXPECT_TRUE(form->stats_HTMLText->markup().contains("<ind x=\"200\">("));
  const grobject* p = band(*form->frame.grc);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->tag, 1);
  EXPECT_EQ(p->pointlistx[0], 0.5);
  EXPECT_EQ(p->pointlisty[0], form->boot.conflo[1]);
  EXPECT_EQ(p->pointlisty[399], form->boot.confhi[1]);

  form->flipCheck->setChecked(true);
  EXPECT_EQ(form->frame.grc->xlabeltext, "y");
  p = band(*form->frame.grc);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pointlistx[0], form->boot.conflo[1]);
  EXPECT_EQ(p->pointlisty[0], 0.5);

  form->confCheck->setChecked(false);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_FALSE(band(*form->frame.grc));
  EXPECT_FALSE(form->stats_HTMLText->markup().contains("<ind x=\"200\">"));
}

// y near 1E140 over x near 1E-300: the quadratic's coefficients are no
// numbers. One message, and a first fit that fails closes the window.
TEST_F(PolynomialWindow, CoefficientsBeyondTheRangeOfNumbersShowTheirMessage) {
  filldata(0, QStringLiteral("x"), {"1E-300", "2E-300", "3E-300", "4E-300"});
  filldata(1, QStringLiteral("y"), {"1E140", "3E140", "2E140", "5E140"});
  selectdata(0, 1, 4);
  EXPECT_EQ(run(), nullptr);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"The coefficients lie beyond the range of numbers"});
}

// A refused selection leaves the open window's selection and results; each
// refusal is one message.
TEST_F(PolynomialWindow, RefusalsKeepTheOpenWindow) {
  fillpairs();
  filldata(2, QStringLiteral("c"), {"3", "3", "3", "3"});
  filldata(3, QStringLiteral("d"), {"1", "?", "2", "5"});
  filldata(4, QStringLiteral("e"), {"1", "2", "?", "?"});
  selectdata(0, 1, 9);
  TpolynomialForm* form = run();
  ASSERT_TRUE(form);
  const Tcolumns* held = form->columns.get();
  const QString text = form->stats_HTMLText->markup();
  const struct {
    int left, right, rows;
    const char* message;
  } refusals[] = {
      {0, 0, 9, "Two columns not selected"},
      {3, 4, 4, "At least 3 value pairs must be given"},
      {2, 3, 4, "All x values are identical"},
  };
  for (const auto& r : refusals) {
    const qsizetype before = scope.dialogs.errors().size();
    selectdata(r.left, r.right, r.rows);
    EXPECT_EQ(run(), form);
    EXPECT_EQ(scope.dialogs.errors().size(), before + 1);
    EXPECT_EQ(scope.dialogs.errors().last(), r.message);
    EXPECT_EQ(form->columns.get(), held);
    EXPECT_EQ(form->stats_HTMLText->markup(), text);
  }
}

// A constant y explains nothing: R^2, F and p read "NA" and no message comes
// (1 - 0/0 printed NAN and its p value failed with "Error in betacf").
// Points on a parabola, in decimals that no binary fraction holds: no
// residual sum of squares, an F beyond every number with a p of 0, and
// residuals of 0, not numbers made of rounding.
TEST_F(PolynomialWindow, PointsOnTheCurveLeaveNoResiduals) {
  filldata(0, QStringLiteral("x"), {"2.1", "3.5", "4.2", "2.1", "3.5", "4.2"});
  filldata(1, QStringLiteral("y"), {"3.15", "2.45", "4.55", "3.15", "2.45", "4.55"});
  selectdata(0, 1, 6);
  TpolynomialForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->chi2Label->text(), "0");
  EXPECT_EQ(form->r2Label->text(), "1");
  EXPECT_EQ(form->FLabel->text(), "> 1E308");
  EXPECT_EQ(form->pLabel->text(), "0");
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(form->residualGrid->cells(3, r), "0") << r;
}

// A y of one value within rounding (0.3 beside 0.1 + 0.2) is as constant:
// the curve is its value, with no residual sum of squares, where the fit
// read the rounding as spread (R^2 0.015, a2 -5.2E-19).
TEST_F(PolynomialWindow, AConstantYHasNoRSquared) {
  const struct {
    QStringList y;
    const char* equation;
  } cases[] = {
      {QStringList(6, QStringLiteral("0")), "0x² + 0x + 0"},
      {QStringList(6, QStringLiteral("0.1")), "0x² + 0x + 0.1"},
      {roundingcolumn(6), "0x² + 0x + 0.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.equation);
    filldata(0, QStringLiteral("x"), {"1", "2", "3", "4", "5", "6"});
    filldata(1, QStringLiteral("y"), c.y);
    selectdata(0, 1, 6);
    TpolynomialForm* form = run();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->r2Label->text(), "NA");
    EXPECT_EQ(form->FLabel->text(), "NA");
    EXPECT_EQ(form->pLabel->text(), "NA");
    EXPECT_EQ(form->chi2Label->text(), "0");
    EXPECT_EQ(form->equation, c.equation);
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// x of one value within rounding (0.3 beside 0.1 + 0.2) is refused as 0.5
// throughout is, where the fit read rounding as spread (a2 = 2.4E17).
TEST_F(PolynomialWindow, XWithoutSpreadIsRefused) {
  expectxwithoutspreadrefused<TpolynomialForm>("MenuItemPolynomialClick", 13);
}

}  // namespace
}  // namespace vemra
