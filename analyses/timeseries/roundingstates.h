#pragma once
// The states of a sequence of numeric codes, or the tie classes of ranked
// values: values equal within rounding (0.3 beside 0.1 + 0.2) are one state,
// as equal values are.

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// The states of the ascending sorted[1..n], each given by its first
// (smallest) value, ascending: a value starts a new state unless it is
// within rounding of the current state's first value (rangewithinrounding).
std::vector<double> roundingstates(const TarrayD& sorted, std::int32_t n);

// The 0-based state of a value of those sorted values: the last state whose
// first value is at most the value.
std::int32_t roundingstate(const std::vector<double>& states, double value);

}  // namespace vemra
