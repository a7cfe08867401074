#pragma once
// Multiple linear regression of one dependent (the first data column) on the
// other columns, y = b1 + b2 x1 + ... + b(p+1) xp, by ordinary least squares:
// the coefficients with their standard errors and t tests, R^2, adjusted R^2
// and the overall F test: the numbers of the "Multiple linear regression"
// window, whose text and table multipletexts.h writes.

#include <QString>

#include <vector>

#include <numerics/records.h>

#include "multiplefit.h"

namespace vemra {

// "Need more rows than columns" when the record has fewer than p + 2 rows;
// nocommonrowrefusal of the dependent when an independent has no value in a
// row with a known dependent; empty when it can be fitted.
QString multiplerefusal(const Tmyarray& arr);

struct Tmultipleresult {
  QString refusal;  // the failure's message; empty when the fit succeeded
  std::int32_t n = 0, p = 0, df1 = 0, df2 = 0;
  double r2 = 0, adjr2 = 0, F = 0, pF = 0;
  std::vector<Tcoefstat> coefs;  // the constant first
};

// The fit of arr, whose missing cells are already replaced by their column
// means. An R^2 within rounding of 0 (roundingzero.h) is 0. Failures: "Matrix not invertible - multiple regression failed" (X'X
// singular) and "All dependent values equal - multiple regression failed".
Tmultipleresult multipleregression(const Tmyarray& arr);

}  // namespace vemra
