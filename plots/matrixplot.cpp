/*
 * Draws a matrix as a coloured image with optional labels and contours, one unit of x and y to
 * each cell. matrixrange scans the known cells; setupmatrixplot derives the contour levels from
 * its result, and matrixplot the ends of the colour scale.
 */
#include "matrixplot.h"

#include <algorithm>

#include <graph/contours.h>
#include <graph/matriximage.h>
#include <graph/viewport.h>
#include <numerics/roundingzero.h>

namespace vemra {

bool matrixrange(const Tmyarray& arr, double& vmin, double& vmax) {
  bool any = false;
  vmin = 0;
  vmax = 1;
  for (std::int32_t i = 1; i <= arr.numrows; ++i)
    for (std::int32_t j = 1; j <= arr.numcolumns; ++j) {
      const double v = arr.arr[i][j];
      if (v == missingvalue) continue;
      // The first known cell replaces the initial 0 and 1, which would otherwise widen the range:
      // cells 5 and 8 give 5 to 8, not 0 to 8.
      vmin = any ? std::min(vmin, v) : v;
      vmax = any ? std::max(vmax, v) : v;
      any = true;
    }
  return any;
}

void setupmatrixplot(grcontext& g, const Tmyarray& arr) {
  double vmin = 0, vmax = 0;
  matrixrange(arr, vmin, vmax);
  g.axes = true;
  g.xlabeloffset = -0.5;
  g.contourmin = vmin;
  // No levels for cells without spread, equal within rounding too: a
  // spacing of their rounding would trace it.
  g.contourspace = rangewithinrounding(vmin, vmax) ? 0.0 : (vmax - vmin) / 10;
}

void matrixplot(grcontext& g, const Tmyarray& arr, const Tmatrixoptions& o) {
  double vmin = 0, vmax = 0;
  const bool known = matrixrange(arr, vmin, vmax);
  const double rows = arr.numrows, columns = arr.numcolumns;
  g.xlabels = o.columnlabels;
  if (o.columnlabels) {
    g.M = arr.numcolumns;
    g.xlabelstringlist = arr.colnames;
  }
  g.ylabels = o.rowlabels;
  if (o.rowlabels) {
    g.N = arr.numrows;
    g.ylabelstringlist = arr.rownames;
    g.ylabelcolors = arr.rowcolors;
  }
  updatescale(g);
  if (known) {
    addmatrix(g, arr.arr, 0, -rows, columns, 0, 0, 0, o.interpolate);
    if (o.contours)
      plotcontours(g, arr.arr, 0, -rows, columns, 0, missingvalue, false, TarrayD(), TarrayD(),
                   g.colorscheme == 0 ? 0xFF000000u : 0xFF0000FFu);
  }
  g.colorscale = true;
  // Without a known cell these are 0 and 1, so the scale still has a length.
  g.colorscalemin = vmin;
  g.colorscalemax = vmax;
  g.negativey = true;
  // The same rectangle as the image: 3 rows and 4 columns span x 0 to 4 and y -3 to 0.
  setviewport(g, 0, columns, -rows, 0);
}

}  // namespace vemra
