#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/morphometrics/efadeformationtab.h>
#include <analyses/morphometrics/efapcaUnit.h>
#include <kit/windowkit.h>

#include "efawindowtesting.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

// The six outlines of tools/efa_reference.py (pcaoutlines): its 12-point
// test outline stretched, sheared and turned, one point moved.
std::vector<std::vector<double>> efareferenceoutlines() {
  const double outline[12][2] = {{3, 0},    {4, 1.5},  {3.5, 3},     {2, 4.2},  {0.5, 3.8}, {-1, 4.5},
                                 {-2.5, 3}, {-3, 1},   {-2.2, -0.8}, {-1, -2.5}, {0.8, -2}, {2.2, -1.5}};
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < 6; ++i) {
    const double s = 1 + 0.15 * i, sh = 0.1 * ((i * 7) % 5), ang = 0.3 * i;
    std::vector<double> row;
    for (int p = 0; p < 12; ++p) {
      const double mx = s * outline[p][0] + sh * outline[p][1], my = outline[p][1] / s;
      double x = std::cos(ang) * mx - std::sin(ang) * my, y = std::sin(ang) * mx + std::cos(ang) * my;
      if (p == (i * 5) % 12) {
        x += 0.3 * (i % 3);
        y -= 0.2 * (i % 2);
      }
      row.insert(row.end(), {x, y});
    }
    rows.push_back(row);
  }
  return rows;
}

class EfapcaWindow : public test::EfaWindowTest {
 protected:
  TefapcaForm* run() { return open<TefapcaForm>("MenuItemEFAPCAClick"); }
};

TEST_F(EfapcaWindow, EigenvaluesMatchPrcompOfTheCoefficients) {
  // tools/efa_reference.py: R prcomp(x)$sdev^2 of the transcription's
  // coefficient matrix (4 harmonics), without and with the invariance.
  const double plain[5] = {0.403264270691789, 0.0146317537983963, 0.00186950666683009, 0.000974096740088746,
                           8.14208644521871e-05};
  const double invariant[5] = {0.0442343172356103, 0.000727917707563598, 0.000167816056798521,
                               4.95284534909045e-05, 3.63117977397419e-05};
  filloutlines(efareferenceoutlines());
  TefapcaForm* form = open<TefapcaForm>("MenuItemEFAPCAClick");
  ASSERT_TRUE(form);
  form->efaoptions.modesSpin->setValue(4);
  for (const bool rotinv : {false, true}) {
    form->efaoptions.rotCheck->setChecked(rotinv);
    form->recomputeButton->click();
    ASSERT_TRUE(test::finishwork(60000));
    ASSERT_TRUE(form->valid);
    EXPECT_EQ(form->result.N, 16);
    ASSERT_EQ(form->result.numcomp, 5);
    const double* expected = rotinv ? invariant : plain;
    for (int c = 1; c <= 5; ++c) EXPECT_NEAR(form->result.d[c] / expected[c - 1], 1, 1e-7) << rotinv << c;
  }
  EXPECT_TRUE(errors().isEmpty());
  EXPECT_EQ(form->loadingsGrid->cells(0, 1), "cosx 1");
  EXPECT_EQ(form->loadingsGrid->cells(0, 16), "siny 4");
}

TEST_F(EfapcaWindow, ThirtyOutlinesAtTwentyHarmonics) {
  fillstandard(30, 24);
  TefapcaForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "EFA PCA");
  EXPECT_EQ(form->recomputeButton->text(), "Compute");
  EXPECT_FALSE(form->biplotCheck->isEnabled());
  EXPECT_FALSE(form->buttons->helpButton->isEnabled());
  EXPECT_FALSE(form->groupsCombo->isEnabled());
  EXPECT_EQ(form->result.N, 80);
  EXPECT_EQ(form->result.numcomp, 29);
  EXPECT_EQ(form->pc1Combo->count(), 29);
  EXPECT_EQ(items(form->deformations->compoCombo).size(), 10);
  EXPECT_TRUE(form->grc1->centerAx);

  // The first deformation: the mean outline moved by 0.1 along PC 1, from
  // all 20 harmonics, 100 points.
  EXPECT_EQ(form->deformations->scoreSpin->value(), 0.1);
  const grobject* outline = outlineobject(*form->deformations->grc2);
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->pointlistx.length(), 100);
  const double x01 = outline->pointlistx[0];
  form->deformations->scoreSpin->setValue(0.25);
  EXPECT_NE(outlineobject(*form->deformations->grc2)->pointlistx[0], x01);

  // With the invariance the first harmonic's cosx, sinx and cosy do not
  // vary: their loadings vanish; the score stays as it was.
  form->efaoptions.rotCheck->setChecked(true);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->deformations->scoreSpin->value(), 0.25);
  for (int c = 1; c <= form->result.listed; ++c)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(form->result.V[j][c], 0, 1e-8) << c << " " << j;
  EXPECT_TRUE(errors().isEmpty());

  // Closing is refused while the outlines are computed.
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  form->recomputeButton->click();
  EXPECT_FALSE(form->close());
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->isVisible());
}

TEST_F(EfapcaWindow, FailuresKeepResultsWhole) {
  // A new window with an outline closed by its first point is shown without
  // results.
  std::vector<std::vector<double>> rows = {test::efaoutlinerow(1, 10), test::efaoutlinerow(2, 10)};
  for (auto& r : rows) r.insert(r.end(), {r[0], r[1]});
  filloutlines(rows);
  TefapcaForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(errors(), QStringList{"Consecutive points identical - can not compute"});
  EXPECT_FALSE(form->valid);
  EXPECT_FALSE(form->grc1);
  form->scaleCheck->setChecked(true);  // draws nothing
  form->deformations->scoreSpin->setValue(1);

  // Two outlines: a single component, on both axes.
  fillstandard(2, 10);
  EXPECT_EQ(run(), form);
  ASSERT_TRUE(form->valid);
  EXPECT_EQ(form->result.numcomp, 1);
  EXPECT_EQ(form->pc1Combo->currentText(), "PC 1");
  EXPECT_EQ(form->pc2Combo->currentText(), "PC 1");

  // A failed outline in a new selection keeps the selection and results.
  filloutlines(rows);
  EXPECT_EQ(run(), form);
  EXPECT_EQ(errors().size(), 2);
  EXPECT_TRUE(form->valid);
  EXPECT_EQ(form->orgarr->numcolumns, 20);
  EXPECT_EQ(form->result.numcomp, 1);

  // Refusals.
  fillstandard(1, 10);
  EXPECT_EQ(run(), form);
  EXPECT_EQ(errors().back(), "At least two rows required");
  EXPECT_EQ(form->orgarr->numrows, 2);
}

TEST_F(EfapcaWindow, GroupsAndBootstrap) {
  fillstandard(12, 12, {"a", "a", "a", "a", "b", "b", "b", "b", "c", "c", "c", "c"});
  TefapcaForm* form = run();
  ASSERT_TRUE(form && form->valid);
  EXPECT_TRUE(form->groupsCombo->isEnabled());
  form->efaoptions.modesSpin->setValue(4);
  form->bootNumber->setValue(200);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->summaryGrid->colcount(), 5);
  EXPECT_TRUE(form->result.bootok);

  // Between-group with three groups: two components.
  form->groupsCombo->setCurrentIndex(2);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(errors(), QStringList{"Bootstrapping not yet supported for within- or between-group PCA"});
  EXPECT_EQ(form->bootNumber->value(), 0);
  EXPECT_EQ(form->result.numcomp, 2);
}

}  // namespace
}  // namespace vemra
