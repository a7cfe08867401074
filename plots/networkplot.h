#pragma once
// The drawings of the network plot: the one-mode network (edges as lines,
// or in "Circular" as arcs meeting the unit circle at right angles), the
// bipartite linear layout with S-shaped edges, and the bipartite
// force-directed layout. Each sets its own viewport.

#include <cstdint>

#include <graph/grcontext.h>
#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

enum class Tnetworkalgorithm { circular, fruchterman, principal, bipartitelinear, bipartitefruchterman };

// What a recomputation leaves for the redraws.
struct Tnetworkstate {
  Tnetworkalgorithm algorithm = Tnetworkalgorithm::circular;  // the layout computed
  std::int32_t M = 0, N = 0;
  double cutoff = 50;
  TarrayDD carr;  // rescaled similarities (one-mode)
  TarrayI cardinality, cardinalitycol;
  std::int32_t maxcard = 1, maxcardcol = 1;
  TarrayD Vposx, Vposy;
};

struct Tnetworkoptions {
  bool labels = true;      // "Labels"
  bool scalenodes = true;  // "Scale nodes by no. edges"
  bool scaleedges = true;  // "Scale edges by similarity"
  int nodesize = 100;      // "Node size (%)"
};

// The arc through two points of the unit circle that meets it at right
// angles: centre (a, b), radius and the angles t1 <= t2 in radians.
struct Tnetworkarc {
  double a = 0, b = 0, r = 0, t1 = 0, t2 = 0;
};
Tnetworkarc orthogonalarc(double xi, double yi, double xj, double yj);

void plotonemode(grcontext& g, Tnetworkalgorithm algorithm, const Tnetworkstate& s, const Tmyarray& arr,
                 const Tnetworkoptions& options);
void plotbipartitelinear(grcontext& g, const Tnetworkstate& s, const Tmyarray& arr, const Tnetworkoptions& options);
void plotbipartitefruchterman(grcontext& g, const Tnetworkstate& s, const Tmyarray& arr,
                              const Tnetworkoptions& options);

}  // namespace vemra
