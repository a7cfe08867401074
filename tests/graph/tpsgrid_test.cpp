#include <gtest/gtest.h>

#include <graph/tpsgrid.h>

#include "../numerics/numericstesting.h"
#include "../support/scripteddialogs.h"
#include "graphfixture.h"

namespace vemra {
namespace {

using test::vec1;

constexpr TalphaColor blue = 0xFF0000FFu;

// Five landmarks: the unit square's corners and its centre.
const TarrayD sx = vec1({0, 1, 1, 0, 0.5});
const TarrayD sy = vec1({0, 0, 1, 1, 0.5});

class TpsGridTest : public test::GraphTest {
 protected:
  // Cell (i, j) of an n x n grid (i outer).
  const grobject& cell(int i, int j, int n) const { return g->grobjects[std::size_t(i * (n - 1) + j)]; }
};

TEST_F(TpsGridTest, AffineTargetsGiveTheMappedGridAndConstantExpansion) {
  // Identity, scaling by 2 about the origin and a translation: the grid node
  // (i, j) is the image of (i / 3, j / 3) and every expansion factor the
  // determinant of the map.
  const struct {
    double scale, shift, expansion;
  } cases[] = {{1, 0, 1}, {2, 0, 4}, {1, 0.75, 1}};
  for (const auto& c : cases) {
    cleargraph(*g);
    TarrayD tx = sx, ty = sy;
    for (int i = 1; i <= 5; ++i) {
      tx[i] = c.scale * sx[i] + c.shift;
      ty[i] = c.scale * sy[i] + c.shift;
    }
    tpsgrid(*g, sx, sy, tx, ty, 5, true, 0, 0, 1, 1, 4);
    ASSERT_EQ(g->grobjects.size(), 9u);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const grobject& o = cell(i, j, 4);
        ASSERT_EQ(vertexcount(o), 4);
        const double x[] = {i / 3.0, (i + 1) / 3.0, (i + 1) / 3.0, i / 3.0};
        const double y[] = {j / 3.0, j / 3.0, (j + 1) / 3.0, (j + 1) / 3.0};
        for (int k = 0; k < 4; ++k) {
          EXPECT_NEAR(o.pointlistx[k], c.scale * x[k] + c.shift, 1e-12);
          EXPECT_NEAR(o.pointlisty[k], c.scale * y[k] + c.shift, 1e-12);
        }
        EXPECT_NEAR(o.fillValue, c.expansion, 1e-12);
      }
    EXPECT_TRUE(g->colorscale);
    EXPECT_NEAR(g->colorscalemin, c.expansion, 1e-12);
    EXPECT_NEAR(g->colorscalemax, c.expansion, 1e-12);
    EXPECT_EQ(g->colorscaletitle, "Expansion");
  }
}

TEST_F(TpsGridTest, BentTargetLikeAThinPlateSpline) {
  // SciPy: RBFInterpolator(s, t, kernel="thin_plate_spline") at the grid
  // nodes (i / 3, j / 3); the expansion factors |det J| at the cells'
  // centres by central differences (step 1e-6) of the same interpolator.
  const TarrayD tx = vec1({0, 1, 1.2, 0, 0.6}), ty = vec1({0, 0.1, 1, 1, 0.4});
  tpsgrid(*g, sx, sy, tx, ty, 5, true, 0, 0, 1, 1, 4);
  ASSERT_EQ(g->grobjects.size(), 9u);
  const struct {
    int i, j;
    double x, y;
  } nodes[] = {{1, 0, 0.3514928146768604, -0.0071407289868143375},
               {1, 2, 0.4143492702997304, 0.5820117184110829},
               {2, 1, 0.7476826036330637, 0.28201171841108286}};
  for (const auto& n : nodes) {
    EXPECT_NEAR(cell(n.i, n.j, 4).pointlistx[0], n.x, 1e-10);
    EXPECT_NEAR(cell(n.i, n.j, 4).pointlisty[0], n.y, 1e-10);
  }
  EXPECT_NEAR(cell(2, 2, 4).pointlistx[2], 1.2, 1e-10);  // the landmark at (1, 1)
  EXPECT_NEAR(cell(2, 2, 4).pointlisty[2], 1.0, 1e-10);
  EXPECT_NEAR(cell(1, 2, 4).fillValue, 1.3616945239512588, 1e-6);
  EXPECT_NEAR(cell(0, 0, 4).fillValue, 0.9140703050143316, 1e-6);
  const grobject& o = cell(1, 1, 4);
  EXPECT_EQ(o.otyp, otype::Polygon);
  EXPECT_EQ(o.tag, 0);
  EXPECT_EQ(o.Color, blue);
  EXPECT_TRUE(o.colormapped);
  EXPECT_EQ(o.fillColor, 0xFF808080u);
  EXPECT_FALSE(o.force_nofill);
  EXPECT_FALSE(o.nostroke);
  EXPECT_FALSE(o.transparent);
  // The range includes the factors half a cell beyond the rectangle.
  EXPECT_LE(g->colorscalemin, cell(0, 0, 4).fillValue);
  EXPECT_GE(g->colorscalemax, cell(1, 2, 4).fillValue);
}

TEST_F(TpsGridTest, WithoutExpansionOnlyOutlinesAndNoColourBar) {
  g->colorscale = true;
  tpsgrid(*g, sx, sy, sx, sy, 5, false, 0, 0, 1, 1, 20);
  ASSERT_EQ(g->grobjects.size(), 361u);
  EXPECT_FALSE(g->colorscale);
  const grobject& o = g->grobjects.back();
  EXPECT_EQ(o.fillColor, 0u);
  EXPECT_TRUE(o.force_nofill);
  EXPECT_EQ(o.fillValue, 0);
}

TEST_F(TpsGridTest, SingularLandmarksShowTheErrorOnceAndNoGrid) {
  // Two landmarks at one place: the error box of the first plot is not shown
  // again on replots of the same landmarks (a pan or zoom); another set shows
  // its own, and so does a set that fails again after a sound one.
  test::TdialogScope scope;
  const TarrayD x = vec1({0, 1, 1, 0}), y = vec1({0, 0, 1, 0});
  g->colorscale = true;
  for (int replot = 0; replot < 3; ++replot) {
    cleargraph(*g);
    tpsgrid(*g, x, y, x, y, 4, true, -replot, 0, 1, 1, 5);
    EXPECT_TRUE(g->grobjects.empty());
    EXPECT_FALSE(g->colorscale);
  }
  ASSERT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(scope.dialogs.errors()[0].startsWith(QStringLiteral("Error in Gauss")));
  const TarrayD x2 = vec1({0, 2, 2, 0}), y2 = vec1({0, 0, 2, 0});
  tpsgrid(*g, x2, y2, x2, y2, 4, true, 0, 0, 1, 1, 5);
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  tpsgrid(*g, sx, sy, sx, sy, 5, true, 0, 0, 1, 1, 5);  // a sound set draws again
  EXPECT_EQ(g->grobjects.size(), 16u);
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  tpsgrid(*g, x2, y2, x2, y2, 4, true, 0, 0, 1, 1, 5);
  EXPECT_EQ(scope.dialogs.errors().size(), 3);
}

}  // namespace
}  // namespace vemra
