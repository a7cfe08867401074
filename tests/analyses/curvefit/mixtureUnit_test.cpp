/*
 * Drives the mixture analysis window through its menu command, from values in the data sheet to
 * the labels, grids and plot it shows. The tests fill columns, select them and run the command,
 * then find the window with existingform. The fit runs on after the command returns, so fitted
 * results are read only after test::finishwork. Error messages gather in scope.dialogs and are
 * compared as whole lists, which also catches an extra one.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/curvefit/mixtureUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/grcontext.h>
#include <graph/paintbox.h>
#include <numerics/runtimerandom.h>
#include <platform/findform.h>
#include <platform/grid.h>
#include <plots/histogramcontrols.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class MixtureWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
};

// The polylines of the plot (the group curves).
int mixturecurves(const grcontext& g) {
  int n = 0;
  // The comparison adds 1 or 0, so n counts the polylines and passes over objects of other types.
  for (const grobject& o : g.grobjects) n += o.otyp == otype::Polyline;
  return n;
}

TEST_F(MixtureWindow, FitsTwoClustersAndRedrawsWithTheHistogram) {
  // Ten values near 2, fourteen near 10 and a missing last row: 24 values enter the fit.
  filldata(0, "length", {"1.6", "1.8", "1.9", "2.0", "2.0", "2.1", "2.2", "2.4", "2.5", "1.7", "9.0", "9.5", "9.8",
                         "10.0", "10.1", "10.3", "10.4", "10.6", "11.0", "11.2", "9.9", "10.2", "10.5", "10.0", "?"});
  selectdata(0, 0, 25);
  // The fit draws on the runtime generator, so a fixed seed makes the run repeatable.
  setruntimeseed(17);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMixtureClick")));
  ASSERT_TRUE(test::finishwork(60000));
  auto* form = existingform<TmixtureForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Mixture analysis");
  Tgrid& groups = *form->groupGrid;
  // A header row and one row for each of two groups.
  EXPECT_EQ(groups.rowcount(), 3);
  EXPECT_EQ(groups.cells(1, 0), "Prob");
  EXPECT_EQ(groups.cells(3, 0), "Stdev");
  Tgrid& assign = *form->assignmentGrid;
  EXPECT_EQ(assign.rowcount(), 25);
  EXPECT_EQ(assign.cells(3, 0), "Max group");
  // Grid row 0 is the header while rownames counts from 0, so the 24th value has grid row 24 and
  // name 23.
  EXPECT_EQ(assign.cells(0, 24), form->columns->rownames.value(23));
  // Row 1 (1.6) and row 24 (10.0) lie in different groups.
  EXPECT_NE(assign.cells(3, 1), assign.cells(3, 24));
  EXPECT_FALSE(form->lhoodLabel->text().isEmpty());
  ASSERT_TRUE(form->frame.grc);
  EXPECT_EQ(form->frame.grc->ylabeltext, "Frequency");
  EXPECT_EQ(mixturecurves(*form->frame.grc), 2);
  EXPECT_EQ(form->histogram->binsSpin->value(), form->histogram->numbins);

  // New bins redraw the plot at once, without finishwork. The count must stay at 2: the curves are
  // neither lost nor drawn twice.
  form->histogram->binsSpin->setValue(20);
  form->histogram->startEdit->setText(mainForm->myfloat(0, 4, 2));
  EXPECT_EQ(form->histogram->startbin, 0);
  EXPECT_EQ(mixturecurves(*form->frame.grc), 2);

  // A change of model starts a new fit, hence the second wait.
  form->modelCombo->setCurrentIndex(3);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(groups.cells(2, 0), "Mean ln");
  EXPECT_EQ(groups.cells(3, 0), "Stdev ln");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(MixtureWindow, RefusalsAndFailedFits) {
  filldata(1, "few", {"1", "2", "3", "4"});
  TmixtureForm* form = nullptr;
  // Values equal within rounding (0.3 beside 0.1 + 0.2) as equal values.
  for (const QStringList& same : {QStringList{"4", "4", "4", "4", "4"},
                                  QStringList{"0.3", "0.30000000000000004", "0.3", "0.30000000000000004", "0.3"}}) {
    SCOPED_TRACE(same[1].toStdString());
    // Without this the second pass would also see the first pass's message.
    scope.dialogs.clear();
    filldata(0, "same", same);
    selectdata(0, 0, 5);
    ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMixtureClick")));
    ASSERT_TRUE(test::finishwork(60000));
    form = existingform<TmixtureForm>(mainForm);
    ASSERT_TRUE(form);
    // One message for the command; the plot of equal values says why it is
    // empty (the histogram's own "No spread in data" box came second).
    EXPECT_EQ(scope.dialogs.errors(), QStringList{"Mixture analysis failed - distribution is too far from model"});
    EXPECT_EQ(form->frame.plotBox->hint, "No spread in data");
    EXPECT_EQ(form->lhoodLabel->text(), "-");
    EXPECT_EQ(form->akaLabel->text(), "-");
    EXPECT_EQ(form->groupGrid->rowcount(), 1);
  }

  scope.dialogs.clear();
  // Four values are one too few, as the five above were accepted; the next selection spans two
  // columns.
  selectdata(1, 1, 5);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMixtureClick")));
  selectdata(0, 1, 5);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMixtureClick")));
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"More than 4 values must be given", "One column must be selected"}));
  // Still the five values of the last loop pass: a refused command leaves the open window's data
  // alone.
  EXPECT_EQ(form->sample_size, 5);
}

TEST_F(MixtureWindow, CommandReturnsBusyAndTheFitArrivesAfter) {
  filldata(0, "length", {"1.6", "1.8", "1.9", "2.0", "2.1", "9.0", "9.5", "9.8", "10.0", "10.1"});
  selectdata(0, 0, 10);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMixtureClick")));
  auto* form = existingform<TmixtureForm>(mainForm);
  ASSERT_TRUE(form);
  // Nothing has waited for the fit yet, so the window is busy, its group control locked and its
  // sample size still 0.
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->groupSpin->isEnabled());
  EXPECT_EQ(form->sample_size, 0);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_FALSE(form->busy->processing());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->sample_size, 10);
  EXPECT_EQ(form->assignmentGrid->rowcount(), 11);
  EXPECT_TRUE(form->groupSpin->isEnabled());
}

}  // namespace
}  // namespace vemra
