// The searches for the shortest trees: the keeper of kept trees, exhaustive
// and branch-and-bound stepwise addition, and the heuristic search (greedy
// addition sequences, each followed by one pass of NNI or SPR rearrangements).
#include "parsimony.h"

#include <numerics/runtimerandom.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

constexpr std::int32_t maxkepttrees = 10000;
constexpr std::int32_t maxcountedlength = 1000000;

// Clears the evaluated flags from a node up to the root.
void clearparsimonypath(nodeP node) {
  for (; node; node = node->parent) node->evaluated = false;
}

// Makes left and right the children of node.
void parsimonyjoin(nodeP node, nodeP left, nodeP right) {
  node->left = left;
  node->right = right;
  left->parent = node;
  right->parent = node;
}

// Puts node into a slot of parent.
void parsimonyattach(nodeP& slot, nodeP node, nodeP parent) {
  slot = node;
  node->parent = parent;
}

// The slot of a parent that holds the node.
nodeP& parsimonyslot(nodeP node) {
  return node->parent->left == node ? node->parent->left : node->parent->right;
}

// The inner nodes other than the root below node, in post-order.
void parsimonyinnernodes(nodeP node, nodeP root, std::vector<nodeP>& out) {
  if (!node->left) return;
  parsimonyinnernodes(node->left, root, out);
  parsimonyinnernodes(node->right, root, out);
  if (node != root) out.push_back(node);
}

// A setting as entered, truncated; a negative value adds its warning and
// counts as 0.
std::int32_t parsimonysetting(double value, const char* refusal, QStringList& warnings) {
  const auto v = static_cast<std::int32_t>(truncate(value));
  if (v >= 0) return v;
  warnings << QString::fromLatin1(refusal);
  return 0;
}

bool parsimonyheuristic(Tparsimonymethod method) {
  return method == Tparsimonymethod::nni || method == Tparsimonymethod::spr || method == Tparsimonymethod::tbr;
}

}  // namespace

Tparsimony::Tsearchnodes::~Tsearchnodes() {
  for (nodeP node : leaves) delete node;
  for (nodeP node : inner) delete node;
}

// One leaf per taxon with its terminal states (taxon 1 serves as the search
// root) and one inner node per addition level.
void Tparsimony::makesearchnodes(Tsearchnodes& nodes) {
  nodes.leaves.assign(static_cast<std::size_t>(M) + 1, nullptr);
  nodes.inner.assign(static_cast<std::size_t>(M) + 1, nullptr);
  for (std::int32_t t = 1; t <= M; ++t) {
    nodes.leaves[t] = newnode(t);
    terminalstate(nodes.leaves[t]);
    nodes.inner[t] = newnode(0);
  }
}

void Tparsimony::releaseforest() { freetreelist(forest); }

bool Tparsimony::prepare(const Tparsimonysettings& settings) {
  releaseforest();
  numshortest = 0;
  havehisto = false;
  releasebootstrap();
  err = 0;
  refusal.clear();
  warnings.clear();
  ordered = settings.ordered;
  method_ = settings.method;
  numbootrep = parsimonysetting(settings.bootreplicates, "Invalid numerical value", warnings);
  if (settings.method == Tparsimonymethod::exhaustive && numbootrep > 0) {
    refusal = QStringLiteral("Exhaustive bootstrap is a bad idea.");
    numbootrep = 0;
    err = 1;
    return false;
  }
  seed_ = static_cast<std::uint32_t>(parsimonysetting(settings.seed, "Invalid random seed", warnings));
  bremer = parsimonysetting(settings.longesttree, "Invalid longest tree value", warnings);
  if (parsimonyheuristic(settings.method))
    reorderings = parsimonysetting(settings.reorderings, "Invalid numerical value", warnings);
  permorder = TarrayI(M + 1);
  for (std::int32_t i = 1; i <= M; ++i) permorder[i] = i;
  // A method that refuses the taxon count says so once, before any replicate.
  if (!methodaccepts(settings.method)) {
    numbootrep = 0;
    return false;
  }
  return true;
}

bool Tparsimony::search() {
  // Seeded here, on the thread that draws: a search run on a run of its own
  // draws from that run's generator.
  setruntimeseed(seed_);
  runsearches_ = numbootrep + 1;
  percent_ = -1;
  if (numbootrep > 0) bootstrap(method_);
  runsearch_ = numbootrep;
  advance(0);
  shortest = 2147483647;
  forest = new Ttreelist;
  havehisto = method_ == Tparsimonymethod::exhaustive;
  runsearch(method_);
  if (forest->isEmpty()) err = 1;
  if (err != 0) return false;
  for (treeP tree : *forest) set_taxasets(tree->root);
  return true;
}

bool Tparsimony::compute(const Tparsimonysettings& settings) { return prepare(settings) && search(); }

void Tparsimony::advance(double share) {
  if (!onprogress) return;
  const auto percent = static_cast<std::int32_t>(truncate(100.0 * (runsearch_ + std::min(share, 1.0)) / runsearches_));
  if (percent == percent_) return;
  percent_ = percent;
  onprogress(percent);
}

// A heuristic search's addition sequences share its progress equally; within
// one, the stepwise addition counts for a quarter and the rearrangement pass
// for the rest.
void Tparsimony::heuristicadvance(double share) { advance((sequence_ + share) / (reorderings + 1)); }

bool Tparsimony::methodaccepts(Tparsimonymethod method) {
  if (method == Tparsimonymethod::exhaustive && M > 12) {
    refusal = QStringLiteral("Can not do exhaustive search for more than 12 taxa");
    err = 1;
    return false;
  }
  if (method == Tparsimonymethod::branchbound && M > 30) {
    refusal = QStringLiteral("Can not do branch&bound search for more than 30 taxa");
    err = 1;
    return false;
  }
  return true;
}

void Tparsimony::runsearch(Tparsimonymethod method) {
  switch (method) {
    case Tparsimonymethod::exhaustive: exhaustive(false); break;
    case Tparsimonymethod::branchbound: exhaustive(true); break;
    case Tparsimonymethod::nni: heuristic(1); break;
    case Tparsimonymethod::spr: heuristic(2); break;
    case Tparsimonymethod::tbr: heuristic(3); break;
  }
}

// The keeper: with bremer 0 the forest holds the shortest trees met so far,
// otherwise every tree of length at most bremer; at most 10000 trees, and in
// a heuristic search no topology twice. Kept trees are stored-form copies
// that share the search nodes' state arrays.
void Tparsimony::finishtree(treeT& tree) {
  if (!branchbound && !heurist) {
    evaluatetree(tree);
    if (tree.length <= maxcountedlength) lengthcounts[tree.length] += 1.0;
  }
  const std::int32_t length = tree.length;
  if (length > shortest && length > bremer) return;
  if (length < shortest) {
    if (bremer == 0) {
      for (treeP kept : *forest) freetree(kept);
      forest->clear();
      numshortest = 0;
    }
    shortest = length;
    label(Tparsimonylabel::shortest, length);
  }
  if ((bremer == 0 || length <= bremer) && forest->size() < maxkepttrees && !alreadyinforest(tree)) {
    ++numshortest;
    label(Tparsimonylabel::stored, numshortest);
    treeP copy = nullptr;
    copytree(&tree, copy);
    tostoredform(*copy);
    forest->append(copy);
  }
}

// The kept trees carry the taxa sets they were copied with.
bool Tparsimony::alreadyinforest(treeT& tree) {
  if (!heurist) return false;
  set_taxasets(tree.root);
  for (const treeT* kept : *forest)
    if (sametree(tree.root, kept->root->right)) return true;
  return false;
}

bool Tparsimony::sametree(const nodeT* a, const nodeT* b) {
  if (!a->left || !b->left) return !a->left && !b->left;
  if (a->left->taxa == b->left->taxa && a->right->taxa == b->right->taxa)
    return sametree(a->left, b->left) && sametree(a->right, b->right);
  if (a->left->taxa == b->right->taxa && a->right->taxa == b->left->taxa)
    return sametree(a->left, b->right) && sametree(a->right, b->left);
  return false;
}

// Places leaf on the branch above place: a new inner node takes place's spot
// with place on its left and the leaf on its right. Above the root means on
// the root taxon's branch: the leaf becomes the root's left child and the
// inner node, holding the root's former children, its right child.
void Tparsimony::insertat(treeT& tree, nodeP place, nodeP leaf, nodeP inner) const {
  nodeP root = tree.root;
  inner->evaluated = false;
  if (place == root) {
    parsimonyjoin(inner, root->left, root->right);
    parsimonyjoin(root, leaf, inner);
    root->evaluated = false;
    return;
  }
  parsimonyslot(place) = inner;
  inner->parent = place->parent;
  parsimonyjoin(inner, place, leaf);
  clearparsimonypath(inner->parent);
}

void Tparsimony::removeat(treeT& tree, nodeP place, nodeP inner) const {
  nodeP root = tree.root;
  if (place == root) {
    parsimonyjoin(root, inner->left, inner->right);
    root->evaluated = false;
    return;
  }
  parsimonyslot(inner) = place;
  place->parent = inner->parent;
  clearparsimonypath(place->parent);
}

// Exhaustive search and branch and bound: stepwise addition of taxa
// 1..M at every branch of the growing tree, which meets each of the
// (2M - 5)!! unrooted binary trees once; branch and bound visits the places
// in order of length and cuts a partial tree whose length plus the bound of
// the taxa still to come exceeds both the shortest tree and bremer.
void Tparsimony::exhaustive(bool bb) {
  if (!methodaccepts(bb ? Tparsimonymethod::branchbound : Tparsimonymethod::exhaustive)) return;
  branchbound = bb;
  heurist = false;
  cache_ = true;
  if (!bb) lengthcounts = TarrayD(maxcountedlength + 1);
  Tsearchnodes nodes;
  makesearchnodes(nodes);
  searchnodes_ = &nodes;
  treeT tree;
  tree.root = nodes.leaves[1];
  tree.root->evaluated = false;
  parsimonyjoin(tree.root, nodes.leaves[2], nodes.leaves[3]);
  nodestack_.assign(2 * static_cast<std::size_t>(M) + 1, nullptr);
  nodestack_[0] = tree.root;
  nodestack_[1] = tree.root->left;
  nodestack_[2] = tree.root->right;
  std::int32_t fill = 3;
  bblengths_.assign(static_cast<std::size_t>(M) + 1, TarrayD(2 * M + 1));
  bborder_.assign(static_cast<std::size_t>(M) + 1, TarrayI(2 * M + 1));
  numtrees = 0;
  tryall(3, fill, tree, 0.0, 1.0);
  searchnodes_ = nullptr;
  label(Tparsimonylabel::evaluated, numtrees, true);
}

void Tparsimony::tryall(std::int32_t k, std::int32_t& fill, treeT& tree, double from, double span) {
  if (k == M) {
    finishtree(tree);
    return;
  }
  nodeP leaf = searchnodes_->leaves[k + 1];
  nodeP inner = searchnodes_->inner[k + 1];
  const std::int32_t places = fill;
  const double share = span / places;
  // The levels whose places make up at least a thousandth of the search
  // move the progress.
  const bool reports = share >= 0.001;
  // Inserts the taxon at a place, searches on when asked and removes it;
  // done places came before this one.
  auto visit = [&](nodeP place, std::int32_t done, bool searchon) {
    insertat(tree, place, leaf, inner);
    nodestack_[fill++] = leaf;
    nodestack_[fill++] = inner;
    if (searchon) tryall(k + 1, fill, tree, from + done * share, share);
    fill -= 2;
    removeat(tree, place, inner);
    if (reports) advance(from + (done + 1) * share);
  };
  if (!branchbound) {
    for (std::int32_t i = 0; i < places; ++i) visit(nodestack_[i], i, true);
    return;
  }
  TarrayD& lengths = bblengths_[k];
  TarrayI& order = bborder_[k];
  for (std::int32_t i = 0; i < places; ++i) {
    insertat(tree, nodestack_[i], leaf, inner);
    evaluatetree(tree);
    lengths[i + 1] = tree.length;
    order[i + 1] = i;
    removeat(tree, nodestack_[i], inner);
  }
  heapsort2(places, lengths, order);
  const std::int32_t bound = ordered ? 0 : Nabsent[k + 1];
  const std::int32_t levelshortest = shortest;
  for (std::int32_t j = 1; j <= places; ++j) {
    const auto length = static_cast<std::int32_t>(lengths[j]);
    if (length + bound > levelshortest && length + bound > bremer) break;
    // The length of the tree with the taxon at this place, as evaluated.
    tree.length = length;
    visit(nodestack_[order[j]], j - 1, length + bound <= shortest || length + bound <= bremer);
  }
  if (reports) advance(from + span);
}

// Heuristic search: reorderings + 1 addition sequences in the order of
// permorder (shuffled after each), each built greedily and then given one
// pass of rearrangements (1 NNI, 2 SPR, 3 TBR, which performs the SPR pass).
void Tparsimony::heuristic(std::int32_t method) {
  branchbound = false;
  heurist = true;
  swapmethod = method;
  cache_ = incremental || method == 1;
  Tsearchnodes nodes;
  makesearchnodes(nodes);
  searchnodes_ = &nodes;
  numtrees = 0;
  for (sequence_ = 0; sequence_ <= reorderings; ++sequence_) {
    rearranged_ = 0;
    treeT tree;
    tree.root = nodes.leaves[1];
    tree.root->evaluated = false;
    parsimonyjoin(tree.root, nodes.leaves[permorder[2]], nodes.leaves[permorder[3]]);
    nodelist_.assign({tree.root, tree.root->left, tree.root->right});
    evaluatetree(tree);
    heutryall(3, tree);
    permutate();
  }
  searchnodes_ = nullptr;
  cache_ = true;
  label(Tparsimonylabel::evaluated, numtrees, true);
}

void Tparsimony::permutate() {
  for (std::int32_t i = 2; i <= M; ++i) std::swap(permorder[i], permorder[2 + runtimerandom(M - 1)]);
}

// Adds taxon permorder[k + 1] at the last of the shortest places, until
// all taxa are placed; the complete tree goes to the keeper and through one
// rearrangement pass.
void Tparsimony::heutryall(std::int32_t k, treeT& tree) {
  heuristicadvance(0.25 * k / M);
  if (k == M) {
    finishtree(tree);
    rearrange(tree, tree.root);
    return;
  }
  nodeP leaf = searchnodes_->leaves[permorder[k + 1]];
  nodeP inner = searchnodes_->inner[k + 1];
  std::int32_t best = 2147483647;
  nodeP chosen = nullptr;
  const std::size_t places = nodelist_.size();
  for (std::size_t i = 0; i < places; ++i) {
    insertat(tree, nodelist_[i], leaf, inner);
    evaluatetree(tree);
    if (tree.length <= best) {
      best = tree.length;
      chosen = nodelist_[i];
    }
    removeat(tree, nodelist_[i], inner);
  }
  insertat(tree, chosen, leaf, inner);
  nodelist_.push_back(leaf);
  nodelist_.push_back(inner);
  evaluatetree(tree);
  heutryall(k + 1, tree);
}

// One rearrangement pass in post-order; the root is never moved, and every
// rearranged tree is evaluated, offered to the keeper and undone.
void Tparsimony::rearrange(treeT& tree, nodeP node) {
  if (node->left) {
    rearrange(tree, node->left);
    rearrange(tree, node->right);
  }
  if (node == tree.root) return;
  if (swapmethod != 1) {
    sprprune(tree, node);
  } else if (node->left) {
    nniswap(tree, node, true);
    nniswap(tree, node, false);
  }
  // The pass visits the 2M - 2 nodes below the root.
  heuristicadvance(0.25 + 0.75 * ++rearranged_ / (2.0 * M - 2));
}

// Exchanges one child of p with p's sibling, offers the tree and undoes it.
void Tparsimony::nniswap(treeT& tree, nodeP p, bool leftchild) {
  nodeP q = p->parent;
  nodeP& siblingslot = q->left == p ? q->right : q->left;
  nodeP& childslot = leftchild ? p->left : p->right;
  nodeP s = siblingslot;
  nodeP child = childslot;
  parsimonyattach(siblingslot, child, q);
  parsimonyattach(childslot, s, p);
  clearparsimonypath(p);
  evaluatetree(tree);
  finishtree(tree);
  parsimonyattach(siblingslot, s, q);
  parsimonyattach(childslot, child, p);
  clearparsimonypath(p);
}

// Prunes p with its parent q (p's sibling takes q's place) and regrafts it
// at every position; when q is the root, the root takes the children of p's
// sibling instead and the sibling serves as the regrafting node.
void Tparsimony::sprprune(treeT& tree, nodeP p) {
  nodeP q = p->parent;
  nodeP root = tree.root;
  if (q != root) {
    nodeP g = q->parent;
    nodeP& gslot = parsimonyslot(q);
    const bool pleft = q->left == p;
    nodeP s = pleft ? q->right : q->left;
    parsimonyattach(gslot, s, g);
    clearparsimonypath(g);
    regraft(tree, q, p);
    parsimonyattach(gslot, q, g);
    parsimonyjoin(q, pleft ? p : s, pleft ? s : p);
    q->evaluated = false;
    clearparsimonypath(g);
    return;
  }
  nodeP s = root->left == p ? root->right : root->left;
  if (!s->left) return;
  nodeP oldleft = root->left, oldright = root->right;
  nodeP a = s->left, b = s->right;
  parsimonyjoin(root, a, b);
  root->evaluated = false;
  regraft(tree, s, p);
  parsimonyjoin(s, a, b);
  parsimonyjoin(root, oldleft, oldright);
  s->evaluated = false;
  root->evaluated = false;
}

// Regraft positions: the branches above the inner nodes other than the root
// of the remaining tree, in post-order; spare joins the branch with its
// former node on the side that node had and the pruned subtree on the other.
void Tparsimony::regraft(treeT& tree, nodeP spare, nodeP pruned) {
  positions_.clear();
  parsimonyinnernodes(tree.root, tree.root, positions_);
  for (nodeP x : positions_) {
    nodeP r = x->parent;
    nodeP& slot = parsimonyslot(x);
    const bool xleft = &slot == &r->left;
    parsimonyattach(slot, spare, r);
    parsimonyjoin(spare, xleft ? x : pruned, xleft ? pruned : x);
    spare->evaluated = false;
    clearparsimonypath(r);
    evaluatetree(tree);
    finishtree(tree);
    parsimonyattach(slot, x, r);
    clearparsimonypath(r);
  }
}

}  // namespace vemra
