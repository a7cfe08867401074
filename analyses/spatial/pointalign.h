#pragma once
// Point alignments: points of a two-dimensional pattern whose neighbours
// within a radius lie along a common axis, by the Rayleigh test of the
// doubled directions to the neighbours (axial data; Mardia and Jupp 2000,
// the modified statistic Z* of Jupp 2001, with tabulated levels for 2 to 7
// neighbours).

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The neighbourhood test of one point.
struct Taligntest {
  std::int32_t n = 0;   // neighbours (points at distance < R)
  double Rbar = 0;      // mean resultant length of the doubled angles
  double theta = 0;     // axis angle in radians, -pi/2..pi/2
  double p = 1;
  double ratio = 0;     // mean neighbour distance / R
};

// Neighbours j != i at distance < R, coordinates equal within rounding taken
// as equal (pointrange); doubled angles in 0..2 pi; with n <= 1
// Rbar = 0 and p = 1; otherwise Rbar = |sum e^(2i theta)|/n, the axis angle
// atan2(S, C)/2, Z* = (2n - 1) Rbar^2 + n Rbar^4/2 and p = gammq(1, Z*/2),
// replaced for n = 2..7 by 0.07, 0.03 or 0 when Rbar reaches the tabulated
// thresholds.
Taligntest aligntest(const TarrayD& x, const TarrayD& y, std::int32_t np, std::int32_t i, double R);

struct Tpointalign {
  std::int32_t numlines = 0;
  TarrayD theta;        // [1..numlines] axis angle of each aligned point (radians)
  TarrayI alignindex;   // [1..numlines] its point number
};

// Tests every point lying at least R inside the extents (xmin + R <= x <=
// xmax - R, likewise y) and accepts it when alpha > p, it has two neighbours
// or more, and 0.6 < ratio < 0.74 (the ratio taken as 0.666 without the
// dispersion filter).
Tpointalign pointalignments(const TarrayD& x, const TarrayD& y, std::int32_t np, double R, double alpha,
                            bool dispersionfilter);

}  // namespace vemra
