#pragma once
// What the "Contradiction details" window shows of one contradiction between
// two maximal cliques: the taxa of each clique that take part, the bipartite
// graph of their superpositions and the table of taxon pairs. The window
// holds its own copy of the contradiction, so that a later run or the closing
// of the unitary associations window cannot change it.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "unitarycliques.h"

namespace vemra {

struct grcontext;

struct Tuacontradiction {
  contraT contra;
  std::vector<Tcontraarc> arcs;  // by x, then y
  QStringList colnames;          // taxon t is colnames[t - 1]
};

// A clique as the window names it: "number: label".
QString uacliquelabel(std::int32_t cliq, const QString& label);

// Entry `row` - 1 of the contradiction list with its taxon pairs and the
// taxon names; nothing when the row names no entry.
bool uacontradictionofrow(const std::vector<contraT>& contralist, int row, const Tlevellist& cliques,
                          const TarrayII& BGD, const QStringList& colnames, Tuacontradiction& found);

// The distinct first (firsts) or second taxa of the arcs, increasing.
std::vector<std::int32_t> uacontradictiontaxa(const std::vector<Tcontraarc>& arcs, bool firsts);

// The bipartite graph into an emptied graph: the taxa of cliq1 along the
// bottom and those of cliq2 along the top (names with `names`, else
// numbers; black, layer 1, every second label raised), a blue arrow per arc
// (layer 0, head 8 with open arms in the middle) pointing from the lower taxon
// to the upper one, and with `repro` the count |w| in red (layer 2) a third
// of the way from the bottom. Viewport -0.2 .. 1.2 on both axes.
void uacontradictiongraph(grcontext& g, const Tuacontradiction& d, bool names, bool repro);

// The table of arcs: a heading row (the two cliques, "Over/under",
// "Reproducibility"), then per arc the names of x and y, "over" (w < 0) or
// "under", and |w|.
std::vector<QStringList> uacontradictiontable(const Tuacontradiction& d);

}  // namespace vemra
