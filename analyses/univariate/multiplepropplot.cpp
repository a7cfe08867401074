/*
 * Rebuilds the graph from nothing on each call: settings and labels first, then the dots, the
 * optional line and bars, and last the scaling and rendering. The scaling must follow the drawing,
 * since it fits the axes to what has been added.
 */
#include "multiplepropplot.h"

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

namespace vemra {

void multiplepropplot(grcontext& g, const Tmultipleprop& r, const QStringList& names,
                      const Tmultiplepropplotoptions& options) {
  const bool flip = options.flip;
  cleargraph(g);
  g.axes = true;
  g.flipaxes = flip;
  g.xlabels = true;
  g.M = r.m;
  g.xlabelstringlist.clear();
  for (std::int32_t i = 1; i <= r.m; ++i) g.xlabelstringlist << names.value(i - 1);
  // The value axis's title: flipaxes shows it on the horizontal axis.
  g.xlabeltext.clear();
  g.ylabeltext = QStringLiteral("Proportion");
  plotindex(g, r.percent, 1, claBlack, flip);
  if (options.fence) plotvectorline(g, r.percent, 1, claBlack, TStrokeDash::Solid, flip, -1);
  if (options.confidence)
    for (std::int32_t i = 1; i <= r.m; ++i) {
      const double lower = r.lower[i], upper = r.upper[i];
      if (ismissing(lower) || ismissing(upper) || lower == upper) continue;
      // The limits are fractions but the dots are percentages, hence the factor 100: a lower limit
      // of 0.25 is drawn at 25.
      if (flip)
        addhoribarline(g, 100 * lower, 100 * upper, i, 1, claBlack, TStrokeDash::Solid);
      else
        addvertbarline(g, 100 * lower, 100 * upper, i, 1, claBlack, TStrokeDash::Solid);
    }
  autoscale(g, true, true);
  // Set after autoscale, which would otherwise replace it. Flipped, the rows lie along y. With m =
  // 5 the range is 0 to 6, one position free at each end.
  if (flip) {
    g.yscalestart = 0;
    g.yscaleend = r.m + 1;
  } else {
    g.xscalestart = 0;
    g.xscaleend = r.m + 1;
  }
  updatescale(g);
  plot(g);
}

}  // namespace vemra
