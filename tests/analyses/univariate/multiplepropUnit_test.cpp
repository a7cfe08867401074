/*
 * Runs the multiple proportions command on a small data sheet and checks the window it opens: the
 * table of intervals, the graph objects behind the plot, the check boxes and the copied text. The
 * steps share one form and build on each other. The flip stays on while the intervals are switched
 * off, and the refused selection near the end has to leave the table and plot of the earlier
 * steps.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

#include <analyses/univariate/multiplepropUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <numerics/numbertext.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {

class MultiplepropWindow : public test::ProgramTest {
 protected:
  // The command has to report success for a refused selection too, since the test calls this for
  // both cases.
  TmultiplepropForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemMultiplePropsClick")));
    return existingform<TmultiplepropForm>(mainForm);
  }
  static long count(const TmultiplepropForm* form, otype kind) {
    return std::count_if(form->grc->grobjects.begin(), form->grc->grobjects.end(),
                         [kind](const grobject& o) { return o.otyp == kind; });
  }
  test::TdialogScope scope;
};

// Three rows, the second without a sample size: its cells read "?" and it
// has a dot but no bar; 0 % of 10 has the interval 0 .. 0.3085 (binom.test).
// The check boxes redraw; a refused selection keeps table and plot.
TEST_F(MultiplepropWindow, TablePlotOptionsAndRefusal) {
  filldata(0, QStringLiteral("percent"), {"0", "25.5", "50"});
  filldata(1, QStringLiteral("N"), {"10", "", "20.9"});
  selectdata(0, 1, 3);
  TmultiplepropForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Multiple proportion CIs");
  const Tgrid& g = *form->proportionGrid;
  EXPECT_EQ(g.rowcount(), 4);
  QStringList header, row1, row2;
  for (int c = 0; c < 5; ++c) {
    header << g.cells(c, 0);
    row1 << g.cells(c, 1);
    row2 << g.cells(c, 2);
  }
  EXPECT_EQ(header, (QStringList{"Name", "Percent", "95% CI, lower", "95% CI, upper", "N"}));
  // Column 0, the name, is left out. With 0 of 10 the upper limit is 1 - 0.025^(1/10) = 0.3085.
  EXPECT_EQ(row1.mid(1), (QStringList{"0", "0", "0.308497", "10"}));
  EXPECT_EQ(row2.mid(1), (QStringList{floattostr(25.5), "?", "?", "?"}));
  // The sample size 20.9 is cut to 20, not rounded to 21.
  EXPECT_EQ(g.cells(4, 3), "20");
  EXPECT_EQ(count(form, otype::Dot), 3);
  EXPECT_EQ(count(form, otype::Vertbarline), 2);
  EXPECT_EQ(form->grc->ylabeltext, "Proportion");
  EXPECT_EQ(form->grc->xscaleend, 4);

  form->flipCheck->setChecked(true);
  EXPECT_EQ(count(form, otype::Horibarline), 2);
  EXPECT_EQ(form->grc->ylabeltext, "Proportion");  // drawn along the horizontal axis when flipped
  EXPECT_EQ(form->grc->yscaleend, 4);
  form->confidenceCheck->setChecked(false);
  EXPECT_EQ(count(form, otype::Horibarline), 0);
  // Still three after two redraws: each replaces the graph objects, where appending would have
  // left nine.
  EXPECT_EQ(count(form, otype::Dot), 3);
  form->fenceCheck->setChecked(true);
  EXPECT_EQ(count(form, otype::Line), 2);

  // Only the first cell changes, so one bad percentage refuses the whole selection.
  filldata(0, QStringLiteral("percent"), {"101"});
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Illegal proportion (percentage) value"});
  EXPECT_EQ(g.cells(1, 1), "0");
  EXPECT_EQ(count(form, otype::Dot), 3);

  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Name\tPercent\t")));
}

}  // namespace
}  // namespace vemra
