#include <QComboBox>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/timeseries/mantelcorrUnit.h>
#include <graph/grcontext.h>
#include <graph/paintbox.h>
#include <kit/commands.h>
#include <kit/distancecombo.h>
#include <kit/windowkit.h>
#include <numerics/distances.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/heldruns.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class MantelcorrWindow : public test::ProgramTest {
 protected:
  // The window of the command, once its run has handed back.
  TmantelcorrForm* open() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemMantelcorrClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TmantelcorrForm>(mainForm);
  }
  // Chooses the index and waits for the run it starts.
  static void chooseindex(TmantelcorrForm* form, int index) {
    form->corrCombo->setCurrentIndex(index);
    EXPECT_TRUE(test::finishwork(60000));
  }
  static void execute(TmantelcorrForm* form) {
    form->execute();
    EXPECT_TRUE(test::finishwork(60000));
  }
  test::TdialogScope scope;
};

TEST_F(MantelcorrWindow, IndicesTabsAndRefusals) {
  const QStringList rows[] = {{"3", "1", "4"}, {"1", "5", "9"}, {"2", "6", "5"}, {"3", "5", "8"},
                              {"9", "7", "9"}, {"3", "2", "3"}, {"8", "4", "6"}};
  for (int c = 0; c < 3; ++c) {
    QStringList cells;
    for (const QStringList& row : rows) cells << row[c];
    filldata(c, QStringLiteral("v%1").arg(c + 1), cells);
  }
  selectdata(0, 2, 7);
  auto* form = open();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Mantel correlogram");
  EXPECT_EQ(form->corrCombo->count(), 24);
  EXPECT_EQ(form->corrCombo->currentText(), "Euclidean");
  EXPECT_NEAR(form->r[2], -6.1139775753619974, 1e-12);  // see mantelcorr_test.cpp
  EXPECT_EQ(form->corrGrid->rowcount(), 5);
  EXPECT_EQ(form->corrGrid->cells(1, 0), "Similarity");
  EXPECT_EQ(form->specGrid->rowcount(), 4);
  EXPECT_EQ(form->specGrid->cells(0, 0), "Frequency");
  ASSERT_TRUE(form->grc2 && form->grc3);
  EXPECT_EQ(form->grc2->ylabeltext, "Power");
  EXPECT_TRUE(form->grc3->negativey);
  EXPECT_EQ(form->grc3->colorscaletitle, "Similarity");
  EXPECT_EQ(form->frame.grc->ylabeltext, "Mean similarity");

  // R: S <- 1 - as.matrix(vegan::vegdist(x, "bray")), sub-diagonal means.
  chooseindex(form, 4);
  const double bray[] = {1, 0.66929342135946146, 0.75159579368526341, 0.71200980392156865};
  for (int L = 0; L <= 3; ++L) EXPECT_NEAR(form->r[L + 1], bray[L], 1e-13) << "lag " << L;
  form->plotCombo->setCurrentIndex(1);  // "Bars": one bar per lag, same values
  EXPECT_EQ(form->corrGrid->cells(1, 2), mainForm->myfloat(bray[1], 5, 2));

  // A user-supplied matrix of 7 rows and 3 columns is refused, and Tamura
  // fails on codes other than 1..4; the index stays chosen, and no results
  // of another index stay beside the message.
  for (int refused : {22, 21}) {
    chooseindex(form, refused);
    EXPECT_EQ(form->corrCombo->currentIndex(), refused);
    EXPECT_EQ(form->M, 0);
    EXPECT_EQ(form->corrGrid->rowcount(), 1);
    EXPECT_EQ(form->spectrumBox->graph, nullptr);
  }
  form->plotCombo->setCurrentIndex(0);  // nothing to draw
  chooseindex(form, 4);
  EXPECT_NEAR(form->r[2], bray[1], 1e-13);
  EXPECT_EQ(form->spectrumBox->graph, form->grc2.get());
  selectdata(0, 0, 7);
  execute(form);
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"User-supplied matrix must have at least as many columns as rows",
                                                 "Matrix contains unknown sequence codes",
                                                 "At least 2 rows and 2 columns required"}));
  EXPECT_EQ(form->M, 7);
  EXPECT_NEAR(form->r[2], bray[1], 1e-13);

  // A new selection on which the chosen index fails is held without
  // results; the index chosen next is computed on it.
  const Tmyarray* earlier = form->arr.get();
  chooseindex(form, 21);
  selectdata(0, 2, 6);
  execute(form);
  EXPECT_EQ(scope.dialogs.errors().last(), "Matrix contains unknown sequence codes");
  EXPECT_NE(form->arr.get(), earlier);
  EXPECT_EQ(form->M, 0);
  chooseindex(form, 0);
  EXPECT_EQ(form->M, 6);

  // "Tamura" is negated, so that larger means more similar.
  const QStringList bases[] = {{"1", "2", "3", "4"}, {"1", "2", "3", "3"}, {"2", "2", "4", "4"},
                               {"1", "4", "3", "2"}, {"3", "2", "1", "4"}, {"1", "1", "3", "4"}};
  for (int c = 0; c < 6; ++c) filldata(c, QStringLiteral("s%1").arg(c + 1), bases[c]);
  selectdata(0, 5, 4);
  execute(form);
  EXPECT_EQ(form->M, 4);
  chooseindex(form, 21);
  EXPECT_EQ(form->corrCombo->currentText(), "Tamura");
  TarrayDD tamura(5, 5);
  std::int32_t err = 0;
  disttamura(form->arr->arr, tamura, 4, 6, err);
  ASSERT_EQ(err, 0);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(form->cmat[i][j], -tamura[i][j]);
}

// The similarities and the series are computed on the window's task: while
// the run threads are held a new index returns with the results as they were
// and the window busy, and a failing index's message comes at the hand-back.
TEST_F(MantelcorrWindow, ComputesOnTheRun) {
  const QStringList columns[] = {{"3", "1", "2", "3"}, {"1", "5", "6", "5"}, {"4", "9", "5", "8"}};
  for (int c = 0; c < 3; ++c) filldata(c, QStringLiteral("v%1").arg(c + 1), columns[c]);
  selectdata(0, 2, 4);
  TmantelcorrForm* form = open();
  ASSERT_TRUE(form);
  ASSERT_EQ(form->M, 4);
  {
    test::Theldruns held;
    form->corrCombo->setCurrentIndex(form->corrCombo->findText(QStringLiteral("Tamura")));
    EXPECT_TRUE(form->busy->processing());
    EXPECT_EQ(form->M, 4);
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  }
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Matrix contains unknown sequence codes"});
  EXPECT_EQ(form->M, 0);
}

// Mahalanobis on three rows of three columns: the covariance matrix of three
// points is singular, and rounding left a pivot that passed for a number
// (NAN at lag 1 and in the spectrum, without a word). It is refused: the
// index stays chosen and no numbers of the Euclidean run stay beside the
// message.
TEST_F(MantelcorrWindow, MahalanobisOfThreePointsIsRefused) {
  const QStringList columns[] = {{"0.4", "1.6", "3.7"}, {"1.2", "2.2", "2.3"}, {"3.9", "4.9", "4.9"}};
  for (int c = 0; c < 3; ++c) filldata(c, QStringLiteral("v%1").arg(c + 1), columns[c]);
  selectdata(0, 2, 3);
  auto* form = open();
  ASSERT_TRUE(form && form->isVisible());
  const double euclidean = form->r[2];
  ASSERT_TRUE(std::isfinite(euclidean));
  chooseindex(form, form->corrCombo->findText(QStringLiteral("Mahalanobis")));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Error in Gauss - ill conditioned matrix"});
  EXPECT_EQ(form->corrCombo->currentText(), "Mahalanobis");
  EXPECT_EQ(form->M, 0);
  EXPECT_EQ(form->corrGrid->rowcount(), 1);
}

}  // namespace
}  // namespace vemra
