#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <sheet/sheetlayout.h>
#include <dialogs/procrustesUnit.h>

#include "sheetdialogtesting.h"

namespace vemra {
namespace {

const char* const procrusteshandler = "MenuItemProcrustesClick";

class ProcrustesWindow : public test::SheetDialogTest {
 protected:
  TprocrustesForm* open() { return SheetDialogTest::open<TprocrustesForm>(procrusteshandler); }
  // Opens on the selection, sets the options and presses "OK", which always
  // closes the window.
  void fit(bool threed, bool major, bool addsize, bool mirror = true) {
    TprocrustesForm* form = open();
    ASSERT_TRUE(form);
    (threed ? form->Radio3D : form->Radio2D)->setChecked(true);
    form->majorCheck->setChecked(major);
    form->addsizeCheck->setChecked(addsize);
    form->mirrorCheck->setChecked(mirror);
    form->computeButton->click();
    flush();
    EXPECT_FALSE(existingform<TprocrustesForm>(mainForm));
  }
};

TEST_F(ProcrustesWindow, ControlsAndTheMirroringBox) {
  putdata({"0|0|4|0", "1|1|2|3"});
  select(4, 3, 7, 4);
  TprocrustesForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Procrustes fit");
  EXPECT_EQ(form->size(), QSize(372, 169));
  EXPECT_TRUE(form->Radio2D->isChecked());
  EXPECT_TRUE(form->majorCheck->isChecked());
  EXPECT_FALSE(form->rescaleCheck->isChecked());
  EXPECT_FALSE(form->addsizeCheck->isChecked());
  EXPECT_TRUE(form->mirrorCheck->isChecked());
  EXPECT_TRUE(form->mirrorCheck->isEnabled());
  form->mirrorCheck->setChecked(false);
  form->Radio3D->setChecked(true);
  EXPECT_TRUE(form->mirrorCheck->isChecked());
  EXPECT_FALSE(form->mirrorCheck->isEnabled());
  form->Radio2D->setChecked(true);
  EXPECT_TRUE(form->mirrorCheck->isEnabled());
  form->mirrorCheck->setChecked(false);
  EXPECT_FALSE(form->mirrorCheck->isChecked());
  form->closeButton->click();
  flush();
  EXPECT_FALSE(existingform<TprocrustesForm>(mainForm));
}

// A quadrilateral and a copy turned by a quarter turn and shifted, with a
// row switched off between them: both become the first, centred at unit
// centroid size 5.454356 (numpy: q - q.mean(0), divided by its norm). The
// "Size" column goes in before the data, the coordinates one column to the
// right; the switched-off row gets no size and keeps its cells (moved with
// the inserted column). One undo step takes it all back.
TEST_F(ProcrustesWindow, ATurnedCopyWithTheSizeColumn) {
  putdata({"0|0|4|0|5|3|1|4", "a|b|c|d|e|f|g|h", "7|0|7|4|4|5|3|1"});
  switchcolumn(12, {4});
  select(4, 3, 11, 5);
  const Tdocument before = saved();
  fit(false, false, true);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(grid()->cells(firstdatacol, typerow), "-");
  EXPECT_EQ(grid()->cells(firstdatacol, namerow), "Size");
  EXPECT_EQ(grid()->cells(firstdatacol + 1, namerow), "A");
  const QString unit = "-0.4583492|-0.3208445|0.2750095|-0.3208445|0.4583492|0.2291746|-0.2750095|0.4125143";
  EXPECT_EQ(takedata(9, 3), (QStringList{"5.454356|" + unit, "|a|b|c|d|e|f|g|h", "5.454356|" + unit}));
  EXPECT_EQ(grid()->cells(13, typerow), "Switch");
  EXPECT_EQ(states(), before.pointer1 + 1);
  const QStringList after = sheet();
  EXPECT_EQ(undo(), before.sheet);
  EXPECT_EQ(redo(), after);
}

// In space a mirror image comes onto its original, at unit centroid size;
// nine columns are three landmarks.
TEST_F(ProcrustesWindow, AMirroredSpecimenInSpace) {
  putdata({"0|0|0|3|0|0|0|2|1", "0|0|0|3|0|0|0|2|-1"});
  select(4, 3, 12, 4);
  fit(true, false, false);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  const QStringList rows = takedata(9, 2);
  const QStringList first = rows[0].split('|'), second = rows[1].split('|');
  double size = 0;
  for (int c = 0; c < 9; ++c) {
    EXPECT_NEAR(first[c].toDouble(), second[c].toDouble(), 1e-6) << c;
    size += first[c].toDouble() * first[c].toDouble();
  }
  EXPECT_NEAR(size, 1, 1e-6);
}

// Every refusal closes the window, names its reason once and writes nothing.
TEST_F(ProcrustesWindow, Refusals) {
  const std::tuple<QStringList, bool, QString> cases[] = {
      {{"1|2|3|4|5", "2|3|4|5|7"}, false, "Wrong number of columns"},
      {{"1|2|3", "2|3|5"}, true, "At least 2 rows and 4 columns required"},
      {{"1|2|3|4"}, false, "At least 2 rows and 4 columns required"},
      {{"1|2|3|4", "2|3|5|7"}, true, "Wrong number of columns"},
      {{"1|2|3|4", "2|?|5|7"}, false, "Missing values not supported"},
      {{"1|2|3|4", "2|2|2|2"}, false, "All landmarks coincide (centroid size 0) in row 2"},
      {{"1|2|3|1|2|3", "1|1|1|2|2|2"}, true, "All landmarks coincide (centroid size 0) in row 1"},
  };
  for (const auto& [rows, threed, message] : cases) {
    mainForm->initializeGrid(1);
    putdata(rows);
    const auto width = static_cast<int>(rows[0].count('|')) + 1;
    select(4, 3, 3 + width, 2 + static_cast<int>(rows.size()));
    const Tdocument before = saved();
    scope.dialogs.clear();
    fit(threed, true, true);
    EXPECT_EQ(scope.dialogs.errors(), QStringList{message});
    EXPECT_EQ(document(), before);
  }
}

}  // namespace
}  // namespace vemra
