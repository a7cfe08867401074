/*
 * Builds the picture of one landmark configuration deformed into another. tpsframe gives the
 * extent of two shapes, and tpsplot widens such an extent for the grid, adds the other objects to
 * the graph and renders last, once the scale fits them all.
 */
#include "landtpsplot.h"

#include <algorithm>

#include <kit/document.h>
#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/textobjects.h>
#include <graph/tpsgrid.h>
#include <graph/viewport.h>
#include <numerics/numfailures.h>
#include <numerics/series.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>

#include "landtps.h"

namespace vemra {

namespace {

constexpr TalphaColor tpsmaroon = 0xFF800000u;

void plotstrains(grcontext& g, const Tlandmarks& from, const Tlandmarks& to, const Tthinplatespline& s) {
  for (int m = 1; m <= to.n; ++m) {
    Tprincipalstrain p;
    // The spline runs from the from shape, so the strain is evaluated there. A failure shows one
    // message and ends the loop; axes already added stay and tpsplot goes on to render.
    if (!principalstrain(s, from.x[m], from.y[m], p)) {
      dialogs().showerror(svdfailuretext());
      return;
    }
    for (int q = 0; q < 2; ++q) {
      // A strain of 2 gives h = 0.1, so the axis reaches 0.1 U to either side of the landmark.
      const double h = 0.05 * p.W[q];
      const double x1 = to.x[m] - h * p.U[0][q], y1 = to.y[m] - h * p.U[1][q];
      const TalphaColor color = q == 0 ? claBlack : tpsmaroon;
      addline(g, x1, y1, to.x[m] + h * p.U[0][q], to.y[m] + h * p.U[1][q], 1, color, TStrokeDash::Solid, -1);
      addtext(g, x1, y1, 1, color, myfloat(p.W[q], q == 0 ? 4 : 3, 2), true);
    }
  }
}

}  // namespace

Tgridextent tpsframe(const Tlandmarks& a, const Tlandmarks& b) {
  Tvaluerange x, y;
  for (const Tlandmarks* lm : {&a, &b})
    for (int i = 1; i <= lm->n; ++i) {
      x.add(lm->x[i]);
      y.add(lm->y[i]);
    }
  return {true, x.lo, x.hi, y.lo, y.hi};
}

void tpsplot(grcontext& g, const Tlandmarks& from, const Tlandmarks& to, const Tthinplatespline* spline,
             const Tgridextent& frame, const QList<QList<int>>& links, const Ttpsplotoptions& o) {
  cleargraph(g);
  updatescale(g);
  plotxy(g, to.x, to.y, claBlack, false);
  const Tdeformationoptions& d = o.deformation;
  if (!spline && d.grid) g.colorscale = false;
  if (spline && d.grid) {
    // The factors count from the opposite edge: for a frame of 0 to 10, 1.25 gives -2.5 to 12.5
    // and 1.5 gives -5 to 15.
    const double fx = o.extendx ? 1.5 : 1.25, fy = o.extendy ? 1.5 : 1.25;
    const double w = frame.xend - frame.xstart, h = frame.yend - frame.ystart;
    tpsgridcells(g, *spline, d.expansion, frame.xend - fx * w, frame.yend - fy * h, frame.xstart + fx * w,
                 frame.ystart + fy * h, d.gridlines);
  }
  if (d.links) plotlandmarklinks(g, to, links, claBlack, -1);
  if (spline && o.strains) plotstrains(g, from, to, *spline);
  // Landmarks are paired by index, so from needs at least to.n of them.
  if (d.vectors)
    for (int i = 1; i <= to.n; ++i)
      addline(g, from.x[i], from.y[i], to.x[i], to.y[i], 1, claBlack, TStrokeDash::Solid, -1);
  autoscale(g, true, true);
  plot(g);
}

}  // namespace vemra
