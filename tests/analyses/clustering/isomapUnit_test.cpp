#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/clustering/embeddingtabs.h>
#include <analyses/clustering/isomapUnit.h>
#include <app/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "clusterwindows.h"

namespace vemra {
namespace {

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
  form->scatter->recomputeButton->click();
  const Tgrid& g = *form->scatter->TMSFNCGrid1;
  const double v = form->scatter->scores.grid[12][1];
  EXPECT_EQ(g.cells(1, 12), mainForm->myfloat(v, 5, 2));
  EXPECT_NEAR(std::fabs(v * std::sqrt(form->d[1])), 5.8283084723511305, 1e-8);
  std::vector<double> dots;  // the rows' symbols, in row order
  for (const grobject& o : form->scatter->grc->grobjects)
    if (o.otyp == otype::Dot) dots.push_back(o.x1);
  ASSERT_EQ(dots.size(), 15u);
  EXPECT_EQ(dots[11], v * std::sqrt(form->d[1]));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"isomap.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
