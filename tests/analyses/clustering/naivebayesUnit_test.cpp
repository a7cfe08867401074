#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <analyses/clustering/naivebayesUnit.h>
#include <kit/windowkit.h>

#include "../../support/helprecorder.h"
#include "classifierwindowtesting.h"

namespace vemra {
namespace {

class NaivebayesWindow : public test::ClassifierWindowTest {
 protected:
  TnaivebayesForm* run() { return openclassified<TnaivebayesForm>("MenuItemNaivebayesClick"); }
};

// The model and the prior recompute as soon as they change. Groups b and a
// have the same multinomial probabilities: sizes decide, or a flat prior ties.
TEST_F(NaivebayesWindow, ModelAndPriorRecomputeAtOnce) {
  sheet({{"1", "2", "1", "2", "1", "2", "1"}, {"2", "1", "2", "1", "2", "1", "2"}}, {"b", "b", "a", "a", "a", "a", "?"});
  TnaivebayesForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Naive Bayes classification");
  EXPECT_TRUE(form->gaussRadio->isChecked());
  EXPECT_FALSE(form->flatCheck->isChecked());
  form->multinomRadio->setChecked(true);
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(gridlines(*form->knnGrid), (QStringList{"Row\tGroup", "r7\ta"}));
  EXPECT_EQ(form->jackLabel->text(), "66.67");  // the two b rows go to a when left out
  form->flatCheck->setChecked(true);
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(gridlines(*form->knnGrid), (QStringList{"Row\tGroup", "r7\tb"}));

  // Changes made while a classification runs are not lost: the window ends
  // with the classification of the last setting.
  form->flatCheck->setChecked(false);
  EXPECT_TRUE(form->busy->processing());
  form->flatCheck->setChecked(true);
  form->gaussRadio->setChecked(true);
  form->multinomRadio->setChecked(true);
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(gridlines(*form->knnGrid), (QStringList{"Row\tGroup", "r7\tb"}));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"naivebayes.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(NaivebayesWindow, MissingValuesAndZeroVarianceRefused) {
  sheet({{"1", "2", "?", "4"}}, {"a", "a", "b", "?"});
  TnaivebayesForm* form = run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Missing values not supported"});
  EXPECT_FALSE(form->isVisible());
  scope.dialogs.clear();
  sheet({{"1", "2", "3", "4"}, {"7", "7", "7", "7"}}, {"a", "a", "b", "?"});
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"One or more variables has zero variance"});
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->arr);
}

}  // namespace
}  // namespace vemra
