#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <analyses/spatial/corrlengthUnit.h>
#include <analyses/spatial/kerneldens2dUnit.h>
#include <analyses/spatial/mstUnit.h>
#include <analyses/spatial/ripley.h>
#include <analyses/spatial/ripleyUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/grcontext.h>
#include <numerics/random.h>
#include <platform/alphacolors.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {

class PointpatternWindows : public test::ProgramTest {
 protected:
  // Seven points; the row "?" in x is skipped with its y. Each number
  // followed by `exponent` ("E-298": the points in another unit).
  void fillpoints(const QString& exponent = QString()) {
    const auto withexponent = [&exponent](QStringList cells) {
      for (QString& c : cells)
        if (c != "?") c += exponent;
      return cells;
    };
    filldata(0, "x", withexponent({"0.3", "2.5", "1.1", "?", "4", "3.3", "0.9", "2.2"}));
    filldata(1, "y", withexponent({"1.2", "0.4", "3.3", "9", "2.2", "3.9", "0.1", "2"}));
    selectdata(0, 1, 8);
  }
  // 3000 points spread over a square of side 100.
  void fillmanypoints() {
    fillgenerated(0, "x", 3000, [](int i) { return (i * 7919) % 3001 / 30.0; });
    fillgenerated(1, "y", 3000, [](int i) { return (i * 104729) % 2999 / 30.0; });
    selectdata(0, 1, 3000);
  }
  template <class T>
  T* run(const char* handler) {
    EXPECT_TRUE(runcommand(QString::fromLatin1(handler)));
    return existingform<T>(mainForm);
  }
  static void finish(Tbusystate* busy) {
    ASSERT_TRUE(QTest::qWaitFor([busy] { return !busy->processing(); }, 600000));
  }
  test::TdialogScope scope;
};

TEST_F(PointpatternWindows, RipleyRefusesToCloseWhileBusyAndKeepsItsPointsOnRefusals) {
  fillpoints();
  seedrandom(1);
  TripleyForm* form = run<TripleyForm>("MenuItemRipleyClick");
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->computeButton->isEnabled());
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  finish(form->busy);
  EXPECT_EQ(form->pattern.n, 7);
  EXPECT_EQ(form->areaEdit->text(), mainForm->myfloat(form->A, 6, 2));
  EXPECT_TRUE(form->frame.grc && form->frame.buttons->graphButton->isEnabled());
  EXPECT_EQ(form->frame.grc->ylabeltext, "L(d)-d");
  Tgrid& g = *form->curvesGrid;
  EXPECT_EQ(g.rowcount(), 101);
  EXPECT_EQ(g.cells(7, 0), "L(d) 97.5%");
  for (std::int32_t l = 1; l <= ripleybins; ++l) EXPECT_LE(form->kdlo[l], form->kdhi[l]);

  // A typed area scales K; an area of zero or less starts nothing.
  const double k100 = form->kd[100], A = form->A;
  form->areaEdit->setText(mainForm->myfloat(2 * A, 8, 2));
  form->compute();
  finish(form->busy);
  EXPECT_NEAR(form->kd[100], 2 * k100, 1e-6 * k100);
  form->areaEdit->setText(QStringLiteral("-3"));
  form->compute();
  EXPECT_FALSE(form->busy->processing());
  form->curveCombo->setCurrentIndex(0);
  EXPECT_EQ(form->frame.grc->ylabeltext, "K(d)");
  // Filled regions off: the envelopes are two red lines on the curve's layer.
  form->frame.grc->filledpoly = false;
  form->columnsplot();
  std::vector<int> envelopelayers;
  for (const grobject& o : form->frame.grc->grobjects)
    if (o.otyp == otype::Polyline && o.Color == claRed) envelopelayers.push_back(o.tag);
  EXPECT_EQ(envelopelayers, (std::vector<int>{2, 2}));

  filldata(2, "z", {"1", "1", "1"});
  selectdata(2, 2, 3);
  run<TripleyForm>("MenuItemRipleyClick");
  filldata(3, "w", {"1", "2", "3"});
  selectdata(2, 3, 3);  // all x equal
  run<TripleyForm>("MenuItemRipleyClick");
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Invalid area", "Two columns must be selected", "Zero area"}));
  EXPECT_EQ(form->pattern.n, 7);
  EXPECT_NEAR(form->kd[100], 2 * k100, 1e-6 * k100);
  EXPECT_TRUE(form->close());
}

// x of 0.3 beside 0.1 + 0.2 is x of one value, as 0.3 throughout is:
// Ripley's K and the distance histograms refuse it with "Zero area", and
// the kernel density proposes a radius of 0.
TEST_F(PointpatternWindows, AColumnEqualWithinRoundingHasNoArea) {
  filldata(0, "x", {"0.3", "0.30000000000000004", "0.3", "0.30000000000000004"});
  filldata(1, "y", {"1", "4", "2", "3"});
  selectdata(0, 1, 4);
  EXPECT_FALSE(run<TripleyForm>("MenuItemRipleyClick")->isVisible());
  EXPECT_FALSE(run<TmstForm>("MenuItemMSTClick")->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Zero area", "Zero area"}));
  EXPECT_EQ(run<Tkerneldens2dForm>("MenuItemKerneldensClick")->radiusEdit->text(), mainForm->myfloat(0, 4, 2));
}

// Stop during the random patterns of a new selection: the window keeps the
// curves, envelope, table and labels it showed, is usable and closes.
// Ripley's K keeps its points and area too, so that "Compute" recomputes
// what it shows.
TEST_F(PointpatternWindows, StopKeepsTheEarlierResults) {
  fillpoints();
  TripleyForm* ripley = run<TripleyForm>("MenuItemRipleyClick");
  TcorrlengthForm* corr = run<TcorrlengthForm>("MenuItemCorrlengthClick");
  ASSERT_TRUE(ripley && corr);
  finish(ripley->busy);
  finish(corr->busy);
  const TarrayD kd = ripley->kd, kdlo = ripley->kdlo, dist = ripley->dist;
  const QString table = ripley->curvesGrid->cells(5, 50), meantext = corr->distLabel->text();
  const QString area = ripley->areaEdit->text();

  fillmanypoints();
  for (const QString handler : {"MenuItemRipleyClick", "MenuItemCorrlengthClick"}) runcommand(handler);
  EXPECT_NE(corr->distLabel->text(), meantext);  // the observed mean shows at once
  for (Tbusystate* busy : {ripley->busy, corr->busy}) {
    ASSERT_TRUE(busy->stopButton->isVisible());
    busy->stopButton->click();
    EXPECT_FALSE(busy->stopButton->isEnabled());
    finish(busy);
  }
  for (std::int32_t l = 1; l <= ripleybins; ++l) {
    EXPECT_EQ(ripley->kd[l], kd[l]);
    EXPECT_EQ(ripley->kdlo[l], kdlo[l]);
    EXPECT_EQ(ripley->dist[l], dist[l]);
  }
  ripley->curveCombo->setCurrentIndex(0);  // redraws from the kept curves
  EXPECT_EQ(ripley->curvesGrid->cells(5, 50), table);
  EXPECT_EQ(ripley->pattern.n, 7);
  EXPECT_EQ(ripley->areaEdit->text(), area);
  EXPECT_EQ(corr->distLabel->text(), meantext);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  ASSERT_TRUE(ripley->computeButton->isEnabled());
  ripley->computeButton->click();
  finish(ripley->busy);
  // The same points, with the area as the edit shows it (six digits).
  for (std::int32_t l = 1; l <= ripleybins; ++l) EXPECT_NEAR(ripley->kd[l], kd[l], 1e-5 * std::abs(kd[l]));
  EXPECT_TRUE(ripley->close());
  EXPECT_TRUE(corr->close());
  QCoreApplication::processEvents();
}

// Stop during the first run of a window: it had shown nothing, and goes
// again rather than stay as an empty plot without a word.
TEST_F(PointpatternWindows, RipleyStoppedBeforeItsFirstResultCloses) {
  fillmanypoints();
  QPointer<TripleyForm> ripley = run<TripleyForm>("MenuItemRipleyClick");
  ASSERT_TRUE(ripley && ripley->isVisible());
  ASSERT_TRUE(ripley->busy->stopButton->isVisible());
  ripley->busy->stopButton->click();
  ASSERT_TRUE(QTest::qWaitFor([&ripley] { return !ripley; }, 600000));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(PointpatternWindows, DistanceHistogramsShowTheirLabelsAndRefuseBadBinCounts) {
  fillpoints();
  TcorrlengthForm* corr = run<TcorrlengthForm>("MenuItemCorrlengthClick");
  ASSERT_TRUE(corr);
  EXPECT_NE(corr->distLabel->text(), "-");
  EXPECT_EQ(corr->pLabel->text(), "-");
  finish(corr->busy);
  EXPECT_GE(corr->envelope.p, 0.001);
  EXPECT_EQ(corr->pLabel->text(), mainForm->myfloat(corr->envelope.p, 4, 2));
  EXPECT_EQ(corr->histogramGrid->rowcount(), 101);
  EXPECT_EQ(corr->histogramGrid->cells(4, 0), "f(d) mean");
  corr->binsEdit->setText(QStringLiteral("0"));
  corr->compute();
  EXPECT_FALSE(corr->busy->processing());
  EXPECT_EQ(corr->bins, 100);
  corr->residCheck->setChecked(true);
  corr->meanCheck->setChecked(true);  // a zero line instead of the mean curve

  TmstForm* mst = run<TmstForm>("MenuItemMSTClick");
  ASSERT_TRUE(mst);
  finish(mst->busy);
  EXPECT_EQ(mst->binsEdit->text(), "10");
  mst->binsEdit->setText(QStringLiteral("20"));
  mst->compute();
  finish(mst->busy);
  EXPECT_EQ(mst->histogramGrid->rowcount(), 21);
  EXPECT_EQ(mst->histogramGrid->cells(1, 0), "m(d)");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Bins must be between 1 and 10000"});
}

// The seven points times 1E-298, whose box's area (near 1E-596) cannot be
// held: Ripley's K and the correlation length show the distances, L(d) - d
// and the mean distance of the points in their own unit, scaled; the area
// box shows 0, and "Compute" with it unchanged keeps the area computed.
TEST_F(PointpatternWindows, PointsNear1Em298ShowTheirResultsScaled) {
  struct Tshown {
    QStringList d, Ld;
    double meandistance;
  };
  const auto runboth = [this]() {
    TripleyForm* ripley = run<TripleyForm>("MenuItemRipleyClick");
    TcorrlengthForm* corr = run<TcorrlengthForm>("MenuItemCorrlengthClick");
    finish(ripley->busy);
    finish(corr->busy);
    Tshown shown{{}, {}, corr->distLabel->text().toDouble()};
    for (int l : {1, 40, 100}) {
      shown.d << ripley->curvesGrid->cells(0, l);
      shown.Ld << ripley->curvesGrid->cells(3, l);
    }
    return shown;
  };
  fillpoints();
  const Tshown plain = runboth();
  fillpoints(QStringLiteral("E-298"));
  const Tshown tiny = runboth();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(tiny.d[k].toDouble() / 1e-298, plain.d[k].toDouble(), 1e-4 * std::fabs(plain.d[k].toDouble()));
    EXPECT_NEAR(tiny.Ld[k].toDouble() / 1e-298, plain.Ld[k].toDouble(), 1e-4 * std::fabs(plain.Ld[k].toDouble()));
  }
  EXPECT_NEAR(tiny.meandistance / 1e-298, plain.meandistance, 1e-3 * plain.meandistance);

  TripleyForm* ripley = existingform<TripleyForm>(mainForm);
  EXPECT_EQ(ripley->areaEdit->text(), "0");
  const TarrayD kd = ripley->kd;
  ripley->compute();
  finish(ripley->busy);
  for (std::int32_t l = 1; l <= ripleybins; ++l) EXPECT_EQ(ripley->kd[l], kd[l]);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(PointpatternWindows, KernelDensityComputesOnlyOnComputeAndChecksItsSettings) {
  fillpoints();
  Tkerneldens2dForm* form = run<Tkerneldens2dForm>("MenuItemKerneldensClick");
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_FALSE(form->busy->processing());
  EXPECT_FALSE(form->computed);
  EXPECT_EQ(form->radiusEdit->text(), mainForm->myfloat(3.7 / 20, 4, 2));
  form->dataCheck->setChecked(true);  // nothing to draw yet
  EXPECT_FALSE(form->frame.grc);

  form->rowNumberBox->setValue(12);
  form->columnNumberBox->setValue(10);
  form->compute();
  finish(form->busy);
  ASSERT_TRUE(form->computed);
  EXPECT_EQ(form->densityGrid->rowcount(), 12);
  EXPECT_EQ(form->densityGrid->colcount(), 10);
  EXPECT_EQ(form->densityGrid->cells(0, 0), mainForm->myfloat(form->grid[1][1], 6, 2));
  const double spacing = form->frame.grc->contourspace;
  for (QCheckBox* check : {form->labelsCheck, form->convexhullCheck, form->contourCheck, form->cropCheck})
    check->setChecked(true);
  EXPECT_EQ(form->frame.grc->contourspace, spacing);
  EXPECT_EQ(form->frame.grc->colorscaletitle, "Density");

  const TarrayDD kept = form->grid;
  form->radiusEdit->setText(QStringLiteral("0"));
  form->compute();
  form->radiusEdit->setText(QStringLiteral("1"));
  form->xmaxEdit->setText(form->xminEdit->text());
  form->compute();
  form->xmaxEdit->setText(QStringLiteral("5"));
  form->ymaxEdit->setText(QStringLiteral("y"));
  form->compute();
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Invalid value for radius", "Invalid value for X max", "Invalid value for Y max"}));
  EXPECT_FALSE(form->busy->processing());
  EXPECT_EQ(form->grid[3][4], kept[3][4]);
}

// The contours and the colour scale span the densities whatever their size:
// points in units of 1E-6 with a radius of 4E-5, wider than the area, have
// densities per unit area near 1E8 everywhere, beyond any starting bound.
TEST_F(PointpatternWindows, KernelDensityContoursSpanTheDensitiesInAnyUnit) {
  fillpoints(QStringLiteral("E-6"));
  Tkerneldens2dForm* form = run<Tkerneldens2dForm>("MenuItemKerneldensClick");
  ASSERT_TRUE(form);
  form->radiusEdit->setText(QStringLiteral("4E-5"));
  form->compute();
  finish(form->busy);
  ASSERT_TRUE(form->computed);
  double lo = form->grid[1][1], hi = lo;
  for (std::int32_t i = 1; i <= form->M; ++i)
    for (std::int32_t j = 1; j <= form->N; ++j) {
      lo = std::min(lo, form->grid[i][j]);
      hi = std::max(hi, form->grid[i][j]);
    }
  EXPECT_GT(lo, 1e6);
  EXPECT_EQ(form->frame.grc->contourmin, lo);
  EXPECT_EQ(form->frame.grc->contourspace, (hi - lo) / 10);
  EXPECT_EQ(form->frame.grc->colorscalemin, lo);
  EXPECT_EQ(form->frame.grc->colorscalemax, hi);
}

// A stopped "Compute" keeps the grid, and the plot still follows the check
// boxes.
TEST_F(PointpatternWindows, KernelDensityStoppedKeepsItsGridAndPlot) {
  fillmanypoints();
  Tkerneldens2dForm* form = run<Tkerneldens2dForm>("MenuItemKerneldensClick");
  ASSERT_TRUE(form);
  form->rowNumberBox->setValue(10);
  form->columnNumberBox->setValue(10);
  form->compute();
  finish(form->busy);
  const TarrayDD kept = form->grid;
  form->rowNumberBox->setValue(1000);
  form->columnNumberBox->setValue(1000);
  form->compute();
  form->busy->stop();
  finish(form->busy);
  EXPECT_TRUE(form->computed);
  EXPECT_EQ(form->M, 10);
  EXPECT_EQ(form->grid[3][4], kept[3][4]);
  const std::size_t drawn = form->frame.grc->grobjects.size();
  form->dataCheck->setChecked(true);
  EXPECT_GT(form->frame.grc->grobjects.size(), drawn);
  EXPECT_TRUE(form->close());
}

}  // namespace
}  // namespace vemra
