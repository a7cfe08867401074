/*
 * Sums a kernel around scattered points at the nodes of a regular M by N grid, and proposes the
 * square such a grid can cover. kerneldens sizes the grid, spreads its rows over parallelfor and
 * picks the densityrow instance for the kernel; densityrow places the nodes and divides the kernel
 * sums by the kernel's integral. The result is a density in points per unit area, not divided by
 * n. Rows write separate parts of the grid and share just the counter done.
 */
#include "kerneldens2d.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include <numerics/parallel.h>

#include "pointpattern.h"

namespace vemra {

// Points spanning 0..10 in x and 0..4 in y give a side of 10.5, so the square runs from -0.25 to
// 10.25 and from -3.25 to 7.25.
Tdensityarea densityproposal(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  const Tpointextent e = pointextent(x, y, n);
  const double side = 1.05 * std::max(pointrange(e.xmin, e.xmax), pointrange(e.ymin, e.ymax));
  const double cx = (e.xmin + e.xmax) / 2, cy = (e.ymin + e.ymax) / 2;
  return {cx - side / 2, cx + side / 2, cy - side / 2, cy + side / 2};
}

namespace {

// F is the squared distance, so the square root is taken for the triangular kernel alone. Apart
// from the gaussian, which has no cutoff, a point at exactly r contributes nothing.
template <Tdensitykernel kernel>
double kernelsum(const TarrayD& x, const TarrayD& y, std::int32_t n, double gx, double gy, double r2) {
  double sum = 0;
  for (std::int32_t k = 1; k <= n; ++k) {
    const double F = (gx - x[k]) * (gx - x[k]) + (gy - y[k]) * (gy - y[k]);
    if constexpr (kernel == Tdensitykernel::gaussian) {
      sum += std::exp(-F / (2 * r2));
    } else if (F < r2) {
      if constexpr (kernel == Tdensitykernel::paraboloid) sum += 1 - F / r2;
      else if constexpr (kernel == Tdensitykernel::triangular) sum += 1 - std::sqrt(F / r2);
      else sum += 1;
    }
  }
  return sum;
}

// The kernel's integral over the plane, divided by pi r^2: exp(-d^2/2r^2)
// integrates to 2 pi r^2, 1 - d^2/r^2 to pi r^2 / 2, 1 - d/r to pi r^2 / 3.
constexpr double kernelarea(Tdensitykernel kernel) {
  switch (kernel) {
    case Tdensitykernel::gaussian: return 2;
    case Tdensitykernel::paraboloid: return 0.5;
    case Tdensitykernel::triangular: return 1.0 / 3;
    case Tdensitykernel::uniform: return 1;
  }
  return 1;
}

template <Tdensitykernel kernel>
void densityrow(const TarrayD& x, const TarrayD& y, std::int32_t n, double r, const Tdensityarea& a,
                std::int32_t M, std::int32_t N, std::int32_t i, TarrayDD& grid) {
  const double r2 = r * r, norm = kernelarea(kernel) * std::numbers::pi * r2;
  // Row 1 lies at maxy and row M at miny: with M = 5 over 0..8, row 2 is at 6. M and N must be at
  // least 2.
  const double gy = a.miny + (M - i) * (a.maxy - a.miny) / (M - 1);
  for (std::int32_t j = 1; j <= N; ++j) {
    const double gx = a.minx + (j - 1) * (a.maxx - a.minx) / (N - 1);
    grid[i][j] = kernelsum<kernel>(x, y, n, gx, gy, r2) / norm;
  }
}

}  // namespace

void kerneldens(const TarrayD& x, const TarrayD& y, std::int32_t n, Tdensitykernel kernel, double r,
                const Tdensityarea& area, std::int32_t M, std::int32_t N, TarrayDD& grid,
                const std::function<void(int)>& progress, bool parallel) {
  grid.setlength(M + 1, N + 1);
  std::atomic<std::int32_t> done{0};
  parallelfor(
      1, M,
      [&](std::int64_t row) {
        const auto i = std::int32_t(row);
        switch (kernel) {
          case Tdensitykernel::gaussian: densityrow<Tdensitykernel::gaussian>(x, y, n, r, area, M, N, i, grid); break;
          case Tdensitykernel::paraboloid: densityrow<Tdensitykernel::paraboloid>(x, y, n, r, area, M, N, i, grid); break;
          case Tdensitykernel::triangular: densityrow<Tdensitykernel::triangular>(x, y, n, r, area, M, N, i, grid); break;
          case Tdensitykernel::uniform: densityrow<Tdensitykernel::uniform>(x, y, n, r, area, M, N, i, grid); break;
        }
        // Rows may finish out of order, so progress follows the count of finished rows, not the
        // row index. It is called from within the row's work, and the 64-bit product keeps the
        // percentage from overflowing.
        const std::int32_t finished = ++done;
        if (finished % 20 == 0) progress(int(std::int64_t(finished) * 100 / M));
      },
      parallel);
}

}  // namespace vemra
