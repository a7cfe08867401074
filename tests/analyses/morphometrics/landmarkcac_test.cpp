#include <gtest/gtest.h>

#include <cmath>

#include <analyses/morphometrics/landmarkcac.h>

namespace vemra {
namespace {

// Ten specimens in two groups of five: size and three 3D landmarks.
const double cacsizes[10] = {10.2, 11.5, 12.1, 13.8, 14.0, 15.6, 16.2, 17.9, 18.5, 20.1};
const double cacshapes[10][9] = {
    {1.154, -0.393, 0.4, -0.058, 0.825, -0.401, 0.479, 0.319, -0.628},
    {0.494, 0.055, 0.385, 0.266, 0.471, -0.368, 0.52, 0.059, -0.732},
    {0.609, -0.043, 0.51, 0.147, 0.566, -0.301, 0.608, 0.126, -0.742},
    {0.705, -0.46, -0.016, 0.115, 0.394, -0.053, 0.666, 0.089, -0.866},
    {0.598, -0.149, 0.519, 0.048, 0.582, -0.251, 0.592, -0.064, -0.951},
    {0.635, -0.455, 0.312, 0.025, 0.607, -0.316, 0.771, 0.01, -0.886},
    {0.986, -0.736, 0.429, 0.339, 0.966, -0.732, 0.711, 0.101, -0.905},
    {0.842, -0.638, 0.406, -0.077, 0.839, -0.369, 0.808, 0.176, -0.926},
    {0.906, -0.585, 0.095, 0.118, 0.749, -0.405, 0.836, 0.28, -1.232},
    {1.338, -0.402, 0.245, 0.213, 0.936, -0.63, 0.74, 0.785, -0.783},
};

struct Tcacinput {
  TarrayDD Y;
  TarrayD size;
  TarrayI groups;
};

Tcacinput cacinput(int rows, int columns, bool grouped) {
  Tcacinput in;
  in.Y.setlength(rows + 1, columns + 1);
  in.size.setlength(rows + 1);
  if (grouped) in.groups.setlength(rows + 1);
  for (int i = 1; i <= rows; ++i) {
    in.size[i] = cacsizes[i - 1];
    for (int j = 1; j <= columns; ++j) in.Y[i][j] = cacshapes[i - 1][j - 1];
    if (grouped) in.groups[i] = i <= 5 ? 1 : 2;
  }
  return in;
}

Tlandmarkcacoptions cac3d() {
  Tlandmarkcacoptions o;
  o.reserved = 5;
  return o;
}

// R, the steps transcribed: X = Y less its group means, column-centred;
// a = colSums(X * log(size)) / sum(log(size)^2), normalised;
// R = scale(X - (X %*% a) %*% t(a), scale = FALSE); sv = svd(R);
// d = sv$d^2 / 9, columns of sv$v with a negative sum negated; R² from
// fitted(lm(X ~ log(size))); scores from Y less its column means.
TEST(LandmarkCac, MatchesTheTranscribedComputationOn3dLandmarks) {
  const double a[9] = {0.00418865061354367, 0.105855452978413, -0.488659981528201,
                       0.117656894278664,   -0.267074169153524, 0.358855312974322,
                       0.302273496959868,   0.40589888960104,   -0.529071292870518};
  const double d[4] = {0.124900143034938, 0.0454560176354068, 0.0221177968629453, 0.0165661488892687};
  const double v1[9] = {0.671574958269921,  -0.0739861027189881, -0.0572696299058865,
                        0.0408218328955954, 0.306610936700801,   -0.234993184750791,
                        -0.061426416985346, 0.599183224795551,   0.162914377863898};
  const double cac[3] = {-0.227775889661755, -0.0693970249170364, -0.0966155664344113};
  const double rsc1[3] = {0.383250269881999, -0.370593921817442, -0.251634562206526};
  const Tcacinput in = cacinput(10, 9, true);
  Tlandmarkcac r;
  ASSERT_TRUE(landmarkcac(in.Y, in.size, in.groups, 10, 9, cac3d(), r));
  EXPECT_EQ(r.numcomp, 4);  // N - 5
  EXPECT_EQ(r.offered(), 3);
  for (int j = 1; j <= 9; ++j) {
    EXPECT_NEAR(r.a[j], a[j - 1], 1e-12);
    EXPECT_NEAR(r.V[j][1], v1[j - 1], 1e-10);
  }
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(r.eigenvalue(k), d[k - 1], 1e-13);
  EXPECT_NEAR(r.R2, 0.016122024005985, 1e-13);
  EXPECT_NEAR(r.sizevec[1], std::log(10.2), 1e-15);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(r.cacscore(i), cac[i - 1], 1e-12);
    EXPECT_NEAR(r.rscscore(i, 1, false), rsc1[i - 1], 1e-10);
    EXPECT_NEAR(r.rscscore(i, 1, true), rsc1[i - 1] / std::sqrt(d[0]), 1e-9);
  }
  EXPECT_NEAR(r.loading(2, 1, true), v1[1] * std::sqrt(d[0]), 1e-10);
  for (int k = 1; k <= 9; ++k) {
    double sum = 0;
    for (int j = 1; j <= 9; ++j) sum += r.V[j][k];
    EXPECT_GE(sum, 0);
  }
}

// Sizes and shapes in other units, with the sizes' logarithms or the sizes
// themselves: the CAC, the RSCs offered, their eigenvalues' shares, R² and
// the scaled scores are those at unit 1 (a logarithm of the sizes in
// another unit is shifted by a constant, which the centred shapes do not
// see), the eigenvalues follow the unit squared. Near 1E-298 the products
// of the shape variables underflowed ("SVD did not converge"), and below
// about 1E-15 the eigenvalues fell under the 1e-30 that ends the RSCs
// offered, taken in the data's unit.
TEST(LandmarkCac, FollowsTheUnitOfTheData) {
  for (const bool logsizes : {true, false}) {
    Tlandmarkcacoptions options = cac3d();
    options.logsizes = logsizes;
    Tcacinput in = cacinput(10, 9, true);
    Tlandmarkcac own;
    ASSERT_TRUE(landmarkcac(in.Y, in.size, in.groups, 10, 9, options, own));
    for (const double factor : {0x1p-40, 1e-20, 1e-150, 1e-298, 1e100}) {
      SCOPED_TRACE(factor);
      for (int i = 1; i <= 10; ++i) {
        in.size[i] = cacsizes[i - 1] * factor;
        for (int j = 1; j <= 9; ++j) in.Y[i][j] = cacshapes[i - 1][j - 1] * factor;
      }
      Tlandmarkcac r;
      ASSERT_TRUE(landmarkcac(in.Y, in.size, in.groups, 10, 9, options, r)) << r.refusal.toStdString();
      EXPECT_EQ(r.offered(), 3);
      EXPECT_NEAR(r.R2, own.R2, 1e-12);
      for (int j = 1; j <= 9; ++j) {
        EXPECT_NEAR(r.a[j], own.a[j], 1e-12);
        EXPECT_NEAR(r.V[j][2], own.V[j][2], 1e-10);
      }
      for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(r.d[k] / r.totalvariance, own.d[k] / own.totalvariance, 1e-12);
        if (factor > 1e-150) {
          EXPECT_NEAR(r.eigenvalue(k) / factor / factor, own.eigenvalue(k), 1e-12 * own.eigenvalue(k));
        }
        EXPECT_NEAR(r.rscscore(k, 1, true), own.rscscore(k, 1, true), 1e-9);
        EXPECT_NEAR(r.loading(k, 1, true) / factor, own.loading(k, 1, true), 1e-10);
      }
    }
  }
}

// Configurations centred on their centroids (as a Procrustes fit leaves
// them): every row's coordinates sum to zero, so do the RSCs' elements, and
// the sum leaves their signs to rounding. A unit of the data, which changes
// nothing else, must not turn an RSC over.
TEST(LandmarkCac, SignsOfCentredConfigurationsDoNotDependOnTheUnit) {
  const auto rscs = [](double factor) {
    Tcacinput in = cacinput(10, 9, true);
    for (int i = 1; i <= 10; ++i) {
      in.size[i] *= factor;
      for (int axis = 1; axis <= 3; ++axis) {
        const double centroid = (in.Y[i][axis] + in.Y[i][axis + 3] + in.Y[i][axis + 6]) / 3;
        for (int j = axis; j <= 9; j += 3) in.Y[i][j] = (in.Y[i][j] - centroid) * factor;
      }
    }
    Tlandmarkcac r;
    EXPECT_TRUE(landmarkcac(in.Y, in.size, in.groups, 10, 9, cac3d(), r)) << r.refusal.toStdString();
    return r;
  };
  const Tlandmarkcac own = rscs(1);
  ASSERT_EQ(own.offered(), 3);
  for (const double factor : {3.0, 7.0, 1e-3, 1e-6}) {
    const Tlandmarkcac r = rscs(factor);
    for (int k = 1; k <= own.offered(); ++k) {
      double agreement = 0;
      for (int j = 1; j <= 9; ++j) agreement += r.V[j][k] * own.V[j][k];
      EXPECT_NEAR(agreement, 1, 1e-9) << "RSC " << k << " times " << factor;
    }
  }
}

TEST(LandmarkCac, OneGroupEqualsOverallCentringAndFewColumnsLeaveNoVariance) {
  const Tcacinput grouped = cacinput(10, 9, false);
  Tcacinput single = cacinput(10, 9, true);
  for (int i = 1; i <= 10; ++i) single.groups[i] = 1;
  Tlandmarkcac none, one;
  ASSERT_TRUE(landmarkcac(grouped.Y, grouped.size, grouped.groups, 10, 9, cac3d(), none));
  ASSERT_TRUE(landmarkcac(single.Y, single.size, single.groups, 10, 9, cac3d(), one));
  for (int j = 1; j <= 9; ++j) EXPECT_NEAR(none.a[j], one.a[j], 1e-14);

  // Two landmarks (N = 6) and ten specimens: numcomp = 1, no RSC to show.
  Tlandmarkcac kept;
  kept.M = 99;
  const Tcacinput two = cacinput(10, 6, true);
  EXPECT_FALSE(landmarkcac(two.Y, two.size, two.groups, 10, 6, cac3d(), kept));
  EXPECT_EQ(kept.refusal, "Total variance is zero");
  EXPECT_EQ(kept.M, 99);

  // Fewer specimens than variables: numcomp = M - 1.
  const Tcacinput few = cacinput(6, 9, false);
  Tlandmarkcac r;
  ASSERT_TRUE(landmarkcac(few.Y, few.size, few.groups, 6, 9, cac3d(), r));
  EXPECT_EQ(r.numcomp, 5);
}

// Specimens of one shape (differing in size only, after alignment) have no
// shape variance: the rounding of their coordinates' means, near 1E-16,
// was brought up by the unit of the decomposition into components of noise.
TEST(LandmarkCac, OneShapeHasNoVariance) {
  for (const bool grouped : {false, true}) {
    Tcacinput same = cacinput(10, 9, grouped);
    for (int i = 1; i <= 10; ++i)
      for (int j = 1; j <= 9; ++j) same.Y[i][j] = cacshapes[0][j - 1];
    Tlandmarkcac r;
    EXPECT_FALSE(landmarkcac(same.Y, same.size, same.groups, 10, 9, cac3d(), r)) << grouped;
    EXPECT_EQ(r.refusal, "Total variance is zero") << grouped;
  }
}

// A coordinate constant across the specimens (0.7, or 0.3 beside 0.1 + 0.2)
// takes no part in the CAC and the RSCs: its loadings are exactly 0, as for
// 0.5 throughout, not the 1E-16 residues of its rounded mean.
TEST(LandmarkCac, ACoordinateWithoutSpreadHasNoLoadings) {
  for (const bool grouped : {false, true})
    for (const double value : {0.5, 0.7, 0.3}) {
      Tcacinput in = cacinput(10, 9, grouped);
      for (int i = 1; i <= 10; ++i) in.Y[i][4] = value == 0.3 && i % 2 ? 0.1 + 0.2 : value;
      Tlandmarkcac r;
      ASSERT_TRUE(landmarkcac(in.Y, in.size, in.groups, 10, 9, cac3d(), r));
      EXPECT_EQ(r.a[4], 0.0) << value << ' ' << grouped;
      for (int k = 1; k < r.numcomp; ++k) EXPECT_EQ(r.loading(4, k, false), 0.0) << value << ' ' << k;
    }
}

// Rows of no group (5 and 10) are centred on the overall means. numpy: X[g == k]
// -= Y[g == k].mean(0) for k = 1, 2; X[g == 0] -= Y.mean(0); X -= X.mean(0);
// a = X.T @ log(size) / (log(size) @ log(size)), normalised.
TEST(LandmarkCac, RowsOfNoGroupAreCentredOnTheOverallMeans) {
  const double a[9] = {0.45176503618892944, -0.14158369041913196, -0.4166531984408751,
                       0.15795143445562354, 0.09268521442179097,  -0.06883609331597336,
                       0.23695971401384983, 0.7002760003823942,   -0.13209287556264032};
  Tcacinput in = cacinput(10, 9, true);
  for (int i = 1; i <= 10; ++i) in.groups[i] = i == 5 || i == 10 ? missinggroup : i < 5 ? 1 : 2;
  Tlandmarkcac r;
  ASSERT_TRUE(landmarkcac(in.Y, in.size, in.groups, 10, 9, cac3d(), r));
  for (int j = 1; j <= 9; ++j) EXPECT_NEAR(r.a[j], a[j - 1], 1e-12);
}

}  // namespace
}  // namespace vemra
