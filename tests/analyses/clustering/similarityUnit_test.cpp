#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/clustering/similarityUnit.h>
#include <kit/commands.h>
#include <kit/distancecombo.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "../../support/stoprunning.h"

namespace vemra {
namespace {

class SimilarityWindow : public test::ProgramTest {
 protected:
  // The command, with the matrix it starts built.
  TsimilarityForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemSimilarityClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TsimilarityForm>(mainForm);
  }
  // Rows of the sheet (name, then cells), all selected.
  void rows(const QList<QStringList>& data) {
    for (int i = 0; i < data.size(); ++i) {
      sheet1()->setcell(namecol, firstdatarow + i, data[i][0]);
      for (int c = 1; c < data[i].size(); ++c)
        sheet1()->setcell(firstdatacol + c - 1, firstdatarow + i, data[i][c]);
    }
    selectdata(0, static_cast<int>(data[0].size()) - 2, static_cast<int>(data.size()));
  }
  // The grid as rows of tab-separated cells.
  static QStringList lines(TsimilarityForm* form) {
    QStringList l = gridtotext(*form->simGrid).split(QStringLiteral("\r\n"));
    l.removeLast();
    return l;
  }
  static void choose(TsimilarityForm* form, Tdistanceitem item) {
    form->corrCombo->setCurrentIndex(distanceposition(item, Tdistancelist::geographical));
    EXPECT_TRUE(test::finishwork(60000));
  }

  test::TdialogScope scope;
};

TEST_F(SimilarityWindow, TwoRowsEuclideanThenEachKindInItsForm) {
  rows({{"a", "1", "2", "4"}, {"b", "4", "6", "4"}});
  TsimilarityForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Similarity and distance indices");
  EXPECT_EQ(form->corrCombo->count(), 26);
  EXPECT_EQ(form->corrCombo->itemText(22), "Geographical distance");
  EXPECT_EQ(lines(form), (QStringList{"\ta\tb", "a\t0\t5", "b\t5\t0"}));
  // Bray-Curtis as a similarity: 1 - 7/21; Manhattan as a distance, 7.
  choose(form, Tdistanceitem::braycurtis);
  EXPECT_EQ(lines(form), (QStringList{"\ta\tb", "a\t1\t0.66666667", "b\t0.66666667\t1"}));
  choose(form, Tdistanceitem::manhattan);
  EXPECT_EQ(lines(form), (QStringList{"\ta\tb", "a\t0\t7", "b\t7\t0"}));
  // "User-supplied similarity" as the distance s[1][1] - s[i][j].
  choose(form, Tdistanceitem::usersimilarity);
  EXPECT_EQ(lines(form), (QStringList{"\ta\tb", "a\t0\t-3", "b\t-1\t-5"}));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The cell in column c, row r holds the matrix entry [c][r]: a non-symmetric
// user-supplied distance matrix is shown transposed.
TEST_F(SimilarityWindow, UserSuppliedDistanceIsShownTransposed) {
  rows({{"p", "0", "1", "9"}, {"q", "2", "0", "9"}});
  TsimilarityForm* form = run();
  choose(form, Tdistanceitem::userdistance);
  EXPECT_EQ(lines(form), (QStringList{"\tp\tq", "p\t0\t2", "q\t1\t0"}));
}

// Vincenty (1975), Flinders Peak to Buninyong: 54972.271 m (GeographicLib
// gives the same to the millimetre).
TEST_F(SimilarityWindow, GeographicalDistanceInMetres) {
  rows({{"Flinders Peak", "-37.95103341666667", "144.42486788888888"},
        {"Buninyong", "-37.65282113888889", "143.92649552777777"}});
  TsimilarityForm* form = run();
  choose(form, Tdistanceitem::geographical);
  EXPECT_EQ(form->simGrid->cells(1, 2), "54972.271");
  EXPECT_EQ(form->simGrid->cells(2, 1), "54972.271");
  EXPECT_EQ(form->simGrid->cells(1, 1), "0");
}

TEST_F(SimilarityWindow, MixedAsksEveryTimeItIsChosen) {
  rows({{"a", "1", "0"}, {"b", "3", "1"}, {"c", "2", "1"}});
  sheet1()->setcell(firstdatacol + 1, typerow, QStringLiteral("Binary"));
  TsimilarityForm* form = run();
  for (int k = 0; k < 2; ++k) scope.dialogs.answerchoice({0, 0, 0, 0});  // Gower, -, -, Jaccard
  choose(form, Tdistanceitem::mixed);
  choose(form, Tdistanceitem::euclidean);
  choose(form, Tdistanceitem::mixed);
  const std::vector<Tchoicequestion> asked = scope.dialogs.choicequestions();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked.back().owner, form);
  EXPECT_EQ(asked.back().enabled, (std::vector<bool>{true, false, false, true}));
  // a-b: Gower 1 and Jaccard 1; b-c: Gower 0.5 and Jaccard 0; weights 1 and 1.
  EXPECT_EQ(form->simGrid->cells(1, 2), "1");
  EXPECT_EQ(form->simGrid->cells(2, 3), "0.25");
}

// A failed build keeps the grid's size and names with every matrix cell
// empty; the next index builds again.
TEST_F(SimilarityWindow, AFailedBuildEmptiesTheMatrixCells) {
  rows({{"a", "1", "?"}, {"b", "?", "2"}, {"c", "1", "2"}});
  TsimilarityForm* form = run();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Matrix contains pairs of rows with no common known values"});
  EXPECT_EQ(lines(form), (QStringList{"\ta\tb\tc", "a\t\t\t", "b\t\t\t", "c\t\t\t"}));
  choose(form, Tdistanceitem::braycurtis);
  EXPECT_EQ(form->simGrid->cells(1, 1), "1");
  // Fewer columns than rows for a user-supplied matrix.
  choose(form, Tdistanceitem::userdistance);
  EXPECT_EQ(scope.dialogs.errors().last(), "User-supplied matrix must have at least as many columns as rows");
  EXPECT_EQ(lines(form), (QStringList{"\ta\tb\tc", "a\t\t\t", "b\t\t\t", "c\t\t\t"}));
}

TEST_F(SimilarityWindow, OneRowIsRefusedAndAnOpenWindowKeepsItsSelection) {
  rows({{"a", "1", "2"}});
  EXPECT_FALSE(run()->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least two rows required"});

  rows({{"a", "1", "2"}, {"b", "4", "6"}});
  TsimilarityForm* form = run();
  const Tmyarray* held = form->arr.get();
  selectdata(0, 1, 1);
  run();
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_EQ(lines(form), (QStringList{"\ta\tb", "a\t0\t5", "b\t5\t0"}));
  choose(form, Tdistanceitem::manhattan);  // rebuilt from the selection kept
  EXPECT_EQ(lines(form), (QStringList{"\ta\tb", "a\t0\t7", "b\t7\t0"}));
}

// The command returns with the window shown and busy, the index and Close
// disabled; the matrix arrives at the hand-back.
TEST_F(SimilarityWindow, TheMatrixArrivesAfterTheCommand) {
  rows({{"a", "1", "2", "4"}, {"b", "4", "6", "4"}});
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemSimilarityClick")));
  auto* form = existingform<TsimilarityForm>(mainForm);
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  ASSERT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->corrCombo->isEnabled());
  EXPECT_FALSE(form->buttons->closeButton->isEnabled());
  EXPECT_EQ(form->simGrid->cells(1, 2), "");
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->corrCombo->isEnabled());
  EXPECT_EQ(lines(form), (QStringList{"\ta\tb", "a\t0\t5", "b\t5\t0"}));
}

// "Stop" ends a run with nothing handed back: the window keeps the selection
// and matrix it showed, and the next index is built from that selection.
TEST_F(SimilarityWindow, StopKeepsTheSelectionAndMatrixShown) {
  rows({{"a", "1"}, {"b", "2"}});
  TsimilarityForm* form = run();
  rows({{"c", "1"}, {"d", "4"}, {"e", "9"}});
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemSimilarityClick")));
  test::stoprunning(*form->busy);
  EXPECT_EQ(lines(form), (QStringList{"\ta\tb", "a\t0\t1", "b\t1\t0"}));
  choose(form, Tdistanceitem::manhattan);
  EXPECT_EQ(lines(form), (QStringList{"\ta\tb", "a\t0\t1", "b\t1\t0"}));
}

TEST_F(SimilarityWindow, CopyAndHelp) {
  rows({{"a", "1"}, {"b", "2"}});
  TsimilarityForm* form = run();
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(*form->simGrid));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"similarity.html"});
}

}  // namespace
}  // namespace vemra
