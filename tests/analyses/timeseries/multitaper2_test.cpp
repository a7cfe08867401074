#include <QThreadPool>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include <analyses/timeseries/multitaper2.h>
#include <numerics/multitaper.h>
#include <numerics/runpool.h>

#include "../../support/scripteddialogs.h"

namespace vemra {
namespace {

// 300 values: a sine of frequency 0.2 and amplitude 2 in AR(1) noise with
// coefficient 0.5 driven by a deterministic chirp-like sequence.
std::vector<double> mtsineinrednoise() {
  std::vector<double> x(300);
  double ar = 0.0;
  for (int i = 1; i <= 300; ++i) {
    const double e = std::sin(i * i * 0.7) + std::cos(i * 1.3 + 0.2 * i * i);
    ar = (i > 1 ? 0.5 * ar : 0.0) + e;
    x[i - 1] = ar + 2.0 * std::sin(2 * std::numbers::pi * 0.2 * i);
  }
  return x;
}

TEST(MultitaperSpectrum, TransformLength) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{2, 1024}, {1000, 1024}, {1024, 1024}, {1025, 2048}, {5000, 8192}};
  for (const auto& [n, L] : cases) EXPECT_EQ(mtlength(n), L) << n;
}

// The window's tapers for 100 points: the concentration factors as the
// asymptotic formulas give them (the last of NW = 3 from the second one),
// even tapers symmetric, odd ones antisymmetric with sums near zero.
TEST(MultitaperSpectrum, TapersOfAHundredPoints) {
  const std::pair<std::int32_t, std::vector<double>> cases[] = {
      {5, {1.0, 0.999989, 0.999597, 0.989874, 0.933992}}, {3, {0.999938, 0.996885, 0.945587}}};
  const std::int32_t n = 100;
  for (const auto& [nwin, factors] : cases) {
    TarrayD lambda(nwin + 1), tapers(n * nwin), tapsum(nwin);
    dpsstapers(n, nwin, lambda, mtbandwidth(nwin), tapers, tapsum);
    for (std::int32_t k = 0; k < nwin; ++k) {
      EXPECT_NEAR(lambda[k + 1], factors[k], 5e-7) << nwin << ' ' << k;
      const double sign = k % 2 == 0 ? 1.0 : -1.0;
      double squares = 0.0;
      for (std::int32_t i = 0; i < n; ++i) {
        squares += tapers[k * n + i] * tapers[k * n + i];
        EXPECT_NEAR(tapers[k * n + i], sign * tapers[k * n + n - 1 - i], 1e-9) << k << ' ' << i;
      }
      EXPECT_NEAR(squares, n, 1e-9);
      if (k % 2 == 1) {
        EXPECT_NEAR(tapsum[k], 0.0, 1e-8);
      }
    }
  }
}

TEST(MultitaperSpectrum, RunningMedianEqualsSortedWindows) {
  TarrayD s(41), median(41);
  for (int j = 1; j <= 40; ++j) s[j] = (j * 37 % 11) * 0.5;  // many ties
  for (std::int32_t h : {0, 1, 2, 5, 50}) {
    mtrunningmedian(s, 40, h, median);
    for (int j = 1; j <= 40; ++j) {
      std::vector<double> w;
      for (int i = std::max(1, j - h); i <= std::min(40, j + h); ++i) w.push_back(s[i]);
      std::sort(w.begin(), w.end());
      EXPECT_EQ(median[j], w[(w.size() + 1) / 2 - 1]) << h << ' ' << j;
    }
  }
}

// Not-a-number sorts above every number: a window holding more of them than
// numbers has one as its median.
TEST(MultitaperSpectrum, RunningMedianSortsNotANumberLast) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double values[] = {3, nan, 1, nan, nan, 2, 5, 4};
  TarrayD s(9), median(9);
  for (int j = 1; j <= 8; ++j) s[j] = values[j - 1];
  mtrunningmedian(s, 8, 1, median);
  // Windows {3, nan}, {3, nan, 1}, {nan, 1, nan}, {1, nan, nan}, {nan, nan, 2},
  // {nan, 2, 5}, {2, 5, 4}, {5, 4}.
  const double want[] = {3, 3, nan, nan, nan, 5, 4, 4};
  for (int j = 1; j <= 8; ++j) {
    if (std::isnan(want[j - 1]))
      EXPECT_TRUE(std::isnan(median[j])) << j;
    else
      EXPECT_EQ(median[j], want[j - 1]) << j;
  }
}

// The reference is a NumPy transcription of the computation with
// scipy.signal.windows.dpss(n, NW, K) * sqrt(n) as tapers, numpy.fft.fft of
// the zero-padded tapered series, the running median by sorting each window
// and the rho grid by repeated addition. Columns: j, raw spectrum, F, running
// median, background, reshaped, harmonic.
struct Tmtreference {
  std::int32_t nwin;
  bool adaptive;
  std::int32_t nbnd;
  double white, rho;
  double rows[6][7];
};

TEST(MultitaperSpectrum, AgreesWithNumpyTranscriptionAndFindsTheLine) {
  const Tmtreference references[] = {
      {5, true, 20, 353.900428107, 0.420,
       {{1, 628.539449416, 0.0167857584992, 970.030443939, 866.44587571, 628.539449416, 628.539449416},
        {50, 921.581962374, 0.757402849537, 905.060225219, 779.168325606, 921.581962374, 921.581962374},
        {205, 16519.7926286, 16.3945602647, 327.647002163, 319.279274506, 1690.87624733, 59176.7186286},
        {206, 17304.1152561, 220.380950683, 326.745756547, 317.575061141, 1690.87624733, 59176.7186286},
        {300, 190.840266614, 0.176161091177, 214.422959492, 208.870851303, 190.840266614, 190.840266614},
        {512, 142.377315722, 1.40131946826, 142.377315722, 144.552012674, 142.377315722, 142.377315722}}},
      {3, false, 13, 363.812506532, 0.421,
       {{1, 56.0954766307, 0.821916928546, 1147.3326912, 892.880089433, 56.0954766307, 56.0954766307},
        {50, 1139.02857006, 0.784686643729, 795.608337176, 802.467225441, 1139.02857006, 1139.02857006},
        {205, 25587.9447393, 11.1916940126, 300.146583079, 327.80981096, 4123.47815124, 57098.1445305},
        {206, 27756.792758, 289.44843452, 299.157699631, 326.056328623, 4123.47815124, 57098.1445305},
        {300, 256.126421046, 0.0732411243816, 211.301712201, 214.292426169, 256.126421046, 256.126421046},
        {512, 219.489486661, 0.636329271944, 152.803701737, 148.240038573, 219.489486661, 219.489486661}}},
  };
  const auto x = mtsineinrednoise();
  for (const auto& ref : references) {
    SCOPED_TRACE(ref.nwin);
    const Tmtspectrum s = mtspectrum(x, {ref.nwin, ref.adaptive, 1.0, 3});
    ASSERT_EQ(s.nf, 512);
    EXPECT_EQ(s.nbnd, ref.nbnd);
    EXPECT_EQ(s.len, 3);
    EXPECT_NEAR(s.white, ref.white, 1e-8 * ref.white);
    EXPECT_NEAR(s.rho, ref.rho, 1e-9);
    for (const auto& r : ref.rows) {
      const auto j = static_cast<std::int32_t>(r[0]);
      const TarrayD* got[] = {&s.specraw, &s.ftest, &s.specmed, &s.specback, &s.specresh, &s.harmonic};
      for (int c = 0; c < 6; ++c) EXPECT_NEAR((*got[c])[j], r[c + 1], 1e-8 * std::fabs(r[c + 1])) << j << ' ' << c;
    }
  }
}

// The tapers' transforms and the background grid run on the pool: one and
// eight threads give the same numbers.
TEST(MultitaperSpectrum, OneAndEightThreadsAgree) {
  const auto x = mtsineinrednoise();
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  const Tmtspectrum one = mtspectrum(x, {5, true, 1.0, 3});
  pool->setMaxThreadCount(8);
  const Tmtspectrum eight = mtspectrum(x, {5, true, 1.0, 3});
  pool->setMaxThreadCount(threads);
  EXPECT_EQ(one.rho, eight.rho);
  for (std::int32_t j = 1; j <= one.nf; ++j) {
    ASSERT_EQ(one.specraw[j], eight.specraw[j]) << j;
    ASSERT_EQ(one.ftest[j], eight.ftest[j]) << j;
    ASSERT_EQ(one.harmonic[j], eight.harmonic[j]) << j;
  }
}

TEST(MultitaperSpectrum, WithoutLinesReshapedAndHarmonicEqualRaw) {
  // The strictest threshold (99.9 %) finds no line in the noise alone.
  std::vector<double> x = mtsineinrednoise();
  for (int i = 1; i <= 300; ++i) x[i - 1] -= 2.0 * std::sin(2 * std::numbers::pi * 0.2 * i);
  const Tmtspectrum s = mtspectrum(x, {5, true, 1.0, 6});
  for (std::int32_t j = 1; j <= s.nf; ++j) {
    EXPECT_EQ(s.specresh[j], s.specraw[j]) << j;
    EXPECT_EQ(s.harmonic[j], s.specraw[j]) << j;
  }
}

TEST(MultitaperSpectrum, SeriesWithoutSpreadGivesZeroSpectraSilently) {
  test::TdialogScope scope;
  for (bool adaptive : {false, true}) {
    const Tmtspectrum s = mtspectrum(std::vector<double>(50, 3.5), {3, adaptive, 2.0, 3});
    EXPECT_EQ(s.nf, 512);
    EXPECT_DOUBLE_EQ(s.df, 1.0 / 2048);
    for (std::int32_t j = 1; j <= s.nf; ++j) {
      ASSERT_EQ(s.specraw[j], 0.0);
      ASSERT_EQ(s.harmonic[j], 0.0);
    }
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// 0.3 beside 0.1 + 0.2 in turn, equal within rounding, has no spread either:
// the spectra, background and levels of thirteen 0.5.
TEST(MultitaperSpectrum, ValuesEqualWithinRoundingGiveWhatEqualValuesGive) {
  std::vector<double> decimal;
  for (int i = 1; i <= 13; ++i) decimal.push_back(i % 2 == 1 ? 0.3 : 0.1 + 0.2);
  for (bool adaptive : {false, true}) {
    const Tmtspectrum binary = mtspectrum(std::vector<double>(13, 0.5), {3, adaptive, 1.0, 3});
    const Tmtspectrum s = mtspectrum(decimal, {3, adaptive, 1.0, 3});
    EXPECT_EQ(s.white, binary.white);
    EXPECT_EQ(s.rho, binary.rho);
    for (std::int32_t j = 1; j <= s.nf; ++j) {
      ASSERT_EQ(s.specraw[j], 0.0) << j;
      ASSERT_EQ(s.ftest[j], binary.ftest[j]) << j;
      ASSERT_EQ(s.specback[j], binary.specback[j]) << j;
      ASSERT_EQ(s.specresh[j], binary.specresh[j]) << j;
    }
  }
}

// Values near 1E-200 have eigenspectra that underflow to 0: the
// high-resolution estimate warns of its square root, the adaptive one not.
TEST(MultitaperSpectrum, UnderflowingEigenspectraWarnInTheHighResolutionEstimate) {
  std::vector<double> x(40);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = (1.0 + std::sin(1.3 * static_cast<double>(i))) * 1e-200;
  EXPECT_EQ(mtspectrum(x, {5, false, 1.0, 3}).warnings, QStringList{"sqrt problem in hires"});
  EXPECT_TRUE(mtspectrum(x, {5, true, 1.0, 3}).warnings.isEmpty());
}

// A series no longer than 2 NW has no tapers of that bandwidth: its spectrum
// may be not a number, but is computed without a fault (the running median
// orders not-a-number values); from 2 NW + 1 points it is finite.
TEST(MultitaperSpectrum, ShortSeriesWithFiveTapers) {
  test::TdialogScope scope;
  for (bool adaptive : {false, true})
    for (std::int32_t n = 2; n <= 7; ++n) {
      std::vector<double> x(n);
      for (std::int32_t i = 0; i < n; ++i) x[i] = (i * 5 % 3) - 1.0;
      const Tmtspectrum s = mtspectrum(x, {5, adaptive, 1.0, 3});
      EXPECT_EQ(s.conf[2], 1.599);
      EXPECT_EQ(s.nf, 512);
      if (n == 7) {
        EXPECT_TRUE(std::isfinite(s.specback[1]) && std::isfinite(s.specraw[100])) << adaptive;
      }
    }
}

// A short smooth series (24 values) in several units: the spectrum scales
// with the unit squared and so does its red-noise background. The medians of
// the high frequencies were floored at 1E-12 in the data's unit, which at
// 1E-6 decided the background's fit (90 % level at f = 0 3.6416E-10
// instead of 3.3796E-8).
TEST(MultitaperSpectrum, BackgroundFollowsTheUnitOfTheSeries) {
  const std::vector<double> own = {5,     5.887, 6.381, 6.272, 5.635, 4.794, 4.167, 4.073, 4.579, 5.472, 6.354, 6.835,
                                   6.711, 6.065, 5.224, 4.606, 4.527, 5.046, 5.944, 6.82,  7.288, 7.149, 6.494, 5.653};
  const Tmtspectrum base = mtspectrum(own, {5, true, 1.0, 3});
  EXPECT_NEAR(base.specraw[1], 79.842, 5e-4);
  EXPECT_NEAR(base.conf[2] * base.specback[1], 33796, 0.5);
  for (double unit : {1e-6, 0x1p-20, 0x1p-40, 1e-100, 1e6, 0x1p40}) {
    SCOPED_TRACE(unit);
    std::vector<double> x = own;
    for (double& v : x) v *= unit;
    const Tmtspectrum s = mtspectrum(x, {5, true, 1.0, 3});
    const double power = unit * unit;
    EXPECT_EQ(s.rho, base.rho);
    EXPECT_NEAR(s.white, base.white * power, 1e-9 * base.white * power);
    for (std::int32_t j : {1, 20, 200, 512}) {
      EXPECT_NEAR(s.specraw[j], base.specraw[j] * power, 1e-9 * base.specraw[j] * power) << j;
      EXPECT_NEAR(s.specback[j], base.specback[j] * power, 1e-9 * base.specback[j] * power) << j;
    }
  }
}

}  // namespace
}  // namespace vemra
