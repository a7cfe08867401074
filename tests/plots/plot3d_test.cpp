#include <gtest/gtest.h>

#include <QSet>

#include <array>
#include <cmath>

#include <plots/plot3d.h>

#include "plot3dtesting.h"

namespace vemra {
namespace {

using test::objectswithtag;
using test::selection3d;

constexpr double NA = missingvalue;

TEST(Plot3dData, SelectionsOfTheWrongShapeAreRefused) {
  const QString shape = QStringLiteral("Need one or more rows, and either a multiple of 3 or exactly 4 columns");
  struct Tcase {
    int rows, columns;
    const char* refusal;  // nullptr: accepted
    int points;
  };
  const Tcase cases[] = {{1, 3, "shape", 0}, {1, 4, "shape", 0}, {1, 5, "shape", 0}, {1, 6, nullptr, 2},
                         {2, 5, "shape", 0}, {2, 8, "shape", 0}, {2, 9, nullptr, 6},  {2, 4, nullptr, 2},
                         {2, 3, nullptr, 2}, {3, 12, nullptr, 12}};
  for (const Tcase& c : cases) {
    Tmyarray a;
    a.numrows = c.rows;
    a.numcolumns = c.columns;
    a.arr.setlength(c.rows + 1, c.columns + 1);
    a.rowcolors.setlength(c.rows + 1);
    for (int i = 1; i <= c.rows; ++i)
      for (int j = 1; j <= c.columns; ++j) a.arr[i][j] = i * 10 + j;
    Tplot3ddata d;
    const QString refusal = plot3ddata(a, d);
    EXPECT_EQ(refusal, c.refusal ? shape : QString()) << c.rows << " x " << c.columns;
    if (!c.refusal) {
      EXPECT_EQ(d.count(), c.points) << c.rows << " x " << c.columns;
    }
  }
}

TEST(Plot3dData, IncompletePointsAreSkippedAndNoneCompleteIsRefused) {
  // Triplets: only the incomplete triplet goes; the order is row by row, triplet by triplet.
  Tplot3ddata d;
  EXPECT_EQ(plot3ddata(selection3d({{1, 2, 3, 4, NA, 6}, {7, 8, 9, 10, 11, 12}}, {"Dot", "Star"}), d), QString());
  ASSERT_EQ(d.count(), 3);
  const double want[3][3] = {{1, 2, 3}, {7, 8, 9}, {10, 11, 12}};
  for (int k = 1; k <= 3; ++k)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(d.xyz[k][c], want[k - 1][c - 1]);
  EXPECT_EQ(d.symbols, (QStringList{"Dot", "Star", "Star"}));
  EXPECT_FALSE(d.hasbubble);
  EXPECT_EQ(d.titles[0], "c1");
  EXPECT_EQ(d.titles[2], "c3");

  // Four columns: a missing size loses the point; the sizes' range.
  EXPECT_EQ(plot3ddata(selection3d({{1, 2, 3, NA}, {4, 5, 6, 7}, {7, 8, 9, -1}}), d), QString());
  ASSERT_EQ(d.count(), 2);
  EXPECT_TRUE(d.hasbubble);
  EXPECT_EQ(d.xyz[1][1], 4);
  EXPECT_EQ(d.vecbub[2], -1);
  EXPECT_EQ(d.minw, -1);
  EXPECT_EQ(d.maxw, 7);

  // No complete point: refused, and the record given keeps what it held.
  EXPECT_EQ(plot3ddata(selection3d({{1, NA, 3, 4}, {NA, 5, 6, 7}}), d), "No complete points in the selection");
  EXPECT_EQ(d.count(), 2);
}

TEST(Plot3dData, TheScaleIsOfTheWidestRangeAndOneForCoincidentPoints) {
  TarrayDD xyz(3, 4);
  xyz[1][1] = -1, xyz[2][1] = 3;  // x range 4
  xyz[2][2] = 2;                  // y range 2
  xyz[1][3] = 5, xyz[2][3] = 15;  // z range 10
  Tscatter3dbox b = plot3dbox(xyz);
  EXPECT_DOUBLE_EQ(b.boundsphere_radius, 5.5);
  EXPECT_DOUBLE_EQ(b.cz, 10);
  EXPECT_DOUBLE_EQ(b.minz2, 4.5);
  EXPECT_DOUBLE_EQ(b.maxx2, 3.2);
  for (int c = 1; c <= 3; ++c) xyz[1][c] = xyz[2][c] = 2;
  b = plot3dbox(xyz);
  EXPECT_EQ(b.boundsphere_radius, 1);
  EXPECT_EQ(b.minx2, 2);
}

// The six colour maps at e = 0, 1/3, 0.5 and 1 (sizes 0, 1, 1.5, 3 of 0..3).
// Python, by the schemes' formulas with math.trunc; "Blue-yellow":
// matplotlib._cm_listed._viridis_data[trunc(255 e)] times 255, truncated.
TEST(Plot3dColors, TheSixMapsAtFourPlaces) {
  const TalphaColor want[6][4] = {
      {0xFF0000FF, 0xFF00FFFF, 0xFF7FFF7F, 0xFFFF0000},  // Cold-hot
      {0xFFFFFFFF, 0xFFAAAAAA, 0xFF7F7F7F, 0xFF000000},  // Grayscale: white at the smallest
      {0xFF000032, 0xFFD50032, 0xFFFF3F32, 0xFFFFFFFE},  // Flame
      {0xFF9B0000, 0xFFDD0000, 0xFFFF0000, 0xFFFFFF00},  // Autumn
      {0xFF7F0000, 0xFFFF5454, 0xFFFFFFFF, 0xFF00007F},  // Correlation
      {0xFF440154, 0xFF30678D, 0xFF208F8C, 0xFFFDE724},  // Blue-yellow
  };
  const double sizes[4] = {0, 1, 1.5, 3};
  for (int scheme = 0; scheme < 6; ++scheme)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(plot3dcolormap(scheme, sizes[i], 0, 3), want[scheme][i]) << scheme << " " << i;
  EXPECT_EQ(plot3dcolormap(0, NA, 0, 3), 0xFFFFFFFFu);
  EXPECT_EQ(plot3dcolormap(0, 8, 8, 8), 0xFF7FFF7Fu);  // equal sizes: the middle
  // and sizes equal within rounding (0.3 beside 0.1 + 0.2) too
  EXPECT_EQ(plot3dcolormap(0, 0.3, 0.3, 0.1 + 0.2), 0xFF7FFF7Fu);
  EXPECT_EQ(plot3dcolormap(0, 0.1 + 0.2, 0.3, 0.1 + 0.2), 0xFF7FFF7Fu);
  EXPECT_EQ(plot3dcolormap(0, 9, 0, 3), 0xFFFF0000u);  // beyond the range: clamped
}

class Plot3dScene : public ::testing::Test {
 protected:
  // Four points with sizes 1 to 7 ("Dot", "Label text", "Star", "Oval").
  void SetUp() override {
    ASSERT_EQ(plot3ddata(selection3d({{0, 0, 0, 1}, {2, 0, 1, 3}, {2, 2, 4, 7}, {0, 1, 2, 5}},
                                     {"Dot", "Label text", "Star", "Oval"}),
                         data),
              QString());
  }
  int visible(int tag) const {
    int n = 0;
    for (const Tobject3d* o : objectswithtag(scene, tag)) n += o->visible;
    return n;
  }
  Tplot3ddata data;
  Tscene3d scene;
};

TEST_F(Plot3dScene, TagsAndVisibilityByType) {
  Tplot3dstyle style;
  plot3dscene(scene, nullptr, data, style, false);
  ASSERT_EQ(objectswithtag(scene, 1).size(), 1u);
  EXPECT_TRUE(objectswithtag(scene, 2).empty());  // "Label text": no shape, but a stick
  EXPECT_EQ(objectswithtag(scene, -2).size(), 1u);
  EXPECT_EQ(objectswithtag(scene, 3).size(), 4u);
  EXPECT_EQ(objectswithtag(scene, 1000004).size(), 1u);
  EXPECT_EQ(objectswithtag(scene, scatter3dlinetag).size(), 3u);
  struct Tcase {
    Tscatter3dtype type;
    int shapes, cylinders, sticks;  // visible spheres, symbol cylinders, sticks
  };
  const Tcase cases[] = {{Tscatter3dtype::bubbles, 2, 4, 0},
                         {Tscatter3dtype::bubblessticks, 2, 4, 4},
                         {Tscatter3dtype::bars, 0, 0, 4},
                         {Tscatter3dtype::colors, 2, 0, 0}};
  for (const Tcase& c : cases) {
    style.type = c.type;
    setplot3dtype(scene, data, style);
    EXPECT_EQ(visible(1) + visible(1000004), c.shapes) << static_cast<int>(c.type);
    EXPECT_EQ(visible(3), c.cylinders) << static_cast<int>(c.type);
    EXPECT_EQ(visible(-1) + visible(-2) + visible(-3) + visible(-4), c.sticks) << static_cast<int>(c.type);
    EXPECT_EQ(visible(scatter3dlinetag), 0);  // the lines follow "Lines" only
  }
  setlinevisibility(scene, true);
  EXPECT_EQ(visible(scatter3dlinetag), 3);
  // A new build shows the type chosen and the lines as asked.
  plot3dscene(scene, nullptr, data, style, true);
  EXPECT_EQ(visible(3) + visible(-1), 0);
  EXPECT_EQ(visible(scatter3dlinetag), 3);
}

TEST_F(Plot3dScene, SizesFollowTheSizeColumnAndBarsAreAsThickAsTheBubbles) {
  Tplot3dstyle style;
  style.sizepercent = 200;
  plot3dscene(scene, nullptr, data, style, false);
  // s = ((w - 1) / 6 + 0.2) x 0.1 x 2: w = 1 gives 0.04, w = 7 0.24, w = 5 (Oval) 0.1733...
  EXPECT_NEAR(objectswithtag(scene, 1)[0]->scale.x, 0.04, 1e-15);
  const Tvector3d star = objectswithtag(scene, 3)[0]->scale;
  EXPECT_NEAR(star.x, 0.5 * 0.24, 1e-15);
  EXPECT_NEAR(star.y, 1.1 * 0.24, 1e-15);
  const double oval = (4.0 / 6 + 0.2) * 0.2;
  EXPECT_NEAR(objectswithtag(scene, 1000004)[0]->scale.y, 1.2 * oval, 1e-15);
  EXPECT_NEAR(objectswithtag(scene, 1000004)[0]->scale.x, 0.7 * oval, 1e-15);
  EXPECT_NEAR(objectswithtag(scene, -3)[0]->scale.x, 0.008, 1e-15);

  style.type = Tscatter3dtype::bars;
  setplot3dtype(scene, data, style);
  EXPECT_NEAR(objectswithtag(scene, -3)[0]->scale.x, 0.24, 1e-15);
  EXPECT_NEAR(objectswithtag(scene, -3)[0]->scale.z, 0.24, 1e-15);
  // "Colors" sizes every point 0.04 x the size fraction, and colours it by its size.
  style.type = Tscatter3dtype::colors;
  setplot3dtype(scene, data, style);
  EXPECT_NEAR(objectswithtag(scene, 3)[0]->scale.x, 0.5 * 0.08, 1e-15);
  EXPECT_EQ(objectswithtag(scene, 1)[0]->material->diffuse, 0xFF0000FFu);  // the smallest blue
  EXPECT_EQ(objectswithtag(scene, 3)[0]->material->diffuse, 0xFFFF0000u);  // the largest red
  EXPECT_EQ(objectswithtag(scene, -3)[0]->material->ambient, 0x007F0000u);
  style.type = Tscatter3dtype::bubbles;
  setplot3dtype(scene, data, style);
  EXPECT_EQ(objectswithtag(scene, 1)[0]->material->diffuse, 0xFFFF0000u);  // the row's colour again

  // Without a size column, 0.04 x the fraction; equal sizes count as the middle.
  Tplot3ddata triplets;
  ASSERT_EQ(plot3ddata(selection3d({{0, 0, 0, 1, 1, 1}}), triplets), QString());
  plot3dscene(scene, nullptr, triplets, style, false);
  EXPECT_NEAR(objectswithtag(scene, 2)[0]->scale.x, 0.08, 1e-15);
  Tplot3ddata equal;
  ASSERT_EQ(plot3ddata(selection3d({{0, 0, 0, 4}, {1, 1, 1, 4}}), equal), QString());
  plot3dscene(scene, nullptr, equal, style, false);
  EXPECT_NEAR(objectswithtag(scene, 2)[0]->scale.x, 0.7 * 0.1 * 2, 1e-15);
  ASSERT_EQ(plot3ddata(selection3d({{0, 0, 0, 0.3}, {1, 1, 1, 0.1 + 0.2}}), equal), QString());
  plot3dscene(scene, nullptr, equal, style, false);
  EXPECT_NEAR(objectswithtag(scene, 1)[0]->scale.x, 0.7 * 0.1 * 2, 1e-15);
  EXPECT_NEAR(objectswithtag(scene, 2)[0]->scale.x, 0.7 * 0.1 * 2, 1e-15);
}

TEST_F(Plot3dScene, PointsSticksAndLinesInSceneCoordinates) {
  const Tscatter3dbox b = plot3dscene(scene, nullptr, data, Tplot3dstyle(), false);
  // x 0..2, y 0..2, z 0..4: R = 2.2, centre (1, 1, 2), floor at z = -0.2.
  EXPECT_DOUBLE_EQ(b.boundsphere_radius, 2.2);
  const double r = 2.2;
  const Tvector3d p3 = objectswithtag(scene, 3)[0]->position;
  EXPECT_NEAR(p3.x, 1 / r, 1e-15);
  EXPECT_NEAR(p3.y, -2 / r, 1e-15);
  EXPECT_NEAR(p3.z, 1 / r, 1e-15);
  const Tobject3d& stick = *objectswithtag(scene, -3)[0];
  EXPECT_NEAR(stick.position.y + stick.scale.y / 2, 2.2 / r, 1e-12);  // the floor
  EXPECT_NEAR(stick.position.y - stick.scale.y / 2, p3.y, 1e-12);     // the point
  // Each line's ends are the two points it joins; it has the later point's material.
  const auto lines = objectswithtag(scene, scatter3dlinetag);
  const Tvector3d places[4] = {{-1 / r, 2 / r, -1 / r}, {1 / r, 1 / r, -1 / r}, p3, {-1 / r, 0, 0}};
  for (int k = 0; k < 3; ++k) {
    const Tobject3d& line = *lines[static_cast<std::size_t>(k)];
    EXPECT_NEAR(line.scale.x, 0.008, 1e-15);
    const Tvector3d half = 0.5 * line.scale.y * normalized(rotated({0, -1, 0}, line.rotation));
    const Tvector3d from = line.position - half, to = line.position + half;
    for (const auto& [got, want] : {std::pair{from, places[k]}, std::pair{to, places[k + 1]}}) {
      EXPECT_NEAR(got.x, want.x, 1e-12) << k;
      EXPECT_NEAR(got.y, want.y, 1e-12) << k;
      EXPECT_NEAR(got.z, want.z, 1e-12) << k;
    }
    EXPECT_EQ(line.material, objectswithtag(scene, -(k + 2))[0]->material);
  }
}

TEST_F(Plot3dScene, TicksInTheGeneralFormatAndTitlesFromTheColumns) {
  plot3dscene(scene, nullptr, data, Tplot3dstyle(), false);
  QStringList texts;
  for (const auto& o : scene.objects())
    if (o->shape() == Tshape3d::text) texts << static_cast<const Ttext3d&>(*o).text;
  // R = 2.2; x: niceticks(-0.1, 2.1, 6) steps 0.5 from 0; y the same; z:
  // niceticks(-0.2, 4.2, 12), 0.5 from -0.5, drawn from one step above the floor.
  EXPECT_EQ(texts, (QStringList{"0", "0.5", "1", "1.5", "2", "c1", "0", "0.5", "1", "1.5", "2", "c2", "0.5", "1",
                                "1.5", "2", "2.5", "3", "3.5", "4", "c3"}));
  EXPECT_EQ(plot3dticktext(123456), "1.2346E5");
  EXPECT_EQ(plot3dticktext(-0.25), "-0.25");
}

// The tick labels of each axis: the texts between the axis titles c1, c2, c3.
std::array<QStringList, 3> axislabels(const Tscene3d& scene) {
  std::array<QStringList, 3> labels;
  std::size_t axis = 0;
  for (const auto& o : scene.objects()) {
    if (o->shape() != Tshape3d::text || axis > 2) continue;
    const QString& text = static_cast<const Ttext3d&>(*o).text;
    if (text == QStringLiteral("c%1").arg(axis + 1))
      ++axis;
    else
      labels[axis] << text;
  }
  return labels;
}

// Scenes of points base + scale x (0, 1, 2, 3, 4) on each axis (the axes in
// different orders) are built however large, small or flat the range: each
// axis with a range gets labels (one far from 0 and too narrow for five
// digits may have none), each a number, none twice.
TEST(Plot3dAxes, AnyRangeGetsDistinctNumbersAsTicks) {
  const double denormal = 4.9406564584124654e-324;
  struct Tcase {
    double base, scale;
    int labelled;  // 1: each axis has labels, 0: none has, -1: either
  };
  const Tcase cases[] = {{1e140, 0, 0},     {0, 1e140, 1},    {1e140, 1e126, -1}, {0, 1e-300, 1},
                         {0, denormal, 1},  {0, 1e300, 1},    {-1e-30, 1e-30, 1}, {1e-300, 0, 0},
                         {denormal, 0, 0},  {5 * denormal, denormal, 1}};
  for (const Tcase& c : cases) {
    const auto at = [&c](int k) { return c.base + c.scale * k; };
    Tplot3ddata data;
    ASSERT_EQ(plot3ddata(selection3d({{at(0), at(4), at(2)}, {at(1), at(3), at(0)}, {at(2), at(1), at(4)},
                                      {at(3), at(0), at(1)}, {at(4), at(2), at(3)}}),
                         data),
              QString());
    Tscene3d scene;
    plot3dscene(scene, nullptr, data, Tplot3dstyle(), false);
    for (const QStringList& labels : axislabels(scene)) {
      if (c.labelled >= 0) {
        EXPECT_EQ(!labels.isEmpty(), c.labelled == 1) << c.base << " + " << c.scale << ": " << labels.join(' ').toStdString();
      }
      EXPECT_EQ(labels.size(), QSet<QString>(labels.begin(), labels.end()).size()) << labels.join(' ').toStdString();
      for (const QString& label : labels) {
        bool number = false;
        EXPECT_TRUE(std::isfinite(label.toDouble(&number)) && number) << label.toStdString();
      }
    }
  }
}

TEST(Plot3dCamera, TheOrbitAtTheZoomsDistance) {
  // The defaults: azimuth -90, elevation 20, zoom 70 (distance 5).
  const Tvector3d p = orbitcamera(-90, 20, plot3ddistance(70));
  EXPECT_NEAR(p.x, 0, 1e-12);
  EXPECT_NEAR(p.y, -5 * std::sin(20 * M_PI / 180), 1e-12);  // -1.710
  EXPECT_NEAR(p.z, -5 * std::cos(20 * M_PI / 180), 1e-12);  // -4.698
  EXPECT_DOUBLE_EQ(plot3ddistance(100), 2);
  EXPECT_DOUBLE_EQ(plot3ddistance(1), 11.9);
  const Tvector3d below = orbitcamera(30, -20, 11.9);
  EXPECT_NEAR(std::sqrt(dot(below, below)), 11.9, 1e-12);
  EXPECT_GT(below.y, 0);  // below the scene, whose Y points down
}

}  // namespace
}  // namespace vemra
