/*
 * Checks stft against spectra computed in NumPy for five data windows, and against a direct call
 * of the multitaper routine for the tapered estimate. Both tests take their 1-based series from
 * stftfixture, with different lengths. Results are indexed by sample from 1 and by bin from 0, and
 * the entries the transform does not fill must read exactly zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/timeseries/stft.h>
#include <numerics/multitaper.h>

namespace vemra {
namespace {

TarrayD stftfixture(std::int32_t n) {
  TarrayD v(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) v[i] = std::sin(i * 0.7) + 0.2 * i - 0.01 * i * i;
  return v;
}

// |numpy.fft.fft(segment * window, 4W) / (8W)|^2 (the positive exponent only
// conjugates), windows ones, the Welch parabola, scipy.signal.windows.hann,
// hamming and blackmanharris (W, sym=True); vec_i = sin(0.7 i) + 0.2 i -
// 0.01 i^2, n = 40, W = 32; samples 1, 16, 40 at bins 0, 5, 63.
TEST(Stft, DataWindowSpectraAgreeWithNumpy) {
  // One row per window kind, holding the three bins of sample 1, then of 16, then of 40. With
  // segments from i - W/2 + 1 to i + W/2, sample 16 is the first whose segment fits, 1..32, while
  // those of samples 1 and 40 reach past the ends of the series.
  const double expected[5][9] = {
      {0.0024742708217370644, 0.000778004959937412, 1.1432219154278998e-06, 0.0006195750361283507, 0.004461297944489653,
       8.812855650785347e-05, 0.06876941942046402, 0.023051487342425524, 0.00018831067064378082},
      {0.0016220285915821112, 0.000444500751760644, 8.63769635688676e-07, 1.3553335847726146e-07, 0.0026117116553102146,
       4.324292177120374e-07, 0.040652633006062366, 0.021742700158559267, 0.0002749008963532759},
      {0.0008442343335342649, 0.0002952886086457269, 7.94456790881983e-07, 0.0002410583609607491, 0.0011099943688343515,
       5.8092185665677066e-11, 0.028817953625861613, 0.018028157582474266, 0.00026943592068364754},
      {0.0009431420219694999, 0.0003044031363567502, 8.185518584165061e-07, 0.00015110970576416498,
       0.0012634661418136344, 5.569378313180913e-07, 0.03138459330791696, 0.018168414586974827, 0.00026162177411820917},
      {0.00045694304201322414, 0.0002784539942067342, 7.606959075498548e-07, 0.00028871820525731736,
       0.0003388840736050492, 1.7314459152262716e-13, 0.017381783036357217, 0.012564825221026907,
       0.00027132316156919755}};
  const std::int32_t n = 40, W = 32;
  const TarrayD v = stftfixture(n);
  for (std::int32_t kind = 0; kind < 5; ++kind) {
    const TarrayDD p = stft(v, n, W, kind);
    int e = 0;
    for (std::int32_t i : {1, 16, 40})
      for (std::int32_t b : {0, 5, 63}) {
        // The absolute 1e-22 carries the tiny powers: for 1.7e-13 the relative part alone would
        // allow only about 1.7e-23.
        EXPECT_NEAR(p[i][b], expected[kind][e], 1e-10 * expected[kind][e] + 1e-22) << kind << " " << i << " " << b;
        ++e;
      }
    EXPECT_EQ(p[20][2 * W], 0.0);
  }
}

TEST(Stft, MultitaperRowsAndBlocks) {
  const std::int32_t n = 450, W = 64;
  const TarrayD v = stftfixture(n);
  std::vector<int> pauses;
  const TarrayDD p = stft(v, n, W, stftmultitaper3 + 1, [&pauses](int percent) { pauses.push_back(percent); });
  // Percentages are truncated: 200 of 450 is 44.4 and 400 of 450 is 88.9.
  EXPECT_EQ(pauses, (std::vector<int>{44, 88}));  // after samples 200 and 400
  // Sample 100: the segment 69..132 through the adaptive estimate of 4 tapers.
  TarrayD lambda(5), tapers(4 * W + 1), tapsum(5), s(W), taperpower(2 * W + 2), dof(2 * W + 2), f(2 * W + 2);
  dpsstapers(W, 4, lambda, 3, tapers, tapsum);
  for (std::int32_t j = 0; j < W; ++j) s[j] = v[69 + j];
  multitaper(s, W, 2, 4, 3, 1, 1, taperpower, dof, f, lambda, tapers, tapsum, 4 * W);
  // taperpower counts bins from 1, so bin b is found at b + 1.
  for (std::int32_t b = 0; b <= 2 * W - 2; ++b) ASSERT_EQ(p[100][b], taperpower[b + 1]) << b;
  for (std::int32_t i = 1; i <= n; ++i) ASSERT_EQ(p[i][2 * W - 1], 0.0);
  // Leaving out the callback and passing false must not alter a single value, hence the exact
  // comparison.
  const TarrayDD one = stft(v, n, W, stftmultitaper3 + 1, {}, false);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t b = 0; b < 2 * W; ++b) ASSERT_EQ(one[i][b], p[i][b]);
}

}  // namespace
}  // namespace vemra
