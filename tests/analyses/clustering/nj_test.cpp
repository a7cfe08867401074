#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>

#include <analyses/clustering/nj.h>
#include <analyses/clustering/njexport.h>
#include <numerics/distfailures.h>
#include <numerics/random.h>
#include <numerics/runpool.h>

#include "../../numerics/numericstesting.h"

namespace vemra {
namespace {

using test::mat1;

// Joins the rows of the square matrix named A, B, C, ... (outgroup row, 0: "Final branch").
Tnjtree njof(TarrayDD d, std::int32_t outgroup = 0, bool parallel = true) {
  const auto M = static_cast<std::int32_t>(d.length() - 1);
  QStringList names;
  for (std::int32_t i = 0; i < M; ++i) names << QString(QChar('A' + i));
  Tnjtree t = njleaves(M, names);
  EXPECT_TRUE(neighjoin(t, d, M, outgroup, {}, parallel));
  return t;
}

// The Newick line of the saved file.
QString njline(const Tnjtree& t) { return njnexustext(t).split(QStringLiteral("\r\n")).value(4); }

// Path lengths between the leaves, by row.
TarrayDD patristic(const Tnjtree& t, std::int32_t M) {
  std::vector<std::map<std::int32_t, double>> up(t.nodes.size());  // ancestors with their distance
  TarrayDD p(M + 1, M + 1);
  for (std::size_t leaf = 0; leaf < t.nodes.size(); ++leaf) {
    if (!t.nodes[leaf].isleaf()) continue;
    double dist = 0;
    for (std::int32_t n = static_cast<std::int32_t>(leaf); n >= 0; n = t.nodes[n].parent) {
      up[leaf][n] = dist;
      const std::int32_t parent = t.nodes[n].parent;
      if (parent >= 0) dist += t.nodes[parent].left == n ? t.nodes[parent].lbranchlength : t.nodes[parent].rbranchlength;
    }
  }
  for (std::size_t a = 0; a < t.nodes.size(); ++a)
    for (std::size_t b = 0; b < t.nodes.size(); ++b) {
      if (!t.nodes[a].isleaf() || !t.nodes[b].isleaf() || a == b) continue;
      // The deepest common ancestor is the one nearest to a.
      double best = 1e300;
      for (const auto& [node, da] : up[a]) {
        const auto found = up[b].find(node);
        if (found != up[b].end()) best = std::min(best, da + found->second);
      }
      p[t.nodes[a].index][t.nodes[b].index] = best;
    }
  return p;
}

// Additive distances of the tree (((A:1,B:2):1.5,F:2.5):0.7,(C:0.5,(D:1,E:3):2):0.3);
// ape::nj gives back its topology (dist.topo = 0) and its path lengths
// (max |cophenetic.phylo(nj(d)) - d| = 0).
TarrayDD additive6() {
  return mat1(6, 6, {0, 3, 4, 6.5, 8.5, 5, 3, 0, 5, 7.5, 9.5, 6, 4, 5, 0, 3.5, 5.5, 4,
                     6.5, 7.5, 3.5, 0, 4, 6.5, 8.5, 9.5, 5.5, 4, 0, 8.5, 5, 6, 4, 6.5, 8.5, 0});
}

TEST(NeighbourJoining, AdditiveDistancesGiveBackTheTreeWhateverTheRoot) {
  const TarrayDD d = additive6();
  for (std::int32_t outgroup : {0, 1, 3, 6}) {
    const Tnjtree t = njof(d, outgroup);
    const TarrayDD p = patristic(t, 6);
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 6; ++j)
        if (i != j) {
          EXPECT_NEAR(p[i][j], d[i][j], 1e-12) << outgroup << ' ' << i << ' ' << j;
        }
    const Tnjnode& r = t.nodes[t.root];
    EXPECT_EQ(r.nodesabove, 6);
    EXPECT_EQ(r.lbranchlength, r.rbranchlength);
    if (outgroup > 0) {
      EXPECT_EQ(t.nodes[r.left].index, outgroup);
    }
  }
}

TEST(NeighbourJoining, TiesClampsAndTwoRowsAsWritten) {
  struct Tcase {
    TarrayDD d;
    std::int32_t outgroup;
    const char* line;
  };
  const Tcase cases[] = {
      // Every Q equal: the first pair of the scan, B (later) left of A.
      {mat1(3, 3, {0, 2, 4, 2, 0, 4, 4, 4, 0}), 0, "(C:1.5,(B:1,A:1):1.5):0"},
      // A negative left length: 0, and the whole distance to the right.
      {mat1(3, 3, {0, 1, 5, 1, 0, 1, 5, 1, 0}), 0, "(C:1.25,(B:0,A:1):1.25):0"},
      // A negative right length: the mirror.
      {mat1(3, 3, {0, 1, 1, 1, 0, 5, 1, 5, 0}), 0, "(C:1.25,(B:1,A:0):1.25):0"},
      // A negative distance: both lengths 0.
      {mat1(3, 3, {0, -2, 4, -2, 0, 4, 4, 4, 0}), 0, "(C:2.5,(B:0,A:0):2.5):0"},
      {mat1(2, 2, {0, 3, 3, 0}), 0, "(A:1.5,B:1.5):0"},
      // Outgroup C hangs from the root: its whole branch to its sister halved.
      {mat1(3, 3, {0, 2, 4, 2, 0, 4, 4, 4, 0}), 3, "(C:1.5,(B:1,A:1):1.5):0"},
      // Outgroup A: the root halves A's branch; the old root becomes B's sister C at 2 x 1.5.
      {mat1(3, 3, {0, 2, 4, 2, 0, 4, 4, 4, 0}), 1, "(A:0.5,(B:1,C:3):0.5):0"},
  };
  for (const Tcase& c : cases) EXPECT_EQ(njline(njof(c.d, c.outgroup)), QString::fromLatin1(c.line) + ";");
}

TEST(NeighbourJoining, NoPairBelowTheLimitFails) {
  TarrayDD d = mat1(3, 3, {0, NAN, NAN, NAN, 0, NAN, NAN, NAN, 0});
  Tnjtree t = njleaves(3);
  EXPECT_FALSE(neighjoin(t, d, 3, 0));
}

TEST(NeighbourJoining, ParallelScanJoinsTheSamePairs) {
  // Rounded distances of random points: many near-ties, enough rows for the parallel scan.
  seedrandom(3);
  const std::int32_t M = 400;
  TarrayDD x(M + 1, 3), d(M + 1, M + 1);
  for (std::int32_t i = 1; i <= M; ++i) x[i][1] = randomuniform(), x[i][2] = randomuniform();
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j)
      d[i][j] = std::nearbyint(100 * std::hypot(x[i][1] - x[j][1], x[i][2] - x[j][2]));
  const Tnjtree a = njof(d, 7, false), b = njof(d, 7, true);
  ASSERT_EQ(a.nodes.size(), b.nodes.size());
  for (std::size_t k = 0; k < a.nodes.size(); ++k) {
    EXPECT_EQ(a.nodes[k].left, b.nodes[k].left);
    EXPECT_EQ(a.nodes[k].index, b.nodes[k].index);
    EXPECT_EQ(a.nodes[k].lbranchlength, b.nodes[k].lbranchlength);
    EXPECT_EQ(a.nodes[k].rbranchlength, b.nodes[k].rbranchlength);
  }
}

TEST(NeighbourJoining, SavedTreeQuotesLabels) {
  TarrayDD d = mat1(2, 2, {0, 0.123456, 0.123456, 0});
  Tnjtree t = njleaves(2, {"Homo sapiens", "it's"});
  ASSERT_TRUE(neighjoin(t, d, 2, 0));
  EXPECT_EQ(njnexustext(t), "#NEXUS\r\nbegin trees;\r\n\r\nutree VEMRA_cluster=\r\n"
                            "('Homo sapiens':0.06173,'it''s':0.06173):0;\r\n\r\nend;\r\n");
}

TEST(NeighbourJoining, ConversionToTheCollectionTree) {
  const Tnjtree t = njof(additive6(), 2);
  treeP tree = copytree_nj(t);
  EXPECT_EQ(tree->length, 0);
  std::int32_t nodes = 0;
  std::vector<std::int32_t> taxa;
  std::function<void(const nodeT*, std::int32_t)> walk = [&](const nodeT* n, std::int32_t source) {
    ++nodes;
    const Tnjnode& s = t.nodes[source];
    EXPECT_EQ(n->leafname, s.name);
    if (s.isleaf()) {
      EXPECT_FALSE(n->left || n->right);
      taxa.push_back(n->taxon);
      return;
    }
    EXPECT_EQ(n->taxon, 0);
    EXPECT_EQ(n->left->parent, n);
    EXPECT_EQ(n->left->branchlength, s.lbranchlength);
    EXPECT_EQ(n->right->branchlength, s.rbranchlength);
    walk(n->left, s.left);
    walk(n->right, s.right);
  };
  walk(tree->root, t.root);
  EXPECT_EQ(tree->root->parent, nullptr);
  EXPECT_EQ(tree->root->branchlength, 0);
  EXPECT_EQ(nodes, 11);
  EXPECT_EQ(taxa.front(), 2);  // the outgroup row on the left of the root
  std::sort(taxa.begin(), taxa.end());
  EXPECT_EQ(taxa, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  freetree(tree);
}

// Two tight pairs of rows far apart, over 12 columns with noise.
TarrayDD njbootdata() {
  TarrayDD x(5, 13);
  seedrandom(11);
  for (int j = 1; j <= 12; ++j) {
    const double a = randomuniform(), b = 10 + randomuniform();
    x[1][j] = a, x[2][j] = a + 0.1 * randomuniform(), x[3][j] = b, x[4][j] = b + 0.1 * randomuniform();
  }
  return x;
}

Treplicatebuilder njeuclid() {
  return [](const TarrayDD& x, TarrayDD& d, std::int32_t&) {
    const auto M = static_cast<std::int32_t>(x.length() - 1), N = static_cast<std::int32_t>(x.cols() - 1);
    d.setlength(M + 1, M + 1);
    for (std::int32_t i = 1; i <= M; ++i)
      for (std::int32_t j = 1; j <= M; ++j) {
        double s = 0;
        for (std::int32_t k = 1; k <= N; ++k) s += (x[i][k] - x[j][k]) * (x[i][k] - x[j][k]);
        d[i][j] = std::sqrt(s);
      }
    return true;
  };
}

TEST(NeighbourJoining, BootstrapCountsAgreeOnOneAndEightThreads) {
  const TarrayDD x = njbootdata();
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  std::vector<std::vector<std::int32_t>> counts;
  std::vector<double> next;
  for (int n : {1, 8}) {
    pool->setMaxThreadCount(n);
    TarrayDD d;
    std::int32_t err = 0;
    njeuclid()(x, d, err);
    Tnjtree t = njleaves(4);
    ASSERT_TRUE(neighjoin(t, d, 4, 1));
    seedrandom(5);
    EXPECT_EQ(njbootstrap(t, x, 4, 12, njeuclid(), 1, 250, {}).completed, 250);
    std::vector<std::int32_t> c;
    for (const Tnjnode& node : t.nodes) c.push_back(node.numrep);
    counts.push_back(c);
    next.push_back(randomuniform());
    EXPECT_EQ(t.nodes[t.root].numrep, 250);
  }
  pool->setMaxThreadCount(threads);
  EXPECT_EQ(counts[0], counts[1]);
  EXPECT_EQ(next[0], next[1]);
  // The pair of rows 3 and 4 is in every replicate.
  EXPECT_NE(std::find(counts[0].begin(), counts[0].end(), 250), counts[0].end());
}

// The failing replicate's build says why, and its words come back with the
// count.
TEST(NeighbourJoining, ABootstrapStopsAtItsFirstFailingReplicate) {
  const TarrayDD x = njbootdata();
  TarrayDD d;
  std::int32_t err = 0;
  njeuclid()(x, d, err);
  Tnjtree t = njleaves(4);
  ASSERT_TRUE(neighjoin(t, d, 4, 0));
  std::atomic<int> calls = 0;
  const Treplicatebuilder failthird = [&](const TarrayDD& s, TarrayDD& out, std::int32_t& e) {
    // Replicates run one by one here: the third fails.
    if (++calls != 3) return njeuclid()(s, out, e);
    e = distfailurecode(Tdistfailure::nocg);
    return false;
  };
  seedrandom(5);
  const Tbootstrapcount count = njbootstrap(t, x, 4, 12, failthird, 0, 10, {}, false);
  EXPECT_EQ(count.completed, 2);
  EXPECT_EQ(count.err, distfailurecode(Tdistfailure::nocg));
  EXPECT_EQ(t.nodes[t.root].numrep, 2);
}

}  // namespace
}  // namespace vemra
