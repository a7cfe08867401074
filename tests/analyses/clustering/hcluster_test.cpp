#include <analyses/clustering/hcluster.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>

#include <numerics/interrupt.h>

namespace vemra {
namespace {

// Similarity form of Euclidean distances between the rows of x: -d.
TarrayDD hcnegeuclid(const std::vector<std::vector<double>>& x) {
  const auto M = static_cast<std::int32_t>(x.size());
  TarrayDD S(M + 1, M + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) {
      double s = 0;
      for (std::size_t k = 0; k < x[0].size(); ++k) s += (x[i - 1][k] - x[j - 1][k]) * (x[i - 1][k] - x[j - 1][k]);
      S[i][j] = -std::sqrt(s);
    }
  return S;
}

TarrayDD hcdatamatrix(const std::vector<std::vector<double>>& x) {
  TarrayDD X(static_cast<std::ptrdiff_t>(x.size()) + 1, static_cast<std::ptrdiff_t>(x[0].size()) + 1);
  for (std::size_t i = 0; i < x.size(); ++i)
    for (std::size_t j = 0; j < x[0].size(); ++j) X[i + 1][j + 1] = x[i][j];
  return X;
}

// Row numbers of a subtree's leaves, sorted.
std::vector<std::int32_t> hcleafset(const Tclustertree& t, std::int32_t node) {
  std::vector<std::int32_t> rows;
  for (std::int32_t leaf : leavesinorder(t, node)) rows.push_back(t.nodes[leaf].indx);
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Every merged node as its sorted leaf set and level.
std::map<std::vector<std::int32_t>, double> hcclusters(const Tclustertree& t) {
  std::map<std::vector<std::int32_t>, double> out;
  for (std::size_t n = 0; n < t.nodes.size(); ++n)
    if (!t.nodes[n].isleaf()) out[hcleafset(t, static_cast<std::int32_t>(n))] = t.nodes[n].level;
  return out;
}

// The pass scheme written out plainly, one seeker after the other, as the
// reference the parallel core must equal bit for bit.
Tclustertree hcplainlinkage(Tclusteralgorithm alg, const TarrayDD& S, std::int32_t M, Tclusterconstraint con,
                            const TarrayI& groups, bool& ok) {
  Tclustertree t = makeleaves(M, 0, {}, {}, groups);
  std::vector<std::int32_t> list;
  for (std::int32_t i = 0; i < M; ++i) list.push_back(i);
  ok = true;
  while (list.size() > 1) {
    const auto K = static_cast<std::int32_t>(list.size());
    auto adm = [&](std::int32_t p, std::int32_t q) {
      if (con == Tclusterconstraint::stratigraphic && std::abs(p - q) != 1) return false;
      return con != Tclusterconstraint::groups || t.nodes[list[p]].group == t.nodes[list[q]].group;
    };
    auto link = [&](std::int32_t p, std::int32_t q) {
      return clusterlinkage(alg, S, t.nodes[list[p]].leaflist, t.nodes[list[q]].leaflist);
    };
    std::vector<std::int32_t> paired(K, 0);
    std::int32_t merges = 0;
    for (std::int32_t c = 1; c < K; ++c) {
      if (paired[c] != 0) continue;
      double best = -std::numeric_limits<double>::infinity();
      std::int32_t p = -1;
      for (std::int32_t q = 0; q < K; ++q) {
        const double v = link(q, c);
        if (v > best && q != c && adm(q, c)) best = v, p = q;
      }
      if (p < 0) continue;
      bool recip = true;
      for (std::int32_t k = 0; k < K; ++k)
        if (k != p && k != c && adm(k, p) && link(k, p) > best + 1e-10) recip = false;
      if (recip && paired[p] == 0) paired[c] = p + 1, paired[p] = -(c + 1), ++merges;
    }
    if (merges == 0) {
      ok = false;
      return t;
    }
    std::vector<std::int32_t> next;
    for (std::int32_t q = 0; q < K; ++q) {
      if (paired[q] == 0) next.push_back(list[q]);
      if (paired[q] <= 0) continue;
      Tclusternode n;
      const Tclusternode &l = t.nodes[list[q]], &r = t.nodes[list[paired[q] - 1]];
      n.left = list[q];
      n.right = list[paired[q] - 1];
      n.level = link(q, paired[q] - 1);
      n.group = l.group;
      n.groupn = l.groupn;
      n.nodesabove = l.nodesabove + r.nodesabove;
      if (n.nodesabove == n.groupn) n.group = 0;
      n.leaflist = l.leaflist;
      n.leaflist.insert(n.leaflist.end(), r.leaflist.begin(), r.leaflist.end());
      t.nodes.push_back(n);
      t.nodes[n.left].parent = t.nodes[n.right].parent = static_cast<std::int32_t>(t.nodes.size()) - 1;
      next.push_back(static_cast<std::int32_t>(t.nodes.size()) - 1);
    }
    list = next;
  }
  t.root = list[0];
  return t;
}

// Ward's pass written out plainly.
Tclustertree hcplainward(const TarrayDD& X, std::int32_t M, std::int32_t N, const TarrayD& means, bool& ok) {
  Tclustertree t = makeleaves(M, 0);
  ok = true;
  for (;;) {
    std::vector<std::int32_t> cur;
    for (std::size_t i = 0; i < t.nodes.size(); ++i)
      if (t.nodes[i].parent < 0) cur.push_back(static_cast<std::int32_t>(i));
    const auto K = static_cast<std::int32_t>(cur.size());
    if (K < 2) break;
    auto ss = [&](std::int32_t a, std::int32_t b) {
      std::vector<std::int32_t> rows = t.nodes[cur[a]].leaflist;
      if (a != b) rows.insert(rows.end(), t.nodes[cur[b]].leaflist.begin(), t.nodes[cur[b]].leaflist.end());
      return wgss(X, N, means, rows);
    };
    std::vector<double> W(K);
    for (std::int32_t k = 0; k < K; ++k) W[k] = ss(k, k);
    std::vector<bool> merged(K, false);
    std::int32_t merges = 0;
    for (std::int32_t a = 0; a < K; ++a) {
      double best = 1e50;
      std::int32_t pb = -1;
      for (std::int32_t b = 0; b < K; ++b)
        if (b != a && !merged[a] && !merged[b] && ss(a, b) - W[a] - W[b] < best) best = ss(a, b) - W[a] - W[b], pb = b;
      if (best >= 1e50) continue;
      bool stands = true;
      for (std::int32_t k = 0; k < K; ++k)
        if (k != a && k != pb && best - 1e-30 > ss(pb, k) - W[pb] - W[k]) stands = false;
      if (!stands) continue;
      Tclusternode n;
      n.left = cur[a];
      n.right = cur[pb];
      n.level = -std::sqrt(ss(a, pb));
      n.leaflist = t.nodes[cur[a]].leaflist;
      n.leaflist.insert(n.leaflist.end(), t.nodes[cur[pb]].leaflist.begin(), t.nodes[cur[pb]].leaflist.end());
      t.nodes.push_back(n);
      t.nodes[cur[a]].parent = t.nodes[cur[pb]].parent = static_cast<std::int32_t>(t.nodes.size()) - 1;
      merged[a] = merged[pb] = true;
      ++merges;
    }
    if (merges == 0) {
      ok = false;
      return t;
    }
  }
  t.root = static_cast<std::int32_t>(t.nodes.size()) - 1;
  return t;
}

void hcexpectsametree(const Tclustertree& a, const Tclustertree& b) {
  ASSERT_EQ(a.root >= 0, b.root >= 0);
  if (a.root < 0) return;
  std::vector<std::int32_t> la = leavesinorder(a, a.root), lb = leavesinorder(b, b.root);
  std::vector<std::int32_t> ia, ib;
  for (std::int32_t n : la) ia.push_back(a.nodes[n].indx);
  for (std::int32_t n : lb) ib.push_back(b.nodes[n].indx);
  EXPECT_EQ(ia, ib);
  ASSERT_EQ(a.nodes.size(), b.nodes.size());
  for (std::size_t n = 0; n < a.nodes.size(); ++n) EXPECT_EQ(a.nodes[n].level, b.nodes[n].level) << n;
}

// Also on a matrix made asymmetric (a user-supplied one may be), where a
// cluster's best partner need not choose it back.
TEST(Hcluster, CoreEqualsPlainPassSchemeOnTieRichData) {
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> cell(0, 3);
  for (std::int32_t M : {2, 3, 17, 40, 150}) {
    std::vector<std::vector<double>> x(M, std::vector<double>(3));
    for (auto& r : x)
      for (double& v : r) v = cell(gen);
    const TarrayDD S = hcnegeuclid(x);
    TarrayDD skewed = S;
    for (std::int32_t i = 1; i <= M; ++i)
      for (std::int32_t j = 1; j < i; ++j) skewed[i][j] -= 0.25 * ((i + j) % 3);
    TarrayI groups(M + 1);
    for (std::int32_t i = 1; i <= M; ++i) groups[i] = 1 + (i * 7) % 4;
    for (const TarrayDD* matrix : std::vector<const TarrayDD*>{&S, &skewed})
      for (auto alg : {Tclusteralgorithm::upgma, Tclusteralgorithm::single, Tclusteralgorithm::complete})
        for (auto con : {Tclusterconstraint::none, Tclusterconstraint::stratigraphic, Tclusterconstraint::groups}) {
          bool ok = false;
          const Tclustertree plain = hcplainlinkage(alg, *matrix, M, con, groups, ok);
          Tclustertree fast = makeleaves(M, 0, {}, {}, groups);
          EXPECT_EQ(linkagecluster(alg, *matrix, fast, con), ok);
          hcexpectsametree(fast, plain);
        }
    const TarrayDD X = hcdatamatrix(x);
    const TarrayD means = varmeans(X, M, 3);
    bool ok = false;
    const Tclustertree plain = hcplainward(X, M, 3, means, ok);
    Tclustertree fast = makeleaves(M, 0);
    EXPECT_EQ(wardcluster(X, M, 3, means, fast), ok);
    hcexpectsametree(fast, plain);
  }
}

// Ward's sums of squares on data that make many near ties: rows far from the
// origin (so that the sums from the rows are rounded coarsely), repeated
// rows and rows on a small grid; the merges and levels stay exactly those of
// the sums from the rows.
TEST(Hcluster, WardEqualsPlainSchemeWhereSumsAreRoundedCoarsely) {
  std::mt19937 gen(5);
  std::uniform_int_distribution<int> grid(0, 2);
  std::uniform_real_distribution<double> u(0, 1);
  const std::vector<std::function<double(std::int32_t)>> cells{
      [&](std::int32_t) { return 1e7 + grid(gen); },
      [&](std::int32_t i) { return i % 5 == 0 ? 1.0 : grid(gen) * 0.1; },
      [&](std::int32_t) { return 3e5 + u(gen); }};
  for (const auto& value : cells) {
    const std::int32_t M = 90, N = 3;
    std::vector<std::vector<double>> x(M, std::vector<double>(N));
    for (std::int32_t i = 0; i < M; ++i)
      for (double& v : x[i]) v = value(i);
    for (std::int32_t i = 60; i < M; ++i) x[i] = x[i - 60];  // repeated rows
    const TarrayDD X = hcdatamatrix(x);
    const TarrayD means = varmeans(X, M, N);
    bool ok = false;
    const Tclustertree plain = hcplainward(X, M, N, means, ok);
    Tclustertree fast = makeleaves(M, 0);
    EXPECT_EQ(wardcluster(X, M, N, means, fast), ok);
    hcexpectsametree(fast, plain);
  }
}

// M rows of N uniform random numbers.
std::vector<std::vector<double>> hcuniformrows(unsigned seed, std::size_t M, std::size_t N) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<std::vector<double>> x(M, std::vector<double>(N));
  for (auto& r : x)
    for (double& v : r) v = u(gen);
  return x;
}

TEST(Hcluster, RandomDataGiveThePlainSchemesMerges) {
  const std::vector<std::vector<double>> x = hcuniformrows(7, 200, 5);
  const TarrayDD S = hcnegeuclid(x);
  {
    bool ok = false;
    const Tclustertree plain = hcplainlinkage(Tclusteralgorithm::upgma, S, 200, Tclusterconstraint::none, {}, ok);
    Tclustertree fast = makeleaves(200, 0);
    ASSERT_TRUE(linkagecluster(Tclusteralgorithm::upgma, S, fast, Tclusterconstraint::none));
    hcexpectsametree(fast, plain);
  }
  const TarrayDD X = hcdatamatrix(x);
  const TarrayD means = varmeans(X, 200, 5);
  bool ok = false;
  const Tclustertree plain = hcplainward(X, 200, 5, means, ok);
  Tclustertree fast = makeleaves(200, 0);
  ASSERT_TRUE(wardcluster(X, 200, 5, means, fast));
  hcexpectsametree(fast, plain);
}

// Distances near 1E-12 give the tree of the same data near 1: a fixed 1e-10
// took every link for a tie in the reciprocity test.
TEST(Hcluster, SmallDistancesGiveTheSameTree) {
  const std::vector<std::vector<double>> x = hcuniformrows(7, 200, 5);
  for (auto alg : {Tclusteralgorithm::upgma, Tclusteralgorithm::single, Tclusteralgorithm::complete}) {
    const TarrayDD S = hcnegeuclid(x);
    TarrayDD small = S;
    for (std::int32_t i = 1; i <= 200; ++i)
      for (std::int32_t j = 1; j <= 200; ++j) small[i][j] *= 0x1p-40;
    Tclustertree own = makeleaves(200, 0), t = makeleaves(200, 0);
    ASSERT_TRUE(linkagecluster(alg, S, own, Tclusterconstraint::none));
    ASSERT_TRUE(linkagecluster(alg, small, t, Tclusterconstraint::none));
    for (Tclusternode& n : t.nodes) n.level *= 0x1p40;
    hcexpectsametree(t, own);
  }
}

TEST(Hcluster, ParallelAndSequentialGiveTheSameTree) {
  const std::vector<std::vector<double>> x = hcuniformrows(3, 300, 4);
  const TarrayDD S = hcnegeuclid(x);
  Tclustertree one = makeleaves(300, 0), many = makeleaves(300, 0);
  ASSERT_TRUE(linkagecluster(Tclusteralgorithm::upgma, S, one, Tclusterconstraint::none, false));
  ASSERT_TRUE(linkagecluster(Tclusteralgorithm::upgma, S, many, Tclusterconstraint::none, true));
  hcexpectsametree(one, many);
  const TarrayDD X = hcdatamatrix(x);
  const TarrayD means = varmeans(X, 300, 4);
  Tclustertree wardone = makeleaves(300, 0), wardmany = makeleaves(300, 0);
  ASSERT_TRUE(wardcluster(X, 300, 4, means, wardone, false));
  ASSERT_TRUE(wardcluster(X, 300, 4, means, wardmany, true));
  hcexpectsametree(wardone, wardmany);
}

// A stop asked for through the thread's check ends a clustering between its
// passes: the check's exception leaves, linkage and Ward's alike.
TEST(Hcluster, AStopEndsTheClustering) {
  struct Tstopped {};
  const std::vector<std::vector<double>> x = hcuniformrows(3, 300, 4);
  const TarrayDD S = hcnegeuclid(x);
  const TarrayDD X = hcdatamatrix(x);
  const TarrayD means = varmeans(X, 300, 4);
  const std::vector<std::pair<const char*, std::function<bool(Tclustertree&)>>> clusterings = {
      {"UPGMA", [&](Tclustertree& t) { return linkagecluster(Tclusteralgorithm::upgma, S, t, Tclusterconstraint::none); }},
      {"Ward", [&](Tclustertree& t) { return wardcluster(X, 300, 4, means, t); }}};
  for (const auto& [name, cluster] : clusterings) {
    int checks = 0;
    const Tinterruptscope stopatthird([&checks] {
      if (++checks == 3) throw Tstopped();
    });
    Tclustertree tree = makeleaves(300, 0);
    EXPECT_THROW(cluster(tree), Tstopped) << name;
  }
}

// Seven points in the plane; hclust(dist(x), method) in R gives the merge
// heights below, the tree's levels are their negations, and
// cor(as.vector(d), as.vector(cophenetic(hc))) the cophenetic r.
TEST(Hcluster, LinkageAlgorithmsMatchHclust) {
  const std::vector<std::vector<double>> x{{1.0, 2.3}, {2.1, 0.4}, {5.7, 3.2}, {6.4, 4.9},
                                           {0.2, 7.7}, {3.3, 8.1}, {9.1, 1.2}};
  const TarrayDD S = hcnegeuclid(x);
  using C = std::map<std::vector<std::int32_t>, double>;
  const std::vector<std::tuple<Tclusteralgorithm, C, double>> cases{
      {Tclusteralgorithm::upgma,
       C{{{3, 4}, 1.8384776310850237}, {{1, 2}, 2.1954498400100149}, {{5, 6}, 3.1256999216175565},
         {{3, 4, 7}, 4.2625047904513593}, {{1, 2, 3, 4, 7}, 6.1305814013238837},
         {{1, 2, 3, 4, 5, 6, 7}, 7.0890049231312444}},
       0.75910358353616469},
      {Tclusteralgorithm::single,
       C{{{3, 4}, 1.8384776310850237}, {{1, 2}, 2.1954498400100149}, {{5, 6}, 3.1256999216175565},
         {{3, 4, 7}, 3.9446165846632035}, {{3, 4, 5, 6, 7}, 4.4553338819890929},
         {{1, 2, 3, 4, 5, 6, 7}, 4.5607017003965522}},
       0.69718785262030247},
      {Tclusteralgorithm::complete,
       C{{{3, 4}, 1.8384776310850237}, {{1, 2}, 2.1954498400100149}, {{5, 6}, 3.1256999216175565},
         {{3, 4, 7}, 4.5803929962395147}, {{1, 2, 5, 6}, 7.7929455278476052},
         {{1, 2, 3, 4, 5, 6, 7}, 11.020889256316842}},
       0.67450100403925717}};
  for (const auto& [alg, expected, r] : cases) {
    Tclustertree t = makeleaves(7, 0);
    ASSERT_TRUE(linkagecluster(alg, S, t, Tclusterconstraint::none));
    const C got = hcclusters(t);
    ASSERT_EQ(got.size(), expected.size());
    for (const auto& [set, height] : expected) {
      ASSERT_TRUE(got.count(set));
      EXPECT_NEAR(got.at(set), -height, 1e-12);
    }
    EXPECT_NEAR(*copheneticcorrelation(t, S, 7), r, 1e-12);
  }
}

// The tree and the cophenetic r in another unit: the product of the two
// sums of squares overflowed for distances near 1E80 (r 0) and underflowed
// near 1E-80 (none); the sums themselves underflowed near 1E-170 and 1E-300
// ("Undef"). R: the UPGMA case above.
TEST(Hcluster, CopheneticCorrelationInAnyUnit) {
  const std::vector<std::vector<double>> x{{1.0, 2.3}, {2.1, 0.4}, {5.7, 3.2}, {6.4, 4.9},
                                           {0.2, 7.7}, {3.3, 8.1}, {9.1, 1.2}};
  Tclustertree own = makeleaves(7, 0);
  ASSERT_TRUE(linkagecluster(Tclusteralgorithm::upgma, hcnegeuclid(x), own, Tclusterconstraint::none));
  const auto heights = hcclusters(own);
  for (double factor : {1e-300, 1e-170, 1e-90, 1e90}) {
    TarrayDD S = hcnegeuclid(x);
    for (std::int32_t i = 1; i <= 7; ++i)
      for (std::int32_t j = 1; j <= 7; ++j) S[i][j] *= factor;
    Tclustertree t = makeleaves(7, 0);
    ASSERT_TRUE(linkagecluster(Tclusteralgorithm::upgma, S, t, Tclusterconstraint::none));
    const auto got = hcclusters(t);
    ASSERT_EQ(got.size(), heights.size()) << factor;
    for (const auto& [set, height] : heights) {
      ASSERT_TRUE(got.count(set)) << factor;
      EXPECT_NEAR(got.at(set) / factor, height, 1e-12 * std::fabs(height)) << factor;
    }
    const std::optional<double> r = copheneticcorrelation(t, S, 7);
    ASSERT_TRUE(r) << factor;
    EXPECT_NEAR(*r, 0.75910358353616469, 1e-12) << factor;
  }
}

// Similarities of any size give the tree of the same data near 1: distances
// near 1E140 (similarities near -1E140) and a user's similarities near
// +1E140, beyond any fixed start of the searches.
TEST(Hcluster, SimilaritiesNear1E140GiveTheSameTree) {
  const std::vector<std::vector<double>> x{{1.0, 2.3}, {2.1, 0.4}, {5.7, 3.2}, {6.4, 4.9},
                                           {0.2, 7.7}, {3.3, 8.1}, {9.1, 1.2}};
  const TarrayDD S = hcnegeuclid(x);
  struct Tcase {
    double factor, shift;  // S' = shift + factor S
  } cases[] = {{1e140, 0}, {1e140, 3e141}};
  for (const Tclusteralgorithm alg :
       {Tclusteralgorithm::upgma, Tclusteralgorithm::single, Tclusteralgorithm::complete}) {
    Tclustertree unit = makeleaves(7, 0);
    ASSERT_TRUE(linkagecluster(alg, S, unit, Tclusterconstraint::none));
    for (const Tcase& c : cases) {
      TarrayDD scaled(8, 8);
      for (std::int32_t i = 1; i <= 7; ++i)
        for (std::int32_t j = 1; j <= 7; ++j) scaled[i][j] = c.shift + c.factor * S[i][j];
      Tclustertree t = makeleaves(7, 0);
      ASSERT_TRUE(linkagecluster(alg, scaled, t, Tclusterconstraint::none)) << int(alg) << ' ' << c.shift;
      const auto want = hcclusters(unit), got = hcclusters(t);
      ASSERT_EQ(got.size(), want.size());
      for (const auto& [set, level] : want) {
        ASSERT_TRUE(got.count(set)) << int(alg) << ' ' << c.shift;
        EXPECT_NEAR(got.at(set), c.shift + c.factor * level, 1e-12 * std::fabs(c.shift + c.factor * level));
      }
    }
  }
}

// The same similarities times a power of two (exact) give the same tree at
// the same levels times it: the reciprocity margin is in the similarities'
// unit, where a fixed 1e-10 would let every seeker near 2^-500 take its
// best partner, reciprocal or not.
TEST(Hcluster, SimilaritiesInAnyUnitGiveTheSameTree) {
  const std::vector<std::vector<double>> x{{1.0, 2.3}, {2.1, 0.4}, {5.7, 3.2}, {6.4, 4.9},
                                           {0.2, 7.7}, {3.3, 8.1}, {9.1, 1.2}};
  const TarrayDD S = hcnegeuclid(x);
  for (const Tclusteralgorithm alg :
       {Tclusteralgorithm::upgma, Tclusteralgorithm::single, Tclusteralgorithm::complete}) {
    Tclustertree unit = makeleaves(7, 0);
    ASSERT_TRUE(linkagecluster(alg, S, unit, Tclusterconstraint::none));
    for (const double factor : {0x1p-500, 0x1p-990, 0x1p330}) {
      TarrayDD scaled = S;
      for (std::int32_t i = 1; i <= 7; ++i)
        for (std::int32_t j = 1; j <= 7; ++j) scaled[i][j] *= factor;
      Tclustertree t = makeleaves(7, 0);
      ASSERT_TRUE(linkagecluster(alg, scaled, t, Tclusterconstraint::none)) << int(alg) << ' ' << factor;
      const auto want = hcclusters(unit), got = hcclusters(t);
      ASSERT_EQ(got.size(), want.size());
      for (const auto& [set, level] : want) {
        ASSERT_TRUE(got.count(set)) << int(alg) << ' ' << factor;
        EXPECT_EQ(got.at(set), level * factor) << int(alg) << ' ' << factor;
      }
    }
  }
}

TEST(Hcluster, SmallCasesAndTies) {
  // Two objects: one merge at S[1][2]; the seeker (row 2) is the left child.
  TarrayDD S(3, 3);
  S[1][2] = S[2][1] = 0.4;
  Tclustertree two = makeleaves(2, 1);
  ASSERT_TRUE(linkagecluster(Tclusteralgorithm::upgma, S, two, Tclusterconstraint::none));
  EXPECT_EQ(two.nodes[two.root].level, 0.4);
  EXPECT_EQ(two.nodes[two.nodes[two.root].left].indx, 2);
  EXPECT_FALSE(copheneticcorrelation(two, S, 2).has_value());  // "Undef"

  // Three equal similarities: seeker 2 takes row 1; row 3 joins in the next
  // pass as its seeker, on the left.
  TarrayDD T(4, 4);
  T.fill(0.5);
  Tclustertree three = makeleaves(3, 1);
  ASSERT_TRUE(linkagecluster(Tclusteralgorithm::single, T, three, Tclusterconstraint::none));
  const Tclusternode& root = three.nodes[three.root];
  EXPECT_EQ(three.nodes[root.left].indx, 3);
  EXPECT_EQ(hcleafset(three, root.right), (std::vector<std::int32_t>{1, 2}));

  // Not numbers: the first pass merges nothing.
  TarrayDD nan(4, 4);
  nan.fill(std::nan(""));
  Tclustertree bad = makeleaves(3, 1);
  EXPECT_FALSE(linkagecluster(Tclusteralgorithm::upgma, nan, bad, Tclusterconstraint::none));
  EXPECT_EQ(bad.root, -1);
}

// Similarities all equal have no spread, so the cophenetic correlation is
// undefined whatever their value: all 0.3 (whose mean over 21 pairs rounds
// off 0.3) and 0.3 beside 0.1 + 0.2 gave an r of 1 or 0.97 where all 0.5
// gave "Undef".
TEST(Hcluster, CopheneticCorrelationOfEqualSimilaritiesIsUndefined) {
  for (const auto& [even, odd] : {std::pair{0.5, 0.5}, {0.3, 0.3}, {0.3, 0.1 + 0.2}}) {
    TarrayDD S(8, 8);
    for (std::int32_t i = 1; i <= 7; ++i)
      for (std::int32_t j = 1; j <= 7; ++j) S[i][j] = (i + j) % 2 ? odd : even;
    for (const Tclusteralgorithm alg :
         {Tclusteralgorithm::upgma, Tclusteralgorithm::single, Tclusteralgorithm::complete}) {
      Tclustertree t = makeleaves(7, 1);
      ASSERT_TRUE(linkagecluster(alg, S, t, Tclusterconstraint::none));
      EXPECT_FALSE(copheneticcorrelation(t, S, 7).has_value()) << odd << ' ' << int(alg);
    }
  }
}

TEST(Hcluster, NearTiesWithinTolerance) {
  // Row 1 is the best partner of both 2 (0.9) and 3 (0.9 + 5e-11). Within
  // 1e-10 both pairs count as reciprocal; seeker 2 comes first and takes row 1.
  TarrayDD S(4, 4);
  S[1][2] = S[2][1] = 0.9;
  S[1][3] = S[3][1] = 0.9 + 5e-11;
  S[2][3] = S[3][2] = 0.1;
  Tclustertree t = makeleaves(3, 1);
  ASSERT_TRUE(linkagecluster(Tclusteralgorithm::upgma, S, t, Tclusterconstraint::none));
  const Tclusternode& root = t.nodes[t.root];
  EXPECT_EQ(t.nodes[root.left].indx, 3);  // the seeker of the second pass
  EXPECT_EQ(hcleafset(t, root.right), (std::vector<std::int32_t>{1, 2}));
}

TEST(Hcluster, Constraints) {
  // Stratigraphic: rows 1 and 3 are most alike but not neighbours.
  TarrayDD S(5, 5);
  const double sim[5][5] = {{0}, {0, 1, 0.2, 0.9, 0.1}, {0, 0.2, 1, 0.3, 0.1}, {0, 0.9, 0.3, 1, 0.25},
                            {0, 0.1, 0.1, 0.25, 1}};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) S[i][j] = sim[i][j];
  Tclustertree t = makeleaves(4, 1);
  ASSERT_TRUE(linkagecluster(Tclusteralgorithm::upgma, S, t, Tclusterconstraint::stratigraphic));
  for (std::size_t n = 0; n < t.nodes.size(); ++n)
    if (!t.nodes[n].isleaf()) {
      const auto set = hcleafset(t, static_cast<std::int32_t>(n));
      EXPECT_EQ(set.back() - set.front() + 1, static_cast<std::int32_t>(set.size()));  // contiguous rows
    }
  set_tree_ordpos(t, t.root);
  fixconstraintree(t, t.root);
  std::vector<std::int32_t> order;
  for (std::int32_t leaf : leavesinorder(t, t.root)) order.push_back(t.nodes[leaf].indx);
  EXPECT_EQ(order, (std::vector<std::int32_t>{1, 2, 3, 4}));
  for (const Tclusternode& n : t.nodes)
    if (!n.isleaf()) {
      EXPECT_LE(n.level, t.nodes[n.left].level);
      EXPECT_LE(n.level, t.nodes[n.right].level);
    }

  // Groups: rows 1, 3 (group 5) join first although 1 and 2 are closer.
  TarrayI groups{0, 5, 6, 5, 6};
  Tclustertree g = makeleaves(4, 1, {}, {}, groups);
  TarrayDD G(5, 5);
  const double gs[5][5] = {{0}, {0, 1, 0.9, 0.2, 0.1}, {0, 0.9, 1, 0.1, 0.3}, {0, 0.2, 0.1, 1, 0.8},
                           {0, 0.1, 0.3, 0.8, 1}};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) G[i][j] = gs[i][j];
  ASSERT_TRUE(linkagecluster(Tclusteralgorithm::upgma, G, g, Tclusterconstraint::groups));
  const auto got = hcclusters(g);
  EXPECT_TRUE(got.count({1, 3}));
  EXPECT_TRUE(got.count({2, 4}));
}

// Rows alike as typed (1.05 three times), or equal within rounding (each
// second one a unit in its last place higher, 0.3 beside 0.1 + 0.2), join
// at level 0 as rows alike in halves do: their mean rounds off their value,
// and the sum of squares about it made a level of 1E-16. The groups join
// as those of the rows in halves.
TEST(Hcluster, WardJoinsRowsEqualWithinRoundingAtLevelZero) {
  const std::vector<std::vector<double>> halves{{1.5, 2.25, 4, 3.5}, {2.5, 1.75, 5, 2}, {3, 3.25, 4.5, 1.25}};
  const auto rowsof = [&halves](double factor, bool bumped) {
    std::vector<std::vector<double>> x;
    for (int r = 0; r < 12; ++r) {
      std::vector<double> row;
      for (double v : halves[r % 3]) {
        const double typed = std::stod(std::to_string(v * factor));  // 1.5 x 0.7 typed as 1.05
        row.push_back(bumped && r % 2 ? std::nextafter(typed, HUGE_VAL) : typed);
      }
      x.push_back(row);
    }
    return x;
  };
  const auto treeof = [](const std::vector<std::vector<double>>& x) {
    const TarrayDD X = hcdatamatrix(x);
    Tclustertree t = makeleaves(12, 0);
    EXPECT_TRUE(wardcluster(X, 12, 4, varmeans(X, 12, 4), t));
    return hcclusters(t);
  };
  const auto exact = treeof(rowsof(1.0, false));
  for (const auto& [factor, bumped] : {std::pair{0.7, false}, std::pair{0.6, true}, std::pair{1.0, true}}) {
    SCOPED_TRACE(testing::Message() << factor << (bumped ? " bumped" : ""));
    const auto got = treeof(rowsof(factor, bumped));
    ASSERT_EQ(got.size(), exact.size());
    for (const auto& [leaves, level] : exact) {
      ASSERT_TRUE(got.count(leaves));
      if (level == 0)
        EXPECT_EQ(got.at(leaves), 0.0);
      else
        EXPECT_NEAR(got.at(leaves), level * factor, 1e-12 * std::fabs(level));
    }
  }
}

TEST(Hcluster, WardPassWiseMerging) {
  // mtcars rows 1-10. The pass-wise scheme joins {4,6} with {5,7}, where
  // hclust(dist(x), "ward.D2") joins {4,6} to the large cluster.
  const std::vector<std::vector<double>> x{
      {21, 6, 160, 110, 3.9, 2.62, 16.46, 0, 1, 4, 4},    {21, 6, 160, 110, 3.9, 2.875, 17.02, 0, 1, 4, 4},
      {22.8, 4, 108, 93, 3.85, 2.32, 18.61, 1, 1, 4, 1},  {21.4, 6, 258, 110, 3.08, 3.215, 19.44, 1, 0, 3, 1},
      {18.7, 8, 360, 175, 3.15, 3.44, 17.02, 0, 0, 3, 2}, {18.1, 6, 225, 105, 2.76, 3.46, 20.22, 1, 0, 3, 1},
      {14.3, 8, 360, 245, 3.21, 3.57, 15.84, 0, 0, 3, 4}, {24.4, 4, 146.7, 62, 3.69, 3.19, 20, 1, 0, 4, 2},
      {22.8, 4, 140.8, 95, 3.92, 3.15, 22.9, 1, 0, 4, 2}, {19.2, 6, 167.6, 123, 3.92, 3.44, 18.3, 1, 0, 4, 4}};
  const TarrayDD X = hcdatamatrix(x);
  Tclustertree t = makeleaves(10, 0);
  ASSERT_TRUE(wardcluster(X, 10, 11, varmeans(X, 10, 11), t));
  EXPECT_TRUE(hcclusters(t).count({4, 5, 6, 7}));

  // Two rows: -sqrt of their sum of squares about the mean, (3^2 + 4^2) / 2.
  const TarrayDD Y = hcdatamatrix({{0, 0}, {3, 4}});
  Tclustertree two = makeleaves(2, 0);
  ASSERT_TRUE(wardcluster(Y, 2, 2, varmeans(Y, 2, 2), two));
  EXPECT_DOUBLE_EQ(two.nodes[two.root].level, -std::sqrt(12.5));

  // In any unit the same merges, at the levels in that unit: the increases
  // of data near 1E100 pass 1E200, and the squares of data near 1E-298
  // underflow.
  for (double unit : {1e-150, 1e-298, 1e100}) {
    TarrayDD U = X;
    for (int i = 1; i <= 10; ++i)
      for (int j = 1; j <= 11; ++j) U[i][j] *= unit;
    Tclustertree u = makeleaves(10, 0);
    ASSERT_TRUE(wardcluster(U, 10, 11, varmeans(U, 10, 11), u)) << unit;
    const auto own = hcclusters(t), got = hcclusters(u);
    ASSERT_EQ(got.size(), own.size()) << unit;
    for (const auto& [leaves, level] : own) {
      ASSERT_TRUE(got.count(leaves)) << unit;
      EXPECT_NEAR(got.at(leaves), level * unit, 1e-13 * std::fabs(level * unit)) << unit;
    }
  }

  // A column with every cell missing: no pass can merge.
  TarrayDD Z = hcdatamatrix({{1, 0}, {2, 0}, {4, 0}});
  for (int i = 1; i <= 3; ++i) Z[i][2] = missingvalue;
  Tclustertree bad = makeleaves(3, 0);
  EXPECT_FALSE(wardcluster(Z, 3, 2, varmeans(Z, 3, 2), bad));
}

}  // namespace
}  // namespace vemra
