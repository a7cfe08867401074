/*
 * Drives the species packing window from menu command to results, using columns typed into the
 * data sheet. Each run reads the current selection, its first column as the gradient and the
 * others as taxa, and the checks then read the form's grid, plot context and hint. The form found
 * after the first run serves the later ones, so they also show what a new selection replaces and
 * what a refused one leaves alone.
 */
#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

#include <analyses/curvefit/gausspackingUnit.h>
#include <graph/paintbox.h>
#include <kit/commands.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class SpeciespackWindow : public test::ProgramTest {
 protected:
  // Runs the window's command and waits for the run it starts.
  static bool run() { return runcommand(QStringLiteral("MenuItemSpeciespackClick")) && test::finishwork(20000); }
  test::TdialogScope scope;
};

TEST_F(SpeciespackWindow, FitsTaxaDrawsAndKeepsTheSelectionOnRefusal) {
  filldata(0, "depth", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  filldata(1, "Taxon A", {"0", "1", "3", "8", "12", "10", "6", "2", "1", "0"});
  filldata(2, "Taxon B", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  selectdata(0, 2, 10);
  ASSERT_TRUE(run());
  auto* form = existingform<TspeciespackForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Species packing (Gaussian)");
  // Two taxa give three entries: one precedes them, so index 1 is Taxon A.
  EXPECT_EQ(form->taxaCombo->count(), 3);
  Tgrid& g = *form->parameterGrid;
  EXPECT_EQ(g.colcount(), 3);
  EXPECT_EQ(g.cells(0, 4), "R^2");
  EXPECT_EQ(g.cells(1, 0), "Taxon A");
  // SciPy curve_fit optimum (see gausspacking_test).
  EXPECT_EQ(g.cells(1, 1), mainForm->myfloat(5.284002142954805, 5, 2));
  // Taxon B is zero throughout, so it gets a maximum of 0 without a fit, and its R^2, having no
  // variation to explain, reads NA.
  EXPECT_EQ(g.cells(2, 3), mainForm->myfloat(0, 5, 2));
  EXPECT_EQ(g.cells(2, 4), "NA");
  grcontext& gr = *form->frame.grc;
  EXPECT_EQ(gr.xlabeltext, "depth");
  EXPECT_EQ(gr.ylabeltext, "Abundance");
  EXPECT_TRUE(gr.legend);
  EXPECT_EQ(gr.legendstringlist, (QStringList{"Taxon A", "Taxon B"}));
  form->taxaCombo->setCurrentIndex(1);
  EXPECT_EQ(gr.title, "Taxon A");
  form->flipCheck->setChecked(true);
  EXPECT_TRUE(gr.flipaxes);

  // A new gradient in the open window brings its own axis title.
  filldata(3, "altitude", {"100", "200", "300", "400", "500", "600", "700", "800", "900", "1000"});
  filldata(4, "Taxon C", {"0", "1", "3", "8", "12", "10", "6", "2", "1", "0"});
  selectdata(3, 4, 10);
  ASSERT_TRUE(run());
  EXPECT_EQ(form->frame.grc->xlabeltext, "altitude");
  EXPECT_EQ(g.colcount(), 2);

  // Column 4 alone is a gradient without taxa. The command still runs, so run() holds true, and
  // the refusal shows only in the error list while the altitude and Taxon C selection stays.
  selectdata(4, 4, 10);
  ASSERT_TRUE(run());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least two columns required"});
  EXPECT_EQ(form->arr->numcolumns, 2);
  EXPECT_EQ(form->taxaCombo->itemText(1), "Taxon C");
}

// A gradient of one value leaves the curves without a width: the plot says
// so instead of showing an empty frame.
TEST_F(SpeciespackWindow, AGradientOfOneValueSaysWhyNoCurveShows) {
  filldata(0, "depth", {"4", "4", "4"});
  filldata(1, "Taxon A", {"1", "3", "2"});
  selectdata(0, 1, 3);
  ASSERT_TRUE(run());
  auto* form = existingform<TspeciespackForm>(mainForm);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->frame.plotBox->hint, "No spread in the gradient");
  // The selection still covers these cells, so refilling them is enough before the next run.
  filldata(0, "depth", {"0.3", "0.30000000000000004", "0.3"});  // 0.1 + 0.2 in the middle
  ASSERT_TRUE(run());
  EXPECT_EQ(form->frame.plotBox->hint, "No spread in the gradient");
  // A real spread, 1 to 9, must clear the hint left by the previous run.
  filldata(0, "depth", {"1", "4", "9"});
  ASSERT_TRUE(run());
  EXPECT_TRUE(form->frame.plotBox->hint.isEmpty());
}

}  // namespace
}  // namespace vemra
