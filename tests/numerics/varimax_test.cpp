/*
 * Tests the varimax rotation of a loading matrix against reference loadings and against properties
 * that hold for any orthogonal rotation. Each call takes the factor count, then the variable
 * count, rotates the loadings in place, and fills the rotation matrix t and the communalities h.
 * The arrays are indexed from 1, so each is sized one larger than its count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <numerics/varimax.h>

#include "numericstesting.h"

namespace vemra {
namespace {

using test::mat1;

TEST(Varimax, AgreesWithRUpToItsLooserStop) {
  TarrayDD a = mat1(8, 3, {0.80, 0.30, 0.10, 0.75, 0.35, -0.05, 0.70, 0.10, 0.40, 0.20, 0.85, 0.15,
                           0.25, 0.80, 0.30, 0.15, 0.20, 0.90, 0.30, 0.10, 0.75, 0.60, 0.55, 0.20});
  TarrayDD t(4, 4);
  TarrayD h(9);
  varimax(3, 8, 0, a, t, h);
  // R: varimax(L, normalize = TRUE, eps = 1e-12); the rotation stops when
  // every plane angle is below about one degree, so loadings agree to ~0.01.
  const double loadings[8][3] = {{0.8047498620699896, 0.2518917570370608, 0.1700829275239426},
                                 {0.7747542329359652, 0.2951128139281946, 0.0128181747213282},
                                 {0.6590644368663718, 0.0792361090386779, 0.4683542538318859},
                                 {0.2448825676401099, 0.8427995160262599, 0.1213322045126024},
                                 {0.2748781967741342, 0.7995784591351263, 0.2785969573152169},
                                 {0.0679731347989939, 0.2484768325932946, 0.8978523913261027},
                                 {0.2252816358328978, 0.1290143260474201, 0.7714295095671303},
                                 {0.6141869027283761, 0.5207306187691683, 0.2326243134180154}};
  // A communality is the sum of a row's squared loadings, which rotation leaves unchanged: the
  // first row gives 0.64 + 0.09 + 0.01 = 0.74. That is why it is held to 1e-14 while the loadings
  // get 0.01.
  const double communality[] = {0.7400, 0.6875, 0.6600, 0.7850, 0.7925, 0.8725, 0.6625, 0.7025};
  for (int i = 1; i <= 8; ++i) {
    EXPECT_NEAR(h[i], communality[i - 1], 1e-14) << i;
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(a[i][j], loadings[i - 1][j - 1], 0.01) << i << j;
  }
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double dot = 0.0;
      // The dot products of the rows of t must form the identity matrix, which shows that t is
      // orthogonal.
      for (int k = 1; k <= 3; ++k) dot += t[i][k] * t[j][k];
      EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12) << i << j;
    }

  // Its own stop: rotating the result again turns no pair.
  TarrayDD again = a;
  // This call overwrites t and h, so the checks on the first rotation have to come before it.
  varimax(3, 8, 0, again, t, h);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(t[i][j], i == j ? 1.0 : 0.0) << i << j;
  for (int i = 1; i <= 8; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(again[i][j], a[i][j], 1e-14) << i << j;
}

TEST(Varimax, OneFactorMakesNoRotation) {
  TarrayDD a = mat1(3, 1, {0.5, -0.7, 0.9});
  TarrayDD t(2, 2);
  TarrayD h(4);
  varimax(1, 3, 0, a, t, h);
  // A single factor has no partner to rotate with, so t stays 1 and the loadings keep their signs.
  EXPECT_EQ(t[1][1], 1.0);
  const double loadings[] = {0.5, -0.7, 0.9};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(a[i][1], loadings[i - 1], 1e-15);
    EXPECT_NEAR(h[i], loadings[i - 1] * loadings[i - 1], 1e-15);
  }
}

TEST(Varimax, VariableWithZeroLoadingsEndsWithFiniteResults) {
  // The second variable loads on nothing, so its communality is 0; dividing the row by the root of
  // that would give NaN.
  TarrayDD a = mat1(4, 2, {0.8, 0.3, 0.0, 0.0, 0.2, 0.9, 0.6, 0.5});
  TarrayDD t(3, 3);
  TarrayD h(5);
  varimax(2, 4, 0, a, t, h);
  EXPECT_EQ(a[2][1], 0.0);
  EXPECT_EQ(a[2][2], 0.0);
  EXPECT_EQ(h[2], 0.0);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_TRUE(std::isfinite(a[i][j])) << i << j;
  EXPECT_NEAR(t[1][1] * t[1][1] + t[2][1] * t[2][1], 1.0, 1e-12);
}

}  // namespace
}  // namespace vemra
