#include "hcluster.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <limits>

#include <numerics/parallel.h>

namespace vemra {

namespace {

// A seeker's best partner in one pass of the linkage algorithms.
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

// The linkage cache of the next pass: entry (i, j) combines the old entries
// of the positions that new positions i and j hold, by max for single and
// min for complete linkage.
std::vector<double> mergedlinkages(Tclusteralgorithm algorithm, const std::vector<double>& old, std::int32_t K,
                                   const std::vector<std::array<std::int32_t, 2>>& origin, bool parallel) {
  const auto next = static_cast<std::int64_t>(origin.size());
  std::vector<double> cache(static_cast<std::size_t>(next * next));
  const bool single = algorithm == Tclusteralgorithm::single;
  parallelfor(
      0, next - 1,
      [&](std::int64_t i) {
        for (std::int64_t j = 0; j < next; ++j) {
          double v = old[static_cast<std::size_t>(origin[i][0]) * K + origin[j][0]];
          for (std::int32_t a : origin[i])
            for (std::int32_t b : origin[j]) {
              if (a < 0 || b < 0) continue;
              const double w = old[static_cast<std::size_t>(a) * K + b];
              if (single ? w > v : w < v) v = w;
            }
          cache[i * next + j] = v;
        }
      },
      parallel);
  return cache;
}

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

bool linkagecluster(Tclusteralgorithm algorithm, const TarrayDD& S, Tclustertree& tree,
                    Tclusterconstraint constraint, bool parallel) {
  std::vector<std::int32_t> list(tree.nodes.size());
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<std::int32_t>(i);
  tree.root = -1;
  const bool strat = constraint == Tclusterconstraint::stratigraphic;
  const bool groups = constraint == Tclusterconstraint::groups;
  // Single and complete linkage keep the linkage of every ordered pair of
  // positions: the largest (smallest) value over a union is the largest
  // (smallest) of the parts' values, so a merged cluster's row is exact
  // without reading S again. UPGMA's mean is recomputed from the leaf lists
  // in its own summation order; under the stratigraphic constraint only
  // neighbours are evaluated.
  const bool cached = algorithm != Tclusteralgorithm::upgma && !strat;
  std::vector<double> cache;
  if (cached) {
    const auto K = static_cast<std::int64_t>(list.size());
    cache.resize(static_cast<std::size_t>(K * K));
    parallelfor(
        0, K - 1,
        [&](std::int64_t p) {
          for (std::int64_t q = 0; q < K; ++q)
            cache[p * K + q] = clusterlinkage(algorithm, S, tree.nodes[list[p]].leaflist, tree.nodes[list[q]].leaflist);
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
      if (cached) return cache[static_cast<std::size_t>(p) * K + q];
      return clusterlinkage(algorithm, S, tree.nodes[list[p]].leaflist, tree.nodes[list[q]].leaflist);
    };
    // Under the stratigraphic constraint only the two neighbours are candidates.
    auto first = [&](std::int32_t c) { return strat ? std::max(c - 1, 0) : 0; };
    auto last = [&](std::int32_t c) { return strat ? std::min(c + 1, K - 1) : K - 1; };
    std::vector<Thclseek> seek(static_cast<std::size_t>(K));
    parallelfor(
        1, K - 1,
        [&](std::int64_t ci) {
          const auto c = static_cast<std::int32_t>(ci);
          double best = -1e20;
          std::int32_t p = -1;
          for (std::int32_t q = first(c); q <= last(c); ++q) {
            if (q == c || !admissible(q, c)) continue;
            const double v = link(q, c);
            if (v > best) {
              best = v;
              p = q;
            }
          }
          if (p < 0) return;
          bool reciprocal = true;
          for (std::int32_t k = first(p); k <= last(p) && reciprocal; ++k)
            if (k != p && k != c && admissible(k, p) && link(k, p) > best + 1e-10) reciprocal = false;
          seek[c] = {p, reciprocal};
        },
        parallel);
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
    std::vector<std::int32_t> next;
    std::vector<std::array<std::int32_t, 2>> origin;  // the old positions each new one holds (-1: none)
    next.reserve(static_cast<std::size_t>(K - merges));
    for (std::int32_t q = 0; q < K; ++q) {
      if (paired[q] == 0) {
        next.push_back(list[q]);
        origin.push_back({q, -1});
      }
      if (paired[q] > 0) {
        next.push_back(appendmerged(tree, list[q], list[paired[q] - 1], link(q, paired[q] - 1)));
        origin.push_back({q, paired[q] - 1});
      }
    }
    if (cached) cache = mergedlinkages(algorithm, cache, K, origin, parallel);
    list = std::move(next);
  }
  if (list.empty()) return false;
  tree.root = list[0];
  tree.nodes[tree.root].leaflist = {};
  return true;
}

double wgss(const TarrayDD& X, std::int32_t N, const TarrayD& colmeans, const std::vector<std::int32_t>& rows) {
  auto cell = [&](std::int32_t i, std::int32_t j) {
    const double x = X[i][j];
    return ismissing(x) ? colmeans[j] : x;
  };
  std::vector<double> mean(static_cast<std::size_t>(N) + 1, 0.0);
  for (std::int32_t i : rows)
    for (std::int32_t j = 1; j <= N; ++j) mean[j] += cell(i, j);
  for (std::int32_t j = 1; j <= N; ++j) mean[j] /= static_cast<double>(rows.size());
  double sum = 0;
  for (std::int32_t i : rows)
    for (std::int32_t j = 1; j <= N; ++j) {
      const double d = cell(i, j) - mean[j];
      sum += d * d;
    }
  return sum;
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
  for (;;) {
    std::vector<std::int32_t> cur;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i)
      if (tree.nodes[i].parent < 0) cur.push_back(static_cast<std::int32_t>(i));
    const auto K = static_cast<std::int32_t>(cur.size());
    if (K < 2) break;
    // The member lists as the pass began: a merge releases its children's lists.
    std::vector<std::vector<std::int32_t>> lists(static_cast<std::size_t>(K));
    for (std::int32_t k = 0; k < K; ++k) lists[k] = tree.nodes[cur[k]].leaflist;
    auto members = [&](std::int32_t k) -> const std::vector<std::int32_t>& { return lists[k]; };
    std::vector<double> W(static_cast<std::size_t>(K));
    parallelfor(0, K - 1, [&](std::int64_t k) { W[k] = wgss(X, N, colmeans, members(static_cast<std::int32_t>(k))); },
                parallel);
    // union[b] := WGSS(a u b), the rows of a first; merged clusters are skipped when skipmerged.
    std::vector<double> joined(static_cast<std::size_t>(K));
    std::vector<char> merged(static_cast<std::size_t>(K), 0);
    auto unionrow = [&](std::int32_t a, bool skipmerged) {
      parallelfor(
          0, K - 1,
          [&](std::int64_t bi) {
            const auto b = static_cast<std::int32_t>(bi);
            if (b == a || (skipmerged && merged[b])) return;
            std::vector<std::int32_t> rows = members(a);
            rows.insert(rows.end(), members(b).begin(), members(b).end());
            joined[b] = wgss(X, N, colmeans, rows);
          },
          parallel);
    };
    std::int32_t merges = 0;
    for (std::int32_t a = 0; a < K; ++a) {
      if (merged[a]) continue;
      unionrow(a, true);
      double best = 1e50;
      std::int32_t partner = -1;
      for (std::int32_t b = 0; b < K; ++b) {
        if (b == a || merged[b]) continue;
        const double inc = joined[b] - W[a] - W[b];
        if (inc < best) {
          best = inc;
          partner = b;
        }
      }
      if (partner < 0) continue;
      const double level = -std::sqrt(joined[partner]);
      unionrow(partner, false);
      bool stands = true;
      for (std::int32_t k = 0; k < K && stands; ++k)
        if (k != a && k != partner && best - 1e-30 > joined[k] - W[partner] - W[k]) stands = false;
      if (!stands) continue;
      appendmerged(tree, cur[a], cur[partner], level);
      merged[a] = merged[partner] = 1;
      ++merges;
    }
    if (merges == 0) return false;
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
