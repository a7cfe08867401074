#pragma once
// Interpolation of the orbital elements between the records of the orbital
// file: Neville's polynomial through the 8 records around a date.

#include <array>
#include <cstdint>

#include "orbitalblocks.h"

namespace vemra {

// Neville's scheme for one function through the n points (xa[i], ya[i]),
// i = 0..n-1, at x, starting from the point nearest to x (the first of
// equally near points) and adding one correction per order (Press et al.,
// Numerical Recipes, polint). A zero denominator (two equal abscissae) is
// replaced by zeroden; with nonpositive also a negative one. The estimate,
// and the last correction as its error in `error` when given.
double neville(const double* xa, const double* ya, std::int32_t n, double x, double zeroden, bool nonpositive,
               double* error = nullptr);

// PINT: each of nf functions (ya[f], n points) at x through the n abscissae
// xa, a zero denominator replaced by 1e-7.
void pint(const double* xa, const double* const* ya, std::int32_t n, double x, std::int32_t nf, double* y);

// Telor: the orbital elements at a date from stored blocks. Dates rise
// within a computation; the 8-record window r - 3 .. r + 4 around the record
// r = floor(t / step) is assembled (across block boundaries) only when r
// changes, and the interpolation runs again only when the date does.
class Ttelor {
 public:
  // blocks from readorbitalblocks, step the records' spacing in years.
  Ttelor(const Torbitalblocks& blocks, double step);

  // Eccentricity, obliquity, cosine and sine of the longitude of perihelion
  // at t (years, negative before the present).
  const std::array<double, 4>& elements(double t);

 private:
  const Torbitalblocks& blocks_;
  double step_;
  std::int32_t itdebut_;             // record number of row 1 of block 1
  double ttprev_ = -2e9;             // last date / step
  std::int32_t ittprev_ = -2000000;  // last record number
  double ta_[8] = {};                // abscissae, years
  double ya_[4][8] = {};             // the four functions at them
  std::array<double, 4> y_{};
};

}  // namespace vemra
