#include <algorithm>
#include <cmath>
#include <utility>

#include <numerics/random.h>
#include <numerics/truncate.h>

#include "classtree.h"

namespace vemra {

// The grower's working records below live outside the file-local namespace,
// since the grower holds them.

// A known value of a variable, by its rank among the variable's distinct
// values, and the position in the node's list of the row that has it.
struct Ttreeentry {
  std::int32_t rank;
  std::int32_t pos;
};

// A node's known values of every variable in increasing order, not-a-number
// last: variable f's at [start[f - 1], start[f]). Children get theirs by
// filtering their parent's, which keeps the order. The entries are kept at
// the largest size they have had, so that reusing them writes no zeros.
struct Tsortedvalues {
  std::vector<Ttreeentry> entries;
  std::vector<std::int32_t> start;

  Ttreeentry* room(std::size_t n) {
    if (entries.size() < n) entries.resize(n);
    return entries.data();
  }
};

// A node still to be split, with its depth (1 for the root).
struct Tpendingnode {
  std::int32_t node;
  std::int32_t depth;
  Tsortedvalues sorted;
};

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

// The best test of a node: variable, cutoff, and the Gini impurities of its
// two sides over the rows with a known value.
struct Ttreesplit {
  std::int32_t featurenum = 0;
  double cutoff = 0.0;
  double score = HUGE_VAL;
  double leftgini = 0.0, rightgini = 0.0;
};

// Whether a side's rows hold no two different row numbers (fewer than two,
// or copies of one row, as a bootstrap sample can have).
bool treeunsplittable(const std::vector<std::int32_t>& rows) {
  for (const std::int32_t row : rows)
    if (row != rows.front()) return false;
  return true;
}

}  // namespace

// The split search with its working arrays, reused from node to node and
// from tree to tree.
class Ttreegrower::Twork {
 public:
  Twork(const Ttreedata& data, const Tgrowoptions& options)
      : data_(data), options_(options), total_(data.G + 1), left_(data.G + 1), right_(data.G + 1) {
    for (std::int32_t f = 1; f <= data.d; ++f) variables_.push_back(f);
    if (options.m > 0 && data.d > 1) draws_.setlength(data.d);
  }

  std::int32_t N = 0;  // the training rows of the tree being grown

  // The root's sorted values from the data's order of the rows.
  Tsortedvalues rootvalues(const std::vector<std::int32_t>& rowlist);
  // Chooses the test of a node, sets its class figures and makes its
  // children; the children to be split further go on the stack, the left
  // one on top.
  void findsplit(Tclasstree& tree, Tpendingnode& pending, std::vector<Tpendingnode>& stack);
  // Takes back the sorted values of a node that has been split.
  void recycle(Tsortedvalues&& sorted) { spare_.push_back(std::move(sorted)); }

 private:
  void choosevariables();
  void searchvariable(const std::vector<std::int32_t>& rows, const Tsortedvalues& sorted, std::int32_t f,
                      Ttreesplit& best);
  void classfigures(nodetype& node);
  void childvalues(const Tsortedvalues& parent, Tsortedvalues* left, Tsortedvalues* right);
  Tsortedvalues sparevalues();

  const Ttreedata& data_;
  const Tgrowoptions options_;
  std::vector<std::int32_t> variables_;  // p[0..d-1]: the order in which variables are tried
  TarrayD draws_;
  std::vector<std::int32_t> total_, left_, right_;  // group counts of the known rows and of each side
  std::vector<std::int32_t> groupat_;               // the group of each position of the node's list
  std::vector<char> sideat_;                        // where each position goes: 'l' or 'r'
  std::vector<std::int32_t> childpos_;              // and its position in that child's list
  std::vector<Tsortedvalues> spare_;                // of nodes done with, for the next children
  Tsortedvalues scrap_;                             // the values of a child not split further
  std::vector<std::int32_t> firstpos_, nextpos_;    // the positions of each row in the root's list
};

Tsortedvalues Ttreegrower::Twork::sparevalues() {
  if (spare_.empty()) return {};
  Tsortedvalues s = std::move(spare_.back());
  spare_.pop_back();
  return s;
}

Tsortedvalues Ttreegrower::Twork::rootvalues(const std::vector<std::int32_t>& rowlist) {
  // The positions of each row in the list, in increasing order.
  firstpos_.assign(static_cast<std::size_t>(data_.rows) + 1, -1);
  nextpos_.assign(rowlist.size(), -1);
  for (auto pos = static_cast<std::int32_t>(rowlist.size()) - 1; pos >= 0; --pos) {
    nextpos_[pos] = firstpos_[rowlist[pos]];
    firstpos_[rowlist[pos]] = pos;
  }
  Tsortedvalues sorted = sparevalues();
  Ttreeentry* e = sorted.room(rowlist.size() * static_cast<std::size_t>(data_.d));
  std::int32_t n = 0;
  sorted.start.assign(1, 0);
  for (std::int32_t f = 1; f <= data_.d; ++f) {
    for (std::int32_t k = data_.orderstart[f - 1]; k < data_.orderstart[f]; ++k) {
      const std::int32_t row = data_.order[k];
      for (std::int32_t pos = firstpos_[row]; pos >= 0; pos = nextpos_[pos]) e[n++] = {data_.rank(f, row), pos};
    }
    sorted.start.push_back(n);
  }
  return sorted;
}

// A fresh random order of 1..d, its d - 1 uniforms drawn in one go.
void Ttreegrower::Twork::choosevariables() {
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
// Equal values give equal sides, so each distinct value is scored once from
// the running group counts over the sorted values: the score is the same
// number, from the same counts by the same formula, as scoring each row's
// value against all rows. Among equal scores the value whose first row comes
// first in the node's list wins, and best changes only for a strictly
// smaller score. A value that is not a number is never <= a cutoff: as a
// cutoff it leaves the left side empty.
//
// The score is first estimated from the sums of squared group counts, kept
// up to date row by row: (l / K) Gini(left) + (r / K) Gini(right) =
// 1 - (SL / l + SR / r) / K with SL, SR the sums of squared counts of the
// two sides. Estimate and score differ by rounding only (less than 1e-12 for
// any number of groups a sheet can hold), so a value whose estimate exceeds
// the best score by more than 1e-9 can neither beat nor tie it; the others
// are scored by the formula.
void Ttreegrower::Twork::searchvariable(const std::vector<std::int32_t>& rows, const Tsortedvalues& sorted,
                                        std::int32_t f, Ttreesplit& best) {
  const std::int32_t G = data_.G;
  const Ttreeentry* e = sorted.entries.data() + sorted.start[f - 1];
  const std::int32_t K = sorted.start[f] - sorted.start[f - 1];
  if (K == 0) return;
  std::fill(total_.begin(), total_.end(), 0);
  for (std::int32_t k = 0; k < K; ++k) ++total_[groupat_[e[k].pos]];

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
  std::int64_t SL = 0, SR = 0;
  for (std::int32_t g = 1; g <= G; ++g) SR += static_cast<std::int64_t>(total_[g]) * total_[g];
  for (std::int32_t i = 0; i < K;) {
    const std::int32_t rank = e[i].rank;
    std::int32_t first = i;  // the run's row that comes first in the list
    std::int32_t j = i;
    if (rank == data_.nanrank[f]) {
      for (; j < K; ++j)
        if (e[j].pos < e[first].pos) first = j;
      std::fill(left_.begin(), left_.end(), 0);
      consider(0, e[first].pos, data_.value(f, rows[e[first].pos]));
      return;
    }
    for (; j < K && e[j].rank == rank; ++j) {
      const std::int32_t g = groupat_[e[j].pos];
      SL += 2 * left_[g] + 1;
      SR -= 2 * (total_[g] - left_[g]) - 1;
      ++left_[g];
      if (e[j].pos < e[first].pos) first = j;
    }
    const std::int32_t r = K - j;
    const double estimate = 1.0 - (static_cast<double>(SL) / j + (r > 0 ? static_cast<double>(SR) / r : 0.0)) / K;
    if (estimate <= best.score + 1e-9) consider(j, e[first].pos, data_.value(f, rows[e[first].pos]));
    i = j;
  }
}

// The majority group of the node's rows (the lower number on a tie), its
// share, and R = (n_t / N) (n_t - majority) / n_t.
void Ttreegrower::Twork::classfigures(nodetype& node) {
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
  node.R = nt / N * ((nt - most) / nt);
}

// The children's sorted values: their parent's, each known value of a row
// that goes to the child with the row's position in the child's list.
void Ttreegrower::Twork::childvalues(const Tsortedvalues& parent, Tsortedvalues* left, Tsortedvalues* right) {
  // A child that is not split further takes its entries into the scrap list.
  Tsortedvalues& l = left ? *left : scrap_;
  Tsortedvalues& r = right ? *right : scrap_;
  const auto n = static_cast<std::size_t>(parent.start[data_.d]);
  Ttreeentry* el = l.room(n);
  Ttreeentry* er = r.room(n);
  std::int32_t nl = 0, nr = 0;
  l.start.assign(1, 0);
  r.start.assign(1, 0);
  for (std::int32_t f = 1; f <= data_.d; ++f) {
    for (std::int32_t k = parent.start[f - 1]; k < parent.start[f]; ++k) {
      const Ttreeentry e = parent.entries[k];
      if (sideat_[e.pos] == 'l')
        el[nl++] = {e.rank, childpos_[e.pos]};
      else
        er[nr++] = {e.rank, childpos_[e.pos]};
    }
    l.start.push_back(nl);
    r.start.push_back(nr);
  }
}

void Ttreegrower::Twork::findsplit(Tclasstree& tree, Tpendingnode& pending, std::vector<Tpendingnode>& stack) {
  const std::int32_t i = pending.node;
  const std::vector<std::int32_t>& rows = tree.nodes[i].rowlist;
  const auto nt = static_cast<std::int32_t>(rows.size());
  groupat_.resize(static_cast<std::size_t>(nt));
  for (std::int32_t pos = 0; pos < nt; ++pos) groupat_[pos] = data_.group[rows[pos]];

  choosevariables();
  const std::int32_t tried = options_.m > 0 ? std::min(options_.m, data_.d) : data_.d;
  Ttreesplit best;
  for (std::int32_t k = 0; k < tried; ++k) searchvariable(rows, pending.sorted, variables_[k], best);
  classfigures(tree.nodes[i]);
  if (best.featurenum == 0) return;  // no known value to test: a leaf
  tree.nodes[i].featurenum = best.featurenum;
  tree.nodes[i].cutoff = best.cutoff;

  // Known values go left when at most the cutoff, right otherwise; the rows
  // without a value follow the side with more rows (the left on a tie).
  std::vector<std::int32_t> left, right;
  sideat_.assign(static_cast<std::size_t>(nt), 0);
  for (std::int32_t pos = 0; pos < nt; ++pos) {
    const double v = data_.value(best.featurenum, rows[pos]);
    if (v == missingvalue) continue;
    sideat_[pos] = v <= best.cutoff ? 'l' : 'r';
    (sideat_[pos] == 'l' ? left : right).push_back(rows[pos]);
  }
  const bool leftstuck = treeunsplittable(left);
  const bool rightstuck = treeunsplittable(right);
  const char missingside = left.size() < right.size() ? 'r' : 'l';
  for (std::int32_t pos = 0; pos < nt; ++pos)
    if (sideat_[pos] == 0) {
      sideat_[pos] = missingside;
      (missingside == 'l' ? left : right).push_back(rows[pos]);
    }
  // A split that leaves a side empty is undone at once, as cleaning the
  // tree would: the node stays a leaf with its test and figures.
  if (left.empty() || right.empty()) return;

  // Each position's place in its child's list: the known rows in list
  // order, then those without a value.
  childpos_.resize(static_cast<std::size_t>(nt));
  std::int32_t nextleft = 0, nextright = 0;
  for (const bool known : {true, false})
    for (std::int32_t pos = 0; pos < nt; ++pos)
      if ((data_.value(best.featurenum, rows[pos]) != missingvalue) == known)
        childpos_[pos] = sideat_[pos] == 'l' ? nextleft++ : nextright++;

  const bool deeper = pending.depth < options_.maxdepth;
  const bool growleft = static_cast<std::int32_t>(left.size()) >= options_.min_samples_split &&
                        best.leftgini > 0.0 && !leftstuck && deeper;
  const bool growright = static_cast<std::int32_t>(right.size()) >= options_.min_samples_split &&
                         best.rightgini > 0.0 && !rightstuck && deeper;
  Tsortedvalues leftsorted = growleft ? sparevalues() : Tsortedvalues();
  Tsortedvalues rightsorted = growright ? sparevalues() : Tsortedvalues();
  if (growleft || growright)
    childvalues(pending.sorted, growleft ? &leftsorted : nullptr, growright ? &rightsorted : nullptr);
  const auto child = [&](std::vector<std::int32_t>&& childrows) {
    nodetype c;
    c.parent = i;
    c.rowcount = static_cast<std::int32_t>(childrows.size());
    c.rowlist = std::move(childrows);
    tree.nodes.push_back(std::move(c));
    return static_cast<std::int32_t>(tree.nodes.size()) - 1;
  };
  const std::int32_t l = child(std::move(left));
  const std::int32_t r = child(std::move(right));
  tree.nodes[i].left = l;
  tree.nodes[i].right = r;
  if (growright)
    stack.push_back({r, pending.depth + 1, std::move(rightsorted)});
  else
    classfigures(tree.nodes[r]);
  if (growleft)
    stack.push_back({l, pending.depth + 1, std::move(leftsorted)});
  else
    classfigures(tree.nodes[l]);
}

Ttreegrower::Ttreegrower(const Ttreedata& data, const Tgrowoptions& options)
    : work_(std::make_unique<Twork>(data, options)) {}

Ttreegrower::~Ttreegrower() = default;

Tclasstree Ttreegrower::grow(std::vector<std::int32_t> rowlist, std::int32_t N) {
  work_->N = N;
  Tclasstree tree;
  std::vector<Tpendingnode> stack;
  stack.push_back({0, 1, work_->rootvalues(rowlist)});
  nodetype root;
  root.rowcount = static_cast<std::int32_t>(rowlist.size());
  root.rowlist = std::move(rowlist);
  tree.nodes.push_back(std::move(root));
  while (!stack.empty()) {
    Tpendingnode pending = std::move(stack.back());
    stack.pop_back();
    work_->findsplit(tree, pending, stack);
    work_->recycle(std::move(pending.sorted));
  }
  return tree;
}

Tclasstree growtree(const Ttreedata& data, std::vector<std::int32_t> rowlist, std::int32_t N,
                    const Tgrowoptions& options) {
  return Ttreegrower(data, options).grow(std::move(rowlist), N);
}

}  // namespace vemra
