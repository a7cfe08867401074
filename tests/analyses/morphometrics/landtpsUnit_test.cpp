#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/morphometrics/landtpsUnit.h>
#include <kit/commands.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class LandtpsWindow : public test::ProgramTest {
 protected:
  // Four specimens of five landmarks (the computation's test), and an odd
  // last column that the window leaves out.
  void filltps(int columns = 11) {
    const char* rows[4] = {"0 0 1 0.1 1.2 1 0.1 0.9 0.5 0.4 7", "0.05 -0.02 1.1 0.05 1.25 1.1 0.0 0.95 0.55 0.5 7",
                           "-0.1 0.05 0.9 0.2 1.1 0.95 0.2 1.0 0.45 0.35 7",
                           "0.02 0.01 1.05 0.0 1.3 0.9 0.05 0.85 0.6 0.45 7"};
    for (int c = 0; c < columns; ++c) {
      QStringList cells;
      for (const char* r : rows) cells << QString::fromLatin1(r).split(' ')[c];
      filldata(c, QStringLiteral("c%1").arg(c + 1), cells);
    }
    selectdata(0, columns - 1, 4);
  }
  TlandtpsForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemLm2dTPSClick")));
    finish();
    return existingform<TlandtpsForm>(mainForm);
  }
  static void finish() { EXPECT_TRUE(test::finishwork(60000)); }
  static int count(const grcontext& g, otype kind) {
    int n = 0;
    for (const grobject& o : g.grobjects) n += o.otyp == kind;
    return n;
  }

  test::TdialogScope scope;
};

TEST_F(LandtpsWindow, DrawsTheDeformationItsWarpsAndTheScores) {
  filltps();
  mainForm->landmarkpolygons = {{1, 2}, {2, 3, 4}};
  TlandtpsForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(form->windowTitle(), "Thin-plate spline deformation");
  EXPECT_EQ(form->k, 5);
  EXPECT_EQ(form->fromCombo->count(), 5);
  EXPECT_EQ(form->fromCombo->itemText(0), "Mean shape");
  EXPECT_EQ(form->compoCombo->count(), 3);
  EXPECT_EQ(form->compoCombo->itemText(2), "Warp 2");
  // 19 x 19 cells, the two links, five vectors.
  EXPECT_EQ(count(*form->grc, otype::Polygon), 19 * 19 + 1);
  EXPECT_EQ(count(*form->grc, otype::Line), 1 + 5);

  // 2k - 3 columns: "Warp q" over each pair; the uniform scores of the
  // computation's reference, centred.
  const QStringList table = gridtotext(*form->warpScoresGrid).split("\r\n");
  EXPECT_EQ(table[0], "\tWarp 0\t\tWarp 1\t\tWarp 2\t");
  EXPECT_TRUE(table[1].section(QLatin1Char('\t'), 1).startsWith(mainForm->myfloat(0.00266960550413196, 5, 2) + "\t" +
                                  mainForm->myfloat(-0.05016604025448392, 5, 2) + "\t"));

  // Principal strains: two lines and two labels per landmark, black with
  // four significant digits and maroon with three.
  form->strainCheck->setChecked(true);
  std::vector<const grobject*> labels;
  for (const grobject& o : form->grc->grobjects)
    if (o.otyp == otype::Txt) labels.push_back(&o);
  ASSERT_EQ(labels.size(), 10u);
  EXPECT_EQ(labels[0]->Color, 0xFF000000u);
  EXPECT_EQ(labels[1]->Color, 0xFF800000u);
  EXPECT_FALSE(labels[0]->text.isEmpty());

  // "Mean shape" sets the frame, a row as from shape keeps it.
  const Tgridextent first = form->frame;
  form->fromCombo->setCurrentIndex(3);
  finish();
  EXPECT_EQ(form->frame.xstart, first.xstart);
  EXPECT_EQ(form->frame.yend, first.yend);
  form->toCombo->setCurrentIndex(3);
  finish();
  EXPECT_EQ(form->frame.xend, first.xend);
  form->fromCombo->setCurrentIndex(0);
  finish();
  EXPECT_EQ(form->frame.xend, 1.3);

  // Amplification 0 draws the from shape itself: the vectors have no length.
  form->compoCombo->setCurrentIndex(1);
  form->scoreSpin->setValue(0);
  int still = 0;
  for (const grobject& o : form->grc2->grobjects) still += o.otyp == otype::Line && o.x1 == o.x2 && o.y1 == o.y2;
  EXPECT_EQ(still, 5);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  form->close();
}

// The extend boxes widen the grid over the landmark frame by half its size
// each side instead of a quarter, in both graphs; with the identity (from
// shape a row, to shape the same row) the grid nodes are where they were.
TEST_F(LandtpsWindow, ExtendGridGovernsBothGraphs) {
  filltps();
  TlandtpsForm* form = run();
  ASSERT_TRUE(form);
  form->fromCombo->setCurrentIndex(1);  // row 1 to row 1
  finish();
  const auto gridwidth = [](const grcontext& g) {
    double lo = 1e300, hi = -1e300;
    for (const grobject& o : g.grobjects)
      if (o.otyp == otype::Polygon && o.tag == 0)
        for (int v = 0; v < 4; ++v) {
          lo = std::min(lo, o.pointlistx[v]);
          hi = std::max(hi, o.pointlistx[v]);
        }
    return hi - lo;
  };
  const double w = form->frame.xend - form->frame.xstart;
  EXPECT_NEAR(gridwidth(*form->grc), 1.5 * w, 1e-9);
  form->extendxCheck->setChecked(true);
  EXPECT_NEAR(gridwidth(*form->grc), 2 * w, 1e-9);
  EXPECT_GT(gridwidth(*form->grc2), 0);
  form->jacobiCheck->setChecked(true);
  EXPECT_TRUE(form->grc->colorscale);
  EXPECT_NEAR(form->grc->colorscalemin, 1, 1e-9);
  EXPECT_NEAR(form->grc->colorscalemax, 1, 1e-9);
  form->splineCheck->setChecked(false);
  EXPECT_FALSE(form->jacobiCheck->isEnabled());
  EXPECT_FALSE(form->gridlinesSpin->isEnabled());
  EXPECT_EQ(count(*form->grc, otype::Polygon), 0);
  form->close();
}

// Two landmarks at one place: one message for that from shape however often
// the graph is redrawn, and no grid, strains or warps.
TEST_F(LandtpsWindow, SingularSplineShowsOneMessageAndNoGrid) {
  filltps(10);
  for (int r = 0; r < 4; ++r) {
    sheet1()->setcell(firstdatacol + 2, firstdatarow + r, sheet1()->cells(firstdatacol, firstdatarow + r));
    sheet1()->setcell(firstdatacol + 3, firstdatarow + r, sheet1()->cells(firstdatacol + 1, firstdatarow + r));
  }
  TlandtpsForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  form->strainCheck->setChecked(true);
  form->gridlinesSpin->setValue(10);
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_FALSE(form->splinevalid);
  EXPECT_EQ(count(*form->grc, otype::Polygon), 0);
  EXPECT_EQ(count(*form->grc, otype::Txt), 0);
  EXPECT_EQ(count(*form->grc2, otype::Polygon), 0);
  form->close();
}

// Every landmark at one place: the solver's one message, and the uniform
// scores, which do not exist, read "N/A" rather than NAN.
TEST_F(LandtpsWindow, LandmarksAtOnePlaceHaveNoScores) {
  for (int c = 0; c < 6; ++c) filldata(c, QStringLiteral("c%1").arg(c + 1), {"0", "0", "0"});
  selectdata(0, 5, 3);
  TlandtpsForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_EQ(form->warpScoresGrid->cells(1, 1), "N/A");
  EXPECT_EQ(form->warpScoresGrid->cells(2, 3), "N/A");
  form->close();
}

TEST_F(LandtpsWindow, RefusesTooFewLandmarksAndMissingValues) {
  filltps(5);
  EXPECT_FALSE(run()->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 6 columns required (3 x,y pairs)"});
  scope.dialogs.clear();
  filltps(6);
  sheet1()->setcell(firstdatacol + 1, firstdatarow + 2, QString());
  EXPECT_FALSE(run()->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Missing values not supported"});
}

// Shapes chosen while the deformation of others is computed are not lost:
// the window ends showing the deformation into the last one chosen, and a
// new command meanwhile brings the window to the front.
TEST_F(LandtpsWindow, ShapesChosenWhileComputingAreDeformedAfter) {
  filltps();
  TlandtpsForm* form = run();
  ASSERT_TRUE(form);
  form->toCombo->setCurrentIndex(1);
  ASSERT_TRUE(form->busy->processing());
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemLm2dTPSClick")));
  form->toCombo->setCurrentIndex(3);
  finish();
  EXPECT_EQ(form->to.x[1], 0.02);  // row 4
  EXPECT_EQ(form->to.y[5], 0.45);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  form->close();
}

// Six specimens of five landmarks in units down to 1E-300 score as in unit
// 1, the partial-warp scores times the unit, with no message: below 1E-150
// the bending energy's eigenanalysis in the data's unit did not converge
// and every partial-warp score read "N/A".
TEST_F(LandtpsWindow, TinyCoordinatesScoreAsInUnitOne) {
  const char* rows[6] = {"0 0 1 0.1 1.2 1 0.1 0.9 0.5 0.4",        "0.05 -0.02 1.1 0.05 1.25 1.1 0 0.95 0.55 0.5",
                         "-0.1 0.05 0.9 0.2 1.1 0.95 0.2 1 0.45 0.35", "0.02 0.01 1.05 0 1.3 0.9 0.05 0.85 0.6 0.45",
                         "0.1 0.1 0.95 0.05 1.2 1.05 0.1 1 0.5 0.3",   "-0.05 0 1 0.15 1.15 1 0.05 0.9 0.4 0.45"};
  QStringList plain;
  for (const QString exponent : {"", "E-155", "E-200", "E-300"}) {
    for (int c = 0; c < 10; ++c) {
      QStringList cells;
      for (const char* r : rows) {
        const QString v = QString::fromLatin1(r).split(' ')[c];
        cells << (v == "0" ? v : v + exponent);
      }
      filldata(c, QStringLiteral("c%1").arg(c + 1), cells);
    }
    selectdata(0, 9, 6);
    TlandtpsForm* form = run();
    ASSERT_TRUE(form);
    EXPECT_TRUE(scope.dialogs.shown().empty()) << exponent.toStdString();
    const Tgrid& g = *form->warpScoresGrid;
    const double unit = exponent.isEmpty() ? 1 : ("1" + exponent).toDouble();
    for (int i = 1; i <= 6; ++i)
      for (int c = 1; c <= 6; ++c) {
        EXPECT_NE(g.cells(c, i), "N/A") << exponent.toStdString() << ' ' << i << ' ' << c;
        if (c <= 2) continue;  // the uniform scores go with the unit squared
        if (exponent.isEmpty())
          plain << g.cells(c, i);
        else
          EXPECT_NEAR(g.cells(c, i).toDouble() / unit, plain[(i - 1) * 4 + c - 3].toDouble(),
                      1e-4 * std::fabs(plain[(i - 1) * 4 + c - 3].toDouble()))
              << exponent.toStdString() << ' ' << i << ' ' << c;
      }
  }
}

// Three landmarks: only the affine part and the pair of uniform columns.
TEST_F(LandtpsWindow, ThreeLandmarksGiveTheUniformScoresOnly) {
  filltps(6);
  TlandtpsForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(form->compoCombo->count(), 1);
  EXPECT_EQ(gridtotext(*form->warpScoresGrid).split("\r\n")[0], "\tWarp 0\t");
  form->close();
}

}  // namespace
}  // namespace vemra
