#pragma once
// Hutcheson's (1970) t tests of the Shannon index and of Simpson's dominance
// of two samples of taxon counts, with the indices' analytic variances.

#include <QString>

#include <vector>

namespace vemra {

// One sample's indices: Shannon H over the positive values and its variance
// [sum n (ln n)^2 - (sum n ln n)^2 / N] / N^2 + (S - 1) / 2N^2; Simpson
// D = sum p^2 over all values and its variance (simpsonvariance). Each value
// is taken as its count (divcount: a negative one as 0).
struct Tdivttestsample {
  double N = 0.0, H = 0.0, VH = 0.0, D = 0.0, VD = 0.0;
};

Tdivttestsample divttestsample(const std::vector<double>& values);

// The refusal of two samples whose variances their counts leave undefined,
// empty when both are accepted: a sample of fewer than two individuals (its
// N below 2: Simpson's variance divides by the N (N - 1) ordered pairs of
// individuals, and Shannon's by N^2, which counts near 1E-300 underflow to
// 0), or counts too large to count exactly (countsrefusal of the larger
// sample's individuals).
QString divttestrefusal(const Tdivttestsample& a, const Tdivttestsample& b, double largestindividuals);

// t = (X1 - X2) / sqrt(V1 + V2) (X1 - X2 exactly 0 within rounding of the
// larger: differencewithoutresidue) with df = (V1 + V2)^2 / (V1^2 / N1 + V2^2 / N2)
// and the two-tailed p = I_{df / (df + t^2)}(df / 2, 1/2); the refusal "t
// test failed due to zero variance" when V1 + V2 <= 0.
struct Tdivttest {
  QString refusal;  // why there is no test; empty when t, df and p hold it
  double t = 0.0, df = 0.0, p = 0.0;
};

Tdivttest divttest(double X1, double V1, double N1, double X2, double V2, double N2);

}  // namespace vemra
