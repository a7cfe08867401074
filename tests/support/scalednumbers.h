#pragma once
// The numbers of a result read in two units. A result of the sheet times a
// factor shows each number of the result in the sheet's own unit times a
// power m of the factor: m = 0 for t, p, r and other numbers without a unit,
// 1 for means and scores, 2 for variances, -1 for a frequency of a series.
// A window prints its numbers rounded, so the two texts agree within the
// digits they print.

#include <QString>

#include <vector>

namespace vemra::test {

// A number as a result prints it: its value and the size of a unit in its
// last printed digit (0.001 for "12.345", 1E-6 for "1.2E-5", 1 for "42"),
// which is 0 for a zero written without decimals: "0" is an exact zero. The
// bounds an overflowed value is shown by, "> 1E308" and "< -1E308", are an
// infinity with no digits.
struct Tprintednumber {
  double value = 0;
  double lastdigit = 0;
};

// A cell's text read as numbers: the text with each number replaced by "#"
// (what must read the same in any unit), and those numbers in order. A
// number stands alone (the 1 of "PC1" or the 2 of "x2" is none) or is the
// coefficient before the x of an equation ("0.368x").
struct Tcellnumbers {
  QString frame;
  std::vector<Tprintednumber> numbers;
};
Tcellnumbers cellnumbers(const QString& text);

// The powers m tried: the unit of a result is the data's unit to at most the
// sixth power or its inverse.
inline constexpr int leastunitpower = -6, greatestunitpower = 6;

// How the number at the sheet times `factor` compares with the number in the
// sheet's own unit times factor^power:
//  - same: a zero for a zero, or the same within half a unit in the last
//    digit of each text (the rounding of each) and a billionth of the value
//    (the rounding of the computation, which a number printed with all its
//    digits shows), the scaled text taken at most one digit coarser than the
//    other (a value printed with a fixed number of decimals that leaves it
//    fewer digits in the other unit has lost them: a "0.00" or "0.01" for
//    12.35 times 2^-10 is no match);
//  - beyond: the number in the sheet's own unit times factor^power is no
//    normal double (it overflows, or falls below the smallest with full
//    precision), so the scaled result cannot show it;
//  - different: neither.
enum class Tscaledmatch { same, different, beyond };
Tscaledmatch scaledmatch(const Tprintednumber& own, const Tprintednumber& scaled, double factor, int power);

// The range of a graph's axis: its bounds in world units, which are the
// powers of ten of the values on a logarithmic axis.
struct Taxisrange {
  double start = 0;
  double end = 0;
  bool logarithmic = false;
};

// How an axis of a graph at the sheet times `factor` compares with the axis
// in the sheet's own unit at factor^power (its bounds times factor^power; on
// a logarithmic axis plus power times the logarithm of the factor):
//  - same: the two ranges share at least half of the wider one (and a
//    billionth of it more for the rounding of the computation). Autoscale
//    rounds a range out to one significant digit when the data fill at least
//    half of the rounded range, else widens it by a tenth at each end: two
//    ranges fitted to the same data both hold the data and are at most twice
//    as wide as they are;
//  - beyond: a bound of the range in the sheet's own unit times
//    factor^power is no normal double;
//  - different: neither.
Tscaledmatch scaledaxismatch(const Taxisrange& own, const Taxisrange& scaled, double factor, int power);

}  // namespace vemra::test
