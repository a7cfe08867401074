#include "spanningtree.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <numerics/distances.h>
#include <numerics/sorting.h>

#include "lines.h"

namespace vemra {

namespace {

struct Tedge {
  std::int32_t j, k;  // j < k
  double length;
};

// The edges of a minimum spanning tree by Prim's algorithm (O(n^2) time, O(n)
// memory), each with the length of its pair (smaller point first); false when
// a length is not a number.
template <class Tlength>
bool primtree(std::int32_t n, const Tlength& length, std::vector<Tedge>& edges) {
  auto pairlength = [&](std::int32_t a, std::int32_t b) { return a < b ? length(a, b) : length(b, a); };
  std::vector<double> key(n);
  std::vector<std::int32_t> from(n, 0);
  std::vector<char> intree(n, 0);
  intree[0] = 1;
  for (std::int32_t v = 1; v < n; ++v)
    if (std::isnan(key[v] = length(0, v))) return false;
  for (std::int32_t step = 1; step < n; ++step) {
    std::int32_t u = -1;
    for (std::int32_t v = 1; v < n; ++v)
      if (!intree[v] && (u < 0 || key[v] < key[u])) u = v;
    intree[u] = 1;
    edges.push_back({std::min(from[u], u), std::max(from[u], u), key[u]});
    for (std::int32_t v = 1; v < n; ++v) {
      if (intree[v]) continue;
      const double w = pairlength(u, v);
      if (std::isnan(w)) return false;
      if (w < key[v]) {
        key[v] = w;
        from[v] = u;
      }
    }
  }
  return true;
}

// Whether no ordering of equal lengths can change what Kruskal's algorithm
// takes, or in which order: the tree's lengths (sorted ascending) are all
// different, and every other pair is strictly longer than the longest edge on
// the tree's path between its points (so no other pair could take a tree
// edge's place). Joining the tree's components edge by edge, ascending, that
// longest edge is the one that joins the pair's two components, so each pair
// is looked at once.
template <class Tlength>
bool uniquetree(std::int32_t n, const Tlength& length, const std::vector<Tedge>& sorted) {
  for (std::size_t e = 1; e < sorted.size(); ++e)
    if (!(sorted[e].length > sorted[e - 1].length)) return false;
  // Each component as a list of its points (first, next, last), and each
  // point's component.
  std::vector<std::int32_t> component(n), first(n), next(n, -1), last(n), size(n, 1);
  for (std::int32_t v = 0; v < n; ++v) component[v] = first[v] = last[v] = v;
  for (const Tedge& e : sorted) {
    std::int32_t a = component[e.j], b = component[e.k];
    for (std::int32_t u = first[a]; u >= 0; u = next[u])
      for (std::int32_t v = first[b]; v >= 0; v = next[v]) {
        const std::int32_t j = std::min(u, v), k = std::max(u, v);
        if (j == e.j && k == e.k) continue;
        if (!(length(j, k) > e.length)) return false;
      }
    if (size[a] < size[b]) std::swap(a, b);
    for (std::int32_t v = first[b]; v >= 0; v = next[v]) component[v] = a;
    next[last[a]] = first[b];
    last[a] = last[b];
    size[a] += size[b];
  }
  return true;
}

// Kruskal's algorithm on the full list of pairs, each held as its two point
// numbers packed into one unsigned integer (16 bits each in 32, 32 bits each
// in 64); the heap compares lengths computed from the pairs.
template <class Tpacked, class Tlength>
void kruskalpairs(std::int32_t n, const Tlength& length, std::vector<Tedge>& edges) {
  constexpr int shift = 4 * sizeof(Tpacked);
  constexpr Tpacked low = (Tpacked(1) << shift) - 1;
  const std::int64_t m = std::int64_t(n) * (n - 1) / 2;
  std::vector<Tpacked> pairs(m + 1);
  std::int64_t p = 0;
  for (std::int32_t j = 0; j < n; ++j)
    for (std::int32_t k = j + 1; k < n; ++k) pairs[++p] = (Tpacked(j) << shift) | Tpacked(k);
  auto pairlength = [&](Tpacked pair) {
    return length(std::int32_t(pair >> shift), std::int32_t(pair & low));
  };
  struct Tslots {
    std::vector<Tpacked>& pairs;
    const decltype(pairlength)& lengthof;
    Tpacked held = 0;
    double key(std::int64_t i) const { return lengthof(pairs[i]); }
    double hold(std::int64_t i) {
      held = pairs[i];
      return lengthof(held);
    }
    void move(std::int64_t from, std::int64_t to) { pairs[to] = pairs[from]; }
    void put(std::int64_t i) { pairs[i] = held; }
  };
  detail::heapsortslots(m, Tslots{pairs, pairlength});

  // Each root is the smallest point of its component (the larger root always
  // joins the smaller), so shortening the paths changes no root found.
  std::vector<std::int32_t> parent(n);
  for (std::int32_t v = 0; v < n; ++v) parent[v] = v;
  auto root = [&](std::int32_t v) {
    std::int32_t r = v;
    while (parent[r] != r) r = parent[r];
    while (parent[v] != r) v = std::exchange(parent[v], r);
    return r;
  };
  for (std::int64_t i = 1; i <= m && std::int32_t(edges.size()) < n - 1; ++i) {
    const std::int32_t j = std::int32_t(pairs[i] >> shift), k = std::int32_t(pairs[i] & low);
    const std::int32_t rj = root(j), rk = root(k);
    if (rj == rk) continue;
    parent[std::max(rj, rk)] = std::min(rj, rk);
    edges.push_back({j, k, length(j, k)});
  }
}

template <class Tlength>
void spanningtree(std::int32_t n, const Tlength& length, TarrayDD& tree) {
  std::vector<Tedge> edges;
  if (n >= 2) {
    edges.reserve(n - 1);
    bool unique = primtree(n, length, edges);
    if (unique) {
      // Ascending by length; lengths that are all different leave no choice.
      TarrayD lengths(n);
      TarrayI order(n);
      for (std::int32_t e = 1; e < n; ++e) {
        lengths[e] = edges[e - 1].length;
        order[e] = e - 1;
      }
      heapsort2(n - 1, lengths, order);
      std::vector<Tedge> sorted(n - 1);
      for (std::int32_t e = 1; e < n; ++e) sorted[e - 1] = edges[order[e]];
      edges = std::move(sorted);
      unique = uniquetree(n, length, edges);
    }
    if (!unique) {
      edges.clear();
      if (n <= 65536)
        kruskalpairs<std::uint32_t>(n, length, edges);
      else
        kruskalpairs<std::uint64_t>(n, length, edges);
    }
  }
  tree = TarrayDD(std::max(n - 1, 0), 3);
  tree.fill(-1);
  for (std::size_t e = 0; e < edges.size(); ++e) {
    tree[e][0] = edges[e].j;
    tree[e][1] = edges[e].k;
    tree[e][2] = edges[e].length;
  }
}

}  // namespace

void mstkruskal(std::int32_t n, const TarrayDD& d, TarrayDD& tree) {
  spanningtree(n, [&d](std::int32_t j, std::int32_t k) { return d[j][k]; }, tree);
}

void mstkruskal(std::int32_t n, const TarrayD& x, const TarrayD& y, TarrayDD& tree) {
  spanningtree(n,
               [&x, &y](std::int32_t j, std::int32_t k) {
                 const double dx = x[j] - x[k], dy = y[j] - y[k];
                 return std::sqrt(dx * dx + dy * dy);
               },
               tree);
}

namespace {

// The spanning tree of plotmst; length(a, b), a < b, is the length between
// the a-th and the b-th complete rows (from 0), or null for the Euclidean
// distance of the points.
template <class Tlength>
void plotmstwith(grcontext& g, const TarrayD& x, const TarrayD& y, std::int32_t count, bool flip,
                 const Tlength* length) {
  const std::int32_t rows =
      std::int32_t(std::min<std::ptrdiff_t>(count, std::min(x.length(), y.length()) - 1));
  TarrayD px(rows), py(rows);
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= rows; ++i) {
    if (ismissing(x[i]) || ismissing(y[i])) continue;
    px[k] = flip ? y[i] : x[i];
    py[k++] = flip ? x[i] : y[i];
  }
  if (k < 2) return;
  TarrayDD tree;
  if (length)
    spanningtree(k, *length, tree);
  else
    mstkruskal(k, px, py, tree);
  for (std::int32_t e = 0; e + 1 < k; ++e) {
    const auto a = std::size_t(tree[e][0]), b = std::size_t(tree[e][1]);
    addline(g, px[a], py[a], px[b], py[b], 1, 0xFF808080u, TStrokeDash::Solid, -1);
  }
}

}  // namespace

void plotmst(grcontext& g, const TarrayD& x, const TarrayD& y, std::int32_t count,
             const TarrayDD& d, bool usedistances, bool flip) {
  const auto length = [&d](std::int32_t a, std::int32_t b) { return d[a + 1][b + 1]; };
  plotmstwith(g, x, y, count, flip, usedistances ? &length : nullptr);
}

void plotmst(grcontext& g, const TarrayD& x, const TarrayD& y, std::int32_t count, const Tdisttriangle& d,
             bool flip) {
  const auto length = [&d](std::int32_t a, std::int32_t b) { return d(a + 1, b + 1); };
  plotmstwith(g, x, y, count, flip, &length);
}

}  // namespace vemra
