#pragma once
// Varimax rotation of a factor loading matrix.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Kaiser's varimax with row normalisation, by plane rotations of each pair of
// factor columns (Kaiser 1959; the angle from tan 4 phi = num / den). The
// loadings a[1..nv][1..nf] are divided by the row lengths h, rotated sweep
// after sweep until a sweep finds every pair's rotation below about 1 degree
// (or after maxvarimaxsweeps sweeps), and multiplied back. t := the
// accumulated rotation (nf x nf), h[i] := the communality of variable i (the
// sum of its squared loadings). A variable whose loadings are all 0 is not
// normalised; it still counts among the nv variables. The third argument is
// not used.
void varimax(std::int32_t nf, std::int32_t nv, std::int32_t unused, TarrayDD& a, TarrayDD& t, TarrayD& h);

inline constexpr int maxvarimaxsweeps = 1000;

}  // namespace vemra
