/*
 * Drives the SHE analysis from sheet to window: samples in columns are pooled cumulatively, and
 * the grid, plot labels, axis ranges and error messages are compared with expected values. Both
 * tests start from the same two samples. Options act on the open form and carry over from step to
 * step, and the refused selections follow a good run so that its table can be seen to survive
 * them.
 */
#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/diversity/sheUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class SheWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;

  // Three samples of four taxa, the third with an empty cell; the first two
  // selected.
  TsheForm* runontwosamples() {
    filldata(0, "s1", {"3", "1", "0", "2"});
    filldata(1, "s2", {"1", "1", "1", "1"});
    filldata(2, "s3", {"0", "0", "4", ""});
    selectdata(0, 1, 4);
    if (!(runcommand(QStringLiteral("MenuItemSHEClick")) && test::finishwork(60000))) return nullptr;
    return existingform<TsheForm>(mainForm);
  }
};

TEST_F(SheWindow, PlotTableOptionsAndRefusals) {
  TsheForm* form = runontwosamples();
  ASSERT_TRUE(form && form->isVisible());
  Tgrid* grid = form->sheGrid;
  // A header and one row per pool; asserted, because the cell reads below need these rows.
  ASSERT_EQ(grid->rowcount(), 3);
  EXPECT_EQ(grid->cells(5, 0), "ln E");
  // The second pool is s1 + s2 = 4, 2, 1, 3, so N = 10.
  EXPECT_EQ(grid->cells(1, 2), "10");
  EXPECT_EQ(grid->cells(4, 2), mainForm->myfloat(1.2798542258336676, 5, 2));  // vegan diversity
  grcontext& g = *form->frame.grc;
  EXPECT_EQ(g.legendstringlist, (QStringList{"ln S", "ln E", "H"}));
  EXPECT_EQ(g.xlabeltext, "N");
  EXPECT_EQ(g.ylabeltext, "Diversity");
  form->lognCheck->setChecked(true);
  form->flipCheck->setChecked(true);
  EXPECT_EQ(g.ylabeltext, "ln N");
  EXPECT_EQ(g.xlabeltext, "Diversity");
  EXPECT_TRUE(g.legend);
  // Takes out the pages recorded so far, so that the next list holds only this click's page.
  test::takehelppages();
  form->frame.buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"she.html"});

  const QString before = grid->cells(4, 2);
  selectdata(0, 2, 4);  // a missing cell
  // A refusal shows up only as a dialog message; the command still counts as run, so this
  // assertion holds for refused selections too.
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSHEClick")) && test::finishwork(60000));
  // One column of four rows, then two columns of one row: each selection breaks one size rule, and
  // the messages are expected in this order.
  selectdata(0, 0, 4);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSHEClick")) && test::finishwork(60000));
  selectdata(0, 1, 1);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSHEClick")) && test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Missing values not supported in SHE analysis", "At least two columns must be selected",
                         "At least two rows must be selected"}));
  EXPECT_EQ(grid->rowcount(), 3);
  EXPECT_EQ(grid->cells(4, 2), before);
  // Counts whose integer parts are not exact whole numbers.
  filldata(1, "s2", {"1", "1E140", "1", "1"});
  selectdata(0, 1, 4);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSHEClick")) && test::finishwork(60000));
  // The limit is 2^53, up to which a double holds every whole number exactly. The three earlier
  // messages are still in the list, hence last().
  EXPECT_EQ(scope.dialogs.errors().last(), "Counts too large: at most 9007199254740992 individuals can be handled");
  EXPECT_EQ(grid->cells(4, 2), before);
}

// Only the diversity axis is rounded; the N axis (x, or y when flipped) keeps
// the data's range: N = 6 and 10, ln N = ln 6 and ln 10.
TEST_F(SheWindow, OnlyTheDiversityAxisIsRounded) {
  TsheForm* form = runontwosamples();
  ASSERT_TRUE(form);
  // Diversity spans ln E = -0.1065 (second pool) to ln S = ln 4.
  const double lowest = std::log(4.0) - 1.2798542258336676, highest = std::log(4.0);
  const struct {
    bool logn, flip;
    double nlo, nhi;
  } cases[] = {{false, false, 6, 10}, {true, false, std::log(6.0), std::log(10.0)}, {false, true, 6, 10},
               {true, true, std::log(6.0), std::log(10.0)}};
  // One form serves all the cases, so both boxes are set each time to replace what the previous
  // case left.
  for (const auto& c : cases) {
    form->lognCheck->setChecked(c.logn);
    form->flipCheck->setChecked(c.flip);
    const grcontext& g = *form->frame.grc;
    // Flipping swaps the axes: N is then read from y and diversity from x.
    const double nlo = c.flip ? g.yscalestart : g.xscalestart, nhi = c.flip ? g.yscaleend : g.xscaleend;
    const double dlo = c.flip ? g.xscalestart : g.yscalestart, dhi = c.flip ? g.xscaleend : g.yscaleend;
    EXPECT_DOUBLE_EQ(nlo, c.nlo) << c.logn << c.flip;
    EXPECT_DOUBLE_EQ(nhi, c.nhi) << c.logn << c.flip;
    EXPECT_LT(dlo, lowest) << c.logn << c.flip;
    // The top of the data is ln S of the second pool, ln 4 = 1.386, since H cannot exceed ln S;
    // the rounded end must lie beyond it.
    EXPECT_GT(dhi, highest) << c.logn << c.flip;
  }
}

}  // namespace
}  // namespace vemra
