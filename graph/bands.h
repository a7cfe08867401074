#pragma once
// Confidence and prediction bands about a fitted curve.

#include <numerics/arrays.h>

#include "grcontext.h"

namespace vemra {

// The band between lo[1..m] and hi[1..m] at x[1..m] (x ascending): with the
// graph's filled regions on (filledpoly), one transparent Polygon without
// outline in `color` on layer 1, through the lower limits from left to right
// and the upper limits back; with them off, the two limits as solid
// polylines in `linecolor` on `linelayer`. flip exchanges x and y of every
// point.
void addband(grcontext& g, const TarrayD& x, const TarrayD& lo, const TarrayD& hi, TalphaColor color,
             TalphaColor linecolor, bool flip = false, int linelayer = 1);

}  // namespace vemra
