/*
 * Draws a partition's silhouettes as stacked bars and writes the same rows to the table in one
 * pass. The level L starts at n + 1 and drops by one per row across the clusters, and n - L + 1
 * turns it into the table line and the label colour's index, which keeps bar, label and line on
 * the same row.
 */
#include "silhouetteplot.h"

#include <kit/document.h>
#include <graph/grouppalette.h>
#include <graph/plot.h>
#include <graph/polygons.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <numerics/sorting.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

namespace vemra {

void setupsilhouettegraph(grcontext& g) {
  g.axes = true;
  g.discretecolorscheme = 1;
}

void plotsilhouette(grcontext& g, Tgrid& table, const QStringList& names, const TarrayCol& rowcolors,
                    const TarrayI& c, std::int32_t n, std::int32_t nc, const TarrayD& sil, bool rowlabels) {
  cleargraph(g);
  g.ylabels = rowlabels;
  if (rowlabels) {
    g.N = n;
    g.xlabeloffset = n - 0.5;
    g.ylabelstringlist.clear();
    g.ylabelcolors = TarrayCol(n + 1);
  }
  updatescale(g);
  TarrayCol colors;
  grouppalette(colors, nc, g.discretecolorscheme);

  table.beginupdate();
  table.setrowcount(n + 1);
  table.setcolcount(3);
  table.setcell(0, 0, QStringLiteral("Item"));
  table.setcell(1, 0, QStringLiteral("Cluster"));
  table.setcell(2, 0, QStringLiteral("Silhouette"));
  std::int32_t L = n + 1;
  for (std::int32_t k = 1; k <= nc; ++k) {
    TarrayD widths(n + 1);
    TarrayI rows(n + 1);
    std::int32_t count = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      if (c[i] == k) {
        // Negated so that the sort puts the widest first; rows is carried along to give back the
        // row number.
        widths[++count] = -sil[i];
        rows[count] = i;
      }
    if (count == 0) continue;
    heapsort2(count, widths, rows);
    const std::int32_t start = L;
    for (std::int32_t t = 1; t <= count; ++t) {
      const std::int32_t i = rows[t];
      --L;
      if (sil[i] != 0) addrec(g, std::min(0.0, sil[i]), L - 1, std::max(0.0, sil[i]), L - 0.1, 1, colors[k - 1], false, true);
      if (rowlabels) {
        g.ylabelstringlist.append(names.value(i - 1));
        g.ylabelcolors[n - L + 1] = rowcolors[i];
      }
      table.setcell(0, n - L + 1, names.value(i - 1));
      table.setcell(1, n - L + 1, QString::number(k));
      table.setcell(2, n - L + 1, myfloat(sil[i], 5, 2));
    }
    // The band runs from L - 1 to start - 1. With n = 5 and two rows in cluster 1, start is 6 and
    // L ends at 4, so the number stands at (4 + 6 - 2) / 2 = 4.
    addtext(g, 0, (L + start - 2) / 2.0, 2, claBlack, QString::number(k), true);
  }
  table.endupdate();
  autoscale(g, true, false);
  plot(g);
}

}  // namespace vemra
