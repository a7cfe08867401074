/*
 * Drives the canonical correspondence, redundancy analysis and two-block PLS windows from the menu
 * command to the text in their grids and labels. A test fills the sheet and selects it, queues the
 * answer to the column-count question, runs the menu handler, waits for the work to end and then
 * reads the form. The answer splits the selected columns: the first ones become the environmental
 * or explanatory variables or block 1, the rest the counts, responses or block 2. Grid cells are
 * addressed as column, then row, with headings in row 0. Later runs in a test reuse the same sheet
 * and form, so the order of the steps matters.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <analyses/ordination/ccaUnit.h>
#include <analyses/ordination/plsUnit.h>
#include <analyses/ordination/rdaUnit.h>
#include <analyses/ordination/triplottab.h>
#include <kit/commands.h>
#include <sheet/sheetlayout.h>
#include <kit/windowkit.h>
#include <numerics/runtimerandom.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>
#include <platform/print.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

// GoogleTest builds a new fixture object for each test, so queued answers and recorded errors in
// the dialog scope do not carry over from one test to the next.
class ConstrainedWindow : public test::ProgramTest {
 protected:
  // Rows of cells ("?" for missing) in the columns named, all selected; the
  // rows are named r1, r2, ...
  void fill(const QStringList& names, const std::vector<QStringList>& rows) {
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      setdefaultrow(sheet1(), firstdatarow + r, QStringLiteral("r%1").arg(r + 1));
    // The literals are written row by row but the sheet is filled a column at a time, so this loop
    // transposes them. Every row must have at least as many cells as there are names, or the index
    // runs past its end.
    for (int c = 0; c < names.size(); ++c) {
      QStringList cells;
      for (const QStringList& row : rows) cells << row[c];
      filldata(c, names[c], cells);
    }
    selectdata(0, static_cast<int>(names.size()) - 1, static_cast<int>(rows.size()));
  }
  // Returns null when no such form exists, so callers assert on the pointer before using it. The
  // checks inside are EXPECT because ASSERT macros only compile in functions returning void.
  template <class T>
  T* open(const char* handler, const QString& answer) {
    // The answer must be queued before the command runs, since the handler asks its question while
    // it is running.
    scope.dialogs.answerinput(answer);
    EXPECT_TRUE(runcommand(QString::fromLatin1(handler)));
    EXPECT_TRUE(test::finishwork(20000));
    return existingform<T>(mainForm);
  }
  test::TdialogScope scope;
};

// With the answer 2, e1 and e2 are the environmental variables and s1 to s4 the species.
const QStringList ccacolumns{"e1", "e2", "s1", "s2", "s3", "s4"};
// Six sites and two mystery rows at the bottom.
const std::vector<QStringList> ccasheet{
    {"1.5", "0.3", "5", "3", "8", "4"},   {"-0.5", "1.2", "2", "9", "6", "3"}, {"2", "-0.8", "7", "1", "2", "10"},
    {"-1", "0.1", "4", "4", "4", "8"},    {"-2.5", "-1.5", "1", "8", "9", "2"}, {"0.5", "0.7", "6", "5", "3", "6"},
    {"?", "?", "4", "6", "5", "5"},       {"?", "?", "2", "1", "7", "1"}};

TEST_F(ConstrainedWindow, CcaTablesPlotAndPermutationTest) {
  fill(ccacolumns, ccasheet);
  TccaForm* form = open<TccaForm>("MenuItemCCAClick", "2");
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Canonical Correspondence");
  EXPECT_EQ(scope.dialogs.inputqueries().at(0).caption, "Canonical correspondence");
  EXPECT_EQ(form->result.Nmyst, 2);
  EXPECT_EQ(form->scatter->pc1Combo->count(), 2);
  EXPECT_EQ(form->scatter->pc2Combo->currentText(), "Axis 2");
  const Tgrid& scores = *form->scoresGrid;
  // Four species, eight rows of sites (the two mystery rows included), two environmental variables
  // and the heading: species fill rows 1 to 4, sites 5 to 12, variables 13 and 14.
  EXPECT_EQ(scores.rowcount(), 4 + 8 + 2 + 1);
  EXPECT_EQ(scores.colcount(), 3);
  EXPECT_EQ(scores.cells(0, 5), "r1");
  EXPECT_EQ(scores.cells(0, 14), "e2");
  const QString species1 = scores.cells(1, 1);
  // Toggling the box must refresh the grid at once, with no new run. The cell is compared with the
  // score function's value put through the same number format, and must differ from the text saved
  // before.
  form->scatter->scalingCheck->setChecked(true);
  EXPECT_EQ(scores.cells(1, 1), mainForm->myfloat(ccaspeciesscore(form->result, 1, 1, true), 6, 2));
  EXPECT_NE(scores.cells(1, 1), species1);
  EXPECT_EQ(form->eigenvalueGrid->cells(2, 0), "% of constr. in.");

  // One permutation is refused with a message and leaves the trace label at its placeholder; 199
  // is accepted and fills the table, a heading plus one row for each of the two axes.
  form->permNumber->setValue(1);
  form->permButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Illegal permutation N value"});
  EXPECT_EQ(form->traceLabel->text(), "-");
  form->permNumber->setValue(199);
  form->permButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->permutationGrid->rowcount(), 3);
  EXPECT_EQ(form->permutationGrid->cells(1, 0), "Eigenval");
  EXPECT_NE(form->tracepLabel->text(), "-");
  EXPECT_FALSE(form->busy->processing());
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());

  // The first call discards pages recorded so far, so the comparison below sees only the page
  // opened by this click.
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"cca.html"});
}

// Copy takes the picture of the scatter tab and the text of a table tab;
// Print writes the tab in front.
TEST_F(ConstrainedWindow, CcaCopyPrintAndGraphSettings) {
  fill(ccacolumns, ccasheet);
  TccaForm* form = open<TccaForm>("MenuItemCCAClick", "2");
  ASSERT_TRUE(form);
  form->results->setCurrentIndex(0);
  // Emptied first, so that a picture left from earlier cannot satisfy the check.
  QGuiApplication::clipboard()->clear();
  form->buttons->copyButton->click();
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(*form->scoresGrid));

  QTemporaryDir dir;
  for (int tab : {0, 2}) {
    const QString path = dir.filePath(QStringLiteral("cca%1.pdf").arg(tab));
    setprinttopdf(path);
    form->results->setCurrentIndex(tab);
    form->buttons->printButton->click();
    EXPECT_TRUE(QFile::exists(path)) << tab;
  }
  // The PDF target outlives this test while the temporary directory is deleted with it, so
  // printing is pointed at a path that stays valid.
  setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-test-print.pdf")));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// Refusals show their message, never crash, and leave a window on screen
// with its earlier selection and results.
TEST_F(ConstrainedWindow, CcaRefusalsKeepTheEarlierResults) {
  fill(ccacolumns, ccasheet);
  TccaForm* form = open<TccaForm>("MenuItemCCAClick", "2");
  ASSERT_TRUE(form);
  // Kept as reference values: after each refusal the result and the shown text must still equal
  // these exactly.
  const double lambda = form->result.lambda[1];
  const QString cell = form->scoresGrid->cells(1, 1);
  struct Tcase {
    const char* answer;
    const char* error;  // nullptr: ends quietly
  };
  // Of six columns, the answer 1 gives too few environmental variables, and 5 leaves 6 - 5 = 1
  // count column, so both ends of the range meet the same message.
  const Tcase cases[] = {
      {"x", "'x' is not a valid integer value"},
      {"", nullptr},
      {"1", "At least 2 rows, 2 envir. and 2 count data columns required"},
      {"5", "At least 2 rows, 2 envir. and 2 count data columns required"},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.answer);
    // Drops the messages of the previous case, because the whole error list is compared below.
    scope.dialogs.clear();
    scope.dialogs.answerinput(QString::fromLatin1(c.answer));
    runcommand(QStringLiteral("MenuItemCCAClick"));
    ASSERT_TRUE(test::finishwork(20000));
  ASSERT_TRUE(test::finishwork(20000));
    EXPECT_EQ(scope.dialogs.errors(), c.error ? QStringList{QString::fromLatin1(c.error)} : QStringList{});
  }
  // A failed computation: a species with no count over the sites.
  setdefaultrow(sheet1(), firstdatarow, QStringLiteral("r1"));
  // Offset 3 is s2, after e1, e2 and s1. Only the six sites are zeroed; the mystery rows keep
  // their counts 6 and 1, so the expected error shows that mystery rows do not count towards the
  // column total.
  for (int r = 0; r < 6; ++r) sheet1()->setcell(firstdatacol + 3, firstdatarow + r, QStringLiteral("0"));
  scope.dialogs.clear();
  scope.dialogs.answerinput(QStringLiteral("2"));
  runcommand(QStringLiteral("MenuItemCCAClick"));
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero column total for column \"s2\""});
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->result.lambda[1], lambda);
  EXPECT_EQ(form->scoresGrid->cells(1, 1), cell);
  EXPECT_TRUE(form->permButton->isEnabled());
  // A mystery row above a site.
  sheet1()->setcell(firstdatacol, firstdatarow, QStringLiteral("?"));
  // With both variables missing, r1 becomes a mystery row above the sites. Column s2 is still zero
  // over the sites, so the message expected below also shows that row order is checked before
  // column totals.
  sheet1()->setcell(firstdatacol + 1, firstdatarow, QStringLiteral("?"));
  scope.dialogs.clear();
  scope.dialogs.answerinput(QStringLiteral("2"));
  runcommand(QStringLiteral("MenuItemCCAClick"));
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scope.dialogs.errors(),
            QStringList{"Mystery rows (all ? for environmental variables) must be at the bottom of the matrix"});
  EXPECT_EQ(form->result.lambda[1], lambda);
}

TEST_F(ConstrainedWindow, CcaFirstRunThatFailsStaysHidden) {
  fill(ccacolumns, {{"1", "2", "0", "0", "0", "0"}, {"2", "1", "1", "2", "3", "4"}, {"3", "5", "4", "3", "2", "1"}});
  scope.dialogs.answerinput(QStringLiteral("2"));
  runcommand(QStringLiteral("MenuItemCCAClick"));
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero row total for row r1"});
  TccaForm* form = existingform<TccaForm>(mainForm);
  // Either outcome is accepted: no form was created, or one exists but was not shown.
  EXPECT_TRUE(!form || !form->isVisible());
}

TEST_F(ConstrainedWindow, RdaStatisticsScoresAndEigenvalues) {
  const QStringList names{"a", "b", "y1", "y2", "y3"};
  const std::vector<QStringList> rows{
      {"1", "2.1", "3.1", "2.0", "5.5"}, {"2", "0.5", "4.2", "1.1", "6.0"}, {"3", "3.3", "5.9", "3.3", "4.4"},
      {"4", "1.2", "6.1", "2.2", "7.7"}, {"5", "4.8", "8.3", "4.1", "5.2"}, {"6", "2.2", "8.8", "3.0", "8.1"},
      {"7", "0.9", "9.7", "2.4", "6.6"}, {"8", "3.7", "11.2", "5.0", "7.0"}, {"?", "?", "5", "3", "6"}};
  fill(names, rows);
  TrdaForm* form = open<TrdaForm>("MenuItemRDAClick", "2");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Redundancy analysis");
  const QString text = form->statisticsText->markup();
  EXPECT_TRUE(text.startsWith("<b>Overall test</b><br><br>"));
  EXPECT_TRUE(text.contains("<b>R<sup>2</sup> :</b><ind x=\"100\">" + mainForm->myfloat(form->result.r2, 4, 2)));
  // Only the label is checked, not the p value after it.
  EXPECT_TRUE(text.contains("<b>Perm <i>p</i>, n=999:</b><ind x=\"100\">"));
  const Tgrid& scores = *form->scoresGrid;
  // Rows are the heading, "Response" with three names, "Site" with nine rows, and "Explanatory"
  // with two: 1 + 4 + 10 + 3 = 18. Columns are the names, two canonical axes and three residual
  // ones, so "Axis 3" is the first residual axis.
  EXPECT_EQ(scores.rowcount(), 3 + 9 + 2 + 4);
  EXPECT_EQ(scores.colcount(), 2 + 3 + 1);
  EXPECT_EQ(scores.cells(3, 0), "Axis 3");
  EXPECT_EQ(scores.cells(0, 1), "Response");
  EXPECT_EQ(scores.cells(0, 5), "Site");
  EXPECT_EQ(scores.cells(0, 15), "Explanatory");
  // Sites start at row 6, below their heading in row 5, so the ninth, r9, is at 6 + 8 = 14. It has
  // a score on a canonical axis but a blank on a residual one, and fitted scores show "?" because
  // its explanatory values are missing.
  const int mystery = 14;
  EXPECT_NE(scores.cells(1, mystery), "?");
  EXPECT_EQ(scores.cells(3, mystery), "");
  form->fittedCheck->setChecked(true);
  EXPECT_EQ(scores.cells(1, mystery), "?");
  const Tgrid& eig = *form->eigenvalueGrid;
  // Row 0 is the heading, 1 "Canonical", 2 and 3 its axes, 4 "Residual", 5 to 7 its axes. Column 3
  // reaches 100 at the last axis, and column 4 is blank there.
  EXPECT_EQ(eig.rowcount(), 2 + 3 + 3);
  EXPECT_EQ(eig.cells(0, 1), "Canonical");
  EXPECT_EQ(eig.cells(0, 4), "Residual");
  EXPECT_EQ(eig.cells(3, 7), mainForm->myfloat(100.0, 4, 2));
  EXPECT_EQ(eig.cells(4, 7), "");
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"rda.html"});
}

// Constant responses have no inertia to share among the axes: the
// percentages are "N/A", not the NaN of 0 / 0.
TEST_F(ConstrainedWindow, RdaOfConstantResponsesHasNoPercentages) {
  std::vector<QStringList> rows;
  // The second variable runs 0, 3, 6, 2, 5, 1, 4, 0, so it is not a multiple of the first; only
  // the responses are constant.
  for (int i = 0; i < 8; ++i)
    rows.push_back({QString::number(i), QString::number((i * 3) % 7), QStringLiteral("0.5"), QStringLiteral("2")});
  fill({"a", "b", "y1", "y2"}, rows);
  TrdaForm* form = open<TrdaForm>("MenuItemRDAClick", "2");
  ASSERT_TRUE(form);
  const Tgrid& eig = *form->eigenvalueGrid;
  // Rows 1 and 4 hold the group headings, so only the two canonical and two residual axes are
  // read.
  for (int row : {2, 3, 5, 6}) {
    EXPECT_EQ(eig.cells(1, row), mainForm->myfloat(0.0, 5, 2)) << row;
    EXPECT_EQ(eig.cells(2, row), "N/A") << row;
    EXPECT_EQ(eig.cells(3, row), "N/A") << row;
  }
}

TEST_F(ConstrainedWindow, PlsSummaryRecomputeAndRefusals) {
  const QStringList names{"a", "b", "c", "d", "e"};
  fill(names, {{"1.0", "2.0", "0.5", "3.1", "2.2"},
               {"2.0", "1.5", "1.1", "2.4", "2.9"},
               {"3.0", "3.5", "0.2", "4.4", "3.1"},
               {"4.0", "2.5", "1.9", "3.9", "4.5"},
               {"5.0", "4.5", "0.7", "6.2", "4.0"},
               {"6.0", "3.0", "2.5", "5.1", "6.3"},
               {"7.0", "5.5", "1.2", "7.5", "5.2"}});
  // Columns a and b form block 1, and c, d and e block 2; the smaller block gives the two axes
  // expected in the combo below.
  TplsForm* form = open<TplsForm>("MenuItemPLSClick", "2");
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Two-block Partial Least Squares");
  EXPECT_EQ(form->summaryGrid->colcount(), 4);
  EXPECT_EQ(form->summaryGrid->cells(3, 0), "Perm.p");
  EXPECT_EQ(form->summaryGrid->cells(1, 1), mainForm->myfloat(5.11666929, 5, 2));
  EXPECT_EQ(form->scoresGrid->cells(3, 0), "B2:Axis 1");
  EXPECT_EQ(form->xaxisCombo->count(), 2);
  EXPECT_FALSE(form->biplotCheck->isEnabled());
  // With no permutations the summary loses its "Perm.p" column, going from four columns to three.
  form->permNumber->setValue(0);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->summaryGrid->colcount(), 3);

  // Too few columns for two blocks; then a constant column under
  // "Correlation": the earlier results stay.
  scope.dialogs.answerinput(QStringLiteral("4"));
  runcommand(QStringLiteral("MenuItemPLSClick"));
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 4 rows and 2+2 columns required"});
  // Column e becomes constant. Correlation divides by the standard deviation, which is zero here,
  // so the run is refused and the earlier first-axis value must remain.
  for (int r = 0; r < 7; ++r) sheet1()->setcell(firstdatacol + 4, firstdatarow + r, QStringLiteral("1"));
  form->matrixCombo->setCurrentIndex(1);
  scope.dialogs.clear();
  scope.dialogs.answerinput(QStringLiteral("2"));
  runcommand(QStringLiteral("MenuItemPLSClick"));
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero variance in column"});
  EXPECT_TRUE(form->computed);
  EXPECT_EQ(form->summaryGrid->cells(1, 1), mainForm->myfloat(5.11666929, 5, 2));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"pls.html"});

  // Block 1 all zero: the blocks do not covary.
  for (int r = 0; r < 7; ++r)
    for (int c : {0, 1}) sheet1()->setcell(firstdatacol + c, firstdatarow + r, QStringLiteral("0"));
  // Back to the first matrix choice, as zero columns have no variance and would be refused under
  // correlation. Permutations are turned on again because column 3, read below, is absent without
  // them.
  form->matrixCombo->setCurrentIndex(0);
  form->permNumber->setValue(99);
  scope.dialogs.answerinput(QStringLiteral("2"));
  runcommand(QStringLiteral("MenuItemPLSClick"));
  ASSERT_TRUE(test::finishwork(20000));
  const QStringList firstaxis{form->summaryGrid->cells(1, 1), form->summaryGrid->cells(2, 1),
                              form->summaryGrid->cells(3, 1)};
  // The first axis has value 0, and its share of a zero total is undefined, so it shows "N/A"
  // instead of a number.
  EXPECT_EQ(firstaxis, (QStringList{"0", "N/A", "N/A"}));
  EXPECT_EQ(form->sqcovarLabel->text(), "N/A");
}

}  // namespace
}  // namespace vemra
