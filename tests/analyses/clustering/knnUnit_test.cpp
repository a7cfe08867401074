#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/clustering/knnUnit.h>
#include <kit/distancecombo.h>
#include <kit/windowkit.h>

#include "../../support/heldoptions.h"
#include "../../support/helprecorder.h"
#include "classifierwindowtesting.h"

namespace vemra {
namespace {

class KnnWindow : public test::ClassifierWindowTest {
 protected:
  TknnForm* run() { return openclassified<TknnForm>("MenuItemKnnClick"); }
  // The points of the computation's test against scikit-learn.
  void points() {
    sheet({{"0.0", "-0.27", "2.27", "-0.45", "0.06", "-0.49", "0.49", "2.11", "0.96", "1.97", "0.66", "0.1", "0.16",
            "0.3", "0.73", "0.16", "-2.52", "-0.05", "1.13", "-1.53", "-0.98"},
           {"0.3", "-0.89", "0.53", "-0.99", "1.34", "-0.62", "0.36", "0.07", "2.56", "1.7", "0.54", "-0.29", "0.76",
            "1.37", "1.27", "2.81", "2.46", "3.11", "1.58", "2.52", "2.19"}},
          {"a", "a", "?", "a", "a", "a", "a", "b", "?", "b", "b", "b", "b", "?", "b", "c", "c", "c", "?", "c", "c"});
  }
};

TEST_F(KnnWindow, OptionsAndTheUnweightedVote) {
  points();
  TknnForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "K-nearest neigbors classification");
  EXPECT_EQ(form->kSpin->value(), 2);
  EXPECT_EQ(form->kSpin->maximum(), 16);  // 17 training rows
  EXPECT_EQ(form->corrCombo->count(), 25);
  EXPECT_EQ(form->corrCombo->currentText(), "Euclidean");
  EXPECT_TRUE(form->dudaniRadio->isChecked());
  EXPECT_EQ(gridlines(*form->knnGrid).first(), "Row\tGroup");

  // Options take effect through "Recompute" (scikit-learn's k = 3 votes).
  form->kSpin->setValue(3);
  form->noneRadio->setChecked(true);
  press(form->computeButton);
  EXPECT_EQ(gridlines(*form->knnGrid), (QStringList{"Row\tGroup", "r3\tb", "r9\tc", "r14\tb", "r19\tb"}));
  EXPECT_EQ(form->jackLabel->text(), "64.71");
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"knn.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// A failed distance build says why in the builder's words alone and
// changes nothing; a new selection that fails it leaves the window's
// selection, k limit and results as they were.
TEST_F(KnnWindow, AFailedDistanceChangesNothing) {
  points();
  TknnForm* form = run();
  form->kSpin->setValue(3);
  form->noneRadio->setChecked(true);
  press(form->computeButton);
  const QStringList before = gridlines(*form->knnGrid);
  form->corrCombo->setCurrentIndex(form->corrCombo->findText(QStringLiteral("Tamura")));
  press(form->computeButton);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Matrix contains unknown sequence codes"});
  EXPECT_EQ(gridlines(*form->knnGrid), before);
  EXPECT_EQ(form->jackLabel->text(), "64.71");

  scope.dialogs.clear();
  sheet({{"1", "2", "3", "4"}}, {"a", "a", "b", "?"});
  run();
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->arr->numrows, 21);
  EXPECT_EQ(form->kSpin->maximum(), 16);
  EXPECT_EQ(gridlines(*form->knnGrid), before);
  form->corrCombo->setCurrentIndex(0);
  press(form->computeButton);
  EXPECT_EQ(gridlines(*form->knnGrid), before);
}

// The options a classification reads cannot be changed while it runs; one
// set meanwhile all the same (as a script could) goes back to the value the
// run read, beside the result of that value.
TEST_F(KnnWindow, OptionsReadByARunAreDisabledWhileItRuns) {
  points();
  TknnForm* form = run();
  ASSERT_TRUE(form);
  const QString score = form->jackLabel->text();
  const QList<QWidget*> read{form->kSpin,        form->corrCombo,   form->noneRadio,
                             form->inverseRadio, form->dudaniRadio, form->gouRadio};
  EXPECT_EQ(test::usableduringrun(form->computeButton, read,
                                  [form] {
                                    form->kSpin->setValue(15);
                                    form->corrCombo->setCurrentIndex(1);
                                    form->gouRadio->setChecked(true);
                                  }),
            QList<QWidget*>());
  for (const QWidget* control : read) EXPECT_TRUE(control->isEnabled());
  EXPECT_EQ(form->kSpin->value(), 2);
  EXPECT_EQ(form->corrCombo->currentText(), "Euclidean");
  EXPECT_TRUE(form->dudaniRadio->isChecked());
  EXPECT_EQ(form->jackLabel->text(), score);
}

}  // namespace
}  // namespace vemra
