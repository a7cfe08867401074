#pragma once
// Multivariate multiple linear regression: the first `depn` data columns on
// the others by ordinary least squares, Y = X B with a constant term, with
// the overall MANOVA (Wilks' lambda, Rao's F), a partial Wilks test of each
// independent by its reduced design, the R^2 and F test of each dependent
// and every coefficient, which the "Multivariate multiple linear regression"
// window shows (linmultimultitable.h).

#include <QString>
#include <QStringList>

#include <vector>

#include <numerics/records.h>

#include "multiplefit.h"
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
  // Per independent: false where the design without it could not be fitted.
  std::vector<bool> partialfitted;
  std::vector<double> depr2, depF, depp;  // per dependent; depp 0 where F is not positive and finite
  // Per dependent: the constant, then the coefficient of each independent,
  // in the data's units.
  std::vector<std::vector<Tcoefstat>> coefficients;
};

// The analysis of arr with its missing cells already replaced by their
// column means.
Tmultimultiresult multimultiregression(const Tmyarray& arr, std::int32_t depn);

}  // namespace vemra
