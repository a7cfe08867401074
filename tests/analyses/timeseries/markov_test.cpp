#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/timeseries/markov.h>
#include <analyses/timeseries/markovUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

// 1 2 1 2 2 1: 1 -> 2 twice, 2 -> 1 twice, 2 -> 2 once. Expected counts
// 0.8 1.2 / 1.2 1.8, chi2 = 20/9; scipy.stats.chi2.sf(20/9, 1).
TEST(Markov, CountsExpectedAndTest) {
  Tmarkovcounts c;
  ASSERT_TRUE(markovcounts({{1, 2, 1, 2, 2, 1}}, c));
  ASSERT_EQ(c.nsyms, 2);
  EXPECT_EQ(c.obsfreq[1][1], 0.0);
  EXPECT_EQ(c.obsfreq[1][2], 2.0);
  EXPECT_EQ(c.obsfreq[2][1], 2.0);
  EXPECT_EQ(c.obsfreq[2][2], 1.0);
  EXPECT_DOUBLE_EQ(c.obsprob[2][2], 1.0 / 3.0);
  const Tmarkovtest t = markovtest(c, false);
  EXPECT_DOUBLE_EQ(t.expfreq[2][2], 1.8);
  EXPECT_DOUBLE_EQ(t.chi2, 20.0 / 9.0);
  EXPECT_EQ(t.df, 1);
  EXPECT_NEAR(t.p, 0.13603712811413537, 1e-7);
  // Embedded with two states: df = 1 - 2, no test.
  const Tmarkovtest e = markovtest(c, true);
  EXPECT_EQ(e.df, -1);
  EXPECT_FALSE(e.tested);
}

// Two columns are two sequences; a gap joins its neighbours; a state seen
// only last has no successor.
TEST(Markov, SequencesGapsAndStatesWithoutSuccessor) {
  Tmarkovcounts c;
  ASSERT_TRUE(markovcounts({{3, 5, 3}, {5, 3, 5}}, c));
  EXPECT_EQ(c.states, (std::vector<double>{3, 5}));
  EXPECT_EQ(c.obsfreq[1][2] + c.obsfreq[2][1], 4.0);  // no 3 -> 5 across the columns
  EXPECT_EQ(c.obsgrandtot, 4.0);
  EXPECT_FALSE(markovcounts({{1, 2, 1, 3}}, c));
  EXPECT_EQ(c.states, (std::vector<double>{3, 5}));  // untouched
}

// 0.3 beside 0.1 + 0.2, equal within rounding, is one state, as 0.5 beside
// 0.5 is: thirteen of them in turn make twelve transitions of the state to
// itself and no test, and beside another state they count together.
TEST(Markov, ValuesEqualWithinRoundingAreOneState) {
  std::vector<double> binary(13, 0.5), decimal;
  for (int i = 1; i <= 13; ++i) decimal.push_back(i % 2 == 1 ? 0.3 : 0.1 + 0.2);
  for (const std::vector<double>& sequence : {binary, decimal}) {
    Tmarkovcounts c;
    ASSERT_TRUE(markovcounts({sequence}, c));
    ASSERT_EQ(c.nsyms, 1) << sequence[1];
    EXPECT_EQ(c.obsfreq[1][1], 12.0);
    const Tmarkovtest t = markovtest(c, false);
    EXPECT_EQ(t.chi2, 0.0);
    EXPECT_FALSE(t.tested);
  }
  Tmarkovcounts c;
  ASSERT_TRUE(markovcounts({{1, 0.3, 1, 0.1 + 0.2, 0.1 + 0.2, 1}}, c));
  EXPECT_EQ(c.states, (std::vector<double>{0.3, 1}));
  EXPECT_EQ(c.obsfreq[1][1], 1.0);
  EXPECT_EQ(c.obsfreq[1][2], 2.0);
  EXPECT_EQ(c.obsfreq[2][1], 2.0);
}

// The embedded chain leaves the diagonal out: zero expected counts there,
// rows of probabilities summing to 1, df less the number of states.
TEST(Markov, EmbeddedChainLeavesTheDiagonalOut) {
  Tmarkovcounts c;
  ASSERT_TRUE(markovcounts({{1, 2, 3, 1, 3, 2, 1, 2, 3, 2, 1, 3, 1, 2, 1}}, c));
  const Tmarkovtest t = markovtest(c, true);
  EXPECT_EQ(t.df, 4 - 3);
  double chi2 = 0.0;
  for (int i = 1; i <= 3; ++i) {
    double rowsum = 0.0;
    EXPECT_EQ(t.expfreq[i][i], 0.0);
    for (int j = 1; j <= 3; ++j) {
      rowsum += t.expprob[i][j];
      if (i != j) chi2 += (c.obsfreq[i][j] - t.expfreq[i][j]) * (c.obsfreq[i][j] - t.expfreq[i][j]) / t.expfreq[i][j];
    }
    EXPECT_NEAR(rowsum, 1.0, 1e-12);
  }
  EXPECT_NEAR(t.chi2, chi2, 1e-12);
  EXPECT_TRUE(t.tested);
}

class MarkovWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
};

TEST_F(MarkovWindow, MatricesOptionsAndRefusals) {
  filldata(0, "seq", {"1", "2", "?", "1", "2", "2", "1"});
  selectdata(0, 0, 7);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMarkovClick")));
  // Held in a QPointer: the last run below closes the window as it hands back.
  const QPointer<TmarkovForm> form = existingform<TmarkovForm>(mainForm);
  // The command returns while the counts are computed; the window shows
  // them once they are handed back.
  ASSERT_TRUE(form && form->busy->processing());
  EXPECT_FALSE(form->isVisible());
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_TRUE(form->isVisible());
  const Tgrid& g = *form->matrixGrid;
  EXPECT_EQ(g.cells(2, 0), "2");
  EXPECT_EQ(g.cells(2, 1), "2");  // 1 -> 2 twice, across the gap
  form->matrixCombo->setCurrentIndex(2);
  EXPECT_EQ(g.cells(2, 2), "1.8");
  EXPECT_EQ(form->pLabel->text(), mainForm->myfloat(0.13603712811413537, 4, 2));
  form->embedCheck->setChecked(true);
  EXPECT_FALSE(form->embedCheck->isEnabled());
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->pLabel->text(), "-");
  EXPECT_EQ(g.cells(1, 1), "0");
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"markov.html"});

  // A state without successor closes the window.
  filldata(0, "seq", {"1", "2", "1", "2", "2", "3", ""});
  selectdata(0, 0, 6);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMarkovClick")));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Found states without successors - exiting"});
  EXPECT_FALSE(existingform<TmarkovForm>(mainForm) && existingform<TmarkovForm>(mainForm)->isVisible());
}

// Ten columns of 2,000 distinct values: the state seen last has no
// successor, which is told before matrices of 20,000^2 cells are built
// (they took 15 s and 6 GB).
TEST_F(MarkovWindow, AStateWithoutSuccessorIsRefusedPromptly) {
  for (int c = 0; c < 10; ++c)
    fillgenerated(c, QStringLiteral("seq%1").arg(c), 2000, [c](int r) { return c * 2000 + r; });
  selectdata(0, 9, 2000);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMarkovClick")));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Found states without successors - exiting"});
  EXPECT_FALSE(existingform<TmarkovForm>(mainForm) && existingform<TmarkovForm>(mainForm)->isVisible());
}

}  // namespace
}  // namespace vemra
