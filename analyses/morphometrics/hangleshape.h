#pragma once
// An outline redrawn from its first Hangle harmonics: the tangent-angle
// function rebuilt by the inverse transform of harmonics 2..modes + 1 (with
// their conjugates), plus the steady increase of 2 pi, integrated along a
// curve of length 2 pi. The curve is closed by Newton steps on the
// coefficients of cos t and sin t added to the angle function.

#include <numerics/arrays.h>

namespace vemra {

struct Thangleshape {
  // False when the closure matrix was singular or the iteration did not close
  // the curve within 200 steps: nothing is to be drawn.
  bool closed = false;
  // [1..1025]: the points, their mean (over 1..1024) at the origin; point 1025
  // is point 1.
  TarrayD x, y;
};

// The outline of row `row` of the coefficient matrices (columns 1..23:
// harmonics 2..24, cosine parts in re, sine parts in im) from `modes`
// harmonics, 1 to 23.
Thangleshape hangleshape(const TarrayDD& re, const TarrayDD& im, int row, int modes);

}  // namespace vemra
