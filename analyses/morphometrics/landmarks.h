#pragma once
// Landmark configurations as the landmark windows compute and draw them: n
// points held as separate x and y arrays, taken from a flat coordinate row;
// and when two points, of a configuration or an outline, are one.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// n landmarks as x[1..n], y[1..n].
struct Tlandmarks {
  TarrayD x, y;
  std::int32_t n = 0;
};

// Whether (px, py) and (qx, qy) are one point: both coordinates equal within
// rounding of their magnitude (rangewithinrounding, roundingzero.h), as 0.3
// and 0.1 + 0.2 are, so that no edge or chord between them takes a length
// or direction of rounding.
bool samepoint(double px, double py, double qx, double qy);

// The landmarks of a flat coordinate row v[1..2n] (x1 y1 x2 y2 ...) moved by
// s times the column c of L: (v[2i - 1] + s L[2i - 1][c], v[2i] + s L[2i][c]);
// n = N div 2, a last odd coordinate left out. Without L the landmarks of v.
Tlandmarks landmarkpairs(const TarrayD& v, std::int32_t N, const TarrayDD* L = nullptr, std::int32_t c = 0,
                         double s = 0.0);

}  // namespace vemra
