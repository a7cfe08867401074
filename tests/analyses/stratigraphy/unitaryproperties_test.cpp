#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "analyses/stratigraphy/unitary.h"
#include "unitaryfixture.h"

namespace vemra {
namespace {

// A random presence/absence table with stratigraphic structure: each taxon
// lives over a random span of a time scale of `ages` steps; each section
// samples `levels` random ages (youngest first) and finds each living taxon
// with probability 0.7. Drawn from a fixed linear congruential sequence.
Tmyarray unitaryrandomtable(std::uint32_t seed, std::int32_t taxa, std::int32_t sections, std::int32_t levels,
                            std::int32_t ages, std::int32_t jitter) {
  std::uint32_t state = seed;
  auto draw = [&](std::int32_t n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<std::int32_t>((state >> 8) % static_cast<std::uint32_t>(n));
  };
  std::vector<std::int32_t> first(static_cast<std::size_t>(taxa)), last(static_cast<std::size_t>(taxa));
  for (std::int32_t t = 0; t < taxa; ++t) {
    const std::int32_t a = draw(ages), b = draw(ages);
    first[static_cast<std::size_t>(t)] = std::min(a, b);
    last[static_cast<std::size_t>(t)] = std::max(a, b);
  }
  std::vector<Tunitaryrow> rows;
  QStringList names;
  for (std::int32_t t = 0; t < taxa; ++t) names << QStringLiteral("t%1").arg(t + 1);
  for (std::int32_t s = 0; s < sections; ++s) {
    std::vector<std::int32_t> at;
    for (std::int32_t l = 0; l < levels; ++l) at.push_back(draw(ages));
    std::sort(at.begin(), at.end(), std::greater<>());
    for (std::int32_t l = 0; l < levels; ++l) {
      Tunitaryrow row{QStringLiteral("S%1").arg(s + 1), QStringLiteral("s%1_%2").arg(s + 1).arg(l + 1), {}};
      for (std::int32_t t = 0; t < taxa; ++t) {
        const std::int32_t age = at[static_cast<std::size_t>(l)];
        // Each section sees a taxon's span shifted a little (diachronism).
        const std::int32_t shift = draw(2 * jitter + 1) - jitter;
        const bool living = age >= first[static_cast<std::size_t>(t)] + shift && age <= last[static_cast<std::size_t>(t)] + shift;
        row.values.push_back(living && draw(10) < 7 ? 1 : 0);
      }
      rows.push_back(std::move(row));
    }
  }
  return unitaryarray(rows, names);
}

// Reference values from SciPy and numpy on BGD and the arcs BGG > 0 of each
// table (scipy 1.10, numpy 1.24):
//   from scipy.sparse.csgraph import connected_components
//   ncomp, labels = connected_components(arcs, directed=True, connection='strong')
//   maxscc = np.bincount(labels).max()                       # 1 for every table
//   isclique = all(bgd[x][y] == -1 for c in cliques for x in c for y in c)
//   dist = 0 at each clique; along a topological order of arcs,
//   dist[w] = max(dist[w], dist[v] + 1) for each arc v -> w; longest = dist.max()
//   adj = (bgd == -1) | (bgd.T == -1), diagonal cleared;
//   z4 = count of (a, b, c, d) in itertools.permutations(range(n), 4) with
//        a < min(b, c, d), b < d, adj a-b, b-c, c-d, d-a, not adj a-c, not adj b-d
struct Tunitaryreference {
  std::uint32_t seed;
  std::int32_t longest;   // arcs on the longest path
  std::int64_t z4;
  bool cycles;            // some cliques were in cycles
};

TEST(Unitaryproperties, RandomTablesAgainstGraphReferences) {
  const std::vector<Tunitaryreference> references = {
      {1, 4, 0, false}, {4, 11, 27, true}, {15, 8, 10, true}, {19, 6, 1, true}, {28, 6, 0, true}, {30, 8, 11, true},
  };
  for (const Tunitaryreference& ref : references) {
    SCOPED_TRACE(ref.seed);
    const Tmyarray arr = unitaryrandomtable(ref.seed, 24, 8, 8, 14, 6);
    Tunitaryoptions options;
    options.selectedsections.assign(static_cast<std::size_t>(arr.group1names.size()), true);
    Tunitaryresult r;
    ASSERT_TRUE(computeunitary(arr, options, r, {}).complete);
    const auto m = static_cast<std::int32_t>(r.BGE.size());
    // Every clique is a clique of the co-occurrence graph.
    for (const levelT& c : r.BGE)
      foreachtaxon(c.taxa, [&](std::int32_t x) {
        foreachtaxon(c.taxa, [&](std::int32_t y) { EXPECT_EQ(r.matrix.BGD[x][y], -1) << x << " " << y; });
      });
    // No two cliques reach each other after the cycle removal.
    for (std::int32_t v = 1; v <= m; ++v) {
      std::vector<std::uint8_t> below(static_cast<std::size_t>(m + 1), 0), above(static_cast<std::size_t>(m + 1), 0);
      findpredecessors(v, below, m, r.cliquegraph.BGG);
      findsuccessors(v, above, m, r.cliquegraph.BGG);
      for (std::int32_t u = 1; u <= m; ++u) EXPECT_FALSE(u != v && below[static_cast<std::size_t>(u)] && above[static_cast<std::size_t>(u)]);
    }
    EXPECT_EQ(r.cliquegraph.cliquesincycles > 0, ref.cycles);
    EXPECT_EQ(static_cast<std::int32_t>(r.path.pathmax.size()) - 1, ref.longest);
    EXPECT_EQ(r.z4.count, ref.z4);
  }
}

}  // namespace
}  // namespace vemra
