#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <analyses/timeseries/wwz.h>

namespace vemra {
namespace {

struct Twwzfixture {
  std::int32_t n = 60;
  TarrayD t, x, tau, freq;
  std::int32_t ntau = 0, nfreq = 0;
  double dtstep = 0;
  Twwzfixture() : t(61), x(61) {
    for (std::int32_t i = 1; i <= n; ++i) {
      t[i] = i + 0.4 * std::sin(i * 1.7);
      x[i] = std::sin(2 * std::numbers::pi * t[i] / 8.5) + 0.3 * std::cos(i * 0.9);
    }
    maketau(t, n, tau, ntau, dtstep);
    makefreq(t, n, freq, nfreq);
  }
};

// A NumPy transcription of Foster (1996): per cell, the points with weight
// w = exp(-(2 pi f (t - tau))^2 / 72) > 1e-9, numpy.linalg.lstsq of
// sqrt(w) x on sqrt(w) [1, cos z, sin z], P and V the weighted variances of
// the fit and the data, Z = (Neff - 3) P / (2 (V - P)); fixture t_i = i +
// 0.4 sin(1.7 i), x_i = sin(2 pi t_i / 8.5) + 0.3 cos(0.9 i), i = 1..60.
TEST(Wwz, CellsAgreeWithWeightedLeastSquares) {
  const Twwzfixture f;
  EXPECT_EQ(f.ntau, 401);
  EXPECT_EQ(f.nfreq, 1001);
  const double T = f.t[60] - f.t[1];
  EXPECT_NEAR(f.freq[1001], 100 / T, 1e-12);
  const TarrayDD all = wwt(f.t, f.x, f.n, f.tau, f.ntau, f.freq, f.nfreq, wwzdecay);
  const struct {
    int k, l;
    double z;
  } cells[] = {{1, 1, 0.014340513224505184},  {100, 50, 8.156211091018601},   {201, 65, 255.44325255762314},
               {300, 120, 0.05050185796069182}, {401, 200, 0.0716063493792209}, {201, 1001, 0.0}};
  for (const auto& c : cells) EXPECT_NEAR(all[c.k][c.l], c.z, 1e-9 * c.z) << c.k << " " << c.l;
  // The sinusoid of frequency 1/8.5 peaks near its frequency (numpy: 0.12098).
  std::int32_t peak = 1;
  for (std::int32_t l = 2; l <= f.nfreq; ++l)
    if (all[201][l] > all[201][peak]) peak = l;
  EXPECT_NEAR(f.freq[peak], 0.12098045737019526, 1e-12);
  // Few points under the narrow windows of the highest frequencies: Neff <= 3.
  EXPECT_EQ(all[201][1001], 0.0);

  const TarrayDD one = wwt(f.t, f.x, f.n, f.tau, f.ntau, f.freq, f.nfreq, wwzdecay, {}, false);
  for (std::int32_t k = 1; k <= f.ntau; ++k)
    for (std::int32_t l = 1; l <= f.nfreq; ++l) ASSERT_EQ(one[k][l], all[k][l]);
}

// Z is a ratio of weighted variances: the values in any unit give the
// transform of the values near 1. Near 1E-160 their squares underflowed and
// the cells changed.
TEST(Wwz, TheSameInEveryUnit) {
  const Twwzfixture f;
  const TarrayDD own = wwt(f.t, f.x, f.n, f.tau, f.ntau, f.freq, f.nfreq, wwzdecay);
  for (const double unit : {1e-17, 1e-160, 1e-300, 1e300}) {
    TarrayD x(f.n + 1);
    for (std::int32_t i = 1; i <= f.n; ++i) x[i] = f.x[i] * unit;
    const TarrayDD all = wwt(f.t, x, f.n, f.tau, f.ntau, f.freq, f.nfreq, wwzdecay);
    for (std::int32_t k = 1; k <= f.ntau; k += 50)
      for (std::int32_t l = 1; l <= f.nfreq; l += 100)
        ASSERT_NEAR(all[k][l], own[k][l], 1e-9 * own[k][l]) << unit << " " << k << " " << l;
  }
}

TEST(Wwz, SingularFitsAndCone) {
  // A zero pivot borrows a later row; a singular matrix is refused.
  double m[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 2}};
  ASSERT_TRUE(matinv(m));
  EXPECT_EQ(m[0][1], 1.0);
  EXPECT_EQ(m[1][0], 1.0);
  EXPECT_EQ(m[2][2], 0.5);
  double s[3][3] = {{1, 2, 3}, {2, 4, 6}, {1, 1, 1}};
  EXPECT_FALSE(matinv(s));
  // Many points at one time: the sinusoid's columns are constant, the fit
  // singular, and Z is 0.
  TarrayD t(41), x(41);
  for (std::int32_t i = 1; i <= 40; ++i) {
    t[i] = i <= 39 ? 5 : 6;
    x[i] = i % 3;
  }
  std::int32_t start = 1;
  EXPECT_EQ(wwzcell(t, x, 40, 5, 100, wwzdecay, start), 0.0);

  const TarrayD coi = wwzcoi(401, 0.5, wwzdecay);
  EXPECT_DOUBLE_EQ(coi[1], 100000.0);
  EXPECT_DOUBLE_EQ(coi[401], 100000.0);
  const double F = 4 * std::numbers::pi / (6 + std::sqrt(38.0)) / std::sqrt(2.0);
  EXPECT_NEAR(coi[2], 1 / (F * 0.5), 1e-12);
  EXPECT_EQ(coi[400], coi[2]);
}

}  // namespace
}  // namespace vemra
