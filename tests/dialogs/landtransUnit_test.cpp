#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <dialogs/landtransUnit.h>

#include "sheetdialogtesting.h"

namespace vemra {
namespace {

const char* const landtranshandler = "MenuItemLMtransClick";

class LandtransWindow : public test::SheetDialogTest {
 protected:
  TlandtransForm* open() { return SheetDialogTest::open<TlandtransForm>(landtranshandler); }
};

// Centred on the mean of all landmarks, (2, 2.25) with the missing y taken
// as its column's mean 2, and turned by -90 degrees: (x, y) -> (2.25 - y,
// x - 2). The missing cell receives its transformed value, the odd fifth
// column and the row switched off inside the selection keep their cells,
// and the change is one undo step.
TEST_F(LandtransWindow, CentresTurnsAndWritesInPlace) {
  putdata({"1|2|3|5|9", "-1|x|y|z|w", "4|?|0|0|?"});
  switchcolumn(9, {4});
  select(4, 3, 8, 5);
  const Tdocument before = saved();
  TlandtransForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Transform landmarks");
  EXPECT_EQ(form->size(), QSize(322, 215));
  EXPECT_TRUE(form->rot0Radio->isChecked());
  EXPECT_TRUE(form->flipnoneRadio->isChecked());
  form->rotm90Radio->setChecked(true);
  form->computeButton->click();
  flush();
  EXPECT_FALSE(existingform<TlandtransForm>(mainForm));
  EXPECT_EQ(takedata(5, 3), (QStringList{"0.25|-1|-2.75|1|9", "-1|x|y|z|w", "0.25|2|2.25|-2|?"}));
  EXPECT_EQ(states(), before.pointer1 + 1);
  const QStringList after = sheet();
  EXPECT_EQ(undo(), before.sheet);
  EXPECT_EQ(redo(), after);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The angle box follows "Arbitrary"; 30 degrees with a top-bottom flip, in
// seven significant digits (the values of the R call in landtrans_test).
TEST_F(LandtransWindow, ArbitraryAngle) {
  putdata({"1|2|3|5", "4|1|0|0"});
  select(4, 3, 7, 4);
  TlandtransForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->rotNumber->isEnabled());
  form->rotarbRadio->setChecked(true);
  EXPECT_TRUE(form->rotNumber->isEnabled());
  form->rotNumber->setValue(30);
  form->fliptopRadio->setChecked(true);
  form->computeButton->click();
  EXPECT_EQ(takedata(4, 2), (QStringList{"-0.8660254|0.5|-0.6339746|-3.098076", "2.232051|-0.1339746|-0.7320508|2.732051"}));
}

// A single column holds no landmark: "OK" closes and records nothing. A
// column without a value is refused when the window opens.
TEST_F(LandtransWindow, NothingToWriteAndRefusals) {
  putdata({"1|?", "2|?"});
  select(4, 3, 4, 4);
  const Tdocument before = saved();
  TlandtransForm* form = open();
  ASSERT_TRUE(form);
  form->rot180Radio->setChecked(true);
  form->computeButton->click();
  flush();
  EXPECT_FALSE(existingform<TlandtransForm>(mainForm));
  EXPECT_EQ(document(), before);

  select(4, 3, 5, 4);
  EXPECT_FALSE(open());
  flush();
  EXPECT_FALSE(existingform<TlandtransForm>(mainForm));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No valid data in column B"});
  EXPECT_EQ(document(), before);
}

}  // namespace
}  // namespace vemra
