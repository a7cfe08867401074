#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/ordination/pcaplots.h>
#include <numerics/distances.h>
#include <graph/viewport.h>

#include "pcatesting.h"

namespace vemra {
namespace {

// A run of n components whose eigenvalues are given (total: their sum).
Tpcaresult components(const std::vector<double>& d) {
  Tpcaresult r;
  r.numcomp = r.p = static_cast<std::int32_t>(d.size());
  r.d = TarrayD(r.numcomp + 1);
  for (std::int32_t k = 1; k <= r.numcomp; ++k) {
    r.d[k] = d[k - 1];
    r.totalvariance += d[k - 1];
  }
  return r;
}

std::vector<const grobject*> objects(const grcontext& g, otype kind, TalphaColor color) {
  std::vector<const grobject*> found;
  for (const grobject& o : g.grobjects)
    if (o.otyp == kind && o.Color == color) found.push_back(&o);
  return found;
}

constexpr TalphaColor blue = 0xFF0000FFu, black = 0xFF000000u, green = 0xFF008000u;

class PcaPlots : public ::testing::Test {
 protected:
  QImage bitmap = QImage(510, 414, QImage::Format_ARGB32_Premultiplied);
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
};

TEST_F(PcaPlots, ScreeOfASingleComponentAndTheTickHint) {
  setupscreegraph(*g);
  pcascreeplot(*g, components({4.0}), {});
  const auto dots = objects(*g, otype::Dot, blue);
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_EQ(dots[0]->y1, 100.0);
  EXPECT_EQ(g->mintick, 3);
  EXPECT_EQ(g->xscalestart, 0.0);
  EXPECT_EQ(g->xscaleend, 2.0);
  EXPECT_EQ(g->xlabeltext, "Component");
  EXPECT_EQ(g->ylabeltext, "Eigenvalue %");

  // 18 components: the hint is 20; from 19 on the graph keeps its own.
  pcascreeplot(*g, components(std::vector<double>(18, 1.0)), {});
  EXPECT_EQ(g->mintick, 20);
  g->mintick = 11;
  pcascreeplot(*g, components(std::vector<double>(19, 1.0)), {});
  EXPECT_EQ(g->mintick, 11);
}

// With "Log eigenvalues" a component of 0 % stands at -2147483647, and the
// Kaiser-Guttman level is ln(100 / n).
TEST_F(PcaPlots, LogEigenvalues) {
  Tscreeoptions o;
  o.logeigenvalues = true;
  o.kaiserguttman = true;
  pcascreeplot(*g, components({3.0, 1.0, 0.0}), o);
  const auto dots = objects(*g, otype::Dot, blue);
  ASSERT_EQ(dots.size(), 3u);
  EXPECT_DOUBLE_EQ(dots[0]->y1, std::log(75.0));
  EXPECT_EQ(dots[2]->y1, -2147483647.0);
  const auto level = objects(*g, otype::Line, 0xFFFFA500u);
  ASSERT_EQ(level.size(), 1u);
  EXPECT_DOUBLE_EQ(level[0]->y1, std::log(100.0 / 3));
  EXPECT_EQ(level[0]->x1, 1.0);
  EXPECT_EQ(level[0]->x2, 3.0);
}

// Interval lines: on the scree plot and the coefficients when the run had a
// bootstrap (from 0 to 0 where the limits are 0, as after a failed one),
// never on the correlations.
TEST_F(PcaPlots, BootstrapIntervalLines) {
  Tpcaresult r = components({3.0, 1.0});
  r.V = test::pcarecord({{0.8, -0.6}, {0.6, 0.8}}, {"a", "b"})->arr;
  r.M = 5;
  r.loadcorr = TarrayDD(3, 3);
  r.bootn = 40;
  r.booteiglo = TarrayD(3);
  r.booteighi = TarrayD(3);
  r.bootloadlo = TarrayDD(3, 3);
  r.bootloadhi = TarrayDD(3, 3);
  r.booteiglo[1] = 70;
  r.booteighi[1] = 80;
  r.bootloadlo[2][1] = 0.5;
  r.bootloadhi[2][1] = 0.7;
  pcascreeplot(*g, r, {});
  EXPECT_EQ(objects(*g, otype::Vertbarline, black).size(), 2u);
  pcaloadingsplot(*g, r, {"a", "b"}, 1, false);
  const auto lines = objects(*g, otype::Vertbarline, black);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]->x1, 2.0);
  EXPECT_EQ(lines[1]->y1, 0.5);
  EXPECT_EQ(lines[1]->y2, 0.7);
  EXPECT_EQ(g->ylabeltext, "Loading");
  EXPECT_EQ(g->xlabelstringlist, (QStringList{"a", "b"}));
  EXPECT_EQ(g->xscaleend, 3.0);
  pcaloadingsplot(*g, r, {"a", "b"}, 1, true);
  EXPECT_TRUE(objects(*g, otype::Vertbarline, black).empty());
  EXPECT_EQ(g->ylabeltext, "Correlation");
}

// The biplot vectors' length is 0.7 times the spread of the scores on the
// y axis: swapping the axes changes it.
TEST_F(PcaPlots, BiplotVectorsFollowTheYAxisSpread) {
  const TmyarrayP data = test::pcarecord({{1, 2}, {2, 1}, {3, 5}, {4, 3}, {6, 4}}, {"a", "b"});
  Tpcaresult r = principalcomponents(*data, {});
  ASSERT_EQ(r.refusal, "");
  for (const auto& [a, b] : {std::pair{1, 2}, std::pair{2, 1}}) {
    Tscatteroptions o;
    o.a = a;
    o.b = b;
    o.biplot = true;
    pcascatterplot(*g, r, *data, o);
    double lo = 1e300, hi = -1e300;
    for (std::int32_t i = 1; i <= 5; ++i) {
      lo = std::min(lo, r.scores[i][b]);
      hi = std::max(hi, r.scores[i][b]);
    }
    const auto vectors = objects(*g, otype::Line, green);
    ASSERT_EQ(vectors.size(), 2u);
    EXPECT_NEAR(vectors[1]->x2, 0.7 * (hi - lo) * r.V[2][a], 1e-12);
    EXPECT_NEAR(vectors[1]->y2, 0.7 * (hi - lo) * r.V[2][b], 1e-12);
    EXPECT_EQ(g->xlabeltext, QStringLiteral("Component %1").arg(a));
  }
  // A component of eigenvalue 0 puts every point at 0 with the eigenvalue scale.
  r.d[2] = 0.0;
  EXPECT_EQ(scorefactor(r, 2, true), 0.0);
  EXPECT_EQ(scorefactor(r, 2, false), 1.0);
  EXPECT_DOUBLE_EQ(scorefactor(r, 1, true), 1.0 / std::sqrt(r.d[1]));
}

// The spanning tree joins the rows by their distances in the analysed data,
// built when the tree is first drawn and shared by copies of the result.
TEST_F(PcaPlots, SpanningTreeOfTheRowDistances) {
  const TmyarrayP data = test::pcarecord({{1, 2}, {2, 1}, {3, 5}, {4, 3}, {6, 4}}, {"a", "b"});
  Tpcaresult r = principalcomponents(*data, {});
  ASSERT_EQ(r.refusal, "");
  EXPECT_FALSE(r.distances);
  Tscatteroptions o;
  o.overlays.spanningtree = true;
  pcascatterplot(*g, r, *data, o);
  EXPECT_EQ(objects(*g, otype::Line, 0xFF808080u).size(), 4u);
  ASSERT_TRUE(r.distances);
  const Tpcaresult copy = r;
  EXPECT_EQ(&rowdistances(copy), &rowdistances(r));
  for (std::int32_t i = 1; i <= 5; ++i)
    for (std::int32_t j = i + 1; j <= 5; ++j)
      EXPECT_DOUBLE_EQ(rowdistances(r)(i, j), std::hypot(r.arr[i][1] - r.arr[j][1], r.arr[i][2] - r.arr[j][2]));
}

}  // namespace
}  // namespace vemra
