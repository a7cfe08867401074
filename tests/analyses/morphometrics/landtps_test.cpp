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
  const Tpartialwarps w = partialwarps(mean);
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

// Six specimens of five landmarks (x1 y1 ... x5 y5).
TarrayDD sixspecimens() {
  TarrayDD a(7, 11);
  const TarrayDD four = tpsspecimens();
  const double more[2][10] = {{0.1, 0.1, 0.95, 0.05, 1.2, 1.05, 0.1, 1, 0.5, 0.3},
                              {-0.05, 0, 1, 0.15, 1.15, 1, 0.05, 0.9, 0.4, 0.45}};
  for (int j = 1; j <= 10; ++j) {
    for (int i = 1; i <= 4; ++i) a[i][j] = four[i][j];
    a[5][j] = more[0][j - 1];
    a[6][j] = more[1][j - 1];
  }
  return a;
}

// The six specimens times 1E-155, 1E-200 and 1E-300 against unit 1: the
// bending energy is decomposed in a unit of its own (in the data's unit it
// overflowed below 1E-150 and Jacobi did not converge), its eigenvalues in
// the data's unit are those of unit 1 over the unit squared, the warp
// scores follow the unit and the uniform scores its square (0 where that is
// below the range of numbers, not the 0 / 0 of sums of squares
// underflowed). The warped shapes follow the unit up to a shift of the whole
// shape: the kernel r^2 ln r of the data's unit adds ln(unit) r^2 to that of
// unit 1.
TEST(LandmarkTps, TinyUnitsScoreAndWarpAsUnitOne) {
  const TarrayDD a = sixspecimens();
  const Tlandmarks mean = tpsshape(a, 6, 5, 0), to = tpsshape(a, 6, 5, 3);
  const Tpartialwarps w = partialwarps(mean);
  ASSERT_EQ(w.unit, 1.0);
  const TarrayDD plain = warpscores(a, 6, 5, mean, w);
  Tthinplatespline s;
  ASSERT_TRUE(fitthinplatespline(s, mean.x, mean.y, to.x, to.y, 5, false));
  const Tlandmarks warped = partialwarptarget(mean, to, s, w, 1, 1.5);
  for (const double unit : {1e-155, 1e-200, 1e-300}) {
    TarrayDD b = a;
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 10; ++j) b[i][j] *= unit;
    const Tlandmarks bmean = tpsshape(b, 6, 5, 0), bto = tpsshape(b, 6, 5, 3);
    const Tpartialwarps bw = partialwarps(bmean);
    EXPECT_TRUE(bw.warnings.isEmpty()) << unit;
    ASSERT_EQ(bw.count(), 2) << unit;
    const double size = unit * bw.unit;  // the data's unit in the warps' unit, near 1
    for (int c = 1; c <= 5; ++c) EXPECT_NEAR(bw.lambda[c] * size * size, w.lambda[c], 1e-9 * w.lambda[1]) << unit;
    const TarrayDD scores = warpscores(b, 6, 5, bmean, bw);
    for (int i = 1; i <= 6; ++i) {
      for (int c = 1; c <= 2; ++c) {
        ASSERT_TRUE(std::isfinite(scores[i][c])) << unit;
        EXPECT_NEAR(scores[i][c], plain[i][c] * unit * unit, 1e-9 * std::fabs(plain[i][c]) * unit * unit + 1e-320);
      }
      for (int c = 3; c <= 6; ++c) EXPECT_NEAR(scores[i][c] / unit, plain[i][c], 1e-9) << unit << ' ' << i << ' ' << c;
    }
    Tthinplatespline bs;
    ASSERT_TRUE(fitthinplatespline(bs, bmean.x, bmean.y, bto.x, bto.y, 5, false));
    const Tlandmarks bwarped = partialwarptarget(bmean, bto, bs, bw, 1, 1.5);
    for (int l = 2; l <= 5; ++l) {
      EXPECT_NEAR((bwarped.x[l] - bwarped.x[1]) / unit, warped.x[l] - warped.x[1], 1e-9) << unit << ' ' << l;
      EXPECT_NEAR((bwarped.y[l] - bwarped.y[1]) / unit, warped.y[l] - warped.y[1], 1e-9) << unit << ' ' << l;
    }
  }
}

// At 1E-150 the warped shape summed directly in the data's unit, with the
// eigenvalue of that unit (still a number there): the same shape as the
// sum taken in the warps' unit.
TEST(LandmarkTps, WarpedShapeIsThatOfTheDataUnit) {
  TarrayDD a = sixspecimens();
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 10; ++j) a[i][j] *= 1e-150;
  const Tlandmarks from = tpsshape(a, 6, 5, 0), to = tpsshape(a, 6, 5, 2);
  const Tpartialwarps w = partialwarps(from);
  ASSERT_NE(w.unit, 1.0);
  Tthinplatespline s;
  ASSERT_TRUE(fitthinplatespline(s, from.x, from.y, to.x, to.y, 5, false));
  for (int item = 1; item <= 2; ++item) {
    const int c = w.column(item);
    const double lambda = w.lambda[c] * w.unit * w.unit;
    double sx = 0, sy = 0;
    for (int p = 1; p <= 5; ++p) {
      sx += to.x[p] * w.gamma[p][c];
      sy += to.y[p] * w.gamma[p][c];
    }
    const Tlandmarks moved = partialwarptarget(from, to, s, w, item, -2);
    for (int i = 1; i <= 5; ++i) {
      double dx = 0, dy = 0;
      for (int p = 1; p <= 5; ++p) {
        const double u = tpskernel(from.x[i] - from.x[p], from.y[i] - from.y[p]);
        dx += sx * lambda * w.gamma[p][c] * u;
        dy += sy * lambda * w.gamma[p][c] * u;
      }
      EXPECT_NEAR(moved.x[i] / 1e-150, (from.x[i] - 2 * dx) / 1e-150, 1e-9) << item << ' ' << i;
      EXPECT_NEAR(moved.y[i] / 1e-150, (from.y[i] - 2 * dy) / 1e-150, 1e-9) << item << ' ' << i;
    }
  }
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
  const Tpartialwarps w = partialwarps(from);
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
