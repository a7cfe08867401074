#include <QComboBox>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/timeseries/mantelcorrUnit.h>
#include <graph/grcontext.h>
#include <graph/paintbox.h>
#include <kit/commands.h>
#include <kit/distancecombo.h>
#include <numerics/distances.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {

class MantelcorrWindow : public test::ProgramTest {
 protected:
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
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMantelcorrClick")));
  auto* form = existingform<TmantelcorrForm>(mainForm);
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
  form->corrCombo->setCurrentIndex(4);
  const double bray[] = {1, 0.66929342135946146, 0.75159579368526341, 0.71200980392156865};
  for (int L = 0; L <= 3; ++L) EXPECT_NEAR(form->r[L + 1], bray[L], 1e-13) << "lag " << L;
  form->plotCombo->setCurrentIndex(1);  // "Bars": one bar per lag, same values
  EXPECT_EQ(form->corrGrid->cells(1, 2), mainForm->myfloat(bray[1], 5, 2));

  // A user-supplied matrix of 7 rows and 3 columns is refused, and Tamura
  // fails on codes other than 1..4; the index stays chosen, and no results
  // of another index stay beside the message.
  for (int refused : {22, 21}) {
    form->corrCombo->setCurrentIndex(refused);
    EXPECT_EQ(form->corrCombo->currentIndex(), refused);
    EXPECT_EQ(form->M, 0);
    EXPECT_EQ(form->corrGrid->rowcount(), 1);
    EXPECT_EQ(form->spectrumBox->graph, nullptr);
  }
  form->plotCombo->setCurrentIndex(0);  // nothing to draw
  form->corrCombo->setCurrentIndex(4);
  EXPECT_NEAR(form->r[2], bray[1], 1e-13);
  EXPECT_EQ(form->spectrumBox->graph, form->grc2.get());
  selectdata(0, 0, 7);
  form->execute();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"User-supplied matrix must have at least as many columns as rows",
                                                 "Matrix contains unknown sequence codes",
                                                 "At least 2 rows and 2 columns required"}));
  EXPECT_EQ(form->M, 7);
  EXPECT_NEAR(form->r[2], bray[1], 1e-13);

  // A new selection on which the chosen index fails is held without
  // results; the index chosen next is computed on it.
  const Tmyarray* earlier = form->arr.get();
  form->corrCombo->setCurrentIndex(21);
  selectdata(0, 2, 6);
  form->execute();
  EXPECT_EQ(scope.dialogs.errors().last(), "Matrix contains unknown sequence codes");
  EXPECT_NE(form->arr.get(), earlier);
  EXPECT_EQ(form->M, 0);
  form->corrCombo->setCurrentIndex(0);
  EXPECT_EQ(form->M, 6);

  // "Tamura" is negated, so that larger means more similar.
  const QStringList bases[] = {{"1", "2", "3", "4"}, {"1", "2", "3", "3"}, {"2", "2", "4", "4"},
                               {"1", "4", "3", "2"}, {"3", "2", "1", "4"}, {"1", "1", "3", "4"}};
  for (int c = 0; c < 6; ++c) filldata(c, QStringLiteral("s%1").arg(c + 1), bases[c]);
  selectdata(0, 5, 4);
  form->execute();
  EXPECT_EQ(form->M, 4);
  form->corrCombo->setCurrentIndex(21);
  EXPECT_EQ(form->corrCombo->currentText(), "Tamura");
  TarrayDD tamura(5, 5);
  std::int32_t err = 0;
  disttamura(form->arr->arr, tamura, 4, 6, err);
  ASSERT_EQ(err, 0);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(form->cmat[i][j], -tamura[i][j]);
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
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMantelcorrClick")));
  auto* form = existingform<TmantelcorrForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  const double euclidean = form->r[2];
  ASSERT_TRUE(std::isfinite(euclidean));
  form->corrCombo->setCurrentIndex(form->corrCombo->findText(QStringLiteral("Mahalanobis")));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Error in Gauss - ill conditioned matrix"});
  EXPECT_EQ(form->corrCombo->currentText(), "Mahalanobis");
  EXPECT_EQ(form->M, 0);
  EXPECT_EQ(form->corrGrid->rowcount(), 1);
}

}  // namespace
}  // namespace vemra
