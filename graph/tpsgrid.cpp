/*
 * Fits a thin-plate spline to landmark pairs and appends the warped cells of a regular grid to the
 * display list. The one-call path fits, reports a failure, then draws; callers can also enter at
 * the report or at the drawing with a spline of their own. The graph's tpssingular carries the
 * last failed source set from one replot to the next.
 */
#include "tpsgrid.h"

#include <algorithm>
#include <vector>

#include <numerics/series.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>

namespace vemra {

bool tpsfit(grcontext& g, Tthinplatespline& s, const TarrayD& sx, const TarrayD& sy, const TarrayD& tx,
            const TarrayD& ty, int count, bool energy) {
  return tpsfitshown(g, s, sx, sy, count, fitthinplatespline(s, sx, sy, tx, ty, count, energy));
}

bool tpsfitshown(grcontext& g, const Tthinplatespline& s, const TarrayD& sx, const TarrayD& sy, int count,
                 bool fitted) {
  // A success forgets the failed set, so the same landmarks failing again later bring the box
  // back.
  if (fitted) {
    g.tpssingular.clear();
    return true;
  }
  // All x values, then all y values, compared exactly: moving one source landmark shows the box
  // again, while changed targets alone do not.
  std::vector<double> source;
  for (int i = 1; i <= count; ++i) source.push_back(sx[i]);
  for (int i = 1; i <= count; ++i) source.push_back(sy[i]);
  if (source != g.tpssingular) dialogs().showerror(tpsfailuretext(s.err));
  g.tpssingular = source;
  return false;
}

void tpsgridcells(grcontext& g, const Tthinplatespline& s, bool expansion, double xmin, double ymin, double xmax,
                  double ymax, int n) {
  if (n < 2) return;
  // Half a cell, the offset from a node to its cell's centre: a width of 10 with n = 6 gives cells
  // of 2 and a stepx of 1.
  const double stepx = (xmax - xmin) / (2 * (n - 1)), stepy = (ymax - ymin) / (2 * (n - 1));
  TarrayDD gx(n, n), gy(n, n), e(n, n);
  Tvaluerange range;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double x = xmin + double(i) / (n - 1) * (xmax - xmin);
      const double y = ymin + double(j) / (n - 1) * (ymax - ymin);
      s.map(x, y, gx[i][j], gy[i][j]);
      if (!expansion) continue;
      e[i][j] = s.expansion(x + stepx, y + stepy);
      range.add(e[i][j]);
    }

  g.colorscale = expansion;
  if (expansion) {
    g.colorscalemin = range.lo;
    g.colorscalemax = range.hi;
    g.colorscaletitle = QStringLiteral("Expansion");
  }
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j + 1 < n; ++j) {
      grobject& o = appendobject(g, otype::Polygon, 0, 0, 0, 0, 0, claBlue);
      o.colormapped = true;
      o.fillValue = e[i][j];
      o.fillColor = expansion ? claGray : 0;
      o.force_nofill = !expansion;
      // The corners go round the cell; listing them row by row would make the outline cross
      // itself.
      o.pointlistx = {gx[i][j], gx[i + 1][j], gx[i + 1][j + 1], gx[i][j + 1]};
      o.pointlisty = {gy[i][j], gy[i + 1][j], gy[i + 1][j + 1], gy[i][j + 1]};
    }
}

void tpsgrid(grcontext& g, const TarrayD& sx, const TarrayD& sy, const TarrayD& tx,
             const TarrayD& ty, int count, bool expansion, double xmin, double ymin, double xmax,
             double ymax, int n) {
  if (n < 2) return;
  Tthinplatespline s;
  if (!tpsfit(g, s, sx, sy, tx, ty, count)) {
    g.colorscale = false;
    return;
  }
  tpsgridcells(g, s, expansion, xmin, ymin, xmax, ymax, n);
}

}  // namespace vemra
