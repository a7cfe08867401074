#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <analyses/timeseries/wavelet.h>

namespace vemra {
namespace {

TarrayD waveletfixture(std::int32_t n) {
  TarrayD y(n + 1);
  for (std::int32_t t = 1; t <= n; ++t)
    y[t] = std::sin(2 * std::numbers::pi * t / 12.3) + 0.5 * std::cos(std::pow(t, 1.3) / 5) + 0.01 * t;
  return y;
}

struct Twaveletcase {
  std::int32_t mother;
  double param;
  double power[4];  // at (scale, time) (1, 1), (20, 50), (45, 77), (80, 100)
  double re[2];     // at (20, 50), (45, 77)
  double level[3];  // lag 0.7, scales 1, 40, 80
};

// A NumPy transcription of Torrence and Compo (1998), wavelet.py: x less its
// mean padded to 256, W = ifft(fft(x) * daughter), scales 2 * 2^(j/16),
// levels var (1 - a^2) / (1 - 2 a cos(2 pi / period) + a^2) *
// scipy.stats.chi2.ppf(0.95, dof) / dof with a = 0.7, for the fixture
// y = sin(2 pi t / 12.3) + 0.5 cos(t^1.3 / 5) + 0.01 t, t = 1..100.
const Twaveletcase waveletcases[] = {
    {morletwavelet, 6,
     {0.0016992066087600417, 0.009439245422514377, 5.602058342631835, 0.08131424454354771},
     {0.07383923882861329, 2.366240498262727},
     {0.37673091848417256, 3.562318247813145, 11.209691308813323}},
    {paulwavelet, 4,
     {0.03563365486119144, 0.6298220300238793, 1.3803650905383154, 1.020081535282856},
     {0.7610465753044011, 1.1739221603488206},
     {0.45837421835948877, 5.195642398635012, 11.582232384353144}},
    {dogwavelet, 2,
     {0.41084662177353065, 0.4724551256283936, 0.727221852518595, 2.0453584079551788},
     {0.6873537121660096, 0.8527730369322162},
     {2.7568359228209016, 13.278689029010362, 15.394826124874378}},
    {dogwavelet, 6,
     {0.02729693365747975, 2.4912572799593162, 0.024839295308155814, 1.8683694990776445},
     {1.5783717179293717, -0.15760487082624006},
     {1.2876720194745117, 10.830970261724406, 15.269030161104423}},
};

TEST(Wavelet, TransformAndLevelsAgreeWithTorrenceCompo) {
  const std::int32_t n = 100, J = 80;
  const TarrayD y = waveletfixture(n);
  for (const Twaveletcase& c : waveletcases) {
    TarrayDD re, im;
    TarrayD scale, period, coi;
    WAVELET(n, y, 1, c.mother, c.param, 2, 0.0625, J, 256, re, im, scale, period, coi);
    const int at[4][2] = {{1, 1}, {20, 50}, {45, 77}, {80, 100}};
    for (int p = 0; p < 4; ++p) {
      const auto [j, t] = at[p];
      EXPECT_NEAR(re[t][j] * re[t][j] + im[t][j] * im[t][j], c.power[p], 1e-10 * c.power[p]) << c.mother << " " << p;
    }
    EXPECT_NEAR(re[50][20], c.re[0], 1e-10 * std::abs(c.re[0]));
    EXPECT_NEAR(re[77][45], c.re[1], 1e-10 * std::abs(c.re[1]));
    TarrayD nu, B, L;
    double mean = 0, variance = 0;
    std::int32_t ierr = 0;
    WAVE_SIGNIF(n, y, 1, c.mother, J, period, 0.7, 0.05, nu, B, L, mean, variance, ierr);
    EXPECT_EQ(ierr, 0);
    // getchi2 bisects until the tail probability is within 0.001 p of p:
    // about 3e-4 of the quantile at p = 0.05.
    EXPECT_NEAR(L[1], c.level[0], 5e-4 * c.level[0]);
    EXPECT_NEAR(L[40], c.level[1], 5e-4 * c.level[1]);
    EXPECT_NEAR(L[80], c.level[2], 5e-4 * c.level[2]);
  }
}

TEST(Wavelet, DaughtersPeriodsAndCone) {
  const std::int32_t nk = 16;
  TarrayD omega(nk + 1);
  for (std::int32_t k = 2; k <= nk / 2 + 1; ++k) omega[k] = 2 * std::numbers::pi * (k - 1) / nk;
  for (std::int32_t k = nk / 2 + 2; k <= nk; ++k) omega[k] = -omega[nk - k + 2];
  TarrayD d(nk + 1);
  double period = 0, cone = 0;
  wave_function(nk, 1, morletwavelet, 6, 2, omega, period, cone, d);
  EXPECT_NEAR(d[1], std::sqrt(4 * std::numbers::pi) * std::pow(std::numbers::pi, -0.25) * std::exp(-18.0), 1e-20);
  EXPECT_EQ(d[nk / 2 + 2], 0.0);
  EXPECT_NEAR(period / 2, 1.0330, 5e-5);
  wave_function(nk, 1, paulwavelet, 4, 2, omega, period, cone, d);
  EXPECT_EQ(d[1], 0.0);
  EXPECT_EQ(d[nk], 0.0);
  EXPECT_NEAR(period / 2, 1.3963, 5e-5);
  EXPECT_NEAR(cone, period / 2 * std::sqrt(2.0), 1e-12);
  wave_function(nk, 1, dogwavelet, 6, 2, omega, period, cone, d);
  EXPECT_GT(d[nk], 0.0);  // negative frequencies too
  EXPECT_EQ(d[nk], d[2]);
  EXPECT_NEAR(period / 2, 2.4645, 5e-5);
  EXPECT_EQ(factoril(0), 1.0);
  EXPECT_EQ(factoril(7), 5040.0);

  // 32 values: 48 scales from 2 to about 15.3, padded to 128; the cone rises
  // from both ends, 0.00001 at the ends.
  EXPECT_EQ(waveletscalecount(32), 48);
  EXPECT_EQ(waveletpadding(32), 128);
  EXPECT_EQ(waveletpadding(33), 128);
  EXPECT_EQ(waveletpadding(65536), 262144);
  const Tscalogram s = scalogram(waveletfixture(33), 33, 0, true, 0);
  EXPECT_NEAR(s.scale[48], 2 * std::pow(2.0, 47 / 16.0), 1e-12);
  EXPECT_EQ(s.coi[1], 0.00001);
  EXPECT_EQ(s.coi[33], 0.00001);
  const double c = 4 * std::numbers::pi / (6 + std::sqrt(38.0)) / std::sqrt(2.0);
  EXPECT_NEAR(s.coi[2], c, 1e-12);
  EXPECT_NEAR(s.coi[17], 16 * c, 1e-12);
  EXPECT_EQ(s.coi[32], s.coi[2]);
}

// With lag 0 every scale has the level variance chi2(0.95, nu) / nu, and a
// series without variance gets levels 0 and no significance ratio.
TEST(Wavelet, WhiteNoiseLevelsAndZeroVariance) {
  const std::int32_t n = 4096;
  TarrayD y(n + 1);
  std::uint64_t state = 12345;
  const auto uniform = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return (static_cast<double>(state >> 11) + 0.5) / 9007199254740992.0;
  };
  for (std::int32_t t = 1; t <= n; t += 2) {
    const double r = std::sqrt(-2 * std::log(uniform())), a = 2 * std::numbers::pi * uniform();
    y[t] = r * std::cos(a);
    y[t + 1] = r * std::sin(a);
  }
  const Tscalogram s = scalogram(y, n, 0, true, 0);
  double mean = 0, variance = 0;
  for (std::int32_t t = 1; t <= n; ++t) mean += y[t] / n;
  for (std::int32_t t = 1; t <= n; ++t) variance += (y[t] - mean) * (y[t] - mean) / n;
  // scipy.stats.chi2.ppf(0.95, 2) / 2 = 2.9957322735539904, to getchi2's tolerance
  EXPECT_NEAR(s.signif[1], variance * 2.9957322735539904, 1e-3 * variance);
  EXPECT_EQ(s.signif[1], s.signif[s.nscale]);
  // The share of points inside the cone above the level is near 5 %.
  std::int64_t inside = 0, above = 0;
  for (std::int32_t j = 1; j <= s.nscale; ++j)
    for (std::int32_t t = 1; t <= n; ++t)
      if (s.scale[j] <= s.coi[t]) {
        ++inside;
        above += s.allsig[j][t] > 1;
      }
  const double share = static_cast<double>(above) / inside;
  EXPECT_GT(share, 0.03);
  EXPECT_LT(share, 0.07);

  TarrayD flat(33);
  const Tscalogram z = scalogram(flat, 32, 2, true, 0.5);
  for (std::int32_t j = 1; j <= z.nscale; ++j) {
    EXPECT_EQ(z.signif[j], 0.0);
    EXPECT_EQ(z.allsig[j][10], 0.0);
  }
}

TEST(Wavelet, SameResultOnOneThreadAndMany) {
  const std::int32_t n = 300;
  const TarrayD y = waveletfixture(n);
  TarrayDD re1, im1, re8, im8;
  TarrayD s, p, c;
  WAVELET(n, y, 1, paulwavelet, 4, 2, 0.0625, 100, 1024, re1, im1, s, p, c, false);
  WAVELET(n, y, 1, paulwavelet, 4, 2, 0.0625, 100, 1024, re8, im8, s, p, c, true);
  for (std::int32_t t = 1; t <= n; ++t)
    for (std::int32_t j = 1; j <= 100; ++j) {
      ASSERT_EQ(re1[t][j], re8[t][j]);
      ASSERT_EQ(im1[t][j], im8[t][j]);
    }
}

}  // namespace
}  // namespace vemra
