#pragma once
// Multivariate multiple linear regression: the first `depn` data columns on
// the others by ordinary least squares, Y = X B with a constant term, with
// the overall MANOVA (Wilks' lambda, Rao's F), a partial Wilks test of each
// independent by its reduced design, the R^2 and F test of each dependent
// and every coefficient, as the "Multivariate multiple linear regression"
// window shows them.

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

#include <numerics/records.h>

#include "wilks.h"

namespace vemra {

// The number of dependents typed into the dialog, checked against the
// record: "Illegal number of dependent variables" unless it is a whole number
// from 1 to the number of columns - 1, then "Need more rows than independent
// variables" when the rows do not outnumber the independents. Empty when
// accepted, with depn set.
QString multimultirefusal(const Tmyarray& arr, const QString& entry, std::int32_t& depn);

struct Tmultimultiresult {
  // "Matrix not invertible - multiple regression failed": nothing found.
  QString refusal;
  // "Need two more cases than variables for MANOVA" when the MANOVA could not
  // be run, shown once the regressions are found; else empty.
  QStringList warnings;
  std::int32_t n = 0, p = 0, depn = 0;
  double df1 = 0, df2 = 0;
  Twilks overall;                // failed also when the MANOVA could not go on
  std::vector<Twilks> partial;   // per independent; failed where not found
  std::vector<double> depr2, depF, depp;  // per dependent
  // The top panel's values: lambda, F, df1, df2, p(regression).
  QString lambdatext, Ftext, df1text, df2text, ptext;
  std::vector<QStringList> rows;  // the grid, 7 cells a row
  std::vector<int> headings;      // rows merged over the 7 columns, in bold
};

// The analysis of arr with its missing cells already replaced by their
// column means; numbers through the general format with `separator`.
Tmultimultiresult multimultiregression(const Tmyarray& arr, std::int32_t depn, QChar separator);

}  // namespace vemra
