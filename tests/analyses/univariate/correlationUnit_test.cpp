#include <QCheckBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <analyses/univariate/correlationUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/interfacechecks.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class CorrelationWindow : public test::ProgramTest {
 protected:
  // Three columns of 6 rows: b follows a closely, c is unrelated.
  void fillthree() {
    filldata(0, QStringLiteral("a"), {"1", "2", "3", "4", "5", "6"});
    filldata(1, QStringLiteral("b"), {"1.1", "2.3", "2.9", "4.2", "4.8", "6.1"});
    filldata(2, QStringLiteral("c<x>"), {"3", "1", "4", "1", "5", "2"});
    selectdata(0, 2, 6);
  }
  TcorrelationForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCorrClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TcorrelationForm>(mainForm);
  }
  int count(TcorrelationForm* form, otype kind) {
    int n = 0;
    for (const grobject& o : form->grc->grobjects) n += o.otyp == kind;
    return n;
  }

  test::TdialogScope scope;
};

// Pearson r, p (R cor.test): a-b 0.9953525585, 3.234788005e-05; a-c
// 0.1309307341, 0.8047261622; b-c 0.03598641769, 0.9460436751. Bayes
// factors (mpmath hyp2f1 with the prefactor): 162.811307833524,
// 0.504168062692838, 0.491858743325254.
TEST_F(CorrelationWindow, TableFormatsAndBonferroni) {
  fillthree();
  TcorrelationForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Correlation");
  EXPECT_EQ(gridtotext(*form->corrGrid), "\ta\tb\tc<x>\r\n"
                                         "a\t\t3.2348E-05\t0.80473\r\n"
                                         "b\t0.99535\t\t0.94604\r\n"
                                         "c<x>\t0.13093\t0.035986\t\r\n");
  form->bonfCheck->setChecked(true);  // p times 3, at most 1
  EXPECT_EQ(form->corrGrid->cells(2, 1), "9.7044E-05");
  EXPECT_EQ(form->corrGrid->cells(3, 1), "1");
  form->BayesRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->corrGrid->cells(1, 2), "162.81");
  EXPECT_EQ(form->corrGrid->cells(2, 1), "162.81");
  EXPECT_EQ(form->corrGrid->cells(1, 3), "0.50417");
  form->statisticRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->corrGrid->cells(2, 1), "0.99535");
  // Another statistic than Pearson leaves no Bayes factor to show.
  form->BayesRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  form->kendallRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->stat_and_pRadio->isChecked());
  EXPECT_FALSE(form->BayesRadio->isEnabled());
  EXPECT_EQ(form->corrGrid->cells(1, 2), "1");  // tau of a and b
  form->pearsonRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->BayesRadio->isEnabled());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Phi has no permutation test: "NA" everywhere, also under Bonferroni, and
// each new choice of "Permutation p" computes again.
TEST_F(CorrelationWindow, PermutationPOnDemand) {
  fillthree();
  TcorrelationForm* form = run();
  EXPECT_FALSE(form->result.haveperm);
  form->permutRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->result.haveperm);
  const double pab = form->result.ppvals[2][1];
  EXPECT_LT(pab, 0.01);
  EXPECT_EQ(form->corrGrid->cells(1, 2), form->corrGrid->cells(2, 1));
  form->phiRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->stat_and_pRadio->isChecked());  // Pearson left
  form->bonfCheck->setChecked(true);
  form->permutRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_FALSE(form->result.haveperm);
  for (auto [c, r] : {std::pair{1, 2}, {2, 1}, {1, 3}, {3, 2}}) EXPECT_EQ(form->corrGrid->cells(c, r), "NA");
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// A refused selection or a failing computation keeps what the window shows.
TEST_F(CorrelationWindow, RefusalsKeepTheResults) {
  filldata(0, QStringLiteral("a"), {"1", "2"});
  filldata(1, QStringLiteral("b"), {"1", "3"});
  selectdata(0, 1, 2);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCorrClick")));
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 3 rows and 2 columns required"});
  TcorrelationForm* hidden = existingform<TcorrelationForm>(mainForm);
  EXPECT_TRUE(!hidden || !hidden->isVisible());

  fillthree();
  TcorrelationForm* form = run();
  const QString table = gridtotext(*form->corrGrid);
  form->polyserialRadio->setChecked(true);  // three columns
  ASSERT_TRUE(test::finishwork(60000));
  filldata(3, QStringLiteral("zero"), {"0", "1", "1", "1", "1", "1"});
  selectdata(0, 3, 6);
  form->phiRadio->setChecked(true);  // the held selection has no zero: computes
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCorrClick")));
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"At least 3 rows and 2 columns required",
                                                "Polyserial correlation supported for two columns only",
                                                "All values must be positive (not 0)"}));
  EXPECT_EQ(form->arr->numcolumns, 3);
  EXPECT_EQ(form->result.N, 3);
  EXPECT_NE(gridtotext(*form->corrGrid), table);  // phi of the held three columns
}

TEST_F(CorrelationWindow, TwoColumnsDisableBonferroni) {
  fillthree();
  TcorrelationForm* form = run();
  form->bonfCheck->setChecked(true);
  selectdata(0, 1, 6);
  form = run();
  EXPECT_FALSE(form->bonfCheck->isChecked());
  EXPECT_FALSE(form->bonfCheck->isEnabled());
  EXPECT_EQ(form->corrGrid->colcount(), 3);
}

// The plot's cells: circles in both triangles by default, the upper one
// alone without "Lower triangle"; a perfect pair drawn as a line among the
// ellipses; a non-significant pair blank but numbered.
TEST_F(CorrelationWindow, MatrixPlotOptions) {
  filldata(0, QStringLiteral("a"), {"1", "2", "3", "4", "5", "6"});
  filldata(1, QStringLiteral("b"), {"2", "4", "6", "8", "10", "12"});
  filldata(2, QStringLiteral("c"), {"3", "1", "4", "1", "5", "2"});
  selectdata(0, 2, 6);
  TcorrelationForm* form = run();
  EXPECT_EQ(count(form, otype::Colcircle), 6);
  EXPECT_EQ(count(form, otype::Toplabel), 3);
  // Each name stands over the middle of its column: top label slot s of
  // count n sits at s / (n + 1) of the plot width, column k's middle at
  // (k - 0.5) / 3.
  int column = 0;
  for (const grobject& o : form->grc->grobjects)
    if (o.otyp == otype::Toplabel) {
      ++column;
      EXPECT_DOUBLE_EQ(o.x1 / (o.x2 + 1), (column - 0.5) / 3) << column;
    }
  EXPECT_EQ(form->grc->ylabelstringlist, (QStringList{"a", "b", "c"}));
  EXPECT_TRUE(form->grc->colorscale);
  form->lowerCheck->setChecked(false);
  EXPECT_EQ(count(form, otype::Colcircle), 3);
  for (const grobject& o : form->grc->grobjects)  // centres above the diagonal
    EXPECT_TRUE(o.otyp != otype::Colcircle || o.y1 > 3 - o.x1);
  form->diagonalCheck->setChecked(true);
  EXPECT_EQ(count(form, otype::Colcircle), 6);  // and the diagonal, r = 1
  form->diagonalCheck->setChecked(false);
  form->lowerCheck->setChecked(true);
  form->ellipseCheck->setChecked(true);
  EXPECT_EQ(count(form, otype::Line), 2);  // a and b, r = 1
  EXPECT_EQ(count(form, otype::Ellipse), 4);
  form->ellipseCheck->setChecked(false);
  form->pblankRadio->setChecked(true);
  form->numbersCheck->setChecked(true);
  EXPECT_EQ(count(form, otype::Colcircle), 2);
  EXPECT_EQ(count(form, otype::TxtCenter), 6);
  form->pcrossRadio->setChecked(true);
  EXPECT_EQ(count(form, otype::Line), 8);  // four crosses
  form->pointsCheck->setChecked(true);
  EXPECT_FALSE(form->grc->colorscale);
  EXPECT_EQ(count(form, otype::Colcircle), 0);
  EXPECT_EQ(count(form, otype::Dot), 36);
}

// The table (4 million cells at 2,000 columns) is made on the run's task,
// in the number format and table format of the run's start: a decimal comma
// chosen while the run computes is not in it, where a hand-back filling it
// cell by cell would write it. A table format chosen meanwhile is
// tabulated at the hand-back.
TEST_F(CorrelationWindow, MakesItsTableOnItsTask) {
  fillthree();
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemCorrClick")));
  mainForm->decimalsep = 2;  // a comma
  ASSERT_TRUE(test::finishwork(60000));
  mainForm->decimalsep = 0;
  TcorrelationForm* form = existingform<TcorrelationForm>(mainForm);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->corrGrid->cells(2, 1), "3.2348E-05");
  EXPECT_EQ(form->corrGrid->cells(1, 2), "0.99535");

  form->kendallRadio->setChecked(true);
  form->statisticRadio->setChecked(true);  // while the run computes tau
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->corrGrid->cells(1, 2), "1");
  EXPECT_EQ(form->corrGrid->cells(2, 1), "1");
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The matrix plot of a wide selection (100 columns, 9,900 circles) is drawn
// and rendered on the run's task: its hand-back takes the picture and paints
// nothing of it on the interface thread. An option changed while the run
// draws is drawn at the hand-back.
TEST_F(CorrelationWindow, DrawsAWidePlotOnItsTask) {
  sheet1()->setcolcount(firstdatacol + 100);
  for (int c = 0; c < 100; ++c)
    filldata(c, QStringLiteral("v%1").arg(c), {QString::number(c % 7), "2", QString::number(c % 5), "1", "4"});
  selectdata(0, 99, 5);
  TcorrelationForm* form = nullptr;
  EXPECT_EQ(test::interfacechecksduring([&] { form = run(); }), 0);
  ASSERT_TRUE(form);
  EXPECT_EQ(count(form, otype::Colcircle), 9900);
  const QImage drawn = form->matrixBox->bitmap.copy();
  form->pearsonRadio->setChecked(false);
  form->spearmanRSRadio->setChecked(true);
  form->ellipseCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_GT(count(form, otype::Ellipse), 0);
  EXPECT_NE(form->matrixBox->bitmap, drawn);
}

}  // namespace
}  // namespace vemra
