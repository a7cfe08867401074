/*
 * Checks the numbers and drawn objects behind the ranking-scaling graphs, without running a
 * ranking or a scaling. The tests build a small wells x events table and a hand-made scaled
 * sequence, pass both with an identity order to the point, fit or plot function, and compare
 * results worked out by hand or by a reference library. Plots are judged by the object list of the
 * graph context, not by pixels. Arrays count from 1, so entry 0 is a filler.
 */
#include <QImage>
#include <gtest/gtest.h>

#include <analyses/stratigraphy/rascgraphs.h>

#include "rascfixture.h"

namespace vemra {
namespace {

// A scaled sequence of four events (columns 1..4 in order) with the given
// cumulative distances.
Tscaling rascsequence(const std::vector<double>& qdar) {
  // Only N, ircode and qdar are filled in; a plot that reads other fields, such as the spreads st,
  // needs them set here first.
  Tscaling sc;
  sc.N = static_cast<std::int32_t>(qdar.size());
  sc.ircode.setlength(sc.N + 1);
  sc.qdar.setlength(sc.N + 2);
  for (std::int32_t p = 1; p <= sc.N; ++p) {
    sc.ircode[p] = p;
    sc.qdar[p] = qdar[static_cast<std::size_t>(p - 1)];
  }
  return sc;
}

// Used as the event indices: with ircode also 1..N, position, event and table column are the same
// number.
TarrayI rascidentity(std::int32_t n) {
  TarrayI order(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) order[i] = i;
  return order;
}

// The pointers lead into the graph's own list, in drawing order, so fetch them again after the
// graph is cleared or redrawn.
std::vector<const grobject*> rascobjects(const grcontext& g, otype kind) {
  std::vector<const grobject*> found;
  for (const grobject& o : g.grobjects)
    if (o.otyp == kind) found.push_back(&o);
  return found;
}

TEST(RascGraphs, LineOfCorrelation) {
  const TarrayD x = {0, 1, 2, 3, 4, 5, 6};
  const struct {
    TarrayD y;
    double a, b, c;
  } cases[] = {
      // numpy.polyfit(x, y, 2): the turning point 0.763 lies outside 1..6.
      {{0, 2.1, 3.9, 8.2, 15.8, 26.1, 37.9}, 2.68, -2.01571429, 1.32142857},
      // Turning point 3.33 inside: scipy.stats.linregress(x, y) instead.
      {{0, 5, 2, 1, 1.5, 3, 6}, 2.2333333333333334, 0.24285714285714285, 0},
  };
  for (const auto& c : cases) {
    const Tlinecorr fit = fitquad(x, c.y, 6);
    ASSERT_TRUE(fit.fitted);
    // a is the constant term, b the slope and c the square term; c = 0 marks the straight line.
    // The turning point is -b / 2c: 2.01571429 / 2.64285714 = 0.763 in the first case.
    EXPECT_NEAR(fit.a, c.a, 1e-7);
    EXPECT_NEAR(fit.b, c.b, 1e-7);
    EXPECT_NEAR(fit.c, c.c, 1e-7);
  }
  // Two points are too few for a fit, and equal x values leave no slope to find.
  EXPECT_FALSE(fitquad(x, cases[0].y, 2).fitted);
  const TarrayD flat = {0, 3, 3, 3};
  EXPECT_FALSE(fitquad(flat, flat, 3).fitted);
}

TEST(RascGraphs, PointsOfAWell) {
  // Well 1 holds events 1, 2, 4 (event 3 empty); depths 20, 20 share a rank.
  const Tmyarray a = rasctable({{20, 20, missingvalue, 5}}, {"A", "B", "C", "D"});
  const Tscaling sc = rascsequence({0, 0.5, 1.2, 2});
  const Trascpoints plain = rascpoints(a, rascidentity(4), sc, 1, false, false);
  ASSERT_EQ(plain.n, 3);
  EXPECT_EQ(plain.columns, (std::vector<std::int32_t>{1, 2, 4}));
  // The position stays 4 although this is the third point: the empty event 3 leaves a gap.
  EXPECT_EQ(plain.x[3], 4);
  EXPECT_EQ(plain.y[1], 20);
  const Trascpoints ranked = rascpoints(a, rascidentity(4), sc, 1, true, true);
  // With both flags set, x is the cumulative distance and y the rank of the depth: 5 gets 1 and
  // both 20s get 2.
  EXPECT_EQ(ranked.x[2], 0.5);
  EXPECT_EQ(ranked.x[3], 2);
  EXPECT_EQ(ranked.y[1], 2);
  EXPECT_EQ(ranked.y[2], 2);
  EXPECT_EQ(ranked.y[3], 1);
}

TEST(RascGraphs, VarianceBarsOnlyWhereTheEventAndALineExist) {
  // W1 holds all four events, W2 lacks event 2, W3 has only two events.
  const Tmyarray a = rasctable({{1, 2, 4, 3}, {1, 0, 2, 3}, {0, 1, 0, 2}}, {"A", "B", "C", "D"});
  const Tscaling sc = rascsequence({0, 1, 2, 3});
  const TarrayD d = rascdeviations(a, rascidentity(4), sc, 2, false, false);
  // Event 2 has a deviation in W1 only: W2 lacks it, and the two events of W3 give no line.
  EXPECT_NE(d[1], missingvalue);
  EXPECT_EQ(d[2], missingvalue);
  EXPECT_EQ(d[3], missingvalue);
  QImage bitmap(424, 368, QImage::Format_ARGB32_Premultiplied);
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
  rascgraphsetup(*g, Trascgraph::variance);
  plotvariance(*g, a, rascidentity(4), sc, 2, false, false);
  EXPECT_EQ(rascobjects(*g, otype::Rec).size() + rascobjects(*g, otype::Polygon).size(), 1u);
  EXPECT_EQ(g->xlabelstringlist, (QStringList{"W1", "W2", "W3"}));
  EXPECT_EQ(g->xscaleend, 4);
}

TEST(RascGraphs, ScattergramWithLineOfCorrelation) {
  const Tmyarray a = rasctable({{1, 3, 4, 8, 12}}, {"A", "B", "C", "D", "E"});
  const Tscaling sc = rascsequence({0, 1, 2, 3, 4});
  QImage bitmap(424, 368, QImage::Format_ARGB32_Premultiplied);
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
  Tscattergramoptions o;
  plotscatter(*g, a, rascidentity(5), sc, o);
  EXPECT_TRUE(rascobjects(*g, otype::Polyline).empty());
  const auto labels = rascobjects(*g, otype::Txt);
  ASSERT_EQ(labels.size(), 5u);
  // The labels are drawn even when switched off, only hidden.
  EXPECT_FALSE(labels[0]->visible);
  const double plainend = g->xscaleend;
  // Clears the first plot so that the objects found below belong to the second alone.
  cleargraph(*g);
  o.linecorr = o.labels = true;
  plotscatter(*g, a, rascidentity(5), sc, o);
  const auto lines = rascobjects(*g, otype::Polyline);
  ASSERT_EQ(lines.size(), 3u);  // the curve and the band of twice the residual sd
  EXPECT_EQ(lines[0]->Color, 0xFFFF0000u);
  EXPECT_EQ(lines[1]->Color, 0xFF0000FFu);
  EXPECT_EQ(vertexcount(*lines[0]), 50);
  EXPECT_EQ(lines[0]->pointlistx[0], 1);
  EXPECT_EQ(lines[0]->pointlistx[49], 5);
  EXPECT_TRUE(rascobjects(*g, otype::Txt)[4]->visible);
  EXPECT_GE(plainend, 6);  // the x end raised by 1 past the rounded extent
}

TEST(RascGraphs, DendrogramJoinsTheLowestPositionFirst) {
  const Tscaling sc = rascsequence({0, 1, 2});
  QImage bitmap(424, 368, QImage::Format_ARGB32_Premultiplied);
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
  plotdendro(*g, {"A", "B", "C"}, sc, [](double x) { return QString::number(x, 'f', 2); });
  const auto lines = rascobjects(*g, otype::Line);
  // Two lines for each of the two joins: the first starts at the joining position, the second ends
  // at the one joined.
  ASSERT_EQ(lines.size(), 4u);
  // Equal distances: position 2 joins 1 first, then 3 joins the nearest open one, 1.
  EXPECT_EQ(lines[0]->y1, 2);
  EXPECT_EQ(lines[1]->y2, 1);
  EXPECT_EQ(lines[2]->y1, 3);
  EXPECT_EQ(lines[3]->y2, 1);
  QStringList texts;
  for (const grobject* t : rascobjects(*g, otype::Txt)) texts << t->text;
  EXPECT_EQ(texts, (QStringList{"A", "1.00", "B", "1.00", "C"}));
  EXPECT_DOUBLE_EQ(g->xscaleend, 1.8);
  EXPECT_EQ(g->yscaleend, 4);
}

TEST(RascGraphs, EventDistributionSortedDecreasing) {
  const Tmyarray a = rasctable({{1, 0, 0}, {1, 2, 3}, {0, 4, missingvalue}}, {"A", "B", "C"});
  QImage bitmap(424, 368, QImage::Format_ARGB32_Premultiplied);
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
  plotevdistrib(*g, a);
  const auto lines = rascobjects(*g, otype::Line);
  // The wells hold 1, 3 and 1 events, as 0 and a missing value do not count. Sorted they are 3, 1,
  // 1, joined by two lines: 3 to 1, then 1 to 1.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->y1, 3);
  EXPECT_EQ(lines[0]->y2, 1);
  EXPECT_EQ(lines[1]->y2, 1);
}

}  // namespace
}  // namespace vemra
