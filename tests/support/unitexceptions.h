#pragma once
// The differences of a result in another unit from the result in the
// sheet's own unit that are right: where the values mean other things in
// another unit (counts, codes, angles, ages), where a window's method works
// in the data's unit by design (a logarithm of the values, a density per
// unit, a value taken from a box with few digits), and where equal
// distances or differences of the values come apart by the rounding of a
// decimal factor (ties).

#include <QString>

#include <cmath>

namespace vemra::test {

// Whether a factor is no power of two: times it, the sheet's values lose
// their binary digits.
inline bool decimalfactor(double factor) {
  int exponent = 0;
  return std::frexp(factor, &exponent) != 0.5;
}

// Whether the difference is right: the window (by its caption; a box by its
// command's caption), the unit's name ("2^-20", "1E-150"), whether its
// factor is decimal, the sheet's name ("Example", "Measurements"), the kind
// of difference (as unitcomparison.h and the box check name them) and what
// shows it.
bool rightunitdifference(const QString& window, const QString& unit, bool decimal, const QString& sheet,
                         const QString& kind, const QString& what);

}  // namespace vemra::test
