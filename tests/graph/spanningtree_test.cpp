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
TarrayDD reference(std::int32_t n, const Tedgelength& length) {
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

Tedgelength euclidean(const std::vector<QPointF>& p) {
  return [p](std::int32_t j, std::int32_t k) {
    const double dx = p[j].x() - p[k].x(), dy = p[j].y() - p[k].y();
    return std::sqrt(dx * dx + dy * dy);
  };
}

TEST(SpanningTree, SquareTakesTheHeapsOrder) {
  // Four equal sides: the heap order of the ties leaves out the bottom side.
  TarrayDD tree;
  mstkruskal(4, euclidean({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), tree);
  EXPECT_EQ(rows(tree), (QStringList{"2 3 1", "0 3 1", "1 2 1"}));
  mstkruskal(1, euclidean({{0, 0}}), tree);
  EXPECT_EQ(tree.length(), 0);
}

TEST(SpanningTree, SameTreeAsTheFullListOfPairs) {
  // Points in general position (Prim's tree), on a lattice and with repeated
  // points (equal lengths everywhere), and a matrix where a pair outside the
  // tree is as long as the tree edge it could replace.
  std::vector<QPointF> scattered, lattice, repeated;
  for (int i = 0; i < 200; ++i) scattered.push_back(QPointF(std::sin(i * 1.7) * 50, std::cos(i * 2.9) * 30 + i % 7));
  for (int i = 0; i < 300; ++i) lattice.push_back(QPointF(i % 20, i / 20));
  for (int i = 0; i < 60; ++i) repeated.push_back(QPointF(i % 9, (i * 7) % 5));
  const struct {
    const char* what;
    std::int32_t n;
    Tedgelength length;
  } cases[] = {
      {"scattered", 200, euclidean(scattered)},
      {"lattice", 300, euclidean(lattice)},
      {"repeated", 60, euclidean(repeated)},
      {"replaceable", 4, [](std::int32_t j, std::int32_t k) { return double(j + k == 3 ? 1 : j + k); }},
  };
  for (const auto& c : cases) {
    TarrayDD tree;
    mstkruskal(c.n, c.length, tree);
    EXPECT_EQ(rows(tree), rows(reference(c.n, c.length))) << c.what;
  }
}

TEST(SpanningTree, DistanceMatrixAndWitness) {
  // Twelve points; the tree's total length from SciPy:
  // minimum_spanning_tree(squareform(pdist(points))).sum().
  std::vector<QPointF> p;
  for (int i = 0; i < 12; ++i) p.push_back(QPointF((i * 37) % 101 / 10.0, (i * 59) % 97 / 10.0));
  TarrayDD d(12, 12);
  for (int j = 0; j < 12; ++j)
    for (int k = 0; k < 12; ++k) d[j][k] = euclidean(p)(j, k);
  TarrayDD tree;
  mstkruskal(12, d, tree);
  double total = 0;
  for (int e = 0; e < 11; ++e) total += tree[e][2];
  EXPECT_NEAR(total, 26.849838423624682, 1e-12);
  EXPECT_EQ(rows(tree), rows(reference(12, euclidean(p))));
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
