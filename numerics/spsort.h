#pragma once
// Sorting by permutation with Singleton's quicksort (ACM algorithm 347) as
// the SLATEC library's SPSORT has it: the split element at a moving fraction
// of the segment and insertion sort of short segments. The order among equal
// values is the one this algorithm produces; the non-metric scaling ranks
// tied distances by it.

#include <cstdint>

namespace vemra {

// x: the n values, read from x[start], start = 1 (x used from index 1) or 0
// (from index 0). iperm[1..n] := a permutation of 1..n such that the values
// x taken through it ascend (kflag 1 or 2) or descend (kflag -1 or -2, by
// negating x, sorting ascending and negating back); with |kflag| = 2 x is
// rearranged into that order too. ier := 0; n < 1 gives ier 1 and nothing
// else; |kflag| other than 1 or 2 gives ier 2.
void spsort(double* x, std::int64_t n, std::int64_t* iperm, std::int32_t kflag, std::int32_t& ier,
            std::int32_t start);
// The same with a permutation of 32-bit elements, for n up to 2^31 - 1.
void spsort(double* x, std::int64_t n, std::int32_t* iperm, std::int32_t kflag, std::int32_t& ier,
            std::int32_t start);

}  // namespace vemra
