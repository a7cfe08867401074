#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/clustering/contrasts.h>
#include <analyses/clustering/contrastsUnit.h>
#include <app/mainUnit.h>
#include <kit/resulthint.h>
#include <platform/grid.h>
#include <platform/gridview.h>

#include "../../numerics/numericstesting.h"
#include "clusterwindows.h"
#include "phylotrees.h"

namespace vemra {
namespace {

using test::mat1;

Tcontrasts contrastsof(const char* newick, const TarrayDD& data, QString* refusal = nullptr) {
  treeP t = test::newicktree(newick);
  Tcontrasts c;
  const QString r = independentcontrasts(*t, data, static_cast<std::int32_t>(data.length() - 1),
                                         static_cast<std::int32_t>(data.cols() - 1), c);
  if (refusal) {
    *refusal = r;
  } else {
    EXPECT_EQ(r, "");
  }
  freetree(t);
  return c;
}

TEST(IndependentContrasts, PairsInSearchOrderAsApePic) {
  // ((A,B),(C,D)) with lengths 1: C-D, A-B, then the merged nodes at 1.5 each.
  Tcontrasts c = contrastsof("((1:1,2:1):1,(3:1,4:1):1)", mat1(4, 1, {1, 3, 2, 2}));
  ASSERT_EQ(c.count, 3);
  EXPECT_EQ(c.values[1][1], 0);
  EXPECT_NEAR(c.values[2][1], -std::sqrt(2.0), 1e-15);
  EXPECT_EQ(c.values[3][1], 0);

  // ape::pic(x[t$tip.label], t) with t = read.tree(text = the tree), its
  // nodes 9, 8, 11, 10, 7 in the order of the search.
  c = contrastsof("(((1:0.5,2:1.2):0.7,3:2):0.4,((4:1,5:0.3):0.9,6:1.5):0.6)",
                  mat1(6, 2, {1.5, 10, 2.5, 12, 0.4, 9, 3.3, 15, 2.9, 14, 1.1, 11}));
  const double x[] = {-0.766964988847370, 0.797884827034474, 0.350823207722812, 1.166676306110168, -0.566557989442199};
  const double y[] = {-1.533929977694741, 0.908982714343072, 0.877058019307029, 1.991886376285652, -1.833637634347794};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(c.values[k][1], x[k - 1], 1e-13) << k;
    EXPECT_NEAR(c.values[k][2], y[k - 1], 1e-13) << k;
  }

  c = contrastsof("(2:0.5,1:1.5)", mat1(2, 1, {4, 2}));
  ASSERT_EQ(c.count, 1);
  EXPECT_NEAR(c.values[1][1], -std::sqrt(2.0), 1e-15);  // taxon 2 (value 2) left of taxon 1 (value 4)
}

TEST(IndependentContrasts, ZeroBranchesTakeTheLimit) {
  // 3 and 4 first, 4 at length 0 passing its value 6 on; 1 and 2 both at
  // length 0: no contrast, their mean 2 goes on; at the root 2 - 6 over sqrt(1 + 1).
  const Tcontrasts c = contrastsof("((1:0,2:0):1,(3:2,4:0):1)", mat1(4, 1, {1, 3, 5, 6}));
  EXPECT_EQ(c.values[1][1], -1 / std::sqrt(2.0));
  EXPECT_TRUE(std::isnan(c.values[2][1]));
  EXPECT_EQ(c.values[3][1], -4 / std::sqrt(2.0));
}

TEST(IndependentContrasts, Refusals) {
  QString refusal;
  const char* mismatch = "Number of data rows does not match number of taxa in tree";
  contrastsof("((1:1,2:1):1,3:1)", mat1(4, 1, {1, 2, 3, 4}), &refusal);
  EXPECT_EQ(refusal, mismatch);
  contrastsof("((1:1,2:1):1,5:1)", mat1(3, 1, {1, 2, 3}), &refusal);
  EXPECT_EQ(refusal, mismatch);
  contrastsof("((1:1,1:1):1,3:1)", mat1(3, 1, {1, 2, 3}), &refusal);
  EXPECT_EQ(refusal, mismatch);
  contrastsof("((1:1,2:1):1,3:1)", mat1(3, 1, {1, missingvalue, 3}), &refusal);
  EXPECT_EQ(refusal, "Missing values not supported");
}

class ContrastsWindow : public test::ClusterWindowTest {
 protected:
  void SetUp() override {
    ClusterWindowTest::SetUp();
    mainForm->mainForest->append(test::newicktree("((1:1,2:1):1,(3:1,4:1):1)"));
    mainForm->mainForest->append(test::newicktree("(((1:1,2:1):1,3:1):1,4:1)"));
  }
};

TEST_F(ContrastsWindow, OneColumnPerDataColumnAndTheTreeSpinRecomputes) {
  fillrows(mat1(4, 2, {1, 0, 3, 0, 2, 0, 2, 1}));
  auto* form = open<TcontrastsForm>("MenuItemContrastsClick");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Phylogenetically Independent Contrasts");
  const Tgrid& g = *form->outGrid;
  EXPECT_EQ(g.colcount(), 2);
  EXPECT_EQ(g.rowcount(), 5);
  EXPECT_EQ(g.cells(0, 0), "x1");
  EXPECT_EQ(g.cells(0, 2), mainForm->myfloat(-std::sqrt(2.0), 5, 2));
  EXPECT_EQ(g.cells(1, 1), mainForm->myfloat(-1 / std::sqrt(2.0), 5, 2));
  EXPECT_EQ(g.cells(0, 4), "");

  form->treeSpin->setValue(2);

  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(g.cells(0, 1), mainForm->myfloat(-2 / std::sqrt(2.0), 5, 2));  // 1 - 2 first

  // The collection shrunk meanwhile: the spin follows, and an empty one is said.
  freetree(mainForm->mainForest->takeLast());
  form->treeSpin->setValue(1);
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->treeSpin->maximum(), 1);
  freetree(mainForm->mainForest->takeLast());
  form->compute();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No trees in tree collection"});
  EXPECT_EQ(g.cells(0, 2), mainForm->myfloat(-std::sqrt(2.0), 5, 2));
}

// A selection that does not fit the tree chosen is kept, with an empty grid,
// until the user picks the tree it fits; a new run keeps that tree.
TEST_F(ContrastsWindow, ANewSelectionWaitsForTheTreeItFits) {
  while (!mainForm->mainForest->isEmpty()) freetree(mainForm->mainForest->takeLast());
  mainForm->mainForest->append(test::newicktree("((1:1,2:1):1,(3:1,4:1):1)"));
  mainForm->mainForest->append(test::newicktree("(((1:0.5,2:1.2):0.7,3:2):0.4,((4:1,5:0.3):0.9,6:1.5):0.6)"));
  fillrows(mat1(4, 1, {1, 3, 2, 2}));
  auto* form = open<TcontrastsForm>("MenuItemContrastsClick");
  ASSERT_TRUE(form);
  const Tgrid& g = *form->outGrid;
  EXPECT_EQ(g.cells(0, 2), mainForm->myfloat(-std::sqrt(2.0), 5, 2));

  fillrows(mat1(6, 2, {1.5, 10, 2.5, 12, 0.4, 9, 3.3, 15, 2.9, 14, 1.1, 11}));
  open<TcontrastsForm>("MenuItemContrastsClick");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Number of data rows does not match number of taxa in tree"});
  for (int r = 0; r < g.rowcount(); ++r) EXPECT_EQ(g.cells(0, r), "") << r;
  EXPECT_EQ(shownhint(form->findChild<TgridView*>()), "Choose the tree that fits the selection");

  // ape::pic as in PairsInSearchOrderAsApePic.
  const double x[] = {-0.766964988847370, 0.797884827034474, 0.350823207722812, 1.166676306110168, -0.566557989442199};
  const auto expectcontrasts = [&] {
    EXPECT_EQ(g.cells(1, 0), "x2");
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(g.cells(0, k), mainForm->myfloat(x[k - 1], 5, 2)) << k;
  };
  form->treeSpin->setValue(2);
  EXPECT_TRUE(test::finishwork(60000));
  expectcontrasts();
  open<TcontrastsForm>("MenuItemContrastsClick");
  EXPECT_EQ(form->treeSpin->value(), 2);
  expectcontrasts();
  EXPECT_EQ(scope.dialogs.errors().size(), 1);

  // The first run of a window on a tree that does not fit: the window opens
  // for the user to choose another.
  form->close();
  QCoreApplication::processEvents();
  fillrows(mat1(3, 1, {1, 2, 3}));
  const TcontrastsForm* fresh = open<TcontrastsForm>("MenuItemContrastsClick");
  EXPECT_TRUE(fresh && fresh->isVisible());
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
}

}  // namespace
}  // namespace vemra
