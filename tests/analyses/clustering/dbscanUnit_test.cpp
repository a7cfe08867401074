#include <QClipboard>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/clustering/dbscanUnit.h>
#include <graph/paintbox.h>
#include <kit/distancecombo.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "clusterwindows.h"

namespace vemra {
namespace {

using test::mat1;

class DbscanWindow : public test::ClusterWindowTest {
 protected:
  TdbscanForm* run() { return open<TdbscanForm>("MenuItemDBSCANClick"); }
};

// The presets: MinPts min(2 x 2 columns, 15 div 4) = 3 within 3..15,
// epsilon 0.1 x the largest distance (rows 3 and 13: sqrt(81 + 0.25));
// "Compute" then labels the rows as scikit-learn does (dbscan_test).
TEST_F(DbscanWindow, PresetsThenClustersNoiseAndKDistances) {
  fillrows(test::clustertable());
  TdbscanForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "DBSCAN clustering");
  EXPECT_EQ(form->minptsNumber->value(), 3);
  EXPECT_EQ(form->minptsNumber->maximum(), 15);
  EXPECT_NEAR(form->epsilonNumberBox->value(), 0.1 * std::sqrt(81.25), 1e-6);
  EXPECT_EQ(form->clustersLabel->text(), "-");
  EXPECT_EQ(form->dbscanGrid->rowcount(), 1);  // waits for "Compute", and says so
  const auto* gridview = qobject_cast<const QWidget*>(form->dbscanGrid->parent());
  EXPECT_EQ(shownhint(gridview), "Set the options and press Compute");

  form->epsilonNumberBox->setValue(1.2);
  press(form->computeButton);
  EXPECT_EQ(form->clustersLabel->text(), "3");
  EXPECT_EQ(form->noiseLabel->text(), "3");
  QCoreApplication::processEvents();
  EXPECT_EQ(shownhint(gridview), "");
  const Tgrid& g = *form->dbscanGrid;
  EXPECT_EQ(QStringList({g.cells(0, 0), g.cells(1, 0), g.cells(0, 8), g.cells(1, 8), g.cells(1, 11)}),
            (QStringList{"Item", "Cluster", "r8", "-1", "3"}));
  EXPECT_EQ(g.fixedcols(), 0);
  EXPECT_EQ(g.colwidth(1), 150);

  grcontext& k = *form->grc1;
  EXPECT_EQ(k.xlabeltext, "K-distance rank");
  EXPECT_EQ(k.ylabeltext, "K-distance");
  // The nearest-row distances from 1 to 15, exactly the extent of the line.
  EXPECT_EQ(k.xscalestart, 1.0);
  EXPECT_EQ(k.xscaleend, 15.0);
  EXPECT_EQ(k.yscalestart, form->kdistvec[1]);
  EXPECT_NEAR(k.yscaleend, 1.78044938, 1e-8);
  EXPECT_FALSE(form->kdistBox->panzoom);
  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->kdistBox->bitmap.size());
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"dbscan.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// A new index presets epsilon again; a build that fails says so (epsilon
// then 0) and a "Compute" that fails changes nothing; a new selection
// clears the results of the last.
TEST_F(DbscanWindow, IndexChangesFailuresAndNewSelections) {
  fillrows(mat1(3, 2, {1, 0, 2, 1, 4, 5}));
  TdbscanForm* form = run();
  press(form->computeButton);
  const QString grid = gridtotext(*form->dbscanGrid);
  EXPECT_EQ(form->minptsNumber->maximum(), 3);  // at least its minimum
  // The options the clustering reads stay put while it runs; an index set
  // meanwhile all the same presets epsilon once it has ended.
  form->computeButton->click();
  EXPECT_TRUE(form->busy->processing());
  for (QWidget* option : std::initializer_list<QWidget*>{form->corrCombo, form->epsilonNumberBox, form->minptsNumber})
    EXPECT_FALSE(option->isEnabled()) << option->metaObject()->className();
  form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::braycurtis));
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_NEAR(form->epsilonNumberBox->value(), 0.08, 1e-12);  // rows 1 and 3: 8 / 10
  EXPECT_TRUE(form->corrCombo->isEnabled());
  sheet1()->setcell(firstdatacol + 1, firstdatarow, QStringLiteral("?"));
  sheet1()->setcell(firstdatacol, firstdatarow + 1, QStringLiteral("?"));
  form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::euclidean));
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(scope.dialogs.shown().empty());  // still the selection held
  run();
  EXPECT_EQ(form->epsilonNumberBox->value(), 0.0);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Matrix contains pairs of rows with no common known values"});
  EXPECT_EQ(form->dbscanGrid->rowcount(), 1);
  EXPECT_EQ(form->clustersLabel->text(), "-");
  press(form->computeButton);
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  EXPECT_EQ(form->dbscanGrid->rowcount(), 1);
  EXPECT_NE(grid, gridtotext(*form->dbscanGrid));
}

// The preset epsilon reaches the clustering as computed, not as the box
// shows it with six decimals: the same three clusters and three noise rows
// in every unit, where 1.3788763e-6 read as 0.000001 left every row noise at
// 1E-6, and 1.3788763e-10 as 0 at 1E-10 (the clustering by hand in Python,
// the loop of dbscan.h over math.dist: labels 1 1 1 1 2 2 2 2 3 3 3 -1 -1 -1).
// A value set in the box afterwards is read from it.
TEST_F(DbscanWindow, ThePresetEpsilonIsTheSameInEveryUnit) {
  const std::vector<double> points = {0,   0,   1.2, 0.3, 0.4, 1.2, 1.5, 1.4, 6,   2,   7.1, 2.5, 6.3, 3.2,
                                      7.4, 3.6, 4,   8,   4.1, 9.2, 5.2, 8.6, 9.8, 9.7, 2.6, 5.1, 9.1, 0.2};
  for (const double unit : {1.0, 1e-6, 1e-10}) {
    TarrayDD scaled(15, 3);
    for (std::size_t k = 0; k < points.size(); ++k) scaled[k / 2 + 1][k % 2 + 1] = points[k] * unit;
    fillrows(scaled);
    TdbscanForm* form = run();
    press(form->computeButton);
    EXPECT_EQ(form->clustersLabel->text(), "3") << unit;
    EXPECT_EQ(form->noiseLabel->text(), "3") << unit;
    const Tgrid& g = *form->dbscanGrid;
    QStringList labels;
    for (int r = 1; r <= 14; ++r) labels << g.cells(1, r);
    EXPECT_EQ(labels.join(' '), "1 1 1 1 2 2 2 2 3 3 3 -1 -1 -1") << unit;
  }
  // 0.000001, far beyond the distances at 1E-10: one cluster of all rows.
  TdbscanForm* form = run();
  form->epsilonNumberBox->setValue(0.000001);
  press(form->computeButton);
  EXPECT_EQ(form->clustersLabel->text(), "1");
  EXPECT_EQ(form->noiseLabel->text(), "0");
}

// "Epsilon:" holds at most 1000, the preset of a tenth of a largest
// distance of 50000 included.
TEST_F(DbscanWindow, EpsilonIsCappedAt1000) {
  fillrows(mat1(3, 2, {0, 0, 30000, 40000, 1, 1}));
  TdbscanForm* form = run();
  EXPECT_EQ(form->epsilonNumberBox->value(), 1000.0);
  EXPECT_EQ(form->runepsilon, 1000.0);
  form->epsilonNumberBox->setValue(2500);
  EXPECT_EQ(form->epsilonNumberBox->value(), 1000.0);
}

}  // namespace
}  // namespace vemra
