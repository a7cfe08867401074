// Ward's method. Its passes compare the increases WGSS(a u b) - W[a] - W[b],
// every sum of squares taken from the rows in their list order
// (wardunionss), which costs a pass over the rows of both clusters. So each
// decision is first taken on the same increase computed from the clusters'
// centroids, n_a n_b / (n_a + n_b) |c_a - c_b|^2 (O(N) a pair), with a bound
// that holds the rounding errors of both ways of computing it. Only a
// decision that the bound leaves open (a near tie) reads the sums from the
// rows. Merges, tie-breaking and levels are then exactly those of the sums
// from the rows.

#include "hcluster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <numerics/interrupt.h>
#include <numerics/parallel.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

constexpr double eps = std::numeric_limits<double>::epsilon();
constexpr double infinite = std::numeric_limits<double>::infinity();

// The within-group sum of squares of the rows of A followed by those of B,
// summed in that order (wgss of the joined list, without joining it). A
// column whose cells are equal within rounding in these rows
// (Troundingspread) adds nothing: their mean rounds off their value (0.7
// three times) or they differ by rounding alone (0.3 beside 0.1 + 0.2), and
// rows alike within rounding join at level 0, as rows alike in binary do.
double wardunionss(const TarrayDD& X, std::int32_t N, const TarrayD& colmeans, const std::vector<std::int32_t>& A,
                   const std::vector<std::int32_t>& B) {
  auto cell = [&](std::int32_t i, std::int32_t j) {
    const double x = X[i][j];
    return ismissing(x) ? colmeans[j] : x;
  };
  std::vector<double> mean(static_cast<std::size_t>(N) + 1, 0.0);
  std::vector<Troundingspread> spread(static_cast<std::size_t>(N) + 1);
  for (const std::vector<std::int32_t>* rows : {&A, &B})
    for (std::int32_t i : *rows)
      for (std::int32_t j = 1; j <= N; ++j) {
        mean[j] += cell(i, j);
        spread[j].add(cell(i, j));
      }
  const auto count = static_cast<double>(A.size() + B.size());
  for (std::int32_t j = 1; j <= N; ++j) mean[j] /= count;
  double sum = 0;
  for (const std::vector<std::int32_t>* rows : {&A, &B})
    for (std::int32_t i : *rows)
      for (std::int32_t j = 1; j <= N; ++j) {
        const double d = spread[j].none() ? 0.0 : cell(i, j) - mean[j];
        sum += d * d;
      }
  return sum;
}

// An increase known to lie in [low, high]: both the value from the rows and
// the one from the centroids do.
struct Twardbounds {
  double low = -infinite, high = infinite;
};

// A cluster's nearest other cluster by the centroid increase, as at the
// start of a pass: its node, that increase, and a lower bound of the
// increases with every other cluster (a bound of a cluster merged since may
// stay in it: it can only send decisions to the rows more often).
struct Twardnearest {
  std::int32_t node = -1;
  double value = infinite;
  double otherslow = infinite;
};

// A seeker's partner with the bounds of their increase (exact: from the rows).
struct Twardchoice {
  std::int32_t partner = -1;
  Twardbounds best;
  bool exact = false;
};

struct Twardjoin {
  std::int32_t seeker, partner;
  double ss;  // the sum of squares of the two joined, from the rows
};

// The clusters of Ward's method by slot: a leaf's slot is its row's, a merged
// cluster takes its seeker's. Nodes are numbered as in the tree, which is
// also the list order of the pass scheme.
class Twardclustering {
 public:
  Twardclustering(const TarrayDD& X, std::int32_t M, std::int32_t N, const TarrayD& colmeans, Tclustertree& tree,
                  bool parallel);
  bool run();

 private:
  const TarrayDD& X;
  const std::int32_t M, N;
  const TarrayD& colmeans;
  Tclustertree& tree;
  const bool parallel;
  double G = 0;           // sum over the columns of the largest squared cell
  bool filtered = false;  // false where a cell is not finite: then every decision reads the rows
  std::vector<std::int32_t> cur;     // the current clusters' nodes in list order
  std::vector<std::int32_t> slotof;  // by node
  std::vector<std::int32_t> nodeat;  // by slot
  std::vector<double> size, W;           // by slot: rows, sum of squares from the rows
  std::vector<double> scale, Gscaled;    // by slot: t of bounds() and G / t
  std::vector<double> colsum, centroid;  // by slot, N values each
  std::vector<Twardnearest> nearest;     // by slot

  double cell(std::int32_t i, std::int32_t j) const {
    const double x = X[i][j];
    return ismissing(x) ? colmeans[j] : x;
  }
  double rowss(std::int32_t a, std::int32_t b) const {
    return wardunionss(X, N, colmeans, tree.nodes[a].leaflist, tree.nodes[b].leaflist);
  }
  // The increase of joining nodes a and b as the window defines it.
  double rowincrease(std::int32_t a, std::int32_t b) const {
    return rowss(a, b) - W[slotof[a]] - W[slotof[b]];
  }
  double centroidincrease(std::int32_t s, std::int32_t t) const;
  // Inlined: the scans call it for every pair, and a call costs as much as its arithmetic.
  [[gnu::always_inline]] Twardbounds bounds(std::int32_t s, std::int32_t t, double value) const;
  Twardbounds bounds(std::int32_t s, std::int32_t t) const { return bounds(s, t, centroidincrease(s, t)); }
  Twardnearest scan(std::int32_t s);
  void refresh(std::int32_t s, const std::vector<std::int32_t>& fresh);
  Twardchoice seek(std::int32_t a, const std::vector<char>& merged) const;
  bool stands(std::int32_t a, const Twardchoice& choice) const;
  void commit(const std::vector<Twardjoin>& joins);
};

Twardclustering::Twardclustering(const TarrayDD& X, std::int32_t M, std::int32_t N, const TarrayD& colmeans,
                                 Tclustertree& tree, bool parallel)
    : X(X), M(M), N(N), colmeans(colmeans), tree(tree), parallel(parallel) {
  slotof.assign(static_cast<std::size_t>(2 * M), -1);
  nodeat.resize(static_cast<std::size_t>(M));
  size.assign(static_cast<std::size_t>(M), 1.0);
  W.resize(static_cast<std::size_t>(M));
  scale.assign(static_cast<std::size_t>(M), 1.0);
  colsum.resize(static_cast<std::size_t>(M) * N);
  nearest.resize(static_cast<std::size_t>(M));
  bool finite = true;
  for (std::int32_t j = 1; j <= N; ++j) {
    double largest = 0;
    for (std::int32_t i = 1; i <= M; ++i) {
      const double x = cell(i, j);
      finite = finite && std::isfinite(x);
      largest = std::max(largest, x * x);
    }
    G += largest;
  }
  filtered = finite && std::isfinite(G);
  Gscaled.assign(static_cast<std::size_t>(M), G);
  for (std::int32_t s = 0; s < M; ++s) {
    cur.push_back(s);
    slotof[s] = nodeat[s] = s;
    W[s] = wardunionss(X, N, colmeans, tree.nodes[s].leaflist, {});
    for (std::int32_t j = 0; j < N; ++j) colsum[static_cast<std::size_t>(s) * N + j] = cell(tree.nodes[s].leaflist[0], j + 1);
  }
  centroid = colsum;
}

double Twardclustering::centroidincrease(std::int32_t s, std::int32_t t) const {
  const double* a = &centroid[static_cast<std::size_t>(s) * N];
  const double* b = &centroid[static_cast<std::size_t>(t) * N];
  double sum = 0;
  for (std::int32_t j = 0; j < N; ++j) sum += (a[j] - b[j]) * (a[j] - b[j]);
  return size[s] * size[t] / (size[s] + size[t]) * sum;
}

// The rows' sum of squares of n rows, of value V, is off by at most
// (nN + 1) eps V + 2 (n + 2) eps sqrt(n G V) + n (n + 2)^2 eps^2 G (each
// column mean by (n + 1) eps times its largest cell, each deviation by
// (n + 2) eps times it, the sum of the squares as a running sum; Higham,
// Accuracy and Stability of Numerical Algorithms, ch. 4). The increase from
// the rows takes three such sums and the centroid increase is off by less
// than four times that of the union; twice their sum is the band used here.
// The square root is bounded by 2 sqrt(xy) <= x / t + t y with the slot's
// scale t, chosen where its nearest increase lies.
inline Twardbounds Twardclustering::bounds(std::int32_t s, std::int32_t t, double value) const {
  const double n = size[s] + size[t], V = std::fabs(value) + W[s] + W[t];
  const double rootterm = (n + 2) * eps * (n * Gscaled[s] + scale[s] * V);
  const double band = 16 * ((n * N + 2) * eps * V + rootterm + n * (n + 2) * (n + 2) * eps * eps * G);
  if (!(band < infinite)) return {};
  return {value - band, value + band};
}

// Slot s's nearest cluster over all current ones; its scale set first from
// the smallest increase.
Twardnearest Twardclustering::scan(std::int32_t s) {
  Twardnearest n;
  std::vector<double> value(cur.size());
  for (std::size_t i = 0; i < cur.size(); ++i) {
    if (slotof[cur[i]] == s) continue;
    value[i] = centroidincrease(s, slotof[cur[i]]);
    if (value[i] < n.value) n.value = value[i], n.node = cur[i];
  }
  const double V = std::fabs(n.value) + W[s] + (n.node >= 0 ? W[slotof[n.node]] : 0);
  const double t = std::sqrt(size[s] * G / std::max(V, eps * G));
  scale[s] = std::isfinite(t) && t > 0 ? t : 1.0;
  Gscaled[s] = G / scale[s];
  for (std::size_t i = 0; i < cur.size(); ++i)
    if (cur[i] != n.node && slotof[cur[i]] != s)
      n.otherslow = std::min(n.otherslow, bounds(s, slotof[cur[i]], value[i]).low);
  return n;
}

// After a pass: a slot whose nearest cluster merged is scanned again; any
// other compares its nearest with the fresh clusters.
void Twardclustering::refresh(std::int32_t s, const std::vector<std::int32_t>& fresh) {
  Twardnearest& n = nearest[s];
  if (n.node < 0 || tree.nodes[n.node].parent >= 0) {
    n = scan(s);
    return;
  }
  for (std::int32_t t : fresh) {
    const double v = centroidincrease(s, t);
    if (v < n.value) {
      n.otherslow = std::min(n.otherslow, bounds(s, slotof[n.node]).low);
      n.node = nodeat[t];
      n.value = v;
    } else {
      n.otherslow = std::min(n.otherslow, bounds(s, t, v).low);
    }
  }
}

// Seeker a's partner among the clusters not merged in this pass: the
// smallest increase from the rows, the first in list order on ties, among
// the finite ones (data near 1E144 have increases near 1E290). The nearest cluster decides alone when every other is clearly
// farther; otherwise the rows decide among those the bounds leave.
Twardchoice Twardclustering::seek(std::int32_t a, const std::vector<char>& merged) const {
  const std::int32_t sa = slotof[a];
  const Twardnearest& n = nearest[sa];
  if (filtered && n.node >= 0 && !merged[slotof[n.node]]) {
    const Twardbounds b = bounds(sa, slotof[n.node]);
    if (n.otherslow > b.high && b.high < infinite) return {n.node, b, false};
  }
  auto open = [&](std::int32_t node) { return node != a && !merged[slotof[node]]; };
  double lowesthigh = infinite;
  if (filtered)
    for (std::int32_t b : cur)
      if (open(b)) lowesthigh = std::min(lowesthigh, bounds(sa, slotof[b]).high);
  Twardchoice choice;
  double best = infinite;
  for (std::int32_t b : cur) {
    if (!open(b) || (filtered && bounds(sa, slotof[b]).low > lowesthigh)) continue;
    const double inc = rowincrease(a, b);
    if (inc < best) best = inc, choice.partner = b;
  }
  choice.best = {best, best};
  choice.exact = true;
  return choice;
}

// The pair stands unless a cluster k other than the seeker (merged in this
// pass or not) has best - 1e-30 > increase(partner, k).
bool Twardclustering::stands(std::int32_t a, const Twardchoice& choice) const {
  const std::int32_t p = choice.partner, sp = slotof[p];
  const double lowlimit = choice.best.low - 1e-30, highlimit = choice.best.high - 1e-30;
  if (filtered) {
    const Twardnearest& n = nearest[sp];
    if (n.node >= 0 && n.node != a) {
      const Twardbounds b = bounds(sp, slotof[n.node]);
      if (b.high < lowlimit) return false;
      if (std::min(b.low, n.otherslow) >= highlimit) return true;
    } else if (n.otherslow >= highlimit) {
      return true;
    }
  }
  std::optional<double> limit;
  if (choice.exact) limit = choice.best.low - 1e-30;
  for (std::int32_t k : cur) {
    if (k == a || k == p) continue;
    if (filtered) {
      const Twardbounds b = bounds(sp, slotof[k]);
      if (b.high < lowlimit) return false;
      if (b.low >= highlimit) continue;
    }
    if (!limit) limit = rowincrease(a, p) - 1e-30;
    if (*limit > rowincrease(p, k)) return false;
  }
  return true;
}

// The pass's merges become nodes, appended in the order they were made; each
// takes its seeker's slot.
void Twardclustering::commit(const std::vector<Twardjoin>& joins) {
  std::vector<std::int32_t> fresh;
  for (const auto& [seeker, partner, ss] : joins) {
    const std::int32_t node = appendmerged(tree, seeker, partner, -std::sqrt(ss));
    const std::int32_t s = slotof[seeker], t = slotof[partner];
    slotof[node] = s;
    nodeat[s] = node;
    size[s] += size[t];
    W[s] = ss;
    for (std::int32_t j = 0; j < N; ++j) {
      double& sum = colsum[static_cast<std::size_t>(s) * N + j];
      sum += colsum[static_cast<std::size_t>(t) * N + j];
      centroid[static_cast<std::size_t>(s) * N + j] = sum / size[s];
    }
    fresh.push_back(s);
  }
  std::erase_if(cur, [&](std::int32_t node) { return tree.nodes[node].parent >= 0; });
  for (std::int32_t s : fresh) cur.push_back(nodeat[s]);
  if (!filtered) return;
  std::vector<char> isfresh(static_cast<std::size_t>(M), 0);
  for (std::int32_t s : fresh) isfresh[s] = 1;
  const auto K = static_cast<std::int64_t>(cur.size());
  parallelfor(
      0, K - 1,
      [&](std::int64_t i) {
        const std::int32_t s = slotof[cur[i]];
        if (isfresh[s])
          nearest[s] = scan(s);
        else
          refresh(s, fresh);
      },
      parallel && K * static_cast<std::int64_t>(fresh.size()) >= 100000);
}

bool Twardclustering::run() {
  if (filtered)
    parallelfor(
        0, M - 1, [&](std::int64_t s) { nearest[s] = scan(static_cast<std::int32_t>(s)); }, parallel);
  while (cur.size() >= 2) {
    checkinterrupt();  // a stop asked for ends the clustering between passes
    std::vector<char> merged(static_cast<std::size_t>(M), 0);  // by slot
    std::vector<Twardjoin> joins;
    for (std::int32_t a : std::vector<std::int32_t>(cur)) {
      if (merged[slotof[a]]) continue;
      const Twardchoice choice = seek(a, merged);
      if (choice.partner < 0 || !stands(a, choice)) continue;
      joins.push_back({a, choice.partner, rowss(a, choice.partner)});
      merged[slotof[a]] = merged[slotof[choice.partner]] = 1;
    }
    if (joins.empty()) return false;
    commit(joins);
  }
  tree.root = static_cast<std::int32_t>(tree.nodes.size()) - 1;
  tree.nodes[tree.root].leaflist = {};
  return true;
}

}  // namespace

bool wardcluster(const TarrayDD& X, std::int32_t M, std::int32_t N, const TarrayD& colmeans, Tclustertree& tree,
                 bool parallel) {
  tree.root = -1;
  if (M < 1 || static_cast<std::int32_t>(tree.nodes.size()) != M) return false;  // M leaves expected
  // The sums of squares in a unit where they are numbers: the cells times
  // the power of two (exact) that brings the largest into [0.5, 1), so that
  // data near 1E-300 do not square to 0 nor data near 1E144 to infinity, and
  // the levels back in the data's unit.
  double largest = 0;
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j)
      if (!ismissing(X[i][j]) && std::isfinite(X[i][j])) largest = std::max(largest, std::fabs(X[i][j]));
  const double scale = unitscalefor(largest);
  TarrayDD scaled(X);
  TarrayD scaledmeans(colmeans);
  for (std::int32_t j = 1; j <= N; ++j) {
    scaledmeans[j] *= scale;
    for (std::int32_t i = 1; i <= M; ++i)
      if (!ismissing(X[i][j])) scaled[i][j] *= scale;
  }
  if (!Twardclustering(scaled, M, N, scaledmeans, tree, parallel).run()) return false;
  for (std::size_t node = static_cast<std::size_t>(M); node < tree.nodes.size(); ++node) tree.nodes[node].level /= scale;
  return true;
}

double wgss(const TarrayDD& X, std::int32_t N, const TarrayD& colmeans, const std::vector<std::int32_t>& rows) {
  return wardunionss(X, N, colmeans, rows, {});
}

TarrayD varmeans(const TarrayDD& X, std::int32_t M, std::int32_t N) {
  TarrayD means(N + 1);
  for (std::int32_t j = 1; j <= N; ++j) {
    double sum = 0;
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= M; ++i)
      if (!ismissing(X[i][j])) {
        sum += X[i][j];
        ++n;
      }
    means[j] = n > 0 ? sum / n : std::numeric_limits<double>::quiet_NaN();
  }
  return means;
}

}  // namespace vemra
