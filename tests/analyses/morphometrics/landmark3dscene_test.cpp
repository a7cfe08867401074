/*
 * Checks how landmark shapes become a 3D scene: the box that fixes centre and scale, the link
 * list, the build, the later update in place, and the camera and light. A build and an update
 * share that box, and the update finds its objects by tag, so the tests look objects up the same
 * way. Landmark i has a sphere tagged i and a bar and cone tagged -i; links have tags above
 * 100000, and axes have 0. Data x, y and z go to scene x, z and minus y, because scene y points
 * down.
 */
#include <gtest/gtest.h>

#include <QColor>

#include <cmath>

#include <analyses/morphometrics/landmark3dscene.h>
#include <analyses/ordination/pca3dscene.h>
#include <platform/render3d.h>

namespace vemra {
namespace {

// Three landmarks spanning x 0..4, y 0..2, z 0..1: cx 2, cy 1, cz 0.5, R = 1.1 x 2.
const Tlandmarks3d threemean{{0, 0, 0}, {4, 0, 1}, {2, 2, 0}};

// Keeps the scene's order, so for a vector the bar comes first and the cone second. The pointers
// are borrowed from the scene and last only while it holds the objects.
std::vector<const Tobject3d*> landmarkobjects(const Tscene3d& scene, int tag) {
  std::vector<const Tobject3d*> found;
  for (const auto& o : scene.objects())
    if (o->tag == tag) found.push_back(o.get());
  return found;
}

void expectvector(Tvector3d v, Tvector3d expected, double tolerance = 1e-12) {
  EXPECT_NEAR(v.x, expected.x, tolerance);
  EXPECT_NEAR(v.y, expected.y, tolerance);
  EXPECT_NEAR(v.z, expected.z, tolerance);
}

TEST(Landmark3dScene, TheBoxScalesByTheLargestExtentOnAnyAxis) {
  const Tscatter3dbox b = landmark3dbox(threemean);
  // The x extent of 4 is the largest: half of it is 2, times 1.1 gives 2.2. The limits pad each
  // axis by its own half extent instead, so max y is 1 + 1.1 x 1 = 2.1.
  EXPECT_DOUBLE_EQ(b.boundsphere_radius, 2.2);
  EXPECT_NEAR(b.minx2, -0.2, 1e-12);
  EXPECT_NEAR(b.maxy2, 2.1, 1e-12);
  EXPECT_EQ(b.def_size, 0.04);
  // Longest along z: the same rule.
  const Tscatter3dbox z = landmark3dbox({{0, 0, -3}, {1, 0.5, 7}});
  EXPECT_DOUBLE_EQ(z.boundsphere_radius, 5.5);
  EXPECT_DOUBLE_EQ(z.cz, 2);
  // One landmark, or landmarks that coincide, have no extent: unit scale.
  EXPECT_EQ(landmark3dbox({{3, 4, 5}}).boundsphere_radius, 1);
  EXPECT_EQ(landmark3dbox({{3, 4, 5}, {3, 4, 5}}).boundsphere_radius, 1);
}

TEST(Landmark3dScene, LinksFollowTheListsAndSkipWhatCannotBeDrawn) {
  using Tsegments = std::vector<std::pair<int, int>>;
  EXPECT_EQ(landmarksegments({{1, 2}}, 3), (Tsegments{{1, 2}}));
  // Three or more landmarks close into a loop, while a list of two gives a single link, not one
  // there and one back.
  EXPECT_EQ(landmarksegments({{1, 2, 3}}, 3), (Tsegments{{1, 2}, {2, 3}, {3, 1}}));
  // A link needs both ends within 1 to 3. Of the last list's pairs 0-1, 1-3, 3-(-2) and -2-0, only
  // 1-3 remains.
  EXPECT_EQ(landmarksegments({{2}, {}, {1, 9}, {0, 1, 3, -2}}, 3), (Tsegments{{1, 3}}));
  // Landmark 10000 is refused even though it exists: the tag has room for four digits, and 100000
  // + 10000 + 10000 would read as a link from 2 to 0.
  EXPECT_EQ(landmarksegments({{1, 10000}}, 20000), Tsegments{});
}

TEST(Landmark3dScene, ABuildMakesTaggedObjectsAtTheirPlaces) {
  const Tlandmarks3d target{{0, 0, 1}, {4, 0, 1}, {2, 2, 0}};  // landmark 1 moved up by 1
  Tscene3d scene;
  const Tobject3d& keep = scene.add(Tshape3d::dummy);
  scene.add(Tshape3d::cube, {}, 5);  // an object of an earlier build
  // The two flags in the braces show the vectors and the links; the final argument chooses blue
  // spheres over grey. Everything is removed first except the kept object.
  const Tscatter3dbox b = plotlandmarks3d(scene, &keep, {threemean, target, true, false},
                                          landmarksegments({{1, 2, 3}}, 3), false);
  // dummy + 3 spheres + 3 x (cylinder, cone) + 3 links + 3 axes
  ASSERT_EQ(scene.objects().size(), 1u + 3 + 6 + 3 + 3);
  EXPECT_EQ(scene.objects()[0].get(), &keep);
  EXPECT_TRUE(landmarkobjects(scene, 5).empty());

  const Tobject3d& sphere = *landmarkobjects(scene, 1).at(0);
  EXPECT_EQ(sphere.shape(), Tshape3d::sphere);
  // The sphere sits at the target, not the mean: z = 1 is 0.5 above the centre, which is -0.5 in
  // scene y, and all is divided by 2.2.
  expectvector(sphere.position, {-2 / 2.2, -0.5 / 2.2, -1 / 2.2});
  expectvector(sphere.scale, {0.05, 0.05, 0.05});
  EXPECT_EQ(sphere.material->ambient, 0xFF000000u);
  EXPECT_EQ(sphere.material->diffuse, 0xFF808080u);

  const auto vector1 = landmarkobjects(scene, -1);
  ASSERT_EQ(vector1.size(), 2u);
  const Tobject3d& bar = *vector1[0];
  const Tobject3d& cone = *vector1[1];
  EXPECT_EQ(bar.shape(), Tshape3d::cylinder);
  EXPECT_EQ(cone.shape(), Tshape3d::cone);
  expectvector(bar.scale, {0.012, 1 / 2.2, 0.012});
  expectvector(cone.scale, {0.06, 0.06, 0.06});
  // The bar is placed by its middle, halfway between z = 0 and z = 1, which is the centre height
  // 0.5. The cone shares that point.
  expectvector(bar.position, {-2 / 2.2, 0, -1 / 2.2});
  expectvector(cone.position, bar.position);
  expectvector(bar.rotation, {0, 90, 0});  // straight up in the data
  EXPECT_EQ(bar.material->diffuse, 0xFF0000FFu);
  EXPECT_EQ(bar.material->ambient, 0x0000007Fu);
  EXPECT_TRUE(bar.visible && cone.visible);
  EXPECT_EQ(landmarkobjects(scene, -2)[0]->scale.y, 0);  // not moved

  // The closing link from 3 to 1 is tag 130001. It is built and placed although hidden, so showing
  // it later needs no rebuild.
  const auto link = landmarkobjects(scene, 100000 + 10000 * 3 + 1);
  ASSERT_EQ(link.size(), 1u);
  EXPECT_FALSE(link[0]->visible);
  EXPECT_EQ(link[0]->material->diffuse, 0xFFFF0000u);
  EXPECT_EQ(link[0]->material->ambient, 0x007F0000u);
  // From (2, 2, 0) to (0, 0, 1): length 3.
  EXPECT_DOUBLE_EQ(link[0]->scale.y, 3 / 2.2);
  expectvector(link[0]->position, {-1 / 2.2, 0, 0});

  // Axis bars along the edges at (min x, max y, min z).
  const auto axes = landmarkobjects(scene, 0);
  ASSERT_EQ(axes.size(), 4u);  // with the kept dummy
  const double r = b.boundsphere_radius;
  // Max y is 1.1 from the centre and min z is 0.55 below it, positive in the scene. The bar along
  // x is centred and 2 x 2.2 = 4.4 long before scaling.
  expectvector(axes[1]->position, {0, 0.55 / r, 1.1 / r});
  expectvector(axes[1]->rotation, {0, 0, 90});
  EXPECT_DOUBLE_EQ(axes[1]->scale.y, 4.4 / r);
  expectvector(axes[2]->position, {-2.2 / r, 0.55 / r, 0});
  expectvector(axes[2]->rotation, {90, 0, 0});
  EXPECT_DOUBLE_EQ(axes[2]->scale.y, 2.2 / r);
  expectvector(axes[3]->position, {-2.2 / r, 0, 1.1 / r});
  // An unturned cylinder already runs along scene y, the data's z, so this axis needs no rotation.
  expectvector(axes[3]->rotation, {0, 0, 0});
  EXPECT_DOUBLE_EQ(axes[3]->scale.y, 1.1 / r);
  EXPECT_DOUBLE_EQ(axes[3]->scale.x, 0.008);
  EXPECT_EQ(axes[3]->material->diffuse, 0u);
}

TEST(Landmark3dScene, BarsTurnAlongEachAxisAndStayUnturnedAtZeroLength) {
  struct Tturncase {
    Tvector3d to;
    Tvector3d rotation;
  };
  // The first angle is minus the tilt from straight up: 0 up, -90 level, -180 down. The second is
  // the heading from y towards x, so +x gives 90 and -y gives 180. A vertical bar has no heading
  // and takes 90; a bar of no length has no direction and stays at zero.
  const Tturncase cases[] = {
      {{1, 0, 0}, {-90, 90, 0}},  {{-1, 0, 0}, {-90, -90, 0}}, {{0, 1, 0}, {-90, 0, 0}},
      {{0, -1, 0}, {-90, 180, 0}}, {{0, 0, 1}, {0, 90, 0}},    {{0, 0, -1}, {-180, 90, 0}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  // The second landmark is the same in mean and target; it only gives the box an extent.
  const Tlandmarks3d mean{{0, 0, 0}, {2, 2, 2}};
  for (const Tturncase& c : cases) {
    Tscene3d scene;
    const Tlandmarks3d target{c.to, {2, 2, 2}};
    plotlandmarks3d(scene, nullptr, {mean, target}, {}, true);
    const Tobject3d& bar = *landmarkobjects(scene, -1).at(0);
    SCOPED_TRACE(testing::Message() << c.to.x << " " << c.to.y << " " << c.to.z);
    expectvector(bar.rotation, c.rotation, 1e-9);
    EXPECT_EQ(landmarkobjects(scene, 1).at(0)->material->diffuse, 0xFF0000FFu);  // blue spheres
  }
}

TEST(Landmark3dScene, AnUpdateMovesTheObjectsByTagInPlace) {
  const Tlandmarks3d target{{0, 0, 1}, {4, 0, 1}, {2, 2, 0}};
  Tscene3d scene;
  const Tscatter3dbox b = plotlandmarks3d(scene, nullptr, {threemean, target}, landmarksegments({{1, 3}}, 3), false);
  std::vector<const Tobject3d*> before;
  for (const auto& o : scene.objects()) before.push_back(o.get());
  // Added after the addresses were recorded, so the identity check below does not cover it.
  scene.add(Tshape3d::sphere, {}, 7);  // a landmark this shape lacks stays where it is

  // The box of the build is passed again, so the moved objects keep the same centre and scale.
  setlandmarksticks(scene, b, {threemean, threemean, false, true});  // score 0: every vector of length 0
  for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(scene.objects()[k].get(), before[k]);
  for (int i = 1; i <= 3; ++i) {
    const auto v = landmarkobjects(scene, -i);
    EXPECT_EQ(v[0]->scale.y, 0);
    EXPECT_FALSE(v[0]->visible || v[1]->visible);
    expectvector(v[0]->rotation, {0, 0, 0});
    expectvector(landmarkobjects(scene, i)[0]->position, v[0]->position);
  }
  const Tobject3d& link = *landmarkobjects(scene, 110003).at(0);  // from 1 to 3, now flat
  // Between the mean positions (0, 0, 0) and (2, 2, 0) the length is the root of 8; at the build's
  // target it was 3.
  EXPECT_DOUBLE_EQ(link.scale.y, std::sqrt(8.0) / 2.2);
  EXPECT_TRUE(link.visible);
  expectvector(landmarkobjects(scene, 7)[0]->position, {0, 0, 0});
}

TEST(Landmark3dScene, TheDefaultLightFallsOnWhatTheDefaultCameraSees) {
  // The camera distance is 11 - zoom; elevation -20 looks from below.
  expectvector(pca3dcamera(-90, 20, 7), {0, -1.368, -3.759}, 5e-4);
  const Tvector3d nearest = pca3dcamera(-90, 20, 10), farthest = pca3dcamera(-90, 20, 1);
  EXPECT_NEAR(std::sqrt(dot(nearest, nearest)), 1, 1e-12);
  EXPECT_NEAR(std::sqrt(dot(farthest, farthest)), 10, 1e-12);
  EXPECT_GT(pca3dcamera(-90, -20, 7).y, 0);
  expectvector(orbitlight(0), {90, 180, 0});
  expectvector(orbitlight(180), {270, 180, 0});

  // One landmark, drawn at the centre: its grey is lit above its ambient black.
  Tscene3d scene;
  const Tlandmarks3d one{{1, 1, 1}};
  plotlandmarks3d(scene, nullptr, {one, one}, {}, false);
  // Ten times the built size, so that the sphere surely covers the centre pixel of the small
  // image.
  for (const auto& o : scene.objects())
    if (o->shape() == Tshape3d::sphere) o->scale = {0.5, 0.5, 0.5};
  scene.camera.position = pca3dcamera(-90, 20, 7);
  scene.light.rotation = orbitlight(120);
  const QColor centre = QColor::fromRgb(renderscene(scene, 120, 90).pixel(60, 45));
  // The ambient part is black, so brightness here can come only from the light reaching the side
  // that faces the camera.
  EXPECT_GT(centre.value(), 60);
  EXPECT_LT(centre.value(), 255);
}

}  // namespace
}  // namespace vemra
