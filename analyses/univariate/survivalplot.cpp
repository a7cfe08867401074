/*
 * Rebuilds the graph from scratch on each call: the old content is cleared, each group becomes one
 * step polyline in its own colour with optional censoring ticks, and the axes are set before the
 * render.
 */
#include "survivalplot.h"

#include <cstdint>

#include <graph/builders.h>
#include <graph/grouppalette.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/viewport.h>

namespace vemra {

void survivalplot(grcontext& g, const Tsurvival& s, bool censormarks) {
  cleargraph(g);
  const auto groups = static_cast<std::int32_t>(s.groups.size());
  g.legend = true;
  g.legendcolors = TarrayCol(groups + 1);
  TarrayCol colours;
  grouppalette(colours, groups, g.discretecolorscheme);
  updatescale(g);
  for (std::int32_t m = 1; m <= groups; ++m) {
    const Tsurvivalgroup& c = s.groups[static_cast<std::size_t>(m - 1)];
    const TalphaColor colour = colours[m - 1];
    g.legendstringlist << c.name;
    g.legendcolors[m] = colour;
    const bool tail = c.maxt > c.t[c.nt];
    // Element 0 is unused. The steps take 1 + 2 (nt - 1) points and a tail one more, so nt = 3
    // with a tail fills 6 points and needs length 7.
    TarrayD x(2 * c.nt + (tail ? 1 : 0)), y(x.length());
    std::int32_t p = 0;
    x[++p] = c.t[1];
    y[p] = c.S[1];
    // Each later time gives two points, the old level and then the new one, which makes the drop
    // vertical.
    for (std::int32_t k = 2; k <= c.nt; ++k) {
      x[++p] = c.t[k];
      y[p] = c.S[k - 1];
      x[++p] = c.t[k];
      y[p] = c.S[k];
    }
    if (tail) {
      x[++p] = c.maxt;
      y[p] = c.S[c.nt];
    }
    addpolyline(g, x, y, 2, colour, TStrokeDash::Solid, false, -1);
    if (!censormarks) continue;
    for (std::int32_t i = 1; i <= c.n; ++i) {
      if (c.codes[i] != 0) continue;
      const double level = survivallevel(c, c.times[i]);
      addline(g, c.times[i], level - 0.02, c.times[i], level + 0.02, 2, colour, TStrokeDash::Solid, -1);
    }
  }
  // autoscale gives an axis it does not fit the exact bounds of the objects:
  // the survival axis is set back to 0 to 1.
  autoscale(g, true, false);
  setviewport(g, g.xscalestart, g.xscaleend, 0, 1);
  plot(g);
}

}  // namespace vemra
