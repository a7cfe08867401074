/*
 * Draws complete rows of a three-column selection as bubbles, with optional labels, spanning tree
 * and ellipses. Column 3 is prepared first, then the rows are visited in the order from
 * bubbleorder, and the same pass collects the points that the tree and ellipses need. The viewport
 * is fitted last, once these objects have been added.
 */
#include "bubbleplot.h"

#include <algorithm>

#include <graph/gradient.h>
#include <graph/overlays.h>
#include <graph/polygons.h>
#include <graph/spanningtree.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

#include "bubbles.h"

namespace vemra {

namespace {

constexpr TalphaColor bubblelabelblue = claBlue;

// Column j of the record, from index 1.
TarrayD bubblecolumn(const Tmyarray& arr, int j) {
  TarrayD v;
  v.setlength(arr.numrows + 1);
  for (std::int32_t i = 1; i <= arr.numrows; ++i) v[i] = arr.arr[i][j];
  return v;
}

}  // namespace

QString bubbleplotrefusal(const Tmyarray& arr) {
  return arr.numcolumns == 3 ? QString() : QStringLiteral("3 columns required");
}

void setupbubbleplot(grcontext& g) { g.axes = true; }

void bubbleplot(grcontext& g, const Tmyarray& arr, const Tbubbleoptions& o) {
  const std::int32_t n = arr.numrows;
  updatescale(g);
  g.flipaxes = o.flip;
  g.xlabeltext = arr.colnames.value(0);
  g.ylabeltext = arr.colnames.value(1);

  const TarrayD x = bubblecolumn(arr, 1), y = bubblecolumn(arr, 2);
  TarrayD z = bubblecolumn(arr, 3);
  double zmin = missingvalue;
  // This needs its own pass because the subtraction below must use the final minimum; zmin stays
  // missingvalue when column 3 has no present value.
  for (std::int32_t i = 1; i <= n; ++i)
    if (z[i] != missingvalue) zmin = zmin == missingvalue ? z[i] : std::min(zmin, z[i]);
  double zmax = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (z[i] == missingvalue) continue;
    // With z of 2, 5 and 9 this gives 0, 3 and 7, so zmax becomes 7.
    if (o.subtract && !o.colormap) z[i] -= zmin;
    z[i] = std::max(z[i], 0.0);
    zmax = std::max(zmax, z[i]);
  }
  g.colorscale = o.colormap;
  if (o.colormap) {
    g.colorscalemin = zmin;
    g.colorscalemax = zmax;
  }

  const double e = bubblefactor(o.size);
  const TarrayI order = bubbleorder(z, n);
  // Filled by row number, not drawing order, to stay aligned with the group numbers and row
  // colours given to plotellipses.
  TarrayD px, py;  // the complete rows' points, missing elsewhere
  px.setlength(n + 1);
  py.setlength(n + 1);
  px.fill(missingvalue);
  py.fill(missingvalue);
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t i = order[k];
    if (x[i] == missingvalue || y[i] == missingvalue || z[i] == missingvalue) continue;
    px[i] = x[i];
    py[i] = y[i];
    // Bubbles and labels take swapped coordinates, while the tree and ellipses take unswapped
    // points plus the flip flag.
    const double bx = o.flip ? y[i] : x[i], by = o.flip ? x[i] : y[i];
    if (o.colormap) {
      const TalphaColor c = gradientcolor(g, z[i]);
      addbubble(g, bx, by, o.size, c, c, true, z[i], 1, true);
    } else {
      addbubble(g, bx, by, z[i] * e, arr.rowcolors[i], 0, false, 0, 1, true);
    }
    addtext(g, bx, by, 2, bubblelabelblue, arr.rownames.value(i - 1), o.labels);
  }
  if (o.tree) plotmst(g, px, py, n, TarrayDD(), false, o.flip);
  if (o.ellipses) plotellipses(g, px, py, arr.group1nums, arr.rowcolors, o.flip);
  autoscale(g, true, true);
}

}  // namespace vemra
