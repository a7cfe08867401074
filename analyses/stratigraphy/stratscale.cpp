#include "stratscale.h"

#include <algorithm>
#include <cmath>

#include <numerics/numbertext.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {
constexpr double stratscaleunits[] = {1, 1.5, 2, 2.5, 5, 7.5, 10};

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
  if (!std::isfinite(FMN) || !std::isfinite(FMX) || FMN > FMX || N <= 1) return;
  IFAULT = 0;
  const double RN = N - 1;
  const double givenmin = FMN, givenmax = FMX;
  double X = std::fabs(FMX);
  if (X == 0) X = 1;
  if ((FMX - FMN) / X <= 0.000005) {  // all values practically equal
    if (FMX < 0)
      FMX = 0;
    else if (FMX == 0)
      FMX = 1;
    else
      FMN = 0;
  }
  STEP = (FMX - FMN) / RN;
  double S = STEP;
  while (S < 1) S *= 10;
  while (S >= 10) S /= 10;
  double unit = 10;
  for (double u : stratscaleunits)
    if (u >= S - 0.0001) {
      unit = u;
      break;
    }
  STEP = STEP * unit / S;
  const double RANGE = STEP * RN;
  X = 0.5 * (1 + (FMN + FMX - RANGE) / STEP);
  double J = static_cast<double>(truncate(X - 0.0001));
  if (X < 0) J -= 1;
  VALMIN = STEP * J;
  if (FMN >= 0 && RANGE >= FMX) VALMIN = 0;
  VALMAX = VALMIN + RANGE;
  if (FMX <= 0 && RANGE >= -FMN) {
    VALMAX = 0;
    VALMIN = -RANGE;
  }
  maxdecimals = 0;
  // A value next to zero counts, and accumulates on, as zero.
  for (double B = VALMIN; B < VALMAX; B += STEP) {
    if (std::fabs(B) < 1e-10) B = 0;
    if (B >= givenmin && B <= givenmax) maxdecimals = std::max(maxdecimals, tickdecimals(B));
  }
}

}  // namespace vemra
