#pragma once
// The neighbour-joining tree as a NEXUS file.

#include <QString>

#include "nj.h"

namespace vemra {

// The "Save Nexus" file: "#NEXUS", "begin trees;", "", "utree VEMRA_cluster=",
// the tree in parenthesis notation with ";", "", "end;". A leaf writes its
// label (newicklabel), an inner node "(" left "," right ")"; each then ":"
// and the length of its branch in the general format with 4 significant
// digits and "." (the root 0).
QString njnexustext(const Tnjtree& tree);

}  // namespace vemra
