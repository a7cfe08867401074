#include "hcluster.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <numerics/parallel.h>

namespace vemra {

namespace {

// A seeker's partner in one pass of the linkage algorithms.
struct Thclseek {
  std::int32_t partner = -1;  // 0-based list position; -1: none admissible
  bool reciprocal = false;
};

// The nodes of a subtree in postorder (children before their parent),
// without recursion: chained trees of 8000 leaves are deep.
std::vector<std::int32_t> hclpostorder(const Tclustertree& tree, std::int32_t node) {
  std::vector<std::int32_t> order, stack{node};
  while (!stack.empty()) {
    const std::int32_t n = stack.back();
    stack.pop_back();
    order.push_back(n);
    if (!tree.nodes[n].isleaf()) {
      stack.push_back(tree.nodes[n].left);
      stack.push_back(tree.nodes[n].right);
    }
  }
  return {order.rbegin(), order.rend()};  // reversed preorder (node, right, left)
}

std::int32_t appendmerged(Tclustertree& tree, std::int32_t left, std::int32_t right, double level) {
  Tclusternode n;
  const Tclusternode& l = tree.nodes[left];
  const Tclusternode& r = tree.nodes[right];
  n.left = left;
  n.right = right;
  n.level = level;
  n.group = l.group;
  n.groupn = l.groupn;
  n.color = l.color;
  n.nodesabove = l.nodesabove + r.nodesabove;
  if (n.nodesabove == n.groupn) n.group = 0;
  n.leaflist = l.leaflist;
  n.leaflist.insert(n.leaflist.end(), r.leaflist.begin(), r.leaflist.end());
  const auto index = static_cast<std::int32_t>(tree.nodes.size());
  tree.nodes.push_back(std::move(n));
  for (std::int32_t child : {left, right}) {
    tree.nodes[child].parent = index;
    tree.nodes[child].leaflist = {};
  }
  return index;
}

// A position's best partner: its value, and its position (in a best
// partner cache, its slot).
struct Thclbest {
  double value = -1e20;
  std::int32_t partner = -1;
};

// A position's scan: its best partner, and the best link to it from any
// other position than that partner.
struct Thclcolumn : Thclbest {
  double second = -1e20;
};

// The best partner of every cluster of the cached linkages, by slot, carried
// from pass to pass: a cluster that merged is scanned again; any other keeps
// its partner, whose link is unchanged, unless a cluster merged in the last
// pass links to it more strongly (or as strongly from an earlier slot). When
// the partner itself merged, single linkage's merged cluster links exactly as
// strongly as the partner did (the larger of its parts' links, the partner's
// being the largest of all), so it takes the partner's place when its slot
// comes first; otherwise the cluster is scanned again. This gives the same
// partners as a full scan.
struct Thclbests {
  std::vector<Thclbest> best;                       // by slot
  std::vector<std::int32_t> position;               // list position of each slot
  std::vector<std::array<std::int32_t, 2>> merged;  // (kept, dropped) slots of the last pass's merges

  // scan(c): the best partner of position c as a position; link(keep, c):
  // the admissible link from the cluster in slot keep to position c, or
  // -1e20.
  template <class Scan, class Link>
  void update(const std::vector<std::int32_t>& slot, bool single, const Scan& scan, const Link& link, bool parallel) {
    const bool first = best.empty();
    if (first) {
      best.resize(slot.size());
      position.resize(slot.size());
    }
    std::vector<std::int32_t> keptof(best.size(), -1);  // the kept slot of a slot's merge
    for (const auto& [keep, drop] : merged) keptof[keep] = keptof[drop] = keep;
    for (std::size_t p = 0; p < slot.size(); ++p) position[slot[p]] = static_cast<std::int32_t>(p);
    parallelfor(
        0, static_cast<std::int64_t>(slot.size()) - 1,
        [&](std::int64_t ci) {
          const auto c = static_cast<std::int32_t>(ci);
          Thclbest& b = best[slot[c]];
          const std::int32_t kept = !first && b.partner >= 0 ? keptof[b.partner] : -1;
          if (first || keptof[slot[c]] >= 0 || (kept >= 0 && !(single && kept <= b.partner))) {
            b = scan(c);
            if (b.partner >= 0) b.partner = slot[b.partner];
            return;
          }
          if (kept >= 0) b.partner = kept;
          for (const auto& [keep, drop] : merged) {
            const double v = link(keep, c);
            if (v > b.value || (v == b.value && keep < b.partner)) b = {v, keep};
          }
        },
        parallel);
  }
};

// Single and complete linkage keep a cache of the linkage of every ordered
// pair of clusters, in rows and columns numbered by slot: a cluster's slot is
// the list position of its first leaf, and a merged cluster takes its
// seeker's slot. Entry [a * stride + b] is the linkage from the cluster in
// slot b to the one in slot a, so that a seeker's scan reads one row.
struct Thcllinkcache {
  std::vector<double> value;
  std::int64_t stride = 0;
  double& at(std::int32_t a, std::int32_t b) { return value[static_cast<std::size_t>(a * stride + b)]; }
  double at(std::int32_t a, std::int32_t b) const { return value[static_cast<std::size_t>(a * stride + b)]; }

  // The merged cluster's entries from its parts': the largest (smallest)
  // value over a union is the largest (smallest) of the parts' values, so
  // they come without reading S again. listed: the slots of the pass's clusters, the
  // parts of later merges included.
  void merge(Tclusteralgorithm algorithm, std::int32_t keep, std::int32_t drop,
             const std::vector<std::int32_t>& listed) {
    const bool single = algorithm == Tclusteralgorithm::single;
    for (std::int32_t x : listed) {
      at(keep, x) = single ? std::max(at(keep, x), at(drop, x)) : std::min(at(keep, x), at(drop, x));
      at(x, keep) = single ? std::max(at(x, keep), at(x, drop)) : std::min(at(x, keep), at(x, drop));
    }
  }
};

// The within-group sum of squares of the rows of A followed by those of B,
// summed in that order (wgss of the joined list, without joining it).
double wardunionss(const TarrayDD& X, std::int32_t N, const TarrayD& colmeans, const std::vector<std::int32_t>& A,
                   const std::vector<std::int32_t>& B) {
  auto cell = [&](std::int32_t i, std::int32_t j) {
    const double x = X[i][j];
    return ismissing(x) ? colmeans[j] : x;
  };
  std::vector<double> mean(static_cast<std::size_t>(N) + 1, 0.0);
  for (const std::vector<std::int32_t>* rows : {&A, &B})
    for (std::int32_t i : *rows)
      for (std::int32_t j = 1; j <= N; ++j) mean[j] += cell(i, j);
  const auto count = static_cast<double>(A.size() + B.size());
  for (std::int32_t j = 1; j <= N; ++j) mean[j] /= count;
  double sum = 0;
  for (const std::vector<std::int32_t>* rows : {&A, &B})
    for (std::int32_t i : *rows)
      for (std::int32_t j = 1; j <= N; ++j) {
        const double d = cell(i, j) - mean[j];
        sum += d * d;
      }
  return sum;
}

// Ward's sums of squares of the clusters of a pass, by slot: W[s] of the
// cluster in slot s, U[s][t] of the clusters in slots s and t joined (s's rows
// first). A merged cluster takes the slot of its first part; only the entries
// of clusters new since the last pass are computed, the others stay valid.
struct Twardsums {
  std::int64_t stride = 0;
  std::vector<double> W, U;
  std::vector<std::int32_t> slotof;  // by node; -1 for nodes merged away
  std::vector<std::int32_t> fresh;   // nodes whose sums are due

  explicit Twardsums(std::int32_t M)
      : stride(M),
        W(static_cast<std::size_t>(M)),
        U(static_cast<std::size_t>(stride * M)),
        slotof(static_cast<std::size_t>(2 * M), -1) {
    for (std::int32_t i = 0; i < M; ++i) slotof[i] = i, fresh.push_back(i);
  }
  double joined(std::int32_t a, std::int32_t b) const {
    return U[static_cast<std::size_t>(slotof[a] * stride + slotof[b])];
  }
  double own(std::int32_t a) const { return W[static_cast<std::size_t>(slotof[a])]; }

  // The sums of the fresh clusters with every cluster listed in cur. Each
  // iteration x writes column x for every fresh row, and row x for every
  // fresh column unless x is fresh itself (that row is another's column), so
  // that every entry is written once.
  void update(const TarrayDD& X, std::int32_t N, const TarrayD& colmeans, const Tclustertree& tree,
              const std::vector<std::int32_t>& cur, bool parallel) {
    auto rows = [&](std::int32_t node) -> const std::vector<std::int32_t>& { return tree.nodes[node].leaflist; };
    parallelfor(
        0, static_cast<std::int64_t>(fresh.size()) - 1,
        [&](std::int64_t f) { W[slotof[fresh[f]]] = wardunionss(X, N, colmeans, rows(fresh[f]), {}); }, parallel);
    std::vector<char> isfresh(slotof.size(), 0);
    for (std::int32_t f : fresh) isfresh[f] = 1;
    parallelfor(
        0, static_cast<std::int64_t>(cur.size()) - 1,
        [&](std::int64_t xi) {
          const std::int32_t x = cur[xi], sx = slotof[x];
          for (std::int32_t f : fresh) {
            if (f == x) continue;
            const std::int32_t sf = slotof[f];
            U[static_cast<std::size_t>(sf * stride + sx)] = wardunionss(X, N, colmeans, rows(f), rows(x));
            if (!isfresh[x])
              U[static_cast<std::size_t>(sx * stride + sf)] = wardunionss(X, N, colmeans, rows(x), rows(f));
          }
        },
        parallel);
    fresh.clear();
  }
  void merge(std::int32_t node, std::int32_t first) {
    slotof[node] = slotof[first];
    fresh.push_back(node);
  }
};

}  // namespace

Tclustertree makeleaves(std::int32_t M, double level, const QStringList& names, const TarrayCol& colors,
                        const TarrayI& groups) {
  Tclustertree tree;
  tree.nodes.resize(static_cast<std::size_t>(std::max(M, 0)));
  for (std::int32_t i = 1; i <= M; ++i) {
    Tclusternode& n = tree.nodes[i - 1];
    n.name = names.value(i - 1);
    n.color = i < colors.length() ? colors[i] : 0;
    n.indx = i;
    n.ordpos = i;
    n.level = level;
    n.leaflist = {i};
    const std::int32_t g = i < groups.length() ? groups[i] : 0;
    std::int32_t size = 0;
    for (std::int32_t k = 1; k <= M; ++k)
      if ((k < groups.length() ? groups[k] : 0) == g) ++size;
    n.groupn = size;
    n.group = size > 1 ? g : 0;
  }
  return tree;
}

double clusterlinkage(Tclusteralgorithm algorithm, const TarrayDD& S, const std::vector<std::int32_t>& A,
                      const std::vector<std::int32_t>& B) {
  switch (algorithm) {
    case Tclusteralgorithm::single: {
      double v = -1e20;
      for (std::int32_t a : A)
        for (std::int32_t b : B)
          if (S[a][b] > v) v = S[a][b];
      return v;
    }
    case Tclusteralgorithm::complete: {
      double v = 1e20;
      for (std::int32_t a : A)
        for (std::int32_t b : B)
          if (S[a][b] < v) v = S[a][b];
      return v;
    }
    default: {
      double sum = 0;
      for (std::int32_t a : A)
        for (std::int32_t b : B) sum += S[a][b];
      return sum / (static_cast<double>(A.size()) * static_cast<double>(B.size()));
    }
  }
}

bool linkagecluster(Tclusteralgorithm algorithm, const TarrayDD& S, Tclustertree& tree, Tclusterconstraint constraint,
                    bool parallel) {
  std::vector<std::int32_t> list(tree.nodes.size());
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<std::int32_t>(i);
  tree.root = -1;
  const bool strat = constraint == Tclusterconstraint::stratigraphic;
  const bool groups = constraint == Tclusterconstraint::groups;
  // Single and complete linkage read their cache (Thcllinkcache). UPGMA's
  // mean is recomputed from the leaf lists in its own summation order; under
  // the stratigraphic constraint only neighbours are evaluated.
  const bool cached = algorithm != Tclusteralgorithm::upgma && !strat;
  std::vector<std::int32_t> slot(list.size());  // slot of each list position
  for (std::size_t i = 0; i < slot.size(); ++i) slot[i] = static_cast<std::int32_t>(i);
  Thcllinkcache cache;
  Thclbests bests;
  if (cached) {
    cache.stride = static_cast<std::int64_t>(list.size());
    cache.value.resize(static_cast<std::size_t>(cache.stride * cache.stride));
    parallelfor(
        0, cache.stride - 1,
        [&](std::int64_t a) {
          for (std::int64_t b = 0; b < cache.stride; ++b)
            cache.value[a * cache.stride + b] =
                clusterlinkage(algorithm, S, tree.nodes[list[b]].leaflist, tree.nodes[list[a]].leaflist);
        },
        parallel);
  }
  while (list.size() > 1) {
    const auto K = static_cast<std::int32_t>(list.size());
    auto admissible = [&](std::int32_t p, std::int32_t q) {
      if (strat && std::abs(p - q) != 1) return false;
      return !groups || tree.nodes[list[p]].group == tree.nodes[list[q]].group;
    };
    auto link = [&](std::int32_t p, std::int32_t q) {
      if (cached) return cache.at(slot[q], slot[p]);
      return clusterlinkage(algorithm, S, tree.nodes[list[p]].leaflist, tree.nodes[list[q]].leaflist);
    };
    // Under the stratigraphic constraint only the two neighbours are candidates.
    auto first = [&](std::int32_t c) { return strat ? std::max(c - 1, 0) : 0; };
    auto last = [&](std::int32_t c) { return strat ? std::min(c + 1, K - 1) : K - 1; };
    // The best admissible partner of position c: the largest link(q, c), the
    // first in list order on ties (value -1e20 and position -1 when none).
    auto bestpartner = [&](std::int32_t c) {
      Thclcolumn b;
      for (std::int32_t q = first(c); q <= last(c); ++q) {
        if (q == c || !admissible(q, c)) continue;
        const double v = link(q, c);
        if (v > b.value) {
          b.second = b.value;
          b.value = v;
          b.partner = q;
        } else if (v > b.second) {
          b.second = v;
        }
      }
      return b;
    };
    // True when no admissible k other than p and c has link(k, p) > best + 1e-10.
    auto reciprocal = [&](std::int32_t c, std::int32_t p, double best) {
      for (std::int32_t k = first(p); k <= last(p); ++k)
        if (k != p && k != c && admissible(k, p) && link(k, p) > best + 1e-10) return false;
      return true;
    };
    std::vector<Thclseek> seek(static_cast<std::size_t>(K));
    if (cached) {
      // Late passes merge few clusters and have little to do: there the
      // threads' start and wait would cost more than the work.
      const std::int64_t work =
          static_cast<std::int64_t>(K) *
          (bests.best.empty() ? K : std::max<std::int64_t>(1, static_cast<std::int64_t>(bests.merged.size())));
      const bool spread = parallel && work >= 250000;
      bests.update(
          slot, algorithm == Tclusteralgorithm::single, bestpartner,
          [&](std::int32_t keep, std::int32_t c) {
            const std::int32_t m = bests.position[keep];
            return admissible(m, c) ? link(m, c) : -1e20;
          },
          spread);
      parallelfor(
          1, K - 1,
          [&](std::int64_t ci) {
            const auto c = static_cast<std::int32_t>(ci);
            const Thclbest& b = bests.best[slot[c]];
            if (b.partner < 0) return;
            const std::int32_t p = bests.position[b.partner];
            // p's own best bounds every link(k, p); only when that best is c
            // must the others be scanned.
            const Thclbest& bp = bests.best[b.partner];
            seek[c] = {p, bp.partner != slot[c] ? !(bp.value > b.value + 1e-10) : reciprocal(c, p, b.value)};
          },
          spread);
    } else {
      // Every position's scan once: a seeker's partner p is reciprocal when
      // the best link to p from any other than the seeker is not larger.
      std::vector<Thclcolumn> column(static_cast<std::size_t>(K));
      parallelfor(
          0, K - 1, [&](std::int64_t c) { column[c] = bestpartner(static_cast<std::int32_t>(c)); }, parallel);
      for (std::int32_t c = 1; c < K; ++c) {
        const Thclcolumn& b = column[c];
        if (b.partner < 0) continue;
        const Thclcolumn& bp = column[b.partner];
        seek[c] = {b.partner, !((bp.partner != c ? bp.value : bp.second) > b.value + 1e-10)};
      }
    }
    // paired[q]: 0 free, > 0 seeker joined with position paired[q] - 1, < 0 taken by seeker -paired[q] - 1.
    std::vector<std::int32_t> paired(static_cast<std::size_t>(K), 0);
    std::int32_t merges = 0;
    for (std::int32_t c = 1; c < K; ++c) {
      const Thclseek& s = seek[c];
      if (paired[c] != 0 || s.partner < 0 || !s.reciprocal || paired[s.partner] != 0) continue;
      paired[c] = s.partner + 1;
      paired[s.partner] = -(c + 1);
      ++merges;
    }
    if (merges == 0) return false;
    std::vector<std::int32_t> next, nextslot;
    std::vector<std::array<std::int32_t, 2>> slotmerges;  // (kept, dropped) slot of each merge
    next.reserve(static_cast<std::size_t>(K - merges));
    for (std::int32_t q = 0; q < K; ++q) {
      if (paired[q] == 0) next.push_back(list[q]);
      if (paired[q] > 0) {
        next.push_back(appendmerged(tree, list[q], list[paired[q] - 1], link(q, paired[q] - 1)));
        slotmerges.push_back({slot[q], slot[paired[q] - 1]});
      }
      if (paired[q] >= 0) nextslot.push_back(slot[q]);
    }
    if (cached) {
      for (const auto& [keep, drop] : slotmerges) cache.merge(algorithm, keep, drop, slot);
      bests.merged = std::move(slotmerges);
    }
    list = std::move(next);
    slot = std::move(nextslot);
  }
  if (list.empty()) return false;
  tree.root = list[0];
  tree.nodes[tree.root].leaflist = {};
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

bool wardcluster(const TarrayDD& X, std::int32_t M, std::int32_t N, const TarrayD& colmeans, Tclustertree& tree,
                 bool parallel) {
  tree.root = -1;
  if (M < 1 || static_cast<std::int32_t>(tree.nodes.size()) != M) return false;  // M leaves expected
  Twardsums sums(M);
  for (;;) {
    std::vector<std::int32_t> cur;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i)
      if (tree.nodes[i].parent < 0) cur.push_back(static_cast<std::int32_t>(i));
    const auto K = static_cast<std::int32_t>(cur.size());
    if (K < 2) break;
    sums.update(X, N, colmeans, tree, cur, parallel);
    auto increase = [&](std::int32_t a, std::int32_t b) {
      return sums.joined(cur[a], cur[b]) - sums.own(cur[a]) - sums.own(cur[b]);
    };
    std::vector<char> merged(static_cast<std::size_t>(K), 0);
    std::vector<std::array<std::int32_t, 2>> joins;  // (merged node, its first part) of each merge of the pass
    for (std::int32_t a = 0; a < K; ++a) {
      if (merged[a]) continue;
      double best = 1e50;
      std::int32_t partner = -1;
      for (std::int32_t b = 0; b < K; ++b) {
        if (b == a || merged[b]) continue;
        const double inc = increase(a, b);
        if (inc < best) {
          best = inc;
          partner = b;
        }
      }
      if (partner < 0) continue;
      // The partner's comparisons include the clusters merged earlier in
      // the pass, as they were when the pass began.
      bool stands = true;
      for (std::int32_t k = 0; k < K && stands; ++k)
        if (k != a && k != partner && best - 1e-30 > increase(partner, k)) stands = false;
      if (!stands) continue;
      const double level = -std::sqrt(sums.joined(cur[a], cur[partner]));
      joins.push_back({appendmerged(tree, cur[a], cur[partner], level), cur[a]});
      merged[a] = merged[partner] = 1;
    }
    if (joins.empty()) return false;
    for (const auto& [node, first] : joins) sums.merge(node, first);
  }
  tree.root = static_cast<std::int32_t>(tree.nodes.size()) - 1;
  tree.nodes[tree.root].leaflist = {};
  return true;
}

void set_tree_ordpos(Tclustertree& tree, std::int32_t node) {
  for (std::int32_t n : hclpostorder(tree, node)) {
    Tclusternode& t = tree.nodes[n];
    if (!t.isleaf()) t.ordpos = (tree.nodes[t.left].ordpos + tree.nodes[t.right].ordpos) / 2;
  }
}

void fixconstraintree(Tclustertree& tree, std::int32_t node) {
  for (std::int32_t n : hclpostorder(tree, node)) {
    Tclusternode& t = tree.nodes[n];
    if (t.isleaf()) continue;
    t.level = std::min({t.level, tree.nodes[t.left].level, tree.nodes[t.right].level});
    if (tree.nodes[t.left].ordpos > tree.nodes[t.right].ordpos) std::swap(t.left, t.right);
  }
}

std::vector<std::int32_t> leavesinorder(const Tclustertree& tree, std::int32_t node) {
  std::vector<std::int32_t> leaves, stack{node};
  while (!stack.empty()) {
    const std::int32_t n = stack.back();
    stack.pop_back();
    if (tree.nodes[n].isleaf()) {
      leaves.push_back(n);
    } else {
      stack.push_back(tree.nodes[n].right);
      stack.push_back(tree.nodes[n].left);
    }
  }
  return leaves;
}

// Every pair of leaves meets at exactly one node, the one with one leaf in
// each subtree, so the pairs are visited node by node instead of by searching
// for common ancestors. Two passes: the means first, then the centred sums.
std::optional<double> copheneticcorrelation(const Tclustertree& tree, const TarrayDD& S, std::int32_t M) {
  if (tree.root < 0 || M < 2) return std::nullopt;
  const double P = M * (M - 1.0) / 2.0;
  auto eachpair = [&](auto&& visit) {
    for (std::int32_t n : hclpostorder(tree, tree.root)) {
      const Tclusternode& t = tree.nodes[n];
      if (t.isleaf()) continue;
      const std::vector<std::int32_t> L = leavesinorder(tree, t.left), R = leavesinorder(tree, t.right);
      for (std::int32_t a : L)
        for (std::int32_t b : R) {
          const std::int32_t i = std::max(tree.nodes[a].indx, tree.nodes[b].indx);
          const std::int32_t j = std::min(tree.nodes[a].indx, tree.nodes[b].indx);
          visit(S[i][j], t.level);
        }
    }
  };
  double suma = 0, sumb = 0;
  eachpair([&](double a, double b) {
    suma += a;
    sumb += b;
  });
  const double meana = suma / P, meanb = sumb / P;
  double sab = 0, saa = 0, sbb = 0;
  eachpair([&](double a, double b) {
    sab += (a - meana) * (b - meanb);
    saa += (a - meana) * (a - meana);
    sbb += (b - meanb) * (b - meanb);
  });
  if (saa * sbb == 0) return std::nullopt;
  return sab / std::sqrt(saa * sbb);
}

}  // namespace vemra
