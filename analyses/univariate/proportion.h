#pragma once
// The test of one proportion against a hypothetical one, with its exact and
// normal 95 % intervals: the computation of the single proportion window,
// which reads the values typed into its edits, and of the one-sample tests'
// binomial tab, which counts the column's non-zero values.

#include <QString>

#include <cstdint>

namespace vemra {

struct Tproportiontest {
  double phat = 0;   // the observed proportion
  std::int32_t n = 0;
  double p0 = 0.5;   // the hypothetical proportion
  double z = 0, p = 1;                              // the normal test of phat = p0
  double normallower = 0, normalupper = 0;          // phat -+ 1.96 sqrt(phat (1 - phat)/n), not clipped
  double exactlower = 0, exactupper = 1;            // Clopper-Pearson of x out of n
};

// z = (phat - p0)/sqrt(p0 (1 - p0)/n) with its two-tailed normal p
// (erfcomp(|z|/sqrt 2)), the normal interval of phat and the exact interval
// (clopperpearson) of the count x (0 <= x <= n). 0 < p0 < 1, n >= 1.
Tproportiontest proportiontest(double phat, std::int32_t x, std::int32_t n, double p0);

// The single proportion window's test after "Compute", or the refusal of the
// first invalid input (the one-sample tests' binomial tab gives the same).
struct Tsingleproportion {
  QString refusal;  // empty when the test ran
  Tproportiontest test;
};

// Reads the observed proportion, the hypothetical proportion (numbers with
// either decimal mark) and the sample size N (a whole number) as typed, in that
// order, refuses the first invalid or out-of-range one (observed outside
// 0..1, hypothetical not strictly between 0 and 1, N below 2), and tests
// x = phat N rounded half to even out of N against the hypothetical
// proportion.
Tsingleproportion singleproportion(const QString& observed, const QString& size, const QString& hypothetical);

}  // namespace vemra
