/*
 * Drives the window that shows either one snapshot of the graph basket or all of them merged into
 * one graph. The fixture fills the basket with two snapshots, and its helpers press the basket's
 * own buttons and then look up the window that results. The tests follow what is copied from a
 * snapshot, what a rebuild restores, and how long the window and its settings form live.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/findform.h>
#include <plots/basketmergeUnit.h>
#include <platform/print.h>

#include "../graph/basketfixture.h"

namespace vemra {
namespace {

class MergedBasketTest : public test::BasketTest {
 protected:
  // The base class prepares the basket before anything is added. Row 0 then holds three points and
  // row 1 two, which gives the object counts 3, 2 and, merged, 5.
  void SetUp() override {
    BasketTest::SetUp();
    addsnapshot(QStringLiteral("unit"), {{0, 0}, {1, 1}, {0.5, 0.2}}, [](grcontext& g) {
      g.xlabeltext = QStringLiteral("x <m>");
      g.ylabeltext = QStringLiteral("y");
    });
    addsnapshot(QStringLiteral("far"), {{10, 5}, {20, 8}}, [](grcontext& g) {
      g.xlabeltext = QStringLiteral("far x");
      g.penwidth = 2;
      g.symbolsize = 3;
      g.ellipselevel = 99;
    });
  }

  // Selects the row first, because the button acts on the current one.
  TbasketmergeForm* show(int row) {
    basket->thumbnailList->setCurrentRow(row);
    basket->showButton->click();
    return merged();
  }
  TbasketmergeForm* showmerged() {
    basket->mergeButton->click();
    return merged();
  }
  // Gives null while the basket has no such window, which the tests use to see that none was
  // opened.
  TbasketmergeForm* merged() const { return existingform<TbasketmergeForm>(basket); }
  // Qt leaves deferred deletes pending when events are merely processed, so they are sent
  // explicitly.
  static void flushdeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(MergedBasketTest, ASnapshotBringsItsObjectsViewportLevelsAndTitlesOnly) {
  const grcontext& source = *basket->basket[1];
  TbasketmergeForm* form = show(1);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Merged basket graphics"));
  EXPECT_EQ(form->parentWidget(), basket);
  const grcontext& g = *form->grc;
  EXPECT_EQ(g.grobjects.size(), 2u);
  EXPECT_EQ(g.grobjects[1].x1, 20);
  // Exact equality: the viewport is copied from the snapshot, not fitted anew to its points.
  EXPECT_TRUE(g.xscalestart == source.xscalestart && g.xscaleend == source.xscaleend &&
              g.yscalestart == source.yscalestart && g.yscaleend == source.yscaleend);
  EXPECT_EQ(g.penwidth, 2);
  EXPECT_EQ(g.symbolsize, 3);
  EXPECT_EQ(g.ellipselevel, 99);
  EXPECT_EQ(g.xlabeltext, QStringLiteral("far x"));
  EXPECT_FALSE(form->buttons->helpButton->isVisible());
  EXPECT_TRUE(form->buttons->graphButton->isVisible());
}

TEST_F(MergedBasketTest, LogAxesLabelsAndLegendOfTheSourceAreNotTakenOver) {
  addsnapshot(QStringLiteral("log"), {{1, 1}, {1000, 10}}, [](grcontext& g) {
    g.logx = true;
    g.xlabels = true;
    g.xlabelstringlist = QStringList{"a", "b"};
    g.legend = true;
    g.legendstringlist = QStringList{"Group"};
  });
  // Row 2, after the two snapshots of the fixture.
  const grcontext& g = *show(2)->grc;
  EXPECT_FALSE(g.logx || g.xlabels || g.legend);
  EXPECT_TRUE(g.xlabelstringlist.isEmpty() && g.legendstringlist.isEmpty());
  EXPECT_TRUE(g.axes);
}

TEST_F(MergedBasketTest, TheMergedViewHoldsEverySnapshotFittedAndWithoutTitles) {
  const grcontext& g = *showmerged()->grc;
  // Objects 0 to 2 come from the first snapshot and 3 and 4 from the second, so the last one is
  // the point (20, 8). The limits are tested as bounds, since a fit may leave a margin around the
  // data.
  ASSERT_EQ(g.grobjects.size(), 5u);
  EXPECT_EQ(g.grobjects[0].x1, 0);  // basket order
  EXPECT_EQ(g.grobjects[4].x1, 20);
  EXPECT_LE(g.xscalestart, 0);
  EXPECT_GE(g.xscaleend, 20);
  EXPECT_LE(g.yscalestart, 0);
  EXPECT_GE(g.yscaleend, 8);
  EXPECT_EQ(g.xlabeltext, QString());
  EXPECT_EQ(g.ylabeltext, QString());
}

TEST_F(MergedBasketTest, AnEmptyBasketMergesIntoAnEmptyGraph) {
  basket->thumbnailList->setCurrentRow(0);
  basket->deleteButton->click();
  // The rows move up after a deletion, so row 0 is now the former row 1.
  basket->thumbnailList->setCurrentRow(0);
  basket->deleteButton->click();
  ASSERT_TRUE(basket->basket.empty());
  // With nothing to select, showing opens no window, whereas merging opens one with an empty
  // graph.
  basket->showButton->click();
  EXPECT_EQ(merged(), nullptr);
  TbasketmergeForm* form = showmerged();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->grc->grobjects.empty());
}

TEST_F(MergedBasketTest, ResizingRendersAtTheNewSizeAndCopyTakesThatBitmap) {
  TbasketmergeForm* form = show(0);
  QCoreApplication::processEvents();
  const QSize box = form->mergedBox->size();
  // Resizes the form by what the box lacks. If the box is 500 x 400 in a form of 520 x 460, the
  // form becomes 620 x 560 and the box 600 x 500. The events processed before let the layout
  // settle, or the measured box would be wrong.
  form->resize(form->width() + 600 - box.width(), form->height() + 500 - box.height());
  QCoreApplication::processEvents();
  EXPECT_EQ(form->mergedBox->bitmap.size(), QSize(600, 500));
  EXPECT_EQ(form->grc->width, 600 - 2 * form->grc->xmargin);
  form->buttons->copyButton->click();
  const QImage copied = QApplication::clipboard()->image();
  EXPECT_EQ(copied.size(), QSize(600, 500));
  // Both sides are brought to one format, so that only the pixels count.
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), form->mergedBox->bitmap.convertToFormat(QImage::Format_RGB32));
}

TEST_F(MergedBasketTest, ASchemeChangeRebuildsAtTheSnapshotsViewport) {
  TbasketmergeForm* form = show(1);
  grcontext& g = *form->grc;
  const double start = g.xscalestart;
  // Moves the start of the x axis to 12, so that finding the old start again after the scheme
  // change proves that the rebuild went back to the snapshot's viewport.
  setviewport(g, 12, 14, 6, 7);  // a zoom
  showgraphsettings(g);
  g.prefForm->schemeCombo->setCurrentIndex(2);
  EXPECT_EQ(g.discretecolorscheme, 2);
  EXPECT_EQ(g.xscalestart, start);
  EXPECT_EQ(g.grobjects.size(), 2u);
  g.prefForm->closeButton->click();
}

// The view follows its snapshot, not a basket index: deleting another one
// changes nothing, and a rebuild after its own deletion keeps what it shows.
TEST_F(MergedBasketTest, AViewKeepsItsSnapshotWhenTheBasketChanges) {
  addsnapshot(QStringLiteral("third"), {{100, 100}, {200, 300}});
  TbasketmergeForm* form = show(1);
  grcontext& g = *form->grc;
  // The shown snapshot moves from row 1 to row 0 and the third takes its place. A view that
  // followed the index would now rebuild with 200 as the second x; it must still give 20.
  basket->thumbnailList->setCurrentRow(0);
  basket->deleteButton->click();
  form->columnsplot();
  EXPECT_EQ(g.grobjects.size(), 2u);
  EXPECT_EQ(g.grobjects[1].x1, 20);

  setviewport(g, 12, 14, 6, 7);
  basket->thumbnailList->setCurrentRow(0);  // the shown one, now first
  basket->deleteButton->click();
  // The cache key differs for a newly drawn image even if its pixels are equal, so it tells a
  // redraw from no action. With its snapshot deleted, the rebuild has no viewport to return to and
  // the zoom stays.
  const qint64 before = g.thumbnail.cacheKey();
  form->columnsplot();
  EXPECT_EQ(g.grobjects.size(), 2u);
  EXPECT_EQ(g.xscalestart, 12);
  EXPECT_EQ(g.yscaleend, 7);
  EXPECT_NE(g.thumbnail.cacheKey(), before);  // drawn again
}

TEST_F(MergedBasketTest, EachShowStartsANewGraphAndClosingFreesTheWindow) {
  TbasketmergeForm* form = show(0);
  // The pointer turns null when its form is destroyed. The second show must free the settings of
  // the graph it replaces at once, as no deferred deletes are sent in between.
  QPointer<TgraphprefForm> firstprefs = form->grc->prefForm;
  EXPECT_EQ(show(1), form);  // the window is reused
  EXPECT_TRUE(firstprefs.isNull());
  EXPECT_EQ(form->grc->grobjects.size(), 2u);

  form->buttons->graphButton->click();
  EXPECT_TRUE(form->grc->prefForm->isVisible());

  QTemporaryDir dir;
  setprinttopdf(dir.filePath(QStringLiteral("merged.pdf")));
  form->buttons->printButton->click();
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("merged.pdf"))));
  // The print target outlasts this test but the temporary folder does not, so it is pointed to
  // another file.
  setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-test-print.pdf")));

  QPointer<TbasketmergeForm> closing = form;
  form->buttons->closeButton->click();
  // Closing only posts the window's deletion; without this step the pointer would not be null yet.
  flushdeletes();
  EXPECT_TRUE(closing.isNull());
  EXPECT_NE(showmerged(), nullptr);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
