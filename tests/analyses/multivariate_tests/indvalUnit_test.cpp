/*
 * Opens the indicator species window by its menu command on a filled sheet and checks the table,
 * the plot and the error boxes. The p values come from random permutations, so the tests that read
 * them call seedrandom before open(), which has already computed by the time it returns. Views and
 * plot options are then switched on that one result, and the expected texts and counts are derived
 * from form->result. The refusal test opens again on bad data and expects the first result to
 * stay.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <analyses/multivariate_tests/indvalUnit.h>
#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <numerics/random.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "multitestwindow.h"

namespace vemra {
namespace {

class IndvalWindow : public test::MultitestWindow {
 protected:
  // The base class must be named here: this open() hides the base template of the same name, so an
  // unqualified call would not find it.
  TindvalForm* open() { return MultitestWindow::open<TindvalForm>("MenuItemIndvalClick"); }
  // The kinds of the plot's objects in the data area, counted.
  static int count(const grcontext& g, otype kind) {
    return static_cast<int>(std::count_if(g.grobjects.begin(), g.grobjects.end(),
                                          [kind](const grobject& o) { return o.otyp == kind; }));
  }
};

// The five views of the table; the table's combo and the plot's options
// never recompute.
TEST_F(IndvalWindow, TableViews) {
  fillcommunity(6);
  seedrandom(12);
  TindvalForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Indicator species");
  Tgrid& grid = *form->indvalGrid;
  // One header row and three groups give 4 rows; one header column and six taxa give 7 columns.
  // cells() takes the column first, so (0, 2) is the name of the second group.
  EXPECT_EQ(grid.rowcount(), 4);
  EXPECT_EQ(grid.colcount(), 7);
  EXPECT_EQ(grid.cells(0, 2), "B");
  EXPECT_EQ(grid.cells(1, 0), "x1");
  EXPECT_EQ(grid.cells(1, 1), "72.73");
  EXPECT_EQ(grid.cells(6, 2), "0");
  // p is indexed by group, then taxon, from 1, the reverse of cells(). The copy is compared again
  // after the view changes: a rerun would draw other permutations.
  const double p11 = form->result.p[1][1];
  struct Tcase {
    int view;
    QString cell11;
    TalphaColor colour11;
  };
  // View 2 is Bonferroni, 3 groups x 6 taxa = 18 tests, capped at 1: a p of 0.0116 is shown as
  // about 0.208 and loses its colour. View 0 comes last, to test the way back to the opening
  // table.
  const Tcase cases[] = {
      {1, mainForm->myfloat(p11, 4, 2), significantcolor},
      {2, mainForm->myfloat(std::min(1.0, p11 * 18), 4, 2), p11 * 18 < 0.05 ? significantcolor : plaincolor},
      {3, "0.7273", plaincolor},
      {4, "1", plaincolor},
      {0, "72.73", plaincolor},
  };
  for (const Tcase& c : cases) {
    form->valueCombo->setCurrentIndex(c.view);
    EXPECT_EQ(grid.cells(1, 1), c.cell11) << c.view;
    EXPECT_EQ(grid.cellcolor(1, 1), c.colour11) << c.view;
  }
  form->valueCombo->setCurrentIndex(1);
  // Taxon 6 occurs in no row, so each permutation ties with the observed value and p is exactly 1.
  EXPECT_EQ(grid.cells(6, 3), "1");
  EXPECT_EQ(form->result.p[1][1], p11);

  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->circlesBox->bitmap.size());
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"indval.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// One circle per group and column, boxes behind the cells below 0.05,
// crosses over those above, blank cells above; Bonferroni multiplies by 18.
TEST_F(IndvalWindow, PlotMarks) {
  fillcommunity(6);
  seedrandom(12);
  TindvalForm* form = open();
  ASSERT_TRUE(form->grc);
  // This reference is used after each option change, so the window must redraw into the same
  // grcontext and not replace it.
  const grcontext& g = *form->grc;
  EXPECT_EQ(g.colorscalemin, 0);
  EXPECT_EQ(g.colorscalemax, 100);
  EXPECT_EQ(g.colorscaletitle, "Ind.val.");
  EXPECT_EQ(g.ylabelstringlist, (QStringList{"A", "B", "C"}));
  EXPECT_EQ(g.xscaleend, 6);
  EXPECT_EQ(g.yscaleend, 3);
  EXPECT_EQ(count(g, otype::Toplabel), 6);
  EXPECT_EQ(count(g, otype::Colcircle), 18);

  // Counted from this run's p values, as they vary with the permutations. With 5 cells below 0.05
  // and 13 above, 5 boxes, 26 lines (two per cross) and 18 - 13 = 5 circles are expected.
  int below = 0, above = 0, belowbonferroni = 0;
  for (std::int32_t k = 1; k <= 3; ++k)
    for (std::int32_t j = 1; j <= 6; ++j) {
      below += form->result.p[k][j] < 0.05;
      above += form->result.p[k][j] > 0.05;
      belowbonferroni += form->result.p[k][j] * 18 < 0.05;
    }
  // With no cell below 0.05, the box count would agree even if no box were drawn.
  ASSERT_GT(below, 0);
  form->ppinkRadio->setChecked(true);
  EXPECT_EQ(count(g, otype::Rec), below);
  form->pcrossRadio->setChecked(true);
  EXPECT_EQ(count(g, otype::Line), 2 * above);
  form->pblankRadio->setChecked(true);
  EXPECT_EQ(count(g, otype::Colcircle), 18 - above);
  // Boxes are turned on again because the blank option was the last one set. A box then needs p <
  // 0.05 / 18, about 0.0028.
  form->ppinkRadio->setChecked(true);
  form->bonfCheck->setChecked(true);
  EXPECT_EQ(count(g, otype::Rec), belowbonferroni);
}

TEST_F(IndvalWindow, Refusals) {
  fillcommunity(6);
  TindvalForm* form = open();
  // The address of the held data: a refused open must not replace the array, even by an equal one.
  const Tmyarray* held = form->arr.get();
  const QString table = gridtotext(*form->indvalGrid);
  struct Tcase {
    QStringList groups;
    QString message;
  };
  const Tcase cases[] = {
      {{"A", "A", "B", "B", "B"}, "At least 6 rows required"},
      {{"A", "A", "A", "A", "A", "A"}, "At least two groups required"},
      {{"A", "A", "?", "B", "B", "B"}, "Unknown group (?) not supported"},
  };
  for (const Tcase& c : cases) {
    scope.dialogs.clear();
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < c.groups.size(); ++i) rows.push_back({double(i), 1.0});
    fillgrouped(c.groups, rows);
    open();
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message});
    EXPECT_EQ(form->arr.get(), held);
  }
  scope.dialogs.clear();
  fillgrouped({"A", "A", "A", "B", "B", "B"}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 1}, {2, 3}});
  // Six rows in two groups would be accepted, so this one cell is the only cause of the refusal.
  sheet1()->setcell(firstdatacol + 1, firstdatarow + 4, QStringLiteral("?"));
  open();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Missing values not supported"});
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_EQ(gridtotext(*form->indvalGrid), table);
}

}  // namespace
}  // namespace vemra
