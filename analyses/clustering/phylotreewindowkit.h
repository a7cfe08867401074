#pragma once
// The "Tree no.:" spin box of the windows that compute on a tree of the
// program's tree collection (independent contrasts, phylogenetic GLS). The
// collection changes while such a window is open (trees deleted, a file
// opened), so every computation reads its size again, and a computation on
// the background task reads a copy of its tree.

#include <memory>

class QSpinBox;

namespace vemra {

struct treeT;

// Bounds the spin box by the number of trees in the collection without
// triggering its change signal: the user's tree number stays, lowered to the
// last tree when it lies beyond it. False after the error box "No trees in
// tree collection" when the collection is empty.
bool choosecollectiontree(QSpinBox& spin);

// A copy of the spin box's tree of the collection (after
// choosecollectiontree), for a run to read whatever the collection does
// meanwhile.
std::shared_ptr<const treeT> collectiontreecopy(const QSpinBox& spin);

}  // namespace vemra
