/*
 * Checks the Fourier transforms on interleaved complex arrays and on packed real ones, against
 * numpy and simple inputs. All of them overwrite their argument, so each check starts from a fresh
 * array or deliberately continues from the previous result. The forms differ in scaling and base:
 * fft is 0-based and undoes itself, while fftmt, ffthangle and realfftmt are 1-based and unscaled
 * in the forward direction.
 */
#include <gtest/gtest.h>

#include <numerics/fft.h>

#include "numericstesting.h"

namespace vemra {
namespace {

// Interleaved (re, im) pairs; base 0 or 1.
TarrayD interleaved(const double* re, const double* im, int n, int base) {
  // With base 1 element 0 is left unused, and pair k = 2 sits in elements 5 and 6.
  TarrayD d(2 * n + base);
  for (int k = 0; k < n; ++k) {
    d[base + 2 * k] = re[k];
    d[base + 2 * k + 1] = im[k];
  }
  return d;
}

TEST(Fft, ImpulseAndScaling) {
  const double re[] = {1, 0, 0, 0}, im[] = {0, 0, 0, 0};
  for (bool forward : {true, false}) {
    TarrayD d = interleaved(re, im, 4, 0);
    fft(d, 4, forward);
    for (int k = 0; k < 4; ++k) {
      // An impulse has the value 1 at every frequency, so the output shows the bare factors: 1 /
      // (2 * 4) forward and 2 backward. A round trip over n points gives 1 / (2n) * 2 * n = 1.
      EXPECT_DOUBLE_EQ(d[2 * k], forward ? 0.125 : 2.0) << k;
      EXPECT_EQ(d[2 * k + 1], 0.0) << k;
    }
  }
}

TEST(Fft, ForwardMatchesNumpyAndRoundTrips) {
  const double re[] = {0.5, -1.25, 2.0, 0.75, -0.3, 1.1, 0.0, -2.2};
  const double im[] = {1.0, 0.4, -0.6, 2.5, 0.9, -1.7, 0.3, 0.05};
  // numpy: np.fft.ifft(re + 1j * im) / 2
  const double expected[8][2] = {{0.037500000000000006, 0.17812499999999998},
                                 {-0.32906261216796834, 0.14229854345603982},
                                 {0.128125, 0.21875},
                                 {0.02689563036811944, -0.07676553486704873},
                                 {0.23750000000000002, 0.02187499999999999},
                                 {0.5415626121679683, 0.1202014565439602},
                                 {-0.35312499999999997, 0.05624999999999997},
                                 {-0.039395630368119425, -0.16073446513295125}};
  TarrayD d = interleaved(re, im, 8, 0);
  fft(d, 8, true);
  for (int k = 0; k < 8; ++k) {
    EXPECT_NEAR(d[2 * k], expected[k][0], 1e-15) << k;
    EXPECT_NEAR(d[2 * k + 1], expected[k][1], 1e-15) << k;
  }
  // Runs on the forward result still held in d, so the input must come back without further
  // scaling.
  fft(d, 8, false);
  for (int k = 0; k < 8; ++k) {
    EXPECT_NEAR(d[2 * k], re[k], 1e-15) << k;
    EXPECT_NEAR(d[2 * k + 1], im[k], 1e-15) << k;
  }

  // The 1-based forms give the unscaled transform with the same sign.
  for (auto transform : {&fftmt, &ffthangle}) {
    TarrayD one = interleaved(re, im, 8, 1);
    transform(one, 8, 1);
    for (int k = 0; k < 8; ++k) {
      // The factor 16 removes the division by 8 in numpy's ifft and the extra halving: 16 * 0.0375
      // = 0.6, the plain sum of the real parts.
      EXPECT_NEAR(one[1 + 2 * k], 16 * expected[k][0], 1e-14) << k;
      EXPECT_NEAR(one[2 + 2 * k], 16 * expected[k][1], 1e-14) << k;
    }
  }
}

// The outline analysis takes the transform with sign -1: numpy's forward fft.
TEST(Fftmt, NegativeSignIsNumpysForwardTransform) {
  const double re[] = {0.5, -1.25, 2.0, 0.75, -0.3, 1.1, 0.0, -2.2};
  const double im[] = {1.0, 0.4, -0.6, 2.5, 0.9, -1.7, 0.3, 0.05};
  // numpy: np.fft.fft(re + 1j * im)
  const double expected[8][2] = {{0.6000000000000001, 2.8499999999999996}, {-0.6303300858899108, -2.57175144212722},
                                 {-5.6499999999999995, 0.8999999999999995}, {8.665001794687493, 1.9232233047033631},
                                 {3.8000000000000003, 0.34999999999999987}, {0.43033008588991106, -1.2282485578727798},
                                 {2.05, 3.5}, {-5.265001794687493, 2.276776695296637}};
  TarrayD d = interleaved(re, im, 8, 1);
  // Changing the sign maps frequency k to 8 - k: entry 1 here, -0.63033, is 16 times entry 7 of
  // the forward test, -0.0393956.
  ffthangle(d, 8, -1);
  for (int k = 0; k < 8; ++k) {
    EXPECT_NEAR(d[1 + 2 * k], expected[k][0], 1e-13) << k;
    EXPECT_NEAR(d[2 + 2 * k], expected[k][1], 1e-13) << k;
  }
}

TEST(Fftmt, ConstantGoesToTheFirstPair) {
  const double re[] = {3, 3, 3, 3}, im[] = {0, 0, 0, 0};
  for (int sign : {1, -1}) {
    TarrayD d = interleaved(re, im, 4, 1);
    fftmt(d, 4, sign);
    // Frequency 0 is the plain sum, 4 * 3 = 12, for either sign; at the other frequencies the
    // terms cancel.
    EXPECT_DOUBLE_EQ(d[1], 12.0);
    for (int i = 2; i <= 8; ++i) EXPECT_NEAR(d[i], 0.0, 1e-15) << i;
  }
}

TEST(Realfftmt, ForwardLayoutAndInverse) {
  TarrayD four = test::vec1({1, 2, 3, 4});
  realfftmt(four, 4, 1);
  EXPECT_DOUBLE_EQ(four[1], 10.0);
  // Element 2 holds the highest frequency, the alternating sum 1 - 2 + 3 - 4 = -2. It can share
  // the first pair with frequency 0 because both are real for real input.
  EXPECT_DOUBLE_EQ(four[2], -2.0);

  const TarrayD x = test::vec1({1.5, -0.25, 3.0, 0.5, 2.25, -1.0, 0.75, 4.0});
  TarrayD d = x;
  realfftmt(d, 8, 1);
  // numpy: np.fft.ifft(x) * 8 (exponent sign +), frequencies 0..4
  const double expected[5][2] = {{10.75, 0.0},
                                 {2.2552038200428273, 0.30545635173699437},
                                 {0.0, -5.75},
                                 {-3.7552038200428273, -4.194543648263005},
                                 {4.25, 0.0}};
  EXPECT_NEAR(d[1], expected[0][0], 1e-14);
  EXPECT_NEAR(d[2], expected[4][0], 1e-14);
  for (int k = 1; k <= 3; ++k) {
    // Frequencies 1 to 3 follow as pairs from element 3 on; the higher ones are complex conjugates
    // of these and need no room.
    EXPECT_NEAR(d[2 * k + 1], expected[k][0], 1e-14) << k;
    EXPECT_NEAR(d[2 * k + 2], expected[k][1], 1e-14) << k;
  }
  realfftmt(d, 8, -1);
  // The inverse returns n / 2 times the input, here 8 / 2 = 4, so a caller has to multiply by 2 /
  // n.
  for (int i = 1; i <= 8; ++i) EXPECT_NEAR(d[i], 4.0 * x[i], 1e-14) << i;
}

}  // namespace
}  // namespace vemra
