#pragma once
// The nonlinear least-squares curve fitter: the parameters of a model chosen
// by a code are fitted to points (x, y) by the Levenberg-Marquardt algorithm
// of MINPACK's lmdif (More, Garbow and Hillstrom, 1980; here through
// cminpack), with forward-difference derivatives.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Control of the minimiser: relative tolerances on the sum of squares
// (ftol), on the parameters (xtol) and on the orthogonality of the residuals
// to the Jacobian's columns (gtol); the forward-difference step (epsilon); the
// initial step bound factor (stepbound); at most maxcall * (npar + 1)
// evaluations of the residuals; scale_diag 1 = parameters scaled by the norms
// of the Jacobian's columns, 0 = unit scale factors; printflags 0 = no
// progress output (the only setting used).
struct levmarcontrol {
  double ftol;
  double xtol;
  double gtol;
  double epsilon;
  double stepbound;
  std::int32_t maxcall;
  std::int32_t scale_diag;
  std::int32_t printflags;
};

// The control record every caller copies and passes unchanged.
inline constexpr levmarcontrol levmardefaultcontrol{1e-14, 1e-14, 1e-14, 1e-14, 100.0, 100, 1, 0};

// The outcome of a fit: the Euclidean norm of the final residual vector, the
// number of residual evaluations and the termination code (see levmarfit).
struct levmarstatus {
  double fnorm = 0;
  std::int32_t nfev = 0;
  std::int32_t info = 0;
};

// Residuals of model code `model` at the parameters par[0..] (a, b, c, d):
// fvec[i - 1] := y[i] - f(x[i]) for i = 1..m, with
//   2  a x^b + c               (zeroconst: a x^b)          power
//   3  a exp(b x) + c          (zeroconst: a exp(b x))     exponential
//   4  a (1 - b exp(-c x))                                 von Bertalanffy
//   5  a x / (b + x)                                       Michaelis-Menten
//   6  a / (1 + b exp(-c x))                               logistic
//   7  a exp(min(b exp(min(c x, 70)), 70))                 Gompertz
//   8  a exp(-(x - b)^2 / (2 c^2))                         Gaussian
//   9  d + (a - d) / (1 + (b/x)^c)  (zeroconst: a / (1 + (b/x)^c))  Hill
//   99 1 / (1 + a x^(2b))                                  the UMAP curve
// Any other code writes nothing. userbreak is never set.
void levmarmodel(const TarrayD& par, std::int32_t m, TarrayD& fvec, const TarrayD& x, const TarrayD& y,
                 std::int32_t& userbreak, std::int32_t model, bool zeroconst);

// Fits the npar parameters par[0..npar - 1] (start values in, fitted values
// out) of model code `model` (see levmarmodel) to the points x[1..m], y[1..m]
// by minimising the sum of squared residuals with lmdif: at most
// maxcall * (npar + 1) evaluations, epsfcn = epsilon, factor = stepbound,
// mode 1 (scale_diag = 1) or mode 2 with unit scale factors. status.info is
// MINPACK's termination code (see levenberg.cpp). Nothing is shown; `print`
// is accepted for the callers' sake and ignored (there is no printout).
void levmarfit(std::int32_t npar, TarrayD& par, const TarrayD& x, const TarrayD& y, std::int32_t m,
               std::int32_t model, bool zeroconst, const levmarcontrol& control, levmarstatus& status,
               std::int32_t print);

}  // namespace vemra
