#pragma once
// The downhill simplex minimiser of Nelder and Mead in the form of Numerical
// Recipes (amoeba, amotry): reflection, expansion, one-sided contraction and
// shrinking towards the best vertex.

#include <cstdint>
#include <functional>

#include "arrays.h"

namespace vemra {

using Tamoebafunction = std::function<double(const TarrayD& point)>;  // point[1..ndim]

// Minimises f from the simplex p[1..ndim + 1][1..ndim] with values
// y[1..ndim + 1], both updated in place. Each round ranks the vertices
// (ilo the last of equal lowest values; ihi, inhi as Numerical Recipes
// starts them from y1 > y2), then stops when ftol > 2 |y_ihi - y_ilo| /
// (|y_ihi| + |y_ilo|) (no guard: two zeros never pass), moving the best vertex
// into row 1, or when more than maxevaluations were counted, moving the best
// vertex into row 1 as well. Returns the evaluation count.
std::int32_t amoeba(TarrayDD& p, TarrayD& y, std::int32_t ndim, double ftol, const Tamoebafunction& f,
                    std::int32_t maxevaluations = 5000);

}  // namespace vemra
