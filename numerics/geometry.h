#pragma once
// Plane and space geometry of point sets: rotation to the principal axes, the
// point-in-convex-polygon test and the convex hull. Vectors are used from
// index 1 and need complete data unless a routine says otherwise.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Rotates the n points (x, y) about the origin so that the first principal
// axis of their sample covariance matrix (eigenvectors by jacobieigen, sorted
// by sorteigen, eigenvalues made non-negative) lies along the x axis: with
// theta the angle of the first eigenvector, x' = cos t x + sin t y and
// y' = -sin t x + cos t y. The points are not centred. Fewer than 2 points
// are left as they are. False when the Jacobi rotations did not converge
// (jacobifailuretext() of numfailures.h); the points are then rotated by
// their last estimates.
bool pcarotate2d(TarrayD& x, TarrayD& y, std::int32_t n);

// Replaces the n points (x, y, z) by their projections (uncentred) on the
// three principal axes of their sample covariance matrix, largest first.
// False as for pcarotate2d.
bool pcarotate3d(TarrayD& x, TarrayD& y, TarrayD& z, std::int32_t n);

// True when (px, py) lies inside or on the convex polygon with the vertices
// (xs[i], ys[i]), i = 1..length(xs) - 1, given counter-clockwise (y upwards)
// and closed implicitly: no edge (i, i + 1) has the point strictly on its
// right, (xs[k] - px)(ys[i] - py) - (xs[i] - px)(ys[k] - py) > 0, the
// differences taken in the power-of-two unit of the largest coordinate (the
// same answer in any unit).
bool inconvexpolygon(double px, double py, const TarrayD& xs, const TarrayD& ys);

// The number of distinct points among (x[i], y[i]), i = 1..n, counted up to
// enough (a fit that needs three points asks for 3 and stops there).
std::int32_t distinctpoints(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t enough);

// Convex hull of the points (x[i], y[i]), i = 1..length(x) - 1, by gift
// wrapping (Jarvis march). Points with a missing coordinate and repeated
// points are ignored. The walk starts at the first lowest point and runs
// counter-clockwise (y upwards); from each vertex the next is the first point
// in input order with no point strictly to the right of the line joining
// them. hx, hy := the vertices 1..V (the start is not repeated), resized to
// V + 1. Points on an edge may appear as vertices, depending on their order.
// The cross products are taken in the unit of the power of two that brings
// the largest coordinate into [0.5, 1), so that the hull is the same in any
// unit. With a tolerance above 0 a point counts as strictly to the right only
// when the cross product is below -tolerance times the y range of the points
// (both in that unit), so points within rounding of a line count as on it,
// and a point whose coordinates are each equal within rounding of an earlier
// point's (rangewithinrounding, roundingzero.h) counts as repeated.
void convexhull(const TarrayD& x, const TarrayD& y, TarrayD& hx, TarrayD& hy, double tolerance = 0);

// The tolerance of the hulls of points read from a sheet. Decimal coordinates
// on a hull edge (a sampling grid of step 0.1) are rounded a hair to either
// side of it; compared exactly, a vertex may find no next point with none
// strictly to its right, and the walk ends with part of the hull.
constexpr double sheethulltolerance = 1e-12;

}  // namespace vemra
