#include "dbscantree.h"

#include <algorithm>
#include <array>

#include <numerics/distances.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

// Rows per leaf: few enough that a leaf's box stays tight, enough that the
// box tests do not outweigh the distances.
constexpr std::int32_t dbscanleafsize = 16;

// Nodes still to visit. A split halves its rows, so a path from the root is
// at most 32 nodes long, and depth-first visiting keeps at most one pending
// node per level besides the one taken.
class Tdbscanstack {
 public:
  explicit Tdbscanstack(std::int32_t root) { push(root); }
  bool empty() const { return size_ == 0; }
  void push(std::int32_t node) { nodes_[size_++] = node; }
  std::int32_t pop() { return nodes_[--size_]; }

 private:
  std::array<std::int32_t, 64> nodes_{};
  std::size_t size_ = 0;
};

}  // namespace

Tdbscantree::Tdbscantree(const TarrayDD& rows, std::int32_t m, std::int32_t n)
    : m_(m), n_(n), placeof_(static_cast<std::size_t>(m) + 1) {
  const Tunitmatrix unit(rows, m, n);
  const TarrayDD& data = unit.data();
  unit_ = std::ldexp(1.0, unit.exponent());
  const std::vector<char> ties = roundingtiecolumns(data, m, n);
  ties_.assign(ties.begin() + 1, ties.end());
  std::vector<std::int32_t> order(static_cast<std::size_t>(m));
  for (std::int32_t i = 0; i < m; ++i) order[i] = i + 1;
  if (m > 0) build(data, order, 0, m);
  rowat_ = order;
  points_.resize(static_cast<std::size_t>(m) * n);
  for (std::int32_t position = 0; position < m; ++position) {
    placeof_[order[position]] = position;
    std::copy_n(data[order[position]].data() + 1, n, &points_[static_cast<std::size_t>(position) * n]);
  }
}

std::int32_t Tdbscantree::build(const TarrayDD& data, std::vector<std::int32_t>& order, std::int32_t first,
                               std::int32_t last) {
  const auto node = static_cast<std::int32_t>(nodes_.size());
  nodes_.push_back({first, last});
  setbox(data, node, order);
  if (last - first <= dbscanleafsize) return node;
  // Split at the median of the column in which the box is widest.
  std::int32_t column = 0;
  for (std::int32_t c = 1; c < n_; ++c)
    if (highs(node)[c] - lows(node)[c] > highs(node)[column] - lows(node)[column]) column = c;
  const std::int32_t middle = first + (last - first) / 2;
  std::nth_element(order.begin() + first, order.begin() + middle, order.begin() + last,
                   [&](std::int32_t a, std::int32_t b) { return data[a][column + 1] < data[b][column + 1]; });
  const std::int32_t below = build(data, order, first, middle);
  const std::int32_t above = build(data, order, middle, last);
  nodes_[node].below = below;
  nodes_[node].above = above;
  return node;
}

void Tdbscantree::setbox(const TarrayDD& data, std::int32_t node, const std::vector<std::int32_t>& order) {
  boxes_.resize(boxes_.size() + 2 * static_cast<std::size_t>(n_));
  double* low = &boxes_[static_cast<std::size_t>(node) * 2 * n_];
  double* high = low + n_;
  const Tnode& range = nodes_[node];
  for (std::int32_t c = 0; c < n_; ++c) low[c] = high[c] = data[order[range.first]][c + 1];
  for (std::int32_t k = range.first + 1; k < range.last; ++k)
    for (std::int32_t c = 0; c < n_; ++c) {
      low[c] = std::min(low[c], data[order[k]][c + 1]);
      high[c] = std::max(high[c], data[order[k]][c + 1]);
    }
}

double Tdbscantree::squares(const double* a, const double* b) const {
  double s = 0.0;
  for (std::int32_t c = 0; c < n_; ++c) {
    const double t = ties_[c] ? valuedifference(a[c], b[c]) : a[c] - b[c];
    s += t * t;
  }
  return s;
}

namespace {

// The least |x - v| over the values v of [low, high]; with ties, where a
// difference of values equal within rounding is 0 (valuedifference),
// 0 as well where x lies within rounding of the interval (of the magnitude
// of x or of either end), so that the bound never passes a row's difference.
double leastdifference(double x, double low, double high, bool ties) {
  const double gap = x < low ? low - x : x > high ? x - high : 0.0;
  if (!ties) return gap;
  const double size = std::max({std::fabs(x), std::fabs(low), std::fabs(high)});
  return gap <= valueroundingtolerance * size ? 0.0 : gap;
}

}  // namespace

double Tdbscantree::boxsquares(const double* x, std::int32_t node, Tboxbound bound) const {
  const double* low = lows(node);
  const double* high = highs(node);
  double s = 0.0;
  for (std::int32_t c = 0; c < n_; ++c) {
    const double t = bound == Tboxbound::largest ? std::max(std::fabs(x[c] - low[c]), std::fabs(x[c] - high[c]))
                                                 : leastdifference(x[c], low[c], high[c], ties_[c]);
    s += t * t;
  }
  return s;
}

double Tdbscantree::maxdist() const {
  if (m_ < 2) return 0;
  double best = 0.0;
  for (std::int32_t p = 0; p < m_; ++p) best = farthestsquares(p, best);
  return distance(best);
}

double Tdbscantree::farthestsquares(std::int32_t p, double best) const {
  const double* x = point(p);
  Tdbscanstack pending(0);
  while (!pending.empty()) {
    const std::int32_t node = pending.pop();
    if (boxsquares(x, node, Tboxbound::largest) <= best) continue;
    const Tnode& range = nodes_[node];
    if (range.below < 0) {
      for (std::int32_t q = range.first; q < range.last; ++q) best = std::max(best, squares(x, point(q)));
      continue;
    }
    pending.push(range.below);
    pending.push(range.above);
  }
  return best;
}

void Tdbscantree::within(std::int32_t p, double eps, std::vector<std::int32_t>& found) const {
  found.clear();
  const double* x = point(placeof_[p]);
  Tdbscanstack pending(0);
  while (!pending.empty()) {
    const std::int32_t node = pending.pop();
    if (distance(boxsquares(x, node, Tboxbound::least)) > eps) continue;
    const Tnode& range = nodes_[node];
    if (distance(boxsquares(x, node, Tboxbound::largest)) <= eps) {
      found.insert(found.end(), rowat_.begin() + range.first, rowat_.begin() + range.last);
    } else if (range.below < 0) {
      for (std::int32_t q = range.first; q < range.last; ++q)
        if (distance(squares(x, point(q))) <= eps) found.push_back(rowat_[q]);
    } else {
      pending.push(range.below);
      pending.push(range.above);
    }
  }
}

double Tdbscantree::kthnearest(std::int32_t p, std::int32_t k) const {
  if (k > m_) return dbscanfar;
  // The k smallest sums of squares so far, the largest of them on top.
  std::vector<double> nearest;
  nearest.reserve(static_cast<std::size_t>(k));
  const auto full = [&] { return static_cast<std::int32_t>(nearest.size()) == k; };
  const double* x = point(placeof_[p]);
  Tdbscanstack pending(0);
  while (!pending.empty()) {
    const std::int32_t node = pending.pop();
    if (full() && boxsquares(x, node, Tboxbound::least) >= nearest.front()) continue;
    const Tnode& range = nodes_[node];
    if (range.below < 0) {
      for (std::int32_t q = range.first; q < range.last; ++q) {
        const double s = squares(x, point(q));
        if (full()) {
          if (s >= nearest.front()) continue;
          std::pop_heap(nearest.begin(), nearest.end());
          nearest.back() = s;
        } else {
          nearest.push_back(s);
        }
        std::push_heap(nearest.begin(), nearest.end());
      }
      continue;
    }
    // The nearer child on top, so that the heap fills with near rows first.
    const bool belowfirst = boxsquares(x, range.below, Tboxbound::least) <= boxsquares(x, range.above, Tboxbound::least);
    pending.push(belowfirst ? range.above : range.below);
    pending.push(belowfirst ? range.below : range.above);
  }
  // The distance grows with the sum, so the k-th smallest sum gives the k-th
  // smallest distance.
  return distance(nearest.front());
}

}  // namespace vemra
