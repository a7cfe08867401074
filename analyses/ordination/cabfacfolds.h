#pragma once
// Fold layout of the CABFAC cross-validation: the random order of the samples
// and the fold bounds over it. No widgets.

#include <cstdint>

#include "numerics/arrays.h"

namespace vemra {

// order[1..M] := 1..M, then for p = M down to 3 (not 2) i := trunc(
// randomuniform() p) + 1 and order[i], order[p] exchanged. The draws come from
// the program's generator and run on from call to call.
TarrayI cabfacorder(std::int32_t M);

// bound[g] := trunc((g - 1) (M / G) + 1) for g = 1..G (real division) and
// bound[G + 1] := M + 1; fold g holds the positions bound[g]..bound[g + 1] - 1.
TarrayI cabfacbounds(std::int32_t M, std::int32_t G);

}  // namespace vemra
