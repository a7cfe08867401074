/*
 * Runs the sequence statistics as a user would and checks the window's table, copy and help. run
 * types the letters into the sheet, selects them, starts the menu command and waits for the work
 * to end before the form is looked up; values then reads the result column. The fixture's dialog
 * scope lets tests count the messages shown.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/clustering/genestatUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class GenestatWindow : public test::ProgramTest {
 protected:
  // Sequences as rows of the sheet, one site per column, all selected.
  TgenestatForm* run(const QStringList& sequences) {
    // The selection takes its width from the first sequence, so all sequences in a call need the
    // same length.
    for (int i = 0; i < sequences.size(); ++i)
      for (int s = 0; s < sequences[i].size(); ++s)
        sheet1()->setcell(firstdatacol + s, firstdatarow + i, QString(sequences[i][s]));
    selectdata(0, static_cast<int>(sequences[0].size()) - 1, static_cast<int>(sequences.size()));
    // EXPECT rather than ASSERT, since a fatal assertion cannot return from a function with a
    // result.
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemGeneticClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TgenestatForm>(mainForm);
  }
  static QStringList values(TgenestatForm* form) {
    QStringList v;
    for (int row = 0; row < form->statGrid->rowcount(); ++row) v << form->statGrid->cells(1, row);
    return v;
  }

  test::TdialogScope scope;
};

TEST_F(GenestatWindow, TheTableOfATransition) {
  // Only site 1 differs, A against G. The counts are means per sequence: A occurs once and not at
  // all, giving 0.5, and G once and twice, giving 1.5.
  TgenestatForm* form = run({"ACGT", "GCGT"});
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Genetic sequence statistics");
  const Tgrid& g = *form->statGrid;
  EXPECT_EQ(g.rowcount(), 13);
  EXPECT_EQ(g.colcount(), 2);
  EXPECT_EQ(g.fixedrows(), 0);
  EXPECT_EQ(g.colwidth(0), 160);
  QStringList titles;
  for (int row = 0; row < 13; ++row) titles << g.cells(0, row);
  EXPECT_EQ(titles, (QStringList{"Total length", "Polymorphic sites", "Average gap", "Average A", "Average T or U",
                                 "Average C", "Average G", "Average p dist", "Av. Jukes-Cantor d",
                                 "Max Jukes-Cantor d", "Av. transitions (P)", "Av. transversions (Q)", "R=P/Q"}));
  // d = -0.75 ln(2/3) = 0.30410...; no transversions, so no R.
  EXPECT_EQ(values(form), (QStringList{"4", "1", "0", "0.5", "1", "1", "1.5", "0.25", "0.3041", "0.3041", "0.25",
                                       "0", "N/A"}));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// p = 1 leaves Jukes-Cantor undefined; a single sequence has no pairs; a
// gap ("?") is counted and left out of the comparisons.
TEST_F(GenestatWindow, UndefinedAndMissingPairValues) {
  TgenestatForm* form = run({"AC", "CA"});
  // From row 7, the mean p distance, onwards. R is 0 / 1 = 0 here; it is missing only where Q is 0
  // or there are no pairs.
  EXPECT_EQ(values(form).mid(7), (QStringList{"1", "Undefined", "Undefined", "0", "1", "0"}));
  // The form pointer from the first run is kept, so this relies on later runs filling the same
  // window.
  run({"A?GT"});
  EXPECT_EQ(values(form), (QStringList{"4", "0", "1", "1", "1", "0", "1", "N/A", "N/A", "N/A", "N/A", "N/A",
                                       "N/A"}));
  // U counts with T: 1, 1 and 2 of them average 1.333. Site 4 (C, ?, C) is polymorphic through its
  // gap alone, which makes all 5 sites polymorphic.
  run({"AGTCC", "GAC?T", "UTGCA"});
  EXPECT_EQ(values(form).mid(0, 7), (QStringList{"5", "5", "0.3333", "1", "1.333", "1.333", "1"}));
}

TEST_F(GenestatWindow, ARefusedSelectionLeavesTheTableAndCopyGivesIt) {
  TgenestatForm* form = run({"ACGT", "GCGT"});
  const QStringList before = values(form);
  sheet1()->setcell(firstdatacol, firstdatarow, QStringLiteral("x"));
  // The letter x is refused with one error, and the earlier results must survive it.
  run({"xCGT", "GCGT"});
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_EQ(values(form), before);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(*form->statGrid));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Total length\t4\r\n"));
  // Discards help pages recorded so far, so that the list compared below holds this click's page
  // alone.
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"genestat.html"});
}

}  // namespace
}  // namespace vemra
