#pragma once
// Propagation of errors: measured values x_i with standard deviations s_i
// (one per row) through a sum, product, ratio or power, to first order and
// without covariances.

#include <QString>

#include <cstdint>

#include <numerics/records.h>

namespace vemra {

// The functions, in the order of the window's radio buttons.
enum Tpropagatefunction : int { propagatesum, propagateproduct, propagateratio, propagatepower, propagatepower2 };

struct Tpropagated {
  double value = 0, variance = 0, stdev = 0;
};

// The message when n rows do not fit the function ("At least two rows
// required for sum", ...); empty when they fit.
QString propagaterefusal(Tpropagatefunction f, std::int32_t n);

// V and its variance from the rows of arr (column 1 the values, column 2 their
// standard deviations), A = x_1, B = x_2:
// sum V = sum x_i, var = sum s_i^2; product V = prod x_i,
// var = V^2 sum (s_i / x_i)^2; ratio V = A / B, var = V^2 ((sA/A)^2 + (sB/B)^2);
// power V = A^a, var = (V a sA / A)^2; power2 V = A^B,
// var = V^2 ((B/A sA)^2 + (ln A sB)^2); stdev = sqrt(var).
// A missing cell among the rows used, a division by zero or the logarithm of
// A <= 0 makes all three not-a-number, and so does a value or a standard
// deviation beyond the range of numbers; a variance alone beyond it (the
// square of a standard deviation near 1E300) is not finite while the value
// and the standard deviation stand. The rows must fit (propagaterefusal).
Tpropagated propagate(const Tmyarray& arr, Tpropagatefunction f, double a);

}  // namespace vemra
