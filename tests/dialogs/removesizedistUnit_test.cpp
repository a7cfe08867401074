#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <dialogs/removesizedistUnit.h>
#include <dialogs/sheetdialog.h>

#include "sheetdialogtesting.h"

namespace vemra {
namespace {

const char* const removesizehandler = "MenuItemRemSizeDistClick";

class RemovesizedistWindow : public test::SheetDialogTest {
 protected:
  // Opens on the selection, chooses the method and presses "OK", which
  // always closes the window.
  void ok(QRadioButton* TremovesizedistForm::*method) { choose(removesizehandler, method); }
};

// Isometric Burnaby of five specimens, in 7 significant digits. R:
// v <- eigen(cov(X))$vectors[, 1]; signif(X %*% (diag(3) - v %*% t(v)), 7).
// The specimen switched off inside the selection is left out of the
// analysis and keeps its cells.
TEST_F(RemovesizedistWindow, IsometricBurnabyInPlaceAsOneUndoStep) {
  putdata({"10.2|5.1|3.3", "12.5|6.0|3.9", "1|1|1", "8.7|4.6|2.7", "15.1|7.9|4.8", "11.0|5.2|3.6"});
  switchcolumn(7, {5});
  select(4, 3, 6, 8);
  const Tdocument before = saved();
  auto* form = open<TremovesizedistForm>(removesizehandler);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Remove size from distances");
  EXPECT_EQ(form->width(), 265);
  EXPECT_GE(form->height(), 175);  // 175 as designed, or taller where the style's method box needs more
  EXPECT_TRUE(form->RadioIsoBurnaby->isChecked());
  form->close();
  ok(&TremovesizedistForm::RadioIsoBurnaby);
  EXPECT_EQ(takedata(3, 6), (QStringList{"0.07931983|-0.2070221|0.09224526", "0.2257271|-0.4363102|0.009662948",
                                         "1|1|1", "-0.001223468|0.03730417|-0.05785721",
                                         "0.003643756|-0.01613752|0.0152022", "0.1904258|-0.4682602|0.1739"}));
  EXPECT_EQ(states(), before.pointer1 + 1);
  const QStringList after = sheet();
  EXPECT_EQ(undo(), before.sheet);
  EXPECT_EQ(redo(), after);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// A constant standard gives the slope 0: every value comes back as it was,
// a missing one as its column's mean, in the locale's decimal separator.
TEST_F(RemovesizedistWindow, AllometricVsStandardWritesInTheLocalesFormat) {
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  putdata({"2|0.5", "2|?", "2|1.5"});
  select(4, 3, 5, 5);
  ok(&TremovesizedistForm::RadioAlloStandard);
  QLocale::setDefault(previous);
  EXPECT_EQ(takedata(2, 3), (QStringList{"2|0,5", "2|1", "2|1,5"}));
}

TEST_F(RemovesizedistWindow, RefusalsWriteNothingAndClose) {
  const std::tuple<QStringList, QRadioButton* TremovesizedistForm::*, QString> cases[] = {
      {{"2|5|1", "3|7|0"}, &TremovesizedistForm::RadioAlloStandard, "Can not log-transform zero or negative values"},
      {{"2|5|1", "3|-7|1"}, &TremovesizedistForm::RadioAlloBurnaby, "Can not log-transform zero or negative values"},
      {{"2|5|1"}, &TremovesizedistForm::RadioIsoBurnaby, nonfiniterefusal()},
      // Ten identical rows, of values a binary fraction holds or not (the
      // mean of ten 0.7 is 0.69999999999999996, leaving covariances of 1E-33).
      {QList<QString>(10, QStringLiteral("5|2|1")), &TremovesizedistForm::RadioIsoBurnaby, "Total variance is zero"},
      {QList<QString>(10, QStringLiteral("0.7|0.1|0.3")), &TremovesizedistForm::RadioIsoBurnaby,
       "Total variance is zero"},
  };
  for (const auto& [rows, method, message] : cases) {
    mainForm->initializeGrid(1);
    putdata(rows);
    select(4, 3, 6, 2 + static_cast<int>(rows.size()));
    const Tdocument before = saved();
    scope.dialogs.clear();
    ok(method);
    EXPECT_EQ(scope.dialogs.errors(), QStringList{message});
    EXPECT_EQ(document(), before);
  }
  putdata({"1|?", "2|?"});
  select(4, 3, 5, 4);
  scope.dialogs.clear();
  EXPECT_FALSE(open<TremovesizedistForm>(removesizehandler));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No valid data in column B"});
}

}  // namespace
}  // namespace vemra
