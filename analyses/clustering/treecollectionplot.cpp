/*
 * Turns a tree into lines and texts of a graph by recursion from the root. plottree counts the
 * leaves, lets Tparsimony::set_node_xy place the nodes, and then either draws the cladogram from
 * those places or has treecollphylogram compute its own and overwrite them. A node without a left
 * child counts as a leaf; one with a left child must have a right one too, as the recursions
 * follow both.
 */
#include "treecollectionplot.h"

#include <cmath>

#include <graph/lines.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <numerics/numbertext.h>
#include <numerics/truncate.h>
#include <platform/alphacolors.h>

#include "parsimony.h"

namespace vemra {

namespace {

void treecollbranchtext(grcontext& g, double x, double y, const QString& text) {
  addtext(g, x, y, 2, claBlue, text, true);
}

// Pre-order: length texts of every node but the root, two branches and the
// support of every inner node.
void treecollcladogram(grcontext& g, const nodeT* node, const nodeT* root, const Ttreedrawing& d) {
  // A left child's branch runs down to the right and a right child's down to the left, so the
  // length text changes sides with it and the support takes the opposite side.
  const bool right = isrightchild(node);
  if (node != root && d.branchlengths)
    treecollbranchtext(g, right ? node->x - 0.4 : node->x + 0.3, node->y - 0.1, d.lengthtext(node->branchlength));
  if (!node->left) return;
  addtreebranch(g, node->x, node->y, node->left->x, node->left->y);
  addtreebranch(g, node->x, node->y, node->right->x, node->right->y);
  if (node != root && d.support)
    addtext(g, right ? node->x + 0.1 : node->x - 0.4, node->y, 2, claBlack, d.support(*node), true);
  treecollcladogram(g, node->left, root, d);
  treecollcladogram(g, node->right, root, d);
}

// depth is the sum of the branch lengths down to this node, so its own branch has its middle at y
// - length / 2, where the length and support texts go. clevel is the x of the next leaf, shared by
// the whole walk.
void treecollphylogram(grcontext& g, nodeP node, const nodeT* root, double depth, std::int32_t& clevel,
                       const Ttreedrawing& d) {
  node->y = depth;
  const double length = node->branchlength;
  if (!node->left) {
    node->x = clevel++;
    if (d.branchlengths && length > 0) treecollbranchtext(g, node->x + 0.2, node->y - length / 2, d.lengthtext(length));
    const auto [name, colour] = d.leafname(*node);
    addtextrot(g, node->x, node->y, 1, 0, colour, name);
    return;
  }
  treecollphylogram(g, node->left, root, depth + node->left->branchlength, clevel, d);
  treecollphylogram(g, node->right, root, depth + node->right->branchlength, clevel, d);
  // Needs both children's x, so it follows the recursion. With leaves at 1, 2 and 3 and the first
  // two joined, the inner node gets 1.5 and the root (1.5 + 3) / 2 = 2.25.
  node->x = (node->left->x + node->right->x) / 2;
  if (node != root && d.branchlengths)
    treecollbranchtext(g, node->x + 0.2, node->y - length / 2, wholelengthtext(length));
  addline(g, node->left->x, depth, node->right->x, depth, 1, claBlue, TStrokeDash::Solid, -1);
  for (const nodeT* child : {node->left, node->right})
    addline(g, child->x, depth, child->x, child->y, 1, claBlue, TStrokeDash::Solid, -1);
  if (node != root && d.support) addtext(g, node->x - 0.4, node->y - length / 2, 2, claBlack, d.support(*node), true);
}

void treecollleafnames(grcontext& g, const nodeT* node, std::int32_t& clevel, std::int32_t leaves,
                       const std::function<std::pair<QString, TalphaColor>(const nodeT&)>& leafname) {
  if (node->left) {
    treecollleafnames(g, node->left, clevel, leaves, leafname);
    treecollleafnames(g, node->right, clevel, leaves, leafname);
    return;
  }
  const auto [name, colour] = leafname(*node);
  addtoplabel(g, clevel++, leaves, 10, colour, name);
}

}  // namespace

void settreegraph(grcontext& g) {
  g.axes = false;
  g.frame = false;
  g.fixedlabels = true;
  g.vertfontrotation = 45;
}

QString wholelengthtext(double length) {
  return std::isfinite(length) ? QString::number(truncate(length)) : generalfloattext(length, 3, 1, QLatin1Char('.'));
}

std::int32_t countleaves(const nodeT* node) {
  return node->left ? countleaves(node->left) + countleaves(node->right) : 1;
}

void addtreebranch(grcontext& g, double x1, double y1, double x2, double y2) {
  addline(g, x1, y1, x2, y2, 1, claBlue, TStrokeDash::Solid, -1);
}

void plotleafnames(grcontext& g, const nodeT* root, std::int32_t leaves,
                   const std::function<std::pair<QString, TalphaColor>(const nodeT&)>& leafname) {
  std::int32_t clevel = 1;
  treecollleafnames(g, root, clevel, leaves, leafname);
}

std::int32_t plottree(grcontext& g, nodeP root, const Ttreedrawing& drawing) {
  updatescale(g);
  const std::int32_t leaves = countleaves(root);
  std::int32_t clevel = 1;
  Tparsimony::set_node_xy(root, clevel);
  // The phylogram numbers its leaves from 1 again; the cladogram's drawing does not use the
  // counter.
  clevel = 1;
  if (drawing.phylogram) treecollphylogram(g, root, root, 0, clevel, drawing);
  else treecollcladogram(g, root, root, drawing);
  autoscale(g, true, false);
  // Comes after autoscale, whose x range it replaces. With 3 leaves the range is 0 to 4, and leaf
  // 2 lies at 2 / 4 of the width, under its name in slot 2.
  setaxisrange(g, false, 0, leaves + 1);
  if (!drawing.phylogram) plotleafnames(g, root, leaves, drawing.leafname);
  return leaves;
}

}  // namespace vemra
