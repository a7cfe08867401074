#pragma once
// Neighbour joining (Saitou and Nei 1987, in the formulation of Studier and
// Keppler 1988) of the rows of a distance matrix: the joining itself, rooting
// at the last join or on the branch of an outgroup row, the column bootstrap
// of the neighbour-joining window and the conversion of its tree into the
// program-wide tree records (numerics/trees.h). No widgets.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/trees.h>

#include "replicatebuild.h"

namespace vemra {

// One node of a neighbour-joining tree. Nodes refer to each other by their
// position in Tnjtree::nodes; -1 is none.
struct Tnjnode {
  QString name;                  // the row name of a leaf, "internal" or "root"
  TalphaColor color = 0;         // a leaf's row colour
  std::int32_t left = -1, right = -1, parent = -1;
  double lbranchlength = 0;      // length of the branch to the left child
  double rbranchlength = 0;      // length of the branch to the right child
  double xpos = 0;               // position along the leaf axis (drawing)
  std::int32_t numrep = 0;       // bootstrap replicates holding this node's leaf set
  std::int32_t nodesabove = 0;   // leaves below (a leaf counts 0 here, 1 in its parent's sum)
  std::int32_t index = 0;        // a leaf's row 1..M in the selection
  bool isleaf() const { return left < 0; }
};

struct Tnjtree {
  std::vector<Tnjnode> nodes;
  std::int32_t root = -1;
};

// M leaves in row order: nodes 0..M-1 with index 1..M, named and coloured
// from the lists when given (names[i - 1], colors[i]).
Tnjtree njleaves(std::int32_t M, const QStringList& names = {}, const TarrayCol& colors = {});

// Joins the M leaves of tree (njleaves) on the distances d[1..M][1..M],
// which are consumed: the matrix is compacted in place as nodes merge. While
// n > 2 nodes are active (in list order, the new node appended last):
// r(i) = sum over j of d(i, j) (diagonal included); the first pair of the
// scan i = 1..n, j < i with the strictly smallest
// Q(i, j) = d(i, j) - (r(i) + r(j)) / (n - 2) is joined, i on the left,
// with lengths d(i, j) / 2 + (r(i) - r(j)) / (2 (n - 2)) and the rest of
// d(i, j), a negative one set to 0 and its sister given the whole d(i, j)
// (both 0 when d(i, j) < 0); d(u, k) = (d(i, k) + d(j, k) - d(i, j)) / 2.
// The last two nodes hang from "root" with d(1, 2) / 2 each. With an
// outgroup row (1..M; 0 for "Final branch") the tree is then rerooted on it.
// The rows r(i) and the scan run on all cores (parallel true), reduced to the
// same pair as the sequential scan. progress(percent) follows the joins.
// False when no pair has a Q below +infinity (Q not a number: the tree is
// then unusable).
bool neighjoin(Tnjtree& tree, TarrayDD& d, std::int32_t M, std::int32_t outgroup,
               const std::function<void(int)>& progress = {}, bool parallel = true);

// The tree seen from a leaf: a new root in the middle of the leaf's branch
// (on the whole path to its sister when its parent is the root), with the
// leaf on the left; every other node keeps its neighbours, the one it is
// entered from becoming its parent, and the old root dissolved into a single
// branch of twice its right length.
Tnjtree njreroot(const Tnjtree& tree, std::int32_t outgroupleaf);

// Recounts nodesabove over the whole tree.
void setnodesabove(Tnjtree& tree);

// The column bootstrap: each replicate takes column trunc(u * N) + 1 of data
// for column j = 1..N (u from randomuniform, in order), joins the rows again
// on the distances build gives it (rooted on the same outgroup) and adds 1 to
// numrep of every node of tree whose leaf set (by index) it holds. Replicates
// stop at the first one whose distances or joining fail; the number completed
// is returned, with the failure of that replicate's build. Blocks of 100
// replicates draw their columns on the calling thread in stream order and
// run on all cores (parallel false for a builder that draws random numbers
// itself), tallied in replicate order, so the counts do not depend on the
// number of threads. progress(percent) is called every 100 replicates.
Tbootstrapcount njbootstrap(Tnjtree& tree, const TarrayDD& data, std::int32_t M, std::int32_t N,
                            const Treplicatebuilder& build, std::int32_t outgroup, std::int32_t bootn,
                            const std::function<void(int)>& progress, bool parallel = true);

// The tree as a new program-wide tree (length 0): leaves with taxon = index
// and leafname = name, inner nodes with taxon 0 and their own name, each
// child's branchlength the length of the branch to it, the root's 0. The
// caller owns the result (freetree).
treeP copytree_nj(const Tnjtree& tree);

}  // namespace vemra
