#pragma once
// The silhouette plot and table of a partition, which the k-means and
// k-medoids windows share: one horizontal bar per row, the clusters stacked
// from the top in cluster order, each cluster's rows sorted widest first and
// coloured by the graph's group colour scheme, the cluster number in the
// middle of its band; the table lists the rows in the same order.

#include <QStringList>

#include <graph/grcontext.h>
#include <numerics/arrays.h>

namespace vemra {

class Tgrid;

// The settings made once, when the window creates the graph: axes, and the
// "Pastels" group colours (a scheme chosen later in the graph settings is
// kept).
void setupsilhouettegraph(grcontext& g);

// The rows 1..n in the clusters c[1..n] (1..nc) with widths sil[1..n]; names
// and rowcolors are the selection's row names (from index 0) and colours
// (from index 1). Cluster k's rows (sorted by heapsort2 on the negated
// widths) take the levels counting down from n: a bar from 0 to the width
// between level L - 1 and L - 0.1 (none for a width of 0) in the scheme's
// colour k, and with rowlabels the row's name in its colour on the vertical
// axis. The table gets the header "Item", "Cluster", "Silhouette" and a line
// per row in the same order. A cluster without rows gets no number. The
// viewport fits the bars (x rounded), and the graph is rendered.
void plotsilhouette(grcontext& g, Tgrid& table, const QStringList& names, const TarrayCol& rowcolors,
                    const TarrayI& c, std::int32_t n, std::int32_t nc, const TarrayD& sil, bool rowlabels);

}  // namespace vemra
