#pragma once
// Spatial autocorrelation: a Moran's I correlogram of a variable z measured
// at points (x, y), the point pairs grouped into equal distance classes, with
// a one-sided p < 0.05 critical value of I under randomisation for each class
// (Cliff and Ord 1981, with binary weights within a class).

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The complete rows and the sums every class needs.
struct Tspatautocorrdata {
  std::int32_t n = 0;
  // [1..n]; z centred on its mean, times the power of two that brings its
  // largest |value| into [0.5, 1): I and b2 are the same in any unit, while
  // the fourth powers of values near 1E-91 underflow.
  TarrayD x, y, z;
  double denom = 0;     // sum z^2 / n, in that unit
  double b2 = 0;        // n sum z^4 / (sum z^2)^2
  double maxx = 0;      // the largest distance between two points
};

// The rows of x, y, z (each [1..count]) in which no value is missing, in row
// order, z centred by vecmean (all 0 for values equal within rounding).
Tspatautocorrdata spatautocorrdata(const TarrayD& x, const TarrayD& y, const TarrayD& z);

// The classes [1..numbins]: pairs count, their mean distance, Moran's I and
// its critical value; I and the critical value are missingvalue in an empty
// class and NaN where undefined (a constant z, a negative variance).
struct Tspatautocorrbins {
  std::int32_t numbins = 0;
  TarrayD binN, bind, binI, bincrit;
};

// With w = maxx/numbins, class j holds the pairs (m, o), o < m, at distance
// r with (j - 1.5) w <= r < (j - 0.5) w; one pass over the pairs, each pair's
// sums added in pair order (a further pass for every 2^24 point-class cells
// of partner counts beyond the first). I = (sum z_m z_o / l)/denom; with the
// class's S2 the randomisation variance V, a = sqrt(0.5) when
// 4 (n - sqrt n) < S0 <= 4 (2n - 3 sqrt n + 1) else 1, and the critical value
// min(1, 1.6452 sqrt V - a/(n - 1)).
Tspatautocorrbins spatautocorrbins(const Tspatautocorrdata& d, std::int32_t numbins);

// The randomisation variance of I (Cliff and Ord 1981) with l pairs of weight
// 1 among n points: S0 = 2l, S1 = 4l and S2 = the sum over the points of
// (row sum + column sum)^2 of the weights, 4 (partners)^2 summed (8l only when
// no point has two partners); the first term by logarithms.
double spatautocorrvariance(double n, double l, double S2, double b2);

}  // namespace vemra
