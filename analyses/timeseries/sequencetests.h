#pragma once
// Tests of a series in row order: the runs test for randomness (runs of
// values above zero and at or below zero, with a Monte Carlo p) and the
// Mann-Kendall test for a monotonic trend.

#include <cstdint>
#include <vector>

namespace vemra {

// What the runs are counted on: the values themselves (0/1 data), their
// deviations from the mean, or the first differences (runs up and down). A
// deviation or difference that is zero within rounding (0.3 beside 0.1 +
// 0.2) counts as 0, at or below zero.
enum class Trunspreprocessing { none, mean, differences };

struct Trunstest {
  std::int32_t n = 0;           // length of the working series
  std::int32_t N1 = 0, N2 = 0;  // values <= 0 and > 0
  std::int32_t R = 0;           // runs
  double E = 0.0, V = 0.0;      // expected runs and their variance
  bool defined = false;         // V > 0: Z and p exist
  double Z = 0.0, p = 0.0;      // normal approximation, two-sided
  double montecarlop = 1.0;     // (count + 1) / (sequences + 1)
};

// Wald-Wolfowitz runs test on the present values in row order:
// E = (n + 2 N1 N2) / n, V = 2 N1 N2 (2 N1 N2 - n) / (n^2 (n - 1)),
// Z = (R - E) / sqrt(V). The Monte Carlo p counts, among `sequences`
// sequences of n uniforms from the program's generator classified by u > q
// (q = N1 / n), those whose runs differ from E at least as much as R does;
// the sequences are drawn in stream order and counted on all cores when
// parallel (the same count either way).
Trunstest runstest(const std::vector<double>& values, Trunspreprocessing preprocessing, std::int32_t sequences = 9999,
                   bool parallel = true);

struct Tmannkendall {
  std::int32_t n = 0;
  std::int64_t S = 0;   // sum of sign(x[j] - x[i]) over i < j
  bool normal = false;  // n > 10: Z and the normal p
  double Z = 0.0;
  double p = 1.0;  // n <= 10: the one-sided exact table's P(S >= |S|)
};

// Mann-Kendall trend test on the present values in row order, values equal
// within rounding (0.3 beside 0.1 + 0.2) tied. For 4 to 10
// values p is the tabled exact upper-tail probability of the smallest
// achievable S at least |S| (one-sided); above, the normal approximation
// with the tie-corrected variance (n(n-1)(2n+5) - sum t(t-1)(2t+5)) / 18 and
// a continuity correction of 1, two-sided (Kendall 1975).
Tmannkendall mannkendall(const std::vector<double>& values);

}  // namespace vemra
