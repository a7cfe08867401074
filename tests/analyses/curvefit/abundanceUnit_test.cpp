#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/curvefit/abundanceUnit.h>
#include <kit/commands.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class AbundanceWindow : public test::ProgramTest {
 protected:
  // Runs the window's command and waits for the run it starts.
  static bool run() { return runcommand(QStringLiteral("MenuItemAbundanceClick")) && test::finishwork(20000); }
  test::TdialogScope scope;
};

bool allfinite(const grcontext& g) {
  return std::isfinite(g.xscalestart) && std::isfinite(g.xscaleend) && std::isfinite(g.yscalestart) &&
         std::isfinite(g.yscaleend);
}

TEST_F(AbundanceWindow, OneSampleFillsLabelsGridAndPlot) {
  filldata(0, "plot A", {"120", "60", "0", "35", "20", "", "12", "8", "5", "3", "2", "1", "1"});
  selectdata(0, 0, 13);
  ASSERT_TRUE(run());
  auto* form = existingform<TabundanceForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Abundance distribution models");
  EXPECT_EQ(form->sampleCombo->count(), 1);
  EXPECT_EQ(form->sampleCombo->itemText(0), "plot A");
  // The geometric series of the eleven species (k from lm, see abundance_test).
  EXPECT_EQ(form->firstParamLabel->text(), "k: " + mainForm->myfloat(0.3855394, 4, 2));
  EXPECT_TRUE(form->chiSquareLabel->text().startsWith("chi^2: "));
  EXPECT_EQ(form->pSameLabel->text(), "p(same): " + mainForm->myfloat(0.3562103, 4, 2));
  Tgrid& g = *form->abundGrid;
  EXPECT_EQ(g.colcount(), 3);
  EXPECT_EQ(g.rowcount(), 12);
  EXPECT_EQ(g.cells(1, 0), "Abundance");
  EXPECT_EQ(g.cells(1, 1), mainForm->myfloat(120, 5, 2));
  ASSERT_TRUE(form->frame.grc);
  EXPECT_EQ(form->frame.grc->xlabeltext, "Rank");
  EXPECT_EQ(form->frame.grc->xscaleend, 12);

  form->logCheck->setChecked(true);
  EXPECT_EQ(g.cells(1, 0), "Log abund.");
  EXPECT_EQ(g.cells(1, 1), mainForm->myfloat(std::log10(120.0), 5, 2));
  EXPECT_EQ(form->frame.grc->ylabeltext, "log Abundance");

  form->modelCombo->setCurrentIndex(3);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(g.rowcount(), 17);
  EXPECT_EQ(g.cells(0, 0), "Octave");
  EXPECT_TRUE(form->firstParamLabel->text().startsWith("Mean:     "));
  EXPECT_EQ(form->frame.grc->xscaleend, 17);
  EXPECT_EQ(form->frame.grc->mintick, 9);
  // Eleven species spread over seven octaves: too few reach an expected 2.
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Error in chi-square - too few bins"});
  EXPECT_EQ(form->chiSquareLabel->text(), "chi^2: -");
}

TEST_F(AbundanceWindow, SeveralSamplesRefusalsAndFailingModels) {
  filldata(0, "a", {"5", "5", "5", "5"});
  filldata(1, "b", {"30", "12", "4", "1"});
  filldata(2, "c", {"1", "1", "1", "1"});
  selectdata(0, 2, 4);
  ASSERT_TRUE(run());
  auto* form = existingform<TabundanceForm>(mainForm);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->sampleCombo->count(), 4);
  EXPECT_EQ(form->sampleCombo->itemText(0), "All");
  // Two samples of equal abundances fail the geometric series: the drawing
  // says so once.
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero variance on Y"});
  ASSERT_TRUE(form->frame.grc);
  EXPECT_TRUE(form->frame.grc->legend);
  EXPECT_EQ(form->frame.grc->legendstringlist, (QStringList{"a", "b", "c"}));
  EXPECT_TRUE(form->firstParamLabel->text().isEmpty());
  EXPECT_EQ(form->abundGrid->cells(3, 0), "Rank");
  EXPECT_TRUE(form->abundGrid->cells(0, 0).isEmpty());

  // The log series of ten singletons, in the log view: everything finite.
  // The model is read by the fits and waits for them; the sample chosen
  // while they run shows the fits held at once, and stays chosen when the
  // new fits come.
  form->logCheck->setChecked(true);
  form->modelCombo->setCurrentIndex(1);
  EXPECT_FALSE(form->modelCombo->isEnabled());
  EXPECT_TRUE(form->sampleCombo->isEnabled());
  form->sampleCombo->setCurrentIndex(3);
  EXPECT_EQ(form->frame.grc->title, "c");
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->sampleCombo->currentIndex(), 3);
  EXPECT_EQ(form->frame.grc->title, "c");
  EXPECT_TRUE(form->firstParamLabel->text().startsWith("alpha: "));
  EXPECT_TRUE(allfinite(*form->frame.grc));

  // Log-normal of equal abundances: not estimable.
  form->sampleCombo->setCurrentIndex(1);
  form->modelCombo->setCurrentIndex(3);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->firstParamLabel->text(), "Mean:     -");
  EXPECT_EQ(form->pSameLabel->text(), "p(same): -");

  // A refused selection keeps the samples.
  scope.dialogs.clear();
  filldata(3, "d", {"7", "0", "", "0"});
  selectdata(3, 3, 4);
  ASSERT_TRUE(run());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"More than one positive value must be given in each column"});
  EXPECT_EQ(form->sampleCombo->count(), 4);
  EXPECT_EQ(form->columns->numcolumns, 3);
}

}  // namespace
}  // namespace vemra
