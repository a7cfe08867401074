#include <gtest/gtest.h>

#include <analyses/spatial/circone.h>
#include <analyses/spatial/circulartables.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>

#include <cmath>
#include <vector>

namespace vemra {
namespace {

TarrayD circonecolumn(const std::vector<double>& v) {
  TarrayD a;
  a.setlength(static_cast<std::ptrdiff_t>(v.size()) + 1);
  for (std::size_t i = 0; i < v.size(); ++i) a[static_cast<std::ptrdiff_t>(i) + 1] = v[i];
  return a;
}

Tcircone circonerun(const std::vector<double>& v, bool axial = false, bool geographic = false, bool parallel = true) {
  seedrandom(1);
  setruntimeseed(12345);
  Tcirconeoptions o;
  o.axial = axial;
  o.geographic = geographic;
  o.parallel = parallel;
  return circone(circonecolumn(v), static_cast<std::int32_t>(v.size()), o);
}

const std::vector<double> circonedirections = {12, 35, 47, 61, 80, 95, 102, 130, 151, 170, 200, 260, 330, 355, 20, 44, 75, 88};
const std::vector<double> circoneaxes = {10, 190, 25, 200, 40, 170, 355, 15, 60, 80};

// Reference values from base R (no circular package): mean = atan2(S, C),
// kappa = uniroot(besselI(k, 1) / besselI(k, 0) - rbar), Rayleigh's series,
// chisq.test on the four sector counts, Rao's U by sort/diff, Watson's U^2
// with the von Mises cdf by integrate() from 0.
TEST(Circone, DirectionsAgainstReference) {
  const Tcircone r = circonerun(circonedirections);
  ASSERT_EQ(r.n, 18);
  EXPECT_NEAR(r.theta, 68.8396183679, 1e-8);
  EXPECT_NEAR(r.rbar, 0.4681861687, 1e-9);
  EXPECT_NEAR(r.kappa, 1.0627582416, 1e-4);  // n > 15: no correction
  EXPECT_NEAR(r.rayleighp, 0.0171690403, 1e-9);
  EXPECT_EQ(r.chidf, 3);
  EXPECT_NEAR(r.chi2, 7.333333333, 1e-8);
  EXPECT_NEAR(r.chip, 0.06199908, 1e-6);
  EXPECT_DOUBLE_EQ(r.raou, 114.0);
  // The left Riemann sum of 1000 steps differs from the exact integral by
  // less than 1e-3 in each z.
  EXPECT_NEAR(r.watsonu2, 0.0118845264, 5e-4);
  EXPECT_EQ(r.watsonp, QStringLiteral("&gt;0.5"));
  EXPECT_LT(r.conflow, r.theta);
  EXPECT_NEAR(r.confhigh - r.theta, r.theta - r.conflow, 1e-12);
  EXPECT_LT(r.bconflow, r.theta);
  EXPECT_GT(r.bconfhigh, r.theta);
}

// Rayleigh's p where the series fails for concentrated samples. References
// from R: circular::rayleigh.test(circular(x, units = "degrees"))$p.value for
// the series (it clamps the series into [0, 1]: the first two samples give 0
// there), and Zar's exp(sqrt(1 + 4n + 4(n^2 - R^2)) - (1 + 2n)) with
// R = sqrt(sum(cos(x))^2 + sum(sin(x))^2) computed in R for the others.
TEST(Circone, RayleighPAgainstReference) {
  struct Case {
    std::vector<double> angles;
    double p;
  };
  const Case cases[] = {
      {{10, 20, 30, 355, 45, 60, 15, 340, 25, 5}, 1.421735816e-05},  // Zar
      {{0, 5, 10, 15, 20, 25, 30, 35}, 2.932962521e-05},  // Zar
      {{0, 30, 60, 100, 150, 200, 250, 300, 10, 20, 45, 80, 120, 170, 90, 70, 50, 40, 25, 15},
       0.007680197153},  // series
      {{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 5, 15, 25, 35, 45, 55, 65, 75, 85, 95, 105, 115, 2, 12, 22,
        32, 42, 52},
       5.293817562e-12},  // Zar; the series gives 1.710272802e-09
  };
  for (const Case& c : cases) EXPECT_NEAR(circonerun(c.angles).rayleighp / c.p, 1, 1e-8) << c.angles.size();
}

TEST(Circone, RayleighPIsAProbabilityFallingWithR) {
  for (std::int32_t n = 5; n <= 30; ++n) {
    double previous = 1;
    for (int k = 0; k <= 1000; ++k) {
      const double p = circular::rayleigh(k / 1000.0, n);
      ASSERT_GT(p, 0) << n << " " << k;
      ASSERT_LE(p, previous) << n << " " << k;
      previous = p;
    }
  }
}

TEST(Circone, AxesUseDoubledAnglesAndTheSmallSampleCorrection) {
  const Tcircone r = circonerun(circoneaxes, true);
  EXPECT_NEAR(r.theta, 20.7904889035, 1e-8);
  EXPECT_NEAR(r.rbar, 0.6433930183, 1e-9);
  const double k = 1.7074528520;  // uncorrected; below 2: kappa - 2 / (n kappa)
  EXPECT_NEAR(r.kappa, k - 2 / (10 * k), 2e-4);
  EXPECT_DOUBLE_EQ(r.raou, 152.0);
  ASSERT_EQ(r.vecd.length(), 21);
  for (std::int32_t i = 1; i <= 10; ++i) {
    EXPECT_GE(r.vec[i], 0);
    EXPECT_LE(r.vec[i], 180);
    EXPECT_DOUBLE_EQ(r.vecd[i], r.vec[i]);
    EXPECT_NEAR(std::fmod(r.vecd[i + 10] + 180, 360), r.vec[i], 1e-12);
  }
}

TEST(Circone, KappaCorrectionAboveTwoUsesNCubedPlusOne) {
  // Ten values within a few degrees: kappa well above 2, corrected by
  // (n - 1)^3 kappa / (n^3 + 1).
  const std::vector<double> v = {40, 42, 45, 47, 50, 41, 44, 46, 48, 43};
  const Tcircone r = circonerun(v);
  const double raw = circular::rtbis(0.0001, 10000, 0.0001, r.rbar, 10);
  EXPECT_GT(raw, 2);
  EXPECT_DOUBLE_EQ(r.kappa, 729.0 * raw / 1001.0);
}

TEST(Circone, EdgeCases) {
  {  // one value
    const Tcircone r = circonerun({33});
    EXPECT_DOUBLE_EQ(r.rbar, 1);
    EXPECT_EQ(r.kappa, 0);
    EXPECT_EQ(r.conflow, r.confhigh);  // rho2 = 1, not 1 less its rounding
    EXPECT_EQ(r.raou, 0);
    EXPECT_EQ(r.raop, 1);
    EXPECT_EQ(r.raomcp, 1);
  }
  {  // identical values, n > 15
    const Tcircone r = circonerun(std::vector<double>(20, 123));
    EXPECT_EQ(r.kappa, 10000);
    EXPECT_EQ(r.conflow, r.confhigh);
  }
  {  // 10 and 190 are the same axis
    const Tcircone r = circonerun({10, 190}, true);
    EXPECT_DOUBLE_EQ(r.vec[1], 10);
    EXPECT_DOUBLE_EQ(r.vec[2], 10);
    EXPECT_NEAR(r.theta, 10, 1e-12);
    EXPECT_NEAR(r.rbar, 1, 1e-12);
    EXPECT_EQ(r.conflow, r.confhigh);
  }
  {  // one direction in decimals, 0.3 beside 0.1 + 0.2: no interval either
    const Tcircone r = circonerun({0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2, 0.3});
    EXPECT_EQ(r.conflow, r.confhigh);
  }
  {  // a bearing of 0 is plotted at 90; the mean stays a bearing
    const Tcircone r = circonerun({0, 0, 0}, false, true);
    EXPECT_DOUBLE_EQ(r.vec[1], 90);
    EXPECT_NEAR(r.theta, 0, 1e-12);
  }
  for (const auto& [n, df] : {std::pair{39, 3}, std::pair{40, 7}}) {
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i) v[i] = 9.0 * i;
    EXPECT_EQ(circonerun(v).chidf, df) << n;
  }
}

// Angles of many turns (a column of 1E140) are reduced like any other, and
// the computation ends.
TEST(Circone, AnglesOfManyTurnsAreReduced) {
  for (const bool axial : {false, true}) {
    const Tcircone r = circonerun({1e140, 2.5e140, -3e139, 7e140}, axial);
    const double top = axial ? 180 : 360;
    for (std::int32_t i = 1; i <= r.n; ++i) {
      EXPECT_GE(r.vec[i], 0);
      EXPECT_LE(r.vec[i], top);
    }
    EXPECT_TRUE(std::isfinite(r.raou));
  }
}

TEST(Circone, MissingValuesAreSkippedAndPositionsKept) {
  const Tcircone r = circonerun({10, missingvalue, 30, missingvalue, 50});
  ASSERT_EQ(r.n, 3);
  EXPECT_EQ(r.origrow[1], 1);
  EXPECT_EQ(r.origrow[2], 3);
  EXPECT_EQ(r.origrow[3], 5);
}

TEST(Circone, RaoTableLookup) {
  // Row n = 4 for small samples, n = 1000 from 1000 on, n = 30 for 32.
  struct Tcase {
    double u;
    std::int32_t n;
    int row, column;  // expected cell of raotable (no interpolation)
  };
  const Tcase cases[] = {{50, 10, 7, 2}, {44, 10, 7, 1}, {230, 10, 7, 36}, {220, 3, 1, 36},
                         {150, 1200, 43, 22}, {150, 32, 27, 22}, {100, 4, 1, 12}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(circular::raotablep(c.u, c.n), raotable[c.row][c.column]) << c.u << " " << c.n;
  }
  // Between columns: f = fmod(U, 5) / 5 of the way.
  EXPECT_NEAR(circular::raotablep(152, 30), 0.6 * raotable[27][22] + 0.4 * raotable[27][23], 1e-15);
}

// The published row n = 10 (Russell and Levitin 1995), and the shape every
// row must have: sizes ascending, p never increasing with U.
TEST(Circone, RaoTableRows) {
  const double n10[] = {1,     0.999, 0.998, 0.996, 0.992, 0.985, 0.974, 0.958, 0.936, 0.907, 0.869, 0.822,
                        0.768, 0.706, 0.638, 0.567, 0.495, 0.423, 0.355, 0.292, 0.235, 0.185, 0.143, 0.108,
                        0.079, 0.057, 0.04,  0.028, 0.019, 0.012, 0.008, 0.005, 0.003, 0.002, 0.001, 0.001};
  EXPECT_EQ(raotable[7][0], 10);
  for (int c = 1; c <= raotablecolumns; ++c) EXPECT_EQ(raotable[7][c], n10[c - 1]) << c;
  EXPECT_EQ(raotable[43][0], 1000);
  for (int row = 1; row <= raotablerows; ++row) {
    if (row > 1) {
      EXPECT_GT(raotable[row][0], raotable[row - 1][0]);
    }
    for (int c = 2; c <= raotablecolumns; ++c) EXPECT_LE(raotable[row][c], raotable[row][c - 1]) << row << " " << c;
  }
}

TEST(Circone, WatsonRangeInterpolatesOverKappa) {
  // kappa 0.75: halfway between the rows 0.5 and 1; the 0.05 value is 0.0725.
  EXPECT_EQ(circular::watsonrange(0.0726, 0.75), QStringLiteral("0.025&lt;p&lt;0.05"));
  EXPECT_EQ(circular::watsonrange(0.0724, 0.75), QStringLiteral("0.05&lt;p&lt;0.1"));
  EXPECT_EQ(circular::watsonrange(0.2, 10000), QStringLiteral("&lt;0.005"));
  EXPECT_EQ(circular::watsonrange(0.01, 0), QStringLiteral("&gt;0.5"));
}

TEST(Circone, RandomResultsArePinnedAndThreadIndependent) {
  const std::vector<double>& v = circonedirections;
  const Tcircone a = circonerun(v, false, false, false);
  const std::uint32_t after = runtimeseed();
  const Trandomposition stream = randomposition();
  const Tcircone b = circonerun(v, false, false, true);
  EXPECT_EQ(a.bconflow, b.bconflow);
  EXPECT_EQ(a.bconfhigh, b.bconfhigh);
  EXPECT_EQ(a.raomcp, b.raomcp);
  EXPECT_EQ(a.watsonu2, b.watsonu2);
  EXPECT_EQ(runtimeseed(), after);
  EXPECT_EQ(randomposition().current, stream.current);
  EXPECT_GE(a.raomcp, 0.001);
  EXPECT_LE(a.raomcp, 1);
  // Pinned with seedrandom(1) and setruntimeseed(12345).
  EXPECT_NEAR(a.bconflow, 32.536511694746, 1e-9);
  EXPECT_NEAR(a.bconfhigh, 111.393523704306, 1e-9);
  EXPECT_DOUBLE_EQ(a.raomcp, 0.74);
}

}  // namespace
}  // namespace vemra
