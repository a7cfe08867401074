#include <gtest/gtest.h>

#include <graph/contours.h>
#include <plots/matrixplot.h>

#include "plot3dtesting.h"
#include "plottesting.h"

namespace vemra {
namespace {

// A 3 x 4 matrix of 2..12: the image over x 0..4, y -3..0, the colour scale
// 2..12, contour levels from 2 in steps of 1 below 12 in black (blue in any
// other colour scheme), row names in their rows' colours.
TEST(MatrixPlot, ImageScaleAndContours) {
  Tmyarray a = test::selection3d({{2, 3, 4, 5}, {6, 7, 8, 9}, {10, 11, 12, test::M}});
  a.rownames = QStringList{"a", "b", "c"};
  a.rowcolors[1] = 0xFFFF0000u;
  a.rowcolors[2] = 0xFF0000FFu;
  test::Ttestgraph t;
  grcontext& g = *t.g;
  setupmatrixplot(g, a);
  EXPECT_EQ(g.contourmin, 2.0);
  EXPECT_EQ(g.contourspace, 1.0);
  EXPECT_EQ(g.xlabeloffset, -0.5);
  bool capped = true;
  const std::size_t levels = contourlevels(g.contourmin, g.contourspace, 12, 2, capped).size();
  EXPECT_TRUE(levels >= 9 && levels <= 11) << levels;
  EXPECT_FALSE(capped);

  Tmatrixoptions o;
  o.contours = true;
  o.rowlabels = true;
  matrixplot(g, a, o);
  EXPECT_EQ(g.xscalestart, 0.0);
  EXPECT_EQ(g.xscaleend, 4.0);
  EXPECT_EQ(g.yscalestart, -3.0);
  EXPECT_EQ(g.yscaleend, 0.0);
  EXPECT_TRUE(g.negativey);
  EXPECT_TRUE(g.colorscale);
  EXPECT_EQ(g.colorscalemin, 2.0);
  EXPECT_EQ(g.colorscalemax, 12.0);
  const auto image = test::objectsof(g, otype::Matrix);
  ASSERT_EQ(image.size(), 1u);
  EXPECT_EQ(image[0]->x1, 0.0);
  EXPECT_EQ(image[0]->y1, -3.0);
  EXPECT_EQ(image[0]->y2, 0.0);
  EXPECT_FALSE(image[0]->colormapped);  // sharp cells
  const auto lines = test::objectsof(g, otype::Polyline);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0]->Color, 0xFF000000u);
  EXPECT_TRUE(g.ylabels);
  EXPECT_EQ(g.ylabelstringlist, (QStringList{"a", "b", "c"}));
  EXPECT_EQ(g.ylabelcolors[1], 0xFFFF0000u);
  EXPECT_EQ(g.ylabelcolors[2], 0xFF0000FFu);

  cleargraph(g);
  g.colorscheme = 1;
  o.interpolate = true;
  matrixplot(g, a, o);
  EXPECT_EQ(test::objectsof(g, otype::Polyline)[0]->Color, 0xFF0000FFu);
  EXPECT_TRUE(test::objectsof(g, otype::Matrix)[0]->colormapped);  // smooth
}

// No known cell: no image, no contours, the colour scale 0..1. All cells
// equal, or equal within rounding (0.3 beside 0.1 + 0.2): one colour and no
// contour lines, without the box of a spacing too small.
TEST(MatrixPlot, EmptyAndConstantMatrices) {
  test::TdialogScope scope;
  Tmatrixoptions o;
  o.contours = true;
  {
    const Tmyarray a = test::selection3d({{test::M, test::M}, {test::M, test::M}});
    test::Ttestgraph t;
    setupmatrixplot(*t.g, a);
    matrixplot(*t.g, a, o);
    EXPECT_TRUE(t.g->grobjects.empty());
    EXPECT_EQ(t.g->colorscalemin, 0.0);
    EXPECT_EQ(t.g->colorscalemax, 1.0);
  }
  for (const auto& [v, w] : {std::pair{4.0, 4.0}, std::pair{0.3, 0.1 + 0.2}}) {
    const Tmyarray a = test::selection3d({{v, w}, {w, v}, {v, v}});
    SCOPED_TRACE(v);
    test::Ttestgraph t;
    setupmatrixplot(*t.g, a);
    matrixplot(*t.g, a, o);
    EXPECT_EQ(test::objectsof(*t.g, otype::Matrix).size(), 1u);
    EXPECT_TRUE(test::objectsof(*t.g, otype::Polyline).empty());
    EXPECT_EQ(t.g->colorscalemin, v);
    EXPECT_TRUE(scope.dialogs.messages().isEmpty());
  }
}

}  // namespace
}  // namespace vemra
