#pragma once
// The two files of the hierarchical clustering window as text: the row tree
// as a NEXUS trees block with one Newick tree ("Save Nexus") and, in two-way
// mode, the reordered data matrix in the one-sheet native layout ("Save
// matrix"). Lines end in CR LF; the caller writes the text with writedatafile.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

#include "hcluster.h"

namespace vemra {

// A node's bootstrap support in percent, trunc(numrep * 100 / completed),
// where completed is the number of replicates that ran to the end (a
// bootstrap cut short by a failing replicate divides by the finished ones);
// -1 when no replicate completed, i.e. no percentage is shown. Tree windows
// with a bootstrap share it.
std::int32_t bootstrappercent(std::int32_t numrep, std::int32_t completed);

// The Newick text of a subtree: leaves as label:length, merged nodes as
// (left,right)boot:length, with the bootstrap percentage when bootn > 0. A
// branch length is level - parentlevel in the general format (4 significant
// digits) with "." as decimal separator; labels are quoted only when needed
// (newicklabel).
QString writenexusnode(const Tclustertree& tree, std::int32_t node, double parentlevel, std::int32_t bootn);

// "#NEXUS", "begin trees;", "", "utree VEMRA_cluster=", the Newick text
// followed by ";", "", "end;": the trees file of the tree windows.
QString nexustreetext(const QString& newick);

// nexustreetext of the root's Newick text.
QString clusternexustext(const Tclustertree& tree, std::int32_t bootn);

// The data matrix transposed into the native layout: a line of column types
// (":", two empty cells, "-" per row), a line of names (three empty cells,
// the row names in qpermut order), then one line per column in the order
// rpermut[N] .. rpermut[1]: "#FF000000", "Dot", the column name and the
// cells data[qpermut[j]][column] as a sheet writes numbers (missing cells as
// 2147483647). Every cell is followed by a TAB. qpermut and rpermut are
// 1-based.
QString clustermatrixtext(const TarrayDD& data, const QStringList& rownames, const QStringList& colnames,
                          const std::vector<std::int32_t>& qpermut, const std::vector<std::int32_t>& rpermut);

}  // namespace vemra
