#pragma once
// The "Residuals" table of the curve-fit windows.

#include <QChar>
#include <QStringList>

#include <functional>

#include "curvepairs.h"

namespace vemra {

class Tgrid;

// Inside one grid update: pairs.n + 1 rows, the four headers in row 0, and
// row i holding x_i and y_i as xytext writes them, the fitted value f(x_i)
// and the residual y_i - f(x_i) (generalfloattext 6, 2 with the decimal
// separator), 0 where it is within rounding of y_i or f(x_i).
void fillresidualgrid(Tgrid& g, const QStringList& headers, const Tcurvepairs& pairs,
                      const std::function<double(double)>& fitted, const std::function<QString(double)>& xytext,
                      QChar decimalseparator);

}  // namespace vemra
