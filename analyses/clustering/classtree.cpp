#include "classtree.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <numerics/random.h>
#include <numerics/truncate.h>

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
  return data;
}

void Tclasstree::droprowlists() {
  for (nodetype& n : nodes) std::vector<std::int32_t>().swap(n.rowlist);
}

namespace {

// The Gini impurity of a side with n rows, counts[g] of them in group g:
// the sum over g of p_g (1 - p_g), p_g = counts[g] / n; 0 for an empty side.
double treegini(const std::vector<std::int32_t>& counts, std::int32_t n, std::int32_t G) {
  if (n == 0) return 0.0;
  double s = 0.0;
  for (std::int32_t g = 1; g <= G; ++g) {
    const double p = static_cast<double>(counts[g]) / n;
    s += p * (1.0 - p);
  }
  return s;
}

// A candidate cutoff: a known value and its position in the node's list.
struct Ttreecandidate {
  double value;
  std::int32_t pos;
};

// The best test of a node: variable, cutoff, and the Gini impurities of its
// two sides over the rows with a known value.
struct Ttreesplit {
  std::int32_t featurenum = 0;
  double cutoff = 0.0;
  double score = 2147483647.0;
  double leftgini = 0.0, rightgini = 0.0;
};

// Grows one tree: the split search with its working arrays, reused from node
// to node.
class Ttreegrower {
 public:
  Ttreegrower(const Ttreedata& data, const Tgrowoptions& options, std::int32_t N)
      : data_(data), options_(options), N_(N), total_(data.G + 1), left_(data.G + 1), right_(data.G + 1) {
    for (std::int32_t f = 1; f <= data.d; ++f) variables_.push_back(f);
    if (options.m > 0 && data.d > 1) draws_.setlength(data.d);
  }

  // Chooses the test of node i at depth (1 for the root), sets its class
  // figures and makes its children; the children to be split further are
  // pushed on the stack with their depth, the left one on top.
  void findsplit(Tclasstree& tree, std::int32_t i, std::int32_t depth,
                 std::vector<std::pair<std::int32_t, std::int32_t>>& stack);

 private:
  void choosevariables();
  void searchvariable(const std::vector<std::int32_t>& rows, std::int32_t f, Ttreesplit& best);
  void classfigures(nodetype& node);

  const Ttreedata& data_;
  const Tgrowoptions& options_;
  const std::int32_t N_;
  std::vector<std::int32_t> variables_;  // p[0..d-1]: the order in which variables are tried
  TarrayD draws_;
  std::vector<Ttreecandidate> candidates_;
  std::vector<std::int32_t> total_, left_, right_;  // group counts of the known rows and of each side
  std::vector<std::int32_t> leftrows_, rightrows_, missingrows_;
};

// A fresh random order of 1..d, its d - 1 uniforms drawn in one go.
void Ttreegrower::choosevariables() {
  if (options_.m <= 0) return;
  const std::int32_t d = data_.d;
  for (std::int32_t f = 1; f <= d; ++f) variables_[f - 1] = f;
  if (d < 2) return;
  randomuniforms(d - 1, draws_);
  std::int32_t draw = 0;
  for (std::int32_t v = d; v >= 2; --v) {
    const std::int64_t k = truncate(draws_[++draw] * v) + 1;
    std::swap(variables_[k - 1], variables_[v - 1]);
  }
}

// Scores every known value of variable f among the node's rows as a cutoff.
// Equal values give equal sides, so the rows are sorted by value once and
// each distinct value is scored from the running group counts: the score is
// the same number, from the same counts by the same formula, as scoring each
// row's value against all rows. Among equal scores the row that comes first
// in the node's list wins, and best changes only for a strictly smaller score.
void Ttreegrower::searchvariable(const std::vector<std::int32_t>& rows, std::int32_t f, Ttreesplit& best) {
  const std::int32_t G = data_.G;
  candidates_.clear();
  std::fill(total_.begin(), total_.end(), 0);
  std::int32_t K = 0;
  std::int32_t firstnan = -1;  // a value that is not a number is never <= a cutoff
  for (std::int32_t pos = 0; pos < static_cast<std::int32_t>(rows.size()); ++pos) {
    const double v = data_.value(f, rows[pos]);
    if (v == missingvalue) continue;
    ++K;
    ++total_[data_.group[rows[pos]]];
    if (std::isnan(v)) {
      if (firstnan < 0) firstnan = pos;
    } else {
      candidates_.push_back({v, pos});
    }
  }
  if (K == 0) return;
  // Value, then list position: a strict total order, so the result does not
  // depend on how the sort treats ties.
  std::sort(candidates_.begin(), candidates_.end(), [](const Ttreecandidate& a, const Ttreecandidate& b) {
    return a.value < b.value || (a.value == b.value && a.pos < b.pos);
  });

  bool found = false;
  std::int32_t bestpos = 0;
  auto consider = [&](std::int32_t l, std::int32_t pos, double cutoff) {
    for (std::int32_t g = 1; g <= G; ++g) right_[g] = total_[g] - left_[g];
    const std::int32_t r = K - l;
    const double leftgini = treegini(left_, l, G);
    const double rightgini = treegini(right_, r, G);
    const double score = static_cast<double>(l) / K * leftgini + static_cast<double>(r) / K * rightgini;
    if (score < best.score || (found && score == best.score && pos < bestpos)) {
      found = true;
      bestpos = pos;
      best = {f, cutoff, score, leftgini, rightgini};
    }
  };
  std::fill(left_.begin(), left_.end(), 0);
  const std::int32_t n = static_cast<std::int32_t>(candidates_.size());
  for (std::int32_t i = 0; i < n;) {
    std::int32_t j = i;
    for (; j < n && candidates_[j].value == candidates_[i].value; ++j) ++left_[data_.group[rows[candidates_[j].pos]]];
    consider(j, candidates_[i].pos, candidates_[i].value);
    i = j;
  }
  if (firstnan >= 0) {
    std::fill(left_.begin(), left_.end(), 0);
    consider(0, firstnan, std::nan(""));
  }
}

// The majority group of the node's rows (the lower number on a tie), its
// share, and R = (n_t / N) (n_t - majority) / n_t.
void Ttreegrower::classfigures(nodetype& node) {
  std::fill(total_.begin(), total_.end(), 0);
  for (const std::int32_t row : node.rowlist) ++total_[data_.group[row]];
  std::int32_t clas = 0, most = 0;
  for (std::int32_t g = 1; g <= data_.G; ++g)
    if (total_[g] > most) {
      most = total_[g];
      clas = g;
    }
  const auto nt = static_cast<double>(node.rowlist.size());
  node.clas = clas;
  node.classprob = most / nt;
  node.R = nt / N_ * ((nt - most) / nt);
}

// Whether a side's rows hold no two different row numbers (fewer than two,
// or copies of one row, as a bootstrap sample can have).
bool treeunsplittable(const std::vector<std::int32_t>& rows) {
  for (const std::int32_t row : rows)
    if (row != rows.front()) return false;
  return true;
}

void Ttreegrower::findsplit(Tclasstree& tree, std::int32_t i, std::int32_t depth,
                            std::vector<std::pair<std::int32_t, std::int32_t>>& stack) {
  choosevariables();
  const std::int32_t tried = options_.m > 0 ? std::min(options_.m, data_.d) : data_.d;
  Ttreesplit best;
  for (std::int32_t k = 0; k < tried; ++k) searchvariable(tree.nodes[i].rowlist, variables_[k], best);
  classfigures(tree.nodes[i]);
  if (best.featurenum == 0) return;  // no known value to test: a leaf
  nodetype& node = tree.nodes[i];
  node.featurenum = best.featurenum;
  node.cutoff = best.cutoff;

  leftrows_.clear();
  rightrows_.clear();
  missingrows_.clear();
  for (const std::int32_t row : node.rowlist) {
    const double v = data_.value(node.featurenum, row);
    if (v == missingvalue)
      missingrows_.push_back(row);
    else
      (v <= node.cutoff ? leftrows_ : rightrows_).push_back(row);
  }
  const bool leftstuck = treeunsplittable(leftrows_);
  const bool rightstuck = treeunsplittable(rightrows_);
  std::vector<std::int32_t>& missingside = leftrows_.size() < rightrows_.size() ? rightrows_ : leftrows_;
  missingside.insert(missingside.end(), missingrows_.begin(), missingrows_.end());
  // A split that leaves a side empty is undone at once, as cleaning the
  // tree would: the node stays a leaf with its test and figures.
  if (leftrows_.empty() || rightrows_.empty()) return;

  const auto child = [&](std::vector<std::int32_t>& rows) {
    nodetype c;
    c.parent = i;
    c.rowlist = rows;
    c.rowcount = static_cast<std::int32_t>(rows.size());
    tree.nodes.push_back(std::move(c));
    return static_cast<std::int32_t>(tree.nodes.size()) - 1;
  };
  const std::int32_t l = child(leftrows_);
  const std::int32_t r = child(rightrows_);
  tree.nodes[i].left = l;
  tree.nodes[i].right = r;
  const bool deeper = depth < options_.maxdepth;
  const bool growleft = tree.nodes[l].rowcount >= options_.min_samples_split && best.leftgini > 0.0 && !leftstuck && deeper;
  const bool growright =
      tree.nodes[r].rowcount >= options_.min_samples_split && best.rightgini > 0.0 && !rightstuck && deeper;
  if (growright)
    stack.emplace_back(r, depth + 1);
  else
    classfigures(tree.nodes[r]);
  if (growleft)
    stack.emplace_back(l, depth + 1);
  else
    classfigures(tree.nodes[l]);
}

}  // namespace

Tclasstree growtree(const Ttreedata& data, std::vector<std::int32_t> rowlist, std::int32_t N,
                    const Tgrowoptions& options) {
  Tclasstree tree;
  nodetype root;
  root.rowcount = static_cast<std::int32_t>(rowlist.size());
  root.rowlist = std::move(rowlist);
  tree.nodes.push_back(std::move(root));
  Ttreegrower grower(data, options, N);
  std::vector<std::pair<std::int32_t, std::int32_t>> stack{{0, 1}};
  while (!stack.empty()) {
    const auto [i, depth] = stack.back();
    stack.pop_back();
    grower.findsplit(tree, i, depth, stack);
  }
  return tree;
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
    double minalpha = 2147483647.0;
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
