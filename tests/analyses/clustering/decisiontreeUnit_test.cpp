#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <analyses/clustering/decisiontreeUnit.h>
#include <kit/windowkit.h>

#include "../../support/heldoptions.h"
#include "../../support/helprecorder.h"
#include "classifierwindowtesting.h"

namespace vemra {
namespace {

class DecisiontreeWindow : public test::ClassifierWindowTest {
 protected:
  TdecisiontreeForm* run() { return openclassified<TdecisiontreeForm>("MenuItemDecisiontreeClick"); }
  // An item of the rules as "test | group | probability", bold groups in *.
  static QString ruletext(const QTreeWidgetItem* item) {
    const QString group = item->font(1).bold() ? QStringLiteral("*%1*").arg(item->text(1)) : item->text(1);
    return QStringLiteral("%1 | %2 | %3").arg(item->text(0), group, item->text(2));
  }
};

// The separable data of the computation's test (the split of rpart's root,
// at a data value), with three "?" rows, one without x2.
TEST_F(DecisiontreeWindow, ClassificationsRulesAndScores) {
  sheet({{"1.2", "3.4", "2.2", "5.1", "0.7", "4.4", "2.9", "3.8", "1.1", "4.0", "?", "9", "1"},
         {"2.0", "3.1", "4.5", "1.2", "3.9", "6.2", "7.5", "5.8", "8.1", "6.9", "4.0", "6.0", "?"},
         {"5.0", "4.1", "6.3", "2.2", "3.3", "4.8", "5.9", "7.7", "6.6", "3.0", "?", "9", "1"}},
        {"a", "a", "a", "a", "a", "b", "b", "b", "b", "b", "?", "?", "?"});
  TdecisiontreeForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Decision tree");
  EXPECT_EQ(form->minsplitSpin->value(), 2);
  EXPECT_EQ(form->depthSpin->value(), 10);
  EXPECT_EQ(form->alphaNumberBox->decimals(), 3);
  EXPECT_EQ(form->alphaNumberBox->maximum(), 1.0);
  EXPECT_EQ(gridlines(*form->classGrid),
            (QStringList{"Row\tGroup\tProbability", "r11\ta\t1", "r12\tb\t1", "r13\ta\t1"}));
  EXPECT_EQ(form->impurLabel->text(), "0");
  EXPECT_EQ(form->jackLabel->text(), "90");
  ASSERT_EQ(form->rulesTree->topLevelItemCount(), 1);
  const QTreeWidgetItem* root = form->rulesTree->topLevelItem(0);
  EXPECT_EQ(ruletext(root), "x2 <= 4.5 |  | ");
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(ruletext(root->child(0)), " | *a* | 1");
  EXPECT_EQ(ruletext(root->child(1)), " | *b* | 1");
  EXPECT_TRUE(root->isExpanded());

  // The root is never pruned, whatever the alpha.
  form->alphaNumberBox->setValue(1.0);
  press(form->computeButton);
  EXPECT_EQ(form->rulesTree->topLevelItem(0)->childCount(), 2);

  // "Copy" takes the classifications; on "Rules" it copies nothing.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  form->results->setCurrentIndex(0);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(*form->classGrid));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"decisiontree.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Equal rows, or no known value at all: the root is the only leaf and shows
// its group and probability (not a test that splits nothing).
TEST_F(DecisiontreeWindow, TreesOfASingleLeaf) {
  sheet({{"5", "5", "5", "5"}}, {"a", "a", "b", "?"});
  TdecisiontreeForm* form = run();
  EXPECT_EQ(gridlines(*form->classGrid), (QStringList{"Row\tGroup\tProbability", "r4\ta\t0.66667"}));
  ASSERT_EQ(form->rulesTree->topLevelItemCount(), 1);
  EXPECT_EQ(ruletext(form->rulesTree->topLevelItem(0)), " | *a* | 0.66667");
  EXPECT_EQ(form->rulesTree->topLevelItem(0)->childCount(), 0);

  sheet({{"?", "?", "?", "1"}, {"?", "?", "?", "1"}}, {"a", "b", "b", "?"});
  run();
  EXPECT_EQ(gridlines(*form->classGrid), (QStringList{"Row\tGroup\tProbability", "r4\tb\t0.66667"}));
  ASSERT_EQ(form->rulesTree->topLevelItemCount(), 1);
  EXPECT_EQ(ruletext(form->rulesTree->topLevelItem(0)), " | *b* | 0.66667");
  EXPECT_EQ(form->impurLabel->text(), "0.3333");
  EXPECT_EQ(form->jackLabel->text(), "0");
}

// The options a tree's growth reads cannot be changed while it grows.
TEST_F(DecisiontreeWindow, OptionsReadByARunAreDisabledWhileItRuns) {
  sheet({{"1.2", "3.4", "2.2", "5.1", "0.7", "4.4", "2.9", "3.8", "1.1", "4.0", "3"}},
        {"a", "a", "a", "a", "a", "b", "b", "b", "b", "b", "?"});
  TdecisiontreeForm* form = run();
  ASSERT_TRUE(form);
  const QList<QWidget*> read{form->minsplitSpin, form->depthSpin, form->alphaNumberBox};
  EXPECT_EQ(test::usableduringrun(form->computeButton, read,
                                  [form] {
                                    form->minsplitSpin->setValue(20);
                                    form->alphaNumberBox->setValue(0.5);
                                  }),
            QList<QWidget*>());
  for (const QWidget* control : read) EXPECT_TRUE(control->isEnabled());
  // Set meanwhile, they go back to the values the tree was grown with.
  EXPECT_EQ(form->minsplitSpin->value(), 2);
  EXPECT_EQ(form->alphaNumberBox->value(), 0.01);
}

}  // namespace
}  // namespace vemra
