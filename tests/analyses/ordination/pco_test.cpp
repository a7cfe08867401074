#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <vector>

#include <analyses/ordination/pco.h>
#include <kit/distancechoice.h>

#include "../../support/scripteddialogs.h"
#include "pcatesting.h"

namespace vemra {
namespace {

// Six rows of three columns, the data of every test below.
TmyarrayP pcosix() {
  return test::pcarecord({{1, 5, 2}, {3, 1, 4}, {6, 2, 2}, {2, 2, 7}, {5, 5, 1}, {0, 3, 3}}, {"a", "b", "c"});
}

Tpcoresult pcoof(Tdistanceitem item, double c) {
  const TmyarrayP data = pcosix();
  TarrayDD d;
  std::int32_t err = 0;
  EXPECT_TRUE(buildchosen(item, Tdistanceform::distance, *data, d, err, nullptr));
  Tpcoresult r = principalcoordinates(d, 6, 3, c);
  EXPECT_GT(r.S, 0);
  return r;
}

// R: x <- matrix(c(1,5,2, 3,1,4, 6,2,2, 2,2,7, 5,5,1, 0,3,3), ncol = 3, byrow = TRUE)
// r <- cmdscale(dist(x)^(c/2), k = 5, eig = TRUE); r$eig (vegan::vegdist(x, "bray") for Bray-Curtis).
// The zeros are exact (the centring's axis of equal coordinates, and the
// rank of 6 points in 3 dimensions under c = 2); R prints their rounding.
TEST(PrincipalCoordinates, EigenvaluesAgreeWithCmdscale) {
  struct Tcase {
    Tdistanceitem item;
    double c;
    std::vector<double> eig;
  };
  const Tcase cases[] = {
      {Tdistanceitem::euclidean, 2, {35.57605957, 23.61732858, 4.473278515, 0, 0, 0}},
      {Tdistanceitem::euclidean, 1, {4.643198026, 3.753931200, 1.732234393, 1.084089516, 0.9471271161, 0}},
      {Tdistanceitem::euclidean, 4, {1811.565937, 834.0793426, 0, -67.37482558, -196.8411817, -326.7626054}},
      {Tdistanceitem::braycurtis, 2, {0.2194579389, 0.1797783497, 0.04113570148, 0.01955632068, 0, -0.01844228114}},
  };
  for (const Tcase& t : cases) {
    const Tpcoresult r = pcoof(t.item, t.c);
    double S = 0;
    for (std::int32_t k = 1; k <= 6; ++k) {
      if (t.eig[k - 1] == 0)
        EXPECT_EQ(pcoeigenvalue(r, k), 0.0) << t.c << " " << k;
      else
        EXPECT_NEAR(pcoeigenvalue(r, k), t.eig[k - 1], 1e-8 * std::max(1.0, std::fabs(t.eig[0]))) << t.c << " " << k;
      S += std::fabs(r.d[k]);
    }
    EXPECT_NEAR(r.S, S, 1e-9 * S);
    EXPECT_EQ(r.K, 3);  // min(M, N) axes in the summary
  }
}

// Distances in another unit: the same axes and percentages, the scores in
// that unit and the eigenvalues in its c-th power (0 where that underflows);
// distances near 1E-300 are no "Degenerate input matrix". The floor of the
// scaled scores was 1e-6 in the distances' own unit, so that at 1E-4 every
// scaled score read 0.
TEST(PrincipalCoordinates, TheSameAxesInEveryUnit) {
  const TmyarrayP data = pcosix();
  TarrayDD d;
  std::int32_t err = 0;
  ASSERT_TRUE(buildchosen(Tdistanceitem::euclidean, Tdistanceform::distance, *data, d, err, nullptr));
  for (double c : {1.0, 2.0, 4.0}) {
    const Tpcoresult own = principalcoordinates(d, 6, 3, c);
    ASSERT_GT(own.S, 0);
    for (double unit : {1e-4, 1e-6, 0x1p-20, 0x1p-40, 0x1p40, 1e-150, 1e-298, 1e-300, 1e100}) {
      SCOPED_TRACE(testing::Message() << c << ' ' << unit);
      TarrayDD du = d;
      for (std::int32_t i = 1; i <= 6; ++i)
        for (std::int32_t j = 1; j <= 6; ++j) du[i][j] *= unit;
      test::TdialogScope scope;
      const Tpcoresult r = principalcoordinates(du, 6, 3, c);
      ASSERT_GT(r.S, 0);
      EXPECT_TRUE(scope.dialogs.errors().isEmpty());
      EXPECT_EQ(r.axes, own.axes);
      const double scoreunit = std::pow(unit, c / 2);
      for (std::int32_t k = 1; k <= own.axes; ++k) {
        EXPECT_NEAR(r.d[k] / r.S, own.d[k] / own.S, 1e-12);
        const double eigenvalue = pcoeigenvalue(own, k) * std::pow(unit, c);
        if (std::isfinite(eigenvalue)) {
          EXPECT_NEAR(pcoeigenvalue(r, k), eigenvalue, 1e-9 * std::fabs(eigenvalue));
        }
        for (std::int32_t i = 1; i <= 6; ++i)
          EXPECT_NEAR(std::fabs(pcoscore(r, i, k, true)), std::fabs(pcoscore(own, i, k, true)) * scoreunit,
                      1e-9 * std::fabs(pcoscore(own, 1, 1, true)) * scoreunit);
      }
    }
  }
}

// R: r$points[, k] / sqrt(r$eig[k]) of the Euclidean case with c = 2, up to sign.
TEST(PrincipalCoordinates, ScoresAreUnitEigenvectorsOrScaledByTheRootOfTheEigenvalue) {
  const Tpcoresult r = pcoof(Tdistanceitem::euclidean, 2);
  const double axis1[] = {-0.04051886112, 0.18090755737, -0.42913578838, 0.59291016363, -0.59007303312, 0.28590996162};
  const double axis2[] = {0.6034562682, -0.3352323069, -0.4870056557, -0.3094426902, 0.1043936189, 0.4238307657};
  const double s1 = r.v[4][1] > 0 ? 1 : -1, s2 = r.v[1][2] > 0 ? 1 : -1;
  for (std::int32_t i = 1; i <= 6; ++i) {
    EXPECT_NEAR(s1 * pcoscore(r, i, 1, false), axis1[i - 1], 1e-8);
    EXPECT_NEAR(s2 * pcoscore(r, i, 2, false), axis2[i - 1], 1e-8);
    EXPECT_NEAR(s1 * pcoscore(r, i, 1, true), axis1[i - 1] * std::sqrt(35.57605957), 1e-7);
    EXPECT_EQ(pcoscore(r, i, 4, true), 0.0);  // eigenvalue below 1e-6
  }
  EXPECT_EQ(pcoaxisnames(r), (QStringList{"Coord 1", "Coord 2", "Coord 3"}));
}

TEST(PrincipalCoordinates, TwoRowsAndTheAxisListEndingAtTheFirstTinyEigenvalue) {
  TarrayDD d(3, 3);
  d[1][2] = d[2][1] = 3;
  const Tpcoresult r = principalcoordinates(d, 2, 5, 2);
  ASSERT_GT(r.S, 0);
  EXPECT_NEAR(pcoeigenvalue(r, 1), 4.5, 1e-12);  // half the squared distance
  EXPECT_EQ(r.d[2], 0.0);
  EXPECT_EQ(r.K, 2);
  EXPECT_EQ(r.axes, 1);
}

// Three points breaking the triangle inequality: one positive and one
// negative eigenvalue; the list stops before the negative one and the sum
// is of absolute values.
TEST(PrincipalCoordinates, NegativeEigenvaluesStayInTheSumAndEndTheAxisList) {
  TarrayDD d(4, 4);
  d[1][2] = d[2][1] = 1;
  d[1][3] = d[3][1] = 1;
  d[2][3] = d[3][2] = 3;
  const Tpcoresult r = principalcoordinates(d, 3, 3, 2);
  ASSERT_GT(r.S, 0);
  // By hand: eigenvectors (0, 1, -1), (1, 1, 1) and (2, -1, -1).
  EXPECT_NEAR(pcoeigenvalue(r, 1), 4.5, 1e-12);
  EXPECT_EQ(r.d[2], 0.0);
  EXPECT_NEAR(pcoeigenvalue(r, 3), -5.0 / 6, 1e-12);
  EXPECT_NEAR(std::ldexp(r.S, -r.unitexponent), 4.5 + 5.0 / 6, 1e-12);
  EXPECT_EQ(r.axes, 1);
}

TEST(PrincipalCoordinates, IdenticalRowsGiveNoResult) {
  test::TdialogScope scope;
  TarrayDD d(4, 4);
  const Tpcoresult r = principalcoordinates(d, 3, 3, 2);
  EXPECT_EQ(r.S, 0);
  EXPECT_EQ(r.refusal, "Degenerate input matrix for eigenanalysis - aborting");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// The sign of an axis is the decomposition's, which the rounding of the
// data's unit turns (points on a line, times 0.1 as typed, came out
// mirrored): each axis is signed by the components' rule, so that the
// coordinates are the same in any unit.
TEST(PrincipalCoordinates, SignsDoNotDependOnTheUnit) {
  std::vector<std::vector<double>> line, six{{1, 5, 2}, {3, 1, 4}, {6, 2, 2}, {2, 2, 7}, {5, 5, 1}, {0, 3, 3}};
  for (int r = 3; r < 23; ++r) line.push_back({0.5, ((r * 7 + 65) % 17) + 2.5});
  for (const auto& rows : {line, six}) {
    const auto M = static_cast<std::int32_t>(rows.size()), N = static_cast<std::int32_t>(rows[0].size());
    const auto run = [&](double unit) {
      std::vector<std::vector<double>> typed = rows;
      for (auto& row : typed)
        for (double& v : row) v = QString::number(v * unit, 'g', 12).toDouble();
      TarrayDD d;
      std::int32_t err = 0;
      const QStringList names = QStringList{"a", "b", "c"}.mid(0, N);
      EXPECT_TRUE(buildchosen(Tdistanceitem::euclidean, Tdistanceform::distance, *test::pcarecord(typed, names), d, err,
                              nullptr));
      return principalcoordinates(d, M, N, 2);
    };
    const Tpcoresult own = run(1);
    for (const double unit : {0.1, 0.7, 1.4}) {
      const Tpcoresult r = run(unit);
      ASSERT_EQ(r.axes, own.axes);
      for (std::int32_t k = 1; k <= own.axes; ++k)
        for (std::int32_t i = 1; i <= M; ++i)
          EXPECT_NEAR(pcoscore(r, i, k, false), pcoscore(own, i, k, false), 1e-9) << M << " rows, times " << unit;
    }
  }
}

// Points on a line (a second column of zeros): the point at the mean has
// the score 0 exactly, not the rounding of the decomposition.
TEST(PrincipalCoordinates, APointAtTheCentreScoresZero) {
  const TmyarrayP data = test::pcarecord({{0, 1.5}, {0, 8.5}, {0, 15.5}, {0, 5.5}, {0, 11.5}}, {"zeros", "b"});
  TarrayDD d;
  std::int32_t err = 0;
  ASSERT_TRUE(buildchosen(Tdistanceitem::euclidean, Tdistanceform::distance, *data, d, err, nullptr));
  const Tpcoresult r = principalcoordinates(d, 5, 2, 2);
  ASSERT_GT(r.S, 0);
  ASSERT_EQ(r.axes, 1);
  EXPECT_EQ(pcoscore(r, 2, 1, false), 0.0);
  EXPECT_EQ(pcoscore(r, 2, 1, true), 0.0);
  EXPECT_NEAR(std::fabs(pcoscore(r, 1, 1, true)), 7.0, 1e-12);
}

}  // namespace
}  // namespace vemra
