/*
 * Works out everything the stereoplot shows of the data and then draws it. spherelayout turns each
 * pair into a direction that feeds the plotted point, the statistics and the density grid.
 * sphereplot takes that layout with the display options and adds the frame, then points or great
 * circles, then the mean cross, map and contours. The layout carries its own format and
 * projection, which the drawing uses in place of those in the options, so both steps agree.
 */
#include "sphericalplot.h"

#include <cmath>
#include <numbers>

#include <graph/builders.h>
#include <graph/ellipses.h>
#include <graph/lines.h>
#include <graph/matriximage.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

namespace vemra {

namespace {

constexpr double spheredegree = std::numbers::pi / 180;
// spherelayout builds the density grid at this size, and mapGrid and density read it with the same
// constant, so the two uses must not drift apart.
constexpr std::int32_t kambsize = 70;
constexpr double kambsigma = 3.0;

// The circle of the net and four ticks of 3 units outward at E, W, N and S.
void DrawNetFrame(grcontext& g) {
  addellipse(g, 0, 0, sphereradius, sphereradius, 0, 1, claBlack, TStrokeDash::Solid, 0, false, true);
  const double r = sphereradius, t = sphereradius + 3;
  addline(g, r, 0, t, 0, 1, claBlack, TStrokeDash::Solid, -1);
  addline(g, -r, 0, -t, 0, 1, claBlack, TStrokeDash::Solid, -1);
  addline(g, 0, r, 0, t, 1, claBlack, TStrokeDash::Solid, -1);
  addline(g, 0, -r, 0, -t, 1, claBlack, TStrokeDash::Solid, -1);
}

// The great circle of a plane dipping `dip` degrees, turned by `turn`
// degrees: the circular arc through (0, -1), (v, 0) and (0, 1), v the
// projected dip line, at 61 points.
void greatcircle(grcontext& g, double dip, double turn, int projection, TalphaColor color) {
  const double t = dip * spheredegree;
  double v = 0, unused = 0;
  sphereproject({std::cos(t), 0, -std::sin(t)}, projection, v, unused);
  // An arc through (0, -1), (v, 0) and (0, 1) has radius B and its centre at (v - B, 0), and
  // solving (B - v)^2 + 1 = B^2 gives this B. For v = 0.5 it is 1.25. A negative v makes B
  // negative, which bends the arc to the other side; w turns it clockwise.
  const double B = (v * v + 1) / (2 * v), w = -turn * spheredegree;
  TarrayD x(62), y(62);  // points 1..61
  for (int i = 0; i <= 60; ++i) {
    const double yi = (i - 30) / 30.0;
    // A vertical plane (v = 0) is the arc's limit, the diameter.
    const double xi = v == 0 ? 0 : B * std::sqrt(1 - (yi / B) * (yi / B)) - (B - v);
    x[i + 1] = sphereradius * (xi * std::cos(w) - yi * std::sin(w));
    y[i + 1] = sphereradius * (xi * std::sin(w) + yi * std::cos(w));
  }
  addpolyline(g, x, y, 1, color, TStrokeDash::Solid, false, -1);
}

// The grid with row 1 at the top of the net, clipped to its circle.
void mapGrid(grcontext& g, const TarrayDD& grid) {
  TarrayDD m(kambsize + 1, kambsize + 1);
  // The grid's first index runs along x and its second up along y, whereas the matrix wants rows
  // from the top. The upper left point grid[1][70] therefore goes to m[1][1].
  for (std::int32_t i = 1; i <= kambsize; ++i)
    for (std::int32_t j = 1; j <= kambsize; ++j) m[kambsize + 1 - j][i] = grid[i][j];
  addmatrix(g, m, -sphereradius, -sphereradius, sphereradius, sphereradius, 0, 1, true);
}

void CLineOut(grcontext& g, QLineF s, TalphaColor color) {
  double x1 = s.x1(), y1 = s.y1(), x2 = s.x2(), y2 = s.y2();
  if (ClipLineCircle(x1, y1, x2, y2, sphereradius)) addline(g, x1, y1, x2, y2, 1, color, TStrokeDash::Solid, -1);
}

void density(grcontext& g, const Tkambgrid& k, const Tsphereoptions& o) {
  if (o.map) mapGrid(g, k.grid);
  g.colorscalemin = k.minimum;
  g.colorscalemax = k.maximum;
  if (!o.contours) return;
  const TalphaColor color = g.colorscheme == 1 && o.map ? claBlue : claBlack;
  // A maximum of 7.3 gives the levels 2, 4 and 6, and one below 2 gives none. The small margin
  // keeps a level that equals the maximum.
  for (double level = 2; level < k.maximum + 1e-6; level += 2)
    for (const QLineF& s :
         ContourGrid(k.grid, kambsize, -sphereradius, -sphereradius, sphereradius, sphereradius, level))
      CLineOut(g, s, color);
}

void meancross(grcontext& g, const Tspheremean& m, int projection, const Tsphereoptions& o) {
  // Colatitude less a quarter turn is the plunge in radians, so the vector below has the same
  // east, north, down negative axes as spheredirection gives.
  const double l = m.colatitude - std::numbers::pi / 2, f = m.azimuth;
  double x = 0, y = 0;
  sphereproject({std::cos(l) * std::sin(f), std::cos(l) * std::cos(f), -std::sin(l)}, projection, x, y);
  x *= sphereradius;
  y *= sphereradius;
  const TalphaColor color = o.map && g.colorscheme == 1 ? claRed : claBlack;
  addline(g, x - 5, y, x + 5, y, 2, color, TStrokeDash::Solid, -1);
  addline(g, x, y - 5, x, y + 5, 2, color, TStrokeDash::Solid, -1);
}

}  // namespace

Tspherelayout spherelayout(const Tspheredata& d, const Tsphereoptions& o) {
  TarrayD colatitude(d.n + 1), azimuth(d.n + 1);
  std::vector<std::array<double, 3>> data(static_cast<std::size_t>(d.n));
  Tspherelayout l;
  l.format = o.format;
  l.projection = o.projection;
  l.x.setlength(d.n + 1);
  l.y.setlength(d.n + 1);
  for (std::int32_t k = 1; k <= d.n; ++k) {
    double trend = 0, plunge = 0;
    sphereline(o.format, d.first[k], d.second[k], trend, plunge);
    // This offset makes the z of sphstat agree with spheredirection: a plunge of 30 has colatitude
    // 120, and cos 120 = -sin 30 = -0.5. The angle arrays count from 1, but data counts from 0.
    colatitude[k] = (plunge + 90) * spheredegree;
    azimuth[k] = trend * spheredegree;
    const auto at = static_cast<std::size_t>(k - 1);
    data[at] = spheredirection(trend, plunge);
    sphereproject(data[at], o.projection, l.x[k], l.y[k]);
    l.x[k] *= sphereradius;
    l.y[k] *= sphereradius;
  }
  l.summary.mean = sphstat(colatitude, azimuth, d.n);
  // The test needs the matrix T that the line above has just filled.
  l.summary.bingham = binghamtest(l.summary.mean.T, d.n);
  l.density = GridKamb(data, kambsigma, o.smoothing, o.projection, kambsize);
  return l;
}

void sphereplot(grcontext& g, const Tspheredata& d, const Tspherelayout& l, const Tsphereoptions& o) {
  g.colorscale = o.map;
  updatescale(g);
  DrawNetFrame(g);
  for (std::int32_t k = 1; k <= d.n; ++k) {
    const TalphaColor color = d.colors[static_cast<std::size_t>(k - 1)];
    if (o.planes) {
      double trend = 0, plunge = 0;
      sphereline(l.format, d.first[k], d.second[k], trend, plunge);
      // The plane drawn is the one at right angles to the line. Dip azimuth 90 and dip 40 give a
      // pole of plunge -50, hence a dip of 140 and a turn of 180: the arc first bulges west, then
      // the half turn brings it east, the way the plane dips. The two branches keep the turn below
      // 360 for trends from 0 to 360.
      greatcircle(g, 90 - plunge, trend < 270 ? trend + 90 : trend - 270, l.projection, color);
      continue;
    }
    addsymbol(g, l.x[k], l.y[k], 2, d.symbols.value(k - 1), d.names.value(k - 1), color);
    addtext(g, l.x[k], l.y[k], 2, claBlue, d.names.value(k - 1), o.labels);
  }
  if (o.mean) meancross(g, l.summary.mean, l.projection, o);
  if (o.contours || o.map) density(g, l.density, o);
  setviewport(g, -1.25 * sphereradius, 1.25 * sphereradius, -1.25 * sphereradius, 1.25 * sphereradius);
}

}  // namespace vemra
