#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <platform/render3d.h>
#include <platform/texture3d.h>

namespace vemra {
namespace {

constexpr int side = 200;  // pixels of every test picture; the camera looks from (0, 0, -5) at the origin
constexpr TalphaColor white = 0xFFFFFFFFu;

QColor pixel(const QImage& image, int x, int y) { return QColor::fromRgb(image.pixel(x, y)); }

int nonwhite(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != white;
  return count;
}

Tscene3d frontview() {
  Tscene3d scene;
  scene.camera.position = {0, 0, -5};
  return scene;
}

// A 2 x 2 square on the plane z = 0 whose front side faces the camera (-Z).
Tmesh3d& addsquare(Tscene3d& scene, Tmaterial3dP material) {
  Tmesh3d& mesh = scene.addmesh(std::move(material));
  mesh.vertices = {{-1, -1, 0, 0, 0}, {-1, 1, 0, 0, 1}, {1, 1, 0, 1, 1}, {1, -1, 0, 1, 0}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  mesh.scale = {2, 2, 1};
  return mesh;
}

TEST(Render3d, ALitRedSphereIsRedAtItsCentreAndShadedAwayFromTheLight) {
  Tscene3d scene = frontview();
  Tobject3d& ball = scene.add(Tshape3d::sphere, lightmaterial(0xFF7F0000u, 0xFFFF0000u));
  ball.scale = {2, 2, 2};  // about 49 pixels across on the picture
  // Unturned, the light shines from the camera into the scene.
  QImage image = renderscene(scene, side, side);
  const QColor centre = pixel(image, 100, 100);
  EXPECT_GE(centre.red(), 250);
  EXPECT_LE(centre.green(), 5);
  EXPECT_LE(centre.blue(), 5);
  EXPECT_EQ(image.pixel(5, 5), white);

  // Shining towards +X, the light reaches the left half only; the right half
  // keeps the ambient colour.
  scene.light.rotation = {0, 90, 0};
  image = renderscene(scene, side, side);
  EXPECT_GE(pixel(image, 70, 100).red(), 230);
  EXPECT_NEAR(pixel(image, 130, 100).red(), 127, 2);
  EXPECT_NEAR(pixel(image, 100, 100).red(), 127, 8);
}

TEST(Render3d, TheNearerObjectHidesTheFartherInEitherOrder) {
  for (bool nearfirst : {true, false}) {
    Tscene3d scene = frontview();
    const auto addcube = [&scene](double z, double size, TalphaColor color) {
      Tobject3d& cube = scene.add(Tshape3d::cube, colormaterial(color));
      cube.position = {0, 0, z};
      cube.scale = {size, size, size};
    };
    if (nearfirst) addcube(0, 1, 0xFFFF0000u);
    addcube(2, 3, 0xFF0000FFu);
    if (!nearfirst) addcube(0, 1, 0xFFFF0000u);
    const QImage image = renderscene(scene, side, side);
    EXPECT_EQ(image.pixel(100, 100), 0xFFFF0000u) << nearfirst;
    EXPECT_EQ(image.pixel(145, 100), 0xFF0000FFu) << nearfirst;
  }
}

TEST(Render3d, OnlyTheFrontOfOneSidedSquaresAndTextsIsDrawn) {
  struct Tcase {
    const char* what;
    bool twosided;
    double cameraz;
    bool drawn;
  };
  const Tcase cases[] = {{"one-sided, front", false, -5, true},
                         {"one-sided, back", false, 5, false},
                         {"two-sided, back", true, 5, true}};
  for (const Tcase& c : cases) {
    Tscene3d scene = frontview();
    scene.camera.position.z = c.cameraz;
    addsquare(scene, lightmaterial(0xFF404040u, 0xFF404040u)).twosided = c.twosided;
    EXPECT_EQ(nonwhite(renderscene(scene, side, side)) > 1000, c.drawn) << c.what;
  }
  Tscene3d scene = frontview();
  Ttext3d& text = scene.addtext(QStringLiteral("Hello"), colormaterial(0xFF000000u));
  text.scale = {0.02, 0.02, 0.02};
  const QImage front = renderscene(scene, side, side);
  EXPECT_GT(nonwhite(front), 50);
  EXPECT_LT(pixel(front, 100, 100).value(), 255);  // "Hello" is centred on its place
  scene.camera.position.z = 5;
  EXPECT_EQ(nonwhite(renderscene(scene, side, side)), 0);
}

// A text that faces the camera reads level, as wide as long on the screen,
// from behind, from the side and from above; a turned one is mirrored away
// or seen edge on. textplaces gives where it falls and that it is drawn.
TEST(Render3d, ATextFacingTheCameraReadsFromEverySide) {
  const Tvector3d cameras[] = {{0, 0, -5}, {0, 0, 5}, {5, 0, 0}, {0, -5, 0.01}};
  for (const Tvector3d& camera : cameras) {
    Tscene3d scene = frontview();
    scene.camera.position = camera;
    Ttext3d& text = scene.addtext(QStringLiteral("Hello"), colormaterial(0xFF000000u));
    text.scale = {0.02, 0.02, 0.02};
    text.facecamera = true;
    const std::vector<Ttextplace> places = Trenderer3d().textplaces(scene, side, side);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_TRUE(places[0].drawn);
    // 10 x 0.02 high at 5 units: side / 2 / tan(22.5 degrees) x 0.04 = 9.66 pixels.
    EXPECT_NEAR(places[0].rect.height(), 9.66, 0.01) << camera.x << " " << camera.z;
    EXPECT_NEAR(places[0].rect.center().x(), 100, 0.01);
    EXPECT_GT(places[0].rect.width(), 2 * places[0].rect.height());
    EXPECT_GT(nonwhite(renderscene(scene, side, side)), 50);
    text.facecamera = false;
    if (camera.z != -5) {
      EXPECT_LT(nonwhite(renderscene(scene, side, side)), 5) << camera.x << " " << camera.z;
    }
  }
  // The length of the line in the text's own measure: as many pixels as a
  // text image 10 texels high is wide.
  Ttext3d text;
  text.text = QStringLiteral("Hello");
  EXPECT_NEAR(textlength(text), textimagewidth(text.text, 48) * 10.0 / 48, 1e-12);
}

TEST(Render3d, TexturesRunDownwardsAndDoNotDependOnTheLight) {
  QImage stripes(1, 2, QImage::Format_RGB32);
  stripes.setPixel(0, 0, 0xFFFF0000u);
  stripes.setPixel(0, 1, 0xFF0000FFu);
  Tscene3d scene = frontview();
  addsquare(scene, texturematerial(stripes));
  scene.light.rotation = {0, 180, 0};  // from behind: no effect on a texture material
  const QImage image = renderscene(scene, side, side);
  EXPECT_EQ(image.pixel(100, 70), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(100, 130), 0xFF0000FFu);
}

TEST(Render3d, AFloorReachingBehindTheCameraIsClippedAtTheNearPlane) {
  Tscene3d scene = frontview();
  Tobject3d& floor = scene.add(Tshape3d::cube, colormaterial(0xFF808080u));
  floor.position = {0, 1, 0};
  floor.scale = {4, 0.1, 200};
  const QImage image = renderscene(scene, side, side);
  EXPECT_EQ(image.pixel(100, side - 1), 0xFF808080u);  // the floor just in front of the camera
  EXPECT_EQ(image.pixel(100, 5), white);               // the sky above the horizon
}

TEST(Render3d, ACylinderThinnerThanAPixelStaysUnbroken) {
  // 0.004 units across at distance 5 is a fifth of a pixel; slanted, its
  // triangles would miss most pixel centres.
  Tscene3d scene = frontview();
  Tobject3d& stick = scene.add(Tshape3d::cylinder, lightmaterial(0xFF000000u, 0xFF000000u));
  stick.scale = {0.004, 3, 0.004};
  stick.rotation = {0, 0, 20};
  const QImage image = renderscene(scene, side, side);
  int rows = 0, dark = 0;
  for (int y = 0; y < side; ++y) {
    int inrow = 0;
    for (int x = 0; x < side; ++x) inrow += pixel(image, x, y).value() < 50;
    rows += inrow > 0;
    dark += inrow;
  }
  // Its ends lie 1.5 cos 20 units above and below the middle, 68 pixels at
  // distance 5 (focal length 100 / tan 22.5 degrees): rows 32 to 168.
  EXPECT_NEAR(rows, 137, 2);
  EXPECT_LE(dark, rows + 60);  // one pixel a row, two where it steps sideways
}

TEST(Render3d, GridLinesAreMixedByTheirOpacity) {
  Tscene3d scene = frontview();
  Tgrid3d& grid = scene.addgrid();
  grid.scale = {2, 2, 2};
  grid.opacity = 0.5;
  const QImage image = renderscene(scene, side, side);
  // The middle vertical line lies on pixel column 100; lines are 9.6 pixels apart.
  EXPECT_NEAR(pixel(image, 100, 56).red(), 128, 2);
  EXPECT_EQ(image.pixel(104, 56), white);
}

TEST(Render3d, UnusableObjectsAndCamerasDrawNothingWrong) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  Tscene3d scene = frontview();
  Tobject3d& ball = scene.add(Tshape3d::sphere, colormaterial(0xFFFF0000u));
  ball.position = {nan, 0, 0};
  Tobject3d& flat = scene.add(Tshape3d::cylinder, lightmaterial(0, 0xFF00FF00u));
  flat.scale = {1, 0, 1};  // a disc seen edge on
  scene.addtext(QString(), colormaterial(0xFF000000u));
  EXPECT_EQ(nonwhite(renderscene(scene, side, side)), 0);

  // A camera straight above its target, and one standing on it.
  Tscene3d above = frontview();
  above.add(Tshape3d::cube, colormaterial(0xFFFF0000u));
  above.camera.position = {0, -5, 0};
  EXPECT_EQ(renderscene(above, side, side).pixel(100, 100), 0xFFFF0000u);
  above.camera.position = {0, 0, 0};
  EXPECT_EQ(renderscene(above, 3, 0).size(), QSize(3, 1));
}

}  // namespace
}  // namespace vemra
