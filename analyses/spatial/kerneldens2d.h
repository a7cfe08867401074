#pragma once
// The kernel density map of a point pattern on a regular grid of nodes.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

enum class Tdensitykernel { gaussian, paraboloid, triangular, uniform };

struct Tdensityarea {
  double minx = 0, maxx = 0, miny = 0, maxy = 0;
};

// The proposed area: the square of side max(1.05 W, 1.05 H) centred on the
// points' extents (W, H their widths, 0 for coordinates equal within
// rounding: pointrange).
Tdensityarea densityproposal(const TarrayD& x, const TarrayD& y, std::int32_t n);

// The density at the nodes of an M x N grid ([1..M][1..N], resized): row i at
// y = miny + (M - i)(maxy - miny)/(M - 1) (row 1 at maxy), column j at
// x = minx + (j - 1)(maxx - minx)/(N - 1). With F the squared distance of a
// point to the node, each point adds exp(-F / 2r^2) / 2 pi r^2 (Gaussian),
// 2(1 - F/r^2) / pi r^2 (paraboloid), 3(1 - sqrt(F/r^2)) / pi r^2
// (triangular) or 1 / pi r^2 (uniform), the bounded kernels only for
// F < r^2: each kernel integrates to 1 over the plane, so the grid holds
// points per unit area whichever kernel.
// Rows run on all cores (parallel true); progress(percent) follows every
// 20th finished row with trunc(rows 100 / M).
void kerneldens(const TarrayD& x, const TarrayD& y, std::int32_t n, Tdensitykernel kernel, double r,
                const Tdensityarea& area, std::int32_t M, std::int32_t N, TarrayDD& grid,
                const std::function<void(int)>& progress, bool parallel = true);

}  // namespace vemra
