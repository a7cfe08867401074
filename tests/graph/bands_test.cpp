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

// The polygon stays on layer 1; the two lines go on the layer asked for.
TEST(Bands, LinesTakeTheirLayerThePolygonStaysOnLayerOne) {
  TarrayD x(3), lo(3), hi(3);
  x[1] = 1, x[2] = 2, hi[1] = 1, hi[2] = 2;
  const struct {
    bool filled;
    int layer;
    std::vector<int> tags;
  } cases[] = {{false, 1, {1, 1}}, {false, 2, {2, 2}}, {true, 2, {1}}};
  for (const auto& c : cases) {
    grcontextP g = newgraph(nullptr, nullptr, nullptr);
    g->filledpoly = c.filled;
    addband(*g, x, lo, hi, 0xFFFF0000u, 0xFF0000FFu, false, c.layer);
    std::vector<int> tags;
    for (const grobject& o : g->grobjects) tags.push_back(o.tag);
    EXPECT_EQ(tags, c.tags) << c.filled << " " << c.layer;
  }
}

// Flipped, x and y of every point are exchanged, in the polygon and in the
// two lines.
TEST(Bands, FlipExchangesCoordinates) {
  TarrayD x(3), lo(3), hi(3);
  x[1] = 1, x[2] = 2, lo[1] = -1, lo[2] = -2, hi[1] = 10, hi[2] = 20;
  grcontextP g = newgraph(nullptr, nullptr, nullptr);
  g->filledpoly = true;
  addband(*g, x, lo, hi, 0xFFFF0000u, 0xFF0000FFu, true);
  const std::vector<double> px = {-1, -2, 20, 10}, py = {1, 2, 2, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g->grobjects[0].pointlistx[i], px[i]);
    EXPECT_EQ(g->grobjects[0].pointlisty[i], py[i]);
  }
  g->grobjects.clear();
  g->filledpoly = false;
  addband(*g, x, lo, hi, 0xFFFF0000u, 0xFF0000FFu, true);
  EXPECT_EQ(g->grobjects[1].pointlistx[1], 20);
  EXPECT_EQ(g->grobjects[1].pointlisty[1], 2);
}

}  // namespace
}  // namespace vemra
