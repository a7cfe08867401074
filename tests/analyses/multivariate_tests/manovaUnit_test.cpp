/*
 * Opens the MANOVA window by its menu command and checks the summary markup, the pairwise table
 * and the error boxes. Opening computes the decomposition; the pairwise combo then shows the pairs
 * in five ways, and a change of the constraints recomputes the tests, which finishwork has to wait
 * for before the summary is read. Refused data must leave the earlier array and summary in the
 * window, whereas a failed MANOVA still shows its summary, with "error" in place of Wilks' F and
 * p.
 */
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/multivariate_tests/manovaUnit.h>
#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "multitestwindow.h"

namespace vemra {
namespace {

class ManovaWindow : public test::MultitestWindow {
 protected:
  TmanovaForm* open() { return MultitestWindow::open<TmanovaForm>("MenuItemMANOVAClick"); }
};

// The values of manova_test.cpp; the five pairwise views.
TEST_F(ManovaWindow, TestsAndPairwiseViews) {
  filltwelve();
  TmanovaForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  // Four variables allow at most three constraints, so at least one variable stays free.
  EXPECT_EQ(form->constraintSpin->maximum(), 3);
  // The whole markup is compared, so a moved tab stop fails as well as a changed number. With 4
  // variables and 3 groups df1 is 4 x 2 = 8, and Pillai's df2 is 2 x (12 - 3 - 4 + 2) = 14.
  EXPECT_EQ(form->summaryText->markup(), QStringLiteral("<b>Wilks\u00B4 lambda:</b><ind x=\"100\">0.01765<ind "
                                                            "x=\"200\"><b>Pillai trace:</b>"
                                                            "<ind x=\"300\">1.712<br><b>df1:</b><ind x=\"100\">8<ind "
                                                            "x=\"200\"><b>df1:</b>"
                                                            "<ind x=\"300\">8<br><b>df2:</b><ind x=\"100\">12<ind "
                                                            "x=\"200\"><b>df2:</b>"
                                                            "<ind x=\"300\">14<br><b><i>F</i>:</b><ind "
                                                            "x=\"100\">9.792<ind x=\"200\"><b><i>F</i>:</b>"
                                                            "<ind x=\"300\">10.41<br><b><i>p</i> (same):</b><ind "
                                                            "x=\"100\">0.0003216"
                                                            "<ind x=\"200\"><b><i>p</i> (same):</b><ind "
                                                            "x=\"300\">0.0001027<br>"));
  // Views 0 and 1 hold the same p values and differ only in colour. View 2 is p x 3 for the three
  // pairs (0.039564 gives 0.11869). View 3 is the squared Mahalanobis distance and view 4 is t^2,
  // twice as large here because 4 x 4 / 8 = 2.
  const QStringList views = {
      "\tA\tB\tC\r\nA\t\t0.039564\t0.054559\r\nB\t0."
      "039564\t\t0.11484\r\nC\t0.054559\t0.11484\t\r\n",
      "\tA\tB\tC\r\nA\t\t0.039564\t0.054559\r\nB\t0."
      "039564\t\t0.11484\r\nC\t0.054559\t0.11484\t\r\n",
      "\tA\tB\tC\r\nA\t\t0.11869\t0.16368\r\nB\t0."
      "11869\t\t0.34451\r\nC\t0.16368\t0.34451\t\r\n",
      "\tA\tB\tC\r\nA\t\t43.354\t34.164\r\nB\t43."
      "354\t\t19.102\r\nC\t34.164\t19.102\t\r\n",
      "\tA\tB\tC\r\nA\t\t86.707\t68.329\r\nB\t86."
      "707\t\t38.204\r\nC\t68.329\t38.204\t\r\n"};
  ASSERT_EQ(form->pairwiseCombo->count(), 5);
  EXPECT_EQ(form->pairwiseCombo->itemText(4), "Hotelling's t^2");
  for (int view = 0; view < 5; ++view) {
    form->pairwiseCombo->setCurrentIndex(view);
    EXPECT_EQ(gridtotext(*form->pairGrid), views[view]) << view;
  }
  // 0.0396 is below 0.05 uncorrected but not by Holm's first step (0.05/3).
  form->pairwiseCombo->setCurrentIndex(0);
  EXPECT_EQ(form->pairGrid->cellcolor(1, 2), significantcolor);
  form->pairwiseCombo->setCurrentIndex(1);
  EXPECT_EQ(form->pairGrid->cellcolor(1, 2), plaincolor);
  // Setting the value is enough to start the recomputation. One constraint leaves 3 variables, so
  // df1 falls from 8 to 3 x 2 = 6.
  form->constraintSpin->setValue(1);
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->summaryText->markup().contains("<b>df1:</b><ind x=\"100\">6<"));
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"manova.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(ManovaWindow, RefusalsKeepTheEarlierResults) {
  filltwelve();
  TmanovaForm* form = open();
  const Tmyarray* held = form->arr.get();
  // Acceptable rows shared by three cases below, so that only their group names can cause the
  // refusal.
  const std::vector<std::vector<double>> four = {{1, 2}, {3, 4}, {5, 7}, {7, 8}};
  expectrefusals("MenuItemMANOVAClick",
                 {
                     {{"A", "A", "B"}, {{1, 2}, {3, 4}, {5, 6}}, "Must have at least 4 rows and 2 columns"},
                     {{"A", "A", "B", "B"},
                      {{1, 2, 3, 4}, {3, 4, 5, 6}, {5, 7, 1, 2}, {7, 8, 0, 1}},
                      "Need more cases than variables"},
                     {{"A", "A", "A", "A"}, four, "Must have at least two groups"},
                     {{"A", "?", "B", "B"}, four, "Group column can not contain unknown values"},
                     {{"A", "B", "B", "B"}, four, "Each group must have more than one row"},
                     // A constant variable, 5 or 0.7 (whose rounded mean gave a lambda of noise).
                     {{"A", "A", "B", "B", "B"},
                      {{5, 2, 1}, {5, 4, 3}, {5, 7, 2}, {5, 8, 6}, {5, 1, 1}},
                      "Zero variance on a dependent variable, can not run MANOVA"},
                     {{"A", "A", "B", "B", "C", "C"},
                      {{1, 0.7}, {3, 0.7}, {5, 0.7}, {7, 0.7}, {2, 0.7}, {4, 0.7}},
                      "Zero variance on a dependent variable, can not run MANOVA"},
                 });
  EXPECT_EQ(form->arr.get(), held);
  // Groups of identical rows: the decomposition finds the within-group
  // matrix singular and refuses at the hand-back.
  scope.dialogs.clear();
  // Each group repeats one row, but both variables differ between the groups. Neither column is
  // constant, so the zero variance check lets the data through and the refusal comes from the
  // decomposition.
  fillgrouped({"B", "A", "B", "A", "B", "A", "B", "A"}, {{2.675, 0.3}, {1.1, 33.3}, {2.675, 0.3}, {1.1, 33.3},
                                                          {2.675, 0.3}, {1.1, 33.3}, {2.675, 0.3}, {1.1, 33.3}});
  open();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Singular covariance matrix"});
  EXPECT_EQ(form->arr.get(), held);
  // 0.01765 is Wilks' lambda of the twelve rows opened first, so the summary was neither cleared
  // nor overwritten.
  EXPECT_TRUE(form->summaryText->markup().contains("0.01765"));
}

// Constraints set while the decomposition runs are not lost: the window
// ends showing the tests with them.
TEST_F(ManovaWindow, ConstraintsSetDuringARunRecomputeAfterIt) {
  filltwelve();
  TmanovaForm* form = open();
  ASSERT_TRUE(form);
  {
    // The inner block sets how long held lives. The run must still be in progress when the spin
    // box changes, and held must be gone before finishwork waits for the end.
    test::Theldruns held;
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemMANOVAClick")));
    EXPECT_TRUE(form->busy->processing());
    // Changed while processing() is true, so the window has to remember the value and apply it
    // after the run.
    form->constraintSpin->setValue(1);
  }
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->constraintSpin->value(), 1);
  // A df1 of 8 here would mean that the summary came from the run started without constraints.
  EXPECT_TRUE(form->summaryText->markup().contains("<b>df1:</b><ind x=\"100\">6<"));
}

// Exactly equal group means: the "MANOVA failed" box, Wilks' F and p "error".
TEST_F(ManovaWindow, NoBetweenGroupVariation) {
  // Both groups have the means 2 and 4: (1 + 3 + 2 + 2) / 4 and (2 + 6 + 5 + 3) / 4 in A, the same
  // sums in another order in B. All are exact in binary, so the difference is exactly 0.
  fillgrouped({"A", "A", "A", "A", "B", "B", "B", "B"},
              {{1, 2}, {3, 6}, {2, 5}, {2, 3}, {3, 2}, {1, 6}, {2, 3}, {2, 5}});
  TmanovaForm* form = open();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"MANOVA failed"});
  EXPECT_TRUE(form->summaryText->markup().contains("<ind x=\"100\">error<ind x=\"200\"><b><i>p</i> (same):"));
}

}  // namespace
}  // namespace vemra
