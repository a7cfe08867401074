/*
 * Drives the neighbour joining window through its own controls and checks the drawn labels, the
 * saved file, the trees added to the main window and the message boxes. The sheet is filled before
 * the window is opened, since the window clusters the rows it finds there. Several tests share one
 * small distance matrix whose tree can be worked out by hand, so they can compare exact text and
 * branch lengths. The others fill rows of their own to reach the row limits, a failing build or
 * the first layout.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <analyses/clustering/dendrogramplot.h>
#include <analyses/clustering/neighjoinUnit.h>
#include <analyses/clustering/treeview.h>
#include <app/mainUnit.h>
#include <graph/grcontext.h>
#include <kit/distancecombo.h>
#include <kit/windowkit.h>

#include "clusterwindows.h"

namespace vemra {
namespace {

class NeighjoinWindow : public test::ClusterWindowTest {
 protected:
  TneighjoinForm* run() { return open<TneighjoinForm>("MenuItemNeighbourJoinClick"); }
  // The three rows of the tie case as a user-supplied distance matrix.
  TneighjoinForm* tiecase() {
    // With three rows the criterion (n - 2)d - r(i) - r(j) is the same for each pair: the row sums
    // are 6, 6 and 8, so 2 - 12 = 4 - 14 = -10. The scan then keeps its first pair, rows 1 and 2.
    fillrows(test::mat1(3, 3, {0, 2, 4, 2, 0, 4, 4, 4, 0}), {}, {"Homo sapiens", "B", "C"});
    TneighjoinForm* form = run();
    // Chosen by its text, so a new entry in the list cannot shift the choice; the matrix is read
    // as distances only after the recompute below.
    form->corrCombo->setCurrentIndex(form->corrCombo->findText(QStringLiteral("User-supplied distance")));
    press(form->recomputeButton);
    return form;
  }
  // Label texts in drawing order, which lets a test read the leaf order from them. Bootstrap
  // percentages are text objects too and appear in the same list.
  static QStringList texts(const TneighjoinForm* form) {
    QStringList t;
    for (const grobject& o : form->grc->grobjects)
      if (o.otyp == otype::Txt || o.otyp == otype::TxtRot) t << o.text;
    return t;
  }
};

TEST_F(NeighjoinWindow, DrawsSavesAndAddsTheTree) {
  TneighjoinForm* form = tiecase();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Neighbour joining clustering");
  // One entry stands before the three row names, so row 1 is item 1.
  EXPECT_EQ(form->rootCombo->count(), 4);
  EXPECT_EQ(form->rootCombo->itemText(1), "Homo sapiens");
    // The child with more leaves first, the right one of two leaves.
  EXPECT_EQ(texts(form), (QStringList{"Homo sapiens", "B", "C"}));
  EXPECT_GE(form->treeView->paintbox->bitmap.width(), 130);

  QTemporaryDir dir;
  const QString path = dir.filePath("nj.nex");
  // The answer is queued before the click, because the save asks for the file name while the click
  // is handled.
  scope.dialogs.answerfile(path);
  form->saveButton->click();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Rows 1 and 2 join at 2 / 2 = 1 each. C lies (4 + 4 - 2) / 2 = 3 from their node, and the root
  // halves that into 1.5 and 1.5. The name with a space is quoted.
  EXPECT_EQ(file.readAll(), "#NEXUS\r\nbegin trees;\r\n\r\nutree VEMRA_cluster=\r\n"
                            "(C:1.5,(B:1,'Homo sapiens':1):1.5):0;\r\n\r\nend;\r\n");

  const qsizetype before = mainForm->mainForest->size();
  form->addcollectionButton->click();
  form->addcollectionButton->click();
  ASSERT_EQ(mainForm->mainForest->size(), before + 2);
  const treeT* a = mainForm->mainForest->at(before);
  const treeT* b = mainForm->mainForest->at(before + 1);
  // Each click must add a tree with nodes of its own, not a second reference to the same root.
  EXPECT_NE(a->root, b->root);
  EXPECT_EQ(a->root->left->taxon, 3);
  EXPECT_EQ(b->root->right->right->leafname, "Homo sapiens");
}

TEST_F(NeighjoinWindow, RotatingRedrawsInTheSameLeafOrder) {
  TneighjoinForm* form = tiecase();
  ASSERT_TRUE(form);
  std::vector<double> before;
  // Positions are compared exactly: a rotation redraws the tree from the same node positions.
  for (const Tnjnode& n : form->root.nodes) before.push_back(n.xpos);
  form->flipCheck->setChecked(true);
  EXPECT_EQ(form->grc->vertfontrotation, 0);
  EXPECT_EQ(texts(form), (QStringList{" Homo sapiens", " B", " C"}));
  for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(form->root.nodes[k].xpos, before[k]);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(NeighjoinWindow, BootstrapRefusalsKeepTheTree) {
  TneighjoinForm* form = tiecase();
  ASSERT_TRUE(form);
  const std::int32_t root = form->root.root;
  form->bootNumber->setValue(10);
  press(form->recomputeButton);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Cannot bootstrap a user-defined distance matrix"});
  // The refusal also sets the count back to 0, so the next recompute is a plain one.
  EXPECT_EQ(form->bootNumber->value(), 0);
  EXPECT_EQ(form->root.root, root);

  // With Euclidean distances the bootstrap runs and the root shows 100.
  form->corrCombo->setCurrentIndex(0);
  form->bootNumber->setValue(20);
  press(form->recomputeButton);
  EXPECT_EQ(form->bootn, 20);
  EXPECT_TRUE(texts(form).contains("100"));
}

// Stop during the bootstrap keeps the tree and its labels shown.
TEST_F(NeighjoinWindow, StopKeepsTheTree) {
  TneighjoinForm* form = tiecase();
  ASSERT_TRUE(form);
  const std::int32_t root = form->root.root;
  const QStringList shown = texts(form);
  form->corrCombo->setCurrentIndex(0);
  form->bootNumber->setValue(20);
  // Clicked directly, so that the test has control again while the bootstrap is still running and
  // the stop button can be reached.
  form->recomputeButton->click();
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  // The count asked for was 20, but the tree shown carries no bootstrap, so the window's own count
  // stays 0.
  EXPECT_EQ(form->bootn, 0);
  EXPECT_EQ(form->root.root, root);
  EXPECT_EQ(texts(form), shown);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(NeighjoinWindow, AFailedBuildShowsOneBox) {
  expectonefailurebox<TneighjoinForm>("MenuItemNeighbourJoinClick",
                                      QStringLiteral("Ill conditioned replicate, cannot cluster"));
}

TEST_F(NeighjoinWindow, SelectionChecks) {
  fillrows(test::mat1(1, 2, {1, 2}));
  TneighjoinForm* form = run();
  EXPECT_FALSE(form && form->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 2 rows required"});
}

TEST_F(NeighjoinWindow, OverEightHundredRowsCompressTheDrawing) {
  sheet1()->setrowcount(900);
  TarrayDD x(802, 2);
  // 801 rows are one more than the limit of 800. Values repeat, as rows 200 and 797 both give 120,
  // so the clustering also meets zero distances.
  for (int i = 1; i <= 801; ++i) x[i][1] = i * i % 997;
  fillrows(x);
  TneighjoinForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("warning")),
            QStringList{"Showing compressed plot (N>800), export as SVG or PDF for full resolution"});
  EXPECT_EQ(form->treeView->paintbox->bitmap.width(), 8100);
  EXPECT_FLOAT_EQ(form->grc->fontsize, compressedfontsize(801));
}

// Laid out before the window was first shown, the tree used to take the view's
// size from before the window had its own: clipped, with both scroll bars.
// It follows the view's size from the first showing on.
TEST_F(NeighjoinWindow, TheTreeFitsTheViewWhenTheWindowFirstShows) {
  fillrows(test::clustertable());  // 15 rows: narrower than the view at 10 pixels a leaf
  TneighjoinForm* form = run();
  ASSERT_TRUE(form && form->grc);
  test::expectdrawingfitsview(*form->treeView);
}

}  // namespace
}  // namespace vemra
