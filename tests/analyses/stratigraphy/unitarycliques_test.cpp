/*
 * Checks the way from residual horizons to a clique graph without cycles: horizons grow into
 * maximal cliques, makematrix_h codes the relation of each pair of cliques from the taxon matrix
 * BGD into BGF, and connexe cuts arcs and leaves the result in BGG. connexe works from the codes
 * and weights in the graph, so these must be filled first. A slower, plainly written cycle removal
 * is the reference for graphs drawn at random. Cliques and taxa count from 1 in the matrices, but
 * the list of cliques is indexed from 0.
 */
#include <gtest/gtest.h>

#include "analyses/stratigraphy/unitarycliques.h"
#include "analyses/stratigraphy/unitarypath.h"
#include "unitarygraphfixture.h"

namespace vemra {
namespace {

TEST(Unitarycliques, GreedyGrowthStarsAndTheLaterOfEqualCliquesStays) {
  // 1, 2, 3 pairwise together, 3 with 4; 1-4 and 2-4 never.
  const TarrayII BGD = unitarybgd(4, {{1, 2}, {1, 3}, {2, 3}, {3, 4}}, {});
  Tlevellist residual = {unitarylevel({1, 2}, "a"), unitarylevel({3, 4}, "b"), unitarylevel({1, 2, 3}, "c")};
  std::vector<std::int32_t> counts;
  const Tlevellist cliques = maximal_cliques(residual, BGD, 4, [&](std::int32_t k) { counts.push_back(k); });
  // "c" (largest) first, then "a" grows to c's taxa, then "b"; "c" equals the
  // later "a*" and goes.
  EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 2, 3}));
  ASSERT_EQ(cliques.size(), 2u);
  // The star marks growth: "a" {1, 2} could take in 3, which occurs with both, while "b" {3, 4}
  // can take neither 1 nor 2, as these never occur with 4.
  EXPECT_EQ(cliques[0].levelabel, "a*");
  EXPECT_EQ(unitarytaxa(cliques[0]), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(cliques[1].levelabel, "b");
  for (const levelT& h : residual) EXPECT_EQ(h.cardinality, -1);

  // "Skip max cliques step": the horizons unchanged, in order, no "*".
  const Tlevellist copied = copyBGCtoBGE(residual);
  // Nothing is merged or dropped here: "a" stays although its taxa all lie in "c". The horizons'
  // cardinality of -1 from the run above does not hinder the copy.
  ASSERT_EQ(copied.size(), 3u);
  EXPECT_EQ(copied[0].levelabel, "a");
  EXPECT_EQ(unitarytaxa(copied[2]), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(Unitarycliques, RelationCodesAndContradictions) {
  // Cliques {1, 2} and {3, 4}: 1 below 3 and 4 below 2, equal weights both
  // ways. Cliques {5, 8}, {6}, {7}: 5 below 6 three times, 6 below 7 by a
  // hard superposition, 5 below 7 twice and 7 below 8 once.
  TarrayII BGD = unitarybgd(8, {}, {{1, 3, 1}, {4, 2, 1}, {5, 6, 3}, {5, 7, 2}, {7, 8, 1}});
  // The row is the taxon below and the column the one above.
  BGD[6][7] = hardsuperposition;
  Tlevellist cliques = {unitarylevel({1, 2}, "p"), unitarylevel({3, 4}, "q"), unitarylevel({5, 8}, "r"),
                        unitarylevel({6}, "s"), unitarylevel({7}, "t")};
  Tcliquegraph g;
  makematrix_h(g, cliques, BGD, 8);
  // One superposition each way cancels out to no relation, yet the pair still counts among the
  // contradictions below.
  EXPECT_EQ(g.BGF[1][2], 0);
  EXPECT_EQ(g.BGF[2][1], 0);
  // A count of 3 with nothing against it gives the one-way code, not the number; numbers are kept
  // for pairs with evidence both ways.
  EXPECT_EQ(g.BGF[3][4], cliqueonlybelow);
  EXPECT_EQ(g.BGF[4][3], -cliqueonlybelow);
  EXPECT_EQ(g.BGF[4][5], cliquehardbelow);
  EXPECT_EQ(g.BGF[5][4], -cliquehardbelow);
  EXPECT_EQ(g.BGF[3][5], 3);   // a = 3 exceeds b = 2
  EXPECT_EQ(g.BGF[5][3], -3);  // b = 3 is at least a = 2
  EXPECT_EQ(g.contradictions, 2);
  ASSERT_EQ(g.contralist.size(), 2u);
  const contraT& c = g.contralist[0];
  // The clique with the higher number is named first, as with 5 and 3 further down.
  EXPECT_EQ(c.cliq1, 2);
  EXPECT_EQ(c.cliq2, 1);
  EXPECT_EQ(c.levelabel1, "q");
  EXPECT_EQ(c.ibelowj, 1);
  EXPECT_EQ(c.jbelowi, 1);
  const std::vector<Tcontraarc> arcs = contradictionarcs(c, cliques, BGD);
  ASSERT_EQ(arcs.size(), 2u);
  // x comes from cliq1 {3, 4} and y from cliq2 {1, 2}. Taxon 3 lies above 1, hence -1, and 4 lies
  // below 2, hence 1; the pairs 3-2 and 4-1 have no relation and give no arc.
  EXPECT_EQ((std::array<std::int32_t, 3>{arcs[0].x, arcs[0].y, arcs[0].w}), (std::array<std::int32_t, 3>{3, 1, -1}));
  EXPECT_EQ((std::array<std::int32_t, 3>{arcs[1].x, arcs[1].y, arcs[1].w}), (std::array<std::int32_t, 3>{4, 2, 1}));
  EXPECT_EQ(g.contralist[1].cliq1, 5);
  EXPECT_EQ(g.contralist[1].cliq2, 3);
  // Weights are keyed with the smaller clique number first.
  EXPECT_DOUBLE_EQ(g.weights.at({3, 5}), 2.0 / 3.0);
  EXPECT_EQ(cliques[0].taxlist, (std::vector<std::int32_t>{1, 2}));
}

// One small graph and the arc it should lose. A removed pair of 0, 0 means none, since it matches
// no clique number.
struct Tuacyclecase {
  const char* name;
  std::vector<Tunitarybelow> below;
  std::vector<std::vector<std::int32_t>> cliques;
  std::int32_t removedp, removedq;  // the arc that goes
  std::int32_t incycles;
  std::int32_t passes;
};

TEST(Unitarycliques, CycleRemovalTakesTheFirstArcOfTheLargestWeight) {
  // In the second case clique 1 holds taxa 1 and 4, so "3 below 1" twice and "4 below 3" once fall
  // on the same pair of cliques. Its weight of 2/3 beats the 0 of the one-way arcs.
  const std::vector<Tuacyclecase> cases = {
      // One-way arcs all weigh 0: the first pair, 1-2, goes.
      {"one-way", {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}}, {{1}, {2}, {3}}, 1, 2, 3, 2},
      // The arc between cliques 1 and 3 rests on evidence both ways (2/3).
      {"contradictory", {{1, 2, 1}, {2, 3, 1}, {3, 1, 2}, {4, 3, 1}}, {{1, 4}, {2}, {3}}, 1, 3, 3, 2},
      // No cycle: nothing goes, one pass.
      {"chain", {{1, 2, 1}, {2, 3, 1}}, {{1}, {2}, {3}}, 0, 0, 0, 1},
  };
  for (const Tuacyclecase& k : cases) {
    SCOPED_TRACE(k.name);
    const TarrayII BGD = unitarybgd(4, {}, k.below);
    Tlevellist cliques;
    for (const auto& taxa : k.cliques) cliques.push_back(unitarylevel(taxa, "c"));
    Tcliquegraph g;
    makematrix_h(g, cliques, BGD, 4);
    std::vector<std::int32_t> passes;
    connexe(g, cliques, [&](std::int32_t pass) { passes.push_back(pass); });
    EXPECT_EQ(g.cliquesincycles, k.incycles);
    // The last pass finds no cycle and is reported too, so one cut takes two passes.
    EXPECT_EQ(static_cast<std::int32_t>(passes.size()), k.passes);
    const auto m = static_cast<std::int32_t>(cliques.size());
    for (std::int32_t p = 1; p <= m; ++p)
      for (std::int32_t q = 1; q <= m; ++q) {
        // An arc is stored in both directions, so both entries must be cleared, and all others
        // must equal BGF.
        const bool removed = (p == k.removedp && q == k.removedq) || (p == k.removedq && q == k.removedp);
        EXPECT_EQ(g.BGG[p][q], removed ? 0 : g.BGF[p][q]) << p << " " << q;
      }
    EXPECT_TRUE(cliques[0].taxlist.empty());
  }
}

// Cycle removal as written: each clique in turn, its component the
// intersection of its predecessors and successors in the graph as it stands.
TarrayII uanaiveconnexe(const Tcliquegraph& g, std::int32_t m) {
  TarrayII BGG = g.BGF;
  for (bool cycle = true; cycle;) {
    cycle = false;
    for (std::int32_t v = 1; v <= m; ++v) {
      // The flags are made anew for each clique because a cut made for an earlier one may have
      // changed what can be reached.
      std::vector<std::uint8_t> below(static_cast<std::size_t>(m + 1), 0), above(static_cast<std::size_t>(m + 1), 0);
      findpredecessors(v, below, m, BGG);
      findsuccessors(v, above, m, BGG);
      std::vector<std::int32_t> members;
      for (std::int32_t u = 1; u <= m; ++u)
        if (below[static_cast<std::size_t>(u)] && above[static_cast<std::size_t>(u)]) members.push_back(u);
      // A cycle needs at least two cliques that are both below and above v.
      if (members.size() < 2) continue;
      cycle = true;
      // Lower than the -1 of a hard arc, so a component held together by hard arcs alone still
      // gives one up.
      double best = -2;
      std::int32_t bp = 0, bq = 0;
      for (std::int32_t p : members)
        for (std::int32_t q : members) {
          if (BGG[p][q] == 0) continue;
          const bool hard = BGG[p][q] == cliquehardbelow || BGG[p][q] == -cliquehardbelow;
          const auto it = g.weights.find({std::min(p, q), std::max(p, q)});
          const double w = hard ? -1 : it == g.weights.end() ? 0 : it->second;
          // Strictly greater, so among equal weights the first pair in ascending order is kept.
          if (w > best) best = w, bp = p, bq = q;
        }
      // Each cut removes one pair for good, so the passes must come to an end.
      BGG[bp][bq] = BGG[bq][bp] = 0;
    }
  }
  return BGG;
}

TEST(Unitarycliques, CycleRemovalAgreesWithTheComponentOfEachCliqueInTurn) {
  // A fixed start value gives the same 40 graphs on each run.
  std::uint32_t state = 11;
  auto draw = [&](std::uint32_t n) {
    state = state * 1664525u + 1013904223u;
    // The lowest bits of such a generator repeat after short periods, so they are shifted out.
    return (state >> 8) % n;
  };
  const std::int32_t kinds[] = {cliqueonlybelow, -cliqueonlybelow, cliquehardbelow, -cliquehardbelow, 5, -5};
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const std::int32_t m = 6 + static_cast<std::int32_t>(draw(10));
    Tcliquegraph g;
    g.BGF.setlength(m + 1, m + 1);
    for (std::int32_t p = 1; p <= m; ++p)
      for (std::int32_t q = p + 1; q <= m; ++q) {
        if (draw(10) >= 4) continue;
        const std::int32_t v = kinds[draw(6)];
        g.BGF[p][q] = v;
        g.BGF[q][p] = -v;
        // Just three weights, 0.25, 0.5 and 0.75, make ties likely and so put the first-arc rule
        // to the test. The key has p < q, as the lookup expects.
        if (v == 5 || v == -5) g.weights[{p, q}] = 0.25 * (1 + draw(3));
      }
    const TarrayII expected = uanaiveconnexe(g, m);
    // The cliques carry no taxa: only their number matters here, as the relations are already in
    // BGF.
    Tlevellist cliques(static_cast<std::size_t>(m));
    connexe(g, cliques, {});
    for (std::int32_t p = 1; p <= m; ++p)
      for (std::int32_t q = 1; q <= m; ++q) ASSERT_EQ(g.BGG[p][q], expected[p][q]) << p << " " << q;
  }
}

}  // namespace
}  // namespace vemra
