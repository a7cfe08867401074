#pragma once
// Reconstruction of the environmental variable by the CABFAC transfer
// function: its fitted values, or predictions from cross-validation models
// each built without the samples they predict. No widgets.

#include <QString>

#include <cstdint>
#include <functional>

#include "numerics/arrays.h"

namespace vemra {

// The items of "Cross validation:", in their order.
enum class Tcabfaccrossval { none, leaveoneout, tenfold, fivefold, twofold };

struct Tcabfacreconstruction {
  TarrayD values;   // [1..M]
  QString refusal;  // empty on success; else the one message of the run
};

// taxa (M x N, raw abundances, rows checked for zero sums and missing values
// before), env[1..M], fitted = the window's Yhatct. For every method but
// "None" the sample order is drawn first from the program's generator
// (cabfacorder), also for leave-one-out, which does not use it. Each fold
// builds the full model on its training rows with t = min(4, N, the fold's
// retained count) factors and predicts its test rows (unit length, times the
// rotated eigenvectors, terms, coefficients). The folds run on all cores
// (parallel false: one after the other) and give the same values either
// way; progress(percent), when given, is called on the calling thread
// between blocks of folds. When a fold fails the result carries the message
// of the first failing fold in fold order (that of symeigen or gaussinvert,
// or the refusal of too few factors) and no values.
Tcabfacreconstruction cabfacreconstruct(Tcabfaccrossval method, const TarrayDD& taxa, const TarrayD& env,
                                        const TarrayD& fitted, std::int32_t M, std::int32_t N,
                                        const std::function<void(int)>& progress = {}, bool parallel = true);

}  // namespace vemra
