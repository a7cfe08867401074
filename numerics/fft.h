#pragma once
// Radix-2 fast Fourier transforms, in place on interleaved complex data
// (re, im pairs), by the Danielson-Lanczos butterflies after a bit-reversal
// permutation (Numerical Recipes, four1 and realft). n is a power of 2.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// 0-based form: the pairs are at data[0..2n-1]. The exponent sign is + when
// forward is true and - otherwise; afterwards every element is scaled by
// 1/(2n) when forward is true and by 2 otherwise, so a forward and a backward
// transform in either order return the input. (Forward equals numpy's ifft / 2.)
void fft(TarrayD& data, std::int32_t n, bool forward);
// The bit-reversal permutation of fft on its own; count = 2n Doubles.
void fftbitreverse(TarrayD& data, std::int32_t count);

// 1-based form: the pairs are at data[1..2n]; exponent sign of isign (+1 or
// -1); no scaling.
void fftmt(TarrayD& data, std::int32_t n, std::int32_t isign);
// The same transform, the entry point of the outline (Hangle) analysis.
void ffthangle(TarrayD& data, std::int32_t n, std::int32_t isign);

// Transform of the n real values data[1..n] (n >= 2 a power of 2). isign = 1:
// forward with exponent sign +; data[1] := the zero-frequency term, data[2]
// := the term at half the sampling frequency, data[2k+1], data[2k+2] := real
// and imaginary parts of frequency k = 1..n/2 - 1. Otherwise the inverse,
// which returns the input multiplied by n/2.
void realfftmt(TarrayD& data, std::int32_t n, std::int32_t isign);

}  // namespace vemra
