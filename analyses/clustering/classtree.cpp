#include "classtree.h"

#include <algorithm>
#include <cmath>


namespace vemra {

Ttreedata treedata(const Tmyarray& a) {
  Ttreedata data;
  data.rows = a.numrows;
  data.d = a.numcolumns;
  data.G = a.numgroups1;
  data.values.resize(static_cast<std::size_t>(a.numrows) * static_cast<std::size_t>(a.numcolumns));
  std::size_t k = 0;
  for (std::int32_t f = 1; f <= a.numcolumns; ++f)
    for (std::int32_t r = 1; r <= a.numrows; ++r) data.values[k++] = a.arr[r][f];
  data.group.assign(static_cast<std::size_t>(a.numrows) + 1, 0);
  for (std::int32_t r = 1; r <= a.numrows; ++r) data.group[r] = a.group1nums[r];
  // Each variable's known values in increasing order, not-a-number last, a
  // row before a later one with the same value: a strict total order.
  data.ranks.assign(data.values.size(), -1);
  data.nanrank.assign(static_cast<std::size_t>(data.d) + 1, 0);
  data.orderstart.push_back(0);
  for (std::int32_t f = 1; f <= data.d; ++f) {
    const auto first = static_cast<std::ptrdiff_t>(data.order.size());
    for (std::int32_t r = 1; r <= data.rows; ++r)
      if (data.value(f, r) != missingvalue) data.order.push_back(r);
    std::sort(data.order.begin() + first, data.order.end(), [&](std::int32_t r1, std::int32_t r2) {
      const double v1 = data.value(f, r1), v2 = data.value(f, r2);
      if (std::isnan(v1) != std::isnan(v2)) return std::isnan(v2);
      if (!std::isnan(v1) && v1 != v2) return v1 < v2;
      return r1 < r2;
    });
    data.orderstart.push_back(static_cast<std::int32_t>(data.order.size()));
    std::int32_t rank = -1;  // values that are not numbers come last
    for (auto k = first; k < static_cast<std::ptrdiff_t>(data.order.size()); ++k) {
      const double v = data.value(f, data.order[k]);
      if (!std::isnan(v) && (k == first || v != data.value(f, data.order[k - 1]))) ++rank;
      data.ranks[data.at(f, data.order[k])] = std::isnan(v) ? rank + 1 : rank;
    }
    data.nanrank[f] = rank + 1;
  }
  return data;
}

void Tclasstree::droprowlists() {
  for (nodetype& n : nodes) std::vector<std::int32_t>().swap(n.rowlist);
}

std::vector<std::int32_t> preorder(const Tclasstree& tree) {
  std::vector<std::int32_t> order;
  std::vector<std::int32_t> stack{0};
  while (!stack.empty()) {
    const std::int32_t i = stack.back();
    stack.pop_back();
    order.push_back(i);
    const nodetype& n = tree.nodes[i];
    if (n.isleaf()) continue;
    stack.push_back(n.right);
    stack.push_back(n.left);
  }
  return order;
}

namespace {

// Bottom up: a leaf has NT = 1, RT = R, alpha = 0; an inner node sums NT and
// RT over its children and has alpha = (R - RT) / (NT - 1). Children come
// after their parent in the node list, so walking it backwards is bottom up.
void calcprune(Tclasstree& tree) {
  for (auto i = static_cast<std::int64_t>(tree.nodes.size()) - 1; i >= 0; --i) {
    nodetype& n = tree.nodes[i];
    if (n.isleaf()) {
      n.NT = 1;
      n.RT = n.R;
      n.alpha = 0.0;
    } else {
      const nodetype& l = tree.nodes[n.left];
      const nodetype& r = tree.nodes[n.right];
      n.NT = l.NT + r.NT;
      n.RT = l.RT + r.RT;
      n.alpha = (n.R - n.RT) / (n.NT - 1);
    }
  }
}

}  // namespace

void prunetree(Tclasstree& tree, double alpha) {
  for (;;) {
    calcprune(tree);
    double minalpha = HUGE_VAL;
    std::int32_t prune = -1;
    for (const std::int32_t i : preorder(tree))
      if (!tree.nodes[i].isleaf() && tree.nodes[i].alpha < minalpha) {
        minalpha = tree.nodes[i].alpha;
        prune = i;
      }
    if (!(alpha > minalpha) || prune <= 0) return;
    // The pruned subtrees stay in the list, out of reach.
    tree.nodes[prune].left = tree.nodes[prune].right = -1;
  }
}

Tclassprob classify(const Tclasstree& tree, const Ttreedata& data, std::int32_t r) {
  std::int32_t i = 0;
  while (!tree.nodes[i].isleaf()) {
    const nodetype& n = tree.nodes[i];
    const double v = data.value(n.featurenum, r);
    if (v != missingvalue)
      i = v <= n.cutoff ? n.left : n.right;
    else
      i = tree.nodes[n.left].rowcount >= tree.nodes[n.right].rowcount ? n.left : n.right;
  }
  return {tree.nodes[i].clas, tree.nodes[i].classprob};
}

}  // namespace vemra
