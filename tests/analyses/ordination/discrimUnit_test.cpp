/*
 * Runs the discriminant analysis window on small sheets and checks its tables, labels, plot
 * settings and dialogs. A test writes variables and a group column, runs the command, waits for
 * the work to end and reads the form; options changed afterwards are checked without a further
 * wait, since they only redisplay the held result. The number of axes, the smaller of groups less
 * one and variables, decides which controls appear. Repeated runs within a test show what a
 * refused or failed analysis keeps and what it empties.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/ordination/discrimUnit.h>
#include <app/mainUnit.h>
#include <kit/plotframe.h>
#include <kit/windowkit.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/shownresults.h"
#include "../clustering/classifierwindowtesting.h"

namespace vemra {
namespace {

class DiscrimWindow : public test::ClassifierWindowTest {
 protected:
  // Waits for the work to end, so callers can read the form at once; a null form is left to the
  // caller's ASSERT_TRUE.
  TdiscrimForm* run() {
    TdiscrimForm* form = open<TdiscrimForm>("MenuItemDiscrimClick");
    EXPECT_TRUE(test::finishwork(60000));
    return form;
  }
  // The fifteen rows of the computation's test against MASS::lda, in three
  // groups of five, and a sixteenth without a group.
  void iris() {
    sheet({{"5.1", "4.9", "4.7", "4.6", "5.0", "7.0", "6.4", "6.9", "5.5", "6.3", "6.3", "5.8", "7.1", "6.3", "5.7",
            "6.0"},
           {"3.5", "3.0", "3.2", "3.1", "3.6", "3.2", "3.2", "3.1", "2.3", "2.5", "3.3", "2.7", "3.0", "2.9", "2.8",
            "3.4"},
           {"1.4", "1.4", "1.3", "1.5", "1.4", "4.7", "4.5", "4.9", "4.0", "5.0", "6.0", "5.1", "5.9", "5.6", "4.1",
            "1.6"}},
          {"a", "a", "a", "a", "a", "b", "b", "b", "b", "b", "c", "c", "c", "c", "c", "?"});
  }
  // ng groups of `per` rows and d variables, values spread by a fixed formula.
  void spread(int ng, int per, int d) {
    // The group shift is (group * (j + 1)) % 3, with groups counted from 0. The second group gets
    // 1, 2, 0 on the first three variables and the third gets 2, 1, 0, so the third variable never
    // separates groups by its shift. Groups three apart, such as a and d, have equal shifts and
    // differ by the sine term alone.
    std::vector<QStringList> columns(static_cast<std::size_t>(d));
    QStringList groups;
    for (int i = 0; i < ng * per; ++i) {
      groups << QString(QChar('a' + i / per));
      for (int j = 0; j < d; ++j)
        columns[static_cast<std::size_t>(j)]
            << QString::number(std::sin(1.3 * i + 2.1 * j) + (i / per) * (j + 1) % 3, 'f', 4);
    }
    sheet(columns, groups);
  }
  // isVisibleTo asks whether the widget would show once the form does, so the answer does not
  // depend on the form itself being on screen.
  static bool shown(const TdiscrimForm* form, const QWidget* w) { return w->isVisibleTo(form); }
  // Expected percentages go through the same formatter as the program's numbers, so a check
  // compares values without fixing the decimal style here.
  static QString pct(double v) { return mainForm->myfloat(v, 4, 2); }
};

TEST_F(DiscrimWindow, ThreeGroupsTablesAndConfusionMatrix) {
  iris();
  TdiscrimForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Discriminant analysis");
  // Three groups and three variables give min(3 - 1, 3) = 2 axes, hence two list entries and a
  // hidden third eigenvalue label.
  EXPECT_EQ(form->pc1Combo->count(), 2);
  EXPECT_EQ(form->pc2Combo->currentText(), "Axis 2");
  EXPECT_TRUE(shown(form, form->biplotCheck));
  EXPECT_FALSE(shown(form, form->binsSpin));
  EXPECT_TRUE(shown(form, form->eLabels[1]));
  EXPECT_FALSE(shown(form, form->eLabels[2]));
  EXPECT_EQ(form->eLabels[0]->text(), mainForm->myfloat(19.443634039993817, 5, 2));  // MASS::lda, as in cva_test
  EXPECT_EQ(form->frame.grc->xlabeltext, "Axis 1");
  EXPECT_TRUE(form->frame.grc->centerAx);

  const QStringList scores = gridlines(*form->scoresGrid);
  ASSERT_EQ(scores.size(), 17);
  EXPECT_EQ(scores[0], "\tAxis 1\tAxis 2");
  EXPECT_EQ(gridlines(*form->loadingsGrid).size(), 4);
  // A centroid is the mean of its group's scores.
  double sum = 0.0;
  // Rows count from 1 and the groups are in fives, so 11..15 are group c; column 2 is the second
  // axis, matching cells(2, 3).
  for (int i = 11; i <= 15; ++i) sum += form->result.CVscores[i][2];
  EXPECT_EQ(form->centroidsGrid->cells(2, 3), mainForm->myfloat(sum / 5, 5, 2));
  EXPECT_EQ(form->centroidsGrid->cells(0, 3), "c");

  const QStringList classes = gridlines(*form->classifierGrid);
  EXPECT_EQ(classes[0], "Point\tGiven group\tClassification\tJackknifed");
  EXPECT_EQ(classes[13], "r13\tc\tc\tb");
  EXPECT_EQ(classes[15], "r15\tc\tb\tb");
  EXPECT_EQ(classes[16], "r16\t?\ta\t");  // scored and classified, not jackknifed nor counted below
  EXPECT_EQ(gridlines(*form->confusionGrid),
            (QStringList{"\ta\tb\tc\tTotal", "a\t5\t0\t0\t5", "b\t0\t5\t0\t5", "c\t0\t1\t4\t5", "Total\t5\t6\t4\t15"}));
  // Only r15 is misclassified, so 14 of 15 are right. Jackknifing also moves r13 from c to b,
  // which leaves 13. The ungrouped r16 is in neither count.
  EXPECT_EQ(form->percLabel->text(), pct(100.0 * 14 / 15));
  form->jackCheck->setChecked(true);
  EXPECT_EQ(gridlines(*form->confusionGrid),
            (QStringList{"\ta\tb\tc\tTotal", "a\t5\t0\t0\t5", "b\t0\t5\t0\t5", "c\t0\t2\t3\t5", "Total\t5\t7\t3\t15"}));
  EXPECT_EQ(form->percLabel->text(), pct(100.0 * 13 / 15));

  // The text shown at the start serves as the reference: the other matrix must show the values of
  // CVvis, and going back must restore this one.
  const QString c = form->loadingsGrid->cells(1, 1);
  form->matWCRadio->setChecked(true);
  EXPECT_EQ(form->loadingsGrid->cells(1, 1), mainForm->myfloat(form->result.CVvis[1][1], 5, 2));
  form->matCRadio->setChecked(true);
  EXPECT_EQ(form->loadingsGrid->cells(1, 1), c);

  form->biplotCheck->setChecked(true);  // redraws without trouble
  form->frame.results->setCurrentIndex(4);
  EXPECT_EQ(form->frame.results->copytext(), gridtotext(*form->confusionGrid));
  test::takehelppages();
  form->frame.buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"discriminant.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(DiscrimWindow, TwoGroupsShowHistogramsOverSharedBins) {
  spread(2, 5, 3);
  TdiscrimForm* form = run();
  ASSERT_TRUE(form);
  for (QWidget* w : std::initializer_list<QWidget*>{form->yAxisLabel, form->pc2Combo, form->biplotCheck,
                                                    form->overlays.ellipses, form->overlays.hulls,
                                                    form->overlays.rowlabels})
    EXPECT_FALSE(shown(form, w));
  EXPECT_TRUE(shown(form, form->binsSpin));
  // At least 10 bins to begin with, so the 4 set below is a real change.
  EXPECT_GE(form->binsSpin->value(), 10);
  EXPECT_EQ(form->numbins, form->binsSpin->value());
  EXPECT_FALSE(shown(form, form->eLabels[1]));
  EXPECT_EQ(form->pLabels[0]->text(), pct(100.0));
  EXPECT_EQ(form->frame.grc->xlabeltext, "Discriminant");
  EXPECT_EQ(form->frame.grc->ylabeltext, "Frequency");
  EXPECT_TRUE(form->frame.grc->frame);
  EXPECT_FALSE(form->frame.grc->centerAx);
  EXPECT_EQ(form->scoresGrid->colcount(), 2);
  // The range is taken before the bin count changes: fewer bins must divide the same span, not
  // choose new limits.
  const double start = form->startbin, end = form->endbin;
  form->binsSpin->setValue(4);
  EXPECT_EQ(form->numbins, 4);
  EXPECT_EQ(form->startbin, start);
  EXPECT_EQ(form->endbin, end);
}

TEST_F(DiscrimWindow, AxisListsAndEigenvalueRowsFollowTheAxes) {
  struct Tcase { int ng, per, d, items, rows; };
  // Five groups and 6 variables: four axes; seven groups and 8 variables:
  // six axes, four listed; five groups and 2 variables: two axes.
  for (const Tcase c : {Tcase{5, 4, 6, 4, 4}, Tcase{7, 3, 8, 4, 4}, Tcase{5, 3, 2, 2, 2}}) {
    spread(c.ng, c.per, c.d);
    TdiscrimForm* form = run();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->pc1Combo->count(), c.items) << c.ng;
    EXPECT_EQ(form->pc2Combo->count(), c.items) << c.ng;
    // The scores grid holds every axis, even those the lists omit: seven groups and 8 variables
    // give 6 axes and 7 columns, the first for row labels.
    EXPECT_EQ(form->scoresGrid->colcount(), std::min(c.ng - 1, c.d) + 1) << c.ng;
    // The two-axis case runs last, after cases that showed all four rows, so it also checks that
    // rows 3 and 4 are hidden again.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(shown(form, form->eLabels[k - 1]), k <= c.rows) << c.ng << " " << k;
  }
}

TEST_F(DiscrimWindow, RefusalsKeepTheEarlierResults) {
  iris();
  TdiscrimForm* form = run();
  ASSERT_TRUE(form);
  const QStringList before = gridlines(*form->classifierGrid);
  // Four columns with the group, but only three rows, one below the minimum.
  selectdata(0, 3, 3);
  run();
  selectdata(0, 2, 16);  // no group column
  run();
  // Two groups of three make 6 cases for 6 variables; equal numbers are refused, as the cases must
  // outnumber the variables.
  spread(2, 3, 6);
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Must have at least 4 rows and 2 columns",
                                                 "Must have at least two groups", "Need more cases than variables"}));
  EXPECT_EQ(gridlines(*form->classifierGrid), before);
  // The sheet now holds other data, so the "2" (row c, column b, as in the jackknifed matrix of
  // the first test) can only come from the held result.
  form->jackCheck->setChecked(true);  // still acts on the held results
  EXPECT_EQ(form->confusionGrid->cells(2, 3), "2");
}

TEST_F(DiscrimWindow, FailedClassificationOrCrossValidationEmptiesWhatItCannotShow) {
  iris();
  TdiscrimForm* form = run();
  ASSERT_TRUE(form);
  // A constant column: S is singular; the earlier classification goes.
  sheet({{"1", "2", "3", "6", "7", "9"}, {"5", "5", "5", "5", "5", "5"}}, {"a", "a", "a", "b", "b", "b"});
  run();
  ASSERT_EQ(scope.dialogs.messages().size(), 1);
  EXPECT_TRUE(scope.dialogs.messages()[0].startsWith("Classification failed, singular within-groups covar matrix"));
  EXPECT_EQ(form->result.errtype, 1);
  // Only the heading remains: no row of the earlier sixteen may linger beside the new scores,
  // which are still shown for all six points.
  EXPECT_EQ(gridlines(*form->classifierGrid), QStringList{"Point\tGiven group\tClassification\tJackknifed"});
  EXPECT_EQ(gridlines(*form->confusionGrid), (QStringList{"\ta\tb\tTotal", "a\t\t\t", "b\t\t\t", "Total\t\t\t"}));
  EXPECT_EQ(form->percLabel->text(), "");
  EXPECT_EQ(gridlines(*form->scoresGrid).size(), 7);
  // Every grouped row alike: scores without spread draw no histogram and
  // add no message to the warning; no axis separates the groups, so the
  // eigenvalue is 0 and its percentage undefined.
  sheet({{"2", "2", "2", "2", "2", "2"}, {"5", "5", "5", "5", "5", "5"}}, {"a", "a", "a", "b", "b", "b"});
  run();
  EXPECT_EQ(scope.dialogs.shown().size(), 2u);
  EXPECT_EQ(form->eLabels[0]->text(), "0");
  EXPECT_EQ(form->pLabels[0]->text(), "N/A");
  form->binsSpin->setValue(5);
  EXPECT_EQ(scope.dialogs.shown().size(), 2u);

  // x2 varies in row 1 alone: left out, S' is singular.
  form->jackCheck->setChecked(false);
  sheet({{"1", "2", "3", "4", "6", "7", "9", "8"}, {"1", "0", "0", "0", "0", "0", "0", "0"}},
        {"a", "a", "a", "a", "b", "b", "b", "b"});
  run();
  // The whole list is compared: the two earlier warnings are not among the errors, so this is the
  // first entry.
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Cross-validation failed, singular within-groups covar matrix"});
  EXPECT_EQ(form->result.errtype, 2);
  const QStringList classes = gridlines(*form->classifierGrid);
  ASSERT_EQ(classes.size(), 9);
  EXPECT_EQ(classes[1], "r1\ta\ta\t");
  // With two groups, column 3 and row 3 are the totals, so this cell counts all 8 grouped rows.
  EXPECT_EQ(form->confusionGrid->cells(3, 3), "8");
  EXPECT_FALSE(form->percLabel->text().isEmpty());
  // Without jackknifed classes the counts and the percentage go blank, but the group headings
  // stay.
  form->jackCheck->setChecked(true);
  EXPECT_EQ(form->confusionGrid->cells(3, 3), "");
  EXPECT_EQ(form->confusionGrid->cells(1, 0), "a");
  EXPECT_EQ(form->percLabel->text(), "");
}

}  // namespace
}  // namespace vemra
