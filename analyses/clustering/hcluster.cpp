#include "hcluster.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include <numerics/descriptive.h>
#include <numerics/interrupt.h>
#include <numerics/parallel.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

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

// No link: the start of the searches for the largest link, so that links of
// any size (similarities near -1E140) are found; a link that is not a
// number never beats it.
constexpr double nolink = -std::numeric_limits<double>::infinity();

// A position's best partner: its value, and its position (in a best
// partner cache, its slot).
struct Thclbest {
  double value = nolink;
  std::int32_t partner = -1;
};

// A position's scan: its best partner, and the best link to it from any
// other position than that partner.
struct Thclcolumn : Thclbest {
  double second = nolink;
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
  // nolink; beats(c, v, keep, b): whether link v from slot keep is stronger
  // than b (or as strong, from an earlier slot).
  template <class Scan, class Link, class Beats>
  void update(const std::vector<std::int32_t>& slot, bool single, const Scan& scan, const Link& link,
              const Beats& beats, bool parallel) {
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
            if (beats(c, v, keep, b)) b = {v, keep};
          }
        },
        parallel);
  }
};

// The linkage algorithms keep a cache of every ordered pair of clusters, in
// rows and columns numbered by slot: a cluster's slot is the list position of
// its first leaf, and a merged cluster takes its seeker's slot. Entry
// [a * stride + b] belongs to the cluster in slot b against the one in slot a,
// so that a seeker's scan reads one row. Single and complete linkage keep the
// linkage itself, UPGMA the sum of S over the pairs of leaves, which it
// divides by the number of pairs when it reads an entry.
struct Thcllinkcache {
  // A cache of 32 MB or more is mapped in huge pages where the system offers
  // them (filling it 4 KB page by page costs more than the fill itself); a
  // smaller one comes from the heap, which reuses the memory of the last run
  // without faults or clearing.
  static constexpr std::size_t mappedbytes = std::size_t(32) << 20;
  Tbuffer<double> mapped;
  std::unique_ptr<double[]> heaped;
  double* entries = nullptr;
  std::int64_t stride = 0;
  double largest = 0;  // UPGMA: the largest |S| filled in; infinite where one is not finite
  double& at(std::int32_t a, std::int32_t b) { return entries[a * stride + b]; }
  double at(std::int32_t a, std::int32_t b) const { return entries[a * stride + b]; }

  // The entries of single leaves, rows[p] being the row of list position p:
  // entry [a][b] is the linkage of the leaf at b with the one at a, which is
  // S[rows[b]][rows[a]] (bounded by the start value of single or complete
  // linkage). Copied in square blocks, so that S and the cache are both read
  // and written along rows.
  void fill(Tclusteralgorithm algorithm, const TarrayDD& S, const std::vector<std::int32_t>& rows, bool parallel) {
    constexpr std::int64_t block = 64;
    stride = static_cast<std::int64_t>(rows.size());
    const auto count = static_cast<std::size_t>(stride * stride);
    if (count * sizeof(double) >= mappedbytes) {
      mapped = Tbuffer<double>(count);
      entries = mapped.get();
    } else {
      heaped.reset(new double[count]);
      entries = heaped.get();
    }
    auto leaflink = [algorithm](double v) {
      switch (algorithm) {
        case Tclusteralgorithm::single: return v > nolink ? v : nolink;
        case Tclusteralgorithm::complete: return v < -nolink ? v : -nolink;
        default: return v;
      }
    };
    std::vector<double> blocklargest(static_cast<std::size_t>(stride / block + 1), 0.0);
    parallelfor(
        0, (stride - 1) / block,
        [&](std::int64_t blockrow) {
          const std::int64_t alast = std::min(stride, (blockrow + 1) * block);
          for (std::int64_t b0 = 0; b0 < stride; b0 += block)
            for (std::int64_t a = blockrow * block; a < alast; ++a)
              for (std::int64_t b = b0; b < std::min(stride, b0 + block); ++b)
                entries[a * stride + b] = leaflink(S[rows[b]][rows[a]]);
          if (algorithm == Tclusteralgorithm::upgma) blocklargest[blockrow] = largestsize(blockrow * block, alast);
        },
        parallel);
    largest = *std::max_element(blocklargest.begin(), blocklargest.end());
  }

  // The largest |entry| of rows first..last - 1 (infinite where one is
  // not finite: then v * 0 is not a number).
  double largestsize(std::int64_t first, std::int64_t last) const {
    double large = 0, poison = 0;
    for (std::int64_t i = first * stride; i < last * stride; ++i) {
      large = std::max(large, std::fabs(entries[i]));
      poison += entries[i] * 0;
    }
    return poison == 0 ? large : std::numeric_limits<double>::infinity();
  }

  // The merged cluster's entries from its parts': the largest (smallest)
  // value over a union is the largest (smallest) of the parts' values, and
  // the sum over a union the sum of the parts' sums, so they come without
  // reading S again. listed: the slots of the pass's clusters, the parts of
  // later merges included.
  void merge(Tclusteralgorithm algorithm, std::int32_t keep, std::int32_t drop,
             const std::vector<std::int32_t>& listed) {
    auto join = [algorithm](double kept, double dropped) {
      switch (algorithm) {
        case Tclusteralgorithm::single: return std::max(kept, dropped);
        case Tclusteralgorithm::complete: return std::min(kept, dropped);
        default: return kept + dropped;
      }
    };
    for (std::int32_t x : listed) {
      at(keep, x) = join(at(keep, x), at(drop, x));
      at(x, keep) = join(at(x, keep), at(x, drop));
    }
  }
};

}  // namespace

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
      double v = nolink;
      for (std::int32_t a : A)
        for (std::int32_t b : B)
          if (S[a][b] > v) v = S[a][b];
      return v;
    }
    case Tclusteralgorithm::complete: {
      double v = -nolink;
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
  // Without the stratigraphic constraint the linkages come from the cache
  // (Thcllinkcache); under it only neighbours are evaluated, from the leaf
  // lists.
  const bool cached = !strat;
  const bool upgma = algorithm == Tclusteralgorithm::upgma;
  const auto leaves = static_cast<double>(list.size());
  std::vector<std::int32_t> slot(list.size());  // slot of each list position
  for (std::size_t i = 0; i < slot.size(); ++i) slot[i] = static_cast<std::int32_t>(i);
  Thcllinkcache cache;
  Thclbests bests;
  // Links within 1e-10 count as equal in the reciprocity test, in the unit
  // of the power of two that brings the largest |S| into [0.5, 1): relative
  // to the similarities, so that a fixed 1e-10 does not take every seeker's
  // best partner as reciprocal for distances near 1E-12.
  const auto order = static_cast<std::int32_t>(S.length()) - 1;
  const double margin = 1e-10 / unitscalefor(largestpresent(S, order, order));
  if (cached) {
    std::vector<std::int32_t> rows(list.size());
    for (std::size_t p = 0; p < list.size(); ++p) rows[p] = tree.nodes[list[p]].leaflist[0];
    cache.fill(algorithm, S, rows, parallel);
  }
  while (list.size() > 1) {
    checkinterrupt();  // a stop asked for ends the clustering between passes
    const auto K = static_cast<std::int32_t>(list.size());
    auto admissible = [&](std::int32_t p, std::int32_t q) {
      if (strat && std::abs(p - q) != 1) return false;
      return !groups || tree.nodes[list[p]].group == tree.nodes[list[q]].group;
    };
    auto pairs = [&](std::int32_t p, std::int32_t q) {
      return static_cast<double>(tree.nodes[list[p]].nodesabove) * static_cast<double>(tree.nodes[list[q]].nodesabove);
    };
    auto leaforderlink = [&](std::int32_t p, std::int32_t q) {
      return clusterlinkage(algorithm, S, tree.nodes[list[p]].leaflist, tree.nodes[list[q]].leaflist);
    };
    auto link = [&](std::int32_t p, std::int32_t q) {
      if (cached && upgma) return cache.at(slot[q], slot[p]) / pairs(p, q);
      if (cached) return cache.at(slot[q], slot[p]);
      return leaforderlink(p, q);
    };
    // UPGMA's cached means are sums of S taken in merge order, the window's
    // are taken in leaf order. Any order of adding n terms is off by at most
    // (n - 1) eps / (1 - (n - 1) eps) times the sum of their sizes (Higham,
    // Accuracy and Stability of Numerical Algorithms, ch. 4), so the two means
    // of a pair differ by less than 2 n eps times the largest |S|; slack
    // doubles that, for the division and for adding a margin. A position p
    // < 0 stands for a constant.
    auto slackof = [&](double n) { return 4 * (n + 2) * std::numeric_limits<double>::epsilon() * cache.largest; };
    auto slack = [&](std::int32_t p, std::int32_t q) { return p < 0 ? 0.0 : slackof(pairs(p, q)); };
    // Two clusters hold at most leaves^2 / 4 pairs of leaves: widest bounds
    // the slacks of any comparison without looking the clusters up.
    const double widest = 2 * slackof(leaves * leaves / 4);
    // The sign of link(p, q) - (link(r, s) + margin), x and y being the
    // links read; a UPGMA comparison that the slack leaves open is made on
    // the leaf-order means.
    auto compare = [&](double x, std::int32_t p, std::int32_t q, double y, std::int32_t r, std::int32_t s,
                       double margin) {
      if (cached && upgma && !(std::fabs(x - (y + margin)) > widest)) {
        const double d = slack(p, q) + slack(r, s);
        if (!(x - d > y + margin) && !(x + d < y + margin)) {
          if (p >= 0) x = leaforderlink(p, q);
          if (r >= 0) y = leaforderlink(r, s);
        }
      }
      return x > y + margin ? 1 : (x < y + margin ? -1 : 0);
    };
    // Under the stratigraphic constraint only the two neighbours are candidates.
    auto first = [&](std::int32_t c) { return strat ? std::max(c - 1, 0) : 0; };
    auto last = [&](std::int32_t c) { return strat ? std::min(c + 1, K - 1) : K - 1; };
    // The best admissible partner of position c: the largest link(q, c), the
    // first in list order on ties (value nolink and position -1 when none).
    auto bestpartner = [&](std::int32_t c) {
      Thclcolumn b;
      for (std::int32_t q = first(c); q <= last(c); ++q) {
        if (q == c || !admissible(q, c)) continue;
        const double v = link(q, c);
        if (cached && v + widest < b.value) continue;  // clearly weaker (the second best is kept uncached only)
        if (compare(v, q, c, b.value, b.partner, c, 0) > 0) {
          b.second = b.value;
          b.value = v;
          b.partner = q;
        } else if (v > b.second) {
          b.second = v;
        }
      }
      return b;
    };
    // True when no admissible k other than p and c has link(k, p) > best + margin.
    auto reciprocal = [&](std::int32_t c, std::int32_t p, double best) {
      for (std::int32_t k = first(p); k <= last(p); ++k)
        if (k != p && k != c && admissible(k, p) && compare(link(k, p), k, p, best, p, c, margin) > 0) return false;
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
            return admissible(m, c) ? link(m, c) : nolink;
          },
          [&](std::int32_t c, double v, std::int32_t keep, const Thclbest& b) {
            const std::int32_t r = b.partner >= 0 ? bests.position[b.partner] : -1;
            const int sign = compare(v, v > nolink ? bests.position[keep] : -1, c, b.value, r, c, 0);
            return sign > 0 || (sign == 0 && keep < b.partner);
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
            seek[c] = {p, bp.partner != slot[c]
                              ? compare(bp.value, bests.position[bp.partner], p, b.value, p, c, margin) <= 0
                              : reciprocal(c, p, b.value)};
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
        seek[c] = {b.partner, !((bp.partner != c ? bp.value : bp.second) > b.value + margin)};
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
        const double level = upgma ? leaforderlink(q, paired[q] - 1) : link(q, paired[q] - 1);
        next.push_back(appendmerged(tree, list[q], list[paired[q] - 1], level));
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
  // The sums are taken in the units of the powers of two that bring the
  // largest |S| and the largest |level| into [0.5, 1) (exact), where the
  // squared deviations of values near 1E-170 do not underflow to 0; r is the
  // same in any unit.
  // Either without spread (values equal within rounding, whose mean rounds
  // off their value), r is undefined.
  double suma = 0, sumb = 0, largesta = 0, largestb = 0;
  Troundingspread spreada, spreadb;
  eachpair([&](double a, double b) {
    suma += a;
    sumb += b;
    largesta = std::max(largesta, std::fabs(a));
    largestb = std::max(largestb, std::fabs(b));
    spreada.add(a);
    spreadb.add(b);
  });
  if (spreada.none() || spreadb.none()) return std::nullopt;
  const double unita = unitscalefor(largesta), unitb = unitscalefor(largestb);
  const double meana = suma / P * unita, meanb = sumb / P * unitb;
  double sab = 0, saa = 0, sbb = 0;
  eachpair([&](double a, double b) {
    const double da = a * unita - meana, db = b * unitb - meanb;
    sab += da * db;
    saa += da * da;
    sbb += db * db;
  });
  return pearsonfromsums(sab, saa, sbb);
}

}  // namespace vemra
