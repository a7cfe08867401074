#include <gtest/gtest.h>

#include <analyses/spatial/circtwo.h>

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace vemra {
namespace {

TarrayD circtwocolumn(const std::vector<double>& v) {
  TarrayD a;
  a.setlength(static_cast<std::ptrdiff_t>(v.size()) + 1);
  for (std::size_t i = 0; i < v.size(); ++i) a[static_cast<std::ptrdiff_t>(i) + 1] = v[i];
  return a;
}

Tcirctwo circtworun(const std::vector<double>& a, const std::vector<double>& b, bool axial = false) {
  return circtwo(circtwocolumn(a), static_cast<std::int32_t>(a.size()), circtwocolumn(b),
                 static_cast<std::int32_t>(b.size()), axial);
}

// Reference values from base R by the textbook formulas (the circular
// package is not installed): resultants from sums of sin and cos, kappa by uniroot on
// besselI(k, 1) / besselI(k, 0), corrected by (N/2 - 1)^3 k / ((N/2)^3 + 1);
// F's p by pf(F, 1, N - 2, lower.tail = FALSE); W from order() of the pooled
// tie-free angles, p by pchisq(W, 2, lower.tail = FALSE).
TEST(Circtwo, WatsonWilliamsAndMardiaWatsonWheeler) {
  const Tcirctwo t = circtworun({20, 35, 50, 62, 80, 41, 55}, {100, 120, 95, 140, 160, 110});
  EXPECT_EQ(t.n1, 7);
  EXPECT_EQ(t.n2, 6);
  EXPECT_NEAR(t.r1, 6.6610916202, 1e-9);
  EXPECT_NEAR(t.r2, 5.5367406698, 1e-9);
  EXPECT_NEAR(t.mean1, 48.9661561464, 1e-8);
  EXPECT_NEAR(t.mean2, 120.4814200696, 1e-8);
  EXPECT_NEAR(t.r, 9.9202753017, 1e-9);
  EXPECT_NEAR(t.kappa, 5.0590124007, 2e-4);
  // R / N = 0.763: F = F0 (1 + 3 / (8 kappa)) with F0 = 31.2317817852.
  EXPECT_NEAR(t.f, 33.5468419673, 2e-4);
  EXPECT_NEAR(t.fp, 0.0001207020, 1e-6);
  EXPECT_NEAR(t.w, 10.6518640227, 1e-9);
  EXPECT_NEAR(t.wp, 0.0048638158, 1e-7);
}

TEST(Circtwo, EdgeCases) {
  {  // sizes 2 and 3 are enough; identical angles in each sample give R1 + R2 = N: no F
    const Tcirctwo t = circtworun({30, 30}, {90, 90, 90});
    EXPECT_TRUE(std::isnan(t.f));
    EXPECT_TRUE(std::isnan(t.fp));
    EXPECT_FALSE(std::isnan(t.w));
  }
  // Any angles, or axes, one in each sample (their turns and halves of a
  // turn aside): R1 = n1 and R2 = n2, so no F, where the rounding of the
  // sines and cosines of 30 degrees left an F of 2E15.
  for (const auto& [a, b, axial] : std::vector<std::tuple<std::vector<double>, std::vector<double>, bool>>{
           {{30, 30, 30}, {60, 60, 60}, false},
           {{0.7, 0.7, 0.7, 0.7}, {33.3, 33.3, 33.3}, false},
           {{10, 370, 10}, {47.5, 47.5, -312.5}, false},
           {{10, 190, 10}, {50, 230}, true}}) {
    const Tcirctwo t = circtworun(a, b, axial);
    EXPECT_EQ(t.r1, a.size()) << a[0];
    EXPECT_EQ(t.r2, b.size()) << a[0];
    EXPECT_TRUE(std::isnan(t.f)) << a[0];
    EXPECT_TRUE(std::isnan(t.fp)) << a[0];
  }
  {  // axes: 10 and 190 are the same axis
    const Tcirctwo t = circtworun({10, 190, 10}, {50, 230}, true);
    EXPECT_NEAR(t.mean1, 10, 1e-9);
    EXPECT_NEAR(t.r1, 3, 1e-12);
  }
  {  // uniform samples: kappa 0 with R / N below 0.95 leaves F undefined
    const Tcirctwo t = circtworun({0, 90, 180, 270}, {45, 135, 225, 315});
    EXPECT_EQ(t.kappa, 0);
    EXPECT_TRUE(std::isnan(t.f));
  }
  {  // interleaved symmetrically (scores at 90 and 270 degrees for each sample): W is 0, not 3E-32
    const Tcirctwo t = circtworun({5, 12}, {1.5, 8.5});
    EXPECT_EQ(t.w, 0);
    EXPECT_EQ(t.wp, 1);
  }
}

// Angles of many turns (columns of 1E140) are reduced for the scores, and
// the computation ends.
TEST(Circtwo, AnglesOfManyTurnsEnd) {
  const Tcirctwo t = circtworun({1e140, 2.5e140, 4e140}, {3e140, 7e140, 9.5e140});
  EXPECT_TRUE(std::isfinite(t.w));
  EXPECT_TRUE(std::isfinite(t.wp));
}

// R: s = sin(x - mean), t = sin(y - mean), r = sum(s t) / sqrt(sum(s^2)
// sum(t^2)), T = r sqrt(n mean(s^2) mean(t^2) / mean(s^2 t^2)),
// p = 2 pnorm(-|T|).
TEST(Circcorr, AgainstReference) {
  const std::vector<double> x = {10, 50, 80, 120, 200, 250, 300, 330}, y = {30, 60, 95, 150, 210, 240, 320, 10};
  const Tcirccorr c = circcorr(circtwocolumn(x), circtwocolumn(y), 8, false);
  EXPECT_NEAR(c.mean1, 5.8838096479, 1e-8);
  EXPECT_NEAR(c.mean2, 52.1650012001, 1e-8);
  EXPECT_NEAR(c.r, 0.7973151740, 1e-9);
  EXPECT_NEAR(c.t, 1.9681311996, 1e-8);
  EXPECT_NEAR(c.p, 0.0490529439, 1e-6);
  // One angle (or axis) in a column: no correlation, also where the mean
  // direction comes out a rounding off the angle (7.4999999999999982 for 7.5).
  const std::vector<double> spread = {1, 2, 3, 5};
  for (const auto& [flat, axial] : {std::pair{std::vector<double>{40, 40, 40, 40}, false},
                                    std::pair{std::vector<double>{7.5, 7.5, 7.5, 7.5}, false},
                                    std::pair{std::vector<double>{10, 190, 10, 190}, true}}) {
    const Tcirccorr c = circcorr(circtwocolumn(flat), circtwocolumn(spread), 4, axial);
    EXPECT_TRUE(std::isnan(c.r)) << flat[0];
    const Tcirccorr swapped = circcorr(circtwocolumn(spread), circtwocolumn(flat), 4, axial);
    EXPECT_TRUE(std::isnan(swapped.r)) << flat[0];
  }
}

}  // namespace
}  // namespace vemra
