#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include <analyses/clustering/clusterUnit.h>
#include <analyses/clustering/treeview.h>
#include <graph/grcontext.h>
#include <graph/plot.h>
#include <kit/distancecombo.h>
#include <kit/windowkit.h>
#include <numerics/runtimerandom.h>

#include "../../support/drawingruns.h"

#include "clusterwindows.h"

namespace vemra {
namespace {

class ClusterWindow : public test::ClusterWindowTest {
 protected:
  TclusterForm* run() { return open<TclusterForm>("MenuItemClassicClusterClick"); }
};

// Each computation seeds the runtime generator with 5, which leaves the
// draws of another window's run under way as they are alone.
TEST_F(ClusterWindow, ItsSeedLeavesTheDrawsOfAnotherRunAlone) {
  fillrows(test::clustertable());
  const std::vector<double> alone = test::seededdraws();
  test::Tpause pause;
  test::Tdrawingrun other;
  std::vector<double> drawn;
  ASSERT_TRUE(other.start([&] { drawn = test::seededdraws([&] { pause.arrive(); }); }));
  pause.waitarrived();
  setruntimeseed(1);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemClassicClusterClick")));
  EXPECT_EQ(runtimeseed(), 5u);
  pause.resume();
  ASSERT_TRUE(other.waithandback());
  EXPECT_EQ(drawn, alone);
  EXPECT_EQ(runtimeseed(), 5u);  // the window's seed stands
}

TEST_F(ClusterWindow, ClustersDrawsAndSavesTheTree) {
  fillrows(test::clustertable());
  TclusterForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Hierarchical clustering");
  ASSERT_GE(form->root.root, 0);
  EXPECT_FALSE(form->savematButton->isEnabled());
  EXPECT_TRUE(form->cophLabel2->text() != "Undef");
  EXPECT_EQ(form->grc->ylabeltext, "Distance");
  // 10 pixels per leaf plus 100, at least the scroll box.
  EXPECT_GE(form->dendrogramView->paintbox->bitmap.width(), 10 * form->M + 100);

  // Ward disables the index and computes with Euclidean.
  form->algoCombo->setCurrentIndex(2);
  EXPECT_FALSE(form->corrCombo->isEnabled());
  form->corrCombo->setCurrentIndex(4);
  press(form->recomputeButton);
  EXPECT_EQ(form->corrCombo->currentIndex(), 0);

  // Rotated while the tree is computed: the drawing that ends the run is
  // made again, rotated.
  form->recomputeButton->click();
  EXPECT_TRUE(form->busy->processing());
  form->flipCheck->setChecked(true);
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->grc->xlabeltext, "Distance");
  EXPECT_EQ(form->grc->ylabeltext, "");

  QTemporaryDir dir;
  const QString path = dir.filePath("tree.nex");
  scope.dialogs.answerfile(path);
  form->saveButton->click();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("#NEXUS\r\nbegin trees;\r\n\r\nutree VEMRA_cluster=\r\n("));
}

// "Collapse to groups" draws a triangle where a group of the group column
// is complete; without a group column there are no groups (every leaf's key
// is 0) and the tree is drawn whole, not as one triangle.
TEST_F(ClusterWindow, CollapseNeedsAGroupColumn) {
  const auto triangles = [](const TclusterForm* form) {
    return std::count_if(form->grc->grobjects.begin(), form->grc->grobjects.end(),
                         [](const grobject& o) { return o.otyp == otype::Polygon; });
  };
  QStringList groups;
  for (int r = 0; r < 15; ++r) groups << (r < 5 ? "a" : r < 10 ? "b" : "c");
  fillrows(test::clustertable(), groups);
  TclusterForm* form = run();
  ASSERT_TRUE(form);
  form->groupRadio->setChecked(true);
  form->collapseCheck->setChecked(true);
  EXPECT_TRUE(test::finishwork(60000));  // the tree drawn again, collapsed
  press(form->recomputeButton);
  EXPECT_EQ(triangles(form), 3);
  selectdata(0, 1, 15);  // the data columns alone
  run();
  EXPECT_EQ(triangles(form), 0);
  EXPECT_FALSE(form->grc->grobjects.empty());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Above 800 rows the window shows a compressed tree and warns once per new
// selection (not again on "Recompute"), and the SVG export still holds every
// leaf label.
TEST_F(ClusterWindow, CompressedAbove800RowsWarnsOnceAndExportsEveryLabel) {
  const std::int32_t rows = 801;
  TarrayDD x(rows + 1, 3);
  for (std::int32_t i = 1; i <= rows; ++i) {
    x[i][1] = (i * 37) % 101 + i * 1e-4;
    x[i][2] = (i * 53) % 97;
  }
  fillrows(x);
  TclusterForm* form = run();
  ASSERT_TRUE(form);
  const QString warning =
      QStringLiteral("Showing compressed dendrogram (N>800), export as SVG or PDF for full resolution");
  EXPECT_EQ(scope.dialogs.texts("warning"), QStringList{warning});
  press(form->recomputeButton);
  EXPECT_EQ(scope.dialogs.texts("warning"), QStringList{warning});

  QTemporaryDir dir;
  const QString path = dir.filePath("tree.svg");
  ASSERT_EQ(exportgraph(*form->grc, path, Tdocumentkind::svg), QString());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString svg = QString::fromUtf8(file.readAll());
  for (std::int32_t i = 1; i <= rows; ++i) EXPECT_TRUE(svg.contains(QStringLiteral(">r%1<").arg(i))) << i;
}

TEST_F(ClusterWindow, AFailedBuildShowsOneBox) {
  expectonefailurebox<TclusterForm>("MenuItemClassicClusterClick",
                                    QStringLiteral("Ill conditioned data, cannot cluster"));
}

TEST_F(ClusterWindow, RefusalsKeepTheEarlierTree) {
  fillrows(test::clustertable());
  TclusterForm* form = run();
  ASSERT_TRUE(form);
  const std::int32_t rootnode = form->root.root;
  form->bootNumber->setValue(10);
  form->twowayCheck->setChecked(true);
  press(form->recomputeButton);
  EXPECT_EQ(scope.dialogs.errors().value(0), "Bootstrapping not supported in two-way mode");
  EXPECT_EQ(form->bootNumber->value(), 0);
  EXPECT_EQ(form->root.root, rootnode);
  EXPECT_FALSE(form->twoway);

  // Two-way: both trees, "Save matrix" enabled, no cophenetic label.
  press(form->recomputeButton);
  EXPECT_TRUE(form->twoway);
  EXPECT_GE(form->root2.root, 0);
  EXPECT_TRUE(form->savematButton->isEnabled());
  EXPECT_TRUE(form->cophLabel2->isHidden());
}

// The two-way picture is the same for the data in any unit, its colour scale
// over the data's own range: R's USArrests, rows 1 to 12, and the same times
// 1E100, every value beyond 2147483647 (the smallest Idaho's Murder 2.6, the
// largest Florida's Assault 335).
TEST_F(ClusterWindow, TwoWayPictureIsTheSameInAnyUnit) {
  const TarrayDD arrests = test::mat1(
      12, 4, {13.2, 236, 58, 21.2, 10.0, 263, 48, 44.5, 8.1,  294, 80, 31.0, 8.8, 190, 50, 19.5,
              9.0,  276, 91, 40.6, 7.9,  204, 78, 38.7, 3.3,  110, 77, 11.1, 5.9, 238, 72, 15.8,
              15.4, 335, 80, 31.9, 17.4, 211, 60, 25.8, 5.3,  46,  83, 20.2, 2.6, 120, 54, 14.4});
  struct Tpicture {
    double xend, yend, colourmin, colourmax;
  };
  const auto picture = [this](const TarrayDD& data) {
    fillrows(data);
    TclusterForm* form = run();
    EXPECT_TRUE(form);
    if (!form) return Tpicture{};
    // The one-way tree first, as the window opens with, then the two-way.
    form->twowayCheck->setChecked(false);
    press(form->recomputeButton);
    form->twowayCheck->setChecked(true);
    press(form->recomputeButton);
    EXPECT_TRUE(form->twoway);
    const grcontext& g = *form->grc;
    return Tpicture{g.xscaleend, g.yscaleend, g.colorscalemin, g.colorscalemax};
  };
  const Tpicture own = picture(arrests);
  TarrayDD far = arrests;
  for (std::int32_t i = 1; i <= 12; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) far[i][j] *= 1e100;
  const Tpicture scaled = picture(far);
  EXPECT_EQ(own.colourmin, 2.6);
  EXPECT_EQ(own.colourmax, 335);
  EXPECT_EQ(scaled.colourmin, 2.6 * 1e100);
  EXPECT_EQ(scaled.colourmax, 335 * 1e100);
  EXPECT_DOUBLE_EQ(scaled.xend, own.xend);
  EXPECT_DOUBLE_EQ(scaled.yend, own.yend);
}

TEST_F(ClusterWindow, BootstrapPercentagesAndDataKept) {
  fillrows(test::clustertable());
  TclusterForm* form = run();
  ASSERT_TRUE(form);
  const TarrayDD before = form->data->arr;
  form->bootNumber->setValue(100);
  press(form->recomputeButton);
  EXPECT_EQ(form->bootn, 100);
  EXPECT_EQ(form->root.nodes[form->root.root].numrep, 100);
  for (std::int32_t i = 1; i <= form->M; ++i)
    for (std::int32_t j = 1; j <= form->N; ++j) EXPECT_EQ(form->data->arr[i][j], before[i][j]);
  bool hundred = false;
  for (const grobject& o : form->grc->grobjects) hundred |= o.otyp == otype::Txt && o.text == "100";
  EXPECT_TRUE(hundred);

  // Ward's method takes no index: it stays disabled once the bootstrap has ended.
  form->algoCombo->setCurrentIndex(2);
  press(form->recomputeButton);
  EXPECT_EQ(form->bootn, 100);
  EXPECT_FALSE(form->corrCombo->isEnabled());
}

// "Stop" during a bootstrap keeps the tree and drawing shown before, with
// no box.
TEST_F(ClusterWindow, AStoppedBootstrapKeepsTheEarlierTree) {
  fillrows(test::clustertable());
  TclusterForm* form = run();
  ASSERT_TRUE(form);
  const std::int32_t rootnode = form->root.root;
  const std::size_t drawn = form->grc->grobjects.size();
  form->bootNumber->setValue(99999);
  form->recomputeButton->click();
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->root.root, rootnode);
  EXPECT_EQ(form->bootn, 0);
  EXPECT_EQ(form->grc->grobjects.size(), drawn);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// As with neighbour joining: the dendrogram follows the view's size from the
// window's first showing on, and again when the window is resized.
TEST_F(ClusterWindow, TheDendrogramFitsTheViewWhenTheWindowFirstShowsAndResizes) {
  fillrows(test::clustertable());
  TclusterForm* form = run();
  ASSERT_TRUE(form && form->grc);
  test::expectdrawingfitsview(*form->dendrogramView);
  form->resize(form->size() + QSize(120, 80));
  test::expectdrawingfitsview(*form->dendrogramView);
}

// The window opens at a size that holds its controls and the dendrogram's
// room: as it first shows, before any event is handled, the controls beside
// the dendrogram lie clear of it (the dendrogram's room, given as the window
// showed, made the view wider in place and the options panel covered the
// top leaf labels until the window grew from the event loop).
TEST_F(ClusterWindow, OpensWithItsOptionsClearOfTheDendrogram) {
  fillrows(test::clustertable());
  TclusterForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_GE(form->width(), form->minimumWidth());
  EXPECT_GE(form->height(), form->minimumHeight());
  const QRect view(form->dendrogramView->mapTo(form, QPoint(0, 0)), form->dendrogramView->size());
  EXPECT_TRUE(form->rect().contains(view));
  for (QWidget* control : std::initializer_list<QWidget*>{form->algoCombo, form->corrCombo, form->twowayCheck,
                                                          form->bootNumber, form->plusButton, form->minusButton,
                                                          form->recomputeButton, form->graphsetButton}) {
    const QRect at(control->mapTo(form, QPoint(0, 0)), control->size());
    EXPECT_FALSE(at.intersects(view)) << control->metaObject()->className();
    EXPECT_TRUE(form->rect().contains(at)) << control->metaObject()->className();
  }
}

}  // namespace
}  // namespace vemra
