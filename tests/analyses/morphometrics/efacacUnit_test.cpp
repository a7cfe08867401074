#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/morphometrics/efacacUnit.h>
#include <analyses/morphometrics/efadeformationtab.h>
#include <analyses/morphometrics/efaoutlines.h>
#include <kit/windowkit.h>

#include "efawindowtesting.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class EfacacWindow : public test::EfaWindowTest {
 protected:
  TefacacForm* run() { return open<TefacacForm>("MenuItemCACClick"); }
};

TEST_F(EfacacWindow, ThirtyOutlinesAgainstLogSize) {
  fillstandard(30, 24);
  TefacacForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_TRUE(errors().isEmpty());
  EXPECT_EQ(form->windowTitle(), "EFA Common Allometric Component");
  EXPECT_EQ(form->R2Label, nullptr);
  EXPECT_EQ(form->logCheck, nullptr);
  EXPECT_FALSE(form->buttons->helpButton->isEnabled());
  // KM = 80 > M - 1: numcomp = 29, the CAC and 28 RSCs, all listed.
  EXPECT_EQ(form->cac.N, 80);
  EXPECT_EQ(form->cac.numcomp, 29);
  const QStringList components = items(form->deformations->compoCombo);
  EXPECT_EQ(components.size(), 29);
  EXPECT_EQ(components.back(), "RSC 28");
  EXPECT_EQ(form->loadingsGrid->cells(0, 80), "siny 20");

  // The CAC is the direction of the covariances of the centred coefficients
  // with ln(size), the sizes not centred.
  Tefacoefficients efa;
  ASSERT_TRUE(efaoutlines(form->orgarr->arr, 30, 24, 20, false, efa));
  double norm = 0;
  TarrayD direction(81);
  for (int j = 1; j <= 80; ++j) {
    double mean = 0;
    for (int i = 1; i <= 30; ++i) mean += efa.coeffs[i][j] / 30;
    for (int i = 1; i <= 30; ++i) direction[j] += (efa.coeffs[i][j] - mean) * std::log(efa.size[i]);
    norm += direction[j] * direction[j];
  }
  for (int j = 1; j <= 80; ++j) EXPECT_NEAR(form->cac.a[j], direction[j] / std::sqrt(norm), 1e-12) << j;

  // The "Size" axis shows the sizes themselves.
  EXPECT_EQ(form->pc1Combo->currentText(), "Size");
  bool found = false;
  for (const grobject& o : form->grc1->grobjects) found = found || o.x1 == efa.size[7];
  EXPECT_TRUE(found);

  // The first drawing after each computation shows the mean outline.
  EXPECT_EQ(form->deformations->scoreSpin->value(), 0);
  ASSERT_TRUE(form->deformations->grc2);
  EXPECT_EQ(outlineobject(*form->deformations->grc2)->pointlistx.length(), 100);
  EXPECT_TRUE(form->deformations->grc2->plotcallback);
  form->deformations->scoreSpin->setValue(2);
  form->efaoptions.rotCheck->setChecked(true);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->deformations->scoreSpin->value(), 0);
  for (int j = 1; j <= 3; ++j) EXPECT_NEAR(form->cac.a[j], 0, 1e-10);

  // Without a group column, "Center group means" changes nothing.
  const double a5 = form->cac.a[5];
  form->centerCheck->setChecked(false);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->cac.a[5], a5);

  // Closing is refused while the computation runs, until its results are
  // shown.
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  form->recomputeButton->click();
  EXPECT_FALSE(form->close());
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());
}

TEST_F(EfacacWindow, RefusalsAndFailures) {
  // Two outlines: no RSC, so no variance to report.
  fillstandard(2, 10);
  TefacacForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(errors(), QStringList{"Total variance is zero"});

  // One outline; equal sizes (the same outline moved).
  fillstandard(1, 10);
  run();
  std::vector<double> moved = test::efaoutlinerow(1, 10);
  for (std::size_t i = 0; i < moved.size(); i += 2) moved[i] += 5;
  filloutlines({test::efaoutlinerow(1, 10), moved, moved});
  run();
  EXPECT_EQ(errors().mid(1), (QStringList{"At least two rows required", "Size values (column 1) must not all be equal"}));

  // An open window keeps its results after a failed outline.
  fillstandard(6, 10);
  form = run();
  ASSERT_TRUE(form && form->isVisible());
  const double a1 = form->cac.a[1];
  std::vector<std::vector<double>> rows;
  for (int r = 1; r <= 6; ++r) rows.push_back(test::efaoutlinerow(r, 10));
  rows[3][2] = rows[3][0];
  rows[3][3] = rows[3][1];
  filloutlines(rows);
  EXPECT_EQ(run(), form);
  EXPECT_EQ(errors().mid(3), QStringList{"Consecutive points identical - can not compute"});
  EXPECT_EQ(form->cac.a[1], a1);
  EXPECT_EQ(form->orgarr->arr[4][3], test::efaoutlinerow(4, 10)[2]);
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());
}

}  // namespace
}  // namespace vemra
