/*
 * Tests the form that picks an index for each kind of column in the mixed distance, and the path
 * of that choice into distmixed. Column types are counted first, and a drop-down is enabled only
 * if its kind occurs. choosemixed goes through the installed dialog service, which is scripted in
 * one test and the real form in another.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <kit/mixeddistUnit.h>
#include <numerics/distances.h>

#include "../support/scripteddialogs.h"

namespace vemra {
namespace {

TEST(MixeddistForm, LayoutAndCounts) {
  TmixeddistForm form;
  EXPECT_EQ(form.windowTitle(), "Mixed distance/similarity");
  EXPECT_EQ(form.size(), QSize(283, 276));
  EXPECT_EQ(form.continuousLabel->text(), "Continuous or unspecified variables");
  EXPECT_EQ(form.binaryLabel->text(), "Binary variates");
  EXPECT_EQ(form.closeButton->text(), "Close");
  EXPECT_EQ(form.binaryCombo->geometry(), QRect(40, 200, 201, 22));
  EXPECT_EQ(form.contCombo->count(), 18);
  EXPECT_EQ(form.contCombo->itemText(17), "Tajima-Nei");
  EXPECT_EQ(form.ordinalCombo->itemText(3), "Hamming");
  EXPECT_EQ(form.nominalCombo->currentIndex(), 0);
  EXPECT_EQ(form.numcont + form.numord + form.numnom + form.numbin, 0);

  // The two "-" columns count as continuous. "String" and "Group" do not, or numcont would be 4,
  // and they enable no other drop-down.
  form.counttypes({"-", "Binary", "String", "-", "Group"});
  EXPECT_EQ(form.numcont, 2);
  EXPECT_EQ(form.numbin, 1);
  EXPECT_TRUE(form.contCombo->isEnabled());
  EXPECT_FALSE(form.ordinalCombo->isEnabled());
  EXPECT_FALSE(form.nominalCombo->isEnabled());
  EXPECT_TRUE(form.binaryCombo->isEnabled());
}

TEST(MixeddistForm, TheChoiceReachesTheMixedDistance) {
  QWidget window;
  test::TdialogScope scope;
  scope.dialogs.answerchoice({3, 2, 1, 1});  // Cosine, -, -, Dice
  // Rows and columns are used from 1, so three rows by two columns take a 4 by 3 array.
  TarrayDD data(4, 3);
  const double cells[3][2] = {{1, 1}, {2, 0}, {0.5, 1}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) data[i][j] = cells[i - 1][j - 1];
  TarrayDD d;
  std::int32_t err = 0;
  Tmixedsetting setting{{"-", "Binary"}, choosemixed({"-", "Binary"}, &window), {}};
  const std::vector<Tchoicequestion> asked = scope.dialogs.choicequestions();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Mixed distance/similarity");
  EXPECT_EQ(asked[0].labels, (QStringList{"Continuous or unspecified variables", "Ordinal variates",
                                          "Nominal variates", "Binary variates"}));
  EXPECT_EQ(asked[0].owner, &window);
  EXPECT_EQ(asked[0].enabled, (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(asked[0].chosen, (std::vector<int>{0, 0, 0, 0}));  // as proposed
  EXPECT_EQ(setting.choice.contindex, 3);
  EXPECT_EQ(setting.choice.ordindex, 0);  // disabled, not read
  EXPECT_EQ(setting.choice.binindex, 1);
  // Each kind has one column and so the same weight: rows 1 and 2 give (0 + 1) / 2 = 0.5.
  distmixed(data, d, 3, 2, setting, err);
  EXPECT_EQ(err, 0);
  // Rows 1 and 2: cosine of (1) and (2) is 0; Dice of (1) and (0) is 1.
  EXPECT_DOUBLE_EQ(d[1][2], 0.5);
}

// The production dialog service shows the form modally, owned by the asking
// window, and reads the drop-downs when "Close" ends it.
TEST(MixeddistForm, TheProductionServiceShowsTheFormModally) {
  // Passing null selects the production service. The scripted one is returned and has to be put
  // back below, or later tests would open real dialogs.
  Tdialogs* scripted = setdialogs(nullptr);
  QWidget window;
  // choosemixed does not return while the form is open, so the steps are queued beforehand and run
  // from the form's own event loop.
  QTimer::singleShot(0, [&window] {
    auto* form = qobject_cast<TmixeddistForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->parentWidget(), &window);
    EXPECT_FALSE(form->contCombo->isEnabled());
    form->binaryCombo->setCurrentIndex(4);
    form->closeButton->click();
  });
  const Tmixedchoice chosen = choosemixed({"Binary"}, &window);
  setdialogs(scripted);
  EXPECT_EQ(chosen.binindex, 4);
}

}  // namespace
}  // namespace vemra
