/*
 * Draws small cluster trees into a graph context and checks the objects, axis flags and scales
 * recorded there rather than pixels. drawfour clusters fixed distances, a plot call turns the tree
 * into entries of g->grobjects, and dendrocount counts these by kind. Each test gets a fresh graph
 * from the fixture; the size and font rules are checked without drawing.
 */
#include <analyses/clustering/dendrogramplot.h>

#include <QImage>
#include <gtest/gtest.h>

#include <graph/grcontext.h>

namespace vemra {
namespace {

// Four rows: 1 and 2 alike (group 5), 3 and 4 alike (group 6), at distances
// given as negated similarities.
Tclustertree drawfour(double leaflevel, const TarrayI& groups = {}) {
  TarrayDD S(5, 5);
  // Row and column 0 are padding, as the matrices count from 1. Rows 1 and 2 join at -1, 3 and 4
  // at -2, and the root lies at -(4 + 5 + 4.5 + 5) / 4 = -4.625.
  const double d[5][5] = {{0}, {0, 0, -1, -4, -5}, {0, -1, 0, -4.5, -5}, {0, -4, -4.5, 0, -2},
                          {0, -5, -5, -2, 0}};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) S[i][j] = d[i][j];
  TarrayCol colors{0, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF000000u};
  Tclustertree t = makeleaves(4, leaflevel, {"a", "b", "c", "d"}, colors, groups);
  EXPECT_TRUE(linkagecluster(Tclusteralgorithm::upgma, S, t, Tclusterconstraint::none));
  return t;
}

int dendrocount(const grcontext& g, otype kind) {
  return static_cast<int>(std::count_if(g.grobjects.begin(), g.grobjects.end(),
                                         [&](const grobject& o) { return o.otyp == kind; }));
}

class DendrogramPlot : public ::testing::Test {
 protected:
  // Must stay declared before g: members are initialized in this order, and newgraph is given the
  // bitmap's address.
  QImage bitmap{500, 400, QImage::Format_ARGB32_Premultiplied};
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
};

TEST_F(DendrogramPlot, UprightAndRotatedDistanceTree) {
  Tclustertree t = drawfour(0);
  Tdendrogramoptions o{4, 0, true, false, false, false, 0};
  const std::vector<std::int32_t> order = plotdendrogram(*g, t, o);
  EXPECT_EQ(g->ylabeltext, "Distance");
  EXPECT_TRUE(g->negativey && !g->negativex && g->nohorizaxis && !g->novertaxis);
  EXPECT_EQ(g->xscalestart, 0);
  EXPECT_EQ(g->xscaleend, 5);
  EXPECT_EQ(g->yscaleend, 0);  // leaves along the top
  // Three merges with three lines each.
  EXPECT_EQ(dendrocount(*g, otype::Line), 9);
  EXPECT_EQ(dendrocount(*g, otype::Toplabel), 4);
  EXPECT_EQ(dendrocount(*g, otype::Txt), 0);  // no bootstrap: no percentages
  // Entry 0 is unused, so four leaves make five entries.
  EXPECT_EQ(order.size(), 5u);
  // Row 3's colour: row 3 seeks row 4, then their cluster seeks the other one, and a seeker goes
  // left, so row 3 is the leftmost leaf.
  for (const grobject& o : g->grobjects)
    if (o.otyp == otype::Line) { EXPECT_EQ(o.Color, 0xFF0000FFu); }

  // Drawn again into the same graph, so flags and scales left by the upright tree must be reset,
  // not just added to.
  o.rotated = true;
  plotdendrogram(*g, t, o);
  EXPECT_EQ(g->xlabeltext, "Distance");
  EXPECT_TRUE(g->negativex && !g->negativey && !g->nohorizaxis && g->novertaxis);
  EXPECT_EQ(g->yscaleend, 5);
  EXPECT_EQ(g->xscaleend, 0);
  EXPECT_EQ(dendrocount(*g, otype::Rightlabel), 4);
}

TEST_F(DendrogramPlot, CollapsedGroupsAndPercentages) {
  Tclustertree t = drawfour(0, TarrayI{0, 5, 5, 6, 6});
  for (Tclusternode& n : t.nodes) n.numrep = 3;
  Tdendrogramoptions o{4, 0, true, false, true, false, 4};
  plotdendrogram(*g, t, o);
  // Both groups become triangles in their leftmost leaf's colour; only the
  // root keeps its lines and its percentage trunc(3 * 100 / 4).
  EXPECT_EQ(dendrocount(*g, otype::Polygon), 2);
  // One merge's three lines, against nine without collapsing.
  EXPECT_EQ(dendrocount(*g, otype::Line), 3);
  EXPECT_EQ(dendrocount(*g, otype::Toplabel), 4);
  ASSERT_EQ(dendrocount(*g, otype::Txt), 1);
  for (const grobject& obj : g->grobjects)
    if (obj.otyp == otype::Txt) { EXPECT_EQ(obj.text, "75"); }
}

TEST_F(DendrogramPlot, DrawingSizeAndCompressedFont) {
  EXPECT_EQ(dendrogramsize({391, 380}, 10, 3, false, false, false, 0, 0), QSizeF(391, 380));
  // The given size is a minimum: 10 leaves keep 391, 100 widen it to 1100. With the fifth argument
  // set the height grows instead.
  EXPECT_EQ(dendrogramsize({391, 380}, 100, 3, false, false, false, 0, 0), QSizeF(1100, 380));
  EXPECT_EQ(dendrogramsize({391, 380}, 100, 3, false, true, false, 0, 0), QSizeF(391, 1100));
  EXPECT_EQ(dendrogramsize({391, 380}, 4000, 3, false, false, true, 0, 0), QSizeF(8100, 380));
  EXPECT_EQ(dendrogramsize({391, 380}, 30, 20, true, false, false, 50, 40), QSizeF(650, 660));
  EXPECT_FLOAT_EQ(compressedfontsize(900), 10.6875f);
  // The font size stops falling at 1.
  EXPECT_FLOAT_EQ(compressedfontsize(4000), 1.0f);
  EXPECT_FLOAT_EQ(compressedfontsize(8000), 1.0f);
}

TEST_F(DendrogramPlot, TwoWayEqualLevelsAreShiftedNotScaled) {
  Tclustertree rows = drawfour(0);
  TarrayDD S(3, 3);  // two columns at similarity 1: all column levels equal
  S.fill(1);
  Tclustertree cols = makeleaves(2, 1, {"x", "y"});
  ASSERT_TRUE(linkagecluster(Tclusteralgorithm::upgma, S, cols, Tclusterconstraint::none));
  TarrayDD data(5, 3);
  for (int i = 1; i <= 4; ++i) data[i][1] = i, data[i][2] = -i;
  std::vector<std::int32_t> q, r;
  plottwoway(*g, rows, cols, data, -4, 4, q, r);
  // plottwoway changes the levels in the trees passed to it. The column levels are all 1, a span
  // of zero that scaling would divide by; the row levels, from -4.625 to 0, are stretched to 0 to
  // 4.
  for (const Tclusternode& n : cols.nodes) EXPECT_EQ(n.level, 0);
  EXPECT_EQ(rows.nodes[rows.root].level, 0);
  EXPECT_EQ(rows.nodes[0].level, 4);  // the leaves at M
  EXPECT_EQ(dendrocount(*g, otype::Matrix), 1);
  EXPECT_TRUE(g->colorscale);
  EXPECT_EQ(q.size(), 5u);
  EXPECT_EQ(r.size(), 3u);
}

}  // namespace
}  // namespace vemra
