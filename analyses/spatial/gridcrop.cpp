/*
 * Blanks grid cells by testing their centres against a convex hull.
 */
#include "gridcrop.h"

#include <numerics/geometry.h>

namespace vemra {

bool cellinhull(const Tgridcells& cells, std::int32_t i, std::int32_t j, const TarrayD& hx, const TarrayD& hy) {
  // The column gives x and the row gives y, hence j comes before i.
  return inconvexpolygon(cells.centrex(j), cells.centrey(i), hx, hy);
}

TarrayDD croptohull(const TarrayDD& grid, const Tgridcells& cells, const TarrayD& hx, const TarrayD& hy) {
  TarrayDD shown = grid;
  for (std::int32_t i = 1; i <= cells.M; ++i)
    for (std::int32_t j = 1; j <= cells.N; ++j)
      if (!cellinhull(cells, i, j, hx, hy)) shown[i][j] = missingvalue;
  return shown;
}

}  // namespace vemra
