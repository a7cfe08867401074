/*
 * Drives the basket window through its buttons, with file and name dialogs answered in advance by
 * the test scope, and checks the stored snapshots and the thumbnail list beside them. The two are
 * read separately because they run in parallel: after adding, deleting and loading, row i of the
 * list has to belong to entry i of the basket. Error messages are read back from the same dialog
 * record.
 */
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/findform.h>
#include <plots/basketmergeUnit.h>

#include "basketfixture.h"

namespace vemra {
namespace {

class BasketWindowTest : public test::BasketTest {
 protected:
  // Reads the names from the stored snapshots, as the list items carry no text.
  QStringList names() const {
    QStringList out;
    for (const Tsnapshot& s : basket->basket) out << s->name;
    return out;
  }
  // The row has to exist, since item() returns null outside the list and the result is used at
  // once.
  QImage itemimage(int row) const {
    return basket->thumbnailList->item(row)->icon().pixmap(QSize(100, 100)).toImage();
  }
  void select(int row) { basket->thumbnailList->setCurrentRow(row); }
  // The path is queued first because the click runs the whole load before it returns; an empty
  // path acts as a cancelled dialog.
  void load(const QString& path) {
    scope.dialogs.answerfile(path);
    basket->loadButton->click();
  }
  void save(const QString& path) {
    scope.dialogs.answerfile(path);
    basket->saveButton->click();
  }

  // Each test has its own fixture object and so its own folder, removed with it, which lets
  // several tests use the file name basket.
  QTemporaryDir dir;
};

TEST_F(BasketWindowTest, PutInBasketAddsAnIndependentNamedCopy) {
  QWidget window;
  auto* box = new TpaintBox(&window);
  (new QVBoxLayout(&window))->addWidget(box);
  window.resize(300, 300);
  window.show();
  // Delivers the pending show and resize events, so that the box is laid out before the graph is
  // made for it.
  QCoreApplication::processEvents();
  // Counts rebuild requests; still zero at the end, it shows that neither adding to the basket nor
  // freeing the source called back.
  int rebuilds = 0;
  grcontextP g = newboxgraph(*box, &window, [&rebuilds] { ++rebuilds; });
  g->name = QStringLiteral("Scatter");
  adddot(*g, 1, 2, 2, 0xFF0000FFu);
  adddot(*g, 3, 5, 2, 0xFF0000FFu);
  autoscale(*g, true, true);
  plot(*g);

  // The first click uses up the cancelled answer and has to leave the basket empty. Both clicks
  // are recorded, so index 1 below is the accepted one.
  scope.dialogs.cancelinput();
  g->prefForm->basketButton->click();
  EXPECT_TRUE(basket->basket.empty());
  scope.dialogs.answerinput(QStringLiteral("Core 7 <b>"));
  g->prefForm->basketButton->click();
  const std::vector<test::Tinputquery> asked = scope.dialogs.inputqueries();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].caption, QStringLiteral("Add to basket"));
  EXPECT_EQ(asked[1].proposed, QStringList{"Scatter"});
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("input")).value(1), QStringLiteral("Name of graphic:"));
  EXPECT_EQ(g->name, QStringLiteral("Core 7 <b>"));
  ASSERT_EQ(basket->basket.size(), 1u);
  ASSERT_EQ(basket->thumbnailList->count(), 1);
  EXPECT_EQ(basket->thumbnailList->item(0)->text(), QString());  // the name is not drawn
  EXPECT_EQ(itemimage(0).pixelColor(50, 50).alpha(), 255);  // the thumbnail fills the item's middle

  // The snapshot outlives its source and never rebuilds through it.
  const Tsnapshot snapshot = basket->basket[0];
  freegraph(g);
  EXPECT_EQ(snapshot->name, QStringLiteral("Core 7 <b>"));
  EXPECT_EQ(snapshot->grobjects.size(), 2u);
  EXPECT_FALSE(snapshot->plotcallback);
  EXPECT_EQ(snapshot->thumbnail.size(), QSize(80, 80));
  EXPECT_EQ(rebuilds, 0);
}

TEST_F(BasketWindowTest, TheWindowShowsItsCaptionButtonsAndHidesOnClose) {
  basket->show();
  EXPECT_EQ(basket->windowTitle(), QStringLiteral("Graphic basket"));
  QStringList captions;
  for (QPushButton* b : {basket->showButton, basket->deleteButton, basket->mergeButton, basket->loadButton,
                         basket->saveButton, basket->closeButton})
    captions << b->text();
  EXPECT_EQ(captions, QStringList({"Show", "Delete", "Show merged", "Load", "Save", "Close"}));
  EXPECT_EQ(basket->selectedLabel->text(), QStringLiteral("Selected graphic:"));
  EXPECT_EQ(basket->allLabel->text(), QStringLiteral("All graphics:"));
  basket->closeButton->click();
  EXPECT_FALSE(basket->isVisible());
  EXPECT_EQ(basketForm, basket);  // only hidden
}

TEST_F(BasketWindowTest, DeletingTheMiddleOfThreeKeepsTheOthersInOrderWithTheirThumbnails) {
  addsnapshot(QStringLiteral("first"), {{0, 0}, {1, 1}});
  addsnapshot(QStringLiteral("second"), {{0, 0}, {5, 1}});
  addsnapshot(QStringLiteral("third"), {{0, 0}, {1, 9}});
  // Taken before the deletion for comparison afterwards. They have to differ, or a thumbnail left
  // in the wrong row would go unnoticed.
  const QImage first = itemimage(0), third = itemimage(2);
  ASSERT_NE(first, third);

  basket->deleteButton->click();  // nothing selected: nothing happens
  basket->showButton->click();
  EXPECT_EQ(names(), QStringList({"first", "second", "third"}));
  EXPECT_EQ(existingform<TbasketmergeForm>(basket), nullptr);

  select(1);
  basket->deleteButton->click();
  EXPECT_EQ(names(), QStringList({"first", "third"}));
  ASSERT_EQ(basket->thumbnailList->count(), 2);
  EXPECT_EQ(itemimage(0), first);
  EXPECT_EQ(itemimage(1), third);
}

TEST_F(BasketWindowTest, LoadingAppendsSoLoadingTwiceDoublesTheSnapshots) {
  addsnapshot(QStringLiteral("a"), {{0, 0}, {1, 1}});
  addsnapshot(QStringLiteral("b"), {{2, 0}, {3, 1}});
  const QString path = dir.filePath(QStringLiteral("basket"));
  save(path);
  // Two snapshots in the window plus two per load give six; row 3 is then the first loaded copy of
  // b, and row 1 its original.
  load(path);
  load(path);
  EXPECT_EQ(scope.dialogs.errors(), QStringList());
  EXPECT_EQ(names(), QStringList({"a", "b", "a", "b", "a", "b"}));
  EXPECT_EQ(basket->thumbnailList->count(), 6);
  EXPECT_EQ(itemimage(3), itemimage(1));
  EXPECT_EQ(basket->basket[2]->grobjects.size(), 2u);
  EXPECT_EQ(basket->openDialog.filter, QString());
  EXPECT_EQ(basket->saveDialog.defaultext, QString());
}

TEST_F(BasketWindowTest, AFaultyFileKeepsTheSnapshotsReadBeforeTheFault) {
  addsnapshot(QStringLiteral("a"), {{0, 0}, {1, 1}});
  addsnapshot(QStringLiteral("b"), {{2, 0}, {3, 1}});
  const QString path = dir.filePath(QStringLiteral("basket"));
  save(path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // Cutting three bytes damages only the second snapshot, so the load adds a to the two already
  // there and then reports the error: three in all.
  file.resize(file.size() - 3);
  file.close();
  load(path);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Stream read error"});
  EXPECT_EQ(names(), QStringList({"a", "b", "a"}));
  EXPECT_EQ(basket->thumbnailList->count(), 3);

  // Empties the recorded errors, so the counts below start from zero: one after the missing file,
  // two after the failed save.
  scope.dialogs.clear();
  load(dir.filePath(QStringLiteral("missing")));
  ASSERT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(scope.dialogs.errors()[0].startsWith(QStringLiteral("Cannot open file")));
  save(dir.filePath(QStringLiteral("no/folder/basket")));
  ASSERT_EQ(scope.dialogs.errors().size(), 2);
  EXPECT_TRUE(scope.dialogs.errors()[1].startsWith(QStringLiteral("Cannot create file")));
  load(QString());  // cancelled
  EXPECT_EQ(names().size(), 3);
}

}  // namespace
}  // namespace vemra
