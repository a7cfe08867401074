/*
 * Computes contrasts by repeatedly merging a pair of sister leaves into their parent until only
 * the root is left. The tree is first checked against the data rows, then copied into index arrays
 * so that merging leaves the caller's tree untouched. One pass over the arrays records the merge
 * steps with their branch lengths, and each data column then replays those steps on its own
 * values.
 */
#include "contrasts.h"

#include <cmath>
#include <limits>
#include <vector>

namespace vemra {

namespace {

// The tree as arrays by node number (the root is node 0), children -1 in a
// leaf; the contrasts turn merged parents into leaves.
struct Tcontrastnodes {
  std::vector<std::int32_t> left, right, taxon;
  std::vector<double> length;

  // Appends n and its subtree in preorder, which makes the root node 0. The children are linked by
  // index after both recursive calls, since the vectors may reallocate while they grow.
  std::int32_t add(const nodeT* n) {
    const auto k = static_cast<std::int32_t>(left.size());
    left.push_back(-1), right.push_back(-1), taxon.push_back(n->taxon), length.push_back(n->branchlength);
    if (n->left && n->right) {
      const std::int32_t l = add(n->left);
      const std::int32_t r = add(n->right);
      left[k] = l, right[k] = r;
    }
    return k;
  }
  bool leaf(std::int32_t k) const { return left[k] < 0; }

  // The last pair of sister leaves that the search records (their parent).
  void findadjacent(std::int32_t k, std::int32_t& found) const {
    if (leaf(k)) return;
    if (leaf(left[k]) && leaf(right[k])) {
      found = k;
    } else if (found < 0) {
      // The right child is visited even after the left subtree gave a pair, and replaces it if its
      // own children are both leaves: in ((1,2),(3,4)) the pair 3,4 is merged first.
      findadjacent(left[k], found);
      findadjacent(right[k], found);
    }
  }
};

struct Tcontraststep {
  std::int32_t i, j, p;  // left leaf, right leaf, parent
  double vi, vj;         // their branch lengths at that moment
};

}  // namespace

std::int32_t numtaxa(const nodeT* node) {
  if (!node) return 0;
  if (!node->left) return 1;
  return numtaxa(node->left) + numtaxa(node->right);
}

bool taxamatchrows(const nodeT* root, std::int32_t M) {
  std::vector<char> seen(static_cast<std::size_t>(std::max(M, 0)) + 1, 0);
  std::int32_t leaves = 0;
  bool ok = true;
  std::vector<const nodeT*> stack{root};
  while (!stack.empty() && ok) {
    const nodeT* n = stack.back();
    stack.pop_back();
    if (n->left && n->right) {
      stack.push_back(n->right);
      stack.push_back(n->left);
      continue;
    }
    ++leaves;
    ok = n->taxon >= 1 && n->taxon <= M && !seen[n->taxon];
    if (ok) seen[n->taxon] = 1;
  }
  return ok && leaves == M;
}

QString independentcontrasts(const treeT& tree, const TarrayDD& data, std::int32_t M, std::int32_t N,
                             Tcontrasts& result) {
  if (!tree.root || !taxamatchrows(tree.root, M))
    return QStringLiteral("Number of data rows does not match number of taxa in tree");
  for (std::int32_t r = 1; r <= M; ++r)
    for (std::int32_t c = 1; c <= N; ++c)
      if (ismissing(data[r][c])) return QStringLiteral("Missing values not supported");

  // The order of the pairs and the branch lengths depend on the tree alone.
  Tcontrastnodes t;
  t.add(tree.root);
  std::vector<Tcontraststep> steps;
  // Each merge removes one leaf, so M leaves take M - 1 steps and a pair exists at each of them.
  for (std::int32_t k = 1; k < M; ++k) {
    std::int32_t p = -1;
    t.findadjacent(0, p);
    const std::int32_t i = t.left[p], j = t.right[p];
    const double vi = t.length[i], vj = t.length[j];
    steps.push_back({i, j, p, vi, vj});
    // Lengths 1 and 3 add 3/4 to the parent's branch; the test avoids 0/0 when both are 0.
    if (vi + vj != 0) t.length[p] += vi * vj / (vi + vj);
    t.left[p] = t.right[p] = -1;
  }

  result.count = M - 1;
  result.values = TarrayDD(M, N + 1);
  std::vector<double> x(t.left.size());
  for (std::int32_t c = 1; c <= N; ++c) {
    // An inner node may get a value here too, but its own merge overwrites it before a later step
    // reads it.
    for (std::size_t k = 0; k < x.size(); ++k)
      if (t.taxon[k] >= 1 && t.taxon[k] <= M) x[k] = data[t.taxon[k]][c];
    for (std::int32_t k = 1; k < M; ++k) {
      const Tcontraststep& s = steps[k - 1];
      const double xi = x[s.i], xj = x[s.j];
      if (s.vi == 0 && s.vj == 0) {
        result.values[k][c] = std::numeric_limits<double>::quiet_NaN();
        x[s.p] = (xi + xj) / 2;
        continue;
      }
      // With values 4 and 2 on branches 1 and 3 the contrast is 2 / sqrt(4) = 1, and the parent
      // gets (4 + 2/3) / (1 + 1/3) = 3.5.
      result.values[k][c] = (xi - xj) / std::sqrt(s.vi + s.vj);
      if (s.vi == 0)
        x[s.p] = xi;
      else if (s.vj == 0)
        x[s.p] = xj;
      else
        x[s.p] = (xi / s.vi + xj / s.vj) / (1 / s.vi + 1 / s.vj);
    }
  }
  return QString();
}

}  // namespace vemra
