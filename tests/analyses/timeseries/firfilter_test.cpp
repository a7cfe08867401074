#include <gtest/gtest.h>

#include <cmath>

#include <analyses/timeseries/firfilter.h>

namespace vemra {
namespace {

// scipy.signal.remez(N, bands, desired, weight = w, fs = 1.0,
// grid_density = 16, maxiter = 80): taps 0, 1, N div 2 and N - 1.
TEST(FirFilter, RemezAgreesWithScipyForOddAndEvenOrders) {
  struct Tcase {
    std::int32_t n;
    Tfirtype type;
    double from, to, transition;
    double taps[4];
  };
  const Tcase cases[] = {
      {67, Tfirtype::lowpass, 0, 0.1, 0.02, {0.00108054047, 0.01263210479, 0.2168575676, 0.00108054047}},
      {20, Tfirtype::bandpass, 0.1, 0.3, 0.02, {-0.07584999935, 0.03774715299, 0.3507401881, -0.07584999935}},
      {15, Tfirtype::highpass, 0.2, 0.4, 0.05, {0.05652549376, -0.01924241829, 0.5598537515, 0.05652549376}},
      // Bandpass designs whose extremal set only the full exchange settles.
      {45, Tfirtype::bandpass, 0.1, 0.2, 0.04, {-0.003058269676, 0.005536186477, 0.269803925, -0.003058269676}},
      {43, Tfirtype::bandpass, 0.1, 0.2, 0.04, {0.004112211627, 0.01344396712, 0.2705864794, 0.004112211627}},
      {9, Tfirtype::bandpass, 0.1, 0.2, 0.004, {-0.02892096431, -0.09838313408, 0.041588765, -0.02892096431}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    double from = c.from, to = c.to;
    const Tfirdesign d = firremez(c.n, firbands(c.type, from, to, c.transition));
    ASSERT_EQ(d.h.size(), static_cast<std::size_t>(c.n));
    const std::int32_t at[] = {0, 1, c.n / 2, c.n - 1};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(d.h[at[i]], c.taps[i], 1e-6) << at[i];
    EXPECT_TRUE(d.warnings.isEmpty());
  }
}

TEST(FirFilter, BandCorrections) {
  struct Tcase {
    Tfirtype type;
    double from, to, transition, wantfrom, wantto;
  };
  const Tcase cases[] = {
      {Tfirtype::lowpass, 0.2, 0, 0.02, 0, 0.01},
      {Tfirtype::lowpass, 0, 0.5, 0.02, 0, 0.478},
      {Tfirtype::highpass, 0.1, 0.3, 0.02, 0.1, 0.5},
      {Tfirtype::bandpass, 0.2, 0.1, 0.02, 0.2, 0.21},
      {Tfirtype::bandstop, 0.2, 0.1, 0.02, 0.2, 0.202},
      {Tfirtype::bandpass, 0, 0.3, 0.02, 0.022, 0.3},
      // From near 0.5: the last band would be reversed; both edges move down.
      {Tfirtype::bandpass, 0.49, 0.1, 0.02, 0.468, 0.478},
      {Tfirtype::bandstop, 0.5, 0.5, 0.2, 0.296, 0.298},
  };
  for (const auto& c : cases) {
    double from = c.from, to = c.to;
    const Tfirbands b = firbands(c.type, from, to, c.transition);
    EXPECT_NEAR(from, c.wantfrom, 1e-12) << c.from << ' ' << c.to;
    EXPECT_NEAR(to, c.wantto, 1e-12) << c.from << ' ' << c.to;
    for (std::size_t i = 0; i + 1 < b.edges.size(); ++i) EXPECT_LE(b.edges[i], b.edges[i + 1]) << i;
  }
}

// Every order and band the boxes allow designs without a fault: narrow
// bands of short filters get one grid point.
TEST(FirFilter, ShortFiltersWithNarrowBands) {
  for (std::int32_t n : {5, 6, 7, 8, 16}) {
    for (Tfirtype type : {Tfirtype::lowpass, Tfirtype::highpass, Tfirtype::bandpass, Tfirtype::bandstop}) {
      double from = 0.499, to = 0.5;
      const Tfirdesign d = firremez(n, firbands(type, from, to, 0.004));
      ASSERT_EQ(d.h.size(), static_cast<std::size_t>(n));
    }
  }
}

// Long filters with wide transitions: extremal frequencies crowd into the
// narrow bands (tiny Lagrange products that must not be clipped), and the
// stopband reaches far below 1e-4. The weighted stopband gain of the optimum
// on the dense grid is its levelled error.
TEST(FirFilter, DeepStopbandsConverge) {
  struct Tcase {
    std::int32_t n;
    Tfirtype type;
    double from, to, transition, stopfrom, stopbound;
  };
  const Tcase cases[] = {
      {51, Tfirtype::bandpass, 0.102, 0.112, 0.1, 0.212, 1e-5},
      {101, Tfirtype::lowpass, 0, 0.3, 0.1, 0.4, 1e-8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    double from = c.from, to = c.to;
    const Tfirdesign d = firremez(c.n, firbands(c.type, from, to, c.transition));
    EXPECT_TRUE(d.warnings.isEmpty());
    const TarrayD gain = firgain(d.h);
    const std::int32_t L = 2 * (static_cast<std::int32_t>(gain.length()) - 1);
    for (std::int32_t k = static_cast<std::int32_t>(std::ceil(c.stopfrom * L)); k < L / 2; ++k)
      ASSERT_LT(gain[k + 1], c.stopbound) << k;
  }
}

// A highpass of even length has a zero at 0.5 and cannot reach its passband
// there: the design stops at the iteration limit and says so.
TEST(FirFilter, ImpossibleDesignIsMarkedFailed) {
  double from = 0.2, to = 0.5;
  EXPECT_EQ(firremez(20, firbands(Tfirtype::highpass, from, to, 0.04)).warnings,
            QStringList{"The filter does not seem optimal - another order suggested"});
}

// Taps 0, 31, 100 and 127 of long designs as a point-by-point evaluation of
// the grid gave them (printed to 17 digits): the grid's points evaluated side
// by side, and the weights' products formed side by side, give the same
// numbers. The bandstop is one that stops at the iteration limit.
TEST(FirFilter, LongDesignsKeepEveryDigit) {
  struct Tcase {
    std::int32_t n;
    Tfirtype type;
    double from, to, transition;
    double taps[4];
    bool failed;
  };
  const Tcase cases[] = {
      {255, Tfirtype::bandpass, 0.1, 0.2, 0.02,
       {1.3577697790110592e-05, 0.00046954270468442787, -0.011607281360477405, 0.23767954175467693}, false},
      {509, Tfirtype::bandpass, 0.1, 0.2, 0.02,
       {-9.2491454708185804e-10, -1.2925259761102116e-06, 0.00014346104664694583, -0.00029772236337404444}, false},
      {128, Tfirtype::bandstop, 0.1, 0.3, 0.01,
       {-0.20936860510366589, 0.019867437517635349, -0.0041586347930501651, -0.20936860510366589}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    double from = c.from, to = c.to;
    const Tfirdesign d = firremez(c.n, firbands(c.type, from, to, c.transition));
    const std::int32_t at[] = {0, 31, 100, 127};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(d.h[at[i]], c.taps[i]) << at[i];
    EXPECT_EQ(d.warnings.isEmpty(), !c.failed);
  }
}

// scipy.signal.freqz of the 67-tap lowpass at 2 pi k / 4096.
TEST(FirFilter, GainAgreesWithFreqz) {
  double from = 0, to = 0.1;
  const Tfirdesign d = firremez(67, firbands(Tfirtype::lowpass, from, to, 0.02));
  const TarrayD gain = firgain(d.h);
  ASSERT_EQ(gain.length(), 2049);
  const std::pair<int, double> expected[] = {{0, 1.070710698}, {200, 0.9311033583}, {450, 0.3887719487},
                                             {1200, 0.007248503491}};
  for (const auto& [k, g] : expected) EXPECT_NEAR(gain[k + 1], g, 1e-6) << k;
}

// numpy.convolve(x, h)[N // 2 : N // 2 + n].
TEST(FirFilter, CentredConvolutionAgreesWithNumpy) {
  const double values[] = {1, 3, 2, 5, 4, 4, 6, 8, 7, 9};
  TarrayD x(11);
  for (int i = 1; i <= 10; ++i) x[i] = values[i - 1];
  const std::pair<std::vector<double>, std::vector<double>> cases[] = {
      {{0.1, 0.2, 0.4, 0.2, 0.1}, {1.2, 2.3, 2.9, 3.9, 4.2, 4.9, 5.9, 7.1, 6.8, 5.8}},
      {{0.1, 0.2, 0.3, 0.4}, {1.1, 2.2, 3.2, 3.5, 4.6, 4.8, 5.7, 7.1, 7.1, 5.5}},
  };
  for (const auto& [h, want] : cases) {
    const TarrayD y = firapply(x, 10, h);
    for (int i = 1; i <= 10; ++i) EXPECT_NEAR(y[i], want[i - 1], 1e-12) << h.size() << ' ' << i;
  }
}

}  // namespace
}  // namespace vemra
