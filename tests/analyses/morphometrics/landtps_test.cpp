#include <gtest/gtest.h>

#include <cmath>

#include <analyses/morphometrics/landtps.h>

#include "../../support/scripteddialogs.h"

namespace vemra {
namespace {

// Four specimens of five landmarks (x1 y1 ... x5 y5).
TarrayDD tpsspecimens() {
  const double rows[4][10] = {{0, 0, 1, 0.1, 1.2, 1, 0.1, 0.9, 0.5, 0.4},
                              {0.05, -0.02, 1.1, 0.05, 1.25, 1.1, 0.0, 0.95, 0.55, 0.5},
                              {-0.1, 0.05, 0.9, 0.2, 1.1, 0.95, 0.2, 1.0, 0.45, 0.35},
                              {0.02, 0.01, 1.05, 0.0, 1.3, 0.9, 0.05, 0.85, 0.6, 0.45}};
  TarrayDD a(5, 11);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 10; ++j) a[i][j] = rows[i - 1][j - 1];
  return a;
}

// The scores against the mean shape, from a numpy transcription of
// Bookstein's uniform component (θ = ½ atan2(2Σxy, Σx² - Σy²), E1 and E2
// divided by sqrt(αγ) whole) and numpy.linalg.eigh of inv(L)[:5, :5] for the
// partial warps (eigenvector signs are free, so the warp scores are compared
// up to one sign per warp).
TEST(LandmarkTps, ScoresMatchTheReferenceTranscription) {
  test::TdialogScope scope;
  const TarrayDD a = tpsspecimens();
  const Tlandmarks mean = tpsshape(a, 4, 5, 0);
  EXPECT_DOUBLE_EQ(mean.x[2], (1 + 1.1 + 0.9 + 1.05) / 4);
  Tthinplatespline s;
  ASSERT_TRUE(fitthinplatespline(s, mean.x, mean.y, mean.x, mean.y, 5, true));
  const Tpartialwarps w = partialwarps(s.Be, 5);
  ASSERT_EQ(w.count(), 2);
  EXPECT_NEAR(w.lambda[1], 2.8427607047921222, 1e-10);
  EXPECT_NEAR(w.lambda[2], 1.3353712324603919, 1e-10);
  EXPECT_EQ(w.column(1), 2);  // warp 1: the smallest non-zero bending energy

  const TarrayDD scores = warpscores(a, 4, 5, mean, w);
  const double uniform[4][2] = {{0.00266960550413196, -0.05016604025448392},
                                {-0.08620353941109216, 0.13517924382087815},
                                {0.30151513234914534, -0.13884639740358712},
                                {-0.21798119844218514, 0.05383319383719289}};
  const double warp1[2][4] = {{-0.00611185158039212, -0.04101888785670266, 0.0833135973928791, -0.03618285795578277},
                              {-0.01218798013808382, -0.02351328286452253, 0.04792052844779453, -0.01221926544518873}};
  const double warp2[2][4] = {{0.02088609142098652, -0.0110396422176624, 0.04880127806712048, -0.05864772727044548},
                              {0.01647733550760838, -0.07239808720427582, 0.1386094031014562, -0.0826886514047892}};
  const double sign1 = scores[3][3] * warp1[0][2] > 0 ? 1 : -1;
  const double sign2 = scores[3][5] * warp2[0][2] > 0 ? 1 : -1;
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(scores[i][1], uniform[i - 1][0], 1e-12);
    EXPECT_NEAR(scores[i][2], uniform[i - 1][1], 1e-12);
    EXPECT_NEAR(sign1 * scores[i][3], warp1[0][i - 1], 1e-10);
    EXPECT_NEAR(sign1 * scores[i][4], warp1[1][i - 1], 1e-10);
    EXPECT_NEAR(sign2 * scores[i][5], warp2[0][i - 1], 1e-10);
    EXPECT_NEAR(sign2 * scores[i][6], warp2[1][i - 1], 1e-10);
  }
}

// The uniform scores follow the shapes, not the way the reference happens to
// be turned: rotating every configuration and the reference together leaves
// them as they were.
TEST(LandmarkTps, UniformScoresDoNotDependOnTheReferenceOrientation) {
  const TarrayDD a = tpsspecimens();
  TarrayDD turned(5, 11);
  const double c = std::cos(0.7), s = std::sin(0.7);
  for (int i = 1; i <= 4; ++i)
    for (int l = 1; l <= 5; ++l) {
      turned[i][2 * l - 1] = c * a[i][2 * l - 1] - s * a[i][2 * l];
      turned[i][2 * l] = s * a[i][2 * l - 1] + c * a[i][2 * l];
    }
  const Tpartialwarps none;
  const TarrayDD s1 = warpscores(a, 4, 5, tpsshape(a, 4, 5, 0), none);
  const TarrayDD s2 = warpscores(turned, 4, 5, tpsshape(turned, 4, 5, 0), none);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_NEAR(s1[i][j], s2[i][j], 1e-12);
}

// The uniform scores grow with the square of the size: specimens of 1e100
// score 1e200 times those of size 1 (the product of the reference's two
// sums of squares overflowed at 1e80 and left no numbers).
TEST(LandmarkTps, UniformScoresOfLargeCoordinates) {
  const TarrayDD a = tpsspecimens();
  TarrayDD large = a;
  for (int i = 1; i <= 4; ++i)
    for (int c = 1; c <= 10; ++c) large[i][c] *= 1e100;
  const Tpartialwarps none;
  const TarrayDD s1 = warpscores(a, 4, 5, tpsshape(a, 4, 5, 0), none);
  const TarrayDD s2 = warpscores(large, 4, 5, tpsshape(large, 4, 5, 0), none);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_NEAR(s2[i][j] / 1e200, s1[i][j], 1e-12);
}

// Three landmarks: every spline is affine, no partial warp exists; the
// affine target at amplification 1 is the to shape itself, at 0 the from
// shape, and at -1 the change reversed.
TEST(LandmarkTps, ThreeLandmarksHaveOnlyTheAffinePart) {
  test::TdialogScope scope;
  TarrayDD a(3, 7);
  const double rows[2][6] = {{0, 0, 1, 0, 0, 1}, {0.1, 0, 1.2, 0.1, 0.0, 0.9}};
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 6; ++j) a[i][j] = rows[i - 1][j - 1];
  const Tlandmarks from = tpsshape(a, 2, 3, 1), to = tpsshape(a, 2, 3, 2);
  Tthinplatespline s;
  ASSERT_TRUE(fitthinplatespline(s, from.x, from.y, to.x, to.y, 3, true));
  const Tpartialwarps w = partialwarps(s.Be, 3);
  EXPECT_EQ(w.count(), 0);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  for (double amp : {1.0, 0.0, -1.0}) {
    const Tlandmarks moved = partialwarptarget(from, to, s, w, 0, amp);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(moved.x[i], from.x[i] + amp * (to.x[i] - from.x[i]), 1e-12);
      EXPECT_NEAR(moved.y[i], from.y[i] + amp * (to.y[i] - from.y[i]), 1e-12);
    }
  }
  const TarrayDD scores = warpscores(a, 2, 3, from, w);
  EXPECT_NEAR(scores[1][1] + scores[2][1], 0, 1e-15);  // centred
}

// A uniform stretch by 2 along x. The cross, in shape coordinates against
// its mapped x step, keeps its x arm and halves its y arm: strains 1 and 0.5,
// the first along x.
TEST(LandmarkTps, PrincipalStrainsOfAStretch) {
  TarrayD x(5), y(5), x2(5);
  const double square[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 1; i <= 4; ++i) {
    x[i] = square[i - 1][0];
    y[i] = square[i - 1][1];
    x2[i] = 2 * x[i];
  }
  Tthinplatespline s;
  ASSERT_TRUE(fitthinplatespline(s, x, y, x2, y, 4, false));
  Tprincipalstrain p;
  ASSERT_TRUE(principalstrain(s, 0.5, 0.5, p));
  EXPECT_NEAR(p.W[0], 1, 1e-6);
  EXPECT_NEAR(p.W[1], 0.5, 1e-6);
  EXPECT_NEAR(std::fabs(p.U[0][0]), 1, 1e-6);
  EXPECT_NEAR(std::fabs(p.U[1][1]), 1, 1e-6);
}

}  // namespace
}  // namespace vemra
