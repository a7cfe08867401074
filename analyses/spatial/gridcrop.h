#pragma once
// The cells of a map grid that lie outside the convex hull of the points
// ("Crop to points" of the kernel density and gridding maps). The grid's M
// rows and N columns are cells covering the rectangle minx..maxx by
// miny..maxy, row 1 at the top: cell (i, j) has its centre at
// x = minx + (j - 0.5)(maxx - minx)/N, y = miny + (M - i + 0.5)(maxy - miny)/M.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

struct Tgridcells {
  std::int32_t M = 0, N = 0;
  double minx = 0, maxx = 0, miny = 0, maxy = 0;
  double centrex(std::int32_t j) const { return minx + (j - 0.5) * (maxx - minx) / N; }
  double centrey(std::int32_t i) const { return miny + (M - i + 0.5) * (maxy - miny) / M; }
};

// Whether the centre of cell (i, j) lies inside or on the hull (inconvexpolygon).
bool cellinhull(const Tgridcells& cells, std::int32_t i, std::int32_t j, const TarrayD& hx, const TarrayD& hy);

// A copy of the grid with every cell whose centre lies outside the hull set
// to the missing value.
TarrayDD croptohull(const TarrayDD& grid, const Tgridcells& cells, const TarrayD& hx, const TarrayD& hy);

}  // namespace vemra
