#pragma once
// Binary classification trees as grown by the decision tree and random forest
// windows: the node record, the split search on the Gini impurity, growing,
// cost-complexity pruning and classifying a row.
//
// A row goes left at a node when its value of the node's variable is at most
// the node's cutoff. The split search tries, for each variable in turn, every
// known value of the node's rows as the cutoff and scores it by the Gini
// impurities of the two sides weighted by their sizes (Breiman et al. 1984,
// Classification and regression trees); the first variable and, within it,
// the first row of the node's list with the smallest score wins. Rows with a
// missing value follow the side that got more known rows (the left on a tie),
// both when growing and when classifying.

#include <cstdint>
#include <memory>
#include <vector>

#include <numerics/records.h>

namespace vemra {

// The data that trees are grown on: every row of a selection with its
// variables and its group (group numbers 1..G; missinggroup for "?").
struct Ttreedata {
  std::int32_t rows = 0;  // rows of the selection
  std::int32_t d = 0;     // variables
  std::int32_t G = 0;     // groups
  // Variable f (1..d) of row r (1..rows) at (f - 1) * rows + r - 1: one
  // variable's values lie together, which the split search reads.
  std::vector<double> values;
  std::vector<std::int32_t> group;  // group[r], r = 1..rows (element 0 unused)
  // The rows with a known value of variable f in increasing order of that
  // value (not-a-number last, equal values by row) at order[orderstart[f - 1]]
  // to order[orderstart[f] - 1].
  std::vector<std::int32_t> order, orderstart;
  // The rank of each known value among its variable's distinct values
  // (0 for the smallest; laid out as values), and per variable f the rank
  // that every value that is not a number has, above all others.
  std::vector<std::int32_t> ranks, nanrank;

  std::size_t at(std::int32_t f, std::int32_t r) const {
    return static_cast<std::size_t>(f - 1) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(r - 1);
  }
  double value(std::int32_t f, std::int32_t r) const { return values[at(f, r)]; }
  std::int32_t rank(std::int32_t f, std::int32_t r) const { return ranks[at(f, r)]; }
};
Ttreedata treedata(const Tmyarray& a);

// One node. Nodes are numbered in the order they were made; the root is
// node 0 and children come after their parent.
struct nodetype {
  std::int32_t left = -1, right = -1, parent = -1;  // node numbers; -1: none
  std::int32_t featurenum = 0;  // the test's variable 1..d; 0: the node has no test
  std::int32_t clas = 0;        // majority group (the lower number on a tie)
  std::int32_t NT = 0;          // leaves below the node (pruning)
  double cutoff = 0.0;          // rows with a value <= cutoff go left
  double R = 0.0;               // (rows - rows of clas) / N, N the training rows of the tree
  double classprob = 0.0;       // share of the node's rows in clas
  double RT = 0.0;              // sum of R over the leaves below (pruning)
  double alpha = 0.0;           // cost-complexity value (pruning)
  std::vector<std::int32_t> rowlist;  // the rows that reached the node (copies count)
  std::int32_t rowcount = 0;          // their number, kept when the lists are dropped

  bool isleaf() const { return left < 0; }
};

struct Tclasstree {
  std::vector<nodetype> nodes;  // node 0 is the root

  // Frees every node's row list (rowcount stays), once nothing reads them.
  void droprowlists();
};

// How a tree is grown. m: the number of variables tried at each split, in a
// fresh random order drawn from randomuniform at every split (the variables
// 1..d are shuffled: for v = d down to 2, k = floor(u v) + 1 and p[k] and p[v]
// are exchanged, and p[1..m] are tried in that order); 0 tries all d in
// their order and draws nothing.
struct Tgrowoptions {
  std::int32_t min_samples_split = 2;
  std::int32_t maxdepth = 10;
  std::int32_t m = 0;
};

// Grows a tree from the rows of rowlist (in their order; a row may appear
// more than once), N being the number of training rows in the class figures
// R. A node is split while it has at least min_samples_split rows, an impure
// side, two different rows and fewer than maxdepth levels of tests above its
// children; a split that leaves one side empty makes the node a leaf (it
// keeps its test), and so does a node without any known value to test.
// Nodes are grown depth first, the left child before the right one.
Tclasstree growtree(const Ttreedata& data, std::vector<std::int32_t> rowlist, std::int32_t N,
                    const Tgrowoptions& options);

// Grows trees as growtree does, one after another on the same data with the
// same options, keeping its working memory from tree to tree (one grower per
// thread).
class Ttreegrower {
 public:
  Ttreegrower(const Ttreedata& data, const Tgrowoptions& options);
  ~Ttreegrower();
  Ttreegrower(const Ttreegrower&) = delete;
  Ttreegrower& operator=(const Ttreegrower&) = delete;

  Tclasstree grow(std::vector<std::int32_t> rowlist, std::int32_t N);

 private:
  class Twork;
  std::unique_ptr<Twork> work_;
};

// Cost-complexity pruning: while the smallest alpha = (R - RT) / (NT - 1) of
// an inner node (the first in pre-order among equal values) is below alpha
// and that node is not the root, that node becomes a leaf.
void prunetree(Tclasstree& tree, double alpha);

// The group of row r of the data and that group's share of the leaf's rows.
struct Tclassprob {
  std::int32_t group = 0;
  double prob = 0.0;
};
Tclassprob classify(const Tclasstree& tree, const Ttreedata& data, std::int32_t r);

// The node numbers in pre-order (node, left subtree, right subtree).
std::vector<std::int32_t> preorder(const Tclasstree& tree);

}  // namespace vemra
