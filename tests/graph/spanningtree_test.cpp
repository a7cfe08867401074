#include <gtest/gtest.h>

#include <numerics/sorting.h>

#include <graph/spanningtree.h>

#include "graphfixture.h"

namespace vemra {
namespace {

// The tree as rows "j k length".
QStringList rows(const TarrayDD& tree) {
  QStringList out;
  for (std::ptrdiff_t e = 0; e < tree.length(); ++e)
    out << QStringLiteral("%1 %2 %3").arg(tree[e][0]).arg(tree[e][1]).arg(tree[e][2], 0, 'g', 17);
  return out;
}

// Kruskal's algorithm exactly as documented: every pair j < k listed (j
// outer), sorted by the program's heap sort with the pair carried along,
// walked with a union-find forest without path shortening.
TarrayDD reference(std::int32_t n, const std::function<double(int, int)>& length) {
  const std::int32_t m = n * (n - 1) / 2;
  TarrayD keys(m + 1);
  TarrayI pair(m + 1);
  std::vector<std::pair<int, int>> ends(m + 1);
  int p = 0;
  for (int j = 0; j < n; ++j)
    for (int k = j + 1; k < n; ++k) {
      ++p;
      keys[p] = length(j, k);
      pair[p] = p;
      ends[p] = {j, k};
    }
  heapsort2(m, keys, pair);
  std::vector<int> parent(n);
  for (int v = 0; v < n; ++v) parent[v] = v;
  auto root = [&](int v) {
    while (parent[v] != v) v = parent[v];
    return v;
  };
  TarrayDD tree(std::max(n - 1, 0), 3);
  int taken = 0;
  for (int i = 1; i <= m && taken < n - 1; ++i) {
    const auto [j, k] = ends[pair[i]];
    const int rj = root(j), rk = root(k);
    if (rj == rk) continue;
    parent[std::max(rj, rk)] = std::min(rj, rk);
    tree[taken][0] = j;
    tree[taken][1] = k;
    tree[taken][2] = keys[i];
    ++taken;
  }
  return tree;
}

// Points from index 0 as the tree numbers them, and their distances.
struct Tpoints {
  TarrayD x, y;
  explicit Tpoints(const std::vector<QPointF>& p) : x(std::ptrdiff_t(p.size())), y(std::ptrdiff_t(p.size())) {
    for (std::size_t i = 0; i < p.size(); ++i) {
      x[std::ptrdiff_t(i)] = p[i].x();
      y[std::ptrdiff_t(i)] = p[i].y();
    }
  }
  std::int32_t n() const { return std::int32_t(x.length()); }
  double length(int j, int k) const {
    const double dx = x[j] - x[k], dy = y[j] - y[k];
    return std::sqrt(dx * dx + dy * dy);
  }
  TarrayDD tree() const {
    TarrayDD t;
    mstkruskal(n(), x, y, t);
    return t;
  }
  TarrayDD reference() const {
    return vemra::reference(n(), [this](int j, int k) { return length(j, k); });
  }
};

TEST(SpanningTree, SquareTakesTheHeapsOrder) {
  // Four equal sides: the heap order of the ties leaves out the bottom side.
  EXPECT_EQ(rows(Tpoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).tree()), (QStringList{"2 3 1", "0 3 1", "1 2 1"}));
  EXPECT_EQ(Tpoints({{0, 0}}).tree().length(), 0);
}

TEST(SpanningTree, SameTreeAsTheFullListOfPairs) {
  // Points in general position (Prim's tree), on a lattice and with repeated
  // points (equal lengths everywhere).
  std::vector<QPointF> scattered, lattice, repeated;
  for (int i = 0; i < 200; ++i) scattered.push_back(QPointF(std::sin(i * 1.7) * 50, std::cos(i * 2.9) * 30 + i % 7));
  for (int i = 0; i < 300; ++i) lattice.push_back(QPointF(i % 20, i / 20));
  for (int i = 0; i < 60; ++i) repeated.push_back(QPointF(i % 9, (i * 7) % 5));
  for (const auto& p : {scattered, lattice, repeated}) {
    const Tpoints points(p);
    EXPECT_EQ(rows(points.tree()), rows(points.reference())) << p.size();
  }
}

TEST(SpanningTree, DistanceMatrix) {
  // Twelve points with equal distances among them; the tree's total length
  // from SciPy: minimum_spanning_tree(squareform(pdist(points))).sum().
  std::vector<QPointF> p;
  for (int i = 0; i < 12; ++i) p.push_back(QPointF((i * 37) % 101 / 10.0, (i * 59) % 97 / 10.0));
  const Tpoints points(p);
  TarrayDD d(12, 12);
  for (int j = 0; j < 12; ++j)
    for (int k = 0; k < 12; ++k) d[j][k] = points.length(j, k);
  TarrayDD tree;
  mstkruskal(12, d, tree);
  double total = 0;
  for (int e = 0; e < 11; ++e) total += tree[e][2];
  EXPECT_NEAR(total, 26.849838423624682, 1e-12);
  EXPECT_EQ(rows(tree), rows(points.reference()));

  // Prim's tree (0, 1), (0, 2), (1, 3) has lengths 1, 2, 3 all different,
  // but (2, 3) is as long as (1, 3) and could join point 3: the heap's order
  // takes (2, 3). Only the part above the diagonal is read.
  TarrayDD r(4, 4);
  r[0][1] = 1, r[0][2] = 2, r[0][3] = 9, r[1][2] = 2, r[1][3] = 3, r[2][3] = 3;
  r[1][0] = r[3][1] = -5;
  mstkruskal(4, r, tree);
  EXPECT_EQ(rows(tree), rows(reference(4, [&r](int j, int k) { return r[j][k]; })));
  EXPECT_EQ(rows(tree), (QStringList{"0 1 1", "0 2 2", "2 3 3"}));
}

using test::GraphTest;

TEST_F(GraphTest, SpanningTreeOverlay) {
  // Rows 2 and 5 are incomplete; the rest lie on a line at 0, 1, 3 and 7.
  const TarrayD x = {0, 0, missingvalue, 1, 3, 5, 7};
  const TarrayD y = {0, 0, 1, 0, 0, missingvalue, 0};
  plotmst(*g, x, y, 6, TarrayDD(), false, true);
  ASSERT_EQ(g->grobjects.size(), 3u);
  QStringList lines;
  for (const grobject& o : g->grobjects) {
    EXPECT_EQ(o.otyp, otype::Line);
    EXPECT_EQ(o.tag, 1);
    EXPECT_EQ(o.Color, 0xFF808080u);
    EXPECT_EQ(o.width, -1);
    lines << QStringLiteral("%1,%2-%3,%4").arg(o.x1).arg(o.y1).arg(o.x2).arg(o.y2);
  }
  EXPECT_EQ(lines, (QStringList{"0,0-0,1", "0,1-0,3", "0,3-0,7"}));  // flipped, shortest first

  // Given distances by position among the complete rows (from index 1).
  cleargraph(*g);
  TarrayDD d(5, 5);
  for (int a = 1; a <= 4; ++a)
    for (int b = 1; b <= 4; ++b) d[a][b] = a + b == 5 ? 0.5 : 9;  // pairs (1, 4) and (2, 3)
  d[1][2] = d[2][1] = 1;
  plotmst(*g, x, y, 6, d, true, false);
  lines.clear();
  for (const grobject& o : g->grobjects) lines << QStringLiteral("%1-%2").arg(o.x1).arg(o.x2);
  EXPECT_EQ(lines, (QStringList{"1-3", "0-7", "0-1"}));  // the tie in heap order

  // Fewer than two complete rows: nothing.
  cleargraph(*g);
  plotmst(*g, x, y, 2, TarrayDD(), false, false);
  EXPECT_TRUE(g->grobjects.empty());
}

}  // namespace
}  // namespace vemra
