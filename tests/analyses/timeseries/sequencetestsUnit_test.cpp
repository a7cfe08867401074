/*
 * Drives the runs test and the Mann-Kendall test through their menu commands and reads the results
 * back from the text of their forms. A test fills sheet columns, selects them, runs the command
 * and waits for the work to finish before it looks at the form. Refused selections show up as
 * recorded error dialogs instead.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <analyses/timeseries/mannkendallUnit.h>
#include <analyses/timeseries/runsUnit.h>
#include <analyses/timeseries/sequencetests.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <numerics/random.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class SequenceTestWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
  // Runs the command and waits for its hand-back.
  static void run(const char* handler) {
    // A failed ASSERT leaves only this helper, not the test that called it, so callers still check
    // the form themselves.
    ASSERT_TRUE(runcommand(QString::fromLatin1(handler)));
    ASSERT_TRUE(test::finishwork(60000));
  }
};

TEST_F(SequenceTestWindow, RunsTestPreprocessingRecomputes) {
  // Without the missing cell there are five zeros and five ones, so 2 * 5 * 5 / 10 + 1 = 6 runs
  // are expected and 2 are found.
  filldata(0, "x", {"0", "0", "?", "0", "0", "0", "1", "1", "1", "1", "1"});
  selectdata(0, 0, 11);
  run("MenuItemRunsClick");
  auto* form = existingform<TrunsForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->vec.size(), 10u);
  const QString text = form->testText->markup();
  EXPECT_TRUE(text.startsWith(QStringLiteral("<b><i>N</i><sub>1</sub>:</b><ind x=\"100\">5<br>"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("<b>Runs:</b><ind x=\"100\">2<br>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<b>Expected runs:</b><ind x=\"100\">6<br>")));
  // Choosing the option starts a new computation by itself, so the text may be read only after the
  // wait.
  form->diffRadio->setChecked(true);  // nine differences: 1 above zero
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->testText->markup().contains(QStringLiteral("<sub>2</sub>:</b><ind x=\"100\">1<br>")));
  form->buttons->copyButton->click();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("N1:")));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"runstest.html"});

  // Refusals keep the values and text.
  const QString before = form->testText->markup();
  // Nine rows hold only eight values, as the third is missing: the minimum applies to values, not
  // to selected cells.
  selectdata(0, 0, 9);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemRunsClick")));
  filldata(1, "y", {"1", "2"});
  selectdata(0, 1, 11);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemRunsClick")));
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"At least 10 values required", "One column must be selected"}));
  EXPECT_EQ(form->testText->markup(), before);
  EXPECT_EQ(form->vec.size(), 10u);
}

// The Monte Carlo sequences of a run continue the program's uniform stream,
// and a preprocessing chosen while a run goes on is computed after it.
TEST_F(SequenceTestWindow, RunsTestContinuesTheStreamAndKeepsAChoiceMadeDuringItsRun) {
  const std::vector<double> values{3, -1, 4, 1, -5, 9, 2, -6, 5, 3, -5, 8};
  QStringList cells;
  for (const double v : values) cells << QString::number(v);
  filldata(0, "x", cells);
  selectdata(0, 0, 12);
  // The same seed is set again before the replay below, so that both passes start from the same
  // state.
  seedrandom(7);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemRunsClick")));
  auto* form = existingform<TrunsForm>(mainForm);
  ASSERT_TRUE(form);
  // There is no wait between the command and this choice, so it falls into the first run.
  form->meanRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  const double next = randomuniform();

  seedrandom(7);
  // The result is not needed, but the call must stay: it uses up the random numbers of the first
  // run, without which the second would start elsewhere in the stream.
  runstest(values, Trunspreprocessing::none);
  const Trunstest mean = runstest(values, Trunspreprocessing::mean);
  EXPECT_EQ(randomuniform(), next);
  const QString text = form->testText->markup();
  // The two choices give different numbers: 8 values above and 4 below zero expect 6.33 runs, 7
  // above and 5 below the mean of 1.5 expect 6.83.
  EXPECT_TRUE(text.contains(QStringLiteral("<b>Expected runs:</b><ind x=\"100\">") + mainForm->myfloat(mean.E, 5, 2)))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Monte Carlo <i>p</i>:</b><ind x=\"100\">") + mainForm->myfloat(mean.montecarlop, 5, 2)))
      << text.toStdString();
}

TEST_F(SequenceTestWindow, MannKendallVerdicts) {
  const struct {
    QStringList cells;
    // Four rising values give S = 6, four falling ones S = -6; in the last case five pairs rise
    // and one falls, so S = 4.
    const char* verdict;
  } cases[] = {{{"1", "2", "?", "3", "4"}, "increasing trend"},
               {{"4", "3", "2", "1"}, "decreasing trend"},
               {{"1", "3", "2", "4"}, "There is no statistically significant trend"}};
  for (const auto& c : cases) {
    filldata(0, "x", c.cells);
    selectdata(0, 0, static_cast<int>(c.cells.size()));
    run("MenuItemMannKendallClick");
    auto* form = existingform<TmannkendallForm>(mainForm);
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_TRUE(form->testText->markup().contains(QString::fromLatin1(c.verdict))) << c.verdict;
    // So few values are judged by the exact table, which has no Z to show.
    EXPECT_FALSE(form->testText->markup().contains(QStringLiteral("<i>Z</i>")));
    sheet1()->clearcells(firstdatacol, firstdatarow, firstdatacol, firstdatarow + 10);
  }
  filldata(0, "x", {"1", "2", "3"});
  selectdata(0, 0, 3);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMannKendallClick")));
  // The list covers the whole test, so this also shows that the three cases above raised no error.
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 4 values required"});
}

}  // namespace
}  // namespace vemra
