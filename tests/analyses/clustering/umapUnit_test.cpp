#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/clustering/embeddingtabs.h>
#include <analyses/clustering/umapUnit.h>
#include <graph/paintbox.h>
#include <kit/distancecombo.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/heldruns.h"
#include "../../support/helprecorder.h"
#include "clusterwindows.h"

namespace vemra {
namespace {

using test::mat1;

class UmapWindow : public test::ClusterWindowTest {
 protected:
  TumapForm* run() { return open<TumapForm>("MenuItemUMAPClick"); }
};

int umapobjects(const grcontext& g, otype kind) {
  int count = 0;
  for (const grobject& o : g.grobjects) count += o.otyp == kind;
  return count;
}

// The window opens with its presets and waits; "Compute" fills the scores
// and the plot, the same numbers at every run; the UMAP options serve only
// "UMAP".
TEST_F(UmapWindow, PresetsComputeAndScores) {
  QStringList groups;
  for (int i = 0; i < 15; ++i) groups << (i < 5 ? "a" : i < 10 ? "b" : "c");
  fillrows(test::clustertable(), groups);
  TumapForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "UMAP");
  EXPECT_EQ(form->embednNumber->value(), 8);  // 15 div 2 + 1
  EXPECT_EQ(form->umapnNumber->value(), 8);
  EXPECT_EQ(form->scatter->scoresGrid->rowcount(), 1);
  EXPECT_FALSE(form->scatter->grc);
  EXPECT_FALSE(form->iterNumber->isEnabled());
  EXPECT_FALSE(form->mindistNumber->isEnabled());
  EXPECT_TRUE(form->kernelCheck->isEnabled());
  form->umapRadio->setChecked(true);
  EXPECT_TRUE(form->umapnNumber->isEnabled());

  form->iterNumber->setValue(20);
  press(form->scatter->recomputeButton);
  const Tgrid& g = *form->scatter->scoresGrid;
  EXPECT_EQ(QStringList({g.cells(1, 0), g.cells(2, 0), g.cells(0, 15)}), (QStringList{"Coord 1", "Coord 2", "r15"}));
  EXPECT_EQ(g.cells(2, 3), mainForm->myfloat(form->scatter->scores.grid[3][2], 5, 2));
  const QString scores = gridtotext(g);
  press(form->scatter->recomputeButton);
  EXPECT_EQ(gridtotext(g), scores);

  // The plot: the rows' symbols at their coordinates; the spanning tree
  // over the squared distances; hulls of the three groups.
  grcontext& plot = *form->scatter->grc;
  EXPECT_EQ(plot.xlabeltext, "Coordinate 1");
  EXPECT_EQ(umapobjects(plot, otype::Dot), 15);
  form->scatter->overlays.spanningtree->setChecked(true);
  EXPECT_EQ(umapobjects(plot, otype::Line), 14);
  form->scatter->overlays.hulls->setChecked(true);
  EXPECT_EQ(umapobjects(plot, otype::Polygon), 3);
  form->scatter->overlays.grouplegend->setChecked(true);
  EXPECT_TRUE(plot.legend);
  EXPECT_EQ(plot.legendstringlist, (QStringList{"a", "b", "c"}));

  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), scores);
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"umap.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// While it computes the window is busy: "Compute" and "Close" disabled, the
// window refusing to close, a new selection from the menu ignored, and a
// display check box drawing once the run has ended.
TEST_F(UmapWindow, BusyWhileComputing) {
  fillrows(test::clustertable());
  TumapForm* form = run();
  form->umapRadio->setChecked(true);
  const Tmyarray* held = form->scatter->arr.get();
  form->scatter->recomputeButton->click();
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->scatter->recomputeButton->isEnabled());
  EXPECT_FALSE(form->buttons->closeButton->isEnabled());
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  selectdata(0, 1, 10);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemUMAPClick")));
  EXPECT_EQ(form->scatter->arr.get(), held);
  form->scatter->overlays.rowlabels->setChecked(true);
  EXPECT_FALSE(form->scatter->grc);
  ASSERT_TRUE(test::finishwork(60000));  // the run and the requests made during it
  EXPECT_FALSE(form->busy->processing());
  int labels = 0;
  for (const grobject& o : form->scatter->grc->grobjects) labels += o.otyp == otype::Txt && o.visible;
  EXPECT_EQ(labels, 15);
}

// Stop during a run keeps the scores and the plot shown (the ISOMAP window
// shares the run).
TEST_F(UmapWindow, StopKeepsTheEarlierScores) {
  fillrows(test::clustertable());
  TumapForm* form = run();
  ASSERT_TRUE(form);
  press(form->scatter->recomputeButton);
  const QString scores = gridtotext(*form->scatter->scoresGrid);
  const QImage picture = form->scatter->scatterBox->bitmap;
  form->umapRadio->setChecked(true);
  form->scatter->recomputeButton->click();
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(gridtotext(*form->scatter->scoresGrid), scores);
  EXPECT_EQ(form->scatter->scatterBox->bitmap, picture);
  EXPECT_TRUE(form->scatter->computed);
}

// Refusals: too few rows or columns when opening; no embedding neighbours
// and a distance build that fails when computing, each keeping the results.
// The distances are built on the run: while the run threads are held
// "Compute" returns with the window busy and no box; the failed build's
// message comes at the hand-back and the scores stay as they were.
TEST_F(UmapWindow, BuildsTheDistancesOnTheRun) {
  fillrows(mat1(3, 2, {1, 0, 2, 1, 4, 5}));
  selectdata(0, 1, 3);
  TumapForm* form = run();
  form->embednNumber->setValue(2);
  form->scatter->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::userdistance));
  {
    test::Theldruns held;
    form->scatter->recomputeButton->click();
    EXPECT_TRUE(form->busy->processing());
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  }
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"User-supplied matrix must have at least as many columns as rows"});
  EXPECT_FALSE(form->scatter->computed);
}

TEST_F(UmapWindow, Refusals) {
  fillrows(mat1(3, 2, {1, 0, 2, 1, 4, 5}));
  selectdata(0, 0, 3);
  EXPECT_FALSE(run()->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 2 rows and 2 columns required"});
  selectdata(0, 1, 3);
  TumapForm* form = run();
  press(form->scatter->recomputeButton);
  const QString scores = gridtotext(*form->scatter->scoresGrid);
  form->embednNumber->setValue(0);
  press(form->scatter->recomputeButton);
  EXPECT_EQ(scope.dialogs.errors().last(), "Embed neighbors must be at least 1");
  form->embednNumber->setValue(2);
  form->scatter->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::userdistance));
  press(form->scatter->recomputeButton);
  EXPECT_EQ(scope.dialogs.errors().last(), "User-supplied matrix must have at least as many columns as rows");
  EXPECT_EQ(scope.dialogs.errors().size(), 3);
  EXPECT_EQ(gridtotext(*form->scatter->scoresGrid), scores);
  // A new selection clears the results of the last.
  run();
  EXPECT_EQ(form->scatter->scoresGrid->rowcount(), 1);
  EXPECT_FALSE(form->scatter->computed);
}

}  // namespace
}  // namespace vemra
