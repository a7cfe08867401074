#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <analyses/stratigraphy/unitarycliques.h>
#include <analyses/stratigraphy/unitaryplots.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

#include "../../plots/plottesting.h"
#include "unitarygraphfixture.h"

namespace vemra {
namespace {

using test::objectsof;

// Arrows as (tail element, tip element, colour), the elements found by their
// places on the circle of n.
struct Tuaarrow {
  std::int32_t from = 0, to = 0;
  TalphaColor color = 0;
  bool operator==(const Tuaarrow&) const = default;
};

std::int32_t uaelementat(double x, double y, std::int32_t n) {
  double a = std::atan2(y, x);
  if (a < 0) a += 2 * std::numbers::pi;
  return static_cast<std::int32_t>(std::lround(a * n / (2 * std::numbers::pi))) % n + 1;
}

std::vector<Tuaarrow> uaarrows(const grcontext& g, std::int32_t n, otype kind = otype::Arrow) {
  std::vector<Tuaarrow> found;
  for (const grobject* o : objectsof(g, kind))
    found.push_back({uaelementat(o->x1, o->y1, n), uaelementat(o->x2, o->y2, n), o->Color});
  return found;
}

// Antisymmetric clique relations from the arcs i -> j with their codes.
TarrayII uacliquerelations(std::int32_t m, const std::vector<std::tuple<int, int, std::int32_t>>& arcs) {
  TarrayII BGF(m + 1, m + 1);
  for (const auto& [i, j, v] : arcs) {
    BGF[i][j] = v;
    BGF[j][i] = -v;
  }
  return BGF;
}

TEST(UnitaryPlots, StrongComponents) {
  // 1 -> 2 -> 3 -> 1 a cycle, 4 -> 1 into it, 5 alone, 6 <-> 5 back and forth.
  TarrayII g(7, 7);
  g[1][2] = g[2][3] = g[3][1] = g[4][1] = 1;
  g[5][6] = 2;
  g[6][5] = 3;
  g[2][1] = -1;  // entries <= 0 are no arcs
  const std::vector<std::int32_t> c = strongcomponents(g, 6);
  EXPECT_EQ(c[1], c[2]);
  EXPECT_EQ(c[1], c[3]);
  EXPECT_NE(c[1], c[4]);
  EXPECT_EQ(c[5], c[6]);
  EXPECT_NE(c[5], c[1]);
  EXPECT_NE(c[5], c[4]);
}

TEST(UnitaryPlots, CliqueGraphColoursFilterAndCycles) {
  // 1 below 2 hard, 2 below 3 simple, 3 below 4 and 4 below 2 contradictory
  // (a cycle 2 -> 3 -> 4 -> 2).
  const TarrayII BGF = uacliquerelations(
      4, {{1, 2, cliquehardbelow}, {2, 3, cliqueonlybelow}, {3, 4, 5}, {4, 2, 7}});
  test::Ttestgraph t;
  grcontext& g = *t.g;
  Tcliqplotoptions o;
  graphcliqplot(g, BGF, 4, o);
  EXPECT_EQ(uaarrows(g, 4), (std::vector<Tuaarrow>{
                                {1, 2, claBlack}, {2, 3, claBlue}, {3, 4, claRed}, {4, 2, claRed}}));
  const grobject* arrow = objectsof(g, otype::Arrow)[0];
  EXPECT_EQ(arrow->r, 8);
  EXPECT_EQ(arrow->width, -1);
  EXPECT_EQ(arrow->symbol, 1);  // filled head
  EXPECT_TRUE(arrow->halfway);
  EXPECT_EQ(arrow->tag, 0);
  EXPECT_DOUBLE_EQ(g.xscalestart, -1.2);
  EXPECT_DOUBLE_EQ(g.yscaleend, 1.2);

  // "Show cliques" on 3 with cycles: only arcs touching 3, the green ones
  // after the others; every label stays.
  cleargraph(g);
  o.show = 3;
  o.cycles = true;
  o.hard = false;
  o.filled = false;
  graphcliqplot(g, BGF, 4, o);
  EXPECT_EQ(uaarrows(g, 4), (std::vector<Tuaarrow>{
                                {2, 3, claBlue}, {3, 4, claRed}, {2, 3, claGreen}, {3, 4, claGreen}}));
  EXPECT_EQ(objectsof(g, otype::Arrow)[0]->symbol, 0);
  EXPECT_EQ(objectsof(g, otype::Txt).size() + objectsof(g, otype::TxtRight).size(), 4u);
}

TEST(UnitaryPlots, CircleLabelsAlignAwayFromTheCircle) {
  // Four cliques at 0, 90, 180 and 270 degrees: clique 3 on the left ends at
  // its point, b = (pi / 2) sin a pushes label 2 straight up.
  test::Ttestgraph t;
  graphcliqplot(*t.g, TarrayII(5, 5), 4, Tcliqplotoptions{});
  auto label = [&](otype kind, const QString& text) -> const grobject* {
    for (const grobject* o : objectsof(*t.g, kind))
      if (o->text == text) return o;
    return nullptr;
  };
  const grobject* three = label(otype::TxtRight, "3");
  ASSERT_TRUE(three);
  EXPECT_NEAR(three->x1, -1.1, 1e-12);
  EXPECT_NEAR(three->y1, 0, 1e-12);
  const grobject* two = label(otype::Txt, "2");
  ASSERT_TRUE(two);
  EXPECT_NEAR(two->x1, 0, 1e-12);
  EXPECT_NEAR(two->y1, 1.1, 1e-12);
  EXPECT_EQ(two->tag, 1);
  EXPECT_EQ(two->Color, claBlack);
  EXPECT_TRUE(label(otype::Txt, "1"));
}

TEST(UnitaryPlots, BiostratGraphArcsLinesAndCycles) {
  // Four taxa: 2-1 together (an arc), 3-1 together and opposite (a line);
  // 2 below 4 below 3 below 2 a cycle; 1 below 4 and 4 below 3 make the
  // triangle of S3 with the co-occurrence 3-1.
  const TarrayII BGD = unitarybgd(4, {{1, 2}, {1, 3}}, {{2, 4, 1}, {4, 3, 2}, {3, 2, 1}, {1, 4, 1}});
  test::Ttestgraph t;
  grcontext& g = *t.g;
  Tbioplotoptions o;
  graphbioplot(g, BGD, 4, {"a", "b", "c", "d"}, o);
  const auto arcs = objectsof(g, otype::Arc);
  ASSERT_EQ(arcs.size(), 1u);
  // Taxon 2 at (0, 1), taxon 1 at (1, 0): centre (1, 1), radius 1, from pi to
  // 3 pi / 2; the centre's y goes in negated.
  EXPECT_NEAR(arcs[0]->x1r, 1, 1e-12);
  EXPECT_NEAR(arcs[0]->y1r, -1, 1e-12);
  EXPECT_NEAR(arcs[0]->r, 1, 1e-12);
  EXPECT_NEAR(arcs[0]->a1, std::numbers::pi, 1e-12);
  EXPECT_NEAR(arcs[0]->a2, 1.5 * std::numbers::pi, 1e-12);
  EXPECT_EQ(arcs[0]->Color, claBlue);
  EXPECT_EQ(uaarrows(g, 4, otype::Line), (std::vector<Tuaarrow>{{3, 1, claBlue}}));
  EXPECT_TRUE(objectsof(g, otype::Arrow).empty());
  EXPECT_EQ(objectsof(g, otype::Txt)[0]->text, "a");

  cleargraph(g);
  o.cooccurrences = false;
  o.superpositions = true;
  o.cycles = true;
  o.s3 = true;
  graphbioplot(g, BGD, 4, {"1", "2", "3", "4"}, o);
  // Superpositions red, those within the cycle 2 -> 4 -> 3 -> 2 also green;
  // for the pair (3, 1): 4 below 3 and 1 below 4 give the purple triangle.
  EXPECT_EQ(uaarrows(g, 4), (std::vector<Tuaarrow>{{1, 4, claRed},
                                                   {2, 4, claRed},
                                                   {2, 4, claGreen},
                                                   {4, 3, claPurple},
                                                   {1, 4, claPurple},
                                                   {3, 2, claRed},
                                                   {3, 2, claGreen},
                                                   {4, 3, claRed},
                                                   {4, 3, claGreen}}));
  EXPECT_EQ(uaarrows(g, 4, otype::Line), (std::vector<Tuaarrow>{{3, 1, claPurple}}));
  EXPECT_TRUE(objectsof(g, otype::Arc).empty());
}

TEST(UnitaryPlots, ReproducibilityGraph) {
  TarrayII Bp(4, 4);
  Bp[1][2] = 1;
  Bp[2][1] = -1;
  Bp[2][3] = 11;
  Bp[3][2] = -11;
  Bp[1][3] = 10;
  Bp[3][1] = 10;
  test::Ttestgraph t;
  grcontext& g = *t.g;
  graphreproplot(g, Bp, 3, Treproplotoptions{});
  EXPECT_EQ(uaarrows(g, 3), (std::vector<Tuaarrow>{{1, 2, claBlue}, {2, 3, claBlue}}));
  EXPECT_TRUE(objectsof(g, otype::Line).empty());
  cleargraph(g);
  graphreproplot(g, Bp, 3, {.superpositions = false, .merges = true, .filled = true});
  EXPECT_TRUE(objectsof(g, otype::Arrow).empty());
  EXPECT_EQ(uaarrows(g, 3, otype::Line), (std::vector<Tuaarrow>{{1, 3, claRed}, {2, 3, claRed}, {3, 1, claRed}}));
}

}  // namespace
}  // namespace vemra
