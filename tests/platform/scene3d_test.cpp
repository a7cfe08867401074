#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include <platform/scene3d.h>
#include <platform/tessellation3d.h>

namespace vemra {
namespace {

constexpr double degree = 180 / std::numbers::pi;

void expectnear(Tvector3d got, Tvector3d want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-12) << what;
  EXPECT_NEAR(got.y, want.y, 1e-12) << what;
  EXPECT_NEAR(got.z, want.z, 1e-12) << what;
}

TEST(Scene3d, RotationAnglesTurnAboutXThenYThenZ) {
  // Right-handed turns in the frame X right, Y down, Z into the screen.
  expectnear(rotated({0, 1, 0}, {90, 0, 0}), {0, 0, 1}, "X turns +Y to +Z");
  expectnear(rotated({0, 0, 1}, {0, 90, 0}), {1, 0, 0}, "Y turns +Z to +X");
  expectnear(rotated({1, 0, 0}, {0, 0, 90}), {0, 1, 0}, "Z turns +X to +Y");
  // A text turned 90 degrees about Z and about Y lies on the floor reading
  // towards the viewer (-Z), its front side (-Z unturned) facing up (-Y); the
  // other order would stand it upright.
  expectnear(rotated({1, 0, 0}, {0, 90, 90}), {0, 0, -1}, "reading direction");
  expectnear(rotated({0, 0, -1}, {0, 90, 90}), {0, -1, 0}, "front side");
  expectnear(rotated({0, 0, -1}, {-90, 0, 0}), {0, -1, 0}, "a text turned -90 about X faces up");
}

TEST(Scene3d, TurningTowardsADirectionPointsAConesApexAlongIt) {
  // The 3D windows turn a shape from data point P to Q by 90 - atan2(dy, dx)
  // about Y and -acos(dz / |d|) about X, data (x, y, z) lying at scene
  // (x, -z, y); turntowards gives those angles, and the apex (-Y) must then
  // point from P to Q.
  const double cases[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -2}, {1, 1, 0}, {1, 0, 1}, {-2, 3, -1}, {0.3, -0.4, 2}};
  for (const auto& d : cases) {
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const Tvector3d scene{d[0], -d[2], d[1]};
    const Tvector3d angles = turntowards(scene);
    EXPECT_NEAR(angles.x, -std::acos(d[2] / length) * degree, 1e-12);
    EXPECT_NEAR(angles.y, 90 - std::atan2(d[1], d[0]) * degree, 1e-12);
    const Tvector3d apex = rotated({0, -1, 0}, angles);
    EXPECT_NEAR(dot(apex, normalized(scene)), 1, 1e-12) << d[0] << " " << d[1] << " " << d[2];
  }
  expectnear(turntowards({0, 0, 0}), {0, 0, 0}, "no direction");
}

TEST(Scene3d, TheLightShinesAlongItsTurnedZAxis) {
  Tlight3d light;
  expectnear(light.direction(), {0, 0, 1}, "unturned");
  // Turned 180 about Y and 120 + 90 about X: from above (-Y) and in front of
  // the scene (-Z), 30 degrees over the horizon.
  light.rotation = {210, 180, 0};
  expectnear(light.direction(), {0, 0.5, std::sqrt(0.75)}, "turned");
}

TEST(Scene3d, ObjectsKeepTheirOrderTagsAndMaterialsAndRemovalFreesTheCameraTarget) {
  Tscene3d scene;
  const Tmaterial3dP red = lightmaterial(0xFF7F0000u, 0xFFFF0000u);
  Tobject3d& centre = scene.add(Tshape3d::dummy);
  scene.camera.target = &centre;
  centre.position = {1, 2, 3};
  scene.add(Tshape3d::sphere, red, 5);
  scene.addtext(QStringLiteral("PC 1"), colormaterial(0xFF000000u), 0);
  scene.add(Tshape3d::cylinder, red, -5);
  ASSERT_EQ(scene.objects().size(), 4u);
  EXPECT_EQ(scene.objects()[1]->material, red);
  EXPECT_EQ(scene.objects()[2]->shape(), Tshape3d::text);
  EXPECT_EQ(static_cast<const Ttext3d&>(*scene.objects()[2]).text, "PC 1");
  expectnear(scene.camera.targetposition(), {1, 2, 3}, "target");

  scene.removeif([](const Tobject3d& o) { return o.shape() != Tshape3d::sphere; });
  ASSERT_EQ(scene.objects().size(), 1u);
  EXPECT_EQ(scene.objects()[0]->tag, 5);
  EXPECT_EQ(scene.camera.target, nullptr);
  expectnear(scene.camera.targetposition(), {0, 0, 0}, "no target");
}

// Places rounded to a grid, so that corners repeated at seams compare equal.
using Tplace = std::tuple<long, long, long>;
Tplace placeof(const Tvertex3f& v) {
  return {std::lround(v.x * 1e5), std::lround(v.y * 1e5), std::lround(v.z * 1e5)};
}

TEST(Tessellation3d, RoundShapesAndTheCubeAreClosedFaceOutwardsAndFillTheUnitCube) {
  for (Tshape3d shape : {Tshape3d::sphere, Tshape3d::cube, Tshape3d::cone, Tshape3d::cylinder})
    for (int level = 0; level < detaillevels; ++level) {
      const Tgeometry3d& g = unitshape(shape, level);
      SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << " level " << level);
      float low = 0, high = 0;
      for (const Tvertex3f& v : g.vertices) {
        low = std::min({low, v.x, v.y, v.z});
        high = std::max({high, v.x, v.y, v.z});
        EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1, 1e-5);
        EXPECT_GT(v.nx * v.x + v.ny * v.y + v.nz * v.z, 0);  // every normal points outwards
      }
      EXPECT_FLOAT_EQ(low, -0.5f);
      EXPECT_FLOAT_EQ(high, 0.5f);
      // Each edge of a closed surface is run once each way by two triangles.
      std::map<std::pair<Tplace, Tplace>, int> edges;
      for (std::size_t t = 0; t < g.indices.size(); t += 3) {
        const Tvertex3f &a = g.vertices[g.indices[t]], &b = g.vertices[g.indices[t + 1]], &c = g.vertices[g.indices[t + 2]];
        const Tvector3d ab{b.x - a.x, b.y - a.y, b.z - a.z}, ac{c.x - a.x, c.y - a.y, c.z - a.z};
        const Tvector3d n = cross(ab, ac);
        ASSERT_GT(dot(n, n), 0) << "a triangle without area";
        // The shapes are convex about the origin: outwards means away from it.
        EXPECT_GT(dot(n, {a.x, a.y, a.z}), 0);
        ++edges[{placeof(a), placeof(b)}];
        ++edges[{placeof(b), placeof(c)}];
        ++edges[{placeof(c), placeof(a)}];
      }
      for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
      }
    }
}

TEST(Tessellation3d, AMeshIsStretchedToTheUnitCubeAndLosesOnlyItsBadTriangles) {
  Tmesh3d mesh;
  // A quad on the plane z = 7 with x from 10 to 30 and y from -1 to 3.
  mesh.vertices = {{10, -1, 7, 0, 0}, {10, 3, 7, 0, 1}, {30, 3, 7, 1, 1}, {30, -1, 7, 1, 0}};
  mesh.indices = {0, 1, 2, 0, 2, 3, 0, 2, 4, 0, -1, 2, 3, 1};
  Tgeometry3d g = meshgeometry(mesh);
  ASSERT_EQ(g.vertices.size(), 4u);
  EXPECT_EQ(g.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  const float want[4][3] = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(g.vertices[i].x, want[i][0]);
    EXPECT_FLOAT_EQ(g.vertices[i].y, want[i][1]);
    EXPECT_FLOAT_EQ(g.vertices[i].z, want[i][2]);
  }
  EXPECT_FLOAT_EQ(g.vertices[2].u, 1);
  EXPECT_FLOAT_EQ(g.vertices[1].v, 1);
  // (b - a) x (c - a) of both triangles is (0, 1, 0) x (1, 1, 0) = (0, 0, -1) up to length.
  computenormals(g);
  for (const Tvertex3f& v : g.vertices) EXPECT_FLOAT_EQ(v.nz, -1);
  EXPECT_TRUE(meshgeometry(Tmesh3d()).vertices.empty());
}

TEST(Tessellation3d, GridLinesRunThroughTheCentreAtTheFrequency) {
  Tgrid3d grid;
  const std::vector<Tvector3d> ends = gridlines(grid);  // frequency 0.1
  ASSERT_EQ(ends.size(), 2u * 22);                      // 11 lines each way
  for (const Tvector3d& e : ends) {
    EXPECT_LE(std::fabs(e.x), 0.5 + 1e-12);
    EXPECT_LE(std::fabs(e.y), 0.5 + 1e-12);
    EXPECT_EQ(e.z, 0);
  }
  grid.frequency = 0.3;  // lines at -0.3, 0, 0.3
  EXPECT_EQ(gridlines(grid).size(), 2u * 6);
  grid.frequency = 0;
  EXPECT_EQ(gridlines(grid).size(), 2u * 2);
}

}  // namespace
}  // namespace vemra
