#pragma once
// Multiple linear regression of one dependent (the first data column) on the
// other columns, y = b1 + b2 x1 + ... + b(p+1) xp, by ordinary least squares:
// the coefficients with their standard errors and t tests, R^2, adjusted R^2
// and the overall F test, as the result text and the coefficient table of the
// "Multiple linear regression" window.

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

#include <numerics/records.h>

#include "multiplefit.h"

namespace vemra {

// "Need more rows than columns" when the record has fewer than p + 2 rows;
// empty when it can be fitted.
QString multiplerefusal(const Tmyarray& arr);

struct Tmultipleresult {
  QString error;  // the failure's message; empty when the fit succeeded
  std::int32_t n = 0, p = 0, df1 = 0, df2 = 0;
  double r2 = 0, adjr2 = 0, F = 0, pF = 0;
  std::vector<Tcoefstat> coefs;  // the constant first
  QString text;                  // the "Statistics" markup
  std::vector<QStringList> table;  // p + 2 rows of 6 cells
};

// The fit of arr, whose missing cells are already replaced by their column
// means. The text writes numbers in the general format (5 digits) with
// textseparator, the table with tableseparator. Failures: "Matrix not
// invertible - multiple regression failed" (X'X singular) and "All dependent
// values equal - multiple regression failed".
Tmultipleresult multipleregression(const Tmyarray& arr, QChar textseparator, QChar tableseparator);

}  // namespace vemra
