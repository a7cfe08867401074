#pragma once
// The two graphs of the grain-size window: the cumulative curves or nested
// bar charts of the samples on a phi axis over the coloured size-class bands,
// and the gravel-mud-sand triangle with an optional density map.

#include <vector>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "grainsize.h"

namespace vemra {

struct Tgrainplotoptions {
  int sample = 0;          // 0: "All", else the sample's number
  bool cumulative = true;  // "Cumulative" rather than "Bar chart"
  bool points = true;      // "Points"
  bool scale = false;      // "Scale bars to width"
  bool reverse = true;     // "Reverse phi"
  bool background = true;  // "Background"
};

// Fills the emptied "Plots" graph and sets its viewport: y from 0 (to 100
// for cumulative curves); the bands of mud (only with a mesh finer than phi
// 8), silt, sand and gravel (only with a mesh coarser than phi -1). A sample
// without weight in any class is left out.
void grainsizeplot(grcontext& g, const Tmyarray& a, const TarrayD& psi, const Tgrainplotoptions& o);

struct Tgrainternaryoptions {
  bool finegrid = false;  // "Fine grid"
  bool labels = false;    // "Labels"
  bool density = false;   // "Density map"
};

// Fills the emptied ternary graph: mud at (0, 0), sand at (1, 0), gravel at
// the apex; a dot and a name label for every sample with percentages.
void grainsizeternary(grcontext& g, const Tmyarray& a, const std::vector<Tgrainstats>& stats,
                      const Tgrainternaryoptions& o);

}  // namespace vemra
