/*
 * Builds the sequence of unitary associations from the graph of maximal cliques. maximumpath finds
 * the longest upward path and merges the other cliques into it or gives them a range; continuity
 * turns the merged matrix into levels, insertedge then makes taxa overlap where the sequence
 * contradicts the observed order, and residualarcs splits levels that join taxa seen one below the
 * other. In the graph, g[u][w] < 0 puts w below u and g[u][w] > 0 puts u below w. Path and level
 * positions count from 1 at the bottom, and the ranges ua1 to ua2 in the cliques are renumbered
 * whenever a level is dropped or split.
 */
#include "unitarypath.h"

#include <algorithm>
#include <limits>

#include "numerics/parallel.h"

namespace vemra {

namespace {

// Topological order, lowest first: each time the first vertex that has no
// vertex left below it (no negative entry in its row among the vertices not
// yet taken). A vertex's count of such entries drops as the order grows.
std::vector<std::int32_t> uatopologicalorder(const TarrayII& g, std::int32_t m) {
  std::vector<std::int32_t> below(static_cast<std::size_t>(m + 1), 0);
  std::vector<std::uint8_t> taken(static_cast<std::size_t>(m + 1), 0);
  for (std::int32_t u = 1; u <= m; ++u)
    for (std::int32_t w = 1; w <= m; ++w)
      if (g[u][w] < 0) ++below[static_cast<std::size_t>(u)];
  std::vector<std::int32_t> order;
  for (std::int32_t step = 1; step <= m; ++step) {
    std::int32_t v = 0;
    for (std::int32_t u = 1; u <= m && v == 0; ++u)
      if (!taken[static_cast<std::size_t>(u)] && below[static_cast<std::size_t>(u)] == 0) v = u;
    // Each vertex left still has one below it, so the rest holds or lies above a cycle. The order
    // returned is then shorter than m, which uacliquereach uses as its test.
    if (v == 0) break;
    taken[static_cast<std::size_t>(v)] = 1;
    order.push_back(v);
    // Taking v frees the vertices directly above it from one of their counted entries.
    for (std::int32_t u = 1; u <= m; ++u)
      if (!taken[static_cast<std::size_t>(u)] && g[u][v] < 0) --below[static_cast<std::size_t>(u)];
  }
  return order;
}

// For each vertex w, the vertices u with g[u][w] >= 1.
std::vector<std::vector<std::int32_t>> ualowerneighbours(const TarrayII& g, std::int32_t m) {
  std::vector<std::vector<std::int32_t>> lower(static_cast<std::size_t>(m + 1));
  for (std::int32_t u = 1; u <= m; ++u)
    for (std::int32_t w = 1; w <= m; ++w)
      if (g[u][w] >= 1) lower[static_cast<std::size_t>(w)].push_back(u);
  return lower;
}

// Gives the longest path length upwards from s to each vertex, with -1 for vertices it does not
// reach. One pass is enough because the order puts the lower neighbours of a vertex before it.
// With arcs 1-2, 2-3 and 1-3 and s = 1, vertex 3 gets max(0, 1) + 1 = 2. When a cycle kept s out
// of the order, only s itself has a length.
void uapathlengths(std::int32_t s, const std::vector<std::vector<std::int32_t>>& lower,
                 const std::vector<std::int32_t>& order, std::vector<std::int32_t>& length) {
  std::fill(length.begin(), length.end(), -1);
  length[static_cast<std::size_t>(s)] = 0;
  const auto at = std::find(order.begin(), order.end(), s);
  if (at == order.end()) return;
  for (auto it = at + 1; it != order.end(); ++it) {
    std::int32_t best = -1;
    for (std::int32_t u : lower[static_cast<std::size_t>(*it)]) best = std::max(best, length[static_cast<std::size_t>(u)]);
    if (best >= 0) length[static_cast<std::size_t>(*it)] = best + 1;
  }
}

// Depth-first search from v through the vertices u for which step(v, u) holds.
template <class Step>
void uareachfrom(std::int32_t v, std::vector<std::uint8_t>& marks, std::int32_t m, Step step) {
  // Marks already set are taken as visited and not searched from, so the caller must pass them
  // cleared. The start is marked too.
  std::vector<std::int32_t> stack{v};
  marks[static_cast<std::size_t>(v)] = 1;
  while (!stack.empty()) {
    const std::int32_t x = stack.back();
    stack.pop_back();
    for (std::int32_t u = 1; u <= m; ++u)
      if (!marks[static_cast<std::size_t>(u)] && step(x, u)) {
        marks[static_cast<std::size_t>(u)] = 1;
        stack.push_back(u);
      }
  }
}

}  // namespace

// Finds a longest path by trying each vertex as its start, and returns the clique numbers from the
// lowest up. Equal lengths are settled by the smallest start and then the smallest end, so the
// result does not depend on how the parallel loop is scheduled.
std::vector<std::int32_t> longestpath(const TarrayII& g, std::int32_t m) {
  const std::vector<std::int32_t> order = uatopologicalorder(g, m);
  const std::vector<std::vector<std::int32_t>> lower = ualowerneighbours(g, m);
  // Per start: the longest length above 0 and its first end.
  std::vector<std::int32_t> bestlength(static_cast<std::size_t>(m + 1), 0), bestend(static_cast<std::size_t>(m + 1), 0);
  // Each pass writes only the entries of its own s and has its own length vector, so the passes
  // need no lock.
  parallelfor(1, m, [&](std::int64_t s) {
    std::vector<std::int32_t> length(static_cast<std::size_t>(m + 1));
    uapathlengths(static_cast<std::int32_t>(s), lower, order, length);
    for (std::int32_t w = 1; w <= m; ++w)
      if (length[static_cast<std::size_t>(w)] > bestlength[static_cast<std::size_t>(s)]) {
        bestlength[static_cast<std::size_t>(s)] = length[static_cast<std::size_t>(w)];
        bestend[static_cast<std::size_t>(s)] = w;
      }
  });
  std::int32_t start = 0, longest = 0;
  for (std::int32_t s = 1; s <= m; ++s)
    if (bestlength[static_cast<std::size_t>(s)] > longest) {
      longest = bestlength[static_cast<std::size_t>(s)];
      start = s;
    }
  // No vertex lies above another, as with a single clique: there is no path, not a path of one.
  if (start == 0) return {};
  std::vector<std::int32_t> length(static_cast<std::size_t>(m + 1));
  uapathlengths(start, lower, order, length);
  // Walks down from the end, each time to a vertex directly below whose length is one less; of
  // several the highest number is taken. Every vertex before the start has length 1 or more, so
  // the unreached ones with -1 never match.
  std::vector<std::int32_t> path{bestend[static_cast<std::size_t>(start)]};
  while (path.back() != start) {
    const std::int32_t current = path.back();
    std::int32_t next = 0;
    for (std::int32_t u = 1; u <= m; ++u)
      if (g[current][u] < 0 && length[static_cast<std::size_t>(current)] == length[static_cast<std::size_t>(u)] + 1)
        next = u;
    // Reached when no entry below matches the length, which needs a g whose two cells for a pair
    // disagree in sign; without the break the walk would use vertex 0.
    if (next == 0) break;
    path.push_back(next);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

void findpredecessors(std::int32_t v, std::vector<std::uint8_t>& marks, std::int32_t m, const TarrayII& g) {
  uareachfrom(v, marks, m, [&](std::int32_t x, std::int32_t u) { return g[x][u] < 0; });
}

void findsuccessors(std::int32_t v, std::vector<std::uint8_t>& marks, std::int32_t m, const TarrayII& g) {
  uareachfrom(v, marks, m, [&](std::int32_t x, std::int32_t u) { return g[x][u] > 0; });
}

// Reads the column of x where findpredecessors reads its row. Both give the same set as long as
// g[x][u] < 0 goes together with g[u][x] > 0.
void findpredecessors_rev(std::int32_t v, std::vector<std::uint8_t>& marks, std::int32_t m, const TarrayII& g) {
  uareachfrom(v, marks, m, [&](std::int32_t x, std::int32_t u) { return g[u][x] > 0; });
}

namespace {

// Reachability of every clique from every other: below[v][u] when u lies at
// or below v, above[v][u] when u lies at or above it. Built along the
// topological order with bit rows; depth-first searches where the order is
// incomplete.
struct Tuareach {
  std::size_t words = 0;
  std::vector<std::uint64_t> below, above;
  bool test(const std::vector<std::uint64_t>& bits, std::int32_t v, std::int32_t u) const {
    return (bits[static_cast<std::size_t>(v) * words + static_cast<std::size_t>(u) / 64] >>
            (static_cast<unsigned>(u) % 64)) & 1u;
  }
};

void uamarkrow(std::vector<std::uint64_t>& bits, std::size_t words, std::int32_t v, const std::vector<std::uint8_t>& marks) {
  for (std::size_t u = 1; u < marks.size(); ++u)
    if (marks[u]) bits[static_cast<std::size_t>(v) * words + u / 64] |= std::uint64_t{1} << (u % 64);
}

Tuareach uacliquereach(const TarrayII& g, std::int32_t m) {
  Tuareach r;
  // Bits 0 to m are needed, so m = 64 takes two words, not one.
  r.words = static_cast<std::size_t>(m) / 64 + 1;
  r.below.assign(static_cast<std::size_t>(m + 1) * r.words, 0);
  r.above.assign(static_cast<std::size_t>(m + 1) * r.words, 0);
  const std::vector<std::int32_t> order = uatopologicalorder(g, m);
  // With a cycle no order exists in which a row could be finished before it is used, so each
  // clique is searched by itself, which is slower but needs no order.
  if (static_cast<std::int32_t>(order.size()) < m) {
    for (std::int32_t v = 1; v <= m; ++v) {
      std::vector<std::uint8_t> down(static_cast<std::size_t>(m + 1), 0), up(static_cast<std::size_t>(m + 1), 0);
      findpredecessors(v, down, m, g);
      findsuccessors(v, up, m, g);
      uamarkrow(r.below, r.words, v, down);
      uamarkrow(r.above, r.words, v, up);
    }
    return r;
  }
  auto unite = [&](std::vector<std::uint64_t>& bits, std::int32_t v, std::int32_t u) {
    std::uint64_t* to = bits.data() + static_cast<std::size_t>(v) * r.words;
    const std::uint64_t* from = bits.data() + static_cast<std::size_t>(u) * r.words;
    for (std::size_t k = 0; k < r.words; ++k) to[k] |= from[k];
  };
  auto self = [&](std::vector<std::uint64_t>& bits, std::int32_t v) {
    bits[static_cast<std::size_t>(v) * r.words + static_cast<std::size_t>(v) / 64] |= std::uint64_t{1} << (v % 64);
  };
  // Going upwards, the rows of the cliques directly below v are already complete, so uniting them
  // gives all that lies below v, direct or not.
  for (std::int32_t v : order) {
    self(r.below, v);
    for (std::int32_t u = 1; u <= m; ++u)
      if (g[v][u] < 0) unite(r.below, v, u);
  }
  // The same from the top down, where the rows of the cliques above are the ones already complete.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    self(r.above, *it);
    for (std::int32_t u = 1; u <= m; ++u)
      if (g[*it][u] > 0) unite(r.above, *it, u);
  }
  return r;
}

// The range of path positions an unmerged clique may take.
void uaunmergedrange(levelT& v, const std::vector<std::int32_t>& path, const std::vector<std::uint8_t>& inpred,
                   const std::vector<std::uint8_t>& insucc, bool pathbelow) {
  const auto p = static_cast<std::int32_t>(path.size());
  auto clique = [&](std::int32_t r) { return static_cast<std::size_t>(path[static_cast<std::size_t>(r - 1)]); };
  // Nothing of the path lies below, so the range starts at 1 and ends just before the first path
  // clique above. With p = 6 and position 4 the first above, it is 1 to 3. The search starts at 2
  // so that ua2 does not fall below 1; a clique unrelated to the whole path keeps 1 to p.
  if (v.cherry && !pathbelow) {
    v.ua1 = 1;
    v.ua2 = p;
    for (std::int32_t r = 2; r <= p; ++r)
      if (insucc[clique(r)]) {
        v.ua2 = r - 1;
        break;
      }
  } else if (v.cherry) {
    // The mirror case: nothing of the path lies above, so the range runs from just over the
    // highest path clique below up to p. Starting at p - 1 keeps ua1 from passing p.
    v.ua2 = p;
    v.ua1 = 1;
    for (std::int32_t r = p - 1; r >= 1; --r)
      if (inpred[clique(r)]) {
        v.ua1 = r + 1;
        break;
      }
  } else {
    // Held from both sides: the range spans the path positions unrelated to the clique. With
    // positions 1 and 2 below it and 5 and 6 above it, that is 3 to 4.
    v.ua1 = 99999;
    v.ua2 = 0;
    for (std::int32_t r = 1; r <= p; ++r)
      if (!inpred[clique(r)] && !insucc[clique(r)]) {
        v.ua1 = std::min(v.ua1, r);
        v.ua2 = r;
      }
  }
}

}  // namespace

bool maximumpath(Tcliquepath& path, Tlevellist& cliques, const TarrayII& BGG, std::int32_t threshold,
                 std::int32_t n) {
  const auto m = static_cast<std::int32_t>(cliques.size());
  path.pathmax = longestpath(BGG, m);
  path.unmerged = false;
  // BGH is not rebuilt in this case, so the caller must not use it after false.
  if (path.pathmax.empty()) return false;
  const auto p = static_cast<std::int32_t>(path.pathmax.size());
  path.BGH.setlength(0, 0);
  path.BGH.setlength(p + 1, n + 1);
  std::vector<std::int32_t> position(static_cast<std::size_t>(m + 1), 0);
  for (std::int32_t r = 1; r <= p; ++r) {
    const std::int32_t c = path.pathmax[static_cast<std::size_t>(r - 1)];
    position[static_cast<std::size_t>(c)] = r;
    foreachtaxon(cliques[static_cast<std::size_t>(c - 1)].taxa, [&](std::int32_t t) {
      if (t <= n) path.BGH[r][t] = 1;
    });
  }
  const Tuareach reach = uacliquereach(BGG, m);
  const std::int32_t limit = std::max(threshold, 0);
  std::vector<std::uint8_t> inpred(static_cast<std::size_t>(m + 1)), insucc(static_cast<std::size_t>(m + 1));
  for (std::int32_t v = 1; v <= m; ++v) {
    if (position[static_cast<std::size_t>(v)] > 0) continue;
    levelT& cv = cliques[static_cast<std::size_t>(v - 1)];
    bool pathbelow = false, pathabove = false;
    // Only entries of path cliques are set, and each is set anew for every v, so values of the
    // previous v do not carry over. The loop below tests the position first and so never reads the
    // others.
    for (std::int32_t c : path.pathmax) {
      inpred[static_cast<std::size_t>(c)] = reach.test(reach.below, v, c);
      insucc[static_cast<std::size_t>(c)] = reach.test(reach.above, v, c);
      pathbelow = pathbelow || inpred[static_cast<std::size_t>(c)];
      pathabove = pathabove || insucc[static_cast<std::size_t>(c)];
    }
    // A cherry is open at one end at least: the path has no clique below it or none above it.
    cv.cherry = !pathbelow || !pathabove;
    // The unrelated path clique sharing the most taxa, in clique order.
    std::int32_t target = 0, shared = 0, either = 1;
    // Compares with the cliques' own taxa, not with BGH, so earlier merges do not influence this
    // choice. On equal counts the first clique stays; with no shared taxon, either remains 1 and
    // the percentage below is 0.
    for (std::int32_t w = 1; w <= m; ++w) {
      if (position[static_cast<std::size_t>(w)] == 0 || inpred[static_cast<std::size_t>(w)] ||
          insucc[static_cast<std::size_t>(w)])
        continue;
      setofbyte16 both{};
      intersect(both, cv.taxa, cliques[static_cast<std::size_t>(w - 1)].taxa);
      const std::int32_t s = setsize(both);
      if (s > shared) {
        shared = s;
        setofbyte16 all{};
        addsets(all, cv.taxa, cliques[static_cast<std::size_t>(w - 1)].taxa);
        either = setsize(all);
        target = position[static_cast<std::size_t>(w)];
      }
    }
    // The share is taken of the union: 3 common taxa out of 8 give 37.5, which passes a threshold
    // of 30 but not one of 40. As the limit is at least 0, a clique sharing nothing never passes.
    if (100.0 * shared / either <= limit) {
      target = 0;
      // Too little in common, but the clique may still fit exactly one place: with positions 1 and
      // 2 below it and 4 and 5 above it, it takes the place of 3. Index r - 2 is position r - 1,
      // and index r is position r + 1.
      for (std::int32_t r = 2; r <= p - 1; ++r)
        if (inpred[static_cast<std::size_t>(path.pathmax[static_cast<std::size_t>(r - 2)])] &&
            insucc[static_cast<std::size_t>(path.pathmax[static_cast<std::size_t>(r)])])
          target = r;
    }
    if (target > 0) {
      foreachtaxon(cv.taxa, [&](std::int32_t t) {
        if (t <= n) path.BGH[target][t] = 1;
      });
    } else {
      cv.notmerged = true;
      path.unmerged = true;
      uaunmergedrange(cv, path.pathmax, inpred, insucc, pathbelow);
    }
  }
  return true;
}

// Drops the levels contained in another and shifts the cliques' ranges to the shorter list. The
// levels must arrive with notmax false, since a marked one is removed.
void compactlist(Tlevellist& list, Tlevellist& cliques) {
  const std::vector<std::size_t> kept = markcontained(list, 0, list.size());
  std::int32_t removed = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (!list[k].notmax) continue;
    // The position in the list as shortened so far: if the second and fourth levels go, i is 2 and
    // then 3. Removing position 3 turns a range 3 to 5 into 3 to 4, and 4 to 6 into 3 to 5. Merged
    // cliques with both ends 0 are not touched, as i is at least 1.
    const std::int32_t i = static_cast<std::int32_t>(k) + 1 - removed;
    for (levelT& c : cliques) {
      if (c.ua1 > i) --c.ua1;
      if (c.ua2 >= i) --c.ua2;
    }
    ++removed;
  }
  Tlevellist out;
  out.reserve(kept.size());
  // The levels are moved out only now because the loop above still reads their marks.
  for (std::size_t k : kept) out.push_back(std::move(list[k]));
  list = std::move(out);
}

Tlevellist continuity(const Tcliquepath& path, Tlevellist& cliques, std::int32_t n) {
  const auto p = static_cast<std::int32_t>(path.pathmax.size());
  Tlevellist BG1(static_cast<std::size_t>(p));
  for (std::int32_t r = 1; r <= p; ++r) {
    levelT& lev = BG1[static_cast<std::size_t>(r - 1)];
    // Counts from the bottom of the path. compactlist does not renumber it, so after levels are
    // dropped it still names the path position.
    lev.level = r;
    for (std::int32_t t = 1; t <= n; ++t)
      if (path.BGH[r][t] == 1) includeset16(lev.taxa, t);
  }
  for (std::int32_t t = 1; t <= n; ++t) {
    std::int32_t first = 0, last = 0;
    for (std::int32_t r = 1; r <= p; ++r)
      if (path.BGH[r][t] == 1) {
        if (first == 0) first = r;
        last = r;
      }
    // A taxon at positions 2 and 5 is added to 3 and 4. The gaps are filled in the levels only, so
    // BGH still shows where the path cliques held it.
    for (std::int32_t r = first + 1; first > 0 && r < last; ++r) includeset16(BG1[static_cast<std::size_t>(r - 1)].taxa, t);
  }
  compactlist(BG1, cliques);
  return BG1;
}

namespace {

// The union of the taxa of positions from .. to (from 1) less those of
// position except.
setofbyte16 uarangetaxa(const Tlevellist& list, std::int32_t from, std::int32_t to, std::int32_t except) {
  // In the calls from insertedge, position except lies just outside from .. to, so what remains
  // are the taxa met on leaving that level.
  setofbyte16 s{};
  for (std::int32_t r = from; r <= to; ++r) addtoset(s, list[static_cast<std::size_t>(r - 1)].taxa);
  subtractsets(s, s, list[static_cast<std::size_t>(except - 1)].taxa);
  return s;
}

std::int32_t uacommoncount(const setofbyte16& a, const setofbyte16& b) {
  setofbyte16 both{};
  intersect(both, a, b);
  return setsize(both);
}

}  // namespace

// Looks for pairs where j was seen below i in the sections, yet the whole range of i lies below
// that of j in the sequence, and stretches one or both until they meet. Choices are made from BG1
// while additions go to BGM, so one repair does not affect the next. Returns the number of such
// pairs.
std::int32_t insertedge(const Tlevellist& BG1, Tlevellist& BGM, Tlevellist& cliques, const TarrayII& BGDOrig,
                        std::int32_t n) {
  BGM = BG1;
  const auto len = static_cast<std::int32_t>(BG1.size());
  constexpr std::int32_t nolevel = std::numeric_limits<std::int32_t>::max();
  std::vector<std::int32_t> hi(static_cast<std::size_t>(n + 1), 0), lo(static_cast<std::size_t>(n + 1), nolevel);
  for (std::int32_t r = 1; r <= len; ++r)
    foreachtaxon(BG1[static_cast<std::size_t>(r - 1)].taxa, [&](std::int32_t t) {
      if (t > n) return;
      hi[static_cast<std::size_t>(t)] = r;
      lo[static_cast<std::size_t>(t)] = std::min(lo[static_cast<std::size_t>(t)], r);
    });
  // Taxa found above taxon i (rows) and below taxon j (columns).
  std::vector<setofbyte16> above(static_cast<std::size_t>(n + 1)), below(static_cast<std::size_t>(n + 1));
  for (std::int32_t a = 1; a <= n; ++a)
    for (std::int32_t b = 1; b <= n; ++b)
      if (BGDOrig[a][b] > 0) {
        includeset16(above[static_cast<std::size_t>(a)], b);
        includeset16(below[static_cast<std::size_t>(b)], a);
      }
  auto add = [&](std::int32_t taxon, std::int32_t r) { includeset16(BGM[static_cast<std::size_t>(r - 1)].taxa, taxon); };
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t h = hi[static_cast<std::size_t>(i)];
    if (h == 0) continue;
    for (std::int32_t j = 1; j <= n; ++j) {
      const std::int32_t l0 = lo[static_cast<std::size_t>(j)];
      if (BGDOrig[j][i] <= 0 || !(h < l0 && l0 < nolevel)) continue;
      ++count;
      // k counts the taxa that i would newly meet when stretched upwards although they were seen
      // above it; l counts those that j would meet downwards although seen below it. The range
      // with fewer such conflicts is stretched.
      const std::int32_t k = uacommoncount(uarangetaxa(BG1, h + 1, l0, h), above[static_cast<std::size_t>(i)]);
      const std::int32_t l = uacommoncount(uarangetaxa(BG1, h, l0 - 1, l0), below[static_cast<std::size_t>(j)]);
      if (l < k) {
        for (std::int32_t r = h; r <= l0 - 1; ++r) add(j, r);
      } else if (k < l) {
        for (std::int32_t r = h + 1; r <= l0; ++r) add(i, r);
      } else if (l0 == h + 1) {
        add(j, h);
        add(i, l0);
      } else {
        // Both ranges grow and meet at mid. With h = 4 and l0 = 9, mid is 6: i is added to 5 and
        // 6, j to 6, 7 and 8, so they share level 6.
        const std::int32_t mid = (l0 - h) / 2 + h;
        for (std::int32_t r = h + 1; r <= l0 - 1; ++r) {
          if (r <= mid) add(i, r);
          if (r >= mid) add(j, r);
        }
      }
    }
  }
  compactlist(BGM, cliques);
  return count;
}

// Splits a level where a taxon z ends and a taxon f begins although z was found below f, since
// this level is the only one they share. The lower part loses f and the upper part loses z. Each
// level is compared with its neighbours in BGM, not with parts already split off.
Tlevellist residualarcs(const Tlevellist& BGM, Tlevellist& cliques, const TarrayII& BGD, std::int32_t n) {
  Tlevellist BGI;
  const auto len = static_cast<std::int32_t>(BGM.size());
  for (std::int32_t i = 1; i <= len; ++i) {
    const levelT& q = BGM[static_cast<std::size_t>(i - 1)];
    levelT L1 = q;
    // The first level has nothing below it and the last nothing above, so there all taxa count as
    // beginning or as ending.
    setofbyte16 begins = q.taxa, ends = q.taxa;
    if (i > 1) subtractsets(begins, q.taxa, BGM[static_cast<std::size_t>(i - 2)].taxa);
    if (i < len) subtractsets(ends, q.taxa, BGM[static_cast<std::size_t>(i)].taxa);
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;  // (z, f)
    foreachtaxon(ends, [&](std::int32_t z) {
      foreachtaxon(begins, [&](std::int32_t f) {
        if (z <= n && f <= n && BGD[z][f] > 0) pairs.emplace_back(z, f);
      });
    });
    if (pairs.empty()) {
      BGI.push_back(std::move(L1));
      continue;
    }
    levelT L2 = q;
    // The ranges already count the levels that earlier splits added, so
    // they are compared with the level's position in the output, where its
    // lower part goes.
    const auto at = static_cast<std::int32_t>(BGI.size()) + 1;
    // With the lower part at position 3, a range 4 to 6 becomes 5 to 7 and a range 2 to 4 becomes
    // 2 to 5.
    for (levelT& c : cliques) {
      if (c.ua1 > at) ++c.ua1;
      if (c.ua2 > at) ++c.ua2;
    }
    setofbyte16 zs{}, fs{};
    for (const auto& [z, f] : pairs) {
      subtractfrom(L2.taxa, z);
      subtractfrom(L1.taxa, f);
      includeset16(zs, z);
      includeset16(fs, f);
    }
    // Taxa found together must still share a level, so f returns to the lower part and z to the
    // upper. This also rescues a taxon that both begins and ends here and was removed from both
    // parts through different pairs: its own diagonal entry of -1 restores it in both.
    foreachtaxon(fs, [&](std::int32_t f) {
      foreachtaxon(zs, [&](std::int32_t z) {
        if (BGD[f][z] == -1) {
          includeset16(L1.taxa, f);
          includeset16(L2.taxa, z);
        }
      });
    });
    // The lower part goes first, as positions count upwards.
    BGI.push_back(std::move(L1));
    BGI.push_back(std::move(L2));
  }
  // A part may now be contained in a neighbouring level, and is then dropped with the ranges
  // adjusted.
  compactlist(BGI, cliques);
  return BGI;
}

}  // namespace vemra
