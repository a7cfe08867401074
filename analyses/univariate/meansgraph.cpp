/*
 * Draws cell means as one line per level of one factor across the levels of the other. The first
 * function gathers names and a pointer to the means; the second resets the graph, adds lines,
 * symbols and legend, then scales and renders.
 */
#include "meansgraph.h"

#include <graph/builders.h>
#include <graph/grouppalette.h>
#include <graph/plot.h>
#include <graph/viewport.h>

namespace vemra {

Tmeansgraphdata meansgraphdata(const Tmyarray* arr, const TarrayDD& means, std::int32_t r, std::int32_t c) {
  Tmeansgraphdata d;
  if (!arr) return d;
  // Only the address is kept, so the means must outlive the returned data.
  d.means = &means;
  d.r = r;
  d.c = c;
  d.anames = arr->group1names;
  d.bnames = arr->group2names;
  d.dataname = arr->colnames.value(0);
  return d;
}

void meansgraph(grcontext& g, const Tmeansgraphdata& data, bool byB, bool flip) {
  const TarrayDD& means = *data.means;
  const std::int32_t n = byB ? data.c : data.r;  // categories
  const std::int32_t L = byB ? data.r : data.c;  // lines
  const QStringList& categories = byB ? data.bnames : data.anames;
  const QStringList& lines = byB ? data.anames : data.bnames;

  cleargraph(g);
  g.axes = true;
  g.xlabels = true;
  g.legend = true;
  TarrayCol colours;
  grouppalette(colours, L, g.discretecolorscheme);
  updatescale(g);
  g.flipaxes = flip;
  g.M = n;
  for (std::int32_t i = 1; i <= n; ++i) g.xlabelstringlist << categories.value(i - 1);
  g.legendcolors = TarrayCol(L + 1);
  TarrayD y(n + 1);
  for (std::int32_t l = 1; l <= L; ++l) {
    const TalphaColor colour = colours[l - 1];
    g.legendstringlist << lines.value(l - 1);
    g.legendcolors[l] = colour;
    // Means are stored by A level, then B level, so the indices swap when the lines are the levels
    // of A.
    for (std::int32_t i = 1; i <= n; ++i) y[i] = byB ? means[l][i] : means[i][l];
    plotvectorline(g, y, 1, colour, TStrokeDash::Solid, flip, -1);
    const QString symbol = symbolname((l - 1) % 16);
    for (std::int32_t i = 1; i <= n; ++i) {
      if (flip)
        addsymbol(g, y[i], i, 2, symbol, QString(), colour);
      else
        addsymbol(g, i, y[i], 2, symbol, QString(), colour);
    }
  }
  // The fit sets both axes, so the category range has to be imposed after it, and updatescale must
  // follow to apply that range before plotting.
  autoscale(g, true, true);
  if (flip) {
    g.yscalestart = 0;
    g.yscaleend = n + 1;
  } else {
    g.xscalestart = 0;
    g.xscaleend = n + 1;
  }
  g.ylabeltext = data.dataname;
  updatescale(g);
  plot(g);
}

}  // namespace vemra
