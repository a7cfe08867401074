#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/diversity/distinctUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class DistinctWindow : public test::ProgramTest {
 protected:
  // Runs the command and waits for the window's computation.
  static TdistinctForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemDistinctClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TdistinctForm>(mainForm);
  }
  // Three taxa of three genera in one sample.
  TdistinctForm* runonthreetaxa() {
    filldata(0, "genus", {"g1", "g2", "g3"}, QStringLiteral("Group"));
    filldata(1, "s1", {"3", "1", "2"});
    selectdata(0, 1, 3);
    return run();
  }
  test::TdialogScope scope;
};

TEST_F(DistinctWindow, TableAndRefusals) {
  filldata(0, "genus", {"g1", "g1", "g2", "g3", "g3", "g4"}, QStringLiteral("Group"));
  filldata(1, "family", {"f1", "f1", "f1", "f2", "f2", "f2"}, QStringLiteral("Group"));
  filldata(2, "s1", {"3", "1", "0", "2", "5", "1"});
  filldata(3, "s3", {"0", "0", "4", "0", "0", "0"});
  selectdata(0, 3, 6);
  auto* form = run();
  ASSERT_TRUE(form && form->isVisible());
  Tgrid* g = form->distinctGrid;
  EXPECT_EQ(g->cells(0, 4), "Distinctness");
  EXPECT_EQ(g->cells(1, 0), "s1");
  // vegan taxondive: D 62.1212..., Dstar 78.8461... on paths of 100, ours of 3.
  EXPECT_EQ(g->cells(1, 1), mainForm->myfloat(62.121212121212125 * 0.03, 4, 2));
  EXPECT_EQ(g->cells(1, 4), mainForm->myfloat(78.846153846153840 * 0.03, 4, 2));
  EXPECT_FALSE(g->cells(1, 2).isEmpty());
  EXPECT_EQ(g->cells(2, 0), "s3");
  EXPECT_TRUE(g->cells(2, 1).isEmpty());  // a single taxon
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"distinctness.html"});

  const QString before = g->cells(1, 2);
  selectdata(2, 3, 6);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemDistinctClick")));
  selectdata(0, 3, 1);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemDistinctClick")));
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"At least one Group column must be included",
                                                 "At least two rows must be selected"}));
  EXPECT_EQ(g->cells(1, 2), before);
}

// The subsamples draw from the pooled individuals laid out one by one: a
// count of 1E10 is refused before anything is allocated, and the earlier
// results stay.
TEST_F(DistinctWindow, RefusesCountsTooLargeToPool) {
  auto* form = runonthreetaxa();
  ASSERT_TRUE(form);
  const QString delta = form->distinctGrid->cells(1, 1);
  ASSERT_FALSE(delta.isEmpty());
  filldata(1, "s1", {"3", "1E10", "2"});
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemDistinctClick")));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Counts too large: at most 100000000 individuals can be handled"});
  EXPECT_EQ(form->distinctGrid->cells(1, 1), delta);
}

// A few thousand taxa run on the background task with progress and Stop; a
// stopped run keeps the table shown.
TEST_F(DistinctWindow, StopKeepsTheTable) {
  auto* form = runonthreetaxa();
  ASSERT_TRUE(form);
  const QString table = form->results->copytext();
  fillgenerated(1, QStringLiteral("s1"), 3000, [](int i) { return 5 + i % 11; });
  fillgenerated(2, QStringLiteral("s2"), 3000, [](int i) { return 3 + i % 7; });
  QStringList genera;
  for (int i = 0; i < 3000; ++i) genera << QStringLiteral("g%1").arg(i % 40);
  filldata(0, "genus", genera, QStringLiteral("Group"));
  selectdata(0, 2, 3000);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemDistinctClick")));
  ASSERT_TRUE(form->busy->processing());
  EXPECT_EQ(form->busy->progressbar->maximum(), 100);
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->results->copytext(), table);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_TRUE(form->close());
}

}  // namespace
}  // namespace vemra
