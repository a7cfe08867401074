#include <gtest/gtest.h>

#include <analyses/morphometrics/deformationplot.h>
#include <analyses/morphometrics/landtpsplot.h>
#include <analyses/morphometrics/shapepcaviews.h>

#include "../../graph/graphfixture.h"
#include "../../support/scripteddialogs.h"

namespace vemra {
namespace {

using DeformationPlot = test::GraphTest;

std::vector<const grobject*> objectsof(const grcontext& g, otype kind) {
  std::vector<const grobject*> found;
  for (const grobject& o : g.grobjects)
    if (o.otyp == kind) found.push_back(&o);
  return found;
}

// Ten landmarks on a line: a number above 10 stands for landmark 10, numbers
// below 1 are left out, and an entry left with fewer than two draws nothing.
TEST_F(DeformationPlot, LinksClampHighNumbersAndSkipLowOnes) {
  TarrayD row(21);
  for (int i = 1; i <= 10; ++i) row[2 * i - 1] = i;
  const Tlandmarks lm = landmarkpairs(row, 20);
  plotlandmarklinks(*g, lm, {{1, 12}, {0, 3}, {-1, 2, 0}, {4}, {2, 0, 3, 5}}, 0xFF000000u, -1);
  const auto lines = objectsof(*g, otype::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(QPointF(lines[0]->x2, lines[0]->y2), QPointF(10, 0));
  // {2, 0, 3, 5}: a closed outline through the three numbers that remain.
  const auto polygons = objectsof(*g, otype::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  const TarrayD& px = polygons[0]->pointlistx;
  ASSERT_EQ(px.length(), 3);
  EXPECT_EQ(QList<double>({px[0], px[1], px[2]}), (QList<double>{2, 3, 5}));
  EXPECT_EQ(polygons[0]->fillColor, 0u);
}

// The thin-plate spline's grid spans both shapes, at any size: landmarks
// near 1E100, far beyond 2147483647.
TEST(TpsFrame, SpansBothShapesAtAnySize) {
  TarrayD a(7), b(7);
  const double xy[] = {4e100, 6e100, 9e100, 5e100, 7e100, 8e100};
  for (int j = 1; j <= 6; ++j) {
    a[j] = xy[j - 1];
    b[j] = 1.5 * xy[j - 1];
  }
  const Tgridextent f = tpsframe(landmarkpairs(a, 6), landmarkpairs(b, 6));
  EXPECT_TRUE(f.taken);
  EXPECT_EQ(f.xstart, 4e100);
  EXPECT_EQ(f.xend, 1.5 * 9e100);
  EXPECT_EQ(f.ystart, 5e100);
  EXPECT_EQ(f.yend, 1.5 * 8e100);
}

// A score of 0 puts the target on the mean shape: zero-length vectors, and
// no expansion factors even when asked for; a score moves the landmarks.
TEST_F(DeformationPlot, ScoreMovesTheLandmarksAlongTheComponent) {
  test::TdialogScope scope;
  const TarrayD mean = [] {
    TarrayD v(9);
    const double xy[] = {0, 0, 1, 0, 1, 1, 0, 1};
    for (int j = 1; j <= 8; ++j) v[j] = xy[j - 1];
    return v;
  }();
  TarrayDD V(9, 2);
  V[3][1] = 1;  // landmark 2 moves along x
  Tdeformationoptions o;
  o.expansion = true;
  Tgridextent extent;
  const Tlandmarks source = landmarkpairs(mean, 8);
  deformationplot(*g, source, landmarkpairs(mean, 8, &V, 1, 0.0), false, {}, o, Tdeformationstyle{}, extent);
  EXPECT_TRUE(extent.taken);
  EXPECT_FALSE(g->colorscale);
  const double xend = extent.xend;
  const Tlandmarks moved = landmarkpairs(mean, 8, &V, 1, 2.0);
  EXPECT_EQ(moved.x[2], 3);
  deformationplot(*g, source, moved, true, {}, o, Tdeformationstyle{}, extent);
  EXPECT_TRUE(g->colorscale);
  EXPECT_EQ(extent.xend, xend);  // the grid keeps the mean shape's frame
  const auto lines = objectsof(*g, otype::Line);
  ASSERT_EQ(lines.size(), 4u);  // one vector per landmark
  EXPECT_EQ(lines[1]->x2, 3);
  EXPECT_EQ(lines[1]->width, 3);
}

}  // namespace
}  // namespace vemra
