#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <analyses/curvefit/nonlinearUnit.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <numerics/runtimerandom.h>

#include "../../support/helprecorder.h"
#include "curvefitwindows.h"

namespace vemra {
namespace {

class NonlinearWindow : public test::CurveFitWindowTest {
 protected:
  // The growth curve of the fit tests, with a row of a negative x below it.
  void fillgrowth() {
    filldata(0, QStringLiteral("x"), {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "-1"});
    filldata(1, QStringLiteral("y"), {"2.1", "3.9", "7.2", "11.8", "17.5", "22.9", "27.1", "29.6", "31", "31.8", "1.5"});
  }
  TnonlinearForm* run() { return CurveFitWindowTest::run<TnonlinearForm>("MenuItemNonlinearClick"); }
};

// The linear fit first, then without constant; the logistic with its
// bootstrap intervals and band (the controls enabled again afterwards);
// Hill's negated c; a new selection whose first fit is refused still shows
// the window, with the earlier fit and its data.
TEST_F(NonlinearWindow, FitsModelsAndKeepsTheLastOnARefusal) {
  fillgrowth();
  selectdata(0, 1, 10);
  TnonlinearForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->frame.grc->title, "y = 3.7594x - 2.1867");
  EXPECT_FALSE(form->cLabel->isVisibleTo(form));

  form->zeroCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->frame.grc->title, "y = 3.447x");
  EXPECT_FALSE(form->bLabel->isVisibleTo(form));
  form->confCheck->setChecked(true);  // through the origin: an interval for a only
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_TRUE(form->aconfLabel->isVisibleTo(form));
  EXPECT_FALSE(form->bconfLabel->isVisibleTo(form));
  form->confCheck->setChecked(false);
  form->zeroCheck->setChecked(false);

  setruntimeseed(3);
  form->RadioButton[6]->setChecked(true);
  form->confCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(20000));
  ASSERT_TRUE(form->hasboot);
  EXPECT_TRUE(form->modelGroup->isEnabled());
  EXPECT_TRUE(form->zeroCheck->isEnabled());
  EXPECT_TRUE(form->frame.grc->title.startsWith("y = 32.584 / (1 + 30.289*exp(-0.7126"));
  EXPECT_TRUE(form->cconfLabel->isVisibleTo(form));
  EXPECT_FALSE(form->dconfLabel->isVisibleTo(form));
  EXPECT_TRUE(form->aconfLabel->text().startsWith("("));
  EXPECT_TRUE(band(*form->frame.grc));

  form->confCheck->setChecked(false);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_FALSE(band(*form->frame.grc));
  EXPECT_FALSE(form->aconfLabel->isVisibleTo(form));

  form->RadioButton[9]->setChecked(true);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->cLabel->text(), mainForm->myfloat(-form->fit.p.c, 5, 2));
  EXPECT_TRUE(form->dLabel->isVisibleTo(form));

  // The same data with the negative x: power refuses, and the power fit of
  // the ten rows stays with its data, labels and plot.
  form->RadioButton[2]->setChecked(true);
  ASSERT_TRUE(test::finishwork(20000));
  const QString title = form->frame.grc->title, a = form->aLabel->text();
  const Tcolumns* held = form->columns.get();
  selectdata(0, 1, 11);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Negative values not accepted for this equation"});
  EXPECT_TRUE(form->isVisible());  // shown whatever the first fit's outcome
  EXPECT_TRUE(form->fitted);
  EXPECT_EQ(form->frame.grc->title, title);
  EXPECT_EQ(form->aLabel->text(), a);
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_EQ(form->data.n, 10);
  test::takehelppages();
  form->frame.buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"nonlinearfit.html"});
}

// A refused model on the open window leaves the previous curve and labels.
TEST_F(NonlinearWindow, RefusedModelKeepsThePreviousFit) {
  fillgrowth();
  selectdata(0, 1, 11);
  TnonlinearForm* form = run();
  ASSERT_TRUE(form);
  const QString title = form->frame.grc->title, a = form->aLabel->text();
  form->RadioButton[9]->setChecked(true);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Negative or zero values not accepted for this equation"});
  EXPECT_EQ(form->model, Tnonlinmodel::linear);
  EXPECT_EQ(form->frame.grc->title, title);
  EXPECT_EQ(form->aLabel->text(), a);
  // A refused selection keeps the window's record.
  const Tcolumns* held = form->columns.get();
  selectdata(0, 0, 11);
  run();
  EXPECT_EQ(scope.dialogs.errors().last(), "Two columns not selected");
  EXPECT_EQ(form->columns.get(), held);
}

// The intervals take room held for them from the start: ticking
// "95% confidence" moves neither the plot nor the buttons.
TEST_F(NonlinearWindow, TheIntervalsMoveNothingWhenTheyAppear) {
  fillgrowth();
  selectdata(0, 1, 10);
  TnonlinearForm* form = run();
  ASSERT_TRUE(form);
  QCoreApplication::processEvents();
  const QRect plot = form->frame.plotBox->geometry();
  const QPoint check = form->confCheck->mapTo(form, QPoint());
  setruntimeseed(3);
  form->RadioButton[6]->setChecked(true);
  form->confCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(20000));
  ASSERT_TRUE(form->aconfLabel->isVisibleTo(form));
  EXPECT_EQ(form->frame.plotBox->geometry(), plot);
  EXPECT_EQ(form->confCheck->mapTo(form, QPoint()), check);
  EXPECT_LE(form->aconfLabel->sizeHint().width(), form->aconfLabel->width());  // the interval fits its room
}

// A constant y explains nothing: R^2 reads "NA" (1 - 0/0 printed NAN, or
// -INF where the residuals were rounding residues).
TEST_F(NonlinearWindow, AConstantYHasNoRSquared) {
  for (const char* value : {"0", "5"}) {
    filldata(0, QStringLiteral("x"), {"1", "2", "3", "4", "5", "6"});
    filldata(1, QStringLiteral("y"), QStringList(6, QString::fromLatin1(value)));
    selectdata(0, 1, 6);
    TnonlinearForm* form = run();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->R2Label->text(), "NA") << value;
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// x of one value within rounding (0.3 beside 0.1 + 0.2) is refused as 0.5
// throughout is, where the window opened on "Can not compute starting values
// for this equation".
TEST_F(NonlinearWindow, XWithoutSpreadIsRefused) {
  expectxwithoutspreadrefused<TnonlinearForm>("MenuItemNonlinearClick", 13);
}

}  // namespace
}  // namespace vemra
