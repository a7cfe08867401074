#pragma once
// The drawing of a binary tree of the tree collection (nodeT, numerics/trees.h)
// as a cladogram or a phylogram, shared by the tree collection window and the
// parsimony window (its kept trees and its consensus). Leaves take x = 1, 2,
// ... from left to right. In the cladogram (Tparsimony::set_node_xy) the
// leaves lie on y = 0 and every branch runs at 45 degrees down to the root; in
// the phylogram a node's y is its depth, the sum of the branch lengths from the
// root, and each inner node takes the mean x of its two children.
// Lines are opaque blue in layer 1; texts are in layer 2; leaf names of the
// cladogram are labels above the plot area (layer 10).

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

#include <graph/grcontext.h>
#include <numerics/trees.h>

namespace vemra {

struct Ttreedrawing {
  bool phylogram = false;
  bool branchlengths = false;  // "Branch lengths": lengths written at the branches
  // The text of a branch length on the cladogram and at the phylogram's
  // leaves (inner branches of the phylogram show their whole part).
  std::function<QString(double)> lengthtext;
  // A leaf's name and its colour.
  std::function<std::pair<QString, TalphaColor>(const nodeT&)> leafname;
  // The support of an inner node below the root, written in black; none
  // when the function is empty.
  std::function<QString(const nodeT&)> support;
};

// The options of a tree graph: no axes, no frame, fixed labels, names and
// rotated texts at 45 degrees.
void settreegraph(grcontext& g);

// The whole part of a branch length as an integer ("2" for 2.7); a length
// that is not finite in the general format.
QString wholelengthtext(double length);

// The number of leaves (nodes without a left child) of a subtree.
std::int32_t countleaves(const nodeT* node);

// Draws the tree into g after updatescale: layout, branches, length and
// support texts; then the viewport fitted to it (x rounded, y exact) with the
// x range fixed to 0 .. leaves + 1, and for the cladogram the leaf names in
// slots 1 .. leaves of leaves (slot k of n stands at k / (n + 1) of the plot
// width, over the leaf at x = k). Writes x and y of every node. Returns the
// number of leaves.
std::int32_t plottree(grcontext& g, nodeP root, const Ttreedrawing& drawing);

// One branch of a cladogram, parent to child.
void addtreebranch(grcontext& g, double x1, double y1, double x2, double y2);

// The leaf names above the plot area, left to right, in slots 1 .. leaves of
// leaves (layer 10), over the leaves at x = 1 .. leaves of the x range
// 0 .. leaves + 1.
void plotleafnames(grcontext& g, const nodeT* root, std::int32_t leaves,
                   const std::function<std::pair<QString, TalphaColor>(const nodeT&)>& leafname);

// Whether node is its parent's right child.
inline bool isrightchild(const nodeT* node) { return node->parent && node->parent->right == node; }

}  // namespace vemra
