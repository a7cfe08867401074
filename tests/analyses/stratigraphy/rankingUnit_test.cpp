#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <gtest/gtest.h>

#include <analyses/stratigraphy/rankingUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class RankingWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;

  // Six wells, five events; C is missing from the fifth well.
  void sixwells() {
    filldata(0, "A", {"1", "2", "1", "", "1", "2"});
    filldata(1, "B", {"2", "1", "3", "1", "2", "1"});
    filldata(2, "C", {"3", "3", "2", "2", "?", "3"});
    filldata(3, "D", {"4", "5", "4", "3", "3", "4"});
    filldata(4, "E", {"5", "4", "0", "4", "5", "5"});
    selectdata(0, 4, 6);
  }

  TrankingForm* open() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemRASCClick")));
    return existingform<TrankingForm>(mainForm);
  }
};

TEST_F(RankingWindow, ComputesTablesLabelsAndGraphs) {
  sixwells();
  TrankingForm* form = open();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Ranking-scaling");
  ASSERT_EQ(form->results->count(), 7);
  EXPECT_EQ(form->results->tabText(3), "Event distrib.");
  EXPECT_EQ(form->rankingitersLabel->text(), "0");
  // The graph options wait for a computation.
  form->LOCCheck->setChecked(true);
  EXPECT_FALSE(form->grc2);

  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_TRUE(form->result);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_EQ(form->scalingitersLabel->text(), QString::number(form->result->scaling.passes));
  EXPECT_EQ(form->cyclesLabel->text(), "0");
  const Tgrid& ranking = *form->rankingGrid;
  ASSERT_EQ(ranking.rowcount(), 6);
  EXPECT_EQ(ranking.cells(1, 0), "Range");
  EXPECT_EQ(ranking.cells(0, 1), "5");  // the last position at the top
  EXPECT_EQ(ranking.cells(0, 5), "1");
  const Tgrid& scaling = *form->scalingGrid;
  EXPECT_EQ(scaling.cells(6, 0), "Stdev");
  EXPECT_EQ(scaling.cells(0, 1), "5");
  EXPECT_EQ(scaling.cells(2, 1), "");  // the last position shows no distance
  EXPECT_EQ(scaling.cells(3, 2), mainForm->myfloat(form->result->scaling.qdar[5], 4, 2));
  // Position 4 rests on one pair: its undefined spread shows in full.
  ASSERT_EQ(form->result->scaling.st[4], rascnospread);
  EXPECT_EQ(scaling.cells(6, 2), "999.9999");
  for (const grcontextP* g : {&form->grc1, &form->grc2, &form->grc3, &form->grc4}) EXPECT_TRUE(*g);
  EXPECT_EQ(form->wellLabel->text(), mainForm->mainGrid->cells(namecol, firstdatarow));
  EXPECT_EQ(form->eventLabel->text(), "A");
  EXPECT_EQ(form->wellSpin->maximum(), 6);

  // Copy by tab: the dendrogram's picture; nothing on "Control".
  form->results->setCurrentIndex(5);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->dendroBox->bitmap.size());
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  form->results->setCurrentIndex(0);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

// Stop during a run keeps the results, tables and labels shown.
TEST_F(RankingWindow, StopKeepsTheEarlierResults) {
  sixwells();
  TrankingForm* form = open();
  ASSERT_TRUE(form);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  const Trascresult* held = form->result.get();
  ASSERT_TRUE(held);
  const QString ranking = gridtotext(*form->rankingGrid), passes = form->scalingitersLabel->text();
  form->tolNumber->setValue(form->tolNumber->value() / 2);
  form->goButton->click();
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->result.get(), held);
  EXPECT_EQ(gridtotext(*form->rankingGrid), ranking);
  EXPECT_EQ(form->scalingitersLabel->text(), passes);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(RankingWindow, RefusalsKeepSelectionAndResults) {
  sixwells();
  TrankingForm* form = open();
  ASSERT_TRUE(form);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  const Trascresult* before = form->result.get();
  const QString top = form->rankingGrid->cells(2, 1);

  // A well threshold above the number of wells retains no event.
  form->wellthreshNumber->setValue(7);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least two events must be retained"});
  EXPECT_EQ(form->result.get(), before);
  EXPECT_EQ(form->rankingGrid->cells(2, 1), top);

  // An empty selection is refused; the window keeps its own.
  const Tmyarray* held = form->arr.get();
  selectdata(20, 21, 3);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemRASCClick")));
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_EQ(form->result.get(), before);

  // While "Compute" runs, the window neither closes nor starts it again.
  {
    Tbusystate::Trun run(*form->busy);
    EXPECT_FALSE(form->goButton->isEnabled());
    scope.dialogs.answerno();  // asked whether to stop: keep the run going
    EXPECT_FALSE(form->close());
  }
  EXPECT_TRUE(form->goButton->isEnabled());
}

TEST_F(RankingWindow, ExchangeLimitShowsOneErrorAndGoesOn) {
  // Ten events, each above the next in one well and the last above the
  // first: a cycle that only the exchange limit ends.
  for (int c = 0; c < 10; ++c) {
    QStringList cells;
    for (int w = 0; w < 10; ++w) cells << (w == c ? "1" : (w == (c + 9) % 10 ? "2" : "0"));
    filldata(c, QStringLiteral("E%1").arg(c + 1), cells);
  }
  selectdata(0, 9, 10);
  TrankingForm* form = open();
  ASSERT_TRUE(form);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{rascexchangestext});
  EXPECT_EQ(form->rankingitersLabel->text(), "0");
  ASSERT_TRUE(form->result);
  EXPECT_EQ(form->scalingitersLabel->text(), QString::number(form->result->scaling.passes));
  EXPECT_EQ(form->rankingGrid->rowcount(), 11);
}

TEST_F(RankingWindow, OneWellAndOneColumn) {
  filldata(0, "A", {"1"});
  filldata(1, "B", {"2"});
  filldata(2, "C", {"3"});
  selectdata(0, 2, 1);
  TrankingForm* form = open();
  ASSERT_TRUE(form);
  form->LOCCheck->setChecked(true);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_TRUE(form->result);
  EXPECT_EQ(form->rankingGrid->cells(2, 1), "C");
  EXPECT_EQ(form->scalingGrid->cells(6, 2), "999.9999");
  selectdata(0, 0, 1);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemRASCClick")));
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{rasctoofewtext});
}

}  // namespace
}  // namespace vemra
