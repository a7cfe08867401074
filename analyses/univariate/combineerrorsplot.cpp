/*
 * Builds the graph of the combined errors: the histogram first, then the curve scaled to the
 * histogram's area, then the axis ranges and the rendering.
 */
#include "combineerrorsplot.h"

#include <graph/builders.h>
#include <graph/histogram.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

namespace vemra {

namespace {

constexpr TalphaColor combinedcurvecolor = claRed;

}  // namespace

void combinederrorsplot(grcontext& g, const Tmeasurements& m, std::int32_t bins, double& start, double& end,
                        bool flip) {
  cleargraph(g);
  g.flipaxes = flip;
  g.xlabeltext = m.name;  // on the vertical axis when flipped
  g.ylabeltext = QStringLiteral("Frequency");
  updatescale(g);
  // Colour 0: the first colour of the graph's group palette.
  plothistogram(g, m.values, 0, 1, 0, bins, start, end, false, false, flip, false, false);
  const double area = histogramarea(m.values, m.n, bins, start, end);
  // The second scale is the reciprocal of the area: an area of 50 gives the factor 0.02, while an
  // area of 0 switches the scale off and avoids the division.
  g.doublescale = area > 0;
  g.doublescalefact = area > 0 ? 1 / area : 0;
  if (area > 0) {
    TarrayD x, y;
    combinedcurve(m, area, start, end, x, y);
    addpolyline(g, x, y, 2, combinedcurvecolor, TStrokeDash::Solid, flip, -1);
  }
  // The zero is set after autoscale, so that fitting the axes does not replace it.
  autoscale(g, true, true);
  if (flip)
    g.xscalestart = 0;
  else
    g.yscalestart = 0;
  updatescale(g);
  plot(g);
}

}  // namespace vemra
