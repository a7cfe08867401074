#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/univariate/combineerrorsUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <plots/histogramcontrols.h>

#include "../../support/helprecorder.h"
#include "../../support/onevaluecells.h"
#include "../../support/programfixture.h"

namespace vemra {
namespace {

class CombineErrorsWindow : public test::ProgramTest {
 protected:
  void fillmeasurements() {
    filldata(0, QStringLiteral("x"), {"10", "12", "11.5", "10.5"});
    filldata(1, QStringLiteral("s"), {"1", "1", "1", "1"});
    selectdata(0, 1, 4);
  }
  TcombineerrorsForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemErrorsClick")));
    return existingform<TcombineerrorsForm>(mainForm);
  }
  std::size_t drawn(const TcombineerrorsForm* form) const { return form->grc ? form->grc->grobjects.size() : 0; }

  test::TdialogScope scope;
};

TEST_F(CombineErrorsWindow, DrawsAndRefillsTheControls) {
  fillmeasurements();
  TcombineerrorsForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(form->windowTitle(), "Combine errors");
  EXPECT_EQ(form->meanLabel->text(), "11");
  EXPECT_EQ(form->stdLabel->text(), "0.5");
  Thistogramcontrols& h = *form->histogram;
  EXPECT_EQ(h.startEdit->text(), "10");
  EXPECT_EQ(h.endEdit->text(), "12");
  EXPECT_EQ(h.startbin, 10);
  EXPECT_EQ(h.endbin, 12);
  EXPECT_EQ(h.binsSpin->maximum(), 1000);
  EXPECT_GT(drawn(form), 1u);
  EXPECT_EQ(form->grc->grobjects.back().pointlistx.length(), 101);

  // What the user types redraws; the mean stays; a text that is no number is
  // ignored.
  h.startEdit->setText(QStringLiteral("10.6"));
  EXPECT_EQ(h.startbin, 10.6);
  EXPECT_EQ(form->meanLabel->text(), "11");
  EXPECT_NEAR(form->grc->doublescalefact, 1 / (2 * 1.4 / h.numbins), 1e-12);
  h.endEdit->setText(QStringLiteral("x"));
  EXPECT_EQ(h.endbin, 12);
  h.binsSpin->setValue(4);
  EXPECT_EQ(h.numbins, 4);
  h.flipCheck->setChecked(true);
  EXPECT_TRUE(form->grc->flipaxes);
  EXPECT_EQ(form->grc->xscalestart, 0);

  QGuiApplication::clipboard()->clear();
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->histogramBox->bitmap.size());
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"combineerrors.html"});
  EXPECT_FALSE(form->buttons->graphButton->isHidden());
}

// Values all equal have no spread to draw: the histogram says so and
// draws no bars or curve; the combined value is shown. So for 0.3 beside
// 0.1 + 0.2, where the values' range of 6E-17 was drawn in four bins with
// its curve.
TEST_F(CombineErrorsWindow, ValuesEqualWithinRoundingHaveNoSpread) {
  for (const QStringList& values : test::onevaluecells()) {
    SCOPED_TRACE(values.join(' ').toStdString());
    filldata(0, QStringLiteral("x"), values);
    filldata(1, QStringLiteral("s"), {"1", "1", "1", "1"});
    selectdata(0, 1, 4);
    TcombineerrorsForm* form = run();
    ASSERT_TRUE(form);
    EXPECT_EQ(scope.dialogs.errors().value(0), "No spread in data");
    scope.dialogs.clear();
    EXPECT_EQ(form->meanLabel->text(), values[0]);
    EXPECT_EQ(form->grc->doublescalefact, 0.0);
    form->close();
  }
}

TEST_F(CombineErrorsWindow, RefusalsKeepTheWindow) {
  filldata(0, QStringLiteral("x"), {"10", "12"});
  filldata(1, QStringLiteral("s"), {"1", "0"});
  selectdata(0, 1, 2);
  EXPECT_FALSE(run()->isVisible());
  selectdata(0, 0, 2);
  EXPECT_FALSE(run()->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Standard deviations must be positive", "Two columns required"}));

  fillmeasurements();
  TcombineerrorsForm* form = run();
  selectdata(0, 1, 1);
  run();
  EXPECT_EQ(scope.dialogs.errors().last(), "More than one value must be given");
  EXPECT_EQ(form->meanLabel->text(), "11");
  // The controls still draw the earlier measurements: of three bins from 10
  // to 12 the middle one is empty, so two bars and the curve.
  form->histogram->binsSpin->setValue(3);
  EXPECT_EQ(form->data.n, 4);
  EXPECT_EQ(drawn(form), 3u);

  // Two rows that each miss a cell pass the row count but leave nothing to
  // combine: refused, and the earlier measurements stay.
  filldata(0, QStringLiteral("x"), {"", "3"});
  filldata(1, QStringLiteral("s"), {"1", ""});
  selectdata(0, 1, 2);
  run();
  EXPECT_EQ(scope.dialogs.errors().last(), "No row has both a value and a standard deviation");
  EXPECT_EQ(form->data.n, 4);
  EXPECT_EQ(form->meanLabel->text(), "11");
}

}  // namespace
}  // namespace vemra
