#pragma once
// Maximal cliques of the unitary associations analysis: the residual maximal
// horizons grown into largest sets of taxa found together, the relation of
// every two cliques summed from the relations of their taxa, the
// contradictions between cliques, and the removal of the cycles that remain in
// the graph of cliques. No widgets.

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "numerics/arrays.h"
#include "unitarylevels.h"
#include "unitarymatrix.h"

namespace vemra {

// Clique relation codes of BGF and BGG ([i][j], i and j cliques from 1).
inline constexpr std::int32_t cliquehardbelow = 2147483647;    // i below j by a hard superposition
inline constexpr std::int32_t cliqueonlybelow = 2147483646;    // i below j, nothing shows the opposite

// Greedy maximal cliques: M times the unused residual horizon with the most
// taxa (the first among equals) starts a clique, and each taxon i = 1 .. n in
// turn joins when it is found together (BGD = -1) with every member; a label
// gets "*" when the set grew. Then compactlist2. count(k) is called after
// each clique k.
Tlevellist maximal_cliques(Tlevellist& residual, const TarrayII& BGD, std::int32_t n,
                           const std::function<void(std::int32_t)>& count);
// The residual horizons themselves as the cliques.
Tlevellist copyBGCtoBGE(const Tlevellist& residual);
// Removes every level whose taxa another level, not yet marked, holds (of
// equal levels the last stays).
void compactlist2(Tlevellist& list);

// A contradiction between two cliques (cliq1 > cliq2) with the number of
// taxon pairs each way. Its taxon pairs (contradictionarcs) are listed on
// demand: kept for every contradiction they would take gigabytes on large
// tables.
struct contraT {
  QString levelabel1, levelabel2;
  std::int32_t ibelowj = 0, jbelowi = 0;
  std::int32_t cliq1 = 0, cliq2 = 0;
  double ratio = 0;
};

// One taxon pair of a contradiction: x of cliq1, y of cliq2, and w = BGD[x][y]
// when positive (x below y), else -BGD[y][x] (y below x).
struct Tcontraarc {
  std::int32_t x = 0, y = 0, w = 0;
};
// The taxon pairs of a contradiction related by a superposition either way,
// by x and then y.
std::vector<Tcontraarc> contradictionarcs(const contraT& c, const Tlevellist& cliques, const TarrayII& BGD);

// The graph of cliques. BGF[i][j] is the relation of clique i to clique j
// (cliquehardbelow, cliqueonlybelow, the weight a of a contradictory pair
// where i below j weighs more, 0, and their negatives); BGG is BGF less the
// arcs that cycle removal took out. weights holds, for each contradictory pair
// (p < q) that is not hard, min(a, b) / max(a, b); every other arc weighs 0,
// or -1 when a taxon pair of it is hard.
struct Tcliquegraph {
  TarrayII BGF;
  TarrayII BGG;
  std::vector<contraT> contralist;
  std::map<std::pair<std::int32_t, std::int32_t>, double> weights;
  std::int32_t contradictions = 0;   // contradictory clique pairs
  std::int32_t cliquesincycles = 0;
};

// Sums, for every ordered pair of cliques (i, j), a = Σ (BGD[x][y] + 1) over
// the taxon pairs x of i, y of j with x below y, and b likewise with y below x
// (hard pairs make a or b hard), and codes BGF from (a, b); pairs with a > 0
// and b > 0 are contradictions, recorded for j < i. Fills each clique's
// taxlist. Clique pairs run in parallel; the sums are exact integers.
// check(), when given, is called on the calling thread between blocks of
// cliques.
void makematrix_h(Tcliquegraph& g, Tlevellist& cliques, const TarrayII& BGD, std::int32_t n,
                  const std::function<void()>& check = {});

// Removes cycles from BGG := BGF in passes (status(pass) before each): each
// clique v in turn whose strongly connected component has more than one
// clique loses, among the component's arcs in (p, q) order, the first of the
// largest weight (both [p][q] and [q][p] set to 0). Passes repeat until none
// finds a cycle. Sets cliquesincycles and releases the taxlists. check(),
// when given, is called before each clique of a pass.
void connexe(Tcliquegraph& g, Tlevellist& cliques, const std::function<void(std::int32_t)>& status,
             const std::function<void()>& check = {});

}  // namespace vemra
