/*
 * Draws the circular plot in layers that all depend on one radius r. A first plotrose call yields
 * the largest sector count, r and h are derived from it, and then the grid, the mean and the data
 * are added in that order, so the data go on last. The helpers place everything by polar
 * coordinates in degrees about the origin, counterclockwise from the positive x axis. The viewport
 * is set at the end from the same r.
 */
#include "circoneplot.h"

#include <cmath>
#include <numbers>

#include <graph/arcs.h>
#include <graph/ellipses.h>
#include <graph/lines.h>
#include <graph/statbuilders.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

#include "circone.h"

namespace vemra {

namespace {

constexpr double circleplotrad = std::numbers::pi / 180.0;
constexpr TalphaColor circlegridcolor = claGray;

void circlepoint(double degrees, double radius, double& x, double& y) {
  x = radius * std::cos(degrees * circleplotrad);
  y = radius * std::sin(degrees * circleplotrad);
}

void circlering(grcontext& g, double radius) {
  addellipse(g, 0, 0, radius, radius, 0, 0, circlegridcolor, TStrokeDash::Solid, 0, false, true);
}

void circlelabel(grcontext& g, double degrees, double radius, const QString& text) {
  double x, y;
  circlepoint(degrees, radius, x, y);
  addtextcenter(g, x, y, 2, claBlack, text, true);
}

void circlegrid(grcontext& g, double r, double h, int largest, const Tcircleplotoptions& o) {
  if (o.grid == Tcirclegrid::coarse) {
    circlering(g, r);
    // h is the radius of half the largest count, which has no meaning for arrows of equal length,
    // so the arrow plot leaves this ring out.
    if (!o.arrows) circlering(g, h);
    addline(g, -r, 0, r, 0, 0, circlegridcolor, TStrokeDash::Solid, -1);
    addline(g, 0, -r, 0, r, 0, circlegridcolor, TStrokeDash::Solid, -1);
    circlelabel(g, 0, 1.1 * r, QString::fromLatin1(o.geographic ? "90" : "0"));
    circlelabel(g, 90, 1.1 * r, QString::fromLatin1(o.geographic ? "0" : "90"));
  } else if (o.grid == Tcirclegrid::fine) {
    for (int j = 0; j <= 11; ++j) {
      double x0, y0, x1, y1;
      circlepoint(30.0 * j, o.arrows ? 0.9 * r : 0.0, x0, y0);
      circlepoint(30.0 * j, r, x1, y1);
      addline(g, x0, y0, x1, y1, 0, circlegridcolor, TStrokeDash::Solid, -1);
      // A bearing b lies at the mathematical angle 90 - b: "0" goes to the top, "90" to the right,
      // and "330" to -240, which is 120 degrees. The radius 1.1 r keeps the labels inside the
      // mean's arc at 1.2 r.
      circlelabel(g, o.geographic ? 90.0 - 30.0 * j : 30.0 * j, 1.1 * r, QString::number(30 * j));
    }
    // Rings stand at quarters of the largest count: for 16 at 4, 8, 12 and 16, or with equal area
    // at 2, 2.83, 3.46 and 4. Arrows keep just the outer ring.
    for (int i = o.arrows ? 4 : 1; i <= 4; ++i) {
      const double ring = i * largest / 4.0;
      circlering(g, o.equalarea ? std::sqrt(ring) : ring);
    }
  }
}

// The bootstrapped interval as an arc and the mean as a line, both at 1.2 r;
// for axes through the origin to the opposite end, with the arc doubled.
void circlemean(grcontext& g, const Tcircone& c, double r, const Tcircleplotoptions& o) {
  // The mean and its bounds are turned from bearings into mathematical angles. The subtraction
  // reverses their order, so the bounds swap: 20 and 50 become 40 and 70, with low still below
  // high.
  const double low = o.geographic ? 90.0 - c.bconfhigh : c.bconflow;
  const double high = o.geographic ? 90.0 - c.bconflow : c.bconfhigh;
  const double mean = o.geographic ? 90.0 - c.theta : c.theta;
  addarc(g, 0, 0, low * circleplotrad, high * circleplotrad, 1.2 * r, -1, 0, claRed, TStrokeDash::Solid);
  double x0 = 0, y0 = 0, x1, y1;
  if (o.axial) {
    addarc(g, 0, 0, (low + 180) * circleplotrad, (high + 180) * circleplotrad, 1.2 * r, -1, 0, claRed,
           TStrokeDash::Solid);
    circlepoint(mean + 180, 1.2 * r, x0, y0);
  }
  circlepoint(mean, 1.2 * r, x1, y1);
  addline(g, x0, y0, x1, y1, 2, claRed, TStrokeDash::Solid, -1);
}

void circlearrows(grcontext& g, const Tcircone& c, double r, const Tcolumns& columns, bool axial) {
  for (std::int32_t k = 1; k <= c.n; ++k) {
    // Values are numbered from 1, and origrow leads from a value back to its row in the columns,
    // so colours stay with their rows. A row beyond the colour list is drawn black.
    const std::int32_t row = c.origrow[k];
    const TalphaColor color = row < columns.rowcolors.length() ? columns.rowcolors[row] : claBlack;
    double x0 = 0, y0 = 0, x1, y1;
    if (axial) circlepoint(c.vec[k] + 180, r, x0, y0);
    circlepoint(c.vec[k], r, x1, y1);
    addline(g, x0, y0, x1, y1, 1, color, TStrokeDash::Solid, -1);
  }
}

}  // namespace

void circoneplot(grcontext& g, const Tcircone& c, const Tcolumns& columns, const Tcircleplotoptions& o) {
  const TarrayD& angles = o.axial ? c.vecd : c.vec;
  int largest = 0;
  // This call has to come first, since r, h and the rings are computed from the count it leaves in
  // largest.
  plotrose(g, angles, o.bins, o.equalarea, o.axial, false, false, false, o.counts, largest);
  const double r = o.equalarea ? std::sqrt(largest) : largest;
  const double h = o.equalarea ? std::sqrt(largest / 2.0) : largest / 2.0;
  circlegrid(g, r, h, largest, o);
  if (o.mean) circlemean(g, c, r, o);
  if (!o.arrows) {
    plotrose(g, angles, o.bins, o.equalarea, o.axial, true, true, o.kde, o.counts, largest);
  } else {
    circlearrows(g, c, r, columns, o.axial);
    if (o.kde) plotrose(g, angles, o.bins, o.equalarea, o.axial, true, false, true, false, largest);
  }
  // With r = 0 the edge becomes 1.25, so the viewport never has zero width.
  const double edge = 1.25 * (r > 0 ? r : 1);
  setviewport(g, -edge, edge, -edge, edge);
}

}  // namespace vemra
