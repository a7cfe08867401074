#include <gtest/gtest.h>

#include <numerics/efa.h>

#include <cmath>
#include <numbers>

#include "numericstesting.h"
#include "../support/scripteddialogs.h"

namespace vemra {
namespace {

// The coefficients of one outline, as the outline windows compute them:
// constant terms measured from the centroid of the points.
struct Toutline {
  TarrayD a, b, c, d;
  double A0 = 0, C0 = 0, T = 0;
  std::int32_t err = 0;

  Toutline(const TarrayD& x, const TarrayD& y, std::int32_t nharm)
      : a(nharm + 1), b(nharm + 1), c(nharm + 1), d(nharm + 1) {
    const auto n = static_cast<std::int32_t>(x.length() - 1);
    TarrayD dx(n + 1), dy(n + 1), rx(n + 1), ry(n + 1), dt(n + 1);
    double mx, my, x1, y1;
    efadiffs(n, x, y, dx, dy, mx, my, x1, y1);
    efacoeffs(1, n, dx, dy, nharm, x1 - mx, y1 - my, a, b, c, d, A0, C0, T, rx, ry, dt, err);
  }
};

// n points of the circle of radius r about (cx, cy), counter-clockwise from
// the positive x axis.
void circle(std::int32_t n, double r, double cx, double cy, TarrayD& x, TarrayD& y) {
  x = TarrayD(n + 1);
  y = TarrayD(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    const double angle = 2 * std::numbers::pi * (i - 1) / n;
    x[i] = cx + r * std::cos(angle);
    y[i] = cy + r * std::sin(angle);
  }
}

TEST(Efa, PolygonCoefficientsMatchTheIntegrals) {
  const TarrayD x = test::vec1({0, 4, 5, 2, -1});
  const TarrayD y = test::vec1({0, 0.5, 3, 4.5, 2.5});
  const Toutline o(x, y, 3);
  ASSERT_EQ(o.err, 0);
  // SciPy: scipy.integrate.quad of (2/T) x(t) cos(2 pi k t/T) (and sin, and
  // of y) along the polygon, x(t) by np.interp over the arc length; A0, C0 as
  // the arc-length mean of x, y minus the mean of the points.
  EXPECT_NEAR(o.T, 16.375946922997453, 1e-13);
  EXPECT_NEAR(o.A0, -0.023032192617318037, 1e-12);
  EXPECT_NEAR(o.C0, -0.006512433876146417, 1e-12);
  const double expected[3][4] = {
      {-1.8640054849813648, 1.9662121278698783, -1.6904496054627693, -1.2720837965081366},
      {-0.02677536059586393, -0.023765114924558794, -0.02033713441082743, 0.04004287180416755},
      {0.059542708865843966, 0.06825419608082493, -0.06851735041529498, 0.04058483435110573}};
  // The phases take 2 pi as 6.283185, which moves the coefficients by about
  // 1e-7 from the exact integrals.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(o.a[k], expected[k - 1][0], 1e-6) << k;
    EXPECT_NEAR(o.b[k], expected[k - 1][1], 1e-6) << k;
    EXPECT_NEAR(o.c[k], expected[k - 1][2], 1e-6) << k;
    EXPECT_NEAR(o.d[k], expected[k - 1][3], 1e-6) << k;
  }
}

TEST(Efa, SquareAndCircle) {
  const Toutline square(test::vec1({1, -1, -1, 1}), test::vec1({1, 1, -1, -1}), 2);
  EXPECT_DOUBLE_EQ(square.T, 8.0);
  EXPECT_NEAR(square.A0, 0.0, 1e-15);
  EXPECT_NEAR(square.C0, 0.0, 1e-15);

  TarrayD x, y;
  circle(720, 2.5, 3, -1, x, y);
  Toutline o(x, y, 4);
  EXPECT_NEAR(o.a[1], 2.5, 1e-4);
  EXPECT_NEAR(o.d[1], 2.5, 1e-4);
  EXPECT_NEAR(o.b[1], 0.0, 1e-4);
  EXPECT_NEAR(o.c[1], 0.0, 1e-4);
  for (int k = 2; k <= 4; ++k)
    for (double v : {o.a[k], o.b[k], o.c[k], o.d[k]}) EXPECT_NEAR(v, 0.0, 1e-4) << k;

  double scale, psi, theta;
  efanormalize(4, o.a, o.b, o.c, o.d, 1, 1, 1, scale, psi, theta, o.A0, o.C0);
  EXPECT_NEAR(scale, 2.5, 1e-4);
  EXPECT_NEAR(o.a[1], 1.0, 1e-6);
  EXPECT_NEAR(o.d[1], 1.0, 1e-4);
  EXPECT_NEAR(o.b[1], 0.0, 1e-6);
  EXPECT_NEAR(o.c[1], 0.0, 1e-6);
}

TEST(Efa, RepeatedPointStopsWithoutCoefficients) {
  test::TdialogScope scope;
  // The first point again at the end: the closing edge has length 0.
  const TarrayD x = test::vec1({0, 1, 1, 0});
  const TarrayD y = test::vec1({0, 0, 1, 0});
  TarrayD a(3), b(3), c(3), d(3), dx(5), dy(5), rx(5), ry(5), dt(5);
  a[1] = 7;
  double mx, my, x1, y1, A0, C0, T = -1;
  efadiffs(4, x, y, dx, dy, mx, my, x1, y1);
  std::int32_t err = 0;
  efacoeffs(1, 4, dx, dy, 2, x1 - mx, y1 - my, a, b, c, d, A0, C0, T, rx, ry, dt, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(a[1], 7.0);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST(Efanormalize, InvariantToSizeRotationAndPosition) {
  const TarrayD x = test::vec1({0, 4, 5, 2, -1, -0.5});
  const TarrayD y = test::vec1({0, 0.5, 3, 4.5, 2.5, 1});
  // The same outline, three times as large, turned by 0.6 and moved.
  TarrayD x2(7), y2(7);
  for (int i = 1; i <= 6; ++i) {
    x2[i] = 10 + 3 * (std::cos(0.6) * x[i] - std::sin(0.6) * y[i]);
    y2[i] = -4 + 3 * (std::sin(0.6) * x[i] + std::cos(0.6) * y[i]);
  }
  Toutline one(x, y, 5), two(x2, y2, 5);
  double scale1, psi1, theta1, scale2, psi2, theta2;
  efanormalize(5, one.a, one.b, one.c, one.d, 1, 1, 1, scale1, psi1, theta1, one.A0, one.C0);
  efanormalize(5, two.a, two.b, two.c, two.d, 1, 1, 1, scale2, psi2, theta2, two.A0, two.C0);
  EXPECT_NEAR(scale2 / scale1, 3.0, 1e-12);
  EXPECT_NEAR(std::remainder(psi2 - psi1 - 0.6, std::numbers::pi), 0.0, 1e-12);
  EXPECT_NEAR(theta2, theta1, 1e-12);
  EXPECT_NEAR(one.a[1], 1.0, 1e-12);
  EXPECT_NEAR(one.c[1], 0.0, 1e-12);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(two.a[k], one.a[k], 1e-12) << k;
    EXPECT_NEAR(two.b[k], one.b[k], 1e-12) << k;
    EXPECT_NEAR(two.c[k], one.c[k], 1e-12) << k;
    EXPECT_NEAR(two.d[k], one.d[k], 1e-12) << k;
  }
  EXPECT_NEAR(two.A0, one.A0, 1e-12);
  EXPECT_NEAR(two.C0, one.C0, 1e-12);
}

TEST(Efanormalize, FlagsOffAndZeroFirstHarmonic) {
  const Toutline o(test::vec1({0, 4, 5, 2, -1}), test::vec1({0, 0.5, 3, 4.5, 2.5}), 3);
  Toutline n = o;
  double scale, psi, theta;
  efanormalize(3, n.a, n.b, n.c, n.d, 0, 0, 0, scale, psi, theta, n.A0, n.C0);
  EXPECT_EQ(scale, 1.0);
  EXPECT_EQ(psi, 0.0);
  EXPECT_EQ(theta, 0.0);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(n.d[k], o.d[k]) << k;
  EXPECT_EQ(n.A0, o.A0);

  TarrayD zero(3);
  TarrayD a = zero, b = zero, c = zero, d = zero;
  double A0 = 0.5, C0 = 0.25;
  efanormalize(2, a, b, c, d, 1, 1, 1, scale, psi, theta, A0, C0);
  EXPECT_EQ(scale, 1.0);  // kept 1 instead of dividing by a zero size
  EXPECT_EQ(A0, 0.5);
  EXPECT_EQ(a[2], 0.0);
}

TEST(Efareconstruct, CircleAndConstantTerms) {
  TarrayD x, y;
  circle(720, 2.0, 0, 0, x, y);
  const Toutline o(x, y, 6);
  TarrayD rx(9), ry(9);
  efareconstruct(6, o.a, o.b, o.c, o.d, o.A0, o.C0, 8, rx, ry);
  for (int i = 1; i <= 8; ++i) {
    const double angle = std::numbers::pi * (i - 1) / 4;
    EXPECT_NEAR(rx[i], 2 * std::cos(angle), 1e-4) << i;
    EXPECT_NEAR(ry[i], 2 * std::sin(angle), 1e-4) << i;
  }

  efareconstruct(0, o.a, o.b, o.c, o.d, 1.5, -2.5, 3, rx, ry);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(rx[i], 1.5);
    EXPECT_EQ(ry[i], -2.5);
  }
}

}  // namespace
}  // namespace vemra
