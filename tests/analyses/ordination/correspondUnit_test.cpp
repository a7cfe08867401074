#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/ordination/correspondUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/stoprunning.h"

namespace vemra {
namespace {

class CorrespondWindow : public test::ProgramTest {
 protected:
  // The five samples of four taxa of correspond_test.cpp, columns t1..t4.
  void fillfive() {
    const QStringList columns[4] = {
        {"10", "4", "0", "6", "2"}, {"2", "8", "3", "1", "5"}, {"3", "1", "9", "2", "4"}, {"0", "2", "5", "7", "4"}};
    for (int c = 0; c < 4; ++c) filldata(c, QStringLiteral("t%1").arg(c + 1), columns[c]);
  }
  // Runs the command and lets its computation end. A run that gives no
  // axes closes a window it opened as it hands back, so the window is held
  // in a QPointer.
  QPointer<TcorrespondForm> run() {
    QPointer<TcorrespondForm> form = start();
    EXPECT_TRUE(test::finishwork(20000));
    return form;
  }
  QPointer<TcorrespondForm> start() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCAClick")));
    return existingform<TcorrespondForm>(mainForm);
  }
  test::TdialogScope scope;
};

double cacell(const Tgrid& g, int c, int r) { return std::fabs(g.cells(c, r).toDouble()); }

// Reference values as in correspond_test.cpp (R: svd of the standardised
// residuals; ca::ca gives the same sv, rowcoord and colcoord).
TEST_F(CorrespondWindow, SummaryScoresContributionsAndRelayOfFiveSamples) {
  fillfive();
  selectdata(0, 3, 5);
  const QPointer<TcorrespondForm> form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Correspondence analysis");
  EXPECT_EQ(form->results->count(), 7);
  EXPECT_EQ(form->results->tabText(form->results->currentIndex()), "Scatter plot");
  EXPECT_EQ(gridtotext(*form->summaryGrid),
            QStringLiteral("Axis\tEigenvalue\t% of total\tCumulative\r\n1\t0.270164\t53.556\t53.556\r\n"
                           "2\t0.150523\t29.839\t83.395\r\n3\t0.0837632\t16.605\t100\r\n"));
  EXPECT_EQ(form->pc1Combo->count(), 3);
  EXPECT_EQ(form->pc2Combo->currentText(), "Axis 2");

  // Row principal: rows in principal coordinates F; Column principal:
  // columns in G; Symmetric: F / sqrt(d).
  const Tgrid& rows = *form->rowScoresGrid;
  const Tgrid& cols = *form->columnScoresGrid;
  EXPECT_EQ(rows.colcount(), 4);
  EXPECT_EQ(rows.rowcount(), 6);
  EXPECT_NEAR(cacell(rows, 1, 1), 0.7996064077, 1e-5);
  EXPECT_NEAR(cacell(rows, 2, 4), 0.4330494403, 1e-5);
  const QString ctr = gridtotext(*form->rowContribGrid);
  form->scaleCombo->setCurrentIndex(1);
  EXPECT_NEAR(cacell(cols, 1, 1), 0.7805772182, 1e-5);
  EXPECT_NEAR(cacell(cols, 3, 4), 0.44467418445, 1e-5);
  form->scaleCombo->setCurrentIndex(2);
  EXPECT_NEAR(cacell(rows, 1, 1), 0.7996064077 / std::pow(0.2701639756, 0.25), 1e-5);
  EXPECT_EQ(gridtotext(*form->rowContribGrid), ctr);

  // Contributions: CTR of axis 1 (R: r * (F[, 1] / d[1])^2), COR rows sum to 1.
  const Tgrid& contrib = *form->rowContribGrid;
  EXPECT_EQ(contrib.rowcount(), 13);
  EXPECT_EQ(contrib.cells(0, 1), "Absolute (CTR)");
  EXPECT_EQ(contrib.cells(0, 7), "Relative (COR)");
  ASSERT_EQ(contrib.spans().size(), 2u);
  EXPECT_EQ(contrib.spans()[0].right, 3);
  EXPECT_EQ(contrib.cells(0, 2), "1");  // the first row's name
  EXPECT_NEAR(cacell(contrib, 1, 2), 0.455115628580, 1e-5);
  EXPECT_NEAR(cacell(contrib, 1, 4), 0.450184771361, 1e-5);
  EXPECT_NEAR(cacell(contrib, 1, 8) + cacell(contrib, 2, 8) + cacell(contrib, 3, 8), 1.0, 1e-4);
  EXPECT_EQ(form->columnContribGrid->rowcount(), 11);

  // Relay plot: the columns in order of their axis-1 scores, a bitmap of at
  // least 50 N + 100 pixels.
  ASSERT_TRUE(form->grc2);
  EXPECT_EQ(form->grc2->xlabelstringlist.size(), 4);
  EXPECT_GE(form->relayBox->bitmap.width(), 300);
  EXPECT_EQ(form->grc2->ylabeltext, "Relay index");
  form->logCheck->setChecked(true);
  EXPECT_EQ(form->grc2->ylabeltext, "Log relay");

  form->results->setCurrentIndex(4);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), ctr);
  form->results->setCurrentIndex(6);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->relayBox->bitmap.size());
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// A missing cell takes the mean of its column's known cells (3 here).
TEST_F(CorrespondWindow, MissingCellsTakeTheirColumnMean) {
  fillfive();
  filldata(0, QStringLiteral("t1"), {"3", "4", "0", "6", "2"});
  selectdata(0, 3, 5);
  const QPointer<TcorrespondForm> form = run();
  ASSERT_TRUE(form);
  const QString filled = gridtotext(*form->rowScoresGrid);
  filldata(0, QStringLiteral("t1"), {"?", "4", "0", "6", "2"});
  run();
  EXPECT_EQ(gridtotext(*form->rowScoresGrid), filled);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// A new selection computes on the background task, the window busy with
// "Stop" shown; Stop keeps the selection and results shown.
TEST_F(CorrespondWindow, StopKeepsTheEarlierResults) {
  fillfive();
  selectdata(0, 3, 5);
  const QPointer<TcorrespondForm> form = run();
  ASSERT_TRUE(form);
  const QString summary = gridtotext(*form->summaryGrid), rows = gridtotext(*form->rowScoresGrid);
  selectdata(0, 3, 4);
  start();
  test::stoprunning(*form->busy);
  EXPECT_EQ(form->arr->numrows, 5);
  EXPECT_EQ(gridtotext(*form->summaryGrid), summary);
  EXPECT_EQ(gridtotext(*form->rowScoresGrid), rows);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The tables of scores and contributions (millions of cells at 3,000 rows
// of 200 columns) are made on the run's task, in the number format of the
// run's start: a decimal comma chosen while the run computes is not in
// them, where a hand-back filling them cell by cell would write it.
TEST_F(CorrespondWindow, MakesItsTablesOnItsTask) {
  fillfive();
  selectdata(0, 3, 5);
  const QPointer<TcorrespondForm> form = start();
  ASSERT_TRUE(form);
  mainForm->decimalsep = 2;  // a comma
  EXPECT_TRUE(test::finishwork(20000));
  mainForm->decimalsep = 0;
  for (const Tgrid* g : {form->rowScoresGrid, form->columnScoresGrid, form->rowContribGrid, form->columnContribGrid})
    EXPECT_TRUE(g->cells(1, 2).contains(QLatin1Char('.'))) << g->cells(1, 2).toStdString();
}

// Every refusal leaves the earlier selection and results; a first refused
// run leaves the window hidden.
TEST_F(CorrespondWindow, RefusalsKeepTheEarlierResults) {
  struct Tcase {
    QStringList t4;
    int rows;
    QString message;
  };
  const Tcase cases[] = {
      {{"?", "?", "?", "?", "?"}, 5, "No values for variable t4"},
      {{"0", "2", "5", "7", "4"}, 2, "At least 3 rows and 3 columns required"},
      {{"0", "-2", "5", "7", "4"}, 5, "Negative values not allowed for correspondence analysis"},
  };
  fillfive();
  for (const Tcase& c : cases) {
    filldata(3, QStringLiteral("t4"), c.t4);
    selectdata(0, 3, c.rows);
    scope.dialogs.clear();
    const QPointer<TcorrespondForm> form = run();
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message});
    EXPECT_FALSE(form && form->isVisible());
  }
  fillfive();
  selectdata(0, 3, 5);
  const QPointer<TcorrespondForm> form = run();
  ASSERT_TRUE(form);
  const QString summary = gridtotext(*form->summaryGrid);
  const QString scores = gridtotext(*form->rowScoresGrid);

  // A zero row, then rows all proportional (no axis).
  filldata(0, QStringLiteral("t1"), {"0", "1", "2", "4", "3"});
  filldata(1, QStringLiteral("t2"), {"0", "2", "4", "8", "6"});
  filldata(2, QStringLiteral("t3"), {"0", "3", "6", "12", "9"});
  filldata(3, QStringLiteral("t4"), {"0", "1", "2", "4", "3"});
  scope.dialogs.clear();
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Matrix contains all-zero rows"});
  sheet1()->setselection({firstdatacol, firstdatarow + 1, firstdatacol + 3, firstdatarow + 4});
  run();
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Matrix contains all-zero rows", "No axes: the rows (or columns) are proportional"}));
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());
  EXPECT_EQ(gridtotext(*form->summaryGrid), summary);
  EXPECT_EQ(gridtotext(*form->rowScoresGrid), scores);
  EXPECT_EQ(form->arr->numrows, 5);
  form->scaleCombo->setCurrentIndex(1);  // still drawn from the held results
  EXPECT_EQ(form->columnScoresGrid->rowcount(), 5);
}

// A first run on rows that are all proportional: one message, no window.
TEST_F(CorrespondWindow, ProportionalRowsGiveOneMessageAndNoWindow) {
  filldata(0, QStringLiteral("a"), {"1", "2", "3"});
  filldata(1, QStringLiteral("b"), {"2", "4", "6"});
  filldata(2, QStringLiteral("c"), {"3", "6", "9"});
  selectdata(0, 2, 3);
  const QPointer<TcorrespondForm> form = run();
  EXPECT_EQ(scope.dialogs.shown().size(), 1u);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No axes: the rows (or columns) are proportional"});
  EXPECT_FALSE(form && form->isVisible());
}

}  // namespace
}  // namespace vemra
