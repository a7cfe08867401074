#pragma once
// The computations of the ternary plot: a row's position in the triangle,
// the kernel density map of the points and the gridded map of a fourth
// column, interpolated by radial basis functions over the triangle. No
// widgets; the maps are 69 x 80 grids whose row 1 lies at the top.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// The map grids: trunc(80 * sqrt(3)/2) rows of 80 cells over (0, 0)-(1, sqrt(3)/2).
inline constexpr int ternarymaprows = 69;
inline constexpr int ternarymapcols = 80;

// The position of parts (a, b, c) in the triangle of side 1 whose corners
// are a's (0.5, sqrt(3)/2), b's (0, 0) and c's (1, 0): with s = a + b + c,
// x = (a/2 + c)/s and y = (sqrt(3)/2) a/s. Parts of any sign are placed by
// the formula, except parts whose sum is zero within rounding of their
// magnitudes (zerowithinrounding: 1, 2, -3 and 0.1, 0.2, -0.3 alike), which
// have no place: false, x and y unchanged.
bool ternaryposition(double a, double b, double c, double& x, double& y);

// The world position of cell (r, c) of an MM x N map grid over the triangle's
// rectangle: x = (c - 1)/(N - 1), y = (MM - r)(sqrt(3)/2)/(MM - 1).
void ternarycell(int r, int c, int MM, int N, double& x, double& y);

// The Gaussian kernel density of the points (x[i], y[i]), i = 1..n, at every
// cell of the 69 x 80 grid, inside the triangle or not:
// D = sum over the points of exp(-d^2/(2h^2))/(pi h^2) with h = 0.08, not
// divided by n. Cells run in parallel, each summing its points in order, so
// the result does not depend on the number of threads.
TarrayDD ternarydensity(const TarrayD& x, const TarrayD& y, std::int32_t n, bool parallel = true);

// The points (x[i], y[i], z[i]), i = 1..n, with the points of one position
// (both coordinates equal, or equal within rounding: rangewithinrounding)
// merged into one at the first one's place whose z is the mean of theirs,
// in the order of each position's first point: mx, my, mz from index 1;
// returns their number.
std::int32_t mergecoincident(const TarrayD& x, const TarrayD& y, const TarrayD& z, std::int32_t n, TarrayD& mx,
                             TarrayD& my, TarrayD& mz);

// The interpolating surface z(x, y) = a0 + a1 x + a2 y + sum w_i |(x, y) - (x_i, y_i)|
// through n points: the linear radial basis function with a linear trend
// (thin-plate family of order 1; Franke 1982), whose weights sum to zero
// against 1, x and y.
struct Tradialsurface {
  TarrayD x, y, w;  // the nodes and their weights, from index 1
  std::int32_t n = 0;
  double a0 = 0, a1 = 0, a2 = 0;
  double value(double px, double py) const;
};

// Solves the system of order n + 3 (distances between the nodes, the rows
// and columns of 1, x and y, a zero 3 x 3 block; right-hand side z and three
// zeros) by gaussinvert. Its err: 0 when fitted, else the solver's code for
// a singular or ill-conditioned system (gaussfailuretext, numfailures.h).
std::int32_t fitradialsurface(const TarrayD& x, const TarrayD& y, const TarrayD& z, std::int32_t n,
                              Tradialsurface& s);

// The surface over the MM x N grid at the cells inside the triangle or less
// than 0.03 above its two upper sides; every other cell 0. Cells in
// parallel, each sum in node order.
TarrayDD radialsurfacegrid(const Tradialsurface& s, int MM, int N, bool parallel = true);

// The gridded map of a selection's fourth column, fitted once per selection.
struct Tternarymap {
  bool drawn = false;        // a surface was fitted and is drawn
  std::int32_t M2 = 0;       // the distinct positions used
  double zmin = 0, zmax = 0;  // of the rows placed with four values, before merging
  Tradialsurface surface;
};

// The map of the rows with all four values present and a place in the
// triangle (ternaryposition). The text of a refusal
// ("Need at least 3 unique points for gridding", or the solver's words for a
// singular or ill-conditioned system), or empty: then the map is drawn.
QString fitternarymap(const Tmyarray& arr, Tternarymap& map);

// The map's grid, clamped to zmin..zmax.
TarrayDD ternarymapgrid(const Tternarymap& map);

}  // namespace vemra
