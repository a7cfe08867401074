#pragma once
// What the unitary associations window shows of a completed run, computed
// without widgets: the ordering and the N and D columns of the UA table, the
// contradictions ranked by their balance, the real arcs between successive
// UAs, the cumulated first and last appearances, and the UA table as an SVG
// picture.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

#include "numerics/arrays.h"
#include "unitarycliques.h"
#include "unitarylevels.h"

namespace vemra {

// Sorts the taxon columns 1 .. n of the UA table codes [u][t] (UAs 1 ..
// numuas) in place, each column's heading (headings[t - 1]) moving with it,
// by the key (f, l): the first and last UA where the code is 2 or 3
// (2147483647 and -1 when none). X is smaller than Y when X.f < Y.f, or X.f =
// Y.f and Y.l >= X.l. Classic heap sort on positions 1 .. n (build by sifting
// n div 2 .. 1, then repeatedly move the top to the end and sift the set-aside
// column from 1), so that taxa beginning lowest come first and taxa in no UA
// last.
void uasort(TarrayII& codes, QStringList& headings, std::int32_t numuas, std::int32_t n);

// One row of the UA table: UA u, N = its taxa of code 2 or 3 and, above UA 1,
// D = a / N(u) + b / N(u - 1), a counting taxa of code 2 or 3 in u and 0 in
// u - 1, b the reverse.
struct Tuatablerow {
  std::int32_t ua = 0;
  std::int32_t count = 0;
  bool hasd = false;
  double d = 0;
};
// The rows top-down: the highest UA first, UA 1 last.
std::vector<Tuatablerow> uatablerows(const TarrayII& codes, std::int32_t numuas, std::int32_t n);

// Sets each contradiction's ratio to ibelowj / jbelowi, inverted when above 1
// (1 when either count is 0), and orders the list by ratio, largest first;
// equal ratios keep their order.
void rankcontradictions(std::vector<contraT>& contralist);

// frequency[a - 1] for a = 1 .. numuas - 1: the taxon pairs (x, y) with x in
// UA a and not in a + 1, y in a + 1 and not in a, and BGD[x][y] > 0.
std::vector<std::int32_t> realarcs(const Tlevellist& uas, const TarrayII& BGD);

// For each UA u the cumulated first appearances (taxa beginning at or below
// u) and last appearances (taxa ending at or below u).
std::vector<std::pair<std::int32_t, std::int32_t>> cumulatedappearances(const Tlevellist& uas);

// Clique statistics: for clique c with k taxa, Z sums over its taxa the Z4
// cycles holding each, D the UAs holding each taxon where no sample
// correlated with that UA alone holds it, V the taxa each forms a pair found
// in both orders with (BGDOrig > 0 and revers, larger taxon first), and C =
// Σ min · (min / max) of ibelowj and jbelowi over the contradictions naming c.
struct Tcliquestatistics {
  std::int32_t k = 0;
  std::int64_t z = 0;
  std::int32_t d = 0, v = 0;
  double c = 0;
};
struct Tsuperpositionmatrix;
struct Tz4cycles;
// One entry per clique, in clique order.
std::vector<Tcliquestatistics> cliquestatistics(const Tlevellist& cliques, const Tlevellist& uas,
                                                const Tlevellist& samples, const Tsuperpositionmatrix& matrix,
                                                const Tz4cycles& z4, const std::vector<contraT>& contralist,
                                                std::int32_t n);

}  // namespace vemra
