#pragma once
// Alpha diversity and richness indices of one sample of taxon counts, with the
// analytic 95 % limits of Simpson's D, Shannon's H, Fisher's alpha, Chao-1 and
// iChao-1. Shared by the diversity indices window, the diversity t tests and
// the diversity comparisons.

#include <cstdint>

#include "numerics/arrays.h"

namespace vemra {

// A cell of a sample as a count: its value when above 0 and not missing,
// else 0. Zero, negative and missing cells hold no individuals: every
// diversity window leaves them out.
inline double divcount(double cell) { return cell != missingvalue && cell > 0.0 ? cell : 0.0; }

struct Tdivoptions {
  bool unbiased = true;  // "Unbiased versions"
  bool acefors = false;  // "Use ACE for S" (Shannon's bias term and evenness)
};

// The point values of one sample.
struct Tdivsample {
  std::int32_t S = 0;      // taxa present
  std::int64_t Nint = 0;   // sum of the integer parts of the counts
  std::int64_t nmax = 0;   // integer part of the largest count
  double N = 0.0;          // sum of the counts
  double D = 0.0;          // Simpson dominance (unbiased form with the option)
  double H = 0.0;          // Shannon H as shown (bias term with "Unbiased versions")
  double Hbias = 0.0;      // Shannon H without the bias term
  double brillouin = 0.0, alpha = 0.0, chao1 = 0.0, ichao1 = 0.0, ace = 0.0, squares = 0.0;
  double simpsonlo = 0.0, simpsonhi = 0.0, shannonlo = 0.0, shannonhi = 0.0;
  double fisherlo = 0.0, fisherhi = 0.0, chao1lo = 0.0, chao1hi = 0.0;
  double ichao1lo = -1.0, ichao1hi = -1.0;  // both -1 when iChao-1 has no interval
};

// alpha ln(1 + N / alpha) - S: its root in alpha is Fisher's alpha.
double divfx(double alpha, double N, double S);
// The root of divfx in [x1, x2] by bisection (Numerical Recipes, rtbis): 0 when
// f(x1) f(x2) >= 0. Starts at the end where f < 0, halves the step each time and
// moves to the new point when f < 0 there; stops when |step| < xacc, when f is
// exactly 0 at the new point (not moved to), or after 100 halvings.
double divrtbis(double x1, double x2, double xacc, double N, double S);
// Fisher's alpha of N individuals in S taxa: divrtbis(0.0001, 1000, 0.00005, N, S).
double fisheralpha(double N, double S);

// Chao-1 by the three regimes (Chao 1984; bias-corrected form Chao 2005),
// iChao-1 (Chiu et al. 2014), ACE at rare threshold 10 (Chao and Lee 1992),
// Squares (Alroy 2018), Shannon H with the (S - 1) / 2N bias term, Simpson D
// (sum of p^2, or the unbiased sum n(n - 1) / N(N - 1), the sum 0 within
// rounding of its terms' magnitudes), Brillouin and Fisher's
// alpha (Fisher et al. 1943), all in real arithmetic. counts holds the positive
// counts at 1..S (S >= 1).
Tdivsample computeone(const TarrayD& counts, std::int32_t S, const Tdivoptions& opt);

// Analytic variances shared with the diversity t tests: of Shannon's H,
// [sum p (ln p)^2 - (sum p ln p)^2] / N + (S - 1) / 2N^2, and of Simpson's D,
// [4N(N-1)(N-2) sum p^3 + 2N(N-1) sum p^2 - 2N(N-1)(2N-3)(sum p^2)^2] / [N(N-1)]^2.
double shannonvariance(double sumplnp2, double sumplnp, double N, double S);
double simpsonvariance(double sump2, double sump3, double N);

// iChao-1 from its base value (the classic Chao-1 where F1, F2 > 0, the
// regime-2 value where F1 > 1 and F2 = 0, else S): base + (N-3)/N F3/(4 F4') t
// when t = F1 - (N-3)/(N-1) F2 F3 / (2 F4') > 0, F4' = max(F4, 1).
double ichao1from(double base, double F1, double F2, double F3, double F4, double N);
// ACE at rare threshold 10: S when Nrare = 0; fallback (Chao-1) when the
// coverage C = 1 - F1 / Nrare is 0 or Nrare = 1; Sabund + Srare / C when F1 = 0;
// else Sabund + Srare / C + F1 g^2 / C with the squared coefficient of variation
// g^2 = max(0, Srare sumk / (C Nrare (Nrare - 1)) - 1), sumk = sum k(k-1) f_k.
double acefrom(double S, double Srare, double Sabund, double Nrare, double F1, double sumk, double fallback);

// The log-normal limits S + T / K and S + T K of a richness estimate S + T with
// variance V, K = exp(1.96 sqrt(ln(1 + V / T^2))) (Chao 1987).
void lognormallimits(double S, double T, double V, double& lo, double& hi);

}  // namespace vemra
