#pragma once
// General linear least squares through the singular value decomposition: the
// model y = sum_j a_j f_j(x) with basis functions f_1..f_ma fitted to n points.

#include <cstdint>
#include <functional>

#include "arrays.h"

namespace vemra {

struct Tsvdfit {
  TarrayD a;                // [1..ma] the coefficients
  double chisq = 0;         // sum of squared residuals; 0 within rounding of SStot (points on the model)
  double r2 = 0;            // 1 - SSres / SStot, SStot about the mean of y; NaN for a constant y
  double F = 0;             // ((SStot - SSres) / (ma - 1)) / (SSres / (n - ma)); 0 with n <= ma, NaN with r2,
                            // infinite for points on the model
  bool toofew = false;      // n <= ma: no F (fitpointsfailuretext() of numfailures.h words it)
  std::int32_t err = 0;     // 1 when the decomposition did not converge
};

// The basis values f_1(x)..f_ma(x) into f[1..ma].
using Tbasisfunction = std::function<void(double x, TarrayD& f)>;

// Fits x[1..n], y[1..n] (Numerical Recipes, svdfit, unit weights): design
// matrix u[i][j] = f_j(x_i), singular values below 1e-5 times the largest set
// to 0, coefficients by svdsolve. With n <= ma the fit is still made, F is 0
// and toofew is set. A decomposition that does not converge sets err. Nothing
// is shown.
Tsvdfit svdfit(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t ma, const Tbasisfunction& basis);

}  // namespace vemra
