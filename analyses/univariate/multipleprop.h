#pragma once
// Exact 95 % intervals of several proportions, each given as a percentage and
// its sample size (one row of two columns per proportion).

#include <QString>
#include <QStringList>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

struct Tmultipleprop {
  QString refusal;          // why the selection was refused; empty when accepted
  QStringList warnings;     // none: a refusal is the only box
  std::int32_t m = 0;       // rows
  TarrayD percent;          // [1..m], missingvalue where missing
  TarrayI n;                // [1..m], sample size truncated; 2147483647 where missing
  TarrayD lower, upper;     // [1..m], Clopper-Pearson limits; missingvalue when either input is missing
};

// Checks row by row (percentage before sample size) and computes, with
// k = round-half-even(p * 0.01 * n), the Clopper-Pearson limits of k out of n
// (clopperpearson). The refusals: "Two columns (proportions and N) must be
// selected", "Illegal proportion (percentage) value" (outside 0..100),
// "Illegal value for sample size N (must be >1 and <2147483647)" (below 2,
// or beyond the integer range: 2147483647 itself is the missing value). The
// rows' limits are computed on all cores, each as on one thread.
Tmultipleprop multipleprops(const Tmyarray& arr);

}  // namespace vemra
