#pragma once
// The range of the numbers that the sheets hand to the windows.

namespace vemra {

// The largest size of a value that the windows take: grid rows are counted
// in 32 bits, so a column holds fewer than 2^31 values, and with every value
// at most sqrt(DBL_MAX) / 2^31 (about 6.2E144) in size neither the sum of
// squares of a full column nor the square of its sum can overflow. A larger
// value, an infinity or not-a-number is refused where it is read, once,
// rather than turning into overflows, NaNs and failures of every step after.
inline constexpr double largestvalue = 1e144;

}  // namespace vemra
