#include <gtest/gtest.h>

#include <cmath>

#include <QBuffer>

#include <graph/plot.h>
#include <graph/recordcanvas.h>

#include <graph/viewport.h>
#include <plots/ternary.h>
#include <plots/ternarymaps.h>

#include "../support/scripteddialogs.h"
#include "plot3dtesting.h"
#include "plottesting.h"

namespace vemra {
namespace {

const double ternaryr3 = std::sqrt(3.0);

TEST(TernaryPosition, CornersAndCentre) {
  struct Case {
    double a, b, c, x, y;
  };
  for (const Case& k : {Case{1, 0, 0, 0.5, ternaryr3 / 2}, Case{0, 1, 0, 0, 0}, Case{0, 0, 1, 1, 0},
                        Case{1, 1, 1, 0.5, ternaryr3 / 6}, Case{5, 5, 5, 0.5, ternaryr3 / 6}, Case{50, 0, 50, 0.75, ternaryr3 / 4}}) {
    double x = 0, y = 0;
    ternaryposition(k.a, k.b, k.c, x, y);
    EXPECT_NEAR(x, k.x, 1e-15) << k.a << " " << k.b << " " << k.c;
    EXPECT_NEAR(y, k.y, 1e-15) << k.a << " " << k.b << " " << k.c;
  }
}

// Parts summing to zero have no place in the triangle (the formula divides
// by their sum): 1, 2 and -3 as their decimal twins, whose sum is a residue
// of 1E-17 that placed them near 1E16. Parts of other signs are placed.
TEST(TernaryPosition, PartsSummingToZeroHaveNoPlace) {
  struct Case {
    double a, b, c;
    bool placed;
  };
  for (const Case& k : {Case{1, 2, -3, false}, Case{0.1, 0.2, -0.3, false}, Case{0.7, 1.4, -2.1, false},
                        Case{-0.3, 0.1, 0.2, false}, Case{0, 0, 0, false}, Case{1, 2, -2, true},
                        Case{0.1, 0.2, -0.2, true}}) {
    double x = test::M, y = test::M;
    EXPECT_EQ(ternaryposition(k.a, k.b, k.c, x, y), k.placed) << k.a << " " << k.b << " " << k.c;
    if (k.placed) {
      EXPECT_DOUBLE_EQ(x, (k.a / 2 + k.c) / (k.a + k.b + k.c));
    } else {
      EXPECT_EQ(x, test::M);
      EXPECT_EQ(y, test::M);
    }
  }
}

// The single point (0, 0) lies on the bottom-left cell: 1/(pi 0.0064), the
// largest density; a cell h away along the base gets exp(-1/2) of it.
TEST(TernaryDensity, OnePointAndThreadCounts) {
  TarrayD x, y;
  x.setlength(2);
  y.setlength(2);
  const TarrayDD one = ternarydensity(x, y, 1);
  EXPECT_NEAR(one[69][1], 1 / (M_PI * 0.0064), 1e-12);
  EXPECT_NEAR(one[69][1], 49.7359, 1e-4);
  double top = 0;
  for (int r = 1; r <= ternarymaprows; ++r)
    for (int c = 1; c <= ternarymapcols; ++c) top = std::max(top, one[r][c]);
  EXPECT_EQ(top, one[69][1]);
  EXPECT_GT(one[1][80], 0.0);  // outside the triangle too

  const int n = 300;
  x.setlength(n + 1);
  y.setlength(n + 1);
  for (int i = 1; i <= n; ++i) ternaryposition(i % 7 + 0.5, i % 11, i % 5 + 0.25, x[i], y[i]);
  const TarrayDD seq = ternarydensity(x, y, n, false), par = ternarydensity(x, y, n, true);
  for (int r = 1; r <= ternarymaprows; ++r)
    for (int c = 1; c <= ternarymapcols; ++c) ASSERT_EQ(seq[r][c], par[r][c]);
}

// The fitted surface at cells of the grid against
// scipy.interpolate.RBFInterpolator(P, Z, kernel='linear', degree=1)(cells),
// P the positions of the rows below by the same formula (the kernel -r only
// flips the sign of the weights).
TEST(TernaryRadialSurface, AgreesWithScipy) {
  const double rows[8][4] = {{1, 0, 0, 5}, {0, 1, 0, 1},       {0, 0, 1, 2},     {1, 1, 1, 7},
                             {2, 1, 0.5, 3}, {0.2, 3, 1, 4}, {1, 0.5, 4, 6}, {3, 2, 2, 2.5}};
  TarrayD x, y, z;
  x.setlength(9);
  y.setlength(9);
  z.setlength(9);
  for (int i = 1; i <= 8; ++i) {
    ternaryposition(rows[i - 1][0], rows[i - 1][1], rows[i - 1][2], x[i], y[i]);
    z[i] = rows[i - 1][3];
  }
  Tradialsurface s;
  ASSERT_EQ(fitradialsurface(x, y, z, 8, s), 0);
  for (int i = 1; i <= 8; ++i) EXPECT_NEAR(s.value(x[i], y[i]), z[i], 1e-12);
  struct Cell {
    int r, c;
    double value;
  };
  const TarrayDD grid = radialsurfacegrid(s, ternarymaprows, ternarymapcols);
  const TarrayDD sequential = radialsurfacegrid(s, ternarymaprows, ternarymapcols, false);
  for (const Cell& k : {Cell{69, 1, 0.9999999999999978}, Cell{60, 20, 3.9175173644716237},
                        Cell{40, 40, 2.710343851042484}, Cell{30, 45, 3.382173027065005},
                        Cell{10, 41, 4.393405651337332}, Cell{50, 70, 5.358978855505061}}) {
    EXPECT_NEAR(grid[k.r][k.c], k.value, 1e-9 * std::abs(k.value)) << k.r << " " << k.c;
    EXPECT_EQ(grid[k.r][k.c], sequential[k.r][k.c]);
  }
  // Outside the triangle's margin (top-left corner) 0; within 0.03 above
  // the left side still interpolated.
  EXPECT_EQ(grid[1][1], 0.0);
  double cx = 0, cy = 0;
  ternarycell(34, 21, ternarymaprows, ternarymapcols, cx, cy);
  ASSERT_GT(cy, ternaryr3 * cx);
  ASSERT_LE(cy, ternaryr3 * cx + 0.03);
  EXPECT_NE(grid[34][21], 0.0);
}

// Three rows at one position with 1, 2 and 6 become one point of z = 3; the
// clamp keeps the raw range 1..6 (not 2..6 after merging).
TEST(TernaryMap, MergesCoincidentPointsAndClamps) {
  const Tmyarray a = test::selection3d({{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 6}, {1, 0, 0, 2}, {0, 1, 0, 4}});
  Tternarymap map;
  EXPECT_EQ(fitternarymap(a, map), QString());
  ASSERT_TRUE(map.drawn);
  EXPECT_EQ(map.M2, 3);
  EXPECT_EQ(map.zmin, 1.0);
  EXPECT_EQ(map.zmax, 6.0);
  EXPECT_NEAR(map.surface.value(0.5, ternaryr3 / 6), 3.0, 1e-12);
  const TarrayDD grid = ternarymapgrid(map);
  for (int r = 1; r <= ternarymaprows; ++r)
    for (int c = 1; c <= ternarymapcols; ++c) {
      ASSERT_GE(grid[r][c], 1.0);
      ASSERT_LE(grid[r][c], 6.0);
    }
}

// Too few positions are refused in the window's words; points on one line
// make the system singular: refused in the solver's words, and no map. The
// computation shows nothing.
TEST(TernaryMap, RefusalsAndSingularSystem) {
  test::TdialogScope scope;
  Tternarymap map;
  EXPECT_EQ(fitternarymap(test::selection3d({{1, 1, 1, 1}, {2, 2, 2, 5}, {1, 0, 0, 2}, {1, 0, 0, M_PI}}), map),
            QStringLiteral("Need at least 3 unique points for gridding"));
  EXPECT_FALSE(map.drawn);
  EXPECT_EQ(map.M2, 2);
  EXPECT_TRUE(fitternarymap(test::selection3d({{1, 0, 1, 1}, {1, 0, 2, 5}, {1, 0, 3, 2}, {test::M, 0, 4, 7}}), map)
                  .startsWith(QStringLiteral("Error in Gauss")));
  EXPECT_FALSE(map.drawn);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// Rows at one position within rounding are one point, as rows at exactly
// one position are: (2.1, 2.1, 2.1) lies an ulp beside (1, 1, 1), so that
// with one corner more there are two positions, as with (2, 2, 2). A row
// summing to zero has no position and takes no part, its fourth value
// neither.
TEST(TernaryMap, PositionsWithinRoundingAreOnePoint) {
  for (const double middle : {2.0, 2.1}) {
    SCOPED_TRACE(middle);
    Tternarymap map;
    EXPECT_EQ(fitternarymap(test::selection3d({{1, 1, 1, 1}, {middle, middle, middle, 5}, {1, 0, 0, 2}}), map),
              QStringLiteral("Need at least 3 unique points for gridding"));
    EXPECT_EQ(map.M2, 2);
    EXPECT_EQ(fitternarymap(test::selection3d({{1, 1, 1, 1}, {middle, middle, middle, 5}, {1, 0, 0, 2},
                                                {0, 1, 0, 4}, {0.1, 0.2, -0.3, 9}}),
                            map),
              QString());
    EXPECT_EQ(map.M2, 3);
    EXPECT_EQ(map.zmax, 5);
    EXPECT_NEAR(map.surface.value(0.5, ternaryr3 / 6), 3.0, 1e-12);
  }
}

int ternarytextcount(const grcontext& g, otype kind, const QString& text) {
  int n = 0;
  for (const grobject* o : test::objectsof(g, kind)) n += o->text == text;
  return n;
}

TEST(TernaryGrid, CoarseAndFine) {
  test::Ttestgraph t;
  addternarygrid(*t.g, false);
  EXPECT_EQ(test::objectsof(*t.g, otype::Line).size(), 6u);
  EXPECT_EQ(ternarytextcount(*t.g, otype::TxtCenter, "50"), 3);
  cleargraph(*t.g);
  addternarygrid(*t.g, true);
  EXPECT_EQ(test::objectsof(*t.g, otype::Line).size(), 3u + 27u);
  const auto labels = test::objectsof(*t.g, otype::TxtCenter);
  EXPECT_EQ(labels.size(), 12u);
  for (const char* text : {"20", "40", "60", "80"}) EXPECT_EQ(ternarytextcount(*t.g, otype::TxtCenter, text), 3);
  // "20" of column 2 sits under the base near its corner (rising to the left).
  EXPECT_NEAR(labels[0]->x1, 0.79, 1e-12);
  EXPECT_NEAR(labels[0]->y1, -0.05, 1e-12);
}

// Every grid label is in the picture, those under the base too, which lie
// below the fixed viewport: in the plot's own bitmap (395 x 395 pixels),
// clear of the base line, in the canvas and the SVG document.
TEST(TernaryPlot, GridLabelsUnderTheBaseAreDrawn) {
  QImage bitmap(395, 395, QImage::Format_ARGB32_Premultiplied);
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
  setupternary(*g);
  const Tmyarray arr = test::testarray({{1, 2, 3}, {3, 2, 1}});
  Tternaryoptions o;
  for (const bool fine : {false, true}) {
    SCOPED_TRACE(fine);
    o.finegrid = fine;
    cleargraph(*g);
    ternaryplot(*g, arr, o, [] { return nullptr; });
    TrecordCanvas canvas(bitmap.width(), bitmap.height());
    plot(*g, canvas);
    QStringList drawn;
    int underbase = 0;
    for (const Tprimitive& p : canvas.primitives) {
      if (p.op != QLatin1String("text")) continue;
      drawn << p.text.section(u'\'', 1, 1);
      const bool inside = p.values[0] >= 0 && p.values[2] <= bitmap.width() && p.values[3] <= bitmap.height();
      underbase += inside && p.values[1] > bitmap.height() - g->ymargin;
    }
    const QStringList labels = fine ? QStringList{"20", "40", "60", "80"} : QStringList{"50"};
    for (const QString& label : labels) EXPECT_EQ(drawn.count(label), 3) << label.toStdString();
    EXPECT_EQ(underbase, 2 + labels.size());  // the corner names and the base's labels
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    g->svg = true;
    g->svgfile = &svg;
    plot(*g, canvas);
    g->svg = false;
    for (const QString& label : labels)
      EXPECT_EQ(QString::fromUtf8(svg.data()).count(QStringLiteral(">%1</text>").arg(label)), 3) << label.toStdString();
  }
}

// Bubbles: size 50 gives 0.001 per unit (a value of 100 has radius 0.1),
// drawn largest first; with "Subtract minimum" the smallest gets radius 0.
// A row without a fourth value has no bubble but its label.
TEST(TernaryPlot, BubblesOrderAndScale) {
  const Tmyarray a = test::selection3d({{1, 1, 1, 20}, {1, 2, 0, 100}, {0, 1, 3, test::M}, {2, 1, 1, 60}});
  test::Ttestgraph t;
  Tternaryoptions o;
  o.bubblesize = 50;
  o.labels = true;
  const auto nomap = []() -> const Tternarymap* { return nullptr; };
  EXPECT_EQ(ternaryplot(*t.g, a, o, nomap), QString());
  auto bubbles = test::objectsof(*t.g, otype::Bubble);
  ASSERT_EQ(bubbles.size(), 3u);
  EXPECT_DOUBLE_EQ(bubbles[0]->r, 0.1);
  EXPECT_DOUBLE_EQ(bubbles[1]->r, 0.06);
  EXPECT_DOUBLE_EQ(bubbles[2]->r, 0.02);
  EXPECT_EQ(test::objectsof(*t.g, otype::Txt).size(), 4u);
  EXPECT_FALSE(t.g->colorscale);
  EXPECT_EQ(t.g->xscalestart, 0.0);
  EXPECT_EQ(t.g->yscaleend, 1.0);

  cleargraph(*t.g);
  o.subtract = true;
  o.density = true;  // drawn, but without a colour scale beside bubbles
  ternaryplot(*t.g, a, o, nomap);
  bubbles = test::objectsof(*t.g, otype::Bubble);
  EXPECT_DOUBLE_EQ(bubbles[0]->r, 0.08);
  EXPECT_DOUBLE_EQ(bubbles[2]->r, 0.0);
  EXPECT_EQ(test::objectsof(*t.g, otype::Matrix).size(), 1u);
  EXPECT_FALSE(t.g->colorscale);
}

// A row of zeros stops the drawing there; the gridded map is not asked for.
TEST(TernaryPlot, RowOfZerosStops) {
  const Tmyarray a = test::selection3d({{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}, {0, 0, 0, 4}, {1, 1, 1, 5}});
  test::Ttestgraph t;
  Tternaryoptions o;
  o.gridded = true;
  bool asked = false;
  EXPECT_EQ(ternaryplot(*t.g, a, o,
                        [&]() -> const Tternarymap* {
                          asked = true;
                          return nullptr;
                        }),
            QStringLiteral("A row contains all zeros"));
  EXPECT_EQ(test::objectsof(*t.g, otype::Dot).size(), 3u);
  EXPECT_FALSE(asked);
}

// A row summing to zero is skipped like a row with a missing part, in any
// unit: the other rows are drawn, nothing lies at an infinite place.
TEST(TernaryPlot, RowSummingToZeroIsLeftOut) {
  for (const double unit : {1.0, 0.1, 0.7}) {
    SCOPED_TRACE(unit);
    const Tmyarray a = test::selection3d({{unit, 0, 0}, {unit, 2 * unit, -3 * unit}, {0, unit, 0}});
    test::Ttestgraph t;
    Tternaryoptions o;
    o.labels = o.density = true;
    EXPECT_EQ(ternaryplot(*t.g, a, o, nullptr), QString());
    EXPECT_EQ(test::objectsof(*t.g, otype::Dot).size(), 2u);
    EXPECT_EQ(test::objectsof(*t.g, otype::Txt).size(), 2u);
    for (const grobject& obj : t.g->grobjects) {
      EXPECT_TRUE(std::isfinite(obj.x1) && std::isfinite(obj.y1));
      EXPECT_LT(std::fabs(obj.x1), 2.0);
      EXPECT_LT(std::fabs(obj.y1), 2.0);
    }
  }
}

// Three columns: symbols, the density map's colour scale over all cells,
// the corner names.
TEST(TernaryPlot, ThreeColumnsWithDensity) {
  const Tmyarray a = test::selection3d({{0, 1, 0}, {1, 1, 1}, {test::M, 1, 1}});
  test::Ttestgraph t;
  Tternaryoptions o;
  o.density = true;
  ternaryplot(*t.g, a, o, nullptr);
  EXPECT_EQ(test::objectsof(*t.g, otype::Dot).size(), 2u);
  EXPECT_TRUE(t.g->colorscale);
  EXPECT_EQ(t.g->colorscaletitle, "Density");
  EXPECT_EQ(t.g->ternarylabel3, "c3");
  const auto maps = test::objectsof(*t.g, otype::Matrix);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(maps[0]->symbol, 2);  // clipped to the triangle
  EXPECT_GT(t.g->colorscalemax, 49.7);
}

// Hulls, group labels and the legend over the placed rows of the first
// group column; a skipped row takes no part.
TEST(TernaryPlot, GroupOverlays) {
  Tmyarray a = test::selection3d({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {test::M, 1, 1}});
  a.rownames = QStringList{"1", "2", "3", "4", "5", "6", "7"};
  a.group1names = QStringList{"a", "b"};
  a.numgroups1 = 2;
  a.group1nums.setlength(8);
  for (int i = 1; i <= 7; ++i) a.group1nums[i] = i <= 3 ? 1 : 2;
  test::Ttestgraph t;
  Tternaryoptions o;
  o.hulls = o.grouplabels = o.grouplegend = true;
  ternaryplot(*t.g, a, o, nullptr);
  EXPECT_EQ(test::objectsof(*t.g, otype::Polygon).size(), 2u);
  EXPECT_EQ(ternarytextcount(*t.g, otype::TxtCenter, "a"), 1);
  EXPECT_EQ(ternarytextcount(*t.g, otype::TxtCenter, "b"), 1);
  EXPECT_EQ(t.g->legendstringlist, (QStringList{"a", "b"}));
  EXPECT_TRUE(t.g->legend);
}

}  // namespace
}  // namespace vemra
