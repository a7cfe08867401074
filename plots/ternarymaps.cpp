#include "ternarymaps.h"

#include <algorithm>
#include <cmath>

#include <numerics/linsolve.h>
#include <numerics/numfailures.h>
#include <numerics/parallel.h>
#include <numerics/roundingzero.h>

namespace vemra {

namespace {

const double ternaryheight = std::sqrt(3.0) / 2.0;

// The kernel's constants for h = 0.08: 1/(2h^2) and pi h^2.
constexpr double densityexponent = 78.125;
constexpr double densityarea = 0.02010619298297468;

// Cells beyond the two upper sides still interpolated, so that smoothing
// does not fade the map's edge to the zero outside.
constexpr double ternarymargin = 0.03;

// The plane distance; sqrt of the squares rather than hypot, several times
// faster in the n distances of every cell.
inline double planedistance(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// Two positions are one point when both coordinates are equal within
// rounding: rows of one composition typed in another unit (1, 1, 1 and
// 2.1, 2.1, 2.1) land an ulp apart.
bool samepoint(double x1, double y1, double x2, double y2) {
  return rangewithinrounding(x1, x2) && rangewithinrounding(y1, y2);
}

}  // namespace

void ternarycell(int r, int c, int MM, int N, double& x, double& y) {
  x = (c - 1) / double(N - 1);
  y = (MM - r) * ternaryheight / (MM - 1);
}

namespace {

// The MM x N grid of value(x, y) at the cells' positions, the rows of cells
// in parallel (each cell computed alone, so any number of threads agrees).
template <class F>
TarrayDD ternarycells(int MM, int N, bool parallel, const F& value) {
  TarrayDD grid(MM + 1, N + 1);
  parallelfor(
      1, MM,
      [&](std::int64_t r) {
        for (int c = 1; c <= N; ++c) {
          double x = 0, y = 0;
          ternarycell(int(r), c, MM, N, x, y);
          grid[r][c] = value(x, y);
        }
      },
      parallel);
  return grid;
}

}  // namespace

bool ternaryposition(double a, double b, double c, double& x, double& y) {
  const double s = a + b + c;
  if (zerowithinrounding(s, std::fabs(a) + std::fabs(b) + std::fabs(c))) return false;
  x = (a / 2.0 + c) / s;
  y = ternaryheight * a / s;
  return true;
}

TarrayDD ternarydensity(const TarrayD& x, const TarrayD& y, std::int32_t n, bool parallel) {
  return ternarycells(ternarymaprows, ternarymapcols, parallel, [&](double cx, double cy) {
    double sum = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      const double dx = cx - x[i], dy = cy - y[i];
      sum += std::exp(-(dx * dx + dy * dy) * densityexponent) / densityarea;
    }
    return sum;
  });
}

std::int32_t mergecoincident(const TarrayD& x, const TarrayD& y, const TarrayD& z, std::int32_t n, TarrayD& mx,
                             TarrayD& my, TarrayD& mz) {
  TarrayI count;
  count.setlength(n + 1);
  mx.setlength(n + 1);
  my.setlength(n + 1);
  mz.setlength(n + 1);
  std::int32_t m = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    std::int32_t k = 1;
    while (k <= m && !samepoint(mx[k], my[k], x[i], y[i])) ++k;
    if (k > m) {
      m = k;
      mx[m] = x[i];
      my[m] = y[i];
    }
    mz[k] += z[i];
    ++count[k];
  }
  for (std::int32_t k = 1; k <= m; ++k) mz[k] /= count[k];
  mx.setlength(m + 1);
  my.setlength(m + 1);
  mz.setlength(m + 1);
  return m;
}

double Tradialsurface::value(double px, double py) const {
  double sum = a0 + a1 * px + a2 * py;
  for (std::int32_t i = 1; i <= n; ++i) sum += w[i] * planedistance(px - x[i], py - y[i]);
  return sum;
}

std::int32_t fitradialsurface(const TarrayD& x, const TarrayD& y, const TarrayD& z, std::int32_t n,
                              Tradialsurface& s) {
  const std::int32_t order = n + 3;
  TarrayDD a(order + 1, order + 1);
  TarrayDD b(order + 1, 2);
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t j = 1; j <= n; ++j) a[i][j] = planedistance(x[i] - x[j], y[i] - y[j]);
    a[i][n + 1] = a[n + 1][i] = 1.0;
    a[i][n + 2] = a[n + 2][i] = x[i];
    a[i][n + 3] = a[n + 3][i] = y[i];
    b[i][1] = z[i];
  }
  std::int32_t err = 0;
  gaussinvert(a, order, b, 1, err);
  if (err != 0) return err;
  s.n = n;
  s.x = x;
  s.y = y;
  s.w.setlength(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) s.w[i] = b[i][1];
  s.a0 = b[n + 1][1];
  s.a1 = b[n + 2][1];
  s.a2 = b[n + 3][1];
  return 0;
}

TarrayDD radialsurfacegrid(const Tradialsurface& s, int MM, int N, bool parallel) {
  return ternarycells(MM, N, parallel, [&](double x, double y) {
    return y <= (0.5 - std::abs(x - 0.5)) * 2 * ternaryheight + ternarymargin ? s.value(x, y) : 0.0;
  });
}

QString fitternarymap(const Tmyarray& arr, Tternarymap& map) {
  map = Tternarymap();
  TarrayD x, y, z;
  x.setlength(arr.numrows + 1);
  y.setlength(arr.numrows + 1);
  z.setlength(arr.numrows + 1);
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= arr.numrows; ++i) {
    const auto row = arr.arr[i];
    if (row[1] == missingvalue || row[2] == missingvalue || row[3] == missingvalue || row[4] == missingvalue)
      continue;
    if (!ternaryposition(row[1], row[2], row[3], x[n + 1], y[n + 1])) continue;
    z[++n] = row[4];
    map.zmin = n == 1 ? z[n] : std::min(map.zmin, z[n]);
    map.zmax = n == 1 ? z[n] : std::max(map.zmax, z[n]);
  }
  TarrayD mx, my, mz;
  map.M2 = mergecoincident(x, y, z, n, mx, my, mz);
  if (map.M2 < 3) return QStringLiteral("Need at least 3 unique points for gridding");
  const std::int32_t err = fitradialsurface(mx, my, mz, map.M2, map.surface);
  map.drawn = err == 0;
  return map.drawn ? QString() : gaussfailuretext(err);
}

TarrayDD ternarymapgrid(const Tternarymap& map) {
  TarrayDD grid = radialsurfacegrid(map.surface, ternarymaprows, ternarymapcols);
  for (int r = 1; r <= ternarymaprows; ++r)
    for (int c = 1; c <= ternarymapcols; ++c) grid[r][c] = std::clamp(grid[r][c], map.zmin, map.zmax);
  return grid;
}

}  // namespace vemra
