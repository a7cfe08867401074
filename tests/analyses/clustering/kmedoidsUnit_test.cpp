/*
 * Drives the k-medoids window as a user would: it fills the sheet, opens the window by its menu
 * handler, changes the options and reads back labels, grid, plot and clipboard. A change of index
 * or cluster number starts work that the window hands back later, so the tests wait with
 * finishwork before they read results. Opening again reuses the same form, which is why a pointer
 * from the first run still serves after the second.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/clustering/kmedoidsUnit.h>
#include <analyses/clustering/silhouette.h>
#include <analyses/clustering/silhouettetabs.h>
#include <graph/paintbox.h>
#include <kit/distancecombo.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "clusterwindows.h"

namespace vemra {
namespace {

using test::mat1;

class KmedoidsWindow : public test::ClusterWindowTest {
 protected:
  TkmedoidsForm* run() { return open<TkmedoidsForm>("MenuItemKmedoidsClick"); }
  // Formats an expected figure with the main form's own routine, so it can be compared with a
  // label's text.
  static QString number(double x) { return mainForm->myfloat(x, 5, 2); }
};

// cluster::pam on the table (see kmedoids_test): 3 clusters of Euclidean
// distances, 4 of Manhattan distances.
TEST_F(KmedoidsWindow, PamOnTheChosenIndex) {
  fillrows(test::clustertable());
  TkmedoidsForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "k-medoids clustering");
  EXPECT_EQ(form->corrCombo->count(), 25);
  EXPECT_EQ(form->groupSpin->maximum(), 15);
  EXPECT_FALSE(form->silhouette->silhouetteBox->panzoom);
  form->groupSpin->setValue(3);
  ASSERT_TRUE(test::finishwork(60000));
  // The total over all rows, not the mean: 15 x 0.936875578... = 14.0531...
  EXPECT_EQ(form->wgssLabel->text(), number(14.053133676727249));
  // Row 15 shares the cluster of row 6, a medoid; column 1 holds the cluster numbers, and row 0
  // the headings.
  EXPECT_EQ(form->kmedoidsGrid->cells(1, 15), form->kmedoidsGrid->cells(1, 6));
  form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::manhattan));
  ASSERT_TRUE(test::finishwork(60000));
  form->groupSpin->setValue(4);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->wgssLabel->text(), "15.2");
  EXPECT_EQ(form->silLabel->text(), number(averagesilhouette(form->sil, 15)));
  EXPECT_TRUE(scope.dialogs.shown().empty());
  form->results->setCurrentIndex(0);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(*form->kmedoidsGrid));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"kmedoids.html"});
}

// A build that fails shows the builder's message alone, and leaves the
// grid, the figures and the plot as they were; a window whose first build
// fails stays hidden.
TEST_F(KmedoidsWindow, AFailedBuildChangesNothing) {
  // With the two cells below unknown, row 1 keeps only column 1 and row 2 only column 2, so this
  // pair has no column in common.
  fillrows(mat1(3, 2, {1, 0, 2, 1, 4, 5}));
  sheet1()->setcell(firstdatacol + 1, firstdatarow, QStringLiteral("?"));
  sheet1()->setcell(firstdatacol, firstdatarow + 1, QStringLiteral("?"));
  TkmedoidsForm* form = run();
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->arr);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Matrix contains pairs of rows with no common known values"});
  // Bray-Curtis compares the rows anyway.
  form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::braycurtis));
  ASSERT_TRUE(test::finishwork(60000));
  // The hidden form has kept the index chosen above, so opening it again succeeds and shows it.
  run();
  ASSERT_TRUE(form->isVisible());
  const QString grid = gridtotext(*form->kmedoidsGrid), total = form->wgssLabel->text();
  const std::size_t objects = form->silhouette->grc1->grobjects.size();
  form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::euclidean));
  ASSERT_TRUE(test::finishwork(60000));
  // One error from the first opening and one from this change; the Bray-Curtis runs added none.
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  EXPECT_EQ(gridtotext(*form->kmedoidsGrid), grid);
  EXPECT_EQ(form->wgssLabel->text(), total);
  EXPECT_EQ(form->silhouette->grc1->grobjects.size(), objects);
}

}  // namespace
}  // namespace vemra
