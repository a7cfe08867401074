#pragma once
// The paired Hotelling test: Hotelling's one-sample T^2 on the differences
// between the rows of group 1 and group 2 of the first group column, paired
// in row order, with its F form and, for at most 16 pairs, the exact p over
// all sign patterns of the differences.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// The differences d[k][1..p] (k = 1..n) between the k-th row of group 1 and
// the k-th row of group 2, in row order within each group, with the
// magnitude each was formed from, size[k][j], the larger of its two
// operands: 1.7 - 1 and 5.7 - 5 are both 0.7 but for the rounding of 5.7.
struct Tpaireddifferences {
  TarrayDD d, size;
};
Tpaireddifferences paireddifferences(const Tmyarray& a, std::int32_t n);

// T^2 = n d' S^-1 d of the differences with the signs of pattern s (bit k - 1
// set: difference k negated), d their mean and S their covariance matrix,
// formed from the differences times the power of two that brings the largest
// into [0.5, 1) (the same T^2 in any unit). A variable whose signed
// differences are equal within the rounding of their operands
// (Troundingspread) has no spread: its row and column of S are exactly 0.
// Returns 0, or gaussinvert's code when S cannot be inverted (worded by
// gaussfailuretext, numerics/numfailures.h).
std::int32_t pairedT2(const Tpaireddifferences& d, std::int32_t n, std::int32_t p, std::uint32_t pattern,
                      double& T2);

struct Tpairhotel {
  double T2 = 0, F = 0, p = 0;
  std::int32_t df1 = 0, df2 = 0;
  // Up to 16 pairs: the exact p c / 2^n, c the sign patterns whose T^2
  // reaches the observed one (the observed pattern among them).
  bool exact = false;
  double exactp = 0;
  // The first sign pattern whose covariance could not be inverted (0 the
  // observed one); -1 when none.
  std::int64_t failedpattern = -1;
  QString refusal;  // the inversion's words for that pattern; empty when none failed
};

// The test on the n x p differences (n > p). The sign patterns are evaluated
// on all cores; the count does not depend on their order.
Tpairhotel pairhotel(const Tpaireddifferences& d, std::int32_t n, std::int32_t p);

}  // namespace vemra
