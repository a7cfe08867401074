#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/ordination/nmdsUnit.h>
#include <graph/paintbox.h>
#include <kit/commands.h>
#include <kit/distancecombo.h>
#include <kit/persona.h>
#include <kit/windowkit.h>
#include <numerics/runtimerandom.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <sheet/sheetlayout.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {

class NmdsWindow : public test::ProgramTest {
 protected:
  // An environmental column "depth", then three data columns over eight rows
  // (all 1 with identical).
  void filleight(bool identical = false) {
    filldata(0, "depth", {"1", "2", "3", "4", "5", "6", "7", "8"});
    const QStringList columns[3] = {{"1", "3", "6", "2", "5", "0", "4", "7"},
                                    {"5", "1", "2", "2", "5", "3", "0", "6"},
                                    {"2", "4", "2", "7", "1", "3", "5", "0"}};
    for (int c = 0; c < 3; ++c)
      filldata(c + 1, QStringLiteral("c%1").arg(c + 1), identical ? QStringList(8, QStringLiteral("1")) : columns[c]);
  }
  TnmdsForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemNMDSClick")));
    return existingform<TnmdsForm>(mainForm);
  }
  // "Compute", and the window once the run has ended.
  static void compute(TnmdsForm* form) {
    form->recomputeButton->click();
    finish(form);
  }
  static void finish(TnmdsForm* form) {
    ASSERT_TRUE(QTest::qWaitFor([form] { return !form->busy->processing(); }, 600000));
  }
  // The objects of a kind in the graph.
  static int count(const grcontext& g, otype kind) {
    int n = 0;
    for (const grobject& o : g.grobjects) n += o.otyp == kind;
    return n;
  }
  test::TdialogScope scope;
};

TEST_F(NmdsWindow, ComputeFillsEveryTabFromTheStoredResult) {
  filleight();
  selectdata(0, 3, 8);
  TnmdsForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Non-metric Multidimensional Scaling");
  EXPECT_FALSE(form->computed);
  EXPECT_FALSE(form->dataCombo->isEnabled());
  EXPECT_EQ(form->scoresGrid->rowcount(), 1);

  setruntimeseed(7);
  form->envirNumber->setValue(1);
  form->dim3DRadio->setChecked(true);
  compute(form);
  ASSERT_TRUE(form->computed);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_EQ(form->result.dims, 3);
  EXPECT_EQ(form->result.P, 3);
  EXPECT_TRUE(form->dataCombo->isEnabled());
  EXPECT_TRUE(form->axesGroup->isEnabled());
  EXPECT_FALSE(form->R2Label3->isHidden());
  EXPECT_EQ(form->stressLabel->text(), mainForm->myfloat(form->result.beststress, 4, 2));

  const Tgrid& g = *form->scoresGrid;
  EXPECT_EQ(QStringList({g.cells(0, 0), g.cells(1, 0), g.cells(3, 0)}), (QStringList{"Name", "Axis 1", "Axis 3"}));
  EXPECT_EQ(g.rowcount(), 9);
  form->dataCombo->setCurrentIndex(1);
  EXPECT_EQ(g.rowcount(), 4);
  EXPECT_EQ(g.cells(0, 1), "c1");
  form->dataCombo->setCurrentIndex(2);
  EXPECT_EQ(g.rowcount(), 2);
  EXPECT_EQ(g.cells(0, 1), "depth");

  // Switching to "2D" changes no display of the stored 3D result.
  form->dim2DRadio->setChecked(true);
  form->ax23Radio->setChecked(true);
  EXPECT_EQ(form->grc->xlabeltext, "Coordinate 2");
  form->speciesCheck->setChecked(true);
  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(g));

  // A 2D result: the "Plot axes" group off at "1+2", no third R².
  compute(form);
  EXPECT_EQ(form->result.dims, 2);
  EXPECT_FALSE(form->axesGroup->isEnabled());
  EXPECT_TRUE(form->ax12Radio->isChecked());
  EXPECT_TRUE(form->R2Label3->isHidden());
  EXPECT_EQ(form->grc->xlabeltext, "Coordinate 1");
}

// "Graph settings" is there for the plot in front from the first Compute on,
// without the user having to choose another tab and come back.
TEST_F(NmdsWindow, GraphSettingsFollowsThePlotInFront) {
  filleight();
  selectdata(1, 3, 8);
  TnmdsForm* form = run();
  ASSERT_TRUE(form);
  ASSERT_EQ(form->results->currentIndex(), 0);  // "Scatter plot"
  compute(form);
  ASSERT_TRUE(form->computed);
  EXPECT_TRUE(form->buttons->graphButton->isEnabled());
  const bool plotted[] = {true, false, true, false};  // Scatter plot, Scores, Shepard plot, Variance
  for (int tab : {1, 2, 3, 0}) {
    form->results->setCurrentIndex(tab);
    EXPECT_EQ(form->buttons->graphButton->isEnabled(), plotted[tab]) << tab;
  }
}

// "Compute" hands the run to a background task and returns at once, with
// "Stop" shown and the options the run reads disabled until it ends; Stop
// then keeps the results, the tables and the picture shown.
TEST_F(NmdsWindow, ComputeReturnsAtOnceAndStopKeepsTheEarlierResults) {
  filleight();
  selectdata(0, 3, 8);
  TnmdsForm* form = run();
  ASSERT_TRUE(form);
  compute(form);
  ASSERT_TRUE(form->computed);
  const double stress = form->result.beststress;
  const QString scores = gridtotext(*form->scoresGrid), stresstext = form->stressLabel->text();
  const std::size_t objects = form->grc->grobjects.size();
  form->dim3DRadio->setChecked(true);
  form->recomputeButton->click();
  EXPECT_TRUE(form->busy->processing());
  EXPECT_TRUE(form->busy->stopButton->isVisible());
  const QWidget* options[] = {form->corrCombo, form->dim2DRadio, form->dim3DRadio, form->envirNumber,
                              form->recomputeButton};
  for (const QWidget* w : options) EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
  form->busy->stopButton->click();
  finish(form);
  for (const QWidget* w : options) EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
  EXPECT_EQ(form->result.dims, 2);
  EXPECT_EQ(form->result.beststress, stress);
  EXPECT_EQ(gridtotext(*form->scoresGrid), scores);
  EXPECT_EQ(form->stressLabel->text(), stresstext);
  EXPECT_EQ(form->grc->grobjects.size(), objects);
  EXPECT_TRUE(scope.dialogs.shown().empty());

  // The command again during the run brings the window to the front and
  // leaves the run and the selection as they are.
  form->recomputeButton->click();
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemNMDSClick")));
  EXPECT_TRUE(form->busy->processing());
  finish(form);
  EXPECT_EQ(form->result.dims, 3);
  EXPECT_TRUE(form->computed);
}

// The Shepard plot shows each pair as a black dot while the dots can be told
// apart, and their density in cells beyond (here 7140 pairs).
TEST_F(NmdsWindow, ShepardPlotShowsDotsOrTheirDensity) {
  const struct {
    int rows;
    int dots, matrices;
  } cases[] = {{8, 28, 0}, {120, 0, 1}};
  for (const auto& c : cases) {
    fillgenerated(0, "x", c.rows, [](int i) { return std::sin(0.37 * i) + 0.01 * i; });
    fillgenerated(1, "y", c.rows, [](int i) { return std::cos(1.3 * i); });
    selectdata(0, 1, c.rows);
    TnmdsForm* form = run();
    ASSERT_TRUE(form);
    compute(form);
    ASSERT_TRUE(form->computed);
    const grcontext& g = *form->grc2;
    EXPECT_EQ(count(g, otype::Dot), c.dots) << c.rows;
    EXPECT_EQ(count(g, otype::Matrix), c.matrices) << c.rows;
    EXPECT_EQ(g.colorscale, c.matrices == 1) << c.rows;
    EXPECT_EQ(g.xscalestart, 1) << c.rows;
    EXPECT_EQ(g.yscaleend, c.rows * (c.rows - 1) / 2) << c.rows;
  }
}

TEST_F(NmdsWindow, RefusalsFailuresAndANewSelection) {
  filleight();
  selectdata(0, 2, 8);
  TnmdsForm* form = run();
  ASSERT_TRUE(form);
  form->envirNumber->setValue(2);
  form->recomputeButton->click();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 2 rows and 4 columns required"});
  EXPECT_FALSE(form->computed);

  form->envirNumber->setValue(0);
  compute(form);
  ASSERT_TRUE(form->computed);
  const double stress = form->result.beststress;
  // Eight rows of three columns are no square matrix: the results stay.
  form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::usersimilarity));
  compute(form);
  EXPECT_EQ(scope.dialogs.errors().last(), "User-supplied matrix must have at least as many columns as rows");
  EXPECT_TRUE(form->computed);
  EXPECT_EQ(form->result.beststress, stress);
  EXPECT_TRUE(form->dataCombo->isEnabled());
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());

  // Two rows: one pair, whose distance no axis can correlate with.
  selectdata(0, 2, 2);
  run();
  compute(form);
  ASSERT_TRUE(form->computed);
  EXPECT_EQ(form->R2Label1->text(), "N/A");
  EXPECT_EQ(form->R2Label2->text(), "N/A");

  // A new selection clears the results.
  selectdata(0, 3, 8);
  run();
  EXPECT_FALSE(form->computed);
  EXPECT_FALSE(form->dataCombo->isEnabled());
  EXPECT_EQ(form->scoresGrid->rowcount(), 1);
  EXPECT_EQ(form->arr->numcolumns, 4);
}

// Identical rows: one message, no results, the window closes.
TEST_F(NmdsWindow, IdenticalRowsGiveOneMessageAndNoResults) {
  filleight(true);
  selectdata(1, 3, 8);
  TnmdsForm* form = run();
  ASSERT_TRUE(form);
  compute(form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"All points coincide"});
  EXPECT_FALSE(form->computed);
  EXPECT_TRUE(form->close());
}

TEST_F(NmdsWindow, PersonaStressBandsIncludeTheirUpperBound) {
  const struct {
    double stress;
    const char* verdict;
  } cases[] = {{0.25, "This is bad."}, {0.2, "This is OK but not great."}, {0.15, "This is good."},
               {0.1, "This is almost ideal."}, {0, "This is almost ideal."}};
  for (const auto& c : cases) {
    const QString note = nmdsnote(c.stress);
    EXPECT_TRUE(note.startsWith("<i>Oltra says:</i> The stress value is ")) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral(". ") + c.verdict)) << c.stress;
  }
}

}  // namespace
}  // namespace vemra
