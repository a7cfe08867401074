#pragma once
// The three circle graphs of the unitary associations window: the graph of
// cliques, the biostratigraphic graph of the taxa and the reproducibility
// graph of the UAs. Each puts its n elements on the unit circle (element k
// at angle 2 pi (k - 1) / n), labels them on layer 1, adds its arrows, arcs
// and lines on layer 0 and sets the viewport to -1.2 .. 1.2 on both axes. The
// caller makes or empties the graph before and plots it after.

#include <QStringList>

#include <cstdint>
#include <vector>

#include <graph/grcontext.h>
#include <numerics/arrays.h>

namespace vemra {

// Strongly connected components of the graph whose arcs are the entries
// g[u][v] > 0 (vertices 1 .. m): component numbers from index 1, equal for
// two vertices when each reaches the other. Tarjan's algorithm (Tarjan 1972),
// iterative; O(m^2) on the matrix.
std::vector<std::int32_t> strongcomponents(const TarrayII& g, std::int32_t m);

// "Show cliques" / "Show taxa": 0 shows every element, k only the arcs that
// touch element k (the labels of all elements stay).
struct Tcliqplotoptions {
  bool hard = true;       // "Hard superpositions": black arrows
  bool simple = true;     // "Simple superpositions": blue arrows
  bool contra = true;     // "Contradictory superpos.": red arrows
  bool cycles = false;    // "Cycles": green arrows within strong components
  bool filled = true;     // "Filled arrows"
  std::int32_t show = 0;
};
// The cliques 1 .. m labelled by number, with the arrows of BGF (before the
// cycle removal); the green cycle arrows come after all others.
void graphcliqplot(grcontext& g, const TarrayII& BGF, std::int32_t m, const Tcliqplotoptions& o);

struct Tbioplotoptions {
  bool cooccurrences = true;   // "Co-occurrences": blue arcs orthogonal to the circle
  bool superpositions = false; // red arrows
  bool cycles = false;         // "Cn cycles": green arrows
  bool s3 = false;             // "S3 cycles": purple lines and arrows
  bool filled = true;
  std::int32_t show = 0;
};
// The taxa 1 .. n labelled by labels (entry t - 1), with the relations of the
// superposition matrix BGD: taxa found together (BGD = -1) joined by the arc
// orthogonal to the circle, or by a straight line when they stand opposite.
void graphbioplot(grcontext& g, const TarrayII& BGD, std::int32_t n, const QStringList& labels,
                  const Tbioplotoptions& o);

struct Treproplotoptions {
  bool superpositions = true;  // blue arrows where Bp is 1 or 11
  bool merges = false;         // "Suggested merges": red lines where Bp > 9
  bool filled = true;
};
// The UAs 1 .. numuas labelled by number, with the UA superpositions Bp.
void graphreproplot(grcontext& g, const TarrayII& Bp, std::int32_t numuas, const Treproplotoptions& o);

}  // namespace vemra
