#include "stratscale.h"

#include <algorithm>

#include <graph/ticks.h>
#include <numerics/numbertext.h>

namespace vemra {

namespace {
// The decimals of a tick label: those of the value in the general format
// with 5 significant digits (the mantissa's, when written with an exponent).
int tickdecimals(double b) {
  const QString text = generalfloattext(b, 5, 2, QLatin1Char('.'));
  const int p = text.indexOf(QLatin1Char('.')) + 1;
  const int e = text.indexOf(QLatin1Char('E')) + 1;
  if (p == 0) return 0;
  return e == 0 ? static_cast<int>(text.size()) - p : e - p - 1;
}
}  // namespace

void SCALE(double FMN, double FMX, int N, double& VALMIN, double& STEP, double& VALMAX, int& IFAULT,
           int& maxdecimals) {
  IFAULT = 1;
  if (FMN > FMX || N <= 1) return;
  const Tniceticks scale = niceticks(FMN, FMX, N);
  IFAULT = scale.plain;
  VALMIN = scale.first;
  STEP = scale.step;
  VALMAX = scale.last;
  maxdecimals = 0;
  // A tick next to zero (relative to the step) counts, and accumulates on, as zero.
  forticks(scale, FMN, FMX, [&](double b) { maxdecimals = std::max(maxdecimals, tickdecimals(b)); });
}

}  // namespace vemra
