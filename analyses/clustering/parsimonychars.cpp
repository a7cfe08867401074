// The reduced character matrix, tree length under Fitch and Wagner
// parsimony, the two tree forms and the final passes with branch lengths and
// consistency and retention indices.
#include "parsimony.h"

#include <bit>
#include <cstdlib>

#include <numerics/sorting.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

constexpr std::uint32_t allparsimonystates = 0xFFFFFFFFu;

std::uint32_t lowestparsimonystate(std::uint32_t set) {
  return static_cast<std::uint32_t>(std::countr_zero(set));
}

std::uint32_t parsimonystatebit(std::int32_t s) { return 1u << static_cast<std::uint32_t>(s); }

}  // namespace

Tparsimony::~Tparsimony() {
  releaseforest();
  freepnode(ctree);
}

void Tparsimony::label(Tparsimonylabel which, std::int64_t count, bool ended) const {
  if (onlabel) onlabel(which, count, ended);
}

void Tparsimony::checkstop() const {
  if (oncheck) oncheck();
}

bool Tparsimony::loadmatrix(const TarrayDD& data, std::int32_t rows, std::int32_t columns) {
  refusal.clear();
  if (rows < 4) {
    refusal = QStringLiteral("At least four rows (taxa) required");
    return false;
  }
  if (rows > 250) {
    refusal = QStringLiteral("Too many taxa (max 250)");
    return false;
  }
  // Every state first, so that a refusal leaves the engine as it was.
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t k = 1; k <= columns; ++k) {
      const double x = data[i][k];
      if (!ismissing(x) && !(x > -1.0 && x < 32.0)) {
        refusal = QStringLiteral("Character states must be in the range 0-31");
        return false;
      }
    }
  releaseforest();
  freepnode(ctree);
  ctree = nullptr;
  releasebootstrap();
  havehisto = false;
  M = rows;
  Norg = columns;
  redarr = TarrayII(M + 1, Norg + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t k = 1; k <= Norg; ++k) {
      const double x = data[i][k];
      redarr[i][k] = ismissing(x) ? missingstate : static_cast<std::int32_t>(truncate(x));
    }
  reducecharacters();
  return true;
}

// redarr holds every input character on entry; keeps the included ones.
// A character is included unless its majority state (the last of the 32
// state counts sorted by heapsort2) covers all known taxa, or all but one
// (a singleton, whose step is added to every tree as a constant).
void Tparsimony::reducecharacters() {
  fulltored = TarrayI(Norg + 1);
  Nsingletons = 0;
  Nsingletons_wagner = 0;
  Nsingletons_pertaxon = TarrayI(M + 1);
  Nsingletons_pertaxon_wagner = TarrayI(M + 1);
  Nred = 0;
  TarrayD counts(33);
  TarrayI state(33);
  for (std::int32_t k = 1; k <= Norg; ++k) {
    counts.fill(0.0);
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= M; ++i)
      if (redarr[i][k] != missingstate) {
        counts[redarr[i][k] + 1] += 1.0;
        ++n;
      }
    for (std::int32_t s = 1; s <= 32; ++s) state[s] = s - 1;
    heapsort2(32, counts, state);
    const auto c1 = static_cast<std::int32_t>(counts[32]);
    const std::int32_t a = state[32], b = state[31];
    fulltored[k] = -1;
    if (c1 == n - 1) {
      ++Nsingletons;
      Nsingletons_wagner += std::abs(a - b);
      for (std::int32_t i = 1; i <= M; ++i)
        if (redarr[i][k] == b) {
          Nsingletons_pertaxon[i] += 1;
          Nsingletons_pertaxon_wagner[i] += std::abs(a - b);
          break;
        }
    } else if (c1 < n - 1) {
      fulltored[k] = ++Nred;
    }
  }
  TarrayII reduced(M + 1, Nred + 1);
  for (std::int32_t k = 1; k <= Norg; ++k)
    if (fulltored[k] > 0)
      for (std::int32_t i = 1; i <= M; ++i) reduced[i][fulltored[k]] = redarr[i][k];
  redarr = std::move(reduced);
  bitsinbyte = TarrayI(256);
  for (std::int32_t v = 0; v <= 255; ++v) bitsinbyte[v] = std::popcount(static_cast<std::uint32_t>(v));
  fillallstates();
}

// allstates and Nabsent of the matrix in redarr: Nabsent[j] counts the
// (character, state) pairs that occur only among taxa j + 1..M, each of
// which costs at least one more step when those taxa join (the bound of
// the branch-and-bound search).
void Tparsimony::fillallstates() {
  allstates = TarrayWord(Nred + 1);
  for (std::int32_t c = 1; c <= Nred; ++c)
    for (std::int32_t i = 1; i <= M; ++i)
      if (redarr[i][c] != missingstate) allstates[c] |= parsimonystatebit(redarr[i][c]);
  Nabsent = TarrayI(M + 1);
  TarrayWord seen(Nred + 1);
  for (std::int32_t j = 1; j <= M; ++j) {
    std::int32_t absent = 0;
    for (std::int32_t c = 1; c <= Nred; ++c) {
      if (redarr[j][c] != missingstate) seen[c] |= parsimonystatebit(redarr[j][c]);
      const std::uint32_t rest = allstates[c] & ~seen[c];
      for (std::uint32_t shift = 0; shift < 32; shift += 8) absent += bitsinbyte[(rest >> shift) & 0xFFu];
    }
    Nabsent[j] = absent;
  }
}

nodeP Tparsimony::newnode(std::int32_t taxon) const { return vemra::newnode(taxon, Nred); }

void Tparsimony::terminalstate(nodeP node) const {
  std::uint32_t* states = &node->states[0];
  std::uint8_t* lo = &node->lostate[0];
  std::uint8_t* hi = &node->histate[0];
  bool* miss = &node->misschar[0];
  const auto row = redarr[node->taxon];
  for (std::int32_t c = 1; c <= Nred; ++c) {
    const std::int32_t s = row[c];
    miss[c] = s == missingstate;
    if (miss[c]) {
      states[c] = allparsimonystates;
      lo[c] = 0;
      hi[c] = 255;
    } else {
      states[c] = parsimonystatebit(s);
      lo[c] = hi[c] = static_cast<std::uint8_t>(s);
    }
  }
}

void Tparsimony::terminalstates(nodeP node) const {
  if (!node->left) {
    terminalstate(node);
    return;
  }
  terminalstates(node->left);
  terminalstates(node->right);
}

// Fitch's first pass: the intersection of the children's state sets where it
// is not empty, else their union and one step. Branch-free, so that the loop
// over the characters vectorises.
void Tparsimony::fitch(nodeP node) {
  if (!node->left || (node->evaluated && cache_)) return;
  fitch(node->left);
  fitch(node->right);
  const std::uint32_t* __restrict l = &node->left->states[0];
  const std::uint32_t* __restrict r = &node->right->states[0];
  std::uint32_t* __restrict p = &node->states[0];
  const std::int32_t n = Nred;
  std::uint32_t steps = 0;
  for (std::int32_t c = 1; c <= n; ++c) {
    const std::uint32_t both = l[c] & r[c];
    const std::uint32_t disjoint = 0u - static_cast<std::uint32_t>(both == 0);
    p[c] = both | ((l[c] | r[c]) & disjoint);
    steps += disjoint & 1u;
  }
  node->deltasteps = node->left->deltasteps + node->right->deltasteps + static_cast<std::int32_t>(steps);
  node->evaluated = true;
}

// Farris's first pass for ordered states: where the children's intervals
// overlap, their intersection at no cost; otherwise the gap between them, at
// the cost of its width. With a the larger lower end and b the smaller upper
// end, that is [min(a, b), max(a, b)] at the cost max(a - b, 0).
void Tparsimony::wagner(nodeP node) {
  if (!node->left || (node->evaluated && cache_)) return;
  wagner(node->left);
  wagner(node->right);
  const std::uint8_t* __restrict llo = &node->left->lostate[0];
  const std::uint8_t* __restrict lhi = &node->left->histate[0];
  const std::uint8_t* __restrict rlo = &node->right->lostate[0];
  const std::uint8_t* __restrict rhi = &node->right->histate[0];
  std::uint8_t* __restrict lo = &node->lostate[0];
  std::uint8_t* __restrict hi = &node->histate[0];
  const std::int32_t n = Nred;
  std::int32_t steps = 0;
  for (std::int32_t c = 1; c <= n; ++c) {
    const std::int32_t a = std::max(llo[c], rlo[c]);
    const std::int32_t b = std::min(lhi[c], rhi[c]);
    lo[c] = static_cast<std::uint8_t>(std::min(a, b));
    hi[c] = static_cast<std::uint8_t>(std::max(a, b));
    steps += std::max(a - b, 0);
  }
  node->deltasteps = node->left->deltasteps + node->right->deltasteps + steps;
  node->evaluated = true;
}

void Tparsimony::evaluatetree(treeT& tree) {
  nodeP root = tree.root;
  const auto t = redarr[root->taxon];
  std::int32_t extra = 0;
  if (!ordered) {
    fitch(root);
    const std::uint32_t* set = &root->states[0];
    for (std::int32_t c = 1; c <= Nred; ++c)
      extra += t[c] != missingstate && (set[c] & parsimonystatebit(t[c])) == 0;
    tree.length = root->deltasteps + extra + Nsingletons;
  } else {
    wagner(root);
    const std::uint8_t* lo = &root->lostate[0];
    const std::uint8_t* hi = &root->histate[0];
    for (std::int32_t c = 1; c <= Nred; ++c) {
      const std::int32_t s = t[c];
      if (s == missingstate) continue;
      if (s < lo[c]) extra += lo[c] - s;
      else if (s > hi[c]) extra += s - hi[c];
    }
    tree.length = root->deltasteps + extra + Nsingletons_wagner;
  }
  ++numtrees;
  if (numtrees % checkevaluations == 0) checkstop();
  if ((numtrees - 1) % 10000 == 0) label(Tparsimonylabel::evaluated, numtrees);
}

void Tparsimony::reset_tree(nodeP node) {
  if (!node) return;
  node->evaluated = false;
  node->deltasteps = 0;
  node->branchlength = 0;
  reset_tree(node->left);
  reset_tree(node->right);
}

void Tparsimony::set_taxasets(nodeP node) {
  if (!node->left) {
    node->taxa = setofbyte2{};
    node->taxa[static_cast<std::size_t>(node->taxon / 256)].set(static_cast<std::size_t>(node->taxon % 256));
    return;
  }
  set_taxasets(node->left);
  set_taxasets(node->right);
  for (std::size_t h = 0; h < 2; ++h) node->taxa[h] = node->left->taxa[h] | node->right->taxa[h];
}

void Tparsimony::tostoredform(treeT& tree) const {
  nodeP leaf = newnode(1);
  terminalstate(leaf);
  nodeP root = newnode(0);
  root->states = leaf->states;
  root->lostate = leaf->lostate;
  root->histate = leaf->histate;
  nodeP former = tree.root;
  former->taxon = 0;
  root->left = leaf;
  root->right = former;
  leaf->parent = root;
  former->parent = root;
  tree.root = root;
}

void Tparsimony::tosearchform(treeT& tree) const {
  nodeP root = tree.root;
  nodeP former = root->right;
  nodeP leaf = root->left;
  root->taxon = leaf->taxon;
  root->left = former->left;
  root->right = former->right;
  root->left->parent = root;
  root->right->parent = root;
  delete former;
  delete leaf;
}

void Tparsimony::preparetree(treeT& tree) {
  tosearchform(tree);
  terminalstate(tree.root);
  terminalstates(tree.root);
  reset_tree(tree.root);
  cache_ = true;
  evaluatetree(tree);
  tostoredform(tree);
  set_taxasets(tree.root);
  for (std::int32_t c = 1; c <= Nred; ++c) finalpass(tree.root, c);
  countsteps(tree.root, tree.root);
}

// The final pass of one character from a stored-form root. When the root
// taxon's cell is missing, the root (and the root taxon's leaf, which shares
// its arrays) takes the lowest first-pass state of its right child, so that
// no state is invented at the root and no change is counted there.
void Tparsimony::finalpass(nodeP root, std::int32_t c) {
  if (root->left->misschar[c]) {
    const std::uint32_t set = root->right->states[c];
    root->states[c] = set & (~set + 1);
    root->lostate[c] = root->histate[c] = root->right->lostate[c];
  }
  if (ordered) secondwagner(root, c);
  else secondfitch(root, c);
}

// Fitch's final pass, top down: a node takes the lowest state of its set; a
// child whose set meets the node's takes the node's set, any other child the
// lowest state of its own.
void Tparsimony::secondfitch(nodeP node, std::int32_t c) {
  const std::uint32_t set = node->states[c];
  node->lostate[c] = static_cast<std::uint8_t>(lowestparsimonystate(set));
  if (!node->left) return;
  for (nodeP child : {node->left, node->right}) {
    std::uint32_t& childset = child->states[c];
    childset = (set & childset) ? set : (childset & (~childset + 1));
  }
  secondfitch(node->left, c);
  secondfitch(node->right, c);
}

// The ordered final pass: each child takes the state of its own interval
// nearest to its parent's state.
void Tparsimony::secondwagner(nodeP node, std::int32_t c) {
  if (!node->left) return;
  const std::uint8_t s = node->lostate[c];
  for (nodeP child : {node->left, node->right}) {
    if (s > child->histate[c]) child->lostate[c] = child->histate[c];
    else if (s > child->lostate[c]) child->lostate[c] = s;
  }
  secondwagner(node->left, c);
  secondwagner(node->right, c);
}

// Branch lengths: the state changes on each branch (their distance when
// ordered) plus, on terminal branches, the taxon's singleton steps; the root
// taxon's singletons go to the root's right child.
void Tparsimony::countsteps(nodeP node, nodeP root) {
  const TarrayI& pertaxon = ordered ? Nsingletons_pertaxon_wagner : Nsingletons_pertaxon;
  if (node == root) {
    node->right->branchlength += pertaxon[node->left->taxon];
  } else {
    const nodeT* q = node->parent;
    const std::uint8_t* qs = &q->lostate[0];
    const std::uint8_t* ps = &node->lostate[0];
    const bool* miss = &node->misschar[0];
    for (std::int32_t c = 1; c <= Nred; ++c)
      if (!miss[c] && qs[c] != ps[c]) node->branchlength += ordered ? std::abs(qs[c] - ps[c]) : 1;
    if (!node->left && q != root) node->branchlength += pertaxon[node->taxon];
  }
  if (node->left) {
    countsteps(node->left, root);
    countsteps(node->right, root);
  }
}

void Tparsimony::compute_s(nodeP node, nodeP root, std::uint32_t& stateset, std::int32_t& changes,
                           std::int32_t c) const {
  if (node->lostate[c] < 32) stateset |= parsimonystatebit(node->lostate[c]);
  if (node != root && node->parent->lostate[c] != node->lostate[c]) ++changes;
  if (node->left) {
    compute_s(node->left, root, stateset, changes, c);
    compute_s(node->right, root, stateset, changes, c);
  }
}

namespace {

// m, s and g of one included character on a prepared tree: the number of
// reconstructed states less one, the changes, and M less the largest number
// of taxa that share one of the reconstructed states.
struct Tparsimonycounts {
  std::int32_t m = 0, s = 0, g = 0;
};

Tparsimonycounts parsimonycounts(const Tparsimony& engine, const treeT& tree, std::int32_t c) {
  std::uint32_t S = 0;
  Tparsimonycounts r;
  engine.compute_s(tree.root, tree.root, S, r.s, c);
  std::int32_t most = 0;
  for (std::int32_t state = 0; state < 32; ++state) {
    if (!(S & parsimonystatebit(state))) continue;
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= engine.M; ++i) n += engine.redarr[i][c] == state;
    most = std::max(most, n);
  }
  r.m = std::popcount(S) - 1;
  r.g = engine.M - most;
  return r;
}

Tparsimonyindex parsimonynumber(double value) { return {Tparsimonyindex::number, value}; }

}  // namespace

Tparsimonyindices Tparsimony::ensembleindices(const treeT& tree) const {
  std::int64_t summ = 0, sums = 0, sumg = 0;
  for (std::int32_t c = 1; c <= Nred; ++c) {
    const Tparsimonycounts n = parsimonycounts(*this, tree, c);
    summ += n.m;
    sums += n.s;
    sumg += n.g;
  }
  Tparsimonyindices r;
  if (sums != 0)
    r.ci = parsimonynumber(static_cast<double>(summ + Nsingletons) / static_cast<double>(sums + Nsingletons));
  if (!ordered && sumg != summ)
    r.ri = parsimonynumber(static_cast<double>(sumg - sums) / static_cast<double>(sumg - summ));
  return r;
}

Tparsimonyindices Tparsimony::characterindices(const treeT& tree, std::int32_t k) const {
  Tparsimonyindices r;
  const std::int32_t c = fulltored[k];
  if (c < 0) {
    r.ci.show = r.ri.show = Tparsimonyindex::one;
    return r;
  }
  const auto [m, s, g] = parsimonycounts(*this, tree, c);
  if (s != 0) r.ci = parsimonynumber(static_cast<double>(m) / s);
  if (ordered || (g != s && g == m)) return r;
  if (g == s && g == m) r.ri.show = Tparsimonyindex::one;
  else r.ri = parsimonynumber(static_cast<double>(g - s) / (g - m));
  return r;
}

void Tparsimony::set_node_xy(nodeP node, std::int32_t& clevel) {
  if (!node->left) {
    node->x = clevel++;
    node->y = 0;
    return;
  }
  set_node_xy(node->left, clevel);
  set_node_xy(node->right, clevel);
  const double a = node->left->x + node->left->y;
  const double d = node->right->x - node->right->y;
  node->x = (a + d) / 2;
  node->y = (a - d) / 2;
}

namespace {

// Gives every node of a copied subtree arrays of its own.
void ownparsimonyarrays(nodeP node) {
  if (!node) return;
  for (auto* a : {&node->lostate, &node->histate}) a->setlength(a->length());
  node->states.setlength(node->states.length());
  node->misschar.setlength(node->misschar.length());
  ownparsimonyarrays(node->left);
  ownparsimonyarrays(node->right);
}

void setparsimonynames(nodeP node, const QStringList& rownames) {
  if (!node->left) {
    node->leafname = rownames.value(node->taxon - 1);
    return;
  }
  setparsimonynames(node->left, rownames);
  setparsimonynames(node->right, rownames);
}

}  // namespace

treeP Tparsimony::collectiontree(std::int32_t k, const QStringList& rownames) {
  treeP copy = nullptr;
  copytree(forest->at(k - 1), copy);
  ownparsimonyarrays(copy->root);
  preparetree(*copy);
  setparsimonynames(copy->root, rownames);
  return copy;
}

}  // namespace vemra
