/*
 * Drives the diversity index window from its menu command and its own controls, and checks the
 * grid text, the plot objects and the error dialogs. Each test begins with open(), which fills and
 * selects columns a and b and waits for the run; later steps change options and press
 * computeButton, or issue the menu command again on a new selection. Computing runs as a task, so
 * finishwork has to come before the grid is read, while changes of the plotted index or of the
 * axes show without it. The form stays the same object throughout a test, so references to its
 * grid remain usable.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/diversity/diversityUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/grcontext.h>
#include <numerics/random.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class DiversityWindow : public test::ProgramTest {
 protected:
  // Collects the error boxes of the whole test. Earlier ones stay in the list, which is why later
  // checks take last() or compare the full list.
  test::TdialogScope scope;

  // Sample a sums to 73 over 9 taxa; b sums to 49 over 6, its zeros and "?" adding nothing. The
  // checks are EXPECT because ASSERT cannot be used in a function that returns a value, so callers
  // test the returned pointer themselves.
  TdiversityForm* open() {
    filldata(0, "a", {"1", "1", "1", "2", "2", "5", "8", "13", "40"});
    filldata(1, "b", {"2", "3", "5", "7", "12", "20", "0", "?", "0"});
    selectdata(0, 1, 9);
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemDivindClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TdiversityForm>(mainForm);
  }
  // Counts both orientations, since flipping the plot turns the error bars. Each comparison adds 0
  // or 1 to n.
  static int divbars(const grcontext& g) {
    int n = 0;
    for (const grobject& o : g.grobjects) n += o.otyp == otype::Vertbarline || o.otyp == otype::Horibarline;
    return n;
  }
};

TEST_F(DiversityWindow, AnalyticTableAndPlot) {
  TdiversityForm* form = open();
  ASSERT_TRUE(form && form->isVisible());
  const Tgrid& g = *form->divGrid;
  EXPECT_EQ(g.colcount(), 3);  // "None": one column per sample
  EXPECT_EQ(g.cells(1, 0), QStringLiteral("a"));
  EXPECT_EQ(g.cells(1, 1), QStringLiteral("9"));
  EXPECT_EQ(g.cells(2, 2), QStringLiteral("49"));
  EXPECT_EQ(g.cells(0, 6), QStringLiteral("Evenness_e^H/S"));
  EXPECT_FALSE(form->errorCheck->isEnabled());

  form->bootCombo->setCurrentIndex(3);  // "Analytic"
  form->log2Check->setChecked(true);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  // The label column plus value, lower and upper limit for each sample: 1 + 2 x 3 = 7. Sample a
  // takes columns 1 to 3 and b takes 4 to 6, so column 5 is the lower limit of b.
  ASSERT_EQ(g.colcount(), 7);
  EXPECT_EQ(g.cells(5, 0), QStringLiteral("95% Lower"));
  EXPECT_EQ(g.cells(0, 5), QStringLiteral("ShannonH_log2"));
  // Rows without an analytic interval stay blank in the limit columns of both samples; the six
  // rows left out of this list are checked below.
  for (int row : {1, 2, 6, 7, 8, 9, 10, 12, 15, 16})
    for (int col : {2, 3, 5, 6}) EXPECT_TRUE(g.cells(col, row).isEmpty()) << row << " " << col;
  for (int row : {3, 4, 5, 11, 13, 14}) EXPECT_FALSE(g.cells(2, row).isEmpty()) << row;
  EXPECT_TRUE(g.cells(5, 14).isEmpty());  // b has no iChao-1 interval (F1 = 0)
  EXPECT_TRUE(form->errorCheck->isEnabled() && form->errorCheck->isChecked());

  const grcontext& plot = *form->grc;
  EXPECT_EQ(plot.M, 2);
  EXPECT_EQ(plot.xlabelstringlist, (QStringList{"a", "b"}));
  EXPECT_EQ(plot.ylabeltext, QStringLiteral("D"));
  // One error bar per sample. The samples stand at 1 and 2 with a unit of margin on either side,
  // hence the scale from 0 to 3.
  EXPECT_EQ(divbars(plot), 2);
  EXPECT_EQ(plot.xscalestart, 0);
  EXPECT_EQ(plot.xscaleend, 3);
  // The combo counts from 0 and the grid rows from 1, so item 1 is row 2 and item 15 is row 16.
  // Choosing an item redraws the plot at once, with no new run to wait for.
  form->indexCombo->setCurrentIndex(1);  // "Individuals": never error bars
  EXPECT_EQ(divbars(*form->grc), 0);
  EXPECT_EQ(form->grc->ylabeltext, QStringLiteral("N"));
  form->indexCombo->setCurrentIndex(15);
  form->flipCheck->setChecked(true);
  EXPECT_EQ(divbars(*form->grc), 0);  // "Analytic" has no Squares limits
  EXPECT_EQ(form->grc->ylabeltext, QStringLiteral("Squares"));  // drawn on the horizontal axis
  EXPECT_EQ(form->grc->yscaleend, 3);

  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"diversity.html"});
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// Columns 2 and 3 hold the limits of a. Both runs start from seed 9, so all 16 rows have to agree
// as text.
TEST_F(DiversityWindow, BootstrapRepeatsWithTheSeed) {
  TdiversityForm* form = open();
  ASSERT_TRUE(form);
  form->bootCombo->setCurrentIndex(1);
  form->bootEdit->setValue(200);
  seedrandom(9);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  const Tgrid& g = *form->divGrid;
  ASSERT_EQ(g.colcount(), 7);
  QStringList first;
  for (int row = 1; row <= 16; ++row) first << g.cells(2, row) + " " + g.cells(3, row);
  // Each replicate draws as many individuals as the sample holds, so even the lower limit of this
  // row is 73.
  EXPECT_EQ(g.cells(2, 2), QStringLiteral("73"));
  EXPECT_FALSE(form->busy->processing());
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());
  // The first run has moved the generator on; without seeding again the second would draw other
  // replicates.
  seedrandom(9);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  QStringList second;
  for (int row = 1; row <= 16; ++row) second << g.cells(2, row) + " " + g.cells(3, row);
  EXPECT_EQ(first, second);
}

TEST_F(DiversityWindow, RefusalsKeepSelectionTableAndPlot) {
  TdiversityForm* form = open();
  ASSERT_TRUE(form);
  // With "None" there are no limit columns, so column 2 is the value of sample b.
  const QString before = form->divGrid->cells(2, 3);
  // A new selection whose second column has no positive count.
  filldata(2, "c", {"0", "0", "?"});
  filldata(3, "d", {"1.5", "2", "3"});
  selectdata(2, 3, 3);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemDivindClick")));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->divGrid->cells(2, 3), before);
  EXPECT_EQ(form->columns->numcolumns, 2);
  EXPECT_EQ(form->columns->columnlist[0]->name, QStringLiteral("a"));
  // "Recompute" still works on the accepted selection.
  form->bootCombo->setCurrentIndex(2);
  // Zero replicates are refused with a box of their own, the second in the list below.
  form->bootEdit->setValue(0);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  // Back to "None", so that column 2 is again a value of b and can be compared with the text kept
  // above. Turning the unbiased versions off moves D for these counts from 0.2474 to 0.2628.
  form->bootCombo->setCurrentIndex(0);
  form->unbiasCheck->setChecked(false);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_NE(form->divGrid->cells(2, 3), before);
  // One box for the command: the note on fractional counts joins the refusal.
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Noninteger species counts - bootstrapping invalidated\n"
                         "A column contains all zero or negative values",
                         "Illegal value for bootstrap N"}));

  // Fractional counts are reported once and computed all the same.
  selectdata(3, 3, 3);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemDivindClick")));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors().last(), QStringLiteral("Noninteger species counts - bootstrapping invalidated"));
  EXPECT_EQ(form->divGrid->cells(1, 0), QStringLiteral("d"));
  // The counts sum to 6.5, but the row shows a whole number: 1 + 2 + 3 = 6.
  EXPECT_EQ(form->divGrid->cells(1, 2), QStringLiteral("6"));
}

// Counts whose integer parts are not exact whole numbers are refused before
// anything is computed; counts of less than one individual leave some
// indices without a finite value, shown as "N/A".
TEST_F(DiversityWindow, CountsTooLargeAndIndicesUndefined) {
  TdiversityForm* form = open();
  ASSERT_TRUE(form);
  const QString before = form->divGrid->cells(1, 3);
  // The sum, 6E140, is far above 2^53 = 9007199254740992, up to which a double holds every whole
  // number.
  filldata(2, "huge", {"1E140", "3E140", "2E140"});
  selectdata(2, 2, 3);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemDivindClick")));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(),
            QStringList{"Counts too large: at most 9007199254740992 individuals can be handled"});
  EXPECT_EQ(form->divGrid->cells(1, 3), before);
  EXPECT_EQ(form->columns->columnlist[0]->name, QStringLiteral("a"));

  filldata(3, "tiny", {"1E-300", "3E-300", "2E-300"});
  selectdata(3, 3, 3);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemDivindClick")));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors().last(), QStringLiteral("Noninteger species counts - bootstrapping invalidated"));
  EXPECT_EQ(form->divGrid->cells(1, 0), QStringLiteral("tiny"));
  // e^H with the bias term (S - 1) / 2N overflows; Squares divides by N^2 = 0.
  EXPECT_EQ(form->divGrid->cells(1, 6), QStringLiteral("N/A"));
  // N is 6E-300, so N^2 would be 3.6E-599, which is below the smallest double and becomes 0. The
  // bias term of row 6 is 2 / 1.2E-299, about 1.7E299, far beyond what exp can take.
  EXPECT_EQ(form->divGrid->cells(1, 16), QStringLiteral("N/A"));
  for (int row = 1; row <= 16; ++row) {
    const QString cell = form->divGrid->cells(1, row);
    EXPECT_FALSE(cell.contains(QStringLiteral("INF")) || cell.contains(QStringLiteral("NAN"))) << row << " " << cell.toStdString();
  }
}

}  // namespace
}  // namespace vemra
