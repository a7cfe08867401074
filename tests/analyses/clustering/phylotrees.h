#pragma once
// Trees of the tree collection written as Newick literals in the tests:
// "((1:1,2:1):1,3:1)" gives leaves of taxon 1, 2 and 3 with their branch
// lengths (0 where none is written); inner nodes have two children.

#include <QString>

#include <numerics/trees.h>

namespace vemra::test {

class Tnewickreader {
 public:
  explicit Tnewickreader(const char* text) : s_(QString::fromLatin1(text)) {}

  nodeP node(nodeP parent) {
    auto* n = new nodeT;
    n->parent = parent;
    if (s_[pos_] == QLatin1Char('(')) {
      ++pos_;
      n->left = node(n);
      ++pos_;  // ","
      n->right = node(n);
      ++pos_;  // ")"
    } else {
      n->taxon = number().toInt();
      n->leafname = QString::number(n->taxon);
    }
    if (pos_ < s_.size() && s_[pos_] == QLatin1Char(':')) {
      ++pos_;
      n->branchlength = number().toDouble();
    }
    return n;
  }

 private:
  QString number() {
    const qsizetype start = pos_;
    while (pos_ < s_.size() && !QStringView(u",():").contains(s_[pos_])) ++pos_;
    return s_.mid(start, pos_ - start);
  }
  QString s_;
  qsizetype pos_ = 0;
};

// A new tree of the literal; the caller frees it (freetree), or hands it to
// the collection.
inline treeP newicktree(const char* text) { return new treeT{0, Tnewickreader(text).node(nullptr)}; }

}  // namespace vemra::test
