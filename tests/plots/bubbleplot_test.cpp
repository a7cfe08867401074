#include <gtest/gtest.h>

#include <graph/gradient.h>
#include <plots/bubbleplot.h>
#include <plots/bubbles.h>

#include "plot3dtesting.h"
#include "plottesting.h"

namespace vemra {
namespace {

TEST(BubblePlot, RadiusFollowsTheSize) {
  const Tmyarray a = test::selection3d({{1, 2, 3}});
  for (const auto& [size, radius] : {std::pair{0.0, 0.03}, std::pair{50.0, 3.0}, std::pair{100.0, 300.0}}) {
    test::Ttestgraph t;
    Tbubbleoptions o;
    o.size = size;
    bubbleplot(*t.g, a, o);
    const auto bubbles = test::objectsof(*t.g, otype::Bubble);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_NEAR(bubbles[0]->r, radius, 1e-12 * radius) << size;
    EXPECT_FALSE(bubbles[0]->colormapped);
  }
}

// Largest first; equal values both drawn; "Subtract minimum" gives the
// smallest radius 0 and a negative value counts as 0; a row with column 3
// missing has no bubble, label or tree node.
TEST(BubblePlot, OrderSubtractionAndMissingValues) {
  Tmyarray a = test::selection3d({{1, 1, 2}, {2, 3, 5}, {3, 1, test::M}, {4, 2, 5}, {5, 5, 3}});
  a.group1nums.setlength(6);
  for (int i = 1; i <= 5; ++i) a.group1nums[i] = 1;
  test::Ttestgraph t;
  Tbubbleoptions o;
  o.ellipses = true;
  o.size = 50;
  o.subtract = true;
  o.labels = true;
  o.tree = true;
  bubbleplot(*t.g, a, o);
  const auto bubbles = test::objectsof(*t.g, otype::Bubble);
  ASSERT_EQ(bubbles.size(), 4u);
  EXPECT_EQ(bubbles[0]->r, 3.0);
  EXPECT_EQ(bubbles[1]->r, 3.0);
  EXPECT_EQ(bubbles[2]->r, 1.0);
  EXPECT_EQ(bubbles[3]->r, 0.0);
  EXPECT_EQ(bubbles[3]->x1, 1.0);
  const auto labels = test::objectsof(*t.g, otype::Txt);
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0]->Color, test::blue);
  EXPECT_EQ(test::objectsof(*t.g, otype::Line).size(), 3u);  // the tree of four points
  const auto ellipses = test::objectsof(*t.g, otype::Ellipse);
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_EQ(ellipses[0]->a1, 4.0);  // the group's complete rows
}

// "Color map": every bubble S pixels in the gradient's colour of its raw
// value, the colour scale over the values, no subtraction.
TEST(BubblePlot, ColorMap) {
  const Tmyarray a = test::selection3d({{1, 1, 2}, {2, 3, 8}, {3, 1, -1}});
  test::Ttestgraph t;
  Tbubbleoptions o;
  o.size = 20;
  o.subtract = true;
  o.colormap = true;
  bubbleplot(*t.g, a, o);
  EXPECT_TRUE(t.g->colorscale);
  EXPECT_EQ(t.g->colorscalemin, -1.0);
  EXPECT_EQ(t.g->colorscalemax, 8.0);
  const auto bubbles = test::objectsof(*t.g, otype::Bubble);
  ASSERT_EQ(bubbles.size(), 3u);
  EXPECT_EQ(bubbles[0]->z1, 8.0);
  EXPECT_EQ(bubbles[2]->z1, 0.0);  // -1 counts as 0
  for (const grobject* b : bubbles) {
    EXPECT_EQ(b->r, 20.0);
    EXPECT_TRUE(b->colormapped);
    EXPECT_EQ(b->fillColor, gradientcolor(*t.g, b->z1));
  }
}

TEST(BubblePlot, FlipAxes) {
  const Tmyarray a = test::selection3d({{2, 5, 3}, {3, 4, 1}, {4, 1, 2}});
  test::Ttestgraph t;
  Tbubbleoptions o;
  o.flip = true;
  bubbleplot(*t.g, a, o);
  EXPECT_TRUE(t.g->flipaxes);
  EXPECT_EQ(t.g->xlabeltext, "c1");
  const auto bubbles = test::objectsof(*t.g, otype::Bubble);
  EXPECT_EQ(bubbles[0]->x1, 5.0);
  EXPECT_EQ(bubbles[0]->y1, 2.0);
  EXPECT_LE(t.g->xscalestart, 1.0);
  EXPECT_GE(t.g->xscaleend, 5.0);
}

}  // namespace
}  // namespace vemra
