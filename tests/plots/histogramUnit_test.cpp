#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/histogram.h>
#include <platform/grid.h>
#include <plots/histogramUnit.h>

#include "../support/interfacechecks.h"
#include "../support/programfixture.h"
#include "../support/shownresults.h"
#include "../support/stoprunning.h"
#include "plottesting.h"

namespace vemra {
namespace {

TarrayD histogramvalues(std::initializer_list<double> values) {
  TarrayD v(static_cast<std::ptrdiff_t>(values.size()) + 1);
  std::ptrdiff_t i = 0;
  for (double x : values) v[++i] = x;
  return v;
}

// Counts as numpy.histogram(x, bins, range) gives them: the last bin closed,
// values outside the range counted nowhere.
TEST(HistogramCounts, BinsOfTheRange) {
  struct Tcase {
    std::initializer_list<double> values;
    int bins;
    double start, end;
    std::vector<std::int64_t> counts;
  } cases[] = {
      {{1, 2, 3, 4}, 3, 1, 4, {1, 1, 2}},
      {{1, 2, 3, 4}, 3, 2.2, 4, {0, 1, 1}},
      {{4, missingvalue, 0.5, 5}, 2, 1, 4, {0, 1}},
      {{1, 2}, 2, 3, 1, {0, 0}},  // start above the end
      {{2, 2}, 2, 2, 2, {0, 0}},  // no range
      {{0.3, 0.1 + 0.2, 0.3}, 2, 0.3, 0.1 + 0.2, {0, 0}},  // none within rounding either
      // Values on the bin edges start their bins, as 2, 3, ... 6 from 2 to 6
      // do: in binary the decimals' quotients fall just short of the edges
      // (0.3 in bins of 0.1 from 0.2 at 0.99999999999999978).
      {{2, 3, 4, 5, 6}, 4, 2, 6, {1, 1, 1, 2}},
      {{0.2, 0.3, 0.4, 0.5, 0.6}, 4, 0.2, 0.6, {1, 1, 1, 2}},
      {{0.7, 1.4, 2.1, 2.8, 3.5}, 4, 0.7, 3.5, {1, 1, 1, 2}},
  };
  for (const Tcase& c : cases) EXPECT_EQ(bincounts(histogramvalues(c.values), c.bins, c.start, c.end), c.counts);
}

// scipy.stats.binomtest(k, N).proportion_ci(method='exact') times N.
TEST(HistogramCounts, ExactLimitsOfACount) {
  struct Tcase {
    double k, n, lower, upper;
  } cases[] = {
      {0, 10, 0.0, 3.084971078187629},
      {3, 10, 0.6673951117773447, 6.52452850060008},
      {10, 10, 6.915028921812371, 10.0},
      {1, 4, 0.025237852838839555, 3.2235182012670265},
  };
  for (const Tcase& c : cases) {
    double lower = -1, upper = -1;
    countlimits(c.k, c.n, lower, upper);
    EXPECT_NEAR(lower, c.lower, 1e-9) << c.k << " of " << c.n;
    EXPECT_NEAR(upper, c.upper, 1e-9) << c.k << " of " << c.n;
  }
}

class HistogramWindow : public test::ProgramTest {
 protected:
  ThistogramForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("HistogramClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<ThistogramForm>(mainForm);
  }
  static QStringList gridrow(const Tgrid& grid, int r) {
    QStringList cells;
    for (int c = 0; c < grid.colcount(); ++c) cells << grid.cells(c, r);
    return cells;
  }
  test::TdialogScope scope;
};

// Two columns: bins, start and end from the pooled values; the table follows
// every change of bins, start or end, and text that is no number is ignored.
TEST_F(HistogramWindow, TwoColumnsTableAndBihistogram) {
  filldata(0, QStringLiteral("a<b"), {"1", "2", "3", "4"});
  filldata(1, QStringLiteral("b"), {"2", "3", "3", "4"});
  selectdata(0, 1, 4);
  ThistogramForm* form = run();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->histogram->startEdit->text(), "1");
  EXPECT_EQ(form->histogram->endEdit->text(), "4");
  EXPECT_EQ(form->histogram->numbins, form->histogram->binsSpin->value());
  EXPECT_TRUE(form->bihistogramCheck->isEnabled());
  grcontext& g = *form->frame.grc;
  EXPECT_EQ(g.ylabeltext, "Frequency");
  EXPECT_EQ(g.legendstringlist, (QStringList{"a<b", "b"}));

  form->histogram->binsSpin->setValue(3);
  const Tgrid& grid = *form->numbersGrid;
  EXPECT_EQ(gridrow(grid, 0),
            (QStringList{"Bin start", "Bin end", "a<b", "95% CI lo", "95% CI hi", "b", "95% CI lo", "95% CI hi"}));
  ASSERT_EQ(grid.rowcount(), 4);
  EXPECT_EQ(grid.cells(2, 3), "2");
  EXPECT_EQ(grid.cells(5, 1), "0");
  EXPECT_EQ(grid.cells(6, 1), "0");   // an empty bin's lower limit
  EXPECT_EQ(grid.cells(5, 2), "1");
  EXPECT_EQ(grid.cells(5, 3), "3");

  form->histogram->startEdit->setText(QStringLiteral("2.2"));
  EXPECT_EQ(gridrow(grid, 1).mid(0, 3), (QStringList{"2.2", "2.8", "0"}));
  form->histogram->startEdit->setText(QStringLiteral("2.2x"));
  EXPECT_EQ(form->histogram->startbin, 2.2);
  EXPECT_EQ(grid.cells(2, 3), "1");

  form->bihistogramCheck->setChecked(true);
  EXPECT_TRUE(g.absolutey);
  bool downward = false;
  for (const grobject* o : test::objectsof(g, otype::Rec)) downward = downward || o->y1 < 0 || o->y2 < 0;
  EXPECT_TRUE(downward);
  const auto lines = test::objectsof(g, otype::Line);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()->y1, 0);
  EXPECT_EQ(lines.back()->x1, g.xscalestart);
  EXPECT_EQ(lines.back()->x2, g.xscaleend);
}

// Refusals leave a window on screen with its selection; equal values give
// "No spread in data" once per redraw however many columns there are; a
// single column is split by its group column.
TEST_F(HistogramWindow, RefusalsNoSpreadAndGroups) {
  filldata(0, QStringLiteral("x"), {"5", "?", "?"});
  filldata(1, QStringLiteral("y"), {"5", "5", "5"});
  filldata(2, QStringLiteral("z"), {"5", "5", "5"});
  filldata(3, QStringLiteral("g"), {"p", "q", "p", "q"}, QStringLiteral("Group"));
  selectdata(0, 1, 3);
  ThistogramForm* form = run();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Need more than one value for histogram"}));

  selectdata(1, 2, 3);
  run();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(scope.dialogs.errors().mid(1), (QStringList{"No spread in data"}));
  EXPECT_TRUE(test::objectsof(*form->frame.grc, otype::Rec).empty());
  const Tcolumns* held = form->columns.get();
  selectdata(0, 0, 3);
  run();
  EXPECT_EQ(form->columns.get(), held);

  // 0.3 beside 0.1 + 0.2 has no spread either: one box, and a table of
  // empty bins as for the 5s.
  const QStringList before = scope.dialogs.errors();
  filldata(1, QStringLiteral("y"), {"0.3", "0.30000000000000004", "0.3"});
  filldata(2, QStringLiteral("z"), {"0.30000000000000004", "0.3", "0.3"});
  selectdata(1, 2, 3);
  run();
  EXPECT_EQ(scope.dialogs.errors().mid(before.size()), (QStringList{"No spread in data"}));
  EXPECT_TRUE(test::objectsof(*form->frame.grc, otype::Rec).empty());
  const Tgrid& grid = *form->numbersGrid;
  ASSERT_GE(grid.rowcount(), 2);
  for (int r = 1; r < grid.rowcount(); ++r) {
    EXPECT_EQ(grid.cells(2, r), "0") << r;
    EXPECT_EQ(grid.cells(5, r), "0") << r;
  }

  filldata(2, QStringLiteral("z"), {"1", "2", "3", "4"});
  selectdata(2, 3, 4);
  run();
  ASSERT_EQ(form->columns->numcolumns, 2);
  EXPECT_EQ(form->frame.grc->legendstringlist, (QStringList{"p", "q"}));
  EXPECT_TRUE(form->bihistogramCheck->isEnabled());
}

// A wide selection (600 columns of 20 values) is drawn, rendered and
// tabulated on the window's task: the hand-back takes the picture and the
// table and draws nothing on the interface thread. A stopped run keeps the
// selection, its bins, picture and table.
TEST_F(HistogramWindow, DrawsAWideSelectionOnItsTask) {
  sheet1()->setcolcount(firstdatacol + 600);
  for (int c = 0; c < 600; ++c)
    fillgenerated(c, QStringLiteral("v%1").arg(c), 20, [c](int i) { return (i * 7 + c) % 20; });
  selectdata(0, 599, 20);
  ThistogramForm* form = nullptr;
  EXPECT_EQ(test::interfacechecksduring([&] { form = run(); }), 0);
  ASSERT_TRUE(form);
  ASSERT_GT(form->frame.grc->grobjects.size(), 4096u);
  EXPECT_EQ(form->numbersGrid->colcount(), 3 * 600 + 2);
  EXPECT_EQ(form->histogram->endEdit->text(), "19");

  filldata(0, QStringLiteral("v0"), {"100", "200"});
  selectdata(0, 1, 20);
  ASSERT_TRUE(runcommand(QStringLiteral("HistogramClick")));
  test::stoprunning(*form->busy);
  EXPECT_EQ(form->columns->numcolumns, 600);
  EXPECT_EQ(form->numbersGrid->colcount(), 3 * 600 + 2);
  EXPECT_EQ(form->histogram->endEdit->text(), "19");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

}  // namespace
}  // namespace vemra
