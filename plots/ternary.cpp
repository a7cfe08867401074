/*
 * Draws rows of three parts as points in a triangle with corners (0, 0), (1, 0) and (0.5, sqrt(3)
 * / 2). ternaryplot leads: it sets the colour scale and legend flags, adds the grid, places the
 * rows, and then builds the maps and group overlays from the positions found. Those positions
 * start out as missing, so a skipped row is recognised later by its missing x. Numeric arrays
 * count rows from 1, the lists of names and symbols from 0.
 */
#include "ternary.h"

#include <algorithm>
#include <cmath>

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/matriximage.h>
#include <graph/overlays.h>
#include <graph/polygons.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

#include "bubbles.h"
#include "ternarymaps.h"

namespace vemra {

namespace {

const double ternaryroot3 = std::sqrt(3.0);

void ternaryline(grcontext& g, double x1, double y1, double x2, double y2, TalphaColor color) {
  addline(g, x1, y1, x2, y2, 1, color, TStrokeDash::Solid, -1);
}

// A grid label; those below the base lie outside the viewport and are drawn
// with the labels outside the plot area.
void ternarylabel(grcontext& g, double x, double y, const QString& text) {
  addtextcenter(g, x, y, y < 0 ? outsidelayer : 2, claBlack, text, true);
}

bool knownvalue(double v) { return v != missingvalue; }

// The smallest fourth-column value of the rows that have one.
double fourthminimum(const Tmyarray& arr) {
  double m = missingvalue;
  for (std::int32_t i = 1; i <= arr.numrows; ++i)
    if (knownvalue(arr.arr[i][4])) m = m == missingvalue ? arr.arr[i][4] : std::min(m, arr.arr[i][4]);
  // Without a known value the result is 0, so that subtracting it changes nothing.
  return m == missingvalue ? 0.0 : m;
}

}  // namespace

QString ternaryrefusal(const Tmyarray& arr) {
  return arr.numcolumns == 3 || arr.numcolumns == 4 ? QString() : QStringLiteral("3 or 4 columns required");
}

void setupternary(grcontext& g) {
  g.axes = true;
  g.ternary = true;
  g.frame = false;
}

void addternarygrid(grcontext& g, bool fine) {
  const double h = ternaryroot3 / 2;
  ternaryline(g, 0, 0, 0.5, h, claBlack);
  ternaryline(g, 0.5, h, 1, 0, claBlack);
  ternaryline(g, 0, 0, 1, 0, claBlack);
  if (!fine) {
    const double mid = ternaryroot3 / 4;
    ternaryline(g, 0.25, mid, 0.75, mid, claGray);
    ternaryline(g, 0.25, mid, 0.5, 0, claGray);
    ternaryline(g, 0.5, 0, 0.75, mid, claGray);
    ternarylabel(g, 0.5, -0.05, QStringLiteral("50"));
    ternarylabel(g, 0.2, mid, QStringLiteral("50"));
    ternarylabel(g, 0.8, mid, QStringLiteral("50"));
    return;
  }
  for (int i = 1; i <= 9; ++i) {
    // These are the heights of the points on the left and right sides. For i = 2 the left point is
    // (0.1, 0.173) and the right one (0.6, 0.693); the lines join (0.1, 0.173) to (0.2, 0) and to
    // (0.9, 0.173), and (0.2, 0) to (0.6, 0.693), each parallel to a side.
    const double left = 0.05 * ternaryroot3 * i, right = 0.05 * ternaryroot3 * (10 - i);
    ternaryline(g, 0.05 * i, left, i / 10.0, 0, claGray);
    ternaryline(g, 0.05 * i, left, 1 - 0.05 * i, left, claGray);
    ternaryline(g, i / 10.0, 0, 0.5 + 0.05 * i, right, claGray);
    if (i % 2 != 0) continue;
    const QString text = QString::number(10 * i);
    // The base is labelled from right to left, so the three scales run round the triangle in one
    // sense: 20 stands at x = 0.79 below the base, at height 0.173 on the left and at 0.693 on the
    // right.
    ternarylabel(g, (10 - i) / 10.0 - 0.01, -0.05, text);
    ternarylabel(g, 0.05 * i - 0.05, left, text);
    ternarylabel(g, 0.5 + 0.05 * i + 0.05, right, text);
  }
}

void addternarydensity(grcontext& g, const TarrayD& x, const TarrayD& y) {
  TarrayD px, py;
  px.setlength(x.length());
  py.setlength(x.length());
  std::int32_t n = 0;
  // Packs the placed points into 1..n without gaps, as only the first n are passed on. Index 0 is
  // unused, so n stays below the arrays' length.
  for (std::ptrdiff_t i = 1; i < x.length(); ++i) {
    if (x[i] == missingvalue) continue;
    ++n;
    px[n] = x[i];
    py[n] = y[i];
  }
  const TarrayDD grid = ternarydensity(px, py, n);
  double lo = grid[1][1], hi = grid[1][1];
  for (int r = 1; r <= ternarymaprows; ++r)
    for (int c = 1; c <= ternarymapcols; ++c) {
      lo = std::min(lo, grid[r][c]);
      hi = std::max(hi, grid[r][c]);
    }
  g.colorscalemin = lo;
  g.colorscalemax = hi;
  addmatrix(g, grid, 0, 0, 1, ternaryroot3 / 2, 0, 2, true);
}

double ternarybubblescale(double size) { return bubblefactor(size) * 0.001; }

QString ternaryplot(grcontext& g, const Tmyarray& arr, const Tternaryoptions& o,
                    const std::function<const Tternarymap*()>& map) {
  const bool four = arr.numcolumns == 4;
  const bool bubbles = four && !o.gridded;
  // With four columns the colour scale belongs to the gridded map, with three to the density map.
  g.colorscale = four ? o.gridded : o.density;
  g.colorscaletitle = QStringLiteral("Density");
  updatescale(g);
  g.legend = o.grouplegend;
  g.ternarylabel1 = arr.colnames.value(0);
  g.ternarylabel2 = arr.colnames.value(1);
  g.ternarylabel3 = arr.colnames.value(2);
  addternarygrid(g, o.finegrid);

  TarrayI order;
  double k = 0, m = 0;
  if (bubbles) {
    TarrayD v;
    v.setlength(arr.numrows + 1);
    for (std::int32_t i = 1; i <= arr.numrows; ++i) v[i] = arr.arr[i][4];
    order = bubbleorder(v, arr.numrows);
    k = ternarybubblescale(o.bubblesize);
    if (o.subtract) m = fourthminimum(arr);
  }

  TarrayD x, y;
  x.setlength(arr.numrows + 1);
  y.setlength(arr.numrows + 1);
  x.fill(missingvalue);
  y.fill(missingvalue);
  for (std::int32_t n = 1; n <= arr.numrows; ++n) {
    // Bubbles are added in the sequence bubbleorder gives, but x and y are filled at the row
    // number i, so they stay aligned with the group numbers and colours.
    const std::int32_t i = bubbles ? order[n] : n;
    const auto row = arr.arr[i];
    // Tested before the zeros, so a row with a missing part is skipped and cannot stop the
    // drawing.
    if (!knownvalue(row[1]) || !knownvalue(row[2]) || !knownvalue(row[3])) continue;
    if (row[1] == 0 && row[2] == 0 && row[3] == 0) return QStringLiteral("A row contains all zeros");
    if (!ternaryposition(row[1], row[2], row[3], x[i], y[i])) continue;
    // A row whose fourth value is missing gets no bubble but keeps its position, so it still
    // counts in the density map and the hulls. At bubble size 50, k is 0.001: a value of 12 with a
    // minimum of 2 subtracted gives a radius of 0.01.
    if (!bubbles)
      addsymbol(g, x[i], y[i], 2, arr.rowsymbols.value(i - 1), arr.rownames.value(i - 1), arr.rowcolors[i]);
    else if (knownvalue(row[4]))
      addbubble(g, x[i], y[i], (row[4] - m) * k, arr.rowcolors[i], 0, false, 0, 1, true);
    addtext(g, x[i], y[i], 2, claBlack, arr.rownames.value(i - 1), o.labels);
  }

  // The density map goes first: when it is chosen, the gridded map is neither drawn nor asked for,
  // and so not fitted.
  if (o.density) {
    addternarydensity(g, x, y);
  } else if (four && o.gridded) {
    if (const Tternarymap* fitted = map(); fitted && fitted->drawn) {
      addmatrix(g, ternarymapgrid(*fitted), 0, 0, 1, ternaryroot3 / 2, 0, 2, true);
      g.colorscalemin = fitted->zmin;
      g.colorscalemax = fitted->zmax;
    }
  }
  if (o.hulls) plothulls(g, x, y, arr.group1nums, arr.numgroups1, arr.rowcolors, false);
  if (o.grouplabels) plotgrouplabels(g, x, y, arr.group1nums, arr.group1names, false);
  if (o.grouplegend) grouplegend(g, x, y, arr.group1nums, arr.group1names, arr.rowcolors, arr.rowsymbols);
  setviewport(g, 0, 1, 0, 1);
  return QString();
}

}  // namespace vemra
