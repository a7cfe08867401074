/*
 * Rebuilds the plot from the stored analysis and the raw columns. Objects are added group by
 * group, and scaling and rendering come last because the axes must fit all of them.
 */
#include "ancovaplot.h"

#include <graph/builders.h>
#include <graph/grouppalette.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/viewport.h>

namespace vemra {

void ancovaplot(grcontext& g, const Tcolumns& columns, const Tancova& a, bool rowlabels) {
  cleargraph(g);
  TarrayCol colours;
  grouppalette(colours, a.k, g.discretecolorscheme);
  updatescale(g);
  for (std::int32_t k = 1; k <= a.k; ++k) {
    const Tancovagroup& group = a.groups[static_cast<std::size_t>(k - 1)];
    const TalphaColor colour = colours[k - 1];
    // Group 2 reads list entries 2 and 3, in the data's units, as are the line's coefficients.
    const TarrayD x = columnvalues(*columns.columnlist[2 * k - 2]);
    const TarrayD y = columnvalues(*columns.columnlist[2 * k - 1]);
    for (std::int32_t i = 1; i <= group.nall; ++i)
      if (x[i] != missingvalue && y[i] != missingvalue)
        addsymbol(g, x[i], y[i], 1, columns.rowsymbols.value(i - 1), columns.rownames.value(i - 1), colour);
    plotrowlabels(g, x, y, ancovalabelcolor, columns.rownames, rowlabels, false);
    // The range counts x values whose y is missing, so the line may reach past the outermost
    // symbols.
    addline(g, group.xmin, group.intercept + group.slope * group.xmin, group.xmax,
            group.intercept + group.slope * group.xmax, 1, colour, TStrokeDash::Solid, -1);
  }
  autoscale(g, true, true);
  plot(g);
}

}  // namespace vemra
