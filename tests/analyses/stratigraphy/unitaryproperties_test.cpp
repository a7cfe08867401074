#include <QThreadPool>
#include <gtest/gtest.h>

#include <numerics/runpool.h>

#include "analyses/stratigraphy/unitary.h"
#include "unitaryfixture.h"

namespace vemra {
namespace {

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
    const Tunitaryresult r = computeunitary(arr, options, {});
    ASSERT_EQ(r.refusal, "");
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

TEST(Unitaryproperties, OneAndEightThreadsAgree) {
  const Tmyarray arr = unitaryrandomtable(4, 24, 8, 8, 14, 6);
  Tunitaryoptions options;
  options.selectedsections.assign(static_cast<std::size_t>(arr.group1names.size()), true);
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  const Tunitaryresult one = computeunitary(arr, options, {});
  pool->setMaxThreadCount(8);
  const Tunitaryresult eight = computeunitary(arr, options, {});
  ASSERT_EQ(one.refusal, "");
  ASSERT_EQ(eight.refusal, "");
  pool->setMaxThreadCount(threads);
  const auto m = static_cast<std::int32_t>(one.BGE.size());
  for (std::int32_t i = 1; i <= m; ++i)
    for (std::int32_t j = 1; j <= m; ++j) ASSERT_EQ(one.cliquegraph.BGG[i][j], eight.cliquegraph.BGG[i][j]);
  ASSERT_EQ(one.cliquegraph.contralist.size(), eight.cliquegraph.contralist.size());
  for (std::size_t k = 0; k < one.cliquegraph.contralist.size(); ++k)
    EXPECT_EQ(one.cliquegraph.contralist[k].cliq1 * 1000 + one.cliquegraph.contralist[k].cliq2,
              eight.cliquegraph.contralist[k].cliq1 * 1000 + eight.cliquegraph.contralist[k].cliq2);
  EXPECT_EQ(one.path.pathmax, eight.path.pathmax);
  EXPECT_EQ(one.z4.rows, eight.z4.rows);
  EXPECT_EQ(one.z4.taxoncount, eight.z4.taxoncount);
}

}  // namespace
}  // namespace vemra
