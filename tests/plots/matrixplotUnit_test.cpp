/*
 * Drives the matrix plot window through its menu command and reads the results from the graph
 * context the window holds, where contour settings persist between redraws.
 */
#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <plots/matrixplotUnit.h>

#include "../support/programfixture.h"
#include "plottesting.h"

namespace vemra {
namespace {

class MatrixWindow : public test::ProgramTest {
 protected:
  TmatrixplotForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MatrixplotClick")));
    return existingform<TmatrixplotForm>(mainForm);
  }
  test::TdialogScope scope;
};

// The contour levels set at the first redraw last through redraws; a new
// selection starts them again from its own values.
TEST_F(MatrixWindow, ContourLevelsPerSelection) {
  filldata(0, "a", {"2", "5", "8"});
  filldata(1, "b", {"3", "6", "12"});
  selectdata(0, 1, 3);
  TmatrixplotForm* form = run();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->frame.grc->contourmin, 2.0);
  // Differs from the spacing of 1 that these cells give, (12 - 2) / 10, so a redraw that
  // recomputed it would show.
  form->frame.grc->contourspace = 5;
  form->contoursCheck->setChecked(true);
  EXPECT_EQ(form->frame.grc->contourspace, 5.0);
  EXPECT_FALSE(test::objectsof(*form->frame.grc, otype::Polyline).empty());
  form->xlabelsCheck->setChecked(true);
  EXPECT_EQ(form->frame.grc->xlabelstringlist, (QStringList{"a", "b"}));

  selectdata(0, 0, 3);
  // The checks below still use the first pointer, so they rely on the command reusing the open
  // window.
  run();
  // Column a alone spans 2 to 8, and a tenth of that is 0.6.
  EXPECT_EQ(form->frame.grc->contourspace, 0.6);
  EXPECT_EQ(form->frame.grc->xscaleend, 1.0);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

}  // namespace
}  // namespace vemra
