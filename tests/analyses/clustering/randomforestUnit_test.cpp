#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>

#include <analyses/clustering/randomforestUnit.h>
#include <kit/windowkit.h>
#include <numerics/random.h>

#include "../../support/helprecorder.h"
#include "classifierwindowtesting.h"

namespace vemra {
namespace {

class RandomforestWindow : public test::ClassifierWindowTest {
 protected:
  TrandomforestForm* run() { return open<TrandomforestForm>("MenuItemRandomforestClick"); }
  // Two groups far apart in both variables; one "?" row beyond the outer
  // edge of each. A tree cuts at the largest low value of its sample, so only
  // a bootstrap sample of one group (2 in 1000) makes it vote wrong.
  void separated() {
    sheet({{"0.1", "-0.5", "0.7", "-0.2", "0.4", "6.2", "5.6", "6.8", "5.9", "6.3", "-0.9", "6.1"},
           {"-0.3", "0.6", "0.2", "-0.8", "0.1", "5.7", "6.4", "6.1", "5.2", "6.6", "-1.0", "5.8"}},
          {"low", "low", "low", "low", "low", "high", "high", "high", "high", "high", "?", "?"});
  }
  static bool votesarrive(TrandomforestForm* form) {
    return QTest::qWaitFor([form] { return !form->processing(); }, 600000);
  }
};

// While the forest grows the window is busy: the bar shows, its settings
// and "Recompute" are disabled, the menu command and closing (of the window
// or the main window) are refused, and "Close" stays enabled. The votes then
// fill the table.
TEST_F(RandomforestWindow, GrowsInTheBackgroundAndVotes) {
  separated();
  seedrandom(1);
  TrandomforestForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Random forest");
  EXPECT_EQ(form->treesSpin->value(), 100);
  EXPECT_EQ(form->treesSpin->singleStep(), 100);
  EXPECT_EQ(form->mSpin->maximum(), 2);
  EXPECT_EQ(form->mSpin->value(), 1);
  EXPECT_TRUE(form->processing());
  EXPECT_TRUE(form->busy->progressbar->isVisible());
  EXPECT_EQ(form->busy->progressbar->maximum(), 100);
  for (QWidget* w : std::initializer_list<QWidget*>{form->treesSpin, form->mSpin, form->computeButton})
    EXPECT_FALSE(w->isEnabled());
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  scope.dialogs.answerno();  // not quitting
  EXPECT_FALSE(mainForm->close());
  // A selection that would be refused is not even fetched.
  sheet({{"1", "2", "3"}}, {"a", "b", "?"});
  run();
  form->computeButton->click();
  EXPECT_EQ(scope.dialogs.shown().size(), 2u);  // the questions alone

  ASSERT_TRUE(votesarrive(form));
  const QStringList lines = gridlines(*form->classGrid);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "Row\tGroup\tVotes %");
  EXPECT_TRUE(lines[1].startsWith("r11\tlow\t"));
  EXPECT_TRUE(lines[2].startsWith("r12\thigh\t"));
  EXPECT_GT(form->classGrid->cells(2, 1).toDouble(), 90.0);
  EXPECT_GT(form->classGrid->cells(2, 2).toDouble(), 90.0);
  EXPECT_FALSE(form->busy->progressbar->isVisible());
  EXPECT_EQ(form->forest.forest1.size() + form->forest.forest2.size(), 100u);

  // An odd number of trees: the second worker grows one more.
  form->treesSpin->setValue(7);
  form->computeButton->click();
  ASSERT_TRUE(votesarrive(form));
  EXPECT_EQ(form->forest.forest1.size(), 3u);
  EXPECT_EQ(form->forest.forest2.size(), 4u);
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"randomforest.html"});
  EXPECT_TRUE(form->close());
}

// Stop ends both workers: the table keeps the earlier votes beside the
// forest and selection they came from, no message shows, and the window
// computes again and closes. A new selection's run stopped likewise keeps
// the earlier selection, forest and votes.
TEST_F(RandomforestWindow, StopKeepsTheEarlierVotes) {
  separated();
  TrandomforestForm* form = run();
  ASSERT_TRUE(votesarrive(form));
  const QStringList votes = gridlines(*form->classGrid);
  const Tmyarray* selection = form->arr.get();
  form->treesSpin->setValue(10000);
  form->computeButton->click();
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  ASSERT_TRUE(votesarrive(form));
  EXPECT_EQ(gridlines(*form->classGrid), votes);
  EXPECT_EQ(form->forest.forest1.size() + form->forest.forest2.size(), 100u);
  run();
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  ASSERT_TRUE(votesarrive(form));
  EXPECT_EQ(gridlines(*form->classGrid), votes);
  EXPECT_EQ(form->arr.get(), selection);
  EXPECT_EQ(form->forest.forest1.size() + form->forest.forest2.size(), 100u);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  form->treesSpin->setValue(4);
  form->computeButton->click();
  ASSERT_TRUE(votesarrive(form));
  EXPECT_EQ(form->forest.forest1.size() + form->forest.forest2.size(), 4u);
  EXPECT_TRUE(form->close());
}

// Destroyed while growing (as at the program's end), the window waits for
// its workers; no vote reaches it afterwards.
TEST_F(RandomforestWindow, DestroyedWhileGrowing) {
  separated();
  TrandomforestForm* form = run();
  form->treesSpin->setValue(10000);
  ASSERT_TRUE(votesarrive(form));
  form->computeButton->click();
  ASSERT_TRUE(form->processing());
  delete form;
  QCoreApplication::processEvents();
  EXPECT_FALSE(existingform<TrandomforestForm>(mainForm));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
