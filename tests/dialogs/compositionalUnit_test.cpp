#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <dialogs/compositionalUnit.h>

#include "../support/helprecorder.h"
#include "sheetdialogtesting.h"

namespace vemra {
namespace {

const char* const compositionalhandler = "MenuItemCompositionalClick";

class CompositionalWindow : public test::SheetDialogTest {
 protected:
  TcompositionalForm* open() { return SheetDialogTest::open<TcompositionalForm>(compositionalhandler); }
  // Opens on the selection, chooses the transform and presses "Transform".
  void transform(QRadioButton* TcompositionalForm::*radio) { choose(compositionalhandler, radio); }
};

// The rows 1, 2, 7 and 0, 5, 5 under ALR, 1, 4 under ILR, in six
// significant digits; a row switched off inside the selection (here with a
// negative value, which is no part of the data) stays as it is, and the
// transform is one undo step.
TEST_F(CompositionalWindow, TheRowsOfTheSelectionAreRewrittenInPlace) {
  putdata({"1|2|7", "-1|x|y", "0|5|5"});
  switchcolumn(7, {4});
  select(4, 3, 6, 5);
  const Tdocument before = saved();
  transform(&TcompositionalForm::alrRadio);
  EXPECT_EQ(takedata(3, 3), (QStringList{"-1.94591|-1.25276|0", "-1|x|y", "-6.21361|0|0"}));
  EXPECT_TRUE(mainForm->dirtyflag);
  EXPECT_EQ(states(), before.pointer1 + 1);
  const QStringList after = sheet();
  EXPECT_EQ(undo(), before.sheet);
  EXPECT_EQ(redo(), after);

  mainForm->initializeGrid(1);
  putdata({"1|4"});
  select(4, 3, 5, 3);
  transform(&TcompositionalForm::ilrRadio);
  EXPECT_EQ(takedata(2, 1), QStringList{"0.980258|0"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The window writes into the sheet it was opened on.
TEST_F(CompositionalWindow, ATabSwitchDoesNotMoveTheWrite) {
  putdata({"2|2|2|2"});
  select(4, 3, 7, 3);
  TcompositionalForm* form = open();
  ASSERT_TRUE(form);
  form->clrRadio->setChecked(true);
  mainForm->setcurrentsheet(2);
  const int states2 = mainForm->undopt2;
  form->computeButton->click();
  EXPECT_EQ(mainForm->undopt2, states2);
  EXPECT_TRUE(mainForm->mainGrid2->cellempty(4, 3));
  mainForm->setcurrentsheet(1);
  EXPECT_EQ(takedata(4, 1), QStringList{"0|0|0|0"});
}

TEST_F(CompositionalWindow, RefusedSelectionsOpenNoWindow) {
  const std::pair<QStringList, const char*> cases[] = {
      {{"0|1", "2|-3"}, "Negative values not allowed for compositional data"},
      {{"1|?", "2|3"}, "Missing values not supported"},
      {{"?|-1", "2|3"}, "Missing values not supported"},
  };
  for (const auto& [rows, message] : cases) {
    mainForm->initializeGrid(1);
    putdata(rows);
    select(4, 3, 5, 4);
    const Tdocument before = saved();
    scope.dialogs.clear();
    EXPECT_FALSE(open()) << message;
    flush();
    EXPECT_FALSE(existingform<TcompositionalForm>(mainForm));
    EXPECT_EQ(scope.dialogs.errors(), QStringList{message});
    EXPECT_EQ(document(), before);
  }
  select(8, 3, 9, 4);  // empty cells
  scope.dialogs.clear();
  EXPECT_FALSE(open());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No data selected"});
}

// A threshold of 0 is refused and the last valid one stays in use; one that
// uses up a row's sum is refused naming the row, and the window stays.
TEST_F(CompositionalWindow, TheZeroThreshold) {
  putdata({"0|5|5", "0|0|1"});
  grid()->setcell(namecol, 4, QStringLiteral("core 7"));
  select(4, 3, 6, 4);
  const Tdocument before = saved();
  TcompositionalForm* form = open();
  ASSERT_TRUE(form);
  for (double value : {0.5, 0.0}) {
    form->zeroEdit->setValue(value);
    form->zeroEditChange();
  }
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero threshold must be positive"});
  EXPECT_EQ(form->zeroval, 0.5);
  EXPECT_EQ(form->zeroEdit->value(), 0.5);
  form->computeButton->click();
  EXPECT_EQ(scope.dialogs.errors().last(), "Zero threshold too large for the sum of row core 7");
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(document(), before);

  form->zeroEdit->setValue(0.25);
  form->zeroEditChange();
  form->computeButton->click();
  // The rows become 0.25, 4.875, 4.875 and 0.25, 0.25, 0.5:
  // R log(c(0.25, 4.875) / 4.875), log(c(0.25, 0.25) / 0.5).
  EXPECT_EQ(takedata(3, 2), (QStringList{"-2.97041|0|0", "-0.693147|-0.693147|0"}));
}

TEST_F(CompositionalWindow, CaptionHelpAndClosing) {
  putdata({"1|2"});
  select(4, 3, 5, 3);
  TcompositionalForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Compositional data");
  test::takehelppages();
  form->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"compositional.html"});
  form->closeButton->click();
  flush();
  EXPECT_FALSE(existingform<TcompositionalForm>(mainForm));
  // "New" closes the window before it replaces the sheet.
  ASSERT_TRUE(open());
  mainForm->dirtyflag = false;
  run("MenuNewClick");
  flush();
  EXPECT_FALSE(existingform<TcompositionalForm>(mainForm));
}

// A refused selection leaves an open window with the selection it holds.
TEST_F(CompositionalWindow, ARefusalKeepsTheHeldSelection) {
  putdata({"1|2", "3|-4"});
  select(4, 3, 5, 3);
  TcompositionalForm* form = open();
  ASSERT_TRUE(form);
  const Tmyarray* held = form->arr.get();
  select(4, 3, 5, 4);
  run(compositionalhandler);
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_TRUE(form->isVisible());
  form->computeButton->click();
  EXPECT_EQ(takedata(2, 2), (QStringList{"-0.693147|0", "3|-4"}));
}

}  // namespace
}  // namespace vemra
