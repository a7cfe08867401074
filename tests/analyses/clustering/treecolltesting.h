#pragma once
// Trees of the tree collection built by hand: named leaves and inner nodes
// with their branch lengths.

#include <QString>

#include <numerics/trees.h>

namespace vemra::test {

inline nodeP treecollnode(const QString& name, double length, nodeP left = nullptr, nodeP right = nullptr) {
  nodeP node = newnode(0, 0);
  node->leafname = name;
  node->branchlength = length;
  node->left = left;
  node->right = right;
  for (nodeP child : {left, right})
    if (child) child->parent = node;
  return node;
}

// A tree of two leaves, a and b, as a collection tree.
inline treeP treecollpair(const QString& a, const QString& b) {
  return new treeT{0, treecollnode({}, 0, treecollnode(a, 1), treecollnode(b, 2))};
}

}  // namespace vemra::test
