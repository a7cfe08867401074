// Groups of kept trees (the taxa below an inner node, the root taxon left
// out), the strict and majority consensus built on the first kept tree, and
// the bootstrap over the included characters with its support values.
#include "parsimony.h"

#include <numerics/runtimerandom.h>

namespace vemra {

void freepnode(pnodeP node) {
  if (!node) return;
  for (pnodeP child : node->children) freepnode(child);
  delete node;
}

std::size_t Tsetofbyte2hash::operator()(const setofbyte2& s) const {
  const std::hash<std::bitset<256>> half;
  return half(s[0]) * 1000003u ^ half(s[1]);
}

bool Tparsimony::groupintree(const nodeT* part, const setofbyte2& group) {
  if (!part->left) return false;
  if (part->taxa == group) return true;
  return groupintree(part->left, group) || groupintree(part->right, group);
}

std::int32_t Tparsimony::inalltrees(const setofbyte2& group) const {
  std::int32_t n = 0;
  for (const treeT* tree : *forest) n += groupintree(tree->root->right, group);
  return n;
}

pnodeP Tparsimony::copycnode(const nodeT* node) {
  auto copy = new pnodeT;
  copy->taxa = node->taxa;
  copy->taxon = static_cast<std::uint8_t>(node->taxon);
  copy->x = node->x;
  copy->y = node->y;
  if (node->left)
    for (const nodeT* child : {node->left, node->right}) {
      pnodeP c = copycnode(child);
      c->parent = copy;
      copy->children.append(c);
    }
  return copy;
}

void Tparsimony::strictconsensus(bool strict) {
  freepnode(ctree);
  ctree = nullptr;
  if (!forest || forest->isEmpty()) return;
  ctree = copycnode(forest->first()->root);
  constraverse(ctree->children[1], static_cast<std::int32_t>(forest->size()), strict);
}

// Bottom up: a group found in fewer kept trees than the rule asks for is
// collapsed; its first child takes its place in the parent's list and the
// others follow at the end of that list.
void Tparsimony::constraverse(pnodeP node, std::int32_t F, bool strict) {
  const QList<pnodeP> children = node->children;
  for (pnodeP child : children) constraverse(child, F, strict);
  if (node->children.isEmpty()) return;
  const std::int32_t n = inalltrees(node->taxa);
  if (strict ? n == F : n > F / 2) return;
  pnodeP parent = node->parent;
  parent->children[parent->children.indexOf(node)] = node->children[0];
  node->children[0]->parent = parent;
  for (qsizetype i = 1; i < node->children.size(); ++i) {
    parent->children.append(node->children[i]);
    node->children[i]->parent = parent;
  }
  node->children.clear();
  delete node;
}

void Tparsimony::releasebootstrap() {
  allbootlist.clear();
  bootindex_.clear();
  bootgrouplist.clear();
}

// Replicates: the included characters drawn with replacement by the runtime
// generator, the chosen search rerun, and the groups in more than half of
// the replicate's kept trees tallied in allbootlist. redarr (with the bound
// of the branch-and-bound search) is restored afterwards.
void Tparsimony::bootstrap(Tparsimonymethod method) {
  releasebootstrap();
  const TarrayII saved = redarr;
  for (std::int32_t j = 1; j <= numbootrep; ++j) {
    bootgrouplist.clear();
    label(Tparsimonylabel::bootstrap, j);
    runsearch_ = j - 1;
    advance(0);
    checkstop();
    randomsample(saved);
    shortest = 2147483647;
    forest = new Ttreelist;
    runsearch(method);
    bootconsensus();
    update_allbootlist();
    releaseforest();
    bootgrouplist.clear();
    numshortest = 0;
  }
  redarr = saved;
  fillallstates();
}

// Column c of redarr becomes column r + 1 of the saved matrix, r a draw below
// Nred, for c = 1..Nred in order. The branch-and-bound bound is that of the
// resampled matrix.
void Tparsimony::randomsample(const TarrayII& saved) {
  for (std::int32_t c = 1; c <= Nred; ++c) {
    const std::int32_t r = runtimerandom(Nred) + 1;
    for (std::int32_t i = 1; i <= M; ++i) redarr[i][c] = saved[i][r];
  }
  fillallstates();
}

// Each group is looked for in every kept tree, so that with thousands of
// kept trees this takes long: each count checks for a stop.
void Tparsimony::bootconsensus() {
  for (treeP tree : *forest) set_taxasets(tree->root);
  for (const treeT* tree : *forest) boottraverse(tree->root->right);
}

void Tparsimony::boottraverse(const nodeT* node) {
  if (!node->left) return;
  if (!bootgrouplist.contains(node->taxa)) {
    checkstop();
    if (inalltrees(node->taxa) > forest->size() / 2) bootgrouplist.append(node->taxa);
  }
  boottraverse(node->left);
  boottraverse(node->right);
}

void Tparsimony::update_allbootlist() {
  for (const setofbyte2& group : bootgrouplist) {
    const auto [at, added] = bootindex_.try_emplace(group, allbootlist.size());
    if (added) allbootlist.push_back({group, 1});
    else ++allbootlist[at->second].count;
  }
}

std::int32_t Tparsimony::bootval(const nodeT* node) const {
  const auto at = bootindex_.find(node->taxa);
  if (at == bootindex_.end() || numbootrep <= 0) return 0;
  const std::int64_t k = allbootlist[at->second].count;
  return static_cast<std::int32_t>((200 * k + numbootrep) / (2 * static_cast<std::int64_t>(numbootrep)));
}

}  // namespace vemra
