#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>

#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/findform.h>
#include <plots/networkUnit.h>

#include "../support/programfixture.h"
#include "../support/shownresults.h"
#include "plottesting.h"

namespace vemra {
namespace {

class NetworkWindow : public test::ProgramTest {
 protected:
  // Runs the command and waits for the computation it starts, if any.
  TnetworkForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemNetworkClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TnetworkForm>(mainForm);
  }
  // Presses "Stop" of the run just started and waits for its end.
  static void stopnow(Tbusystate& busy) {
    ASSERT_TRUE(busy.stopButton->isVisible());
    busy.stopButton->click();
    ASSERT_TRUE(test::finishwork(60000));
  }
  // Three rows: r1 and r2 close, r3 far from both.
  void threerows() {
    filldata(0, QStringLiteral("a"), {"0", "1", "10"});
    filldata(1, QStringLiteral("b"), {"0", "0", "10"});
    selectdata(0, 1, 3);
  }
  test::TdialogScope scope;
};

TEST_F(NetworkWindow, RefusalsKeepThePicture) {
  filldata(0, QStringLiteral("a"), {"1", "2"});
  selectdata(0, 0, 2);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{QStringLiteral("At least 2 rows and 2 columns required")});
  threerows();
  TnetworkForm* form = run();
  ASSERT_NE(form, nullptr);
  // "Gower" is built quietly and fails for rows without a common known
  // value; a user-supplied matrix needs as many columns as rows.
  form->corrCombo->setCurrentText(QStringLiteral("Gower"));
  ASSERT_TRUE(test::finishwork(60000));
  const QString stats = form->stats;
  const std::size_t objects = form->frame.grc->grobjects.size();
  filldata(0, QStringLiteral("a"), {"1", "", "3"});
  filldata(1, QStringLiteral("b"), {"", "2", "3"});
  run();
  form->corrCombo->setCurrentText(QStringLiteral("User-supplied similarity"));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors().mid(1),
            (QStringList{QStringLiteral("Similarity index Gower cannot be computed for these data"),
                         QStringLiteral("User-supplied matrix must have at least as many columns as rows")}));
  EXPECT_EQ(form->stats, stats);
  EXPECT_EQ(form->frame.grc->grobjects.size(), objects);
  EXPECT_EQ(form->arr->arr[2][1], 1);  // the selection held before
}

// Identical rows leave no principal coordinates: the eigenanalysis' words in
// one box, and the picture of the layout before stays.
TEST_F(NetworkWindow, PrincipalCoordinatesOfIdenticalRowsAreRefused) {
  filldata(0, QStringLiteral("a"), {"1", "1", "1"});
  filldata(1, QStringLiteral("b"), {"2", "2", "2"});
  selectdata(0, 1, 3);
  TnetworkForm* form = run();
  ASSERT_NE(form, nullptr);
  const std::size_t objects = form->frame.grc->grobjects.size();
  form->algoCombo->setCurrentText(QStringLiteral("Principal Coordinates"));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(),
            QStringList{QStringLiteral("Degenerate input matrix for eigenanalysis - aborting")});
  EXPECT_EQ(form->frame.grc->grobjects.size(), objects);
}

TEST_F(NetworkWindow, CircularEdgesAndTheStatisticsTab) {
  threerows();
  TnetworkForm* form = run();
  // Euclidean: r1-r2 at distance 1, the others about 13.5: only r1-r2 is
  // linked at the cut-off 50, as a quarter-circle arc between nodes 120
  // degrees apart.
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Arc).size(), 1u);
  EXPECT_TRUE(form->stats.contains(QStringLiteral("Number of edges:</b><ind x=\"200\">1<br>")));
  form->frame.results->setCurrentIndex(1);
  const QString copied = form->frame.results->copytext();
  EXPECT_TRUE(copied.contains(QStringLiteral("Number of edges:\t1\r\n"))) << copied.toStdString();
  EXPECT_TRUE(copied.contains(QStringLiteral("Network diameter:\tInfinite (disconnected graph)\r\n")));
  form->frame.results->setCurrentIndex(0);

  // In "Circular" a drag does not pan; the wheel zooms.
  TpaintBox& box = *form->frame.plotBox;
  const grcontext& g = *form->frame.grc;
  const double left = g.xscalestart;
  test::mouse(box, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
  test::mouse(box, QEvent::MouseMove, {160, 100}, Qt::LeftButton);
  test::mouse(box, QEvent::MouseButtonRelease, {160, 100}, Qt::NoButton);
  EXPECT_EQ(g.xscalestart, left);
  test::wheelup(box);
  EXPECT_GT(g.xscalestart, left);

  // Cut-off 0 joins every pair.
  form->cutoffNumberBox->setValue(0);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Arc).size(), 3u);
  form->cutoffNumberBox->setValue(50);
  ASSERT_TRUE(test::finishwork(60000));
  form->algoCombo->setCurrentText(QStringLiteral("Fruchterman-Reingold"));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->redrawButton->isEnabled());
  const std::vector<const grobject*> lines = test::objectsof(*form->frame.grc, otype::Line);
  ASSERT_EQ(lines.size(), 1u);
}

// Stop during the statistics of a new selection and during a redraw at a new
// cut-off: the window keeps the picture, the statistics and the selection it
// showed, and computes again afterwards.
TEST_F(NetworkWindow, StopKeepsThePictureAndTheStatistics) {
  threerows();
  TnetworkForm* form = run();
  ASSERT_NE(form, nullptr);
  // The window takes its least size from the event loop as it shows; the
  // picture is taken once it has.
  ASSERT_TRUE(test::finishwork(60000));
  const QString stats = form->stats;
  const QImage bitmap = form->frame.plotBox->bitmap;
  const std::size_t objects = form->frame.grc->grobjects.size();
  const Tmyarray* held = form->arr.get();
  filldata(0, QStringLiteral("a"), {"0", "1", "10", "11"});
  filldata(1, QStringLiteral("b"), {"0", "0", "10", "10"});
  selectdata(0, 1, 4);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemNetworkClick")));
  stopnow(*form->busy);
  form->cutoffNumberBox->setValue(0);
  stopnow(*form->busy);
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_EQ(form->stats, stats);
  EXPECT_EQ(form->frame.grc->grobjects.size(), objects);
  EXPECT_EQ(form->frame.plotBox->bitmap, bitmap);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  run();
  EXPECT_EQ(form->arr->numrows, 4);
  EXPECT_NE(form->stats, stats);
}

// A redraw with other options draws on the background task, which "Stop"
// ends with the picture and its display list as they were shown; a redraw
// left to run shows the options.
TEST_F(NetworkWindow, ARedrawCanBeStopped) {
  threerows();
  TnetworkForm* form = run();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(test::finishwork(60000));
  const QImage bitmap = form->frame.plotBox->bitmap;
  const std::size_t objects = form->frame.grc->grobjects.size();
  form->labelsCheck->setChecked(false);
  stopnow(*form->busy);
  EXPECT_EQ(form->frame.grc->grobjects.size(), objects);
  EXPECT_EQ(form->frame.plotBox->bitmap, bitmap);
  form->nodesizeTrack->setValue(50);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->frame.grc->grobjects.size(), objects - 3);  // no labels
  EXPECT_NE(form->frame.plotBox->bitmap, bitmap);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(NetworkWindow, BipartiteLayouts) {
  filldata(0, QStringLiteral("a"), {"1", "0", "2"});
  filldata(1, QStringLiteral("b"), {"0", "", "3"});
  selectdata(0, 1, 3);
  TnetworkForm* form = run();
  const QString stats = form->stats;
  form->algoCombo->setCurrentText(QStringLiteral("Bipartite linear"));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_FALSE(form->corrCombo->isEnabled());
  EXPECT_FALSE(form->redrawButton->isEnabled());
  // One S-shaped edge for each positive cell, in brown, as wide as the cell.
  const std::vector<const grobject*> edges = test::objectsof(*form->frame.grc, otype::Polyline);
  ASSERT_EQ(edges.size(), 3u);
  EXPECT_EQ(edges[0]->Color, 0xFFA52A2Au);
  EXPECT_EQ(edges[2]->width, 3);
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Bubble).size(), 5u);
  form->algoCombo->setCurrentText(QStringLiteral("Bipartite Fruchterman-Reingold"));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Line).size(), 3u);
  EXPECT_EQ(form->stats, stats);
  form->algoCombo->setCurrentText(QStringLiteral("Circular"));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->corrCombo->isEnabled());
}

}  // namespace
}  // namespace vemra
