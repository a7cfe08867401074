#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <analyses/regression/linmodUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class LinmodWindow : public test::ProgramTest {
 protected:
  // Two pairs; row 4 of the first has x but no y, so it is predicted.
  void fillpairs() {
    filldata(0, QStringLiteral("x1"), {"1.2", "2.3", "3.1", "4.8", "5.0", "6.7", "7.1"});
    filldata(1, QStringLiteral("y1"), {"2.1", "3.9", "5.2", "?", "8.1", "12.9", "12.2"});
    filldata(2, QStringLiteral("x2"), {"1", "2", "3", "4", "5", "6", "7"});
    filldata(3, QStringLiteral("y<2>"), {"2.0", "3.9", "6.2", "7.8", "10.1", "12.2", "13.8"});
    for (int r = 0; r < 7; ++r) sheet1()->setcell(namecol, firstdatarow + r, QStringLiteral("r%1").arg(r + 1));
    selectdata(0, 3, 7);
  }
  TlinmodForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemBivarClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TlinmodForm>(mainForm);
  }
  static QStringList items(const QComboBox* c) {
    QStringList s;
    for (int i = 0; i < c->count(); ++i) s << c->itemText(i);
    return s;
  }

  test::TdialogScope scope;
};

// R: lm(y ~ x) of the first pair without row 4: slope 1.8273414243 (coef),
// and predict(fit, data.frame(x = 4.8), interval = "prediction"):
// 8.435493474, limits 6.445151259 and 10.42583569.
TEST_F(LinmodWindow, TwoPairsFillEveryTab) {
  fillpairs();
  TlinmodForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Linear fit");
  for (const QComboBox* c : {form->pairCombo, form->pairComboANOVA, form->pairCombo2, form->pairCombo3}) {
    EXPECT_EQ(items(c), (QStringList{"x1-y1", "x2-y<2>"}));
    EXPECT_FALSE(c->isHidden());
  }
  EXPECT_TRUE(form->slopeLabel->isHidden());
  EXPECT_TRUE(form->stat_HTMLText->markup().startsWith(
      "<b>Ordinary Least Squares Regression: x1-y1</b><br><br><b>Slope <i>a</i>:</b><ind x=\"100\">1.8273"));
  form->pairCombo->setCurrentIndex(1);
  EXPECT_TRUE(form->stat_HTMLText->markup().startsWith("<b>Ordinary Least Squares Regression: x2-y&lt;2></b>"));
  EXPECT_TRUE(form->compare_HTMLText->markup().startsWith("<b><i>F</i></sup>:</b> "));
  EXPECT_TRUE(form->predictionsCheck->isEnabled());
  const QStringList prediction = gridtotext(*form->predictionGrid).split("\r\n");
  EXPECT_EQ(prediction[0], "\tx\tPred. y\tLow conf.\tHigh conf.");
  const QStringList row = prediction[1].split('\t');
  EXPECT_EQ(row[0], "r4");
  EXPECT_EQ(row[1], "4.8");
  EXPECT_NEAR(row[2].toDouble(), 8.435493474, 1e-8);
  EXPECT_NEAR(row[3].toDouble(), 6.445151259, 1e-4);
  EXPECT_NEAR(row[4].toDouble(), 10.42583569, 1e-4);
  const QStringList residuals = gridtotext(*form->residualGrid).split("\r\n");
  EXPECT_EQ(residuals[0], "x1\ty1\tRegress.\tResidual\tx2\ty<2>\tRegress.\tResidual");
  EXPECT_TRUE(residuals[1].startsWith("1.2\t2.1\t"));
  EXPECT_TRUE(scope.dialogs.shown().empty());

  // Predictions are drawn as a symbol with its bar.
  const auto bars = [form] {
    int n = 0;
    for (const grobject& o : form->grc->grobjects) n += o.otyp == otype::Vertbarline;
    return n;
  };
  EXPECT_EQ(bars(), 0);
  form->predictionsCheck->setChecked(true);
  EXPECT_EQ(bars(), 1);

  for (int tab : {0, 1, 3, 6}) {
    form->results->setCurrentIndex(tab);
    QGuiApplication::clipboard()->clear();
    form->buttons->copyButton->click();
    if (tab == 0)
      EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->fitBox->bitmap.size());
    else
      EXPECT_EQ(QGuiApplication::clipboard()->text(), form->results->copytext());
  }
  // Each plot has its own "Graph settings".
  QList<QPushButton*> settings;
  for (QPushButton* b : form->findChildren<QPushButton*>())
    if (b->text() == "Graph settings" && b != form->buttons->graphButton) settings << b;
  ASSERT_EQ(settings.size(), 2);
  settings[0]->click();
  settings[1]->click();
  EXPECT_TRUE(form->grc->prefForm && form->grc->prefForm->isVisible());
  EXPECT_TRUE(form->grc2->prefForm && form->grc2->prefForm->isVisible());
  EXPECT_NE(form->grc->prefForm, form->grc2->prefForm);
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"linearmod-bi.html"});
}

// A method change recomputes, resets the selectors and the bands it has no
// formula for; under "Log-log" a pair with a value <= 0 is refused alone.
TEST_F(LinmodWindow, OptionsRecomputeAndRefusedPairsStayEmpty) {
  fillpairs();
  TlinmodForm* form = run();
  form->confidenceCheck->setChecked(true);
  form->pairCombo->setCurrentIndex(1);
  form->RMAButton->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->pairCombo->currentIndex(), 0);
  EXPECT_FALSE(form->confidenceCheck->isChecked());
  EXPECT_FALSE(form->confidenceCheck->isEnabled());
  EXPECT_TRUE(form->stat_HTMLText->markup().startsWith("<b>RMA Regression: x1-y1</b>"));
  EXPECT_TRUE(form->compare_HTMLText->markup().startsWith("<b>Common slope, initial estimate:</b> "));
  form->praisButton->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_FALSE(form->bootconfCheck->isEnabled());
  EXPECT_EQ(form->compare_HTMLText->markup(), "Comparison of slopes not implemented for Prais-Winsten regression");

  form->OLSButton->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  sheet1()->setcell(firstdatacol, firstdatarow, QStringLiteral("-1"));
  run();
  form->loglogCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Cannot logplot zero or negative values"});
  EXPECT_EQ(form->stat_HTMLText->markup(), "");
  form->pairCombo->setCurrentIndex(1);
  EXPECT_TRUE(form->stat_HTMLText->markup().contains(", log-log transformed</b>"));
  EXPECT_EQ(form->compare_HTMLText->markup(), "Only one x-y pair given");
  EXPECT_TRUE(gridtotext(*form->residualGrid).startsWith("log10 x1\tlog10 y1\tRegress.\tResidual\tlog10 x2"));
}

// One column: fitted against position, each missing cell predicted there.
TEST_F(LinmodWindow, OneColumnAgainstPosition) {
  filldata(0, QStringLiteral("v"), {"1.5", "2.4", "?", "4.6", "5.4"});
  filldata(1, QStringLiteral("w"), {"2", "3", "4", "5", "7"});
  selectdata(0, 0, 5);
  TlinmodForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->slopeLabel->isHidden());
  EXPECT_TRUE(form->pairCombo->isHidden());
  // One pair of columns shows the slope too.
  selectdata(0, 1, 5);
  run();
  EXPECT_FALSE(form->slopeLabel->isHidden());
  EXPECT_EQ(form->grc->xlabeltext, "v");
  selectdata(0, 0, 5);
  run();
  // lm(v ~ p), v = 1.5, 2.4, 4.6, 5.4 at p = 1, 2, 4, 5: slope 1, intercept
  // 0.475; predict(fit, data.frame(p = 3), interval = "prediction"): 3.475,
  // limits 2.910917468 and 4.039082532.
  EXPECT_EQ(form->slopeLabel->text(), "1");
  EXPECT_EQ(form->intLabel->text(), "0.475");
  const QStringList row = gridtotext(*form->predictionGrid).split("\r\n")[1].split('\t');
  EXPECT_EQ(row[1], "3");
  EXPECT_NEAR(row[2].toDouble(), 3.475, 1e-12);
  EXPECT_NEAR(row[3].toDouble(), 2.910917468, 1e-4);
  EXPECT_NEAR(row[4].toDouble(), 4.039082532, 1e-4);
  EXPECT_TRUE(gridtotext(*form->residualGrid).startsWith("x\ty\tRegr. y\tResidual"));
  EXPECT_EQ(form->grc->xlabeltext, "i");
}

// The pairs refused in a run say why in one box, a reason shared by several
// pairs once.
TEST_F(LinmodWindow, RefusedPairsShowOneBox) {
  filldata(0, QStringLiteral("x1"), {"2", "2", "2"});
  filldata(1, QStringLiteral("y1"), {"1", "5", "3"});
  filldata(2, QStringLiteral("x2"), {"4", "4", "4"});
  filldata(3, QStringLiteral("y2"), {"2", "3", "1"});
  filldata(4, QStringLiteral("x3"), {"1", "2", "3"});
  filldata(5, QStringLiteral("y3"), {"7", "7", "7"});
  selectdata(0, 5, 3);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero variance on X\nZero variance on Y"});

  // Sparse columns beside a group column: A-B has one complete row, C-D
  // three with the same y.
  scope.dialogs.clear();
  QStringList a(12, QStringLiteral("?")), b(12, QStringLiteral("?")), c, d(12, QStringLiteral("?")), e;
  a[0] = QStringLiteral("4");
  b[0] = b[1] = QStringLiteral("3");
  d[0] = d[4] = d[8] = QStringLiteral("2");
  for (int r = 1; r <= 12; ++r) {
    c << QString::number(r);
    e << (r % 2 ? QStringLiteral("b") : QStringLiteral("a"));
  }
  filldata(0, QStringLiteral("A"), a);
  filldata(1, QStringLiteral("B"), b);
  filldata(2, QStringLiteral("C"), c);
  filldata(3, QStringLiteral("D"), d);
  filldata(4, QStringLiteral("E"), e, QStringLiteral("Group"));
  selectdata(0, 4, 12);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero variance on X\nZero variance on Y"});
}

// The texts of the pairs in their order: the robust fit's own refusal of
// four rows (no "Error in regression" after it), then the second pair's.
TEST_F(LinmodWindow, RefusedPairsShowTheirTextsInOrder) {
  filldata(0, QStringLiteral("x1"), {"1", "2", "3", "4"});
  filldata(1, QStringLiteral("y1"), {"1", "3", "2", "4"});
  filldata(2, QStringLiteral("x2"), {"4", "4", "4", "4"});
  filldata(3, QStringLiteral("y2"), {"2", "3", "1", "5"});
  selectdata(0, 3, 4);
  TlinmodForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero variance on X"});
  scope.dialogs.clear();
  form->RobustButton->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"The number of rows must be at least 5\nZero variance on X"});
  EXPECT_EQ(form->slopeLabel->text(), "");
}

// A pair that cannot be fitted has no residuals: after a selection that
// could be fitted, its residual plot is white as in a new window, without a
// zero line or axes over the earlier selection's x range.
TEST_F(LinmodWindow, AnUnfittedPairLeavesNoResidualPlot) {
  fillpairs();
  TlinmodForm* form = run();
  ASSERT_FALSE(form->grc2->grobjects.empty());
  filldata(0, QStringLiteral("x1"), {"0", "0", "0", "0", "0", "0", "0"});
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero variance on X"});
  EXPECT_EQ(form->stat_HTMLText->markup(), "");
  const auto blank = [form] {
    QImage white(form->residualBox->bitmap.size(), form->residualBox->bitmap.format());
    white.fill(Qt::white);
    return form->grc2->grobjects.empty() && form->residualBox->graph == nullptr && form->residualBox->bitmap == white;
  };
  EXPECT_TRUE(blank());
  form->res_histRadio->setChecked(true);
  EXPECT_TRUE(blank());
  form->pairCombo3->setCurrentIndex(1);  // the second pair was fitted
  EXPECT_FALSE(form->grc2->grobjects.empty());
  EXPECT_EQ(form->residualBox->graph, form->grc2.get());
}

// Points on a line typed with decimals (y = x, tenths) have residuals of 0,
// in the table and in the residual plot, as the same points in whole
// numbers have: the plot drew their rounding, 1E-16 up and down.
TEST_F(LinmodWindow, PointsOnALineHaveResidualsOfZero) {
  const QStringList tenths = {"0.5", "1.2", "0.2", "0.9", "1.6", "0.6", "1.3", "0.3", "1", "0",
                              "0.7", "1.4", "0.4", "1.1", "0.1", "0.8", "1.5", "0.5", "1.2", "0.2"};
  filldata(0, QStringLiteral("x"), tenths);
  filldata(1, QStringLiteral("y"), tenths);
  selectdata(0, 1, 20);
  TlinmodForm* form = run();
  ASSERT_TRUE(form);
  const QStringList residuals = gridtotext(*form->residualGrid).split("\r\n");
  for (int r = 1; r <= 20; ++r) EXPECT_EQ(residuals[r].section('\t', 3, 3), "0") << r;
  int marks = 0;  // a symbol and its label per point, and the zero line
  for (const grobject& o : form->grc2->grobjects) {
    EXPECT_EQ(o.y1, 0.0);
    marks += o.otyp != otype::Line && o.otyp != otype::Txt;
  }
  EXPECT_EQ(marks, 20);
}

// An x typed below the last y of the first pair asks for its prediction, as
// an x beside a missing y does; the pair's fit keeps its complete rows.
TEST_F(LinmodWindow, AnXBelowTheLastYIsPredicted) {
  fillpairs();
  sheet1()->setcell(firstdatacol, firstdatarow + 7, QStringLiteral("8.4"));
  sheet1()->setcell(namecol, firstdatarow + 7, QStringLiteral("r8"));
  selectdata(0, 3, 8);
  TlinmodForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_TRUE(form->stat_HTMLText->markup().contains("<b>Slope <i>a</i>:</b><ind x=\"100\">1.8273"));
  const QStringList prediction = gridtotext(*form->predictionGrid).split("\r\n");
  ASSERT_GE(prediction.size(), 3);
  EXPECT_TRUE(prediction[1].startsWith("r4\t4.8\t"));
  const QStringList row = prediction[2].split('\t');
  EXPECT_EQ(row[0], "r8");
  EXPECT_EQ(row[1], "8.4");
  const Tlinfit& fit = form->run.fits.at(0);
  EXPECT_NEAR(row[2].toDouble(), fit.a + fit.b * 8.4, 1e-9);
}

// Refused selections keep an open window's selection and results.
TEST_F(LinmodWindow, RefusalsKeepTheWindow) {
  fillpairs();
  TlinmodForm* form = run();
  const Tcolumns* held = form->columns.get();
  const QString text = form->stat_HTMLText->markup();
  selectdata(0, 2, 7);
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Need either one or an even number of columns"}));
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_EQ(form->stat_HTMLText->markup(), text);
}

// While a bootstrap runs, the recomputing options are disabled and do
// nothing, and closing is refused; the selectors show the results present
// once the run has ended.
TEST_F(LinmodWindow, BusyWindowKeepsItsResults) {
  fillpairs();
  TlinmodForm* form = run();
  const QString text = form->stat_HTMLText->markup();
  {
    Tbusystate::Trun running(*form->busy);
    EXPECT_FALSE(form->zeroCheck->isEnabled());
    form->zeroCheck->setChecked(true);
    form->confidenceCheck->setChecked(true);
    EXPECT_EQ(form->stat_HTMLText->markup(), text);
    form->pairCombo->setCurrentIndex(1);
    EXPECT_EQ(form->stat_HTMLText->markup(), text);
    scope.dialogs.answerno();  // asked whether to stop: keep the run going
    EXPECT_FALSE(form->close());
    selectdata(0, 1, 7);
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemBivarClick")));
    EXPECT_EQ(form->columns->numcolumns, 4);
  }
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->stat_HTMLText->markup().contains("x2-y&lt;2>"));
  EXPECT_TRUE(form->isVisible());
}

}  // namespace
}  // namespace vemra
