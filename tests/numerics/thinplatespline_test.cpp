#include <gtest/gtest.h>

#include <numerics/thinplatespline.h>

#include <cmath>
#include <utility>
#include <vector>

#include "../support/scripteddialogs.h"
#include "numericstesting.h"

namespace vemra {
namespace {

using test::vec1;

// Five source landmarks and their targets (the windows' fixture).
struct TpsFixture {
  TarrayD sx = vec1({0, 1, 1.2, 0.1, 0.5}), sy = vec1({0, 0.1, 1, 0.9, 0.4});
  TarrayD tx = vec1({0.05, 1.1, 1.25, 0.0, 0.55}), ty = vec1({-0.02, 0.05, 1.1, 0.95, 0.5});
};

TEST(ThinPlateSpline, MapsLikeTheReferenceSplineAndKeepsTheBendingEnergy) {
  const TpsFixture f;
  Tthinplatespline s;
  ASSERT_TRUE(fitthinplatespline(s, f.sx, f.sy, f.tx, f.ty, 5, true));
  // scipy.interpolate.RBFInterpolator(P, T, kernel="thin_plate_spline", degree=1)(points)
  const double expected[3][4] = {{0.3, 0.7, 0.27069620722547566, 0.7861365268716806},
                                 {2.0, -1.0, 2.3247185892161126, -1.2961976637503412},
                                 {0.5, 0.4, 0.55, 0.5}};
  for (const auto& e : expected) {
    double fx = 0, fy = 0;
    s.map(e[0], e[1], fx, fy);
    EXPECT_NEAR(fx, e[2], 1e-12);
    EXPECT_NEAR(fy, e[3], 1e-12);
  }
  // numpy.linalg.inv(L)[:5, :5], row by row (upper triangle).
  const double Be[5][5] = {{0.4990625729780965, -0.20407504652253283, 0.3917718829982185, -0.19332122912890454,
                            -0.49343818032487763},
                           {0, 0.740287107628288, -0.30492897129816265, 0.646826992916742, -0.878110082724335},
                           {0, 0, 0.33943599711530614, -0.2768630729186903, -0.14941583589667173},
                           {0, 0, 0, 0.5656748999493498, -0.7423175908184969},
                           {0, 0, 0, 0, 2.2632816897643813}};
  for (int i = 1; i <= 5; ++i)
    for (int j = i; j <= 5; ++j) {
      EXPECT_NEAR(s.Be[i][j], Be[i - 1][j - 1], 1e-12);
      EXPECT_NEAR(s.Be[j][i], Be[i - 1][j - 1], 1e-12);
    }

  // The Jacobian against central differences, off and on a landmark.
  for (const auto& p : {std::pair{0.3, 0.7}, std::pair{1.7, -0.4}, std::pair{1.0, 0.1}}) {
    double J[2][2];
    s.jacobian(p.first, p.second, J);
    const double h = 1e-6;
    double xp, yp, xm, ym;
    s.map(p.first + h, p.second, xp, yp);
    s.map(p.first - h, p.second, xm, ym);
    EXPECT_NEAR(J[0][0], (xp - xm) / (2 * h), 1e-6);
    EXPECT_NEAR(J[1][0], (yp - ym) / (2 * h), 1e-6);
    s.map(p.first, p.second + h, xp, yp);
    s.map(p.first, p.second - h, xm, ym);
    EXPECT_NEAR(J[0][1], (xp - xm) / (2 * h), 1e-6);
    EXPECT_NEAR(J[1][1], (yp - ym) / (2 * h), 1e-6);
    EXPECT_NEAR(s.expansion(p.first, p.second), std::fabs(J[0][0] * J[1][1] - J[0][1] * J[1][0]), 1e-15);
  }
}

// The identity: no kernel weights, the affine part the identity and every
// expansion 1.
TEST(ThinPlateSpline, IdentityWhenSourceEqualsTarget) {
  const TpsFixture f;
  Tthinplatespline s;
  ASSERT_TRUE(fitthinplatespline(s, f.sx, f.sy, f.sx, f.sy, 5, false));
  for (int i = 1; i <= 5; ++i) {
    EXPECT_NEAR(s.wx[i], 0, 1e-12);
    EXPECT_NEAR(s.wy[i], 0, 1e-12);
  }
  double fx = 0, fy = 0;
  s.affinemap(3.0, -2.0, fx, fy);
  EXPECT_NEAR(fx, 3.0, 1e-12);
  EXPECT_NEAR(fy, -2.0, 1e-12);
  EXPECT_NEAR(s.expansion(3.0, -2.0), 1, 1e-12);
}

// The affine part as the system in the data's unit splits it: numpy's
// solve of L [w; c; A] = [u v; 0] for the fixture, c + A (0.3, 0.7).
TEST(ThinPlateSpline, AffinePartAsInTheDataUnit) {
  const TpsFixture f;
  Tthinplatespline s;
  ASSERT_TRUE(fitthinplatespline(s, f.sx, f.sy, f.tx, f.ty, 5, false));
  double fx = 0, fy = 0;
  s.affinemap(0.3, 0.7, fx, fy);
  EXPECT_NEAR(fx, 0.27440518047735907, 1e-12);
  EXPECT_NEAR(fy, 0.7953485096793064, 1e-12);
}

// Four landmarks (a square and a point off its centre) and a bent target
// in units from 1E-20 to 1E20: the same map, scaled, the same expansion
// factors, and the bending energy times the unit^-2. In the data's unit
// the system mixed r^2 ln r with 1 and x and was refused as ill conditioned
// at 1E-20 and 1E20.
TEST(ThinPlateSpline, TheSameSplineInEveryUnit) {
  test::TdialogScope scope;
  const TarrayD sx = vec1({0, 1, 1, 0.3}), sy = vec1({0, 0, 1, 0.6});
  const TarrayD tx = vec1({0.1, 1, 1.2, 0.35}), ty = vec1({0, 0.1, 0.9, 0.5});
  Tthinplatespline own;
  ASSERT_TRUE(fitthinplatespline(own, sx, sy, tx, ty, 4, true));
  for (double unit : {1e-20, 0.125, 1024.0, 1e20, 1e-150, 1e150}) {
    SCOPED_TRACE(unit);
    TarrayD ux = sx, uy = sy, vx = tx, vy = ty;
    for (int i = 1; i <= 4; ++i) {
      ux[i] *= unit;
      uy[i] *= unit;
      vx[i] *= unit;
      vy[i] *= unit;
    }
    Tthinplatespline s;
    ASSERT_TRUE(fitthinplatespline(s, ux, uy, vx, vy, 4, true));
    for (const auto& p : {std::pair{0.3, 0.7}, std::pair{2.0, -1.0}, std::pair{0.5, 0.5}}) {
      double fx, fy, ox, oy;
      s.map(p.first * unit, p.second * unit, fx, fy);
      own.map(p.first, p.second, ox, oy);
      EXPECT_NEAR(fx / unit, ox, 1e-12);
      EXPECT_NEAR(fy / unit, oy, 1e-12);
      EXPECT_NEAR(s.expansion(p.first * unit, p.second * unit), own.expansion(p.first, p.second), 1e-12);
    }
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j)
        EXPECT_NEAR(s.Be[i][j] * unit * unit, own.Be[i][j], 1e-12 * std::fabs(own.Be[1][1]));
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Two landmarks, or any number on one line, determine no plane: refused
// with tpscollinear at every unit, where the solver's verdict once depended
// on rounding (at unit 1 the two landmarks gave a spline, at 1/8 and 1024
// "Error in Gauss - ill conditioned matrix").
TEST(ThinPlateSpline, FewerThanThreeLandmarksNotOnALineAreRefused) {
  test::TdialogScope scope;
  struct Tcase {
    std::vector<double> x, y;
  };
  const Tcase cases[] = {{{0.2, 0.9}, {0.1, 0.4}},
                         {{0.5}, {0.5}},
                         {{0.1, 0.4, 0.7, 1.3}, {0.3, 0.9, 1.5, 2.7}},  // y = 2 x + 0.1
                         {{0.7, 0.7, 0.7}, {0.1, 0.2, 0.6}},
                         {{0.3, 0.3, 0.3}, {0.2, 0.2, 0.2}}};
  for (const Tcase& c : cases)
    for (double unit : {1e-20, 0.125, 1.0, 1024.0, 1e20}) {
      SCOPED_TRACE(unit);
      const std::int32_t n = static_cast<std::int32_t>(c.x.size());
      TarrayD x(n + 1), y(n + 1);
      for (std::int32_t i = 1; i <= n; ++i) {
        x[i] = c.x[i - 1] * unit;
        y[i] = c.y[i - 1] * unit;
      }
      Tthinplatespline s;
      EXPECT_FALSE(fitthinplatespline(s, x, y, y, x, n, true)) << n;
      EXPECT_EQ(s.err, tpscollinear);
    }
  EXPECT_EQ(tpsfailuretext(tpscollinear), "A thin-plate spline needs at least three landmarks not on a line");
  EXPECT_EQ(tpsfailuretext(2), "Error in Gauss - singular matrix");
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Two landmarks at one place: refused with the solver's code, and no box.
TEST(ThinPlateSpline, SingularSystemIsRefused) {
  test::TdialogScope scope;
  const TarrayD x = vec1({0, 1, 1, 0}), y = vec1({0, 0, 1, 0});
  Tthinplatespline s;
  EXPECT_FALSE(fitthinplatespline(s, x, y, x, y, 4, false));
  EXPECT_EQ(s.err, 1);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
