/*
 * Builds surface meshes from grids of numbers and supplies their colours and camera position. Both
 * mesh functions first scan the grid for its ranges, then let addquads ask a callback for the
 * corners of each cell. Every vertex carries its height as a fraction from 0 to 1, the same range
 * over which colorstrip samples a colour function.
 */
#include "surface3d.h"

#include <QRgb>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <graph/gradient.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

// The range of the known values offered.
struct Tknownrange {
  double low = 0, high = 0;
  bool any = false;
  // The first value sets both bounds, so the initial zeros take no part: 5 and then 7 give 5 to 7,
  // not 0 to 7.
  void add(double v) {
    low = any ? std::min(low, v) : v;
    high = any ? std::max(high, v) : v;
    any = true;
  }
  double length() const { return high - low; }
  double mid() const { return (low + high) / 2; }
  // The place of v in the range, 0 to 1; 0.5 in a range without length
  // (rangefraction: bounds equal within rounding too).
  double fraction(double v) const { return rangefraction(v, low, high); }
};

// The quads of a grid of rows x points corners, `corner` placing corner (r,
// m) or returning false when it is missing.
template <class Tcorner>
void addquads(Tsurface3dmesh& mesh, int rows, int points, Tcorner corner) {
  if (rows < 2 || points < 2) return;
  const auto cells = static_cast<std::size_t>(rows - 1) * static_cast<std::size_t>(points - 1);
  // An upper bound, as cells with a missing corner add nothing.
  mesh.vertices.reserve(4 * cells);
  mesh.indices.reserve(6 * cells);
  Tmeshvertex a, b, c, d;
  for (int r = 1; r < rows; ++r)
    for (int m = 1; m < points; ++m) {
      // One missing corner drops the whole cell, so a missing inner point leaves a hole of four
      // cells.
      if (!corner(r, m, a) || !corner(r + 1, m, b) || !corner(r + 1, m + 1, c) || !corner(r, m + 1, d)) continue;
      // Cells share no vertices, so indices count from the cell's own first vertex. The second
      // cell starts at 4 and gets the triangles 5, 6, 7 and 7, 4, 5, which meet along the diagonal
      // from b to d.
      const int first = static_cast<int>(mesh.vertices.size());
      mesh.vertices.insert(mesh.vertices.end(), {a, b, c, d});
      mesh.indices.insert(mesh.indices.end(), {first + 1, first + 2, first + 3, first + 3, first, first + 1});
    }
}

bool knownpoint(const TarrayDD& a, int r, int m) {
  return !ismissing(a[r][3 * m - 2]) && !ismissing(a[r][3 * m - 1]) && !ismissing(a[r][3 * m]);
}

}  // namespace

Tsurface3dmesh paramsurfacemesh(const TarrayDD& a, int rows, int columns) {
  // Each point takes three columns, point 2 being columns 4 to 6. A remainder is ignored: 8
  // columns give 2 points.
  const int points = columns / 3;
  Tknownrange x, y, z;
  for (int r = 1; r <= rows; ++r)
    for (int m = 1; m <= points; ++m)
      if (knownpoint(a, r, m)) {
        x.add(a[r][3 * m - 2]);
        y.add(a[r][3 * m - 1]);
        z.add(a[r][3 * m]);
      }
  Tsurface3dmesh mesh;
  addquads(mesh, rows, points, [&](int r, int m, Tmeshvertex& v) {
    if (!knownpoint(a, r, m)) return false;
    const double px = a[r][3 * m - 2], py = a[r][3 * m - 1], pz = a[r][3 * m];
    v = {px - x.mid(), z.mid() - pz, py - y.mid(), 0, z.fraction(pz)};
    return true;
  });
  const double longest = std::max({x.length(), y.length(), z.length()});
  // Lengths x 2, y 4, z 1 give the scale {0.5, 0.25, 1}, with z in the middle as in the vertices.
  // If all lengths are zero the mesh keeps its initial scale, which avoids dividing by zero.
  if (longest > 0) mesh.scale = {x.length() / longest, z.length() / longest, y.length() / longest};
  return mesh;
}

Tsurface3dmesh heightsurfacemesh(const TarrayDD& a, int rows, int columns) {
  Tknownrange z;
  for (int j = 1; j <= rows; ++j)
    for (int k = 1; k <= columns; ++k)
      if (!ismissing(a[j][k])) z.add(a[j][k]);
  // m and n are doubles, so the divisions keep their fractions. A grid of 20 rows and 40 columns
  // gets f = min(2, 1) = 1, and its rows lie from -9.5 to 9.5.
  const double m = rows, n = columns, f = std::min(40 / m, 40 / n);
  Tsurface3dmesh mesh;
  addquads(mesh, rows, columns, [&](int j, int k, Tmeshvertex& v) {
    if (ismissing(a[j][k])) return false;
    const double t = z.fraction(a[j][k]);
    // The lowest value lies at 10 and the highest at -10; a flat grid has t = 0.5 and lies at 0.
    v = {f * (j - m / 2 - 0.5), 10 - 20 * t, f * (k - n / 2 - 0.5), 0, t};
    return true;
  });
  mesh.scale = n < m ? Tvector3d{40, 19, 40 * n / m} : Tvector3d{40 * m / n, 19, 40};
  return mesh;
}

QImage colorstrip(const std::function<TalphaColor(double)>& color) {
  QImage strip(1, 360, QImage::Format_ARGB32);
  // Samples run from 0 to 359 / 360, so color is never asked for 1 itself.
  for (int i = 0; i < 360; ++i) strip.setPixel(0, i, color(i / 360.0));
  return strip;
}

TalphaColor paramsurfacecolor(double t) { return t < 0 || t > 1 ? 0xFFFFFFFFu : schemecolor(0, t); }

TalphaColor surfacecolor(int scheme, bool invert, double t) {
  if (t < 0 || t > 1) return 0xFFFFFFFFu;
  if (invert) t = 1 - t;
  if (scheme != 1) return schemecolor(scheme, t);
  // The factor just below 256 keeps t = 1 at 255; t = 0.5 gives 127.
  const int gray = static_cast<int>(truncate(255.9 * t));
  return qRgb(gray, gray, gray);
}

Tvector3d surfacecamera(double azimuth, double elevation, double distance) {
  constexpr double radian = std::numbers::pi / 180;
  // Azimuth -90, elevation 0 and distance 10 give (0, 0, 10); elevation 90 gives (0, -10, 0), up
  // to rounding.
  const double e = elevation * radian, a = std::numbers::pi - azimuth * radian;
  return {-distance * std::cos(e) * std::cos(a), -distance * std::sin(e), -distance * std::cos(e) * std::sin(a)};
}

}  // namespace vemra
