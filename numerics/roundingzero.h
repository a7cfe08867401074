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
// Deviations from a mean carry the rounding of that mean, a few eps of the
// values themselves, which grows with the count (the mean of a million
// values 0.7 is off by 8E-12): ten values 0.7 leave deviations near 1E-16
// and a sum of squares near 1E-31, which an exact test of 0 reads as spread
// where ten values 5 give 0. A column's spread is therefore read from its
// range, which no mean enters (rangewithinrounding). Values as typed are
// equal or differ in a digit of their own; values computed by a few
// operations (0.1 + 0.2 beside 0.3) differ by a few units in their last
// place, eps of their size each. A range of at most 1e-14 of the largest
// magnitude (45 eps) is that rounding, while data that differ in their
// 13th or 14th significant digit (the certified sets of 1E12 + 0.1 steps)
// keep their spread; the test is the same in every unit.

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

inline constexpr double valueroundingtolerance = 1e-14;

// True when values from lowest to highest are equal within rounding of
// their own magnitude: a range of at most valueroundingtolerance of the
// larger |value| (0.3 and 0.1 + 0.2 are; so are values all equal, whatever
// their count; NaN never is).
inline bool rangewithinrounding(double lowest, double highest) {
  return std::fabs(highest - lowest) <= valueroundingtolerance * std::fmax(std::fabs(lowest), std::fabs(highest));
}

// a - b, or exactly 0 where a and b are equal within rounding of their own
// magnitude (rangewithinrounding): values as typed or computed by a few
// operations, such as a coordinate of two rows, two levels or two
// abundances (0.3 beside 0.1 + 0.2 differ in binary by 5.5E-17, which a
// distance would read as a difference of the rows). For two means, which
// carry the rounding of many values, see differencewithoutresidue.
inline double valuedifference(double a, double b) { return rangewithinrounding(a, b) ? 0.0 : a - b; }

// The spread of values met one at a time, the members of a group, a cell,
// a block or a share: none while their range is within rounding
// (valueroundingtolerance) of the largest magnitude they were formed from.
// A value as typed is formed from itself; a value computed by subtracting
// others (a paired difference, a deviation, a contrast) carries the rounding
// of its operands, so give the larger operand's magnitude as its size: the
// differences 1.7 - 1 and 5.7 - 5 are both 0.7 in exact arithmetic and
// differ in binary by the rounding of 5.7. This is the one test of "no
// spread" for a branch on a zero variance, sum of squares, range or
// determinant of such values: a test of that quantity itself would read the
// rounding of the mean it was taken about as spread.
class Troundingspread {
 public:
  void add(double value) { add(value, std::fabs(value)); }
  void add(double value, double size) {
    lowest_ = std::fmin(lowest_, value);
    highest_ = std::fmax(highest_, value);
    size_ = std::fmax(size_, std::fabs(size));
    nan_ = nan_ || std::isnan(value);
  }
  // True for no value or one, and for values equal within rounding; never
  // for a NaN.
  bool none() const {
    return !nan_ && (lowest_ >= highest_ || highest_ - lowest_ <= valueroundingtolerance * size_);
  }

 private:
  double lowest_ = HUGE_VAL, highest_ = -HUGE_VAL, size_ = 0;
  bool nan_ = false;
};

// a - b, or exactly 0 when it is within rounding of the larger of the two in
// magnitude: two means equal in exact arithmetic, each formed from values no
// binary fraction holds (0.46 from twenty decimals), differ by their
// rounding alone.
inline double differencewithoutresidue(double a, double b) {
  return withoutresidue(a - b, std::fmax(std::fabs(a), std::fabs(b)));
}

// A fitted coefficient, or exactly 0 where its term adds nothing but
// rounding: the term's spread over the data, |coefficient| times the spread
// of its variable, within rounding of the spread of the values fitted
// (zerowithinrounding). A quadratic through points on a line, or a line
// through y symmetric about the middle of evenly spaced x, leaves such a
// coefficient a few eps of the values where exact arithmetic gives 0.
inline double coefficientwithoutresidue(double coefficient, double variablespread, double valuespread) {
  return zerowithinrounding(coefficient * variablespread, valuespread) ? 0.0 : coefficient;
}

// The intercept of a fit with a constant term, the mean of the values fitted
// less the part the other terms take of it (b times mean x on a line), or
// exactly 0 where these two are equal within rounding (as
// differencewithoutresidue): y = x fitted with decimals leaves an intercept
// near 1E-16.
inline double interceptwithoutresidue(double intercept, double valuemean) {
  return withoutresidue(intercept, std::fmax(std::fabs(valuemean), std::fabs(valuemean - intercept)));
}

// The bin, from 0, of a value offset from the start of a range cut into
// equal bins: floor(bins offset / range), a value within rounding of the next
// bin's edge (its offset and the edge's equal within valueroundingtolerance
// of size, the largest magnitude the offset was formed from, or of the
// edge) counting in the bin that starts there. A value on an edge in exact
// arithmetic starts its bin with exact binary values (5 in bins of 1 from
// 2) and with decimals alike (0.5 in bins of 0.1 from 0.2, whose quotient is
// 2.9999999999999996).
inline double binwithinrounding(double offset, double range, double bins, double size) {
  const double bin = std::floor(bins * offset / range);
  const double nextedge = (bin + 1) * range / bins;
  return std::fabs(offset - nextedge) <= valueroundingtolerance * std::fmax(std::fabs(size), std::fabs(nextedge))
             ? bin + 1
             : bin;
}

// r, or exactly 1 or -1 where it is within rounding of either: points on a
// line have a correlation of +-1 in exact arithmetic, which the rounding of
// their sums of squares and products leaves a few eps short (and the p of a
// t from 1 - r^2 of rounding would be a number of rounding too).
inline double correlationwithoutresidue(double r) {
  return zerowithinrounding(1.0 - std::fabs(r), 1.0) ? std::copysign(1.0, r) : r;
}

}  // namespace vemra
