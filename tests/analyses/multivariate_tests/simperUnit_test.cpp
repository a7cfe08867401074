/*
 * Checks the SIMPER window from menu command to grid: the command computes a first table from the
 * sheet, later changes to the controls take effect only through "Recompute", and a refused request
 * leaves the earlier result standing. The numbers are those of the computation's own tests, here
 * as the grid prints them. Refusals are recognised by the recorded message together with an
 * unchanged table or data pointer.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/multivariate_tests/simperUnit.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "multitestwindow.h"

namespace vemra {
namespace {

class SimperWindow : public test::MultitestWindow {
 protected:
  // Hides the template of the same name in the base class, hence the qualified call: a plain open
  // would find this function again.
  TsimperForm* open() { return MultitestWindow::open<TsimperForm>("MenuItemSimperClick"); }
};

// vegan's simper of groups A and B (simper_test.cpp) on execute; pooling
// and the other groups wait for "Recompute".
TEST_F(SimperWindow, TableOnExecuteAndRecompute) {
  fillcommunity(5);
  TsimperForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Form1");
  EXPECT_EQ(form->groupCombo1->currentText(), "A");
  EXPECT_EQ(form->groupCombo2->currentText(), "B");
  EXPECT_EQ(form->distCombo->count(), 4);
  EXPECT_EQ(form->deltaLabel->text(), "73.56");
  // Rows run from the largest contribution down. The percentages are shares of the total, 27.9 /
  // 73.56 = 37.93 % for x2, and the cumulative column sums unrounded shares: 37.926 + 32.807 gives
  // 70.73, not the 70.74 of the printed values.
  EXPECT_EQ(gridtotext(*form->simperGrid),
            "Taxon\tAv. dissim\tContrib. %\tCumulative %\tMean A\tMean B\r\n"
            "x2\t27.9\t37.93\t37.93\t0.333\t6.33\r\n"
            "x1\t24.13\t32.81\t70.73\t5.33\t0.333\r\n"
            "x4\t9.174\t12.47\t83.2\t1\t3\r\n"
            "x3\t9.028\t12.27\t95.48\t3\t1\r\n"
            "x5\t3.327\t4.523\t100\t0.333\t0.667\r\n");

  form->poolCheck->setChecked(true);
  EXPECT_EQ(form->deltaLabel->text(), "73.56");  // waits for "Recompute"
  press(form->recomputeButton);
  // Four fixed columns and one mean for each of the three groups; cells takes the column first, so
  // (6, 0) is the last heading.
  EXPECT_EQ(form->simperGrid->colcount(), 7);
  EXPECT_EQ(form->simperGrid->cells(6, 0), "Mean C");
  EXPECT_EQ(form->simperGrid->cells(0, 1), "x5");
  EXPECT_EQ(form->simperGrid->cells(1, 1), "19.36");

  // The same group twice is refused and the table stays.
  form->poolCheck->setChecked(false);
  // Index 0 is group A, which the first box already holds.
  form->groupCombo2->setCurrentIndex(0);
  // Taken after the pooled run, so it is the pooled table that has to survive the refusal.
  const QString table = gridtotext(*form->simperGrid);
  press(form->recomputeButton);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Please select two different groups"});
  EXPECT_EQ(gridtotext(*form->simperGrid), table);
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"simper.html"});
}

// Two groups of empty rows: no dissimilarity, percentages "N/A".
TEST_F(SimperWindow, ZeroAverage) {
  fillgrouped({"A", "A", "B", "B"}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
  TsimperForm* form = open();
  // With a total of 0 a share would be 0 / 0, which is why both percentage columns, 2 and 3, read
  // "N/A" while the total itself is a plain 0.
  EXPECT_EQ(form->deltaLabel->text(), "0");
  EXPECT_EQ(form->simperGrid->cells(2, 1), "N/A");
  EXPECT_EQ(form->simperGrid->cells(3, 2), "N/A");
}

// The form opened first stays open throughout, and its data pointer must be the same after each
// refused selection.
TEST_F(SimperWindow, Refusals) {
  fillcommunity(5);
  TsimperForm* form = open();
  const Tmyarray* held = form->arr.get();
  expectrefusals("MenuItemSimperClick",
                 {
                     {{"A", "A", "B"}, {{1, 2}, {3, 4}, {5, 6}}, "Must have at least 4 rows and 2 columns"},
                     {{"A", "A", "B", "B"}, {{1}, {3}, {5}, {6}}, "Must have at least 4 rows and 2 columns"},
                     {{"A", "A", "A", "A"}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, "Must have at least two groups"},
                     {{"A", "?", "B", "B"}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, "Unknown group (?) not supported"},
                 });
  EXPECT_EQ(form->arr.get(), held);
  scope.dialogs.clear();
  fillgrouped({"A", "A", "B", "B"}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
  // The rows are passed as numbers, so the missing value is written over one cell afterwards.
  sheet1()->setcell(firstdatacol + 2, firstdatarow + 1, QStringLiteral("?"));
  open();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Missing values not supported"});
  EXPECT_EQ(form->arr.get(), held);
}

}  // namespace
}  // namespace vemra
