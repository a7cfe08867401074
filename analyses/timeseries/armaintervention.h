#pragma once
// The computation of the "ARMA models" window: the exact maximum-likelihood
// fit of a range of the series (arma.h), the residuals of the whole series
// under it, and the intervention analysis, a step or pulse starting at the
// intervention point, filtered by a first-order factor delta found by grid
// search (0 to 1 by 0.001) and scaled by least squares on the residuals.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The fit of dat[first..last], centred by its mean (to zeros for values
// equal within rounding, which fail as equal values do), from all-zero
// parameters, in the centred series' power-of-two unit where it lies beyond
// 2^-64 .. 2^64 (ordinaryunitscale); mean, am2ll and rv in the series' unit.
// status as dtarma's ier (> 0 failure: coefficients not usable).
struct Tarmafit {
  std::int32_t p = 0, q = 0;
  double mean = 0.0, am2ll = 0.0, rv = 0.0;
  TarrayD alpha, beta;  // window convention
  std::int32_t status = 0;
  // The power of the centred series' unit in each field (numerics/dataunit.h):
  // the mean is taken before the series is scaled, and -2 log L moves by
  // 2 n ln(unit) instead (fitarma).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tarmafit;
    field(&T::p, 0), field(&T::q, 0), field(&T::mean, 0), field(&T::am2ll, 0), field(&T::rv, 2);
    field(&T::alpha, 0), field(&T::beta, 0), field(&T::status, 0);
  }
};
Tarmafit fitarma(const TarrayD& dat, std::int32_t first, std::int32_t last, std::int32_t p, std::int32_t q);

// The residuals of dat[1..n] under the fit, the series centred by the fit's
// mean (all 0 for values equal within rounding); status as myarmalk's ier.
TarrayD armaresiduals(const TarrayD& dat, std::int32_t n, const Tarmafit& fit, std::int32_t& status);

// The intervention point: after the range when it starts at 1, else its
// first sample when it ends at n; 0 when it includes neither end point.
std::int32_t interventionpoint(std::int32_t first, std::int32_t last, std::int32_t n);

struct Tintervention {
  bool found = false;         // some delta gave a non-zero intervention series
  double magnitude = 0.0;     // omega at the best delta
  double standarderror = 0.0;  // NaN when n - a - 2 <= 0
  double delta = 0.0;         // the best delta (first of equal SSE)
  TarrayD indicator;          // the intervention series at the best delta times omega; zero when not found
  TarrayD deltavec, sevec;    // 1..1001: the grid and the residual standard deviation (NaN: none)
  // The power of the residuals' unit in each field (numerics/dataunit.h); the
  // indicator is formed from the magnitude once that is converted.
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tintervention;
    field(&T::found, 0), field(&T::magnitude, 1), field(&T::standarderror, 1), field(&T::delta, 0);
    field(&T::indicator, 0), field(&T::deltavec, 0), field(&T::sevec, 1);
  }
};
// Grid search over delta for the intervention starting at sample a of a
// series of n residuals e: for each delta the series (1 from a on for a
// step, 1 at a for a pulse) filtered by x[t] += delta x[t-1], its residuals
// w through the fit, omega = sum e w / sum w^2 and SSE = sum (e - omega w)^2
// over t = a..n, the sums formed in the residuals' power-of-two unit as
// fitarma's. The passes run in parallel, each on its own copies.
Tintervention interventionsearch(const TarrayD& e, std::int32_t n, std::int32_t a, bool pulse, const Tarmafit& fit,
                                 bool parallel = true);

// One computation of the window: the fit of dat[first..last], then (unless
// it failed) the residuals of dat[1..n] and (unless the range includes
// neither end point, a = 0) the intervention analysis.
struct Tarmarun {
  Tarmafit fit;
  TarrayD e;
  std::int32_t a = 0;
  Tintervention intervention;
};
Tarmarun runarma(const TarrayD& dat, std::int32_t n, std::int32_t first, std::int32_t last, std::int32_t p,
                 std::int32_t q, bool pulse);

}  // namespace vemra
