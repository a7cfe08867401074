#include <QCheckBox>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <plots/stackedchart.h>
#include <plots/stackedchartUnit.h>

#include "../support/programfixture.h"
#include "plottesting.h"

namespace vemra {
namespace {

using test::M;

// The bars' spans along the value axis, in display-list order.
std::vector<std::pair<double, double>> barspans(const grcontext& g, bool flip) {
  std::vector<std::pair<double, double>> spans;
  for (const grobject* o : test::objectsof(g, otype::Rec))
    spans.emplace_back(flip ? o->x1 : o->y1, flip ? o->x2 : o->y2);
  return spans;
}

TEST(StackedChart, PercentagesAndMissingValues) {
  using Tspans = std::vector<std::pair<double, double>>;
  struct Tcase {
    Tmyarray a;
    bool flip;
    Tspans spans;
  } cases[] = {
      {test::testarray({{3, 1}, {1, 1}}), false, Tspans{{0, 75}, {75, 100}, {0, 50}, {50, 100}}},
      {test::testarray({{3, 1}, {1, 1}}), true, Tspans{{0, 75}, {75, 100}, {0, 50}, {50, 100}}},
      // An all-zero row counts its total as 1; a missing value adds no segment.
      {test::testarray({{0, 0}, {M, 2}}), false, Tspans{{0, 0}, {0, 0}, {0, 100}}},
  };
  for (const Tcase& c : cases) {
    test::Ttestgraph t;
    Tstackedoptions o;
    o.percentages = true;
    o.flip = c.flip;
    ASSERT_TRUE(stackedchartplot(*t.g, c.a, o));
    EXPECT_EQ(barspans(*t.g, c.flip), c.spans);
    EXPECT_EQ(c.flip ? t.g->xscaleend : t.g->yscaleend, 100.01);
  }
}

// A row whose values sum to zero has its total counted as 1, its values
// drawn times 100: (1, 2, -3) exactly, and (0.1, 0.2, -0.3), whose binary
// sum is 5.6E-17 and drew segments of 1.8E17 %, within rounding of them.
TEST(StackedChart, PercentagesOfARowSummingToZero) {
  struct Tcase {
    Tmyarray a;
    std::vector<std::pair<double, double>> spans;
  } cases[] = {
      {test::testarray({{1, 2, -3}}), {{0, 100}, {100, 300}, {300, 0}}},
      {test::testarray({{0.1, 0.2, -0.3}}), {{0, 10}, {10, 30}, {30, 0}}},
      {test::testarray({{0.1, 0.2, -0.3}, {1, 1, 2}}), {{0, 10}, {10, 30}, {30, 0}, {0, 25}, {25, 50}, {50, 100}}},
  };
  for (const Tcase& c : cases) {
    test::Ttestgraph t;
    Tstackedoptions o;
    o.percentages = true;
    ASSERT_TRUE(stackedchartplot(*t.g, c.a, o));
    const auto spans = barspans(*t.g, false);
    ASSERT_EQ(spans.size(), c.spans.size());
    for (std::size_t k = 0; k < spans.size(); ++k) {
      EXPECT_NEAR(spans[k].first, c.spans[k].first, 1e-12) << k;
      EXPECT_NEAR(spans[k].second, c.spans[k].second, 1e-12) << k;
    }
  }
}

// Bar positions and widths: rows at 1..n without x values, else at the x
// values with widths from the neighbours (0.6 for a single row).
TEST(StackedChart, BarPositionsAndWidths) {
  struct Tcase {
    Tmyarray a;
    bool xvalues;
    std::vector<std::pair<double, double>> bars;  // centre and width
  } cases[] = {
      {test::testarray({{0, 1}, {10, 1}, {30, 1}}), true, {{0, 6}, {10, 9}, {30, 12}}},
      {test::testarray({{5, 1}}), true, {{5, 0.6}}},
      {test::testarray({{7}, {8}}), false, {{1, 0.6}, {2, 0.6}}},
  };
  for (const Tcase& c : cases) {
    test::Ttestgraph t;
    Tstackedoptions o;
    o.xvalues = c.xvalues;
    ASSERT_TRUE(stackedchartplot(*t.g, c.a, o));
    const auto bars = test::objectsof(*t.g, otype::Rec);
    ASSERT_EQ(bars.size(), c.bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
      EXPECT_NEAR((bars[i]->x1 + bars[i]->x2) / 2, c.bars[i].first, 1e-12);
      EXPECT_NEAR(bars[i]->x2 - bars[i]->x1, c.bars[i].second, 1e-12);
    }
  }
}

// Series naming: a title for one series, a legend for several; category
// labels without x values only; one column as x values draws nothing.
TEST(StackedChart, SeriesNamesAndLabels) {
  const Tmyarray three = test::testarray({{1, 2, 3}, {4, 5, 6}});
  test::Ttestgraph t;
  Tstackedoptions o;
  stackedchartplot(*t.g, three, o);
  EXPECT_TRUE(t.g->legend);
  EXPECT_EQ(t.g->legendstringlist, (QStringList{"c1", "c2", "c3"}));
  EXPECT_TRUE(t.g->xlabels);
  EXPECT_EQ(t.g->xlabelstringlist, (QStringList{"r1", "r2"}));
  cleargraph(*t.g);
  o.xvalues = true;
  stackedchartplot(*t.g, three, o);
  EXPECT_EQ(t.g->legendstringlist, (QStringList{"c2", "c3"}));
  EXPECT_FALSE(t.g->xlabels);
  cleargraph(*t.g);
  stackedchartplot(*t.g, test::testarray({{1, 2}}), o);
  EXPECT_FALSE(t.g->legend);
  EXPECT_EQ(t.g->title, "c2");
  cleargraph(*t.g);
  EXPECT_FALSE(stackedchartplot(*t.g, test::testarray({{1}}), o));
  EXPECT_TRUE(t.g->grobjects.empty());
}

// Areas: one closed polygon per series between the running sums, a missing
// value counting as 0.
TEST(StackedChart, Areas) {
  test::Ttestgraph t;
  Tstackedoptions o;
  o.area = true;
  stackedchartplot(*t.g, test::testarray({{1, 2}, {M, 3}}), o);
  const auto areas = test::objectsof(*t.g, otype::Polygon);
  ASSERT_EQ(areas.size(), 2u);
  const grobject& upper = *areas[1];
  ASSERT_EQ(upper.pointlistx.length(), 5);
  const double xs[] = {1, 2, 2, 1, 1}, ys[] = {1, 0, 3, 3, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(upper.pointlistx[i], xs[i]) << i;
    EXPECT_EQ(upper.pointlisty[i], ys[i]) << i;
  }
  EXPECT_EQ(upper.fillColor, upper.Color);
  EXPECT_EQ(upper.tag, 0);
}

class StackedWindow : public test::ProgramTest {
 protected:
  TstackedchartForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("StackedchartClick")));
    return existingform<TstackedchartForm>(mainForm);
  }
  test::TdialogScope scope;
};

// The graph context and its settings last across runs; a failed fetch keeps
// the selection.
TEST_F(StackedWindow, KeepsItsGraph) {
  filldata(0, "a", {"1", "2"});
  filldata(1, "b", {"3", "4"});
  selectdata(0, 1, 2);
  TstackedchartForm* form = run();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Rec).size(), 4u);
  form->frame.grc->penwidth = 4;
  form->percCheck->setChecked(true);
  EXPECT_EQ(form->frame.grc->yscaleend, 100.01);
  filldata(2, "c", {"x", "1"});
  selectdata(2, 2, 2);
  run();
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_EQ(form->arr->numcolumns, 2);
  selectdata(0, 0, 2);
  run();
  EXPECT_EQ(form->frame.grc->penwidth, 4);
  EXPECT_EQ(form->frame.grc->title, "a");
}

}  // namespace
}  // namespace vemra
