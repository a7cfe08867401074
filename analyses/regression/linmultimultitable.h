#pragma once
// The top panel and the grid of the "Multivariate multiple linear
// regression" window, numbers in the general format (4 significant digits
// for the tests, 5 for the coefficients, "N/A" for a value the data leave
// undefined) with the decimal separator given, "error" for a test that could
// not be computed.

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

#include "linmultimulti.h"

namespace vemra {

struct Tmultimultitable {
  // The top panel's values: lambda, F, df1, df2, p(regression).
  QString lambdatext, Ftext, df1text, df2text, ptext;
  std::vector<QStringList> rows;  // the grid, 7 cells a row
  std::vector<int> headings;      // rows merged over the 7 columns, in bold
};

// The texts of result r of the record whose column names are colnames (the
// dependents first).
Tmultimultitable multimultitable(const Tmultimultiresult& r, const QStringList& colnames, QChar separator);

}  // namespace vemra
