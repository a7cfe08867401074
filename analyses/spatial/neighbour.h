#pragma once
// Nearest-neighbour analysis of a two-dimensional point pattern: each point's
// nearest-neighbour distance and direction, and the Clark-Evans test of the
// mean distance against a random (Poisson) pattern, with the area from the
// convex hull or the bounding rectangle and an optional edge correction.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

enum class Tneighbourarea { hull, rectangle };
enum class Tneighbouredge { none, wraparound, donnelly };

struct Tneighbour {
  std::int32_t n = 0;
  double A = 0;                 // the area used (0 where it is below the range of numbers)
  double density = 0;           // n / A, taken in the points' unit (infinite where beyond the range)
  double dmean = 0;             // mean nearest-neighbour distance
  double delta = 0;             // expected mean distance
  double s = 0;                 // its standard error
  double R = 0, Z = 0, p = 1;   // Clark-Evans ratio, normal score, two-sided p
  TarrayD nndists, nndirs;      // [1..n] distance and direction (degrees, 0..180)
  // The power of the points' unit in each field (numerics/dataunit.h).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tneighbour;
    field(&T::n, 0), field(&T::A, 2), field(&T::density, -2), field(&T::dmean, 1), field(&T::delta, 1);
    field(&T::s, 1), field(&T::R, 0), field(&T::Z, 0), field(&T::p, 0), field(&T::nndists, 1), field(&T::nndirs, 0);
  }
};

// Area of the convex hull of x[1..n], y[1..n]: the shoelace formula over the
// vertices of the library's hull (convexhull), in their counter-clockwise
// order from the lowest point.
double convexarea(const TarrayD& x, const TarrayD& y, std::int32_t n);

// The analysis of x[1..n], y[1..n] (n >= 2). False when the area is 0 or
// less, or within rounding of 0 (roundingzero.h) relative to the bounding
// rectangle's, as of points on one line, among them points whose x or y
// are equal within rounding (pointrange) ("Zero area"); result then
// untouched. Clark and Evans (1954): delta = sqrt(A/n)/2,
// s = sqrt(A (4 - pi) / (4 pi n^2)); Donnelly (1978) with the
// bounding rectangle's perimeter P: delta + (0.0514 + 0.0412/sqrt n) P/n,
// s = sqrt(0.07 A/n^2 + 0.037 P sqrt(A/n^5)); wrap-around on the torus of the
// bounding rectangle; p = erfc(|Z|/sqrt 2). Computed in the points' unit
// (pointunit), so that areas of coordinates near 1E-298 do not underflow;
// distances and the area are given in the data's unit.
bool nearestneighbours(const TarrayD& x, const TarrayD& y, std::int32_t n, Tneighbourarea area,
                       Tneighbouredge edge, Tneighbour& result);

// The expected histogram curve of a random pattern: 101 points x_k =
// (k - 1) endbin 1.1 / 100, y_k = n ((endbin - startbin)/bins) 2 pi lambda
// x_k exp(-pi lambda x_k^2) with lambda = 1/(2 delta)^2; [1..101]. The
// distances are taken in a power-of-two unit (ordinaryunitscale) where
// lambda would leave the range of numbers.
void neighbourcurve(const Tneighbour& r, double startbin, double endbin, std::int32_t bins, TarrayD& cx,
                    TarrayD& cy);

}  // namespace vemra
