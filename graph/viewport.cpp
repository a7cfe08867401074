#include "viewport.h"

#include <cmath>

#include <numerics/roundingzero.h>

#include "ellipses.h"
#include "graphprefUnit.h"
#include "plot.h"

namespace vemra {

double toscreen(const grcontext& g, double& x, double& y) {
  const double u = g.reversex ? g.xscaleend - x : x - g.xscalestart;
  const double v = g.reversey ? g.yscaleend - y : y - g.yscalestart;
  x = u * g.scalex + g.xmargin;
  y = g.height - v * g.scaley + g.ymargin;
  return y;
}

double toworld(const grcontext& g, double& x, double& y) {
  const double u = (x - g.xmargin) / g.scalex;
  const double v = (g.height - y + g.ymargin) / g.scaley;
  x = g.reversex ? g.xscaleend - u : u + g.xscalestart;
  y = g.reversey ? g.yscaleend - v : v + g.yscalestart;
  return y;
}

bool outsideview(const grcontext& g, double x, double y) {
  if (!finitepoint(x, y)) return true;
  return x < g.xscalestart || x > g.xscaleend || y < g.yscalestart || y > g.yscaleend;
}

bool segmentoutside(const grcontext& g, double x1, double y1, double x2, double y2) {
  if (!finitepoint(x1, y1) || !finitepoint(x2, y2)) return true;
  return (x1 < g.xscalestart && x2 < g.xscalestart) || (x1 > g.xscaleend && x2 > g.xscaleend) ||
         (y1 < g.yscalestart && y2 < g.yscalestart) || (y1 > g.yscaleend && y2 > g.yscaleend);
}

static int regioncode(double x, double y, double xmin, double xmax, double ymin, double ymax) {
  int code = 0;
  if (y > ymax)
    code = 8;
  else if (y < ymin)
    code = 4;
  if (x > xmax)
    code |= 2;
  else if (x < xmin)
    code |= 1;
  return code;
}

bool clipline(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax,
              double ymin, double ymax) {
  if (!finitepoint(x1, y1) || !finitepoint(x2, y2)) return false;
  int code1 = regioncode(x1, y1, xmin, xmax, ymin, ymax);
  int code2 = regioncode(x2, y2, xmin, xmax, ymin, ymax);
  // Each move puts an end exactly on an edge; the bound only guards against
  // rounding that could push an end back and forth between two edges.
  for (int moves = 0; moves < 32; ++moves) {
    if ((code1 | code2) == 0) return true;
    if (code1 & code2) return false;
    const int code = code1 != 0 ? code1 : code2;
    double x, y;
    if (code & 4) {
      x = x1 + (x2 - x1) * (ymin - y1) / (y2 - y1);
      y = ymin;
    } else if (code & 2) {
      y = y1 + (y2 - y1) * (xmax - x1) / (x2 - x1);
      x = xmax;
    } else if (code & 1) {
      y = y1 + (y2 - y1) * (xmin - x1) / (x2 - x1);
      x = xmin;
    } else {
      x = x1 + (x2 - x1) * (ymax - y1) / (y2 - y1);
      y = ymax;
    }
    if (code == code1) {
      x1 = x;
      y1 = y;
      code1 = regioncode(x1, y1, xmin, xmax, ymin, ymax);
    } else {
      x2 = x;
      y2 = y;
      code2 = regioncode(x2, y2, xmin, xmax, ymin, ymax);
    }
  }
  return true;
}

void updatescale(grcontext& g) {
  const int w = g.bitmap ? g.bitmap->width() : 0;
  const int h = g.bitmap ? g.bitmap->height() : 0;
  g.width = w - 2 * g.xmargin;
  if (g.width <= 0) g.width = 1;
  g.height = h - 2 * g.ymargin;
  if (g.height <= 0) g.height = 1;
  if (g.xscaleend != g.xscalestart) g.scalex = g.width / (g.xscaleend - g.xscalestart);
  if (g.yscaleend != g.yscalestart) g.scaley = g.height / (g.yscaleend - g.yscalestart);
  if (g.prefForm) g.prefForm->showviewport();
}

void widenempty(double& lo, double& hi) {
  const double width = hi - lo;
  if (!(width >= 0 && (width < narrowestrange || rangewithinrounding(lo, hi)))) return;
  const double centre = lo / 2 + hi / 2;
  const double half = width == 0 && centre == 0 ? 1 : std::max(0.1 * std::fabs(centre), narrowestrange);
  lo = centre - half;
  hi = centre + half;
}

bool setviewport(grcontext& g, double xstart, double xend, double ystart, double yend) {
  if (!finitepoint(xstart, xend) || !finitepoint(ystart, yend)) return false;
  widenempty(xstart, xend);
  widenempty(ystart, yend);
  g.xscalestart = xstart;
  g.xscaleend = xend;
  g.yscalestart = ystart;
  g.yscaleend = yend;
  updatescale(g);
  return true;
}

void setaxisrange(grcontext& g, bool alongy, double start, double end) {
  widenempty(start, end);
  (alongy ? g.yscalestart : g.xscalestart) = start;
  (alongy ? g.yscaleend : g.xscaleend) = end;
  updatescale(g);
}

void mantissaexp(double x, double& m, int& e) {
  m = x;
  e = 0;
  if (!std::isfinite(x)) return;
  while (std::fabs(m) >= 10) {
    m *= 0.1;
    ++e;
  }
  if (m != 0)
    while (std::fabs(m) < 1) {
      m *= 10;
      --e;
    }
}

namespace {

// The data extent of the display list, finite points only, searched from
// the infinities so that points of any size are found.
struct Textent {
  double xmin = HUGE_VAL, xmax = -HUGE_VAL, ymin = HUGE_VAL, ymax = -HUGE_VAL;
  bool any = false;
  void add(double x, double y) {
    if (!finitepoint(x, y)) return;
    any = true;
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
};

// An ellipse contributes the bounding box of its drawn semi-axes turned by
// its angle.
void addellipse(const grcontext& g, const grobject& o, Textent& ext) {
  const double w = o.r;
  double ax, ay;
  if (!ellipseaxes(g, o, ax, ay)) return;
  const double dx = std::fabs(ax * std::cos(w)) + std::fabs(ay * std::sin(w));
  const double dy = std::fabs(ay * std::cos(w)) + std::fabs(ax * std::sin(w));
  ext.add(o.x1 - dx, o.y1 - dy);
  ext.add(o.x1 + dx, o.y1 + dy);
}

Textent displayextent(const grcontext& g) {
  Textent ext;
  for (const grobject& o : g.grobjects) {
    if (o.otyp == otype::Ellipse) {
      addellipse(g, o, ext);
    } else if (o.otyp == otype::Polygon || o.otyp == otype::Polyline) {
      for (std::ptrdiff_t i = 0; i < vertexcount(o); ++i)
        ext.add(o.pointlistx[i], o.pointlisty[i]);
    } else {
      ext.add(o.x1, o.y1);
      ext.add(o.x2, o.y2);
    }
  }
  return ext;
}

// 10^e in single precision, as the rounding of the viewport has always been
// made; beyond single precision's range (below 1e-38 or above 1e38, where it
// would give 0 or infinity) in double precision.
double roundingpower(int e) {
  const double power = std::pow(10.0, e);
  const float single = static_cast<float>(power);
  return std::isnormal(single) ? static_cast<double>(single) : power;
}

// Rounds the range lo..hi out to one significant digit at the exponent of the
// larger bound (the power of ten of roundingpower); keeps the rounded range
// when the data fill at least half of it, else widens the data range by 10 %.
// The rounded range never cuts the data: 2 x 0.1 in single precision is
// 0.20000000298, above a value 0.2 at the start, which keeps that start.
void fitrange(double& lo, double& hi) {
  double mlo, mhi;
  int elo, ehi;
  mantissaexp(lo, mlo, elo);
  mantissaexp(hi, mhi, ehi);
  while (ehi > elo) {
    mlo *= 0.1;
    ++elo;
  }
  while (elo > ehi) {
    mhi *= 0.1;
    ++ehi;
  }
  mlo = mlo < 0 ? std::trunc(mlo) - 1 : std::trunc(mlo);
  mhi = mhi < 0 ? std::trunc(mhi) : std::trunc(mhi) + 1;
  const double rlo = mlo * roundingpower(elo);
  const double rhi = mhi * roundingpower(ehi);
  if (hi - lo >= 0.5 * (rhi - rlo)) {
    lo = std::fmin(lo, rlo);
    hi = std::fmax(hi, rhi);
  } else {
    const double d = 0.1 * (hi - lo);
    lo -= d;
    hi += d;
  }
}

}  // namespace

void autoscale(grcontext& g, bool fitx, bool fity) {
  Textent ext = displayextent(g);
  if (!ext.any) return;
  if (g.logx) {
    ext.xmin = safelog10(ext.xmin);
    ext.xmax = safelog10(ext.xmax);
  }
  if (g.logy) {
    ext.ymin = safelog10(ext.ymin);
    ext.ymax = safelog10(ext.ymax);
  }
  widenempty(ext.xmin, ext.xmax);
  widenempty(ext.ymin, ext.ymax);
  if (fitx) fitrange(ext.xmin, ext.xmax);
  if (fity) fitrange(ext.ymin, ext.ymax);
  setviewport(g, ext.xmin, ext.xmax, ext.ymin, ext.ymax);
}

static void zoom(grcontext& g, double half) {
  const double cx = (g.xscalestart + g.xscaleend) / 2, hx = half * (g.xscaleend - g.xscalestart);
  const double cy = (g.yscalestart + g.yscaleend) / 2, hy = half * (g.yscaleend - g.yscalestart);
  setviewport(g, cx - hx, cx + hx, cy - hy, cy + hy);
  plot(g);
}

void zoomin(grcontext& g) { zoom(g, 0.49); }
void zoomout(grcontext& g) { zoom(g, 0.51); }

}  // namespace vemra
