#pragma once
// The density of orientations on the net: a modified Kamb count (Kamb 1959;
// Vollmer 1995) of the data, taken as axes, on a square grid over the
// projection disc, and the contour lines of that grid traced cell by cell
// (marching squares) and clipped to the net's circle.

#include <QLineF>

#include <array>
#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// The smoothings of the count: "Inverse area", "Inv. area squared",
// "Exponential".
enum Tkambsmoothing : int { inversearea = 1, inverseareasquared = 2, exponentialsmoothing = 3 };

struct Tkambgrid {
  TarrayDD grid;  // [1..size][1..size]: [i][j] at x_i = -1 + 2(i - 1)/(size - 1), y_j likewise
  double minimum = 0, maximum = 0;
};

// The grid of size x size counts: with a = sigma^2/(n + sigma^2), f = 1 - a,
// b = sqrt(n a (1 - a)), each grid point's direction u (the inverse
// projection) gains from each datum v, d = |u . v|: c (d - f) for d >= f
// (c = 2/(1 - f)), c (d - f)^2 for d >= f (c = 3/(1 - f)^2), or exp(c (d - 1))
// (c = 2(n/sigma^2 + 1), b = sqrt(n (c/2 - 1)/c^2)); then (sum - 0.5)/b.
// minimum and maximum are the grid's smallest and largest finite values.
// Rows run on all cores, each cell summing the data in order.
Tkambgrid GridKamb(const std::vector<std::array<double, 3>>& data, double sigma, int smoothing, int projection,
                   std::int32_t size);

// The contour point of level L on the edge (x1, y1, z1)-(x2, y2, z2): the
// first end when L = z1 (true); none when L = z2 (the edge that starts there
// gives it) or when L lies on neither side; else the linear interpolation.
bool Interpolate(double x1, double y1, double z1, double x2, double y2, double z2, double level, double& x, double& y);

// The contour segments of a level over grid[1..size][1..size] spread on the
// rectangle (xfrom, yfrom)-(xto, yto), cell by cell; a saddle takes the pair
// of segments of smaller total length.
std::vector<QLineF> ContourGrid(const TarrayDD& grid, std::int32_t size, double xfrom, double yfrom, double xto,
                                double yto, double level);

// The parameters t1 <= t2 along (x1, y1)-(x2, y2) (0 at the first point, 1 at
// the second) where its line cuts the circle of radius r about the origin;
// false when it does not (or the segment has no length).
bool LineCircleInt(double x1, double y1, double x2, double y2, double r, double& t1, double& t2);
// The part of the segment inside the circle of radius r about the origin:
// false when there is none, else true with the outside ends moved onto the
// circle.
bool ClipLineCircle(double& x1, double& y1, double& x2, double& y2, double r);

}  // namespace vemra
