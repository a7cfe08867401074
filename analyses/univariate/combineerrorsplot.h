#pragma once
// The plot of the "Combine errors" window: the histogram of the measurements
// under the sum of their normal curves.

#include <cstdint>

#include <graph/grcontext.h>

#include "combineerrors.h"

namespace vemra {

// Clears the graph and draws the histogram (bins from start to end, either
// given as the missing value taking the values' range and handed back) in the
// palette's first colour, the red curve on layer 2 and the second scale
// factor 1 / A, axes exchanged with flip; without values in the range no curve
// and no second scale. The count axis starts at 0. Renders the graph.
void combinederrorsplot(grcontext& g, const Tmeasurements& m, std::int32_t bins, double& start, double& end,
                        bool flip);

}  // namespace vemra
