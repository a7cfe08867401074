#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <analyses/morphometrics/hangleshape.h>

namespace vemra {
namespace {

// The coefficients of the ellipse with half axes 2 and 1 (hangle_test's
// numpy reference): harmonics 2, 4, 6 and 8 are pure negative sines.
void ellipsecoefficients(TarrayDD& re, TarrayDD& im) {
  re.setlength(2, 24);
  im.setlength(2, 24);
  im[1][1] = -0.23539761644648088;
  im[1][3] = -0.06334934697267651;
  im[1][5] = -0.023305599425227003;
  im[1][7] = -0.009743141406065178;
}

double shapeperimeter(const Thangleshape& s) {
  double p = 0.0;
  for (int k = 1; k <= 1024; ++k) p += std::hypot(s.x[k + 1] - s.x[k], s.y[k + 1] - s.y[k]);
  return p;
}

TEST(HangleShape, ClosedCentredAndOfLengthTwoPi) {
  TarrayDD re, im;
  ellipsecoefficients(re, im);
  for (int modes : {7, 23}) {
    const Thangleshape s = hangleshape(re, im, 1, modes);
    ASSERT_TRUE(s.closed) << modes;
    EXPECT_EQ(s.x[1025], s.x[1]);
    EXPECT_EQ(s.y[1025], s.y[1]);
    double mx = 0.0, my = 0.0;
    for (int k = 1; k <= 1024; ++k) {
      mx += s.x[k];
      my += s.y[k];
    }
    EXPECT_NEAR(mx / 1024, 0.0, 1e-14);
    EXPECT_NEAR(my / 1024, 0.0, 1e-14);
    EXPECT_NEAR(shapeperimeter(s), 2.0 * 3.141592653589793, 1e-4);
    // Without the constant term the drawing starts heading along x: the
    // ellipse stands twice as high as wide, its start at the bottom.
    const auto [xlo, xhi] = std::minmax_element(s.x.begin() + 1, s.x.end());
    const auto [ylo, yhi] = std::minmax_element(s.y.begin() + 1, s.y.end());
    EXPECT_NEAR((*yhi - *ylo) / (*xhi - *xlo), 2.0, 0.02) << modes;
    EXPECT_NEAR(s.y[1], *ylo, 1e-3);
  }
}

TEST(HangleShape, ModesChooseTheHarmonics) {
  TarrayDD re(2, 24), im(2, 24);
  const Thangleshape circle = hangleshape(re, im, 1, 23);
  ASSERT_TRUE(circle.closed);
  for (int k = 1; k <= 1024; ++k) EXPECT_NEAR(std::hypot(circle.x[k], circle.y[k]), 1.0, 1e-5) << k;

  // "Modes:" at 1 takes harmonic 2 alone.
  re[1][1] = 0.1;
  const Thangleshape alone = hangleshape(re, im, 1, 1);
  re[1][2] = 0.2;
  im[1][23] = 0.05;
  const Thangleshape more = hangleshape(re, im, 1, 1), all = hangleshape(re, im, 1, 23);
  ASSERT_TRUE(alone.closed && more.closed && all.closed);
  for (int k = 1; k <= 1025; ++k) {
    ASSERT_EQ(alone.x[k], more.x[k]) << k;
    ASSERT_EQ(alone.y[k], more.y[k]) << k;
  }
  EXPECT_GT(std::fabs(all.x[300] - alone.x[300]), 1e-3);
}

}  // namespace
}  // namespace vemra
