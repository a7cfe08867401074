/*
 * Draws parsimony results by reading the engine's trees and counts and adding branches, bars and
 * text to a graph context. Leaf names and colours go through one helper, which the tree and the
 * consensus both hand on as a callback. For a single tree the engine prepares it first, then it is
 * drawn, and a second walk adds the character states at the node coordinates.
 */
#include "parsimonyplot.h"

#include <graph/builders.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <numerics/truncate.h>
#include <platform/alphacolors.h>

#include "treecollectionplot.h"

namespace vemra {

namespace {

std::pair<QString, TalphaColor> parsimonyleaf(const Tmyarray& taxa, const nodeT& leaf) {
  // The names count from 0 and the colours from 1, so taxon 1 takes name 0 and colour 1.
  return {taxa.rownames.value(leaf.taxon - 1), taxa.rowcolors[leaf.taxon]};
}

void addparsimonychars(grcontext& g, const Tparsimony& e, const nodeT* node, std::int32_t k, const Tmyarray& taxa,
                       bool phylogram) {
  // A negative entry means the character has no reduced column, so leaves fall back on the raw
  // value in taxa.arr and inner nodes stay blank.
  const std::int32_t r = e.fulltored[k];
  if (node->parent) {
    QString text;
    if (r < 0) {
      if (!node->left) {
        const double value = taxa.arr[node->taxon][k];
        text = ismissing(value) ? QStringLiteral("?") : QString::number(truncate(value));
      }
    } else if (!node->left) {
      const std::int32_t s = e.redarr[node->taxon][r];
      text = s == missingstate ? QStringLiteral("?") : QString::number(s);
    } else if (node->lostate[r] != node->parent->lostate[r]) {
      // With state 1 at the parent and 2 here the label is 2; with 1 at both there is none.
      text = QString::number(node->lostate[r]);
    }
    const double x = phylogram ? node->x + 0.2 : isrightchild(node) ? node->x - 0.4 : node->x + 0.3;
    if (!text.isEmpty()) addtext(g, x, node->y, 2, claRed, text, true);
  }
  if (!node->left) return;
  addparsimonychars(g, e, node->left, k, taxa, phylogram);
  addparsimonychars(g, e, node->right, k, taxa, phylogram);
}

void addconsensusbranches(grcontext& g, const pnodeT* node) {
  for (const pnodeT* child : node->children) {
    addtreebranch(g, node->x, node->y, child->x, child->y);
    addconsensusbranches(g, child);
  }
}

}  // namespace

const treeT& plotparsimonytree(grcontext& g, Tparsimony& engine, std::int32_t k, const Tmyarray& taxa,
                               const Tparsimonyview& view) {
  treeT& tree = *engine.forest->at(k - 1);
  engine.preparetree(tree);
  Ttreedrawing d;
  d.phylogram = view.phylogram;
  d.branchlengths = view.branchlengths;
  d.lengthtext = wholelengthtext;
  d.leafname = [&taxa](const nodeT& leaf) { return parsimonyleaf(taxa, leaf); };
  if (engine.numbootrep > 0)
    d.support = [&engine](const nodeT& node) { return QString::number(engine.bootval(&node)); };
  plottree(g, tree.root, d);
  if (view.character > 0) plotparsimonychars(g, engine, tree, view.character, taxa, view.phylogram);
  return tree;
}

void plotparsimonychars(grcontext& g, const Tparsimony& engine, const treeT& tree, std::int32_t k,
                        const Tmyarray& taxa, bool phylogram) {
  addparsimonychars(g, engine, tree.root, k, taxa, phylogram);
}

void plotparsimonyconsensus(grcontext& g, Tparsimony& engine, bool strict, const Tmyarray& taxa) {
  updatescale(g);
  nodeP first = engine.forest->first()->root;
  std::int32_t clevel = 1;
  // The forest must hold a tree here, and its first tree needs its coordinates before the
  // consensus is built on it.
  Tparsimony::set_node_xy(first, clevel);
  engine.strictconsensus(strict);
  addconsensusbranches(g, engine.ctree);
  autoscale(g, true, false);
  setaxisrange(g, false, 0, engine.M + 1);
  plotleafnames(g, first, engine.M, [&taxa](const nodeT& leaf) { return parsimonyleaf(taxa, leaf); });
}

void plotparsimonylengths(grcontext& g, const Tparsimony& engine) {
  std::ptrdiff_t lo = -1, hi = -1;
  for (std::ptrdiff_t l = 0; l < engine.lengthcounts.length(); ++l)
    if (engine.lengthcounts[l] > 0) {
      if (lo < 0) lo = l;
      hi = l;
    }
  updatescale(g);
  if (lo < 0) return;
  // Slot 0 is unused, hence the extra element: lengths 40 to 43 need size 5 and fill slots 1 to 4.
  TarrayD counts(hi - lo + 2);
  TarrayCol colours(hi - lo + 2);
  for (std::ptrdiff_t l = lo; l <= hi; ++l) {
    counts[l - lo + 1] = engine.lengthcounts[l];
    colours[l - lo + 1] = claBlue;
  }
  plotbars(g, counts, static_cast<double>(lo), 1, 1, colours, false);
  autoscale(g, true, false);
}

}  // namespace vemra
