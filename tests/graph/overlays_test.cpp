#include <gtest/gtest.h>

#include <graph/arcs.h>
#include <graph/ellipses.h>
#include <graph/matriximage.h>
#include <graph/overlays.h>
#include <graph/spanningtree.h>
#include <graph/textobjects.h>

#include "../support/scripteddialogs.h"
#include "graphfixture.h"

namespace vemra {
namespace {

using test::GraphTest;

constexpr double M = missingvalue;

// Rows 1-5 and 11 group 1 (row 11 incomplete), rows 6-7 group 2 (two rows),
// rows 8-10 group 3 (one point three times), row 12 group 5.
struct Tscatter {
  TarrayD x = {0, 1, 2, 3, 4, 6, 0, 1, 1, 1, 1, M, 9};
  TarrayD y = {0, 2, 3, 5, 4, 4.5, 0, 1, 1, 1, 1, 3, 9};
  TarrayI groups = {0, 1, 1, 1, 1, 1, 2, 2, 3, 3, 3, 1, 5};
  TarrayCol colors = {0, 0xFF0000FFu, 1, 2, 3, 4, 0xFF00FF00u, 6, 0xFFFF0000u, 8, 9, 10, 0xFF123456u};
  QStringList names = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
  QStringList symbols = {QStringLiteral("Square"), "", "", "", "", QStringLiteral("Star"), "",
                         QStringLiteral("Oval"), "", "", "", QStringLiteral("X")};
};

// The vertices of a polygon as "(x,y)(x,y)...".
QString vertices(const grobject& o) {
  QString s;
  for (std::ptrdiff_t i = 0; i < vertexcount(o); ++i) s += QStringLiteral("(%1,%2)").arg(o.pointlistx[i]).arg(o.pointlisty[i]);
  return s;
}

TEST_F(GraphTest, GroupHulls) {
  // Each case is group 1; group 2 is always the triangle (5,5), (7,5), (5,6)
  // and group 3 a triangle beyond the group count.
  const struct {
    const char* what;
    std::vector<QPointF> points;
    const char* hull;  // empty: none
  } cases[] = {
      {"square with a point on its edge", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}}, "(0,0)(2,0)(2,2)(0,2)"},
      {"the edge point first", {{1, 0}, {0, 0}, {2, 0}, {2, 2}, {0, 2}}, "(1,0)(2,0)(2,2)(0,2)(0,0)"},
      {"within rounding of an edge", {{0, 0}, {1, 1e-14}, {2, 0}, {2, 2}, {0, 2}}, "(0,0)(1,1e-14)(2,0)(2,2)(0,2)"},
      {"a point within 1e-10 of another", {{0, 0}, {1, 0}, {2e-11, 3e-11}}, ""},
      // 1e-10 is taken in the unit where the points are near 1.
      {"a square 1E-12 across", {{0, 0}, {1e-12, 0}, {1e-12, 1e-12}, {0, 1e-12}, {5e-13, 5e-13}},
       "(0,0)(1e-12,0)(1e-12,1e-12)(0,1e-12)"},
      {"a square 1E-300 across", {{0, 0}, {1e-300, 0}, {1e-300, 1e-300}, {0, 1e-300}, {5e-301, 5e-301}},
       "(0,0)(1e-300,0)(1e-300,1e-300)(0,1e-300)"},
      {"a duplicate row", {{0, 0}, {1, 1}, {1, 1}}, ""},
      {"on one line", {{0, 0}, {1, 1}, {3, 3}, {2, 2}}, ""},
      {"at one height", {{0, 4}, {1, 4}, {3, 4}}, ""},
  };
  for (const auto& c : cases) {
    const std::vector<QPointF> others = {{5, 5}, {7, 5}, {5, 6}, {7, 7}, {8, 7}, {7, 8}};
    const std::ptrdiff_t n = std::ptrdiff_t(c.points.size() + others.size());
    TarrayD x(n + 1), y(n + 1);
    TarrayI groups(n + 1);
    TarrayCol colors(n + 1);
    for (std::ptrdiff_t i = 1; i <= n; ++i) {
      const bool first = i <= std::ptrdiff_t(c.points.size());
      const QPointF p = first ? c.points[i - 1] : others[i - 1 - c.points.size()];
      x[i] = p.x();
      y[i] = p.y();
      groups[i] = first ? 1 : i - std::ptrdiff_t(c.points.size()) <= 3 ? 2 : 3;
      colors[i] = first ? 0xFF0000FFu : 0xFF00FF00u;
    }
    for (const bool flip : {false, true}) {
      cleargraph(*g);
      plothulls(*g, x, y, groups, 2, colors, flip);
      QStringList hulls;
      for (const grobject& o : g->grobjects) {
        EXPECT_EQ(o.otyp, otype::Polygon);
        EXPECT_EQ(o.tag, 0);
        EXPECT_EQ(o.fillColor, 0u);
        EXPECT_FALSE(o.nostroke || o.colormapped || o.force_nofill || o.transparent);
        hulls << vertices(o);
      }
      ASSERT_EQ(hulls.size(), *c.hull ? 2 : 1) << c.what;
      EXPECT_EQ(hulls.last(), flip ? "(5,5)(6,5)(5,7)" : "(5,5)(7,5)(5,6)") << c.what;
      if (*c.hull && !flip) {
        EXPECT_EQ(hulls[0], QLatin1String(c.hull)) << c.what;
        EXPECT_EQ(g->grobjects[0].Color, 0xFF0000FFu);
      }
    }
  }
}

TEST_F(GraphTest, GroupEllipses) {
  // Group 1 only: group 2 has two rows, group 3 one point, group 5 one row.
  // Principal variances and the first axis's direction (modulo a half turn)
  // from R: e <- eigen(cov(cbind(c(1,2,3,4,6), c(2,3,5,4,4.5)))).
  const Tscatter s;
  for (const bool flip : {false, true}) {
    cleargraph(*g);
    plotellipses(*g, s.x, s.y, s.groups, s.colors, flip);
    ASSERT_EQ(g->grobjects.size(), 1u);
    const grobject& e = g->grobjects[0];
    EXPECT_EQ(e.otyp, otype::Ellipse);
    EXPECT_NEAR(flip ? e.y1 : e.x1, 3.2, 1e-14);
    EXPECT_NEAR(flip ? e.x1 : e.y1, 3.7, 1e-14);
    EXPECT_NEAR(e.x2, 4.61353501318961889, 1e-12);
    EXPECT_NEAR(e.y2, 0.53646498681038124, 1e-12);
    EXPECT_EQ(e.x1r, e.x2);
    EXPECT_EQ(e.y1r, e.y2);
    const double angle = flip ? M_PI / 2 - 0.49309753533728523 : 0.49309753533728523;
    EXPECT_NEAR(std::remainder(e.r - angle, M_PI), 0, 1e-12) << flip;
    EXPECT_EQ(e.a1, 5);
    EXPECT_EQ(e.tag, 0);
    EXPECT_EQ(e.Color, 0xFF0000FFu);
    EXPECT_TRUE(e.transparent);
    EXPECT_FALSE(e.force_nofill);
    EXPECT_EQ(e.style, TStrokeDash::Solid);
  }
  // Points on a vertical line: the first axis points straight up or down,
  // the second has no variance, at x = 0.7 (whose mean rounds off it) as at
  // x = 2.
  for (const double x : {2.0, 0.7}) {
    cleargraph(*g);
    plotellipses(*g, TarrayD{0, x, x, x}, TarrayD{0, 1, 2, 4}, TarrayI{0, 1, 1, 1}, s.colors, false);
    ASSERT_EQ(g->grobjects.size(), 1u);
    EXPECT_EQ(std::fabs(g->grobjects[0].r), M_PI / 2) << x;
    EXPECT_EQ(g->grobjects[0].y2, 0) << x;
  }
  // A group at one point, or at one point within rounding (0.3 beside
  // 0.1 + 0.2), has no ellipse.
  for (const double other : {0.3, 0.1 + 0.2}) {
    cleargraph(*g);
    plotellipses(*g, TarrayD{0, 0.3, other, 0.3}, TarrayD{0, 0.7, 0.7, other + 0.4}, TarrayI{0, 1, 1, 1}, s.colors,
                 false);
    EXPECT_TRUE(g->grobjects.empty()) << other;
  }
}

// Points at +-1e200 overflow their covariance (the cross products sum to
// inf - inf): the rotations cannot converge, which one error box says, and
// the ellipse of their last estimates is drawn.
TEST_F(GraphTest, GroupEllipseWhoseRotationsDoNotConverge) {
  test::TdialogScope scope;
  const Tscatter s;
  plotellipses(*g, TarrayD{0, -1e200, 1e200, -1e200, 1e200}, TarrayD{0, -1e200, 1e200, 1e200, -1e200},
               TarrayI{0, 1, 1, 1, 1}, s.colors, false);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Jacobi did not converge"});
  ASSERT_EQ(g->grobjects.size(), 1u);
  EXPECT_EQ(g->grobjects[0].otyp, otype::Ellipse);
}

TEST_F(GraphTest, GroupLabels) {
  const Tscatter s;
  plotgrouplabels(*g, s.x, s.y, s.groups, s.names, true);
  QStringList labels;
  for (const grobject& o : g->grobjects) {
    EXPECT_EQ(o.otyp, otype::TxtCenter);
    EXPECT_EQ(o.tag, 3);
    EXPECT_EQ(o.Color, 0xFFFF0000u);
    EXPECT_TRUE(o.visible);
    labels << QStringLiteral("%1 %2 %3").arg(o.text).arg(o.x1).arg(o.y1);
  }
  // Centroids, flipped; group 5 has no name.
  EXPECT_EQ(labels, (QStringList{"one 3.7 3.2", "two 0.5 0.5", "three 1 1", " 9 9"}));
}

TEST_F(GraphTest, GroupLegendEntries) {
  // Groups 1 and 3 have complete rows, group 2 none: two entries, their
  // colours at indices 1 and 2.
  Tscatter s;
  s.groups = {0, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 1, 1};
  s.x[6] = M;
  g->legendstringlist = {QStringLiteral("old")};
  grouplegend(*g, s.x, s.y, s.groups, s.names, s.colors, s.symbols);
  EXPECT_EQ(g->legendstringlist, (QStringList{"one", "three"}));
  EXPECT_EQ(g->symbolstringlist, (QStringList{"Square", "Oval"}));
  ASSERT_EQ(g->legendcolors.length(), s.groups.length());
  EXPECT_EQ(g->legendcolors[1], 0xFF0000FFu);
  EXPECT_EQ(g->legendcolors[2], 0xFFFF0000u);
  EXPECT_TRUE(g->grouplegend);
  EXPECT_FALSE(g->legend);
}

TEST_F(GraphTest, AScatterWithEveryOverlayExportsWellFormedDocuments) {
  // Groups with their overlays and legend, repelled labels, the grid, the
  // colour bar, clipped matrices, arcs, sectors and coloured circles.
  const Tscatter s;
  TarrayDD cells(4, 5);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) cells[i][j] = i * j / 12.0;
  addmatrix(*g, cells, -90, -90, 90, 90, 0, 1, true);
  addmatrix(*g, cells, 0, 0, 1, 1, 0, 2, false);
  plothulls(*g, s.x, s.y, s.groups, 5, s.colors, false);
  plotellipses(*g, s.x, s.y, s.groups, s.colors, false);
  plotmst(*g, s.x, s.y, 12, TarrayDD(), false, false);
  plotgrouplabels(*g, s.x, s.y, s.groups, s.names, false);
  grouplegend(*g, s.x, s.y, s.groups, s.names, s.colors, s.symbols);
  for (int i = 1; i <= 12; ++i) addtext(*g, s.x[i], s.y[i], 2, 0xFF000000u, QStringLiteral("r%1 & <%1>").arg(i), true);
  addarc(*g, 2, -2, 0, 4, 1, -1, 1, 0xFF0000FFu, TStrokeDash::Dash);
  addsector(*g, 30, 300, 2, 5, 5, 1, 0xFF00FF00u, TStrokeDash::Solid, false, true);
  addcolcircle(*g, 7, 2, 0.5, 0.3, 1, true);
  addellipse(*g, 5, 5, 2, 1, 0.3, 0, 0xFF0000FFu, TStrokeDash::Dot, 0, true, false);
  g->legend = true;
  g->grid = true;
  g->colorscale = true;
  g->colorscaletitle = QStringLiteral("Density (n < 5)");
  g->filledpoly = true;
  g->axes = true;
  autoscale(*g, true, true);
  expectwellformedexports(40);
}

}  // namespace
}  // namespace vemra
