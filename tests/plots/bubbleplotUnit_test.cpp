/*
 * Runs the bubble plot command on sheet data and checks the form it leaves behind. Two columns are
 * refused and three are drawn. The refusal then comes again, now with a picture on screen to keep.
 */
#include <QCheckBox>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/combotrackbar.h>
#include <plots/bubbleplotUnit.h>

#include "../support/programfixture.h"
#include "plottesting.h"

namespace vemra {
namespace {

class BubbleWindow : public test::ProgramTest {
 protected:
  TbubbleplotForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("BubbleClick")));
    return existingform<TbubbleplotForm>(mainForm);
  }
  test::TdialogScope scope;
};

// Every control redraws, the size included; "Color map" disables "Subtract
// minimum"; a refused selection keeps the picture.
TEST_F(BubbleWindow, ControlsAndRefusal) {
  filldata(0, "x", {"1", "2", "3"});
  filldata(1, "y", {"2", "1", "3"});
  filldata(2, "z", {"3", "1", "2"});
  selectdata(0, 1, 3);
  TbubbleplotForm* form = run();
  EXPECT_FALSE(form->isVisible());
  selectdata(0, 2, 3);
  run();
  ASSERT_TRUE(form->isVisible());
  form->bubbleComboTrackBar->setvalue(50);
  // The largest bubble comes first, so this is z = 3, at the full radius of 3 that size 50 gives.
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Bubble)[0]->r, 3.0);
  form->colorCheck->setChecked(true);
  EXPECT_FALSE(form->subtractCheck->isEnabled());
  EXPECT_TRUE(form->frame.grc->colorscale);
  form->colorCheck->setChecked(false);
  EXPECT_FALSE(form->frame.grc->colorscale);

  const grcontext* graph = form->frame.grc.get();
  selectdata(0, 1, 3);
  run();
  // One message from each two-column run; the three-column run between them added none.
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"3 columns required", "3 columns required"}));
  EXPECT_EQ(form->frame.grc.get(), graph);
  EXPECT_EQ(form->arr->numcolumns, 3);
}

}  // namespace
}  // namespace vemra
