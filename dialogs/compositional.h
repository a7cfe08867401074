#pragma once
// Log-ratio transforms of compositional data: each row of a matrix is a
// composition of D parts (its columns). Zeros are first replaced by a small
// positive threshold with the multiplicative rule (Martin-Fernandez et al.
// 2003, Mathematical Geology 35): in a row with c zeros summing to s, each
// zero becomes the threshold d and each other part x becomes
// (1 - c d / s) x, so the row keeps its sum. The threshold is in the units
// of the data.

#include <QString>

#include "numerics/arrays.h"

namespace vemra {

enum class Tlogratio { alr, clr, ilr };

// The first objection to a selection, row by row and part by part: a
// negative value ("Negative values not allowed for compositional data") or a
// missing one ("Missing values not supported"); empty when there is none.
// haszero tells whether some value is exactly 0.
QString compositionrefusal(const TarrayDD& x, bool& haszero);

struct Tcompositional {
  TarrayDD values;  // [1..rows][1..D]
  // The first row (from 1) whose zero replacement leaves a part that is not
  // positive (c d at least the row's sum, or within its rounding); 0 when
  // there is none. The values are then not computed.
  int badrow = 0;
};

// The transform of every row of x[1..rows][1..D] (no negative or missing
// value), zeros replaced first when replacezeros is set:
//   ALR  y_j = ln(x_j / x_D); the reference part D becomes 0.
//   CLR  y_j = ln x_j - (ln x_1 + ... + ln x_D) / D, which is ln(x_j / g)
//        with g the geometric mean of the row, taken in this form so that a
//        single part gives exactly 0 (ln(x / exp(ln x)) leaves round-off).
//   ILR  with z the CLR values, y_k = (k z_{k+1} - (z_1 + ... + z_k)) /
//        sqrt(k + k^2) for k = 1..D-1, the balance of part k + 1 against the
//        parts before it (Egozcue et al. 2003, Mathematical Geology 35), and
//        y_D = 0.
// A row whose parts are equal within rounding (roundingzero.h) gives 0
// throughout.
Tcompositional compositional(const TarrayDD& x, Tlogratio transform, double zeroval, bool replacezeros);

}  // namespace vemra
