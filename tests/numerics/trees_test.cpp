/*
 * Checks tree nodes built by hand, deep copies of them, their release, and a bit set for the
 * values 0 to 4095. Copying makes new nodes with their own links but lets both trees refer to the
 * same character arrays, so the tests write through one tree and read through the other. Nodes are
 * raw pointers, and each test frees what it builds.
 */
#include <gtest/gtest.h>

#include <numerics/trees.h>

namespace vemra {
namespace {

// ((1,2),3) with the given per-character count.
nodeP smalltree(int n) {
  // Inner nodes carry taxon 0. A count of n gives arrays of n + 1 elements, so characters run from
  // 1 to n.
  nodeP root = newnode(0, n);
  root->left = newnode(0, n);
  root->left->parent = root;
  root->right = newnode(3, n);
  root->right->parent = root;
  for (int taxon : {1, 2}) {
    nodeP leaf = newnode(taxon, n);
    leaf->parent = root->left;
    (taxon == 1 ? root->left->left : root->left->right) = leaf;
  }
  return root;
}

TEST(Trees, NewNode) {
  nodeP node = newnode(5, 0);
  EXPECT_EQ(node->taxon, 5);
  EXPECT_FALSE(node->left || node->right || node->parent);
  EXPECT_EQ(node->states.length(), 1);
  EXPECT_EQ(node->lostate.length(), 1);
  EXPECT_EQ(node->histate.length(), 1);
  EXPECT_EQ(node->misschar.length(), 1);
  EXPECT_EQ(node->branchlength, 0.0);
  EXPECT_TRUE(node->leafname.isEmpty());
  freesubtree(node);
}

TEST(Trees, CopiesShareCharacterArraysUntilResized) {
  // The treeT itself is a local, so the end of the test releases only its nodes, with freesubtree;
  // the copy is a treeT of its own and goes through freetree.
  treeT source{7, smalltree(3)};
  source.root->states[1] = 4;
  source.root->x = 2.5;
  source.root->sum = 1.5;
  source.root->left->left->leafname = QStringLiteral("A");
  source.root->left->branchlength = 0.25;
  treeP copy = nullptr;
  copytree(&source, copy);

  EXPECT_EQ(copy->length, 7);
  EXPECT_EQ(copy->root->parent, nullptr);
  EXPECT_EQ(copy->root->left->left->parent, copy->root->left);
  EXPECT_EQ(copy->root->left->left->leafname, "A");
  EXPECT_EQ(copy->root->right->taxon, 3);
  EXPECT_EQ(copy->root->left->branchlength, 0.25);
  EXPECT_EQ(copy->root->x, 0.0);  // drawing positions and sums are not copied
  EXPECT_EQ(copy->root->sum, 0.0);

  // Writing through the copy shows in the source ...
  EXPECT_EQ(copy->root->states[1], 4u);
  copy->root->states[2] = 9;
  EXPECT_EQ(source.root->states[2], 9u);
  // ... until the copy resizes its array.
  copy->root->states.setlength(10);
  // The resize kept the old values but detached the array, so this write no longer reaches the
  // source, which still holds 9 and its length of 3 + 1.
  copy->root->states[2] = 1;
  EXPECT_EQ(source.root->states[2], 9u);
  EXPECT_EQ(source.root->states.length(), 4);
  EXPECT_EQ(copy->root->states[1], 4u);

  // Freeing the copy leaves the source's arrays intact.
  EXPECT_TRUE(source.root->misschar.sharedwith(copy->root->misschar));
  // Unlike states, misschar was never resized in the copy, so it is still shared at this moment.
  freetree(copy);
  source.root->misschar[3] = true;
  EXPECT_TRUE(source.root->misschar[3]);
  freesubtree(source.root);
}

TEST(Trees, CopyOfALeafAndFreeingLists) {
  nodeP leaf = newnode(2, 1);
  leaf->parent = leaf;  // any parent: the copy has none
  nodeP copy = copysubtree(leaf);
  EXPECT_FALSE(copy->left || copy->right || copy->parent);
  EXPECT_EQ(copy->taxon, 2);
  freesubtree(copy);
  freesubtree(leaf);
  freesubtree(nullptr);

  auto* list = new Ttreelist;
  freetreelist(list);
  EXPECT_EQ(list, nullptr);
  // The second tree has no characters, so its arrays hold just element 0.
  list = new Ttreelist{new treeT{0, smalltree(2)}, new treeT{0, smalltree(0)}};
  freetreelist(list);
  EXPECT_EQ(list, nullptr);
  // The list is null by now, so a repeated call must be harmless.
  freetreelist(list);
}

TEST(Trees, BitSets) {
  setofbyte16 set{};
  struct Tcase {
    int value, element, bit;
  };
  // The element is value div 256 and the bit the remainder: 4095 = 15 * 256 + 255.
  for (const Tcase& c : {Tcase{0, 0, 0}, {255, 0, 255}, {256, 1, 0}, {4095, 15, 255}}) {
    EXPECT_FALSE(inset16(c.value, set));
    includeset16(set, c.value);
    EXPECT_TRUE(inset16(c.value, set));
    EXPECT_TRUE(set[c.element].test(c.bit)) << c.value;
  }
  EXPECT_EQ(set[0].count() + set[1].count() + set[15].count(), 4u);
  // 4096 would need element 16, one past the last.
  includeset16(set, 4096);
  includeset16(set, -1);
  EXPECT_FALSE(inset16(4096, set));
  EXPECT_FALSE(inset16(-1, set));
  EXPECT_EQ(sizeof(setofbyte16), 512u);
}

}  // namespace
}  // namespace vemra
