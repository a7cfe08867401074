#pragma once
// Parts of a total that are zero in exact arithmetic but come out of
// floating-point sums as a rounding residue: the error sum of squares of a
// table that fits its model exactly, an interaction of a factor with a single
// level, the residual variance of a perfect fit.
//
// A sum of squares formed from deviations and differences of other sums
// (SSE = SST - SS_rows - SS_cols, a deviance left after a fit) carries a
// rounding error of a few eps x SST (eps = 2.2e-16), growing with about the
// square root of the number of terms: exactly additive tables of one-decimal
// values leave at most 1.6e-14 x SST for 30,000 cells. A part at or below
// 1e-12 x SST is therefore rounding: a measured part that small would mean
// data that agree with the model to within a millionth of their spread, which
// data read to at most 15 significant digits do not show.
//
// Deviations from a mean (or a fit, a centroid) carry the rounding of that
// mean, a few eps of the values themselves: ten values 0.7 have a rounded
// mean that leaves deviations near 1E-16 and a sum of squares of deviations
// near 1E-31, which an exact test of 0 reads as spread where ten values 5
// give 0. Such sums are judged by their roots against the values' own size
// (squareswithinrounding), and a column's spread best by its range against
// its largest magnitude (rangewithinrounding), which no mean enters: both
// give the same answer in every unit.

#include <cmath>

namespace vemra {

inline constexpr double roundingtolerance = 1e-12;

// True when part is within rounding of zero relative to total, both taken by
// magnitude (with a total of 0 only a part of 0 is; NaN never is).
inline bool zerowithinrounding(double part, double total) {
  return std::fabs(part) <= roundingtolerance * std::fabs(total);
}

// part, or exactly 0 when it is within rounding of zero relative to total.
inline double withoutresidue(double part, double total) { return zerowithinrounding(part, total) ? 0.0 : part; }

// True when values from lowest to highest are equal within rounding of
// their own magnitude: the range within rounding of the larger |value|
// (0.3 and 0.1 + 0.2 are; so are values all equal, whatever their count).
inline bool rangewithinrounding(double lowest, double highest) {
  return zerowithinrounding(highest - lowest, std::fmax(std::fabs(lowest), std::fabs(highest)));
}

// True when a sum of squares of deviations is within rounding of zero
// against the sum of squares of the values they were taken from (or a
// variance against a mean square of the values), compared by their roots:
// a deviation's rounding is a few eps of the values, its square's a few
// eps^2 of theirs.
inline bool squareswithinrounding(double squares, double reference) {
  return zerowithinrounding(std::sqrt(std::fabs(squares)), std::sqrt(std::fabs(reference)));
}

}  // namespace vemra
