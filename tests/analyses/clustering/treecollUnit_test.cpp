#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/clustering/treecollUnit.h>
#include <app/mainUnit.h>
#include <kit/windowkit.h>

#include "../../support/helprecorder.h"
#include "clusterwindows.h"
#include "treecolltesting.h"

namespace vemra {
namespace {

class TreecollWindow : public test::ClusterWindowTest {
 protected:
  // The collection: trees of two leaves named "<k>a" and "<k>b", k = 1..n.
  static void collect(int n) {
    for (int k = 1; k <= n; ++k)
      mainForm->mainForest->append(test::treecollpair(QStringLiteral("%1a").arg(k), QStringLiteral("%1b").arg(k)));
  }
  // The first leaf name of the tree shown.
  static QString shown(const TtreecollForm* form) {
    for (const grobject& o : form->grc1->grobjects)
      if (o.otyp == otype::Toplabel) return o.text;
    return {};
  }
  static bool controlsenabled(const TtreecollForm* form) {
    return form->treeSpin->isEnabled() && form->branchCheck->isEnabled() && form->phyloCheck->isEnabled() &&
           form->deleteoneButton->isEnabled() && form->deleteallButton->isEnabled();
  }
  static bool controlsdisabled(const TtreecollForm* form) {
    return !form->treeSpin->isEnabled() && !form->branchCheck->isEnabled() && !form->phyloCheck->isEnabled() &&
           !form->deleteoneButton->isEnabled() && !form->deleteallButton->isEnabled();
  }
};

TEST_F(TreecollWindow, EmptyCollectionIsNoError) {
  auto* form = open<TtreecollForm>("MenuItemTreecollClick");
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Tree collection");
  EXPECT_EQ(form->numtreesLabel->text(), "0");
  EXPECT_TRUE(controlsdisabled(form));
  ASSERT_TRUE(form->grc1);
  EXPECT_TRUE(form->grc1->grobjects.empty());
  EXPECT_TRUE(scope.dialogs.shown().empty());
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"treecoll.html"});
}

// Deleting tree 3 of 5 shows tree 2 of 4; deleting tree 1 shows the former
// tree 2 as tree 1; deleting the only tree disables the controls.
TEST_F(TreecollWindow, DeleteMovesToTheTreeBefore) {
  collect(5);
  auto* form = open<TtreecollForm>("MenuItemTreecollClick");
  EXPECT_EQ(form->numtreesLabel->text(), "5");
  EXPECT_TRUE(controlsenabled(form));
  EXPECT_EQ(form->treeSpin->maximum(), 5);
  form->treeSpin->setValue(3);
  EXPECT_EQ(shown(form), "3a");
  form->deleteoneButton->click();
  EXPECT_EQ(form->numtreesLabel->text(), "4");
  EXPECT_EQ(form->treeSpin->value(), 2);
  EXPECT_EQ(form->treeSpin->maximum(), 4);
  EXPECT_EQ(shown(form), "2a");
  EXPECT_EQ(mainForm->mainForest->size(), 4);

  form->treeSpin->setValue(1);
  form->deleteoneButton->click();
  EXPECT_EQ(form->treeSpin->value(), 1);
  EXPECT_EQ(shown(form), "2a");
  EXPECT_EQ(form->numtreesLabel->text(), "3");

  form->deleteallButton->click();
  EXPECT_TRUE(mainForm->mainForest->isEmpty());
  EXPECT_EQ(form->numtreesLabel->text(), "0");
  EXPECT_TRUE(controlsdisabled(form));
  EXPECT_TRUE(form->grc1->grobjects.empty());

  collect(1);
  form->execute();
  form->deleteoneButton->click();
  EXPECT_EQ(form->numtreesLabel->text(), "0");
  EXPECT_TRUE(controlsdisabled(form));
}

// A tree added elsewhere is reachable after the next execute; a collection
// replaced by a smaller one meanwhile (a file opened) is never read past its
// end: the spin box is clamped at the next redraw.
TEST_F(TreecollWindow, FollowsTheCollectionAsItChanges) {
  collect(3);
  auto* form = open<TtreecollForm>("MenuItemTreecollClick");
  collect(1);
  form->treeSpin->setValue(4);
  EXPECT_EQ(form->treeSpin->value(), 3);
  form->execute();
  form->treeSpin->setValue(4);
  EXPECT_EQ(shown(form), "1a");  // the fourth tree, added last

  freetreelist(mainForm->mainForest);
  mainForm->mainForest = new Ttreelist;
  collect(2);
  form->phyloCheck->setChecked(true);
  EXPECT_EQ(form->numtreesLabel->text(), "2");
  EXPECT_EQ(form->treeSpin->value(), 2);
  EXPECT_EQ(form->treeSpin->maximum(), 2);

  // Deleting tree 2 of a collection now of one tree deletes nothing.
  freetreelist(mainForm->mainForest);
  mainForm->mainForest = new Ttreelist;
  collect(1);
  form->deleteoneButton->click();
  EXPECT_EQ(mainForm->mainForest->size(), 1);
  EXPECT_EQ(form->numtreesLabel->text(), "1");
  EXPECT_EQ(form->treeSpin->value(), 1);

  freetreelist(mainForm->mainForest);
  mainForm->mainForest = new Ttreelist;
  form->branchCheck->setChecked(true);
  EXPECT_EQ(form->numtreesLabel->text(), "0");
  EXPECT_TRUE(controlsdisabled(form));
  EXPECT_TRUE(form->grc1->grobjects.empty());
}

}  // namespace
}  // namespace vemra
