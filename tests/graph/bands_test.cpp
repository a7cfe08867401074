#include <gtest/gtest.h>

#include <graph/bands.h>

namespace vemra {
namespace {

// Filled regions on: one transparent Polygon without outline, lower limits
// left to right, then upper limits back. Off: two polylines in the line
// colour.
TEST(Bands, PolygonWhenFilledElseTwoLines) {
  TarrayD x(4), lo(4), hi(4);
  for (int j = 1; j <= 3; ++j) {
    x[j] = j;
    lo[j] = -j;
    hi[j] = 10 * j;
  }
  grcontextP g = newgraph(nullptr, nullptr, nullptr);
  g->filledpoly = true;
  addband(*g, x, lo, hi, 0xFFFF0000u, 0xFF0000FFu);
  ASSERT_EQ(g->grobjects.size(), 1u);
  const grobject& p = g->grobjects[0];
  EXPECT_EQ(p.otyp, otype::Polygon);
  EXPECT_EQ(p.tag, 1);
  EXPECT_TRUE(p.transparent);
  EXPECT_TRUE(p.nostroke);
  EXPECT_EQ(p.fillColor, 0xFFFF0000u);
  const std::vector<double> px = {1, 2, 3, 3, 2, 1}, py = {-1, -2, -3, 30, 20, 10};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(p.pointlistx[i], px[i]);
    EXPECT_EQ(p.pointlisty[i], py[i]);
  }
  g->grobjects.clear();
  g->filledpoly = false;
  addband(*g, x, lo, hi, 0xFFFF0000u, 0xFF0000FFu);
  ASSERT_EQ(g->grobjects.size(), 2u);
  for (const grobject& o : g->grobjects) {
    EXPECT_EQ(o.otyp, otype::Polyline);
    EXPECT_EQ(o.Color, 0xFF0000FFu);
    EXPECT_EQ(o.tag, 1);
  }
  EXPECT_EQ(g->grobjects[1].pointlisty[2], 30);
}

}  // namespace
}  // namespace vemra
