#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <gtest/gtest.h>

#include <cmath>

#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/statbuilders.h>
#include <numerics/runtimerandom.h>
#include <plots/boxplot.h>
#include <plots/boxplotUnit.h>

#include "../support/programfixture.h"
#include "plottesting.h"

namespace vemra {
namespace {

using test::M;
using test::objectsof;

// The runtime generator replayed: state := state * 134775813 + 1 (mod 2^32)
// from the seed, each draw the new state / 2^32.
std::vector<double> replayeddraws(std::uint32_t seed, int count) {
  std::vector<double> r;
  for (int i = 0; i < count; ++i) {
    seed = seed * 134775813u + 1u;
    r.push_back(seed / 4294967296.0);
  }
  return r;
}

class BoxPlot : public ::testing::Test {
 protected:
  BoxPlot() { setupboxplot(*t.g); }
  grcontext& draw(TcolumnsP columns, const Tboxplotoptions& o) {
    d.selection = std::move(columns);
    cleargraph(*t.g);
    boxplotplot(*t.g, d, o);
    return *t.g;
  }
  static std::vector<double> xs(const std::vector<const grobject*>& objects) {
    std::vector<double> x;
    for (const grobject* o : objects) x.push_back(o->x1);
    return x;
  }
  test::Ttestgraph t;
  Tboxplotdata d;
};

// Jitter: one draw per present value in row order, column after column,
// from the seed 100 on every redraw; the connecting line joins the means.
// The drawing leaves the program's runtime stream where it was.
TEST_F(BoxPlot, JitterFollowsTheGeneratorFromOneHundred) {
  Tboxplotoptions o;
  o.type = Tboxtype::jitter;
  o.jitter = 40;
  o.width = 50;
  o.connect = true;
  setruntimeseed(7);
  grcontext& g = draw(test::testcolumns(4, {{"a", {1, 2, M, 4}}, {"b", {3, 5}}}), o);
  EXPECT_EQ(runtimeseed(), 7u);
  const std::vector<double> r = replayeddraws(100, 5);
  const std::vector<double> expected{1 + 0.5 * (r[0] - 0.5) * 0.4, 1 + 0.5 * (r[1] - 0.5) * 0.4,
                                     1 + 0.5 * (r[2] - 0.5) * 0.4, 2 + 0.5 * (r[3] - 0.5) * 0.4,
                                     2 + 0.5 * (r[4] - 0.5) * 0.4};
  const std::vector<double> first = xs(objectsof(g, otype::Dot));
  ASSERT_EQ(first.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(first[i], expected[i]);
  const auto lines = objectsof(g, otype::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->y1, 7.0 / 3);
  EXPECT_EQ(lines[0]->y2, 4);
  EXPECT_EQ(g.xscalestart, 0);
  EXPECT_EQ(g.xscaleend, 3);
  EXPECT_EQ(xs(objectsof(draw(test::testcolumns(4, {{"a", {1, 2, M, 4}}, {"b", {3, 5}}}), o), otype::Dot)),
            first);
}

// "First row is x pos": the first row places the column and is no value (its
// draw is made and discarded); a column whose first value is missing is
// skipped; the position axis is not forced to start at 0. "Box and jitter"
// with "Outliers" leaves the box's outliers out of the points.
TEST_F(BoxPlot, FirstRowPositionsAndOutliersLeftOut) {
  Tboxplotoptions o;
  o.type = Tboxtype::boxjitter;
  o.xpos = true;
  o.outliers = true;
  o.jitter = 0;
  grcontext& g = draw(test::testcolumns(11, {{"a", {10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 40}},
                                             {"b", {M, 1, 2}},
                                             {"c", {40, 3, 4, 5}}}),
                      o);
  EXPECT_EQ(g.xlabelpos[1], 10);
  EXPECT_EQ(g.xlabelpos[3], 40);
  const auto stars = objectsof(g, otype::Star);
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0]->y1, 40);
  std::vector<double> pointsat = xs(objectsof(g, otype::Dot));
  EXPECT_EQ(pointsat, (std::vector<double>{10, 10, 10, 10, 10, 10, 10, 10, 10, 40, 40, 40}));
  EXPECT_FALSE(g.xscalestart == 0 && g.xscaleend == 41);
}

// Both whisker types on a bar: caps 0.2 w wide at mean +- s and mean +- s/sqrt(m),
// s = 1.96 sd with "95% interval"; the bar from 0 to the mean, 0.5 w wide.
TEST_F(BoxPlot, BarWithBothWhiskers) {
  Tboxplotoptions o;
  o.type = Tboxtype::bar;
  o.stdev = true;
  o.conf95 = true;
  grcontext& g = draw(test::testcolumns(4, {{"a", {1, 2, 3, 6}}}), o);
  const auto bars = objectsof(g, otype::Rec);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_DOUBLE_EQ(std::abs(bars[0]->x2 - bars[0]->x1), 0.5);
  EXPECT_DOUBLE_EQ(std::max(bars[0]->y1, bars[0]->y2), 3);
  const double s = 1.96 * std::sqrt(14.0 / 3);
  const auto lines = objectsof(g, otype::Line);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_DOUBLE_EQ(lines[0]->y1, 3 + s);
  EXPECT_DOUBLE_EQ(lines[3]->y1, 3 + s / 2);
  EXPECT_DOUBLE_EQ(lines[0]->x2 - lines[0]->x1, 0.2);
}

// A violin: 400 vertices, no fill, 0.4 w at its widest, mirrored about the
// position over the values' range; with "Violin and box" a box 0.2 w wide.
TEST_F(BoxPlot, ViolinAndBox) {
  Tboxplotoptions o;
  o.type = Tboxtype::violinbox;
  o.flip = true;
  grcontext& g = draw(test::testcolumns(5, {{"a", {1, 2, 2, 3, 7}}}), o);
  const auto violins = objectsof(g, otype::Polygon);
  ASSERT_EQ(violins.size(), 1u);
  const grobject& v = *violins[0];
  ASSERT_EQ(v.pointlistx.length(), 400);
  EXPECT_TRUE(v.force_nofill);
  EXPECT_EQ(v.pointlistx[0], 1);  // flipped: values along x
  EXPECT_EQ(v.pointlistx[199], 7);
  double widest = 0;
  for (int i = 0; i < 200; ++i) {
    EXPECT_NEAR(v.pointlisty[i] - 1, 1 - v.pointlisty[399 - i], 1e-12);
    widest = std::max(widest, v.pointlisty[i] - 1);
  }
  EXPECT_DOUBLE_EQ(widest, 0.4);
  const auto box = objectsof(g, otype::Rec);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_NEAR(std::abs(box[0]->y2 - box[0]->y1), 0.1, 1e-12);
  EXPECT_EQ(g.yscalestart, 0);
  EXPECT_EQ(g.yscaleend, 2);
}

// R: quantile(1:9, c(.25, .5, .75), type = 6) and with 40 appended; the
// rounded ranks 2.5 -> 2 and 7.5 -> 8.
TEST(BoxQuartiles, BothMethods) {
  TarrayD x(10);
  for (int i = 1; i <= 9; ++i) x[i] = i;
  EXPECT_EQ(quartile(x, 0.25, quartileinterpolation), 2.5);
  EXPECT_EQ(quartile(x, 0.75, quartileinterpolation), 7.5);
  EXPECT_EQ(quartile(x, 0.25, 0), 2);
  EXPECT_EQ(quartile(x, 0.5, 0), 5);
  EXPECT_EQ(quartile(x, 0.75, 0), 8);
  x.setlength(11);
  x[10] = 40;
  EXPECT_EQ(quartile(x, 0.25, quartileinterpolation), 2.75);
  EXPECT_EQ(quartile(x, 0.75, quartileinterpolation), 8.25);
}

class BoxplotWindow : public test::ProgramTest {
 protected:
  TboxplotForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("BoxplotClick")));
    return existingform<TboxplotForm>(mainForm);
  }
  test::TdialogScope scope;
};

// Two group columns: clusters of the second group's figures, the first
// group's labels at the cluster middles, a legend of the second group; "First
// row is x pos" off and disabled. A refused selection keeps the picture.
TEST_F(BoxplotWindow, ClustersByTwoGroupColumns) {
  filldata(0, QStringLiteral("v"), {"1", "2", "3", "4", "5", "6", "7"});
  filldata(1, QStringLiteral("g1"), {"A", "A", "A", "B", "B", "B", "B"}, QStringLiteral("Group"));
  filldata(2, QStringLiteral("g2"), {"x", "y", "z", "x", "y", "z", "z"}, QStringLiteral("Group"));
  selectdata(0, 2, 7);
  TboxplotForm* form = run();
  ASSERT_TRUE(form->isVisible());
  EXPECT_FALSE(form->xposCheck->isEnabled());
  EXPECT_TRUE(form->connectCheck->isEnabled());
  EXPECT_EQ(form->widthLabel->text(), "Width: 100 %");
  form->typeComboBox->setCurrentIndex(2);  // "Mean and whisker"
  const grcontext& g = *form->frame.grc;
  EXPECT_EQ(g.xlabelstringlist, (QStringList{"A", "B"}));
  EXPECT_EQ(g.xlabelpos[1], 2);
  EXPECT_EQ(g.xlabelpos[2], 7);
  EXPECT_EQ(g.legendstringlist, (QStringList{"x", "y", "z"}));
  std::vector<double> dots;
  for (const grobject* o : objectsof(g, otype::Dot)) dots.push_back(o->x1);
  EXPECT_EQ(dots, (std::vector<double>{1, 2, 3, 6, 7, 8}));
  EXPECT_EQ(g.xscaleend, 9);

  form->jitterTrack->setValue(40);
  EXPECT_FALSE(form->jitterLabel->isEnabled());
  EXPECT_EQ(form->jitterLabel->text(), "Jitter: 40 %");
  const std::size_t objects = g.grobjects.size();
  selectdata(1, 2, 7);
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"No data columns selected"}));
  EXPECT_EQ(form->frame.grc->grobjects.size(), objects);
}

}  // namespace
}  // namespace vemra
