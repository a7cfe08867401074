#pragma once
// Rotating and mirroring two-dimensional landmark configurations: rows are
// specimens, columns consecutive (x, y) pairs, one pair per landmark.

#include <cstdint>

#include "numerics/arrays.h"

namespace vemra {

enum class Tlandrotation { none, minus90, plus90, half, arbitrary };
enum class Tlandflip { none, topbottom, leftright };

// The landmarks (x[i][2k - 1], x[i][2k]), k = 1..floor(m / 2), of every row of
// x[1..n][1..m] (no missing value), centred on the mean of all of them,
// rotated and then flipped:
//   "-90": (x, y) -> (-y, x); "90": (x, y) -> (y, -x); "180": (x, y) -> (-x, -y);
//   arbitrary by a = degrees pi / 180: (x cos a - y sin a, x sin a + y cos a);
//   "Top-bottom" negates y, "Left-right" x.
// The centre is not added back. An odd last column is copied unchanged.
TarrayDD landtransform(const TarrayDD& x, Tlandrotation rotation, double degrees, Tlandflip flip);

}  // namespace vemra
