#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/combotrackbar.h>
#include <plots/ternaryUnit.h>

#include "../support/programfixture.h"
#include "plottesting.h"

namespace vemra {
namespace {

class TernaryWindow : public test::ProgramTest {
 protected:
  TternaryForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("TernaryClick")));
    return existingform<TternaryForm>(mainForm);
  }
  void fill(const QStringList& a, const QStringList& b, const QStringList& c, const QStringList& d = {}) {
    filldata(0, "sand", a);
    filldata(1, "silt", b);
    filldata(2, "clay", c);
    if (!d.isEmpty()) filldata(3, "depth", d);
  }
  test::TdialogScope scope;
};

// Three columns hide the fourth column's controls; a refused selection
// keeps the selection and the graph.
TEST_F(TernaryWindow, ColumnsAndRefusals) {
  fill({"1", "0", "0", "1"}, {"0", "1", "0", "1"}, {"0", "0", "1", "1"}, {"1", "2", "3", "4"});
  filldata(4, "e", {"1", "1", "1", "1"});
  selectdata(0, 4, 4);
  TternaryForm* form = run();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"3 or 4 columns required"});

  selectdata(0, 2, 4);
  run();
  ASSERT_TRUE(form->isVisible());
  EXPECT_TRUE(form->fourthGroup->isHidden());
  EXPECT_TRUE(form->bubbleComboTrackBar->isHidden());
  grcontext& g = *form->frame.grc;
  EXPECT_EQ(test::objectsof(g, otype::Dot).size(), 4u);
  EXPECT_EQ(g.ternarylabel1, "sand");
  EXPECT_FALSE(form->frame.plotBox->panzoom);

  const Tmyarray* held = form->arr.get();
  selectdata(0, 4, 4);
  run();
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_EQ(form->frame.grc.get(), &g);

  form->resize(700, 600);
  EXPECT_EQ(form->frame.plotBox->height(), form->frame.plotBox->width());
  EXPECT_GT(form->frame.plotBox->width(), 395);
}

// Bubbles: a new size is used at the next redraw. The gridded map hides the
// bubble controls; with two positions only its refusal comes once for the
// selection, however often the window redraws, and the points stay.
TEST_F(TernaryWindow, FourthColumn) {
  fill({"1", "2", "1"}, {"1", "2", "0"}, {"1", "2", "0"}, {"10", "20", "100"});
  selectdata(0, 3, 3);
  TternaryForm* form = run();
  ASSERT_FALSE(form->fourthGroup->isHidden());
  form->bubbleComboTrackBar->setvalue(50);
  EXPECT_DOUBLE_EQ(test::objectsof(*form->frame.grc, otype::Bubble)[0]->r, 1e-3);
  form->finegridCheck->setChecked(true);
  EXPECT_DOUBLE_EQ(test::objectsof(*form->frame.grc, otype::Bubble)[0]->r, 0.1);

  form->mapRadio->setChecked(true);
  EXPECT_TRUE(form->bubbleComboTrackBar->isHidden());
  EXPECT_TRUE(form->subtractCheck->isHidden());
  form->labelsCheck->setChecked(true);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Need at least 3 unique points for gridding"});
  EXPECT_EQ(form->M2, 2);
  EXPECT_TRUE(test::objectsof(*form->frame.grc, otype::Matrix).empty());
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Dot).size(), 3u);
  EXPECT_TRUE(form->frame.grc->colorscale);

  run();  // the same selection again: a new fit, its message again
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
}

// Points on one line: the solver's message once for the selection, and no
// map drawn from what it left.
TEST_F(TernaryWindow, SingularMapOncePerSelection) {
  fill({"1", "1", "1"}, {"0", "0", "0"}, {"1", "2", "3"}, {"5", "6", "9"});
  selectdata(0, 3, 3);
  TternaryForm* form = run();
  form->mapRadio->setChecked(true);
  form->finegridCheck->setChecked(true);
  ASSERT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(scope.dialogs.errors()[0].startsWith("Error in Gauss"));
  EXPECT_TRUE(test::objectsof(*form->frame.grc, otype::Matrix).empty());
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Dot).size(), 3u);
}

// A row of zeros: its message at every redraw, the rows before it kept in
// the display list, and the bitmap not drawn again.
TEST_F(TernaryWindow, RowOfZeros) {
  fill({"1", "0", "0", "0"}, {"0", "1", "0", "0"}, {"0", "0", "1", "0"});
  selectdata(0, 2, 4);
  TternaryForm* form = run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"A row contains all zeros"});
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Dot).size(), 3u);
  const QImage before = form->frame.plotBox->bitmap;
  form->labelsCheck->setChecked(true);
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  EXPECT_EQ(form->frame.plotBox->bitmap, before);
}

}  // namespace
}  // namespace vemra
