/*
 * Bisects with a signed step, so that r stays on the side where f is negative, whichever end that
 * is.
 */
#include "rootbisect.h"

#include <cmath>

namespace vemra {

double rtbisect(const std::function<double(double)>& f, double x1, double x2, double xacc) {
  const double f1 = f(x1);
  if (f1 * f(x2) >= 0) return 0;
  double r = f1 < 0 ? x1 : x2;
  double dx = f1 < 0 ? x2 - x1 : x1 - x2;
  for (int j = 0; j < 100; ++j) {
    dx /= 2;
    const double xm = r + dx;
    const double fm = f(xm);
    if (fm < 0) r = xm;
    if (std::fabs(dx) < xacc || fm == 0) break;
  }
  return r;
}

}  // namespace vemra
