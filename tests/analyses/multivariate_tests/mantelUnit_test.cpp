/*
 * Opens the Mantel window by its menu command and checks its controls, its summary text and its
 * error boxes. Opening only reads the selection and splits it into two or three blocks by group;
 * the matrices and permutations wait for the recompute button. The summary therefore keeps its
 * earlier text after a new open and after a failed computation. Errors come at two stages:
 * unsuitable groups are refused on opening, and a matrix that can't be used is reported after the
 * button is pressed.
 */
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/multivariate_tests/mantelUnit.h>
#include <kit/distancecombo.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <numerics/random.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "multitestwindow.h"

namespace vemra {
namespace {

class MantelWindow : public test::MultitestWindow {
 protected:
  TmantelForm* open() { return MultitestWindow::open<TmantelForm>("MenuItemMantelClick"); }
  // Species (three columns) of nine sites, their coordinates (two columns,
  // the third empty) and, with three blocks, their environment: the blocks
  // of mantel_test.cpp.
  void fillblocks(int blocks) {
    // Nine rows per block, in the order species, coordinates, environment. There are 27 rows, so
    // blocks may be at most 3; a larger number would read past the end.
    const std::vector<std::vector<QString>> rows = {
        {"4.9", "8.2", "6"},   {"5.7", "7.2", "3.9"}, {"2.6", "6.4", "2.3"}, {"2.9", "6.1", "5.5"}, {"6", "6.8", "5.5"},
        {"5.8", "5.3", "6.6"}, {"2.3", "6.5", "6.4"}, {"2.3", "6.3", "1.9"}, {"4.5", "8.2", "5.9"}, {"1.7", "6.3", ""},
        {"8.1", "5.1", ""},    {"3.8", "5.1", ""},    {"3.3", "5.3", ""},    {"6", "5.6", ""},      {"6", "8.7", ""},
        {"1.2", "8.3", ""},    {"2.9", "1.1", ""},    {"5.8", "7", ""},      {"4.3", "0.7", ""},    {"8.2", "2.8", ""},
        {"1.8", "4.1", ""},    {"4.9", "2.5", ""},    {"7.6", "2.1", ""},    {"5.4", "3.7", ""},    {"4.6", "2.2", ""},
        {"1.3", "3.3", ""},    {"6.5", "1.3", ""}};
    const int n = 9 * blocks;
    QStringList groups;
    // Integer division names the blocks: rows 0 to 8 are set1, 9 to 17 set2 and 18 to 26 set3.
    for (int i = 0; i < n; ++i) groups << QStringLiteral("set%1").arg(i / 9 + 1);
    filldata(0, QStringLiteral("Set"), groups, QStringLiteral("Group"));
    // Column 0 holds the groups, so the variables go to columns 1 to 3. The selection below takes
    // in all four columns and just the n rows filled here.
    for (int c = 0; c < 3; ++c) {
      QStringList cells;
      for (int i = 0; i < n; ++i) cells << rows[i][c];
      filldata(c + 1, QStringLiteral("v%1").arg(c + 1), cells);
    }
    selectdata(0, 3, n);
  }
};

// vegan's r of two blocks and partial r of three (mantel_test.cpp).
TEST_F(MantelWindow, TwoAndThreeBlocks) {
  fillblocks(2);
  TmantelForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Mantel test");
  EXPECT_EQ(shownhint(form->summaryText), QString::fromLatin1(computehint));  // nothing computed yet
  EXPECT_EQ(form->corrCombo1->count(), 26);
  EXPECT_EQ(form->corrCombo1->itemText(22), "Geographical distance");
  EXPECT_EQ(form->corrCombo3->count(), 25);
  EXPECT_FALSE(form->corrCombo3->isEnabled());
  EXPECT_FALSE(form->corrLabel3->isEnabled());
  // The coordinates have values in two of the three selected columns, so the empty third one must
  // not count as a variable.
  EXPECT_EQ(form->blocks[1].N, 2);
  // Seeding after open() is early enough, since nothing random is needed until the button is
  // pressed.
  seedrandom(2);
  press(form->recomputeButton);
  QString text = form->summaryText->markup();
  // The compared text stops inside the p value, after "0.01", so its further digits, which depend
  // on the permutations, are left free.
  EXPECT_TRUE(text.startsWith("<b>Mantel test</b><br><br><b>Permutation <i>N</i>:</b><ind x=\"200\">9999<br>"
                              "<b>Correlation <i>R</i>:</b><ind x=\"200\">0.3847<br>"
                              "<b><i>p</i> (uncorr; onetailed):</b><ind x=\"200\">0.01"))
      << text.toStdString();

  fillblocks(3);
  open();
  EXPECT_TRUE(form->corrCombo3->isEnabled());
  EXPECT_TRUE(form->corrLabel3->isEnabled());
  // The window already accepts the third block but still shows the two-block result until the
  // button is pressed.
  EXPECT_EQ(form->summaryText->markup(), text);  // not computed yet
  press(form->recomputeButton);
  text = form->summaryText->markup();
  // With three blocks the result is a partial correlation, so the label changes as well as the
  // value.
  EXPECT_TRUE(text.contains("<b>Partial correlation <i>R</i>:</b><ind x=\"200\">0.2149<br>")) << text.toStdString();

  // A two-block selection leaves the third index enabled.
  fillblocks(2);
  open();
  EXPECT_TRUE(form->corrCombo3->isEnabled());
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"manteltest.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// A matrix that cannot be built stops with the builder's words, one that
// cannot be standardised with its number; the earlier text stays.
TEST_F(MantelWindow, MatrixErrors) {
  fillblocks(2);
  TmantelForm* form = open();
  // Nine permutations are enough, as this test only needs some earlier text to compare with.
  form->nNumber->setValue(9);
  press(form->recomputeButton);
  const QString text = form->summaryText->markup();
  // "Tamura" of the coordinates: no nucleotide codes.
  form->corrCombo2->setCurrentIndex(distanceposition(Tdistanceitem::tamura, Tdistancelist::geographical));
  press(form->recomputeButton);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Matrix contains unknown sequence codes"});
  EXPECT_EQ(form->summaryText->markup(), text);
  // The error path must also end the busy state, or the window would go on counting as processing.
  EXPECT_FALSE(form->busy->processing());

  // Three blocks of two rows: one distance each, nothing to standardise.
  scope.dialogs.clear();
  // Six rows in three equal groups pass the checks made on opening, so the error can only come
  // from the computation. Two rows give 2 x 1 / 2 = 1 distance, which has no spread to divide by.
  fillgrouped({"a", "a", "b", "b", "c", "c"}, {{1}, {2}, {1}, {3}, {2}, {5}});
  press(open()->recomputeButton);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Error computing matrix 1"});
  EXPECT_EQ(form->summaryText->markup(), text);
}

TEST_F(MantelWindow, Refusals) {
  fillblocks(2);
  TmantelForm* form = open();
  const Tmyarray* held = form->arr.get();
  struct Tcase {
    QStringList groups;
    QString message;
  };
  // The first case also has unequal groups, 2 and 3 rows, yet the row count is what gets reported,
  // so that check comes first. The others have at least 6 rows: one group, four groups, then
  // unequal sizes with two and with three groups.
  const Tcase cases[] = {
      {{"a", "a", "b", "b", "b"}, "At least 6 rows required"},
      {{"a", "a", "a", "a", "a", "a"}, "Two or three groups required"},
      {{"a", "a", "b", "b", "c", "c", "d", "d"}, "Two or three groups required"},
      {{"a", "a", "a", "b", "b", "b", "b"}, "The groups must have equal numbers of rows"},
      {{"a", "a", "b", "b", "c", "c", "c"}, "The groups must have equal numbers of rows"},
  };
  for (const Tcase& c : cases) {
    scope.dialogs.clear();
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < c.groups.size(); ++i) rows.push_back({double(i)});
    fillgrouped(c.groups, rows);
    open();
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message});
    EXPECT_EQ(form->arr.get(), held);
  }
  scope.dialogs.clear();
  // Factor A alone would be accepted, with two groups of three rows, so the second group column is
  // what causes the refusal.
  filltwofactor("A", {"a", "a", "a", "b", "b", "b"}, "B", {"u", "v", "u", "v", "u", "v"},
                {{1}, {2}, {3}, {4}, {5}, {6}});
  open();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"One group column required"});
}

}  // namespace
}  // namespace vemra
