#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <analyses/ordination/pca3dscene.h>
#include <platform/render3d.h>

namespace vemra {
namespace {

QString general5(double t) { return QString::number(t, 'g', 5); }

// Scores of four rows on three components, their colours and symbols, and
// three variables with their eigenvectors.
Tpca3ddata fourrows() {
  Tpca3ddata d;
  const double scores[4][3] = {{-2, 1, 0}, {2, -1, 5}, {0, 0, -1}, {1, 0.5, 1}};
  d.xyz.setlength(5, 4);
  d.colors.setlength(5);
  for (int i = 1; i <= 4; ++i) {
    for (int k = 1; k <= 3; ++k) d.xyz[i][k] = scores[i - 1][k - 1];
    d.colors[i] = 0xFFFF0000u;
  }
  d.colors[2] = 0xFF0000FFu;
  d.symbols = QStringList{QStringLiteral("Dot"), QStringLiteral("Oval"), QStringLiteral("Label text"), QStringLiteral("Star")};
  const double v[3][3] = {{0.6, 0.8, 0}, {0.8, -0.6, 0}, {0, 0, 1}};
  d.V.setlength(4, 4);
  for (int j = 1; j <= 3; ++j)
    for (int k = 1; k <= 3; ++k) d.V[j][k] = v[j - 1][k - 1];
  d.varnames = QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  return d;
}

std::vector<const Tobject3d*> withtag(const Tscene3d& scene, int tag) {
  std::vector<const Tobject3d*> found;
  for (const auto& o : scene.objects())
    if (o->tag == tag) found.push_back(o.get());
  return found;
}

// The texts of the axes.
QStringList texts(const Tscene3d& scene) {
  QStringList all;
  for (const auto& o : scene.objects())
    if (o->shape() == Tshape3d::text && o->tag == 0) all.append(static_cast<const Ttext3d&>(*o).text);
  return all;
}

void expectnear(Tvector3d got, Tvector3d want, double tolerance = 1e-12) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(Pca3dScene, TheBoxPadsTheRangesAndTheScaleFollowsItsOwnOrderOfTests) {
  // z has the largest range (-1..5): R is the unpadded half range 3, not 3.3.
  Tpca3dbox b = pca3dbox(fourrows().xyz);
  EXPECT_DOUBLE_EQ(b.cx, 0);
  EXPECT_DOUBLE_EQ(b.cy, 0);
  EXPECT_DOUBLE_EQ(b.cz, 2);
  EXPECT_DOUBLE_EQ(b.minx2, -2.2);
  EXPECT_DOUBLE_EQ(b.maxx2, 2.2);
  EXPECT_DOUBLE_EQ(b.miny2, -1.1);
  EXPECT_DOUBLE_EQ(b.maxy2, 1.1);
  EXPECT_DOUBLE_EQ(b.minz2, 2 - 3.3);
  EXPECT_DOUBLE_EQ(b.maxz2, 2 + 3.3);
  EXPECT_DOUBLE_EQ(b.boundsphere_radius, 3);
  EXPECT_DOUBLE_EQ(b.def_size, 0.04);
  // With x widest, R is the padded half range of x.
  TarrayDD xyz(3, 4);
  xyz[1][1] = 10;
  xyz[2][2] = 1;
  b = pca3dbox(xyz);
  EXPECT_DOUBLE_EQ(b.boundsphere_radius, 5.5);
}

TEST(Pca3dScene, EachRowGetsTheShapesOfItsSymbolAndAStickFromTheFloor) {
  Tscene3d scene;
  const Tobject3d& centre = scene.add(Tshape3d::dummy);
  const Tpca3dbox b = plotpoints3d(scene, &centre, fourrows(), 100, Tpca3dtype::bubbles, false, general5);
  ASSERT_EQ(scene.objects().front().get(), &centre);
  const double r = 3, floor = (2 - (2 - 3.3)) / r;

  // "Dot": a sphere s x s x s at the row's place, lit in the row's colour.
  auto one = withtag(scene, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0]->shape(), Tshape3d::sphere);
  expectnear(one[0]->position, {-2 / r, (2 - 0) / r, 1 / r});
  expectnear(one[0]->scale, {0.04, 0.04, 0.04});
  EXPECT_EQ(one[0]->material->kind, Tmaterialkind::light);
  EXPECT_EQ(one[0]->material->diffuse, 0xFFFF0000u);
  EXPECT_EQ(one[0]->material->ambient, 0x007F0000u);
  // "Oval": a taller sphere tagged i + 1000000.
  auto oval = withtag(scene, 1000002);
  ASSERT_EQ(oval.size(), 1u);
  expectnear(oval[0]->scale, {0.028, 0.048, 0.028});
  EXPECT_EQ(oval[0]->material->ambient, 0x0000007Fu);
  // "Label text": no shape; "Star": four cylinders, upright, 90, -45 and 45 degrees about Z.
  EXPECT_TRUE(withtag(scene, 3).empty());
  auto star = withtag(scene, 4);
  ASSERT_EQ(star.size(), 4u);
  const double turns[4] = {0, 90, -45, 45};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(star[k]->shape(), Tshape3d::cylinder);
    expectnear(star[k]->rotation, {0, 0, turns[k]});
    expectnear(star[k]->scale, {0.02, 0.044, 0.02});
  }
  // Every row has a stick from the floor up to its point, hidden with "Bubbles".
  const double z[4] = {0, 5, -1, 1};
  for (int i = 1; i <= 4; ++i) {
    auto stick = withtag(scene, -i);
    ASSERT_EQ(stick.size(), 1u);
    const Tobject3d& s = *stick[0];
    EXPECT_FALSE(s.visible);
    EXPECT_NEAR(s.scale.x, 0.2 * b.def_size, 1e-15);
    EXPECT_NEAR(s.position.y + s.scale.y / 2, floor, 1e-12) << i;
    EXPECT_NEAR(s.position.y - s.scale.y / 2, (2 - z[i - 1]) / r, 1e-12) << i;
  }
}

TEST(Pca3dScene, TheOpenBoxHasFourFloorEdgesAndFourUprights) {
  Tscene3d scene;
  plotpoints3d(scene, nullptr, fourrows(), 100, Tpca3dtype::bubbles, false, general5);
  std::map<double, int> byturn;  // edges by their turn: 90 about Z (along X), about X (along Z), none (upright)
  const double r = 3, floor = 3.3 / r;
  for (const Tobject3d* o : withtag(scene, 0)) {
    if (o->shape() != Tshape3d::cylinder || std::fabs(o->scale.y - 0.04) < 1e-12) continue;  // ticks are 0.04 long
    EXPECT_NEAR(o->scale.x, 0.008, 1e-15);
    EXPECT_EQ(o->material->ambient, 0u);
    EXPECT_EQ(o->material->diffuse, 0u);
    if (o->rotation.z == 90) {
      EXPECT_NEAR(o->scale.y, 4.4 / r, 1e-12);
      EXPECT_NEAR(o->position.y, floor, 1e-12);
      EXPECT_NEAR(std::fabs(o->position.z), 1.1 / r, 1e-12);
    } else if (o->rotation.x == 90) {
      EXPECT_NEAR(o->scale.y, 2.2 / r, 1e-12);
      EXPECT_NEAR(std::fabs(o->position.x), 2.2 / r, 1e-12);
    } else {
      EXPECT_NEAR(o->scale.y, 6.6 / r, 1e-12);
      EXPECT_NEAR(o->position.y, 0.5 * (4 - (2 - 3.3) - (2 + 3.3)) / r, 1e-12);  // from the floor to the top
    }
    ++byturn[o->rotation.z == 90 ? 1 : o->rotation.x == 90 ? 2 : 3];
  }
  EXPECT_EQ(byturn, (std::map<double, int>{{1, 2}, {2, 2}, {3, 4}}));
}

TEST(Pca3dScene, BiplotSticksRunFromTheOriginOfTheScoresToTheirNames) {
  Tscene3d scene;
  Tpca3ddata data = fourrows();
  data.factors = {1, 2, 0.5};
  plotpoints3d(scene, nullptr, data, 100, Tpca3dtype::bubbles, true, general5);
  const auto biplot = withtag(scene, pca3dbiplottag);
  ASSERT_EQ(biplot.size(), 6u);  // a stick and a name per variable
  const double r = 3;
  const Tvector3d origin{0, 2 / r, 0};  // scores (0, 0, 0)
  for (int j = 0; j < 3; ++j) {
    const Tobject3d& stick = *biplot[2 * j];
    const auto& name = static_cast<const Ttext3d&>(*biplot[2 * j + 1]);
    ASSERT_EQ(stick.shape(), Tshape3d::cylinder);
    ASSERT_EQ(name.shape(), Tshape3d::text);
    EXPECT_EQ(name.text, data.varnames[j]);
    EXPECT_TRUE(stick.visible && name.visible);
    // The stick's ends are the origin and the name's place (L = 0.7 x 2.2).
    const Tvector3d half = 0.5 * stick.scale.y * normalized(rotated({0, -1, 0}, stick.rotation));
    expectnear(stick.position - half, origin);
    expectnear(stick.position + half, name.position);
    const double u = 1.54 * data.V[j + 1][1], v = 1.54 * 2 * data.V[j + 1][2], w = 1.54 * 0.5 * data.V[j + 1][3];
    expectnear(name.position, {u / r, (2 - w) / r, v / r});
  }
}

TEST(Pca3dScene, AxesGetTicksNumbersAndTitlesInsideTheBox) {
  Tscene3d scene;
  plotpoints3d(scene, nullptr, fourrows(), 100, Tpca3dtype::bubbles, false, general5);
  // R = 3, each axis asks niceticks for trunc(6 x padded range / R) ticks.
  // x: (-2.2, 2.2, 8) gives -3 to 2.25 by 0.75; y: (-1.1, 1.1, 4) -1.5 to 0.75
  // by 0.75; z: (-1.3, 5.3, 13) -2.25 to 6.75 by 0.75, of which -0.75 lies
  // less than a step above the floor and is skipped.
  const QStringList want{"-1.5", "-0.75", "0", "0.75", "1.5", "PC 1", "-0.75", "0", "0.75", "PC 2",
                         "0", "0.75", "1.5", "2.25", "3", "3.75", "4.5", "5.25", "PC 3"};
  EXPECT_EQ(texts(scene), want);
  int ticks = 0;
  for (const Tobject3d* o : withtag(scene, 0)) ticks += o->shape() == Tshape3d::cylinder && std::fabs(o->scale.y - 0.04) < 1e-12;
  EXPECT_EQ(ticks, 5 + 3 + 8);
  // Numbers and titles face the camera, aligned at their places: the x axis's
  // centred below it, the others' leading off to the right.
  int axis = 1;
  for (const auto& o : scene.objects())
    if (o->shape() == Tshape3d::text && o->tag == 0) {
      const auto& t = static_cast<const Ttext3d&>(*o);
      expectnear(t.scale, {0.0092, 0.0092, 0.0092}, 1e-15);
      EXPECT_EQ(t.boxwidth, 0);
      EXPECT_EQ(t.boxheight, 16);  // letters readable at the default window size
      EXPECT_TRUE(t.facecamera);
      EXPECT_EQ(t.align, axis == 1 ? Talign3d::center : Talign3d::leading) << t.text.toStdString();
      const bool title = t.text.startsWith(QLatin1String("PC"));
      EXPECT_EQ(t.labelgroup, title ? 0 : axis);
      axis += title;
    }

  // Ticks at tenths are made by adding the step; the one that misses 0 by a
  // rounding error reads "0".
  Tpca3ddata tenths;
  tenths.xyz.setlength(3, 4);
  tenths.xyz[1][1] = -0.5;
  tenths.xyz[2][1] = 0.5;
  tenths.xyz[2][2] = 0.01;
  tenths.xyz[2][3] = 0.01;
  tenths.colors.setlength(3);
  tenths.V.setlength(1, 4);
  scene.clear();
  plotpoints3d(scene, nullptr, tenths, 100, Tpca3dtype::bubbles, false, general5);
  EXPECT_EQ(texts(scene).mid(0, 12), (QStringList{"-0.5", "-0.4", "-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3",
                                                  "0.4", "0.5", "PC 1"}));
}

TEST(Pca3dScene, SizesTypesAndTheBiplotChangeOnlyTheirObjects) {
  Tscene3d scene;
  const Tpca3dbox b = plotpoints3d(scene, nullptr, fourrows(), 100, Tpca3dtype::bubbles, false, general5);
  const std::size_t count = scene.objects().size();
  setspheresize(scene, 500);
  expectnear(withtag(scene, 1)[0]->scale, {0.2, 0.2, 0.2});
  setspheresize(scene, 10);
  expectnear(withtag(scene, 1)[0]->scale, {0.004, 0.004, 0.004});

  setsticksize(scene, 250, Tpca3dtype::bars, b);
  settypevisibility(scene, Tpca3dtype::bars);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(withtag(scene, -i)[0]->visible);
    EXPECT_NEAR(withtag(scene, -i)[0]->scale.x, 0.1, 1e-15);
  }
  EXPECT_FALSE(withtag(scene, 1)[0]->visible);
  EXPECT_FALSE(withtag(scene, 1000002)[0]->visible);
  EXPECT_FALSE(withtag(scene, 4)[3]->visible);
  setsticksize(scene, 250, Tpca3dtype::bubbles, b);
  settypevisibility(scene, Tpca3dtype::bubbles);
  EXPECT_FALSE(withtag(scene, -1)[0]->visible);
  EXPECT_NEAR(withtag(scene, -1)[0]->scale.x, 0.008, 1e-15);
  EXPECT_TRUE(withtag(scene, 1000002)[0]->visible);
  settypevisibility(scene, Tpca3dtype::bubblessticks);
  EXPECT_TRUE(withtag(scene, -1)[0]->visible && withtag(scene, 1)[0]->visible);

  setbiplotvisibility(scene, true);
  for (const Tobject3d* o : withtag(scene, pca3dbiplottag)) EXPECT_TRUE(o->visible);
  for (const Tobject3d* o : withtag(scene, 0)) EXPECT_TRUE(o->visible);
  EXPECT_EQ(scene.objects().size(), count);
}

TEST(Pca3dScene, RowsThatAllCoincideBuildAndDrawWithoutFailing) {
  // R = 0: every place is 0 / 0; the scene is built and nothing is drawn of it.
  for (const double score : {1.0, 1e140, 1e-300, 4.9406564584124654e-324}) {
    Tpca3ddata data = fourrows();
    for (int i = 1; i <= 4; ++i)
      for (int k = 1; k <= 3; ++k) data.xyz[i][k] = score;
    Tscene3d scene;
    const Tpca3dbox b = plotpoints3d(scene, nullptr, data, 100, Tpca3dtype::bubblessticks, true, general5);
    EXPECT_EQ(b.boundsphere_radius, 0);
    EXPECT_EQ(withtag(scene, -1).size(), 1u);
    scene.camera.position = pca3dcamera(-90, 20, 7);
    const QImage image = renderscene(scene, 100, 80);
    EXPECT_EQ(image.pixel(50, 40), 0xFFFFFFFFu) << score;
  }
}

// The four rows' scores times 1e140, 1e-300 or twice the smallest denormal
// number: each axis gets numbers as ticks, and the box is drawn.
TEST(Pca3dScene, ScoresOfAnySizeGetTicksAndADrawnBox) {
  for (const double scale : {1e140, 1e-300, 2 * 4.9406564584124654e-324}) {
    Tpca3ddata data = fourrows();
    for (int i = 1; i <= 4; ++i)
      for (int k = 1; k <= 3; ++k) data.xyz[i][k] *= scale;
    Tscene3d scene;
    plotpoints3d(scene, nullptr, data, 100, Tpca3dtype::bubbles, false, general5);
    const QStringList all = texts(scene);
    int labels = 0;
    for (const QString& text : all) {
      if (text.startsWith(QLatin1String("PC"))) {
        EXPECT_GT(labels, 0) << scale << " before " << text.toStdString();
        labels = 0;
        continue;
      }
      bool number = false;
      EXPECT_TRUE(std::isfinite(text.toDouble(&number)) && number) << text.toStdString();
      ++labels;
    }
    scene.camera.position = pca3dcamera(-90, 20, 7);
    const QImage image = renderscene(scene, 200, 160);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += QColor::fromRgb(image.pixel(x, y)).value() < 80;
    EXPECT_GT(dark, 100) << scale;
  }
}

TEST(Pca3dScene, TheCameraCirclesTheCentre) {
  // The defaults: azimuth -90, elevation 20, zoom 7.
  expectnear(pca3dcamera(-90, 20, 7), {0, -1.368, -3.759}, 5e-4);
  const Tvector3d far = pca3dcamera(30, -20, 1), near = pca3dcamera(30, -20, 10);
  EXPECT_NEAR(std::sqrt(dot(far, far)), 10, 1e-12);
  EXPECT_NEAR(std::sqrt(dot(near, near)), 1, 1e-12);
  EXPECT_GT(far.y, 0);  // below the scene (its Y points down)
}

TEST(Pca3dScene, ALitPointRendersInFrontOfTheFloor) {
  Tpca3ddata data = fourrows();
  data.xyz[3][1] = data.xyz[3][2] = 0;
  data.xyz[3][3] = 2.5;  // row 3 at the centre of the box (z from 0 to 5), a large red sphere
  data.symbols[2] = QStringLiteral("Dot");
  Tscene3d scene;
  plotpoints3d(scene, nullptr, data, 500, Tpca3dtype::bubbles, false, general5);
  scene.camera.position = pca3dcamera(-90, 20, 7);
  scene.light.rotation = {210, 180, 0};
  const QImage image = renderscene(scene, 400, 300);
  const QColor centre = QColor::fromRgb(image.pixel(200, 150));
  EXPECT_GT(centre.red(), 200);
  EXPECT_LT(centre.green(), 40);
  // Down the middle column, below the point, the front edge of the floor.
  int darkbelow = 0;
  for (int y = 160; y < 300; ++y) darkbelow += QColor::fromRgb(image.pixel(200, y)).value() < 80;
  EXPECT_GT(darkbelow, 0);
}

}  // namespace
}  // namespace vemra
