/*
 * Turns horizons, each a set of taxa, into cliques and works out how the cliques lie above or
 * below one another. The cliques are either grown from the horizons by maximal_cliques or taken
 * over unchanged by copyBGCtoBGE. From them makematrix_h sums the relations of the taxon pairs
 * into the signed matrix BGF and notes the contradictions and their weights. connexe then copies
 * BGF to BGG and removes arcs there until no cycle is left. makematrix_h must run first, since
 * connexe reads its matrix and weights. Cliques and taxa are numbered from 1, so clique i is entry
 * i - 1 of its list.
 */
#include "unitarycliques.h"

#include <algorithm>

#include "numerics/parallel.h"

namespace vemra {

namespace {

// The taxa found together with each taxon: found[i] holds t where BGD[i][t] = -1.
std::vector<setofbyte16> uacooccurrencesets(const TarrayII& BGD, std::int32_t n) {
  std::vector<setofbyte16> found(static_cast<std::size_t>(n + 1));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t t = 1; t <= n; ++t)
      if (BGD[i][t] == -1) includeset16(found[static_cast<std::size_t>(i)], t);
  return found;
}

// A clique started from a horizon: its section, level, taxa and label.
levelT uacliquefrom(const levelT& h) {
  levelT clique = horizoncopy(h);
  clique.gridrow = 0;
  clique.orglevel = 0;
  return clique;
}

}  // namespace

void compactlist2(Tlevellist& list) {
  // The positions returned refer to the list as it stands, so the kept cliques are moved to a
  // second list and the first is replaced only at the end.
  const std::vector<std::size_t> kept = markcontained(list, 0, list.size());
  Tlevellist out;
  out.reserve(kept.size());
  for (std::size_t p : kept) out.push_back(std::move(list[p]));
  list = std::move(out);
}

// Each round takes the unused horizon with the most taxa and adds taxa to it in rising number. A
// taxon enters only if it was found with all taxa already in the clique, those just added
// included. From {1, 2}, with 3 and 4 each found with 1 and 2 but not with each other, 3 enters
// and 4 is then refused, giving {1, 2, 3}. The cardinalities in residual are overwritten.
Tlevellist maximal_cliques(Tlevellist& residual, const TarrayII& BGD, std::int32_t n,
                           const std::function<void(std::int32_t)>& count) {
  const std::vector<setofbyte16> found = uacooccurrencesets(BGD, n);
  setcardinality(residual, n);
  Tlevellist cliques;
  for (std::size_t round = 0; round < residual.size(); ++round) {
    std::size_t h = 0;
    // The strict comparison keeps the earliest horizon among equals.
    for (std::size_t p = 1; p < residual.size(); ++p)
      if (residual[p].cardinality > residual[h].cardinality) h = p;
    levelT clique = uacliquefrom(residual[h]);
    for (std::int32_t i = 1; i <= n; ++i)
      if (setsetin(clique.taxa, found[static_cast<std::size_t>(i)])) includeset16(clique.taxa, i);
    // The star marks a clique that holds more taxa than the horizon it came from.
    if (!equalset(clique.taxa, residual[h].taxa)) clique.levelabel += QLatin1Char('*');
    cliques.push_back(std::move(clique));
    // The count is taken before contained cliques are dropped, so it can end higher than the
    // length of the list returned.
    if (count) count(static_cast<std::int32_t>(cliques.size()));
    // A horizon already used falls below any real number of taxa, so each round picks a new one.
    residual[h].cardinality = -1;
  }
  compactlist2(cliques);
  return cliques;
}

// Gives one clique per horizon, with no taxa added and no contained cliques dropped.
Tlevellist copyBGCtoBGE(const Tlevellist& residual) {
  Tlevellist cliques;
  for (const levelT& h : residual) {
    levelT clique = uacliquefrom(h);
    clique.levetag = h.levetag;
    cliques.push_back(std::move(clique));
  }
  return cliques;
}

namespace {

// BGD[x][y] when positive (x below y), else -BGD[y][x] when BGD[y][x] is
// positive (y below x), else 0.
std::int32_t uapairrelation(const TarrayII& BGD, std::int32_t x, std::int32_t y) {
  return BGD[x][y] > 0 ? BGD[x][y] : BGD[y][x] > 0 ? -BGD[y][x] : 0;
}

// For one clique i and a taxon y, the sums over the clique's taxa x of the
// pairs (x, y): x below y (BGD[x][y] > 0) on side a, else y below x
// (BGD[y][x] > 0) on side b; Σ (BGD + 1) over the soft pairs, the pairs
// counted (hard ones included), and whether a pair is hard.
struct Tuacliquesums {
  std::int64_t a = 0, b = 0;
  std::int32_t pairsa = 0, pairsb = 0;
  bool harda = false, hardb = false;
};

// Expects a positive value. Soft values 1 and 3 add 2 + 4 = 6 to the sum and 2 to the pairs. A
// hard pair is counted too but adds nothing to the sum and sets the flag instead.
void uaaddpair(std::int64_t& sum, std::int32_t& pairs, bool& hard, std::int32_t value) {
  ++pairs;
  if (value == hardsuperposition)
    hard = true;
  else
    sum += static_cast<std::int64_t>(value) + 1;
}

// The sums of clique i against clique j: a and b, hardsuperposition where a
// taxon pair is hard.
Tuacliquesums uasumpairs(const std::vector<Tuacliquesums>& sums, const std::vector<std::int32_t>& taxa) {
  Tuacliquesums w;
  for (std::int32_t y : taxa) {
    const Tuacliquesums& s = sums[static_cast<std::size_t>(y)];
    w.a += s.a;
    w.b += s.b;
    w.pairsa += s.pairsa;
    w.pairsb += s.pairsb;
    w.harda = w.harda || s.harda;
    w.hardb = w.hardb || s.hardb;
  }
  // One hard pair outweighs all the soft ones on its side, so the sum is replaced, not increased.
  if (w.harda) w.a = hardsuperposition;
  if (w.hardb) w.b = hardsuperposition;
  return w;
}

// The order of the tests matters. Equal sums give 0, which covers both no relation at all and hard
// pairs on both sides. A hard side then wins over a soft one, and a side that stands alone gets
// its own code. Otherwise the larger sum decides: 6 against 2 gives 6, and 2 against 6 gives -6.
// Swapping a and b only changes the sign.
std::int32_t uacliquerelation(std::int64_t a, std::int64_t b) {
  if (a == b) return 0;
  if (a == hardsuperposition) return cliquehardbelow;
  if (b == hardsuperposition) return -cliquehardbelow;
  if (a > 0 && b == 0) return cliqueonlybelow;
  if (a == 0 && b > 0) return -cliqueonlybelow;
  if (b >= a) return static_cast<std::int32_t>(-b);
  return static_cast<std::int32_t>(a);
}

// What one row i of the clique relations adds besides BGF's row.
struct Tuacliquerow {
  std::int32_t contradictory = 0;
  std::vector<contraT> contras;
  std::vector<std::pair<std::int32_t, double>> weights;  // (j > i, weight)
};

Tuacliquerow uacliquerow(std::int32_t i, const Tlevellist& cliques, const TarrayII& pairs, std::int32_t n,
                     TarrayII& BGF) {
  const std::vector<std::int32_t>& xs = cliques[static_cast<std::size_t>(i - 1)].taxlist;
  // The pairs are first summed over clique i for each taxon y. Every clique j then needs only the
  // entries of its own taxa, not all pairs of taxa again.
  std::vector<Tuacliquesums> sums(static_cast<std::size_t>(n + 1));
  for (std::int32_t x : xs) {
    const auto rowx = pairs[x];
    for (std::int32_t y = 1; y <= n; ++y) {
      const std::int32_t v = rowx[y];
      Tuacliquesums& sy = sums[static_cast<std::size_t>(y)];
      if (v > 0)
        uaaddpair(sy.a, sy.pairsa, sy.harda, v);
      else if (v < 0)
        uaaddpair(sy.b, sy.pairsb, sy.hardb, -v);
    }
  }
  Tuacliquerow row;
  const auto m = static_cast<std::int32_t>(cliques.size());
  for (std::int32_t j = 1; j <= m; ++j) {
    const levelT& cj = cliques[static_cast<std::size_t>(j - 1)];
    const Tuacliquesums w = uasumpairs(sums, cj.taxlist);
    BGF[i][j] = uacliquerelation(w.a, w.b);
    if (w.a <= 0 || w.b <= 0) continue;
    // Counted for every j, so a contradictory pair is counted in the rows of both its cliques.
    // makematrix_h halves the total.
    ++row.contradictory;
    // The weight is the smaller sum over the larger: 2 against 6 gives 0.33, and near 1 the
    // evidence is almost balanced. It is stored once per pair, under the smaller number first, and
    // not at all when a hard pair is involved.
    if (j > i && !w.harda && !w.hardb)
      row.weights.emplace_back(j, static_cast<double>(std::min(w.a, w.b)) / static_cast<double>(std::max(w.a, w.b)));
    // Only smaller j pass, so each contradiction is listed once, with the higher clique number as
    // cliq1.
    if (j >= i) continue;
    contraT c;
    c.levelabel1 = cliques[static_cast<std::size_t>(i - 1)].levelabel;
    c.levelabel2 = cj.levelabel;
    c.cliq1 = i;
    c.cliq2 = j;
    c.ibelowj = w.pairsa;
    c.jbelowi = w.pairsb;
    row.contras.push_back(std::move(c));
  }
  return row;
}

}  // namespace

void makematrix_h(Tcliquegraph& g, Tlevellist& cliques, const TarrayII& BGD, std::int32_t n,
                  const std::function<void()>& check) {
  const auto m = static_cast<std::int32_t>(cliques.size());
  for (levelT& c : cliques) {
    c.taxlist.clear();
    foreachtaxon(c.taxa, [&](std::int32_t t) {
      if (t >= 1 && t <= n) c.taxlist.push_back(t);
    });
  }
  g.BGF.setlength(0, 0);
  g.BGF.setlength(m + 1, m + 1);
  // The signed relation of each taxon pair, read row by row.
  TarrayII pairs(n + 1, n + 1);
  for (std::int32_t x = 1; x <= n; ++x)
    for (std::int32_t y = 1; y <= n; ++y) pairs[x][y] = uapairrelation(BGD, x, y);
  std::vector<Tuacliquerow> rows(static_cast<std::size_t>(m + 1));
  constexpr std::int32_t block = 256;
  for (std::int32_t first = 1; first <= m; first += block) {
    // The check runs between blocks, outside the parallel work. With 600 cliques the blocks are 1
    // to 256, 257 to 512 and 513 to 600.
    if (check) check();
    parallelfor(first, std::min(m, first + block - 1), [&](std::int64_t i) {
      // Each task writes only its own entry of rows and its own row of BGF, so the tasks need no
      // lock.
      rows[static_cast<std::size_t>(i)] = uacliquerow(static_cast<std::int32_t>(i), cliques, pairs, n, g.BGF);
    });
  }
  g.contralist.clear();
  g.weights.clear();
  std::int32_t contradictory = 0;
  // The rows are joined one after the other, so the order of the contradictions doesn't depend on
  // how the parallel work was shared out.
  for (std::int32_t i = 1; i <= m; ++i) {
    Tuacliquerow& row = rows[static_cast<std::size_t>(i)];
    contradictory += row.contradictory;
    for (contraT& c : row.contras) g.contralist.push_back(std::move(c));
    for (const auto& [j, w] : row.weights) g.weights[{i, j}] = w;
  }
  g.contradictions = contradictory / 2;
}

// Lists the related taxon pairs behind a contradiction. x comes from cliq1 and y from cliq2, and a
// positive value means x below y. Unrelated pairs are left out.
std::vector<Tcontraarc> contradictionarcs(const contraT& c, const Tlevellist& cliques, const TarrayII& BGD) {
  std::vector<Tcontraarc> arcs;
  const setofbyte16& ys = cliques[static_cast<std::size_t>(c.cliq2 - 1)].taxa;
  foreachtaxon(cliques[static_cast<std::size_t>(c.cliq1 - 1)].taxa, [&](std::int32_t x) {
    foreachtaxon(ys, [&](std::int32_t y) {
      const std::int32_t w = uapairrelation(BGD, x, y);
      if (w != 0) arcs.push_back({x, y, w});
    });
  });
  return arcs;
}

namespace {

// Strongly connected components of the cliques in `nodes` over the arcs
// BGG[u][v] > 0 between them (Tarjan, iterative); each component gets a new
// number in comp.
void uacliquecomponents(const TarrayII& BGG, const std::vector<std::int32_t>& nodes, std::vector<std::int32_t>& comp,
                      std::int32_t& nextcomp) {
  const std::size_t k = nodes.size();
  // These arrays and both stacks hold positions in nodes, while comp is indexed by the clique
  // number itself.
  std::vector<std::int32_t> index(k, -1), low(k, 0);
  std::vector<std::uint8_t> onstack(k, 0);
  std::vector<std::size_t> stack;
  std::vector<std::pair<std::size_t, std::size_t>> calls;  // (node, next neighbour to try)
  std::int32_t counter = 0;
  for (std::size_t root = 0; root < k; ++root) {
    if (index[root] >= 0) continue;
    calls.emplace_back(root, 0);
    while (!calls.empty()) {
      // Both names refer into the last entry of calls. Adding an entry can move the vector, so
      // after a descent the loop starts again and fetches them anew.
      auto& [u, next] = calls.back();
      if (next == 0 && index[u] < 0) {
        index[u] = low[u] = counter++;
        stack.push_back(u);
        onstack[u] = 1;
      }
      const auto row = BGG[nodes[u]];
      bool descended = false;
      while (next < k) {
        const std::size_t w = next++;
        if (row[nodes[w]] <= 0) continue;
        if (index[w] < 0) {
          calls.emplace_back(w, 0);
          descended = true;
          break;
        }
        // A neighbour no longer on the stack belongs to a finished component and must not lower
        // the value.
        if (onstack[w]) low[u] = std::min(low[u], index[w]);
      }
      if (descended) continue;
      // Copied because the next line destroys the entry that u refers to.
      const std::size_t done = u;
      calls.pop_back();
      if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[done]);
      // No earlier node can be reached from here, so everything on the stack down to this node
      // forms one component.
      if (low[done] == index[done]) {
        std::size_t w;
        do {
          w = stack.back();
          stack.pop_back();
          onstack[w] = 0;
          comp[static_cast<std::size_t>(nodes[w])] = nextcomp;
        } while (w != done);
        ++nextcomp;
      }
    }
  }
}

// Ranks the arcs for removal, the highest first: contradictory pairs by their weight, then arcs
// without contradiction at 0, and hard ones last at -1.
double uaarcweight(const Tcliquegraph& g, std::int32_t p, std::int32_t q) {
  const std::int32_t r = g.BGG[p][q];
  if (r == cliquehardbelow || r == -cliquehardbelow) return -1;
  const auto it = g.weights.find({std::min(p, q), std::max(p, q)});
  return it == g.weights.end() ? 0.0 : it->second;
}

}  // namespace

void connexe(Tcliquegraph& g, Tlevellist& cliques, const std::function<void(std::int32_t)>& status,
             const std::function<void()>& check) {
  const auto m = static_cast<std::int32_t>(cliques.size());
  // Arcs are removed from the copy, so BGF keeps the full relations.
  g.BGG = g.BGF;
  std::vector<std::uint8_t> incycle(static_cast<std::size_t>(m + 1), 0);
  std::vector<std::int32_t> comp(static_cast<std::size_t>(m + 1), 0);
  std::vector<std::int32_t> all;
  for (std::int32_t v = 1; v <= m; ++v) all.push_back(v);
  // The component of a clique is the intersection of its predecessors and
  // successors; components are recomputed only where an arc was removed,
  // since removing an arc can only split the component that held it.
  for (std::int32_t pass = 1;; ++pass) {
    if (status) status(pass);
    std::int32_t nextcomp = 0;
    uacliquecomponents(g.BGG, all, comp, nextcomp);
    bool cycle = false;
    for (std::int32_t v = 1; v <= m; ++v) {
      if (check) check();
      // Members are gathered from comp as it is now, so a component split for an earlier v is seen
      // in its new parts. A clique alone in its component lies on no cycle.
      std::vector<std::int32_t> members;
      for (std::int32_t u = 1; u <= m; ++u)
        if (comp[static_cast<std::size_t>(u)] == comp[static_cast<std::size_t>(v)]) members.push_back(u);
      if (members.size() < 2) continue;
      cycle = true;
      // Below the -1 of a hard arc, so some arc is always chosen. A hard one goes only when the
      // component has no other. Among weights 0.2, 0.8 and 0, the arc of 0.8 is removed.
      double best = -2;
      std::int32_t bp = 0, bq = 0;
      for (std::int32_t p : members) {
        incycle[static_cast<std::size_t>(p)] = 1;
        for (std::int32_t q : members) {
          if (g.BGG[p][q] == 0) continue;
          const double w = uaarcweight(g, p, q);
          if (w > best) {
            best = w;
            bp = p;
            bq = q;
          }
        }
      }
      // Both directions are cleared, since the matrix holds the relation once for each order of
      // the two cliques.
      g.BGG[bp][bq] = 0;
      g.BGG[bq][bp] = 0;
      // nextcomp runs on, so the new numbers can't meet those of components outside members.
      uacliquecomponents(g.BGG, members, comp, nextcomp);
    }
    // One removal may leave a cycle in place, so passes go on until one finds none. Each pass that
    // finds a cycle removes at least one arc, so the loop ends.
    if (!cycle) break;
  }
  // The marks last through all passes, so a clique counts once however many cycles held it.
  g.cliquesincycles = static_cast<std::int32_t>(std::count(incycle.begin(), incycle.end(), 1));
  for (levelT& c : cliques) {
    // The taxon lists serve only the building of the matrix and are given up here. makematrix_h
    // fills them again.
    c.taxlist.clear();
    c.taxlist.shrink_to_fit();
  }
}

}  // namespace vemra
