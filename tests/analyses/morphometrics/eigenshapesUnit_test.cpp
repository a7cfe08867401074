#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/morphometrics/eigenshapesUnit.h>
#include <kit/commands.h>
#include <sheet/sheetlayout.h>
#include <kit/windowkit.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

const QString eigenshapecommand = QStringLiteral("MenuItemEigenshapesClick");

class EigenshapesWindow : public test::ProgramTest {
 protected:
  // Row r: 12 points on an ellipse of half axes 1 + 0.1 r and 0.6, the
  // angles bent a little differently per row.
  void fillellipses(int rows, bool alike = false) {
    for (int k = 0; k < 12; ++k) {
      QStringList xs, ys;
      for (int r = 0; r < rows; ++r) {
        const int shape = alike ? 0 : r;
        const double t = 2 * M_PI * k / 12 + 0.03 * std::sin(k * (shape + 1));
        xs << QString::number((1 + 0.1 * shape) * std::cos(t));
        ys << QString::number(0.6 * std::sin(t));
      }
      filldata(2 * k, QStringLiteral("x%1").arg(k + 1), xs);
      filldata(2 * k + 1, QStringLiteral("y%1").arg(k + 1), ys);
    }
  }
  TeigenshapesForm* run() {
    EXPECT_TRUE(runcommand(eigenshapecommand));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TeigenshapesForm>(mainForm);
  }
  test::TdialogScope scope;
};

TEST_F(EigenshapesWindow, ShowsEigenshapes) {
  fillellipses(6);
  selectdata(0, 23, 6);
  TeigenshapesForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Eigenshapes");
  EXPECT_EQ(form->pointNLabel->text(), "12");
  EXPECT_EQ(form->summaryGrid->rowcount(), 6);  // five components of six rows
  EXPECT_EQ(form->summaryGrid->colcount(), 3);
  EXPECT_EQ(form->scoresGrid->cells(1, 0), "PC 1");
  EXPECT_EQ(form->scoreSpin->value(), 0.1);
  // The reconstruction's viewport is square.
  const grcontext& g = *form->grc2;
  EXPECT_NEAR(g.xscaleend - g.xscalestart, g.yscaleend - g.yscalestart, 1e-12);

  // "Closed outline" takes effect at "Compute": twelve angles, still five components.
  form->closedCheck->setChecked(true);
  EXPECT_EQ(form->angles->numcolumns, 10);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->angles->numcolumns, 12);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  test::installhelprecorder();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"eigenshapes.html"});
}

// Twelve closed-outline angles of 14 rows: eleven components in the axis
// lists, ten in "Component:".
TEST_F(EigenshapesWindow, ComponentListHoldsAtMostTen) {
  fillellipses(14);
  selectdata(0, 23, 14);
  TeigenshapesForm* form = run();
  ASSERT_TRUE(form);
  form->closedCheck->setChecked(true);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->pc1Combo->count(), 11);  // closed turning angles sum to a full turn: one direction is empty
  EXPECT_EQ(form->shapeCombo->count(), 10);
}

TEST_F(EigenshapesWindow, RefusalsAndFailedFirstComputation) {
  fillellipses(6, true);
  selectdata(0, 17, 6);
  EXPECT_TRUE(runcommand(eigenshapecommand));
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 20 columns required (10 x,y pairs)"});
  const TeigenshapesForm* refused = existingform<TeigenshapesForm>(mainForm);
  EXPECT_TRUE(!refused || !refused->isVisible());

  // Identical outlines: no variance; the new window shows, without results.
  selectdata(0, 23, 6);
  TeigenshapesForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(scope.dialogs.errors().last(), "Total variance is zero");
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->valid);
  EXPECT_EQ(form->grc1, nullptr);
  form->overlays.spanningtree->setChecked(true);
  EXPECT_EQ(form->grc1, nullptr);
  EXPECT_TRUE(form->recomputeButton->isEnabled());
}

}  // namespace
}  // namespace vemra
