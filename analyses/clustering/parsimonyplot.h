#pragma once
// The three graphs of the parsimony window: a kept tree with its branch
// lengths, bootstrap support and one character mapped on it, the strict or
// majority consensus of the kept trees, and the histogram of tree lengths of
// an exhaustive search. Each draws into a cleared graph after updatescale;
// the window renders it.

#include <cstdint>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "parsimony.h"

namespace vemra {

struct Tparsimonyview {
  bool phylogram = false;      // "Phylogram"
  bool branchlengths = false;  // "Branch lengths"
  std::int32_t character = 0;  // input character shown on the tree; 0 "None"
};

// Recomputes kept tree k (1-based) under the engine's criterion
// (Tparsimony::preparetree) and draws it: leaves named after the rows of taxa
// in their colours, lengths truncated, support percentages when bootstrap
// replicates ran, and the chosen character in red. Returns the tree.
const treeT& plotparsimonytree(grcontext& g, Tparsimony& engine, std::int32_t k, const Tmyarray& taxa,
                               const Tparsimonyview& view);

// The states of input character k at the nodes (not the root), in red:
// an included character at every leaf ("?" where missing) and at every inner
// node whose reconstructed state differs from its parent's; an excluded one
// at the leaves only, as selected. x: 0.3 right of a left child, 0.4 left of
// a right child, 0.2 right of any node in the phylogram.
void plotparsimonychars(grcontext& g, const Tparsimony& engine, const treeT& tree, std::int32_t k,
                        const Tmyarray& taxa, bool phylogram);

// Builds the engine's consensus (strict, else majority) on the first kept
// tree laid out as a cladogram, and draws it with that tree's leaf names.
void plotparsimonyconsensus(grcontext& g, Tparsimony& engine, bool strict, const Tmyarray& taxa);

// One blue bar per tree length from the shortest to the longest evaluated,
// its height the number of trees of that length (engine.lengthcounts).
void plotparsimonylengths(grcontext& g, const Tparsimony& engine);

}  // namespace vemra
