#pragma once
// Two-sample circular tests and circular correlation of angles in degrees
// (axes: every computation on the doubled angles): the Watson-Williams test
// for equal mean directions with the common concentration's corrections, the
// Mardia-Watson-Wheeler uniform-scores test for equal distributions (Zar
// 2010, Biostatistical Analysis, 27.4 and 27.5; Mardia and Jupp 2000,
// 8.3.2), and the circular correlation coefficient with the
// Jammalamadaka-SenGupta test (Jammalamadaka and SenGupta 2001, 8.2).

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

struct Tcirctwo {
  std::int32_t n1 = 0, n2 = 0;
  double mean1 = 0, mean2 = 0;  // degrees (halved for axes)
  double r1 = 0, r2 = 0;        // resultant lengths, not divided by n (n for angles of one direction)
  double kappa = 0;             // common concentration
  double r = 0;                 // resultant length of both samples together
  double f = 0, fp = 0;         // Watson-Williams F (corrected) and p; NaN when undefined
  double w = 0, wp = 0;         // Mardia-Watson-Wheeler W and p
};

// vec1[1..n1] and vec2[1..n2], n1, n2 >= 2.
Tcirctwo circtwo(const TarrayD& vec1, std::int32_t n1, const TarrayD& vec2, std::int32_t n2, bool axial);

struct Tcirccorr {
  std::int32_t n = 0;
  double mean1 = 0, mean2 = 0;  // degrees (halved for axes)
  double r = 0, t = 0, p = 0;   // NaN when a column's deviations all vanish
};

// The pairs (vec1[i], vec2[i]), i = 1..n, n >= 2.
Tcirccorr circcorr(const TarrayD& vec1, const TarrayD& vec2, std::int32_t n, bool axial);

}  // namespace vemra
