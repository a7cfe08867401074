#pragma once
// The frame shared by the point-pattern windows: a two-dimensional pattern
// read from two selected columns, its analysis rectangle, and random patterns
// of as many points in that rectangle, drawn as one block of the program's
// generator and evaluated on all cores.

#include <QString>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

struct Tcolumns;

struct Tpointpattern {
  TarrayD x, y;         // [1..n] the points, in row order
  TarrayI rows;         // [1..n] each point's value index in the columns
  std::int32_t n = 0;
  double rangex = 0, rangey = 0;             // raw extents (max - min)
  double minx = 0, maxx = 0, miny = 0, maxy = 0;  // the extents widened by 0.1 % on each side
  double A = 0;                              // (maxx - minx) (maxy - miny)
  // The power of two that the coordinates and everything taken from them
  // are multiplied by (1: the data's unit); a distance s of the pattern is
  // s / unit in the data's unit, an area a / unit^2.
  double unit = 1;
};

// The power of two in which the points x[1..n], y[1..n] are analysed: 1 for
// coordinates within 2^-64..2^64, else one that brings the largest
// magnitude into [0.5, 1), so that the areas and squared distances of
// coordinates near 1E-298 or 1E140 stay within the range of numbers.
// Multiplying by a power of two is exact, so results in this unit are those
// in the data's unit, scaled.
double pointunit(const TarrayD& x, const TarrayD& y, std::int32_t n);

// The smallest and largest x and y of the points x[1..n], y[1..n] (n >= 1).
struct Tpointextent {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};
Tpointextent pointextent(const TarrayD& x, const TarrayD& y, std::int32_t n);

// The extent hi - lo of coordinates from lo to hi, or 0 where they are equal
// within rounding of their magnitude (rangewithinrounding): a column of
// 0.3 beside 0.1 + 0.2 has no extent, as 0.3 throughout has none.
double pointrange(double lo, double hi);

// The distances s[1..count] of the pattern p in the data's unit (s / unit).
TarrayD datadistances(const Tpointpattern& p, const TarrayD& s, std::int32_t count);

// The refusal of a selection, lined up row by row, as a point pattern ("Two
// columns must be selected", "More than one value pair must be given");
// empty when it is one.
QString pointcolumnsrefusal(const Tcolumns& c);

// The points of the rows in which neither column holds the missing value,
// with their raw extents (pointrange; the rectangle is left to
// pointrectangle).
Tpointpattern pointsfromcolumns(const Tcolumns& c);

// The sheet row of point k (1..n) in p as a position (from 1) in the
// selection's row lists (rownames, rowsymbols, rowcolors, group1rows with
// `rows`); 0 when it is not listed.
std::int32_t pointrow(const Tcolumns& c, const Tpointpattern& p, std::int32_t k, const TarrayI& rows);

// The analysis rectangle: the pattern taken into its unit (pointunit), then
// centre ± half-extent (pointrange) × 1.001 in x and y, and its area A.
// False when A <= 0 (the window then says "Zero area").
bool pointrectangle(Tpointpattern& p);

// Evaluates `count` random patterns of p.n points spread uniformly over p's
// rectangle. All 2 n count uniforms are drawn first as one block of
// randomuniform (for every pattern, for every point: x, then y); then
// evaluate(i, x, y) runs for i = 1..count on all cores (parallel true), x and
// y being the pattern's [1..n] coordinates, and progress(percent) follows
// every 10th finished pattern with trunc(done 100 / count). The refusal "Too
// many points for the random patterns", and nothing drawn, when the block is
// too large for one draw; else an empty text.
QString simulatepatterns(const Tpointpattern& p, std::int32_t count,
                      const std::function<void(std::int32_t, const TarrayD&, const TarrayD&)>& evaluate,
                      const std::function<void(int)>& progress, bool parallel = true);

// Pointwise envelopes of `count` curves (rows 1..count of all, columns
// 1..bins): each column's values sorted ascending (heapsort) in a buffer of
// their own; lo[l] := the lorank-th smallest, hi[l] := the hirank-th, and
// mean[l] := their average (when mean is given). lo, hi, mean are resized to
// bins + 1.
void patternenvelopes(const TarrayDD& all, std::int32_t count, std::int32_t bins, std::int32_t lorank,
                      std::int32_t hirank, TarrayD& lo, TarrayD& hi, TarrayD* mean = nullptr);

}  // namespace vemra
