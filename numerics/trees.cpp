/*
 * Creates, copies and frees binary trees linked by raw pointers, and tests and fills a 4096-member
 * bit set. Copying and freeing recurse through the children, so their depth is the height of the
 * tree. Copies get their own nodes but share the per-character arrays, which a node releases when
 * it is deleted.
 */
#include "trees.h"

namespace vemra {

nodeP newnode(std::int32_t taxon, std::int32_t n) {
  auto node = new nodeT;
  node->taxon = taxon;
  const std::ptrdiff_t length = std::max<std::ptrdiff_t>(n, 0) + 1;
  node->states = Tsharedarray<TarrayWord>(length);
  node->lostate = Tsharedarray<TarrayByte>(length);
  node->histate = Tsharedarray<TarrayByte>(length);
  node->misschar = Tsharedarray<TarrayBool>(length);
  return node;
}

nodeP copysubtree(const nodeT* node) {
  // The smart pointer frees the part already built if a later allocation throws; release hands the
  // finished copy to the caller.
  Tsubtree copy(new nodeT);
  copy->states = node->states;
  copy->misschar = node->misschar;
  copy->lostate = node->lostate;
  copy->histate = node->histate;
  copy->taxa = node->taxa;
  copy->taxon = node->taxon;
  copy->evaluated = node->evaluated;
  copy->isroot = node->isroot;
  copy->deltasteps = node->deltasteps;
  copy->branchlength = node->branchlength;
  copy->contchar = node->contchar;
  copy->leafname = node->leafname;
  // Only left is tested, so a node with a left child must have a right one too.
  if (node->left) {
    copy->left = copysubtree(node->left);
    copy->left->parent = copy.get();
    copy->right = copysubtree(node->right);
    copy->right->parent = copy.get();
  }
  return copy.release();
}

void copytree(const treeT* source, treeP& destination) {
  auto tree = std::make_unique<treeT>();
  tree->length = source->length;
  tree->root = copysubtree(source->root);
  destination = tree.release();
}

void freesubtree(nodeP node) {
  if (!node) return;
  freesubtree(node->left);
  freesubtree(node->right);
  delete node;
}

void freetree(treeP tree) {
  freesubtree(tree->root);
  delete tree;
}

void freetreelist(Ttreelist*& list) {
  if (!list) return;
  for (treeP tree : *list) freetree(tree);
  delete list;
  list = nullptr;
}

bool inset16(std::int32_t value, setofbyte16 set) {
  if (value < 0 || value > 4095) return false;
  // For example, 700 is bit 188 of element 2, as 2 * 256 + 188 = 700.
  return set[static_cast<std::size_t>(value / 256)].test(static_cast<std::size_t>(value % 256));
}

void includeset16(setofbyte16& set, std::int32_t value) {
  if (value < 0 || value > 4095) return;
  set[static_cast<std::size_t>(value / 256)].set(static_cast<std::size_t>(value % 256));
}

}  // namespace vemra
