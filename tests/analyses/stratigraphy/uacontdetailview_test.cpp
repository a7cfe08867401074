/*
 * Checks how one contradiction between two cliques is shown in detail: picked from the list by its
 * row, drawn as arrows between two rows of taxa, and written as a table. The graph and table tests
 * share one hand-made contradiction, while the row test lets the arcs be derived from cliques and
 * a superposition matrix. In all three the sign of an arc's weight gives the direction and its
 * size the count.
 */
#include <gtest/gtest.h>

#include <analyses/stratigraphy/uacontdetailview.h>
#include <analyses/stratigraphy/unitarytables.h>
#include <graph/grcontext.h>
#include <graph/lines.h>
#include <platform/alphacolors.h>

#include "unitarygraphfixture.h"

namespace vemra {
namespace {

// Clique 2 "q" against clique 1 "p": taxon 1 below taxon 5 twice, taxon 5
// below taxon 3 once.
Tuacontradiction uacontexample() {
  Tuacontradiction d;
  d.contra.cliq1 = 2;
  d.contra.levelabel1 = QStringLiteral("q");
  d.contra.cliq2 = 1;
  d.contra.levelabel2 = QStringLiteral("p*");
  // Each arc is a taxon of cliq1, a taxon of cliq2 and a signed count: 2 puts taxon 1 below taxon
  // 5, and -1 puts taxon 3 above it.
  d.arcs = {{1, 5, 2}, {3, 5, -1}};
  d.colnames = {"Aa", "Bb", "Cc", "Dd", "Ee"};
  return d;
}

// One expected graph object. A text has a single position, so its second point repeats the first.
struct Tuacontobject {
  otype kind;
  double x1, y1, x2, y2;
  TalphaColor color;
  int layer;
  const char* text;
};

TEST(Uacontdetail, TwoRowsOfTaxaWithArrowsUpAndDown) {
  const Tuacontradiction d = uacontexample();
  // Taxon 5 ends both arcs but is listed once, so it gets one label in the graph.
  EXPECT_EQ(uacontradictiontaxa(d.arcs, true), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(uacontradictiontaxa(d.arcs, false), (std::vector<std::int32_t>{5}));
  grcontext g;
  uacontradictiongraph(g, d, false, true);
  // Taxa 1 and 3 below (the first raised), 5 above; 1 below 5 points up,
  // 5 below 3 points down; the counts a third of the way up from the lower
  // taxon's end.
  const Tuacontobject expected[] = {
      {otype::Txt, 0.25, 0.07, 0.25, 0.07, claBlack, 1, "1"},
      {otype::Txt, 0.75, 0.02, 0.75, 0.02, claBlack, 1, "3"},
      {otype::Txt, 0.5, 1.03, 0.5, 1.03, claBlack, 1, "5"},
      {otype::Arrow, 0.25, 0.1, 0.5, 0.9, claBlue, 0, ""},
      {otype::Txt, 0.25 + 0.25 / 3, 0.3666666666666667, 0.25 + 0.25 / 3, 0.3666666666666667, claRed, 2, "2"},
      {otype::Arrow, 0.5, 0.9, 0.75, 0.1, claBlue, 0, ""},
      {otype::Txt, 0.75 - 0.25 / 3, 0.3666666666666667, 0.75 - 0.25 / 3, 0.3666666666666667, claRed, 2, "1"},
  };
  // The order counts too: the labels come first, then each arrow followed by its count. A wrong
  // size has to stop the test here, before the loop indexes past the end.
  ASSERT_EQ(g.grobjects.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const grobject& o = g.grobjects[i];
    const Tuacontobject& e = expected[i];
    EXPECT_EQ(o.otyp, e.kind) << i;
    // The counts sit at thirds, for example y = 0.1 + 0.8 / 3, so rounding in the last digits has
    // to be tolerated.
    EXPECT_DOUBLE_EQ(o.x1, e.x1) << i;
    EXPECT_DOUBLE_EQ(o.y1, e.y1) << i;
    EXPECT_DOUBLE_EQ(o.x2, e.x2) << i;
    EXPECT_DOUBLE_EQ(o.y2, e.y2) << i;
    EXPECT_EQ(o.Color, e.color) << i;
    EXPECT_EQ(o.tag, e.layer) << i;
    EXPECT_EQ(o.text, QString::fromUtf8(e.text)) << i;
    if (e.kind == otype::Arrow) {
      // Head 8 of open arms in the middle, the graph's pen width.
      EXPECT_EQ(o.r, 8);
      EXPECT_EQ(o.symbol, 0);
      EXPECT_TRUE(o.halfway);
      EXPECT_EQ(o.width, -1);
    }
  }
  EXPECT_EQ(g.xscalestart, -0.2);
  EXPECT_EQ(g.xscaleend, 1.2);
  EXPECT_EQ(g.yscalestart, -0.2);
  EXPECT_EQ(g.yscaleend, 1.2);

  // Names instead of numbers; no counts without "Reproducibilities".
  grcontext named;
  uacontradictiongraph(named, d, true, false);
  // Three labels and two arrows; the two counts are what brings the first graph to seven objects.
  ASSERT_EQ(named.grobjects.size(), 5u);
  EXPECT_EQ(named.grobjects[0].text, "Aa");
  EXPECT_EQ(named.grobjects[1].text, "Cc");
  EXPECT_EQ(named.grobjects[2].text, "Ee");
}

TEST(Uacontdetail, TableOfArcsWithOverUnderAndCounts) {
  Tuacontradiction d = uacontexample();
  // The sign still means "over" for a hard superposition, and the table drops it from the printed
  // number.
  d.arcs.push_back({3, 5, -hardsuperposition});
  const std::vector<QStringList> rows = uacontradictiontable(d);
  const std::vector<QStringList> expected = {
      {"2: q", "1: p*", "Over/under", "Reproducibility"},
      {"Aa", "Ee", "under", "2"},
      {"Cc", "Ee", "over", "1"},
      {"Cc", "Ee", "over", "2147483647"},  // a hard superposition
  };
  EXPECT_EQ(rows, expected);
}

TEST(Uacontdetail, RowOfTheContradictionList) {
  // Cliques {1, 2} and {3}: 1 below 3, 3 below 2.
  const TarrayII BGD = unitarybgd(3, {{1, 2}}, {{1, 3, 1}, {3, 2, 1}});
  const Tlevellist cliques = {unitarylevel({1, 2}), unitarylevel({3})};
  contraT c;
  c.cliq1 = 2;
  c.cliq2 = 1;
  c.levelabel1 = QStringLiteral("s");
  const std::vector<contraT> list = {c};
  Tuacontradiction found;
  // Row 1 is the first entry of the list, so with one entry both 0 and 2 lie outside it.
  for (const int row : {0, 2}) EXPECT_FALSE(uacontradictionofrow(list, row, cliques, BGD, {"A", "B", "C"}, found));
  ASSERT_TRUE(uacontradictionofrow(list, 1, cliques, BGD, {"A", "B", "C"}, found));
  EXPECT_EQ(found.contra.levelabel1, "s");
  EXPECT_EQ(found.colnames, (QStringList{"A", "B", "C"}));
  ASSERT_EQ(found.arcs.size(), 2u);
  // Arcs are seen from cliq1, here the second clique {3}, so "1 below 3" in the matrix turns into
  // a negative weight.
  EXPECT_EQ(found.arcs[0].w, -1);  // 3 above 1
  EXPECT_EQ(found.arcs[1].w, 1);   // 3 below 2
}

}  // namespace
}  // namespace vemra
