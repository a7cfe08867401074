#pragma once
// The program-wide binary tree and two fixed-size bit sets. Trees read from
// files and built by the phylogenetics windows are strictly binary: every node
// has two children or none. A tree owns every node below its root; the caller
// of newnode, copysubtree and copytree owns what they return and releases it
// with freesubtree or freetree.

#include <QList>
#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>

#include "arrays.h"

namespace vemra {

// A dynamic array with shared ownership, as the per-character arrays of a tree
// node need: copying the holder shares the storage, so an element written
// through one holder is seen by all; setlength gives the resizing holder a
// private copy; the storage goes with its last holder.
template <class V>
class Tsharedarray {
 public:
  using value_type = typename V::value_type;
  Tsharedarray() = default;  // empty, without storage
  explicit Tsharedarray(std::ptrdiff_t n) : p_(std::make_shared<V>(n)) {}

  value_type& operator[](std::ptrdiff_t i) const {
    checkindex(i, length());
    return (*p_)[i];
  }
  std::ptrdiff_t length() const { return p_ ? p_->length() : 0; }
  void setlength(std::ptrdiff_t n) {
    auto own = p_ ? std::make_shared<V>(*p_) : std::make_shared<V>();
    own->setlength(n);
    p_ = std::move(own);
  }
  // Whether both hold the same storage.
  bool sharedwith(const Tsharedarray& other) const { return p_ == other.p_; }

 private:
  std::shared_ptr<V> p_;
};

// 512-member bit set of 0..511: element v div 256 holds v at bit v mod 256.
using setofbyte2 = std::array<std::bitset<256>, 2>;
// 4096-member bit set of 0..4095, laid out the same way (512 bytes).
using setofbyte16 = std::array<std::bitset<256>, 16>;

struct nodeT;
using nodeP = nodeT*;

struct nodeT {
  nodeP left = nullptr;    // nil in a leaf
  nodeP right = nullptr;   // nil in a leaf
  nodeP parent = nullptr;  // nil at the root
  std::int32_t taxon = 0;  // a leaf's data row number (1 = first data row); 0 inside
  std::int32_t deltasteps = 0;
  setofbyte2 taxa{};       // taxon numbers of the leaves below
  // Per character 1..n: a set of states as a mask, the range of states, and
  // whether the state is missing. Shared between a node and its copies.
  Tsharedarray<TarrayWord> states;
  Tsharedarray<TarrayByte> lostate;
  Tsharedarray<TarrayByte> histate;
  double x = 0, y = 0;     // drawing position
  Tsharedarray<TarrayBool> misschar;
  bool evaluated = false;
  bool isroot = false;
  double oldestfad = 0;
  double contchar = 0;     // a continuous character at this node
  double branchlength = 0; // length of the branch above this node
  double sum = 0;          // branch lengths summed from the root
  QString leafname;        // a leaf's label as read from a tree text
};

struct treeT {
  std::int32_t length = 0;  // length in steps; 0 for a tree read from a file
  nodeP root = nullptr;
};
using treeP = treeT*;

// A collection of trees; it owns its trees.
using Ttreelist = QList<treeP>;

// A new node of the given taxon whose four per-character arrays have n + 1
// zero elements; everything else is empty or zero.
nodeP newnode(std::int32_t taxon, std::int32_t n);
// A copy of the subtree below node (pre-order). The copy shares the
// per-character arrays of the source; x, y, oldestfad and sum are zero in it.
// A node without a left child is copied as a leaf. The copy has no parent.
nodeP copysubtree(const nodeT* node);
// Stores a new copy of source in destination (whatever destination held is
// not freed).
void copytree(const treeT* source, treeP& destination);
// Releases node and every node below it (post-order); nil does nothing.
void freesubtree(nodeP node);
void freetree(treeP tree);
// Frees every tree of the list, then the list; list becomes nil.
void freetreelist(Ttreelist*& list);

// Releases a subtree held in a std::unique_ptr while it is being built.
struct Tsubtreedeleter {
  void operator()(nodeP node) const { freesubtree(node); }
};
using Tsubtree = std::unique_ptr<nodeT, Tsubtreedeleter>;

// Values outside 0..4095 are never members and cannot be added.
bool inset16(std::int32_t value, setofbyte16 set);
void includeset16(setofbyte16& set, std::int32_t value);

}  // namespace vemra
