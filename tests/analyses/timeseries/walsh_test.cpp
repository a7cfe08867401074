#include <gtest/gtest.h>

#include <analyses/timeseries/walsh.h>

namespace vemra {
namespace {

TEST(Walsh, FastTransformEqualsDirectSumForEveryLength) {
  for (std::size_t L = 1; L <= 4096; L *= 2) {
    std::vector<double> x(L);
    for (std::size_t j = 0; j < L; ++j) x[j] = static_cast<double>((j * 7 + j * j * 3) % 5) - 2.0;
    ASSERT_EQ(walshfast(x), walshdirect(x)) << L;
  }
}

// scipy.linalg.hadamard(16), rows sorted by their number of sign changes,
// y = H x / 16 with x = Trunc(2v - 1) padded with zeros; the power of each
// sequency is y[0]^2, y[2k-1]^2 + y[2k]^2, y[15]^2.
TEST(Walsh, SpectrumAgreesWithSequencyOrderedHadamard) {
  const Twalshspectrum r = walshspectrum({1, 0, 0, 1, 1, 1, 0, 1, 0.5, 2, 1, 0, 1});
  ASSERT_EQ(r.L, 16);
  const double expected[] = {0.140625, 0.078125, 0.0, 0.078125, 0.15625, 0.640625, 0.0625, 0.078125, 0.015625};
  for (int k = 1; k <= 9; ++k) {
    EXPECT_DOUBLE_EQ(r.sequency[k], expected[k - 1]) << k;
    EXPECT_DOUBLE_EQ(r.xaxis[k], (k - 1) / 16.0) << k;
  }
  EXPECT_EQ(r.peak, 6);
}

TEST(Walsh, EdgeCases) {
  const Twalshspectrum four = walshspectrum({0, 1, 1, 0});
  EXPECT_EQ(four.L, 4);
  EXPECT_EQ(four.xaxis.length(), 4);  // sequencies 0, 0.25, 0.5
  EXPECT_EQ(four.xaxis[3], 0.5);
  // Alternating values: all power at sequency 0.5.
  const Twalshspectrum alternating = walshspectrum({0, 1, 0, 1, 0, 1, 0, 1});
  EXPECT_EQ(alternating.sequency[5], 1.0);
  EXPECT_EQ(alternating.peak, 5);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(alternating.sequency[k], 0.0);
  // Five values pad with zeros (not -1): the mean is (1 - 1 + 1 - 1 + 1) / 8.
  EXPECT_EQ(walshspectrum({1, 0, 1, 0, 1}).sequency[1], 1.0 / 64);
  // Equal powers: the first sequency wins; a flat series leaves all at 0.
  EXPECT_EQ(walshspectrum({1, 1, 1, 1}).peak, 2);
}

}  // namespace
}  // namespace vemra
