#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <analyses/univariate/propagateUnit.h>
#include <analyses/univariate/propagatetext.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"

namespace vemra {
namespace {

class PropagateWindow : public test::ProgramTest {
 protected:
  TpropagateForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemPropagateClick")));
    return existingform<TpropagateForm>(mainForm);
  }
  QString textof(const TpropagateForm* form) const { return form->resultText->markup(); }

  test::TdialogScope scope;
};

// One row with the sum on: the sum's message, the window opens without a
// result; the power with a constant then computes, and so does every change
// of a.
TEST_F(PropagateWindow, RecomputesOnEveryChange) {
  filldata(0, QStringLiteral("x"), {"4"});
  filldata(1, QStringLiteral("s"), {"0.2"});
  selectdata(0, 1, 1);
  TpropagateForm* form = run();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Propagate errors");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least two rows required for sum"});
  EXPECT_TRUE(textof(form).isEmpty());
  form->aNumber->setValue(0.5);
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  form->powerRadio->setChecked(true);
  EXPECT_EQ(textof(form), propagatetext(propagate(*form->arr, propagatepower, 0.5), QLatin1Char('.')));
  EXPECT_TRUE(textof(form).startsWith("<b>Value:</b><ind x=\"150\">2<br><b>Variance:</b><ind x=\"150\">0.0025<br>"));
  form->aNumber->setValue(2);
  EXPECT_TRUE(textof(form).startsWith("<b>Value:</b><ind x=\"150\">16<br>"));
  EXPECT_EQ(form->aNumber->minimum(), -99999);
  EXPECT_EQ(form->aNumber->maximum(), 99999);
  EXPECT_EQ(form->aNumber->decimals(), 4);

  // A row count that does not fit keeps the text as it was.
  form->ratioRadio->setChecked(true);
  EXPECT_EQ(scope.dialogs.errors().last(), "Exactly two rows required for ratio");
  EXPECT_TRUE(textof(form).startsWith("<b>Value:</b><ind x=\"150\">16<br>"));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"propagateerrors.html"});
}

// A refused selection leaves the window with its selection: the functions
// still compute on it.
TEST_F(PropagateWindow, RefusalKeepsTheSelection) {
  filldata(0, QStringLiteral("x"), {"10", "20"});
  filldata(1, QStringLiteral("s"), {"1", "2"});
  filldata(2, QStringLiteral("t"), {"1", "2"});
  selectdata(0, 2, 2);
  EXPECT_FALSE(run()->isVisible());
  selectdata(0, 1, 2);
  TpropagateForm* form = run();
  EXPECT_TRUE(textof(form).contains("<b>Stdev:</b><ind x=\"150\">2.2361<br>"));
  selectdata(0, 2, 2);
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Two columns required (values and standard devs)",
                                                 "Two columns required (values and standard devs)"}));
  form->productRadio->setChecked(true);
  EXPECT_TRUE(textof(form).startsWith("<b>Value:</b><ind x=\"150\">200<br><b>Variance:</b><ind x=\"150\">800<br>"));
}

}  // namespace
}  // namespace vemra
