/*
 * Drives the beta diversity window through its menu command and reads back the summary markup and
 * the pairwise grid. Each test fills columns, selects a block, runs the command and waits for the
 * work to finish before reading results, since the tables are computed on a run that outlives the
 * command. Choosing an index recomputes the pairwise grid from the samples the window holds, which
 * need not be the current selection.
 */
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/diversity/betadivUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/heldruns.h"
#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class BetadivWindow : public test::ProgramTest {
 protected:
  // Collects the error dialogs, so a refusal can be checked by its text.
  test::TdialogScope scope;
};

TEST_F(BetadivWindow, SummaryPairwiseTableAndRefusal) {
  filldata(0, "a", {"1", "0", "3"});
  filldata(1, "b", {"0", "2", "1"});
  // The blank cell counts as an absence; as a presence it would give c a taxon and the pair c, d a
  // value.
  filldata(2, "c", {"0", "0", ""});
  filldata(3, "d", {"0", "0", "0"});
  selectdata(0, 3, 3);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemBetaClick")) && test::finishwork(60000));
  auto* form = existingform<TbetadivForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  const QString text = form->summaryText->markup();
  // S = 3, mean richness 1, g + l = 4.
  EXPECT_TRUE(text.startsWith(QStringLiteral("<b>Global beta diversities</b><br><br><b>Whittaker:</b><ind x=\"150\">") +
                              mainForm->myfloat(2, 5, 2) + "<br><b>Harrison:</b><ind x=\"150\">" +
                              mainForm->myfloat(2.0 / 3, 5, 2) + "<br>"))
      << text.toStdString();
  // Cody halves the gains and losses between neighbouring columns: a to b gains one taxon and
  // loses one, b to c loses two, so 4 / 2 = 2.
  EXPECT_TRUE(text.contains(QStringLiteral("<b>Cody:</b><ind x=\"150\">") + mainForm->myfloat(2, 5, 2)));

  // Cells are addressed column first, and row 0 and column 0 hold the sample names, hence 5
  // columns for 4 samples.
  Tgrid* grid = form->pairwiseGrid;
  ASSERT_EQ(grid->colcount(), 5);
  EXPECT_EQ(grid->cells(1, 0), "a");
  EXPECT_EQ(grid->cells(0, 4), "d");
  EXPECT_EQ(grid->cells(1, 1), "0");
  EXPECT_EQ(grid->cells(3, 4), "NA");  // c and d hold no taxon
  EXPECT_EQ(grid->cells(2, 1), "0.5");  // a, b: S 3, mean richness 2
  form->indexCombo->setCurrentText(QStringLiteral("Williams"));
  ASSERT_TRUE(test::finishwork(60000));
  // Williams is 1 - (larger richness) / S, here 1 - 2 / 3.
  EXPECT_EQ(grid->cells(2, 1), "0.33333");
  EXPECT_EQ(grid->cells(4, 3), "NA");

  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"betadiversity.html"});

  // A single column is refused, and the summary must stay as it was.
  selectdata(0, 0, 3);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemBetaClick")) && test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least two columns (samples) required"});
  EXPECT_EQ(form->summaryText->markup(), text);
  form->indexCombo->setCurrentText(QStringLiteral("Cody"));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(grid->cells(2, 1), "1");  // the held four samples, not the refused one
}

// The tables are computed on the run: an index chosen while the run of a
// new selection goes on is the one the window ends showing.
TEST_F(BetadivWindow, AnIndexChosenDuringARunIsShown) {
  filldata(0, "a", {"1", "0", "3"});
  filldata(1, "b", {"0", "2", "1"});
  selectdata(0, 1, 3);
  TbetadivForm* form = nullptr;
  {
    // Keeps the run unfinished until the block ends, so the index is certain to change while it is
    // processing.
    test::Theldruns held;
    ASSERT_TRUE(runcommand(QStringLiteral("MenuItemBetaClick")));
    form = existingform<TbetadivForm>(mainForm);
    ASSERT_TRUE(form && form->busy->processing());
    EXPECT_FALSE(form->isVisible());
    form->indexCombo->setCurrentText(QStringLiteral("Williams"));
  }
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->isVisible());
  // The index shown at the start would give 0.5 here, as in the first test, so this value proves
  // the later choice won.
  EXPECT_EQ(form->pairwiseGrid->cells(2, 1), "0.33333");
}

// A table without a taxon: every index but Cody reads "NA".
TEST_F(BetadivWindow, NoTaxonPresent) {
  filldata(0, "a", {"0", "0"});
  filldata(1, "b", {"0", ""});
  selectdata(0, 1, 2);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemBetaClick")) && test::finishwork(60000));
  auto* form = existingform<TbetadivForm>(mainForm);
  ASSERT_TRUE(form);
  const QString text = form->summaryText->markup();
  // Mean richness is 0, which leaves seven of the eight indices without a value; Cody only counts
  // changes, and there are none.
  EXPECT_EQ(text.count(QStringLiteral("<ind x=\"150\">NA<br>")), 7) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("<b>Cody:</b><ind x=\"150\">0<br>")));
}

}  // namespace
}  // namespace vemra
