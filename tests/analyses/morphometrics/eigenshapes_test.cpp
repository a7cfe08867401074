#include <QPointF>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <analyses/morphometrics/eigenshapes.h>

#include "../../support/scripteddialogs.h"
#include "../ordination/pcatesting.h"

namespace vemra {
namespace {

// Six noisy ellipses of 12 points, made with numpy (default_rng(111)).
TmyarrayP ellipserecord() {
  const std::vector<std::vector<double>> rows = {
      {1.008, 0.011, 0.877, 0.256, 0.507, 0.502, 0.015, 0.576, -0.489, 0.465, -0.966, 0.219,
       -1.018, 0.003, -0.873, -0.292, -0.530, -0.442, -0.075, -0.527, 0.554, -0.474, 0.821, -0.336},
      {1.088, -0.038, 0.912, 0.330, 0.545, 0.517, 0.037, 0.605, -0.546, 0.506, -0.929, 0.266,
       -1.086, -0.041, -1.008, -0.228, -0.518, -0.509, -0.051, -0.581, 0.490, -0.532, 0.991, -0.284},
      {1.234, -0.039, 1.019, 0.340, 0.645, 0.519, -0.022, 0.631, -0.743, 0.510, -0.993, 0.394,
       -1.224, -0.052, -1.036, -0.265, -0.582, -0.539, -0.039, -0.613, 0.581, -0.499, 1.072, -0.319},
      {1.281, -0.019, 1.145, 0.311, 0.600, 0.511, -0.144, 0.594, -0.598, 0.514, -1.208, 0.201,
       -1.309, -0.016, -1.073, -0.313, -0.674, -0.470, -0.121, -0.574, 0.644, -0.472, 1.129, -0.281},
      {1.385, 0.010, 1.296, 0.203, 0.683, 0.537, 0.094, 0.643, -0.738, 0.517, -1.235, 0.337,
       -1.409, -0.003, -1.194, -0.324, -0.625, -0.546, 0.061, -0.624, 0.852, -0.499, 1.189, -0.306},
      {1.482, 0.057, 1.248, 0.318, 0.706, 0.525, -0.015, 0.612, -0.708, 0.512, -1.265, 0.303,
       -1.463, 0.008, -1.254, -0.269, -0.744, -0.489, 0.008, -0.611, 0.687, -0.491, 1.333, -0.268}};
  QStringList names;
  for (int k = 1; k <= 12; ++k) names << QStringLiteral("x%1").arg(k) << QStringLiteral("y%1").arg(k);
  return test::pcarecord(rows, names);
}

Toutline pointsof(const std::vector<std::pair<double, double>>& points) {
  Toutline p;
  p.n = static_cast<std::int32_t>(points.size());
  p.x = TarrayD(p.n + 1);
  p.y = TarrayD(p.n + 1);
  for (std::int32_t k = 1; k <= p.n; ++k) std::tie(p.x[k], p.y[k]) = points[k - 1];
  return p;
}

// numpy transcription of the resampling, the turning angles and the
// decomposition (np.linalg.svd of the centred angles, w^2 / (M - 1)).
TEST(Eigenshapes, TurningAnglesAndEigenvaluesOfEllipses) {
  test::TdialogScope scope;
  const TmyarrayP data = ellipserecord();
  EXPECT_EQ(eigenshaperefusal(*data), "");
  for (const bool closed : {false, true}) {
    std::int32_t f = 0;
    const TmyarrayP angles = turningangles(*data, closed, f);
    EXPECT_EQ(f, 12);
    EXPECT_EQ(angles->numcolumns, closed ? 12 : 10);
    EXPECT_NEAR(angles->arr[1][1], 0.44654776, 1e-8);
    EXPECT_NEAR(angles->arr[1][3], 0.33781512, 1e-8);
    const Tshapepcaresult r = shapepca(*angles, {});
    ASSERT_TRUE(r.refusal.isEmpty());
    EXPECT_NEAR(r.meanshape[2], 0.24735378, 1e-8);
    EXPECT_EQ(r.numcomp, 5);
    const std::vector<double> d = closed ? std::vector<double>{6.58515926e-02, 2.79340522e-02, 1.71568015e-02,
                                                                5.77092743e-03, 3.48282475e-03}
                                         : std::vector<double>{4.24643057e-02, 2.64212817e-02, 1.12972010e-02,
                                                                2.79918263e-03, 1.19819678e-03};
    for (std::size_t k = 0; k < d.size(); ++k) EXPECT_NEAR(r.d[k + 1], d[k], 1e-8 * d[0]) << closed << k;
  }
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST(Eigenshapes, ResamplingRules) {
  // A straight, evenly spaced outline is long enough at 3 points: one
  // turning angle for an open outline, three for a closed one.
  std::vector<std::pair<double, double>> line;
  for (int k = 0; k < 10; ++k) line.push_back({k, 0});
  const Toutline straight = pointsof(line);
  EXPECT_EQ(resamplecount(straight), 3);
  const Toutline three = makeinterp(straight, 3, outlinelength(straight));
  EXPECT_EQ(three.x[2], 4.5);
  EXPECT_EQ(computephi(three, 1)[1], 0.0);
  const TarrayD closed = computephi(three, 3);  // wraps to points 1 and 2
  EXPECT_DOUBLE_EQ(closed[2], std::numbers::pi);
  EXPECT_DOUBLE_EQ(closed[3], -std::numbers::pi);

  // numpy: 40 points on a half circle need f = 8.
  std::vector<std::pair<double, double>> arc;
  for (int k = 0; k < 40; ++k) arc.push_back({std::cos(std::numbers::pi * k / 39), std::sin(std::numbers::pi * k / 39)});
  EXPECT_EQ(resamplecount(pointsof(arc)), 8);

  // Vertical directions, and a repeated point pointing down.
  EXPECT_EQ(outlinedirection(0, 2), std::numbers::pi / 2);
  EXPECT_EQ(outlinedirection(0, -2), -std::numbers::pi / 2);
  EXPECT_EQ(outlinedirection(0, 0), -std::numbers::pi / 2);
  // The resampling follows the open polyline: the closing segment is not walked.
  const Toutline square = pointsof({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  const Toutline four = makeinterp(square, 4, outlinelength(square));
  EXPECT_EQ(QPointF(four.x[2], four.y[2]), QPointF(1, 0));
  EXPECT_EQ(QPointF(four.x[3], four.y[3]), QPointF(1, 1));
}

// At score 0 the mean angles rebuild the outline: unit steps, the first
// along +x; a quarter turn at every vertex walks a unit square.
TEST(Eigenshapes, ReconstructionWalksTheAngles) {
  TarrayD meanang(4);
  for (int i = 1; i <= 3; ++i) meanang[i] = std::numbers::pi / 2;
  TarrayDD E(4, 2);
  E[1][1] = 1;
  const Toutline q = reconstructoutline(meanang, E, 1, 0.0, 3);
  ASSERT_EQ(q.n, 4);
  const double squarex[] = {0, 1, 1, 0}, squarey[] = {0, 0, 1, 1};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(q.x[i], squarex[i - 1], 1e-15) << i;
    EXPECT_NEAR(q.y[i], squarey[i - 1], 1e-15) << i;
  }
  // A score turns the first angle only through E: the third point moves.
  const Toutline turned = reconstructoutline(meanang, E, 1, -std::numbers::pi / 2, 3);
  EXPECT_NEAR(turned.x[3], 2, 1e-15);
  EXPECT_NEAR(turned.y[3], 0, 1e-15);
}

// Ten closed outlines of 16 points, wavy circles of our own making, every
// coordinate times factor.
TmyarrayP wavyoutlines(double factor) {
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < 10; ++i) {
    rows.emplace_back();
    for (int k = 0; k < 16; ++k) {
      const double t = 2 * std::numbers::pi * k / 16;
      const double radius = 1 + 0.05 * i * std::cos(2 * t) + 0.03 * (i % 3) * std::sin(3 * t + i) +
                            0.02 * std::cos(5 * t + 0.7 * i) + 0.01 * std::sin(7 * t * (i % 2 ? 1 : -1));
      rows.back().push_back(factor * radius * std::cos(t));
      rows.back().push_back(factor * radius * std::sin(t));
    }
  }
  QStringList names;
  for (int k = 1; k <= 16; ++k) names << QStringLiteral("x%1").arg(k) << QStringLiteral("y%1").arg(k);
  return test::pcarecord(rows, names);
}

// The turning angles of closed outlines sum to a full turn, so every
// eigenshape's elements sum to zero and the sum leaves the sign to rounding:
// a unit of the coordinates, which changes nothing else, must not turn an
// eigenshape over (nor the scatter and deformation drawn from it).
TEST(Eigenshapes, SignsOfClosedOutlinesDoNotDependOnTheUnit) {
  test::TdialogScope scope;
  const auto eigenshapes = [](double factor) {
    std::int32_t f = 0;
    const TmyarrayP angles = turningangles(*wavyoutlines(factor), true, f);
    Tshapepcaresult r = shapepca(*angles, {});
    EXPECT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
    return r;
  };
  const Tshapepcaresult own = eigenshapes(1);
  ASSERT_EQ(own.listed, 9);
  for (const double factor : {3.0, 7.0, 1e-3, 1e-6}) {
    const Tshapepcaresult r = eigenshapes(factor);
    ASSERT_EQ(r.listed, own.listed) << factor;
    for (std::int32_t k = 1; k <= own.listed; ++k) {
      double agreement = 0;
      for (std::int32_t j = 1; j <= own.N; ++j) agreement += r.V[j][k] * own.V[j][k];
      EXPECT_NEAR(agreement, 1, 1e-6) << "eigenshape " << k << " times " << factor;
    }
  }
}

TEST(Eigenshapes, Refusals) {
  const TmyarrayP base = ellipserecord();
  const auto columns = [&](std::int32_t n) {
    TmyarrayP a = std::make_unique<Tmyarray>(*base);
    a->numcolumns = n;
    return a;
  };
  EXPECT_EQ(eigenshaperefusal(*columns(18)), "At least 20 columns required (10 x,y pairs)");
  EXPECT_EQ(eigenshaperefusal(*columns(21)), "Even number of columns required (x/y)");
  EXPECT_EQ(eigenshaperefusal(*columns(20)), "");
  TmyarrayP one = std::make_unique<Tmyarray>(*base);
  one->numrows = 1;
  EXPECT_EQ(eigenshaperefusal(*one), "At least two rows required");
  TmyarrayP missing = std::make_unique<Tmyarray>(*base);
  missing->arr[2][5] = missingvalue;
  EXPECT_EQ(eigenshaperefusal(*missing), "Missing values not supported");
  TmyarrayP point = std::make_unique<Tmyarray>(*base);
  for (std::int32_t j = 1; j <= 24; ++j) point->arr[3][j] = 1.0;
  EXPECT_EQ(eigenshaperefusal(*point), "Outline of zero length in row 3");
  // Points equal within rounding are one point: x of 0.3 beside 0.1 + 0.2
  // (an outline 5.6E-17 long) as x of 0.3 throughout.
  for (const double other : {0.3, 0.1 + 0.2}) {
    for (std::int32_t j = 1; j <= 24; ++j) point->arr[3][j] = j % 2 == 0 ? 2.0 : j % 4 == 1 ? 0.3 : other;
    EXPECT_EQ(eigenshaperefusal(*point), "Outline of zero length in row 3") << other;
  }
}

}  // namespace
}  // namespace vemra
