#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <dialogs/reginterpolUnit.h>

#include "sheetdialogtesting.h"

namespace vemra {
namespace {

const char* const reginterpolhandler = "MenuItemReginterClick";

class ReginterpolWindow : public test::SheetDialogTest {
 protected:
  TreginterpolForm* open() { return SheetDialogTest::open<TreginterpolForm>(reginterpolhandler); }
  // Opens on the selection, chooses the method and applies a new N (or,
  // with a spacing, the new spacing); the window closes after writing.
  void apply(QRadioButton* TreginterpolForm::*method, int newN, double spacing = 0) {
    TreginterpolForm* form = open();
    ASSERT_TRUE(form);
    (form->*method)->setChecked(true);
    if (spacing > 0) {
      form->dtNumber->setValue(spacing);
      form->dtButton->click();
    } else {
      form->nNumber->setValue(newN);
      form->nButton->click();
    }
    flush();
    EXPECT_FALSE(existingform<TreginterpolForm>(mainForm));
  }
  // The positions 0, 1, 3, 4 with the values 0, 10, 30, 40, selected.
  void series(const QStringList& rows = {"0|0", "1|10", "3|30", "4|40"}) {
    putdata(rows);
    select(4, 3, 5, 2 + static_cast<int>(rows.size()));
  }
};

TEST_F(ReginterpolWindow, LinearOntoFivePointsAsOneUndoStep) {
  series();
  const Tdocument before = saved();
  TreginterpolForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Regular interpolation");
  EXPECT_EQ(form->nLabel->text(), "4");
  EXPECT_EQ(form->dtLabel->text(), "1.333");
  EXPECT_EQ(form->dtNumber->value(), 1.333);
  EXPECT_EQ(form->nNumber->value(), 4);
  EXPECT_TRUE(form->linearRadio->isChecked());
  form->close();
  apply(&TreginterpolForm::linearRadio, 5);
  EXPECT_EQ(takedata(2, 6), (QStringList{"0|0", "1|10", "2|20", "3|30", "4|40", "|"}));
  EXPECT_EQ(states(), before.pointer1 + 1);
  EXPECT_TRUE(mainForm->dirtyflag);
  const QStringList after = sheet();
  EXPECT_EQ(undo(), before.sheet);
  EXPECT_EQ(redo(), after);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Nearest at 2, halfway between 1 and 3, takes the right-hand point; rows
// in descending order of position give the same result.
TEST_F(ReginterpolWindow, NearestTiesGoRightWhateverTheRowOrder) {
  for (const QStringList& rows : {QStringList{"0|0", "1|10", "3|30", "4|40"}, QStringList{"4|40", "3|30", "1|10", "0|0"}}) {
    mainForm->initializeGrid(1);
    series(rows);
    apply(&TreginterpolForm::nearestRadio, 5);
    EXPECT_EQ(takedata(2, 5), (QStringList{"0|0", "1|10", "2|30", "3|30", "4|40"}));
  }
}

// Spacing 1.5 over 0..4 gives trunc(4 / 1.5) + 1 = 3 points; the record
// rows after them are left empty. Positions take 5 significant digits,
// values up to 15.
TEST_F(ReginterpolWindow, ANewSpacingAndTheNumberTexts) {
  series({"0|0", "1|1", "3|2", "4|3"});
  apply(&TreginterpolForm::linearRadio, 0, 1.5);
  EXPECT_EQ(takedata(2, 4), (QStringList{"0|0", "1.5|1.25", "3|2", "|"}));

  mainForm->initializeGrid(1);
  series({"0|0", "1|1", "3|2", "4|3"});
  apply(&TreginterpolForm::linearRadio, 4, 0);
  // Positions 0, 4/3, 8/3, 4.
  EXPECT_EQ(takedata(2, 4), (QStringList{"0|0", "1.3333|1.16666666666667", "2.6667|1.83333333333333", "4|3"}));
}

// The series grows past the sheet's last row: the sheet gets the rows it
// needs, with the new-row attributes, and one spare empty row. A row
// switched off inside the selection is neither read nor written, and a
// missing value takes its column's mean first.
TEST_F(ReginterpolWindow, TheSheetGrowsAndSwitchedOffRowsStayAlone) {
  grid()->setrowcount(7);
  putdata({"0|0", "9|9", "2|?", "4|40"});
  switchcolumn(6, {4});
  select(4, 3, 5, 6);
  apply(&TreginterpolForm::linearRadio, 9);
  // Record rows 3, 5, 6 (values 0, 20, 40 by position 0, 2, 4), then rows 7
  // to 12 added; row 13 spare.
  ASSERT_EQ(grid()->rowcount(), 14);
  EXPECT_EQ(take(1, 3, 5, 11),
            (QStringList{"Black|Dot|1|0|0", "Black|Dot|2|9|9", "Black|Dot|3|0.5|5", "Black|Dot|4|1|10",
                         "Black|Dot|5|1.5|15", "Black|Dot|6|2|20", "Black|Dot|7|2.5|25", "Black|Dot|8|3|30",
                         "Black|Dot|9|3.5|35", "Black|Dot|10|4|40", "||||"}));
  EXPECT_TRUE(grid()->checkboxstate(6, 12));
}

TEST_F(ReginterpolWindow, RefusedSelectionsOpenNoWindow) {
  const std::tuple<QStringList, int, const char*> cases[] = {
      {{"0", "1"}, 1, "Need at least two selected columns"},
      {{"0|?", "1|?"}, 2, "No valid data in column B"},
      {{"1|3"}, 2, "At least two rows must be selected"},
      {{"1|3", "1|4"}, 2, "All positions in the first column are equal"},
  };
  for (const auto& [rows, columns, message] : cases) {
    mainForm->initializeGrid(1);
    putdata(rows);
    select(4, 3, 3 + columns, 2 + static_cast<int>(rows.size()));
    const Tdocument before = saved();
    scope.dialogs.clear();
    EXPECT_FALSE(open()) << message;
    EXPECT_EQ(scope.dialogs.errors(), QStringList{message});
    EXPECT_EQ(document(), before);
  }
}

// A new N below 2, a spacing not above 0, and a method that would divide by
// zero are refused; the window stays and nothing is written.
TEST_F(ReginterpolWindow, RefusedSettingsWriteNothing) {
  series({"0|1", "1|2", "1|2", "2|4", "2|4"});
  const Tdocument before = saved();
  TreginterpolForm* form = open();
  ASSERT_TRUE(form);
  form->nNumber->setValue(1);
  form->nButton->click();
  form->dtNumber->setValue(0);
  form->dtButton->click();
  form->nNumber->setValue(5);
  form->quadRadio->setChecked(true);
  form->nButton->click();
  form->linearRadio->setChecked(true);
  form->nButton->click();
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"The new N must be at least 2", "The new spacing must be positive",
                         "Quadratic interpolation needs distinct positions",
                         "Linear interpolation needs distinct last two positions"}));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(document(), before);
  // Nearest does not divide.
  form->nearestRadio->setChecked(true);
  form->nButton->click();
  EXPECT_EQ(takedata(2, 5), (QStringList{"0|1", "0.5|2", "1|2", "1.5|4", "2|4"}));
}

}  // namespace
}  // namespace vemra
