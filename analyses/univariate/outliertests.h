#pragma once
// The outlier tests window's computation for one column: Grubbs' test and
// Dixon's Q test (with a Monte Carlo p) for the most extreme value, and the
// generalized extreme studentized deviate procedure (Rosner 1983) for up to
// a fifth of the values. Missing values are skipped; rows are positions
// 1..nall of the column.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/records.h>

namespace vemra {

// The Grubbs critical value at significance level p for N values minus G:
// (N-1)/sqrt(N) sqrt(t^2/(N-2+t^2)) - G, t the p/(2N) quantile of Student's t
// with N - 2 degrees of freedom (Grubbs 1969).
double grubbsfx(double p, double G, std::int32_t N);
// The root p of grubbsfx(p, G, N) = 0 between x1 and x2 by bisection to xacc
// (at most 100 halvings); 0 when the ends do not bracket a root.
double grubbsrtbis(double x1, double x2, double xacc, double G, std::int32_t N);

// Dixon's ratio of the ascending x[1..N] (3 <= N <= 30) at its suspect end
// (the low end when x2 - x1 > xN - x(N-1), else the high end): r10 for N up
// to 7, r11 to 10, r21 to 13, r22 to 30 (Dixon 1950). A ratio without a gap
// at the examined end is 0. low := whether the low end was examined.
double dixonratio(const TarrayD& x, std::int32_t N, bool& low);
// "r10", "r11", "r21" or "r22" by N.
const char* dixonname(std::int32_t N);

struct Toutliersingle {
  std::int32_t N = 0;
  double G = 0, pG = 1;
  std::int32_t grubbsrow = 0;  // position of the suspect in the column
  bool dixon = false;          // N <= 30
  double Q = 0, pQ = 1;
  std::int32_t dixonrow = 0;
};

// Grubbs' test, then Dixon's with its Monte Carlo p: 99999 normal deviates
// drawn and discarded, then 199999 samples of N deviates (randomnormal),
// p = (samples whose ratio reaches Q + 1)/200000. progress(percent) during
// the samples; the stop check (numerics/interrupt.h) every 1000 samples.
Toutliersingle outliersingle(const Tcolumn& col, const std::function<void(int)>& progress = {});

struct Toutlierstep {
  std::int32_t row = 0;  // position of the candidate in the column
  double value = 0, R = 0, Rcrit = 0;
  bool exceeds = false;  // R > Rcrit
  bool outlier = false;  // up to the last step that exceeds
};

// The generalized ESD procedure at alpha = 0.05 with k = max(1, N div 5)
// steps: each removes the value farthest from the working mean (R = its
// distance in standard deviations, 0 when the working set has no spread) and
// compares R with Rosner's critical value. progress(percent) every 100
// steps; the stop check (numerics/interrupt.h) before each step.
std::vector<Toutlierstep> outliermultiple(const Tcolumn& col, const std::function<void(int)>& progress = {});

}  // namespace vemra
