#include <gtest/gtest.h>

#include <cmath>

#include <platform/tessellation3d.h>
#include <plots/surface3d.h>

namespace vemra {
namespace {


// A grid of `rows` lines of `points` triplets: point (r, m) at x = m, y = 2 r,
// z = r m; `extra` columns after the triplets hold 1000.
TarrayDD triplets(int rows, int points, int extra = 0) {
  TarrayDD a(rows + 1, 3 * points + extra + 1);
  for (int r = 1; r <= rows; ++r) {
    for (int m = 1; m <= points; ++m) {
      a[r][3 * m - 2] = m;
      a[r][3 * m - 1] = 2 * r;
      a[r][3 * m] = r * m;
    }
    for (int e = 1; e <= extra; ++e) a[r][3 * points + e] = 1000;
  }
  return a;
}

void expectvertex(const Tmeshvertex& v, double x, double y, double z, double t) {
  EXPECT_DOUBLE_EQ(v.x, x);
  EXPECT_DOUBLE_EQ(v.y, y);
  EXPECT_DOUBLE_EQ(v.z, z);
  EXPECT_DOUBLE_EQ(v.u, 0);
  EXPECT_DOUBLE_EQ(v.v, t);
}

TEST(Surface3dMesh, AParametricGridGivesAQuadOfItsOwnPerCell) {
  // 3 rows of 9 columns: 3 x 3 points, 4 quads, 8 triangles, 16 vertices.
  // x 1..3 (centre 2), y 2..6 (centre 4), z 1..9 (centre 5): L = 8.
  const Tsurface3dmesh mesh = paramsurfacemesh(triplets(3, 3), 3, 9);
  ASSERT_EQ(mesh.vertices.size(), 16u);
  ASSERT_EQ(mesh.indices.size(), 24u);
  EXPECT_EQ(std::vector<int>(mesh.indices.begin(), mesh.indices.begin() + 6), (std::vector<int>{1, 2, 3, 3, 0, 1}));
  EXPECT_EQ(std::vector<int>(mesh.indices.end() - 6, mesh.indices.end()), (std::vector<int>{13, 14, 15, 15, 12, 13}));
  // The first quad: A = (1, 1), B = (2, 1), C = (2, 2), D = (1, 2) at (x - cx, cz - z, y - cy).
  expectvertex(mesh.vertices[0], -1, 4, -2, 0);
  expectvertex(mesh.vertices[1], -1, 3, 0, 1.0 / 8);
  expectvertex(mesh.vertices[2], 0, 1, 0, 3.0 / 8);
  expectvertex(mesh.vertices[3], 0, 3, -2, 1.0 / 8);
  EXPECT_DOUBLE_EQ(mesh.scale.x, 2.0 / 8);
  EXPECT_DOUBLE_EQ(mesh.scale.y, 1);
  EXPECT_DOUBLE_EQ(mesh.scale.z, 4.0 / 8);

  // Columns beyond the last full triplet take no part.
  const Tsurface3dmesh eleven = paramsurfacemesh(triplets(3, 3, 2), 3, 11);
  ASSERT_EQ(eleven.vertices.size(), 16u);
  expectvertex(eleven.vertices[2], 0, 1, 0, 3.0 / 8);
  EXPECT_DOUBLE_EQ(eleven.scale.z, 0.5);
}

TEST(Surface3dMesh, SmallGridsMissingCornersAndFlatSurfaces) {
  EXPECT_EQ(paramsurfacemesh(triplets(2, 2), 2, 6).vertices.size(), 4u);
  for (int columns : {2, 3, 5}) {  // fewer than two points per line
    const Tsurface3dmesh empty = paramsurfacemesh(triplets(4, 1, 2), 4, columns);
    EXPECT_TRUE(empty.vertices.empty() && empty.indices.empty()) << columns;
  }
  // A missing coordinate takes its point out: the one quad around it goes,
  // and the ranges come from the known points (z now 2..9).
  TarrayDD a = triplets(3, 3);
  a[1][2] = missingvalue;
  const Tsurface3dmesh holed = paramsurfacemesh(a, 3, 9);
  ASSERT_EQ(holed.vertices.size(), 12u);
  ASSERT_EQ(holed.indices.size(), 18u);
  expectvertex(holed.vertices[0], 0, 3.5, -2, 0);  // point (1, 2): x 2, y 2, z 2
  // All heights equal: a flat surface, every t 0.5.
  for (int r = 1; r <= 3; ++r)
    for (int m = 1; m <= 3; ++m) a[r][3 * m] = 7;
  a[1][2] = 2;
  for (const Tmeshvertex& v : paramsurfacemesh(a, 3, 9).vertices) EXPECT_EQ(v.v, 0.5);
  // So are heights equal within rounding, 0.3 beside 0.1 + 0.2.
  for (int r = 1; r <= 3; ++r)
    for (int m = 1; m <= 3; ++m) a[r][3 * m] = (r + m) % 2 ? 0.3 : 0.1 + 0.2;
  for (const Tmeshvertex& v : paramsurfacemesh(a, 3, 9).vertices) EXPECT_EQ(v.v, 0.5);
}

TEST(Surface3dMesh, HeightsOnTheFortyUnitGrid) {
  TarrayDD h(3, 3);
  h[1][1] = 1, h[1][2] = 2, h[2][1] = 3, h[2][2] = 5;
  const Tsurface3dmesh one = heightsurfacemesh(h, 2, 2);
  ASSERT_EQ(one.vertices.size(), 4u);
  EXPECT_EQ(one.indices, (std::vector<int>{1, 2, 3, 3, 0, 1}));
  // f = 20; cell (j, k) at X = 20 (j - 1.5), Z = 20 (k - 1.5), Y = 10 - 20 t.
  expectvertex(one.vertices[0], -10, 10, -10, 0);
  expectvertex(one.vertices[1], 10, 0, -10, 0.5);
  expectvertex(one.vertices[2], 10, -10, 10, 1);
  expectvertex(one.vertices[3], -10, 5, 10, 0.25);

  // 10 rows and 20 columns: step 2, the mesh 20 along x, 40 along z, 19 high.
  TarrayDD wide(11, 21);
  for (int j = 1; j <= 10; ++j)
    for (int k = 1; k <= 20; ++k) wide[j][k] = std::sin(j + 0.3 * k);
  const Tsurface3dmesh mesh = heightsurfacemesh(wide, 10, 20);
  EXPECT_EQ(mesh.vertices.size(), 4u * 9 * 19);
  EXPECT_DOUBLE_EQ(mesh.vertices[0].x, 2 * (1 - 5 - 0.5));
  EXPECT_DOUBLE_EQ(mesh.vertices[0].z, 2 * (1 - 10 - 0.5));
  EXPECT_DOUBLE_EQ(mesh.vertices[2].x - mesh.vertices[0].x, 2);
  EXPECT_EQ(mesh.scale.x, 20);
  EXPECT_EQ(mesh.scale.y, 19);
  EXPECT_EQ(mesh.scale.z, 40);
  // Taller than wide: 40 along x, 40 N / M along z.
  const Tsurface3dmesh tall = heightsurfacemesh(TarrayDD(21, 11), 20, 10);
  EXPECT_EQ(tall.scale.x, 40);
  EXPECT_EQ(tall.scale.z, 20);
  for (const Tmeshvertex& v : tall.vertices) ASSERT_EQ(v.v, 0.5);  // all heights equal

  // A missing cell takes out the quads around it; the range is of the known cells.
  h[2][2] = missingvalue;
  EXPECT_TRUE(heightsurfacemesh(h, 2, 2).vertices.empty());
  TarrayDD three(4, 3);
  three[1][1] = 4, three[1][2] = 4, three[2][1] = 6, three[2][2] = 8, three[3][1] = missingvalue, three[3][2] = 100;
  const Tsurface3dmesh rest = heightsurfacemesh(three, 3, 2);
  ASSERT_EQ(rest.vertices.size(), 4u);
  EXPECT_DOUBLE_EQ(rest.vertices[2].v, 4.0 / 96);  // 8 in 4..100
}

// Grids whose values are 1e140, 1e-300 or the smallest denormal number
// times those of a small grid draw as that grid does: the same heights,
// colours and proportions once the mesh is stretched to its box.
TEST(Surface3dMesh, AnySizeOfValuesDrawsAsTheUnitGrid) {
  const auto geometry = [](const Tsurface3dmesh& m) {
    Tmesh3d mesh;
    mesh.vertices = m.vertices;
    mesh.indices = m.indices;
    return meshgeometry(mesh);
  };
  const auto expectsame = [](const Tgeometry3d& got, const Tgeometry3d& want, double scale) {
    ASSERT_EQ(got.vertices.size(), want.vertices.size()) << scale;
    for (std::size_t i = 0; i < got.vertices.size(); ++i) {
      EXPECT_NEAR(got.vertices[i].x, want.vertices[i].x, 1e-6) << scale;
      EXPECT_NEAR(got.vertices[i].y, want.vertices[i].y, 1e-6) << scale;
      EXPECT_NEAR(got.vertices[i].z, want.vertices[i].z, 1e-6) << scale;
      EXPECT_NEAR(got.vertices[i].v, want.vertices[i].v, 1e-6) << scale;
    }
  };
  const TarrayDD unit = triplets(3, 3);
  const Tsurface3dmesh unitparametric = paramsurfacemesh(unit, 3, 9), unitheights = heightsurfacemesh(unit, 3, 9);
  for (const double scale : {1e140, 1e-300, 4.9406564584124654e-324}) {
    TarrayDD a = triplets(3, 3);
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 9; ++c) a[r][c] *= scale;
    const Tsurface3dmesh parametric = paramsurfacemesh(a, 3, 9);
    expectsame(geometry(parametric), geometry(unitparametric), scale);
    EXPECT_NEAR(parametric.scale.x, unitparametric.scale.x, 1e-12);
    EXPECT_NEAR(parametric.scale.z, unitparametric.scale.z, 1e-12);
    expectsame(geometry(heightsurfacemesh(a, 3, 9)), geometry(unitheights), scale);
  }
}

TEST(Surface3dColors, StripsMapsAndInversion) {
  const QImage strip = colorstrip(paramsurfacecolor);
  ASSERT_EQ(strip.size(), QSize(1, 360));
  EXPECT_EQ(strip.pixel(0, 0), 0xFF0000FFu);    // blue at 0
  EXPECT_EQ(strip.pixel(0, 120), 0xFF00FFFFu);  // 1/3
  EXPECT_EQ(strip.pixel(0, 359) & 0xFFFF00FFu, 0xFFFF0000u);  // red at 359/360
  EXPECT_EQ(paramsurfacecolor(1.5), 0xFFFFFFFFu);
  EXPECT_EQ(paramsurfacecolor(-0.1), 0xFFFFFFFFu);

  // "Grayscale" here: black at the lowest value, 255.9 t.
  const double t[4] = {0, 1.0 / 3, 0.5, 1};
  const TalphaColor gray[4] = {0xFF000000u, 0xFF555555u, 0xFF7F7F7Fu, 0xFFFFFFFFu};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(surfacecolor(1, false, t[i]), gray[i]) << i;
  EXPECT_EQ(surfacecolor(1, true, 0), 0xFFFFFFFFu);
  // "Invert" with "Cold-hot": the highest blue, the lowest red.
  EXPECT_EQ(surfacecolor(0, true, 1), 0xFF0000FFu);
  EXPECT_EQ(surfacecolor(0, true, 0), 0xFFFF0000u);
  EXPECT_EQ(surfacecolor(0, false, 0), 0xFF0000FFu);
  EXPECT_EQ(surfacecolor(5, false, 1), 0xFFFDE724u);
  EXPECT_EQ(surfacecolor(3, true, 2), 0xFFFFFFFFu);
}

TEST(Surface3dCamera, CirclesAtItsDistance) {
  // Azimuth 0: a = 180 degrees, the camera on +X, raised by the elevation.
  const Tvector3d p = surfacecamera(0, 30, 1.7);
  EXPECT_NEAR(p.x, 1.7 * std::cos(M_PI / 6), 1e-12);
  EXPECT_NEAR(p.y, -0.85, 1e-12);
  EXPECT_NEAR(p.z, 0, 1e-12);
  const Tvector3d q = surfacecamera(90, 45, 80);
  EXPECT_NEAR(std::sqrt(dot(q, q)), 80, 1e-12);
  EXPECT_NEAR(q.x, 0, 1e-12);
  EXPECT_NEAR(q.z, -80 * std::cos(M_PI / 4), 1e-12);
}

}  // namespace
}  // namespace vemra
