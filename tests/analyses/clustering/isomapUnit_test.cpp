#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/clustering/embeddingtabs.h>
#include <analyses/clustering/isomapUnit.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "clusterwindows.h"

namespace vemra {
namespace {

using test::mat1;

class IsomapWindow : public test::ClusterWindowTest {
 protected:
  TisomapForm* run() { return open<TisomapForm>("MenuItemISOMAPClick"); }
};

// The grid shows the unit eigenvector components, the plot the principal
// coordinates (scikit-learn's Isomap with 5 neighbours, see isomap_test);
// the window waits for "Compute" and is busy while it computes.
TEST_F(IsomapWindow, ScoresAndPrincipalCoordinates) {
  fillrows(test::clustertable());
  TisomapForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "ISOMAP");
  EXPECT_EQ(form->embednNumber->value(), 8);
  EXPECT_EQ(form->embednNumber->minimum(), 1);
  EXPECT_EQ(form->embednNumber->maximum(), 2000);
  EXPECT_FALSE(form->scatter->computed);
  form->embednNumber->setValue(5);
  press(form->scatter->recomputeButton);
  const Tgrid& g = *form->scatter->scoresGrid;
  const double v = form->scatter->scores.grid[12][1];
  EXPECT_EQ(g.cells(1, 12), mainForm->myfloat(v, 5, 2));
  EXPECT_NEAR(std::fabs(v * std::sqrt(form->scatter->scores.eigenvalues[1])), 5.8283084723511305, 1e-8);
  std::vector<double> dots;  // the rows' symbols, in row order
  for (const grobject& o : form->scatter->grc->grobjects)
    if (o.otyp == otype::Dot) dots.push_back(o.x1);
  ASSERT_EQ(dots.size(), 15u);
  EXPECT_EQ(dots[11], v * std::sqrt(form->scatter->scores.eigenvalues[1]));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"isomap.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Two groups far apart that the neighbours do not join: the window says so
// and keeps the results it showed.
TEST_F(IsomapWindow, ADisconnectedNeighbourGraphIsRefused) {
  fillrows(mat1(6, 2, {0, 0, 1, 0, 2, 1, 100, 0, 101, 1, 102, 0}));
  TisomapForm* form = run();
  form->embednNumber->setValue(5);
  press(form->scatter->recomputeButton);
  ASSERT_TRUE(form->scatter->computed);
  const QString shown = form->scatter->scoresGrid->cells(1, 1);
  const TarrayD d = form->scatter->scores.eigenvalues;
  form->embednNumber->setValue(2);
  press(form->scatter->recomputeButton);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"The neighbor graph is not connected: increase \"Embed neighbors\""});
  EXPECT_EQ(form->scatter->scoresGrid->cells(1, 1), shown);
  EXPECT_EQ(form->scatter->scores.eigenvalues[1], d[1]);
  EXPECT_FALSE(form->busy->processing());
}

// Two rows: the second eigenvalue is 0, where rounding left -2.2e-16 and
// the grid a direction of its choosing; the plot puts that axis at 0, and
// the grid shows it without components.
TEST_F(IsomapWindow, AnAxisWithoutVarianceIsDrawnAt0) {
  fillrows(mat1(2, 2, {0, 0, 1, 1}));
  TisomapForm* form = run();
  press(form->scatter->recomputeButton);
  ASSERT_TRUE(form->scatter->computed);
  EXPECT_EQ(form->scatter->scores.eigenvalues[2], 0.0);
  EXPECT_NEAR(std::fabs(form->scatter->scores.x[1]), std::sqrt(0.5), 1e-15);  // half the distance
  EXPECT_EQ(form->scatter->scores.y[1], 0.0);
  EXPECT_EQ(form->scatter->scores.y[2], 0.0);
  EXPECT_EQ(form->scatter->scoresGrid->cells(2, 1), mainForm->myfloat(0, 5, 2));
  EXPECT_EQ(form->scatter->scoresGrid->cells(2, 2), mainForm->myfloat(0, 5, 2));
}

}  // namespace
}  // namespace vemra
