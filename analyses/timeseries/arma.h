#pragma once
// ARMA(p, q) models by exact maximum likelihood: the exact Gaussian
// likelihood of a centred series by the Kalman filter in its fast
// (Chandrasekhar) form, started from the process autocovariances by
// Wilson's method, and a Nelder-Mead simplex over unconstrained parameters
// that map onto stationary and invertible coefficients.
//
// Vectors are used from index 1. Two sign conventions meet here:
//   window convention:      (1 + a1 B + ... + ap B^p) x = (1 + b1 B + ... + bq B^q) e
//   likelihood convention:  x(t) = alpha1 x(t-1) + ... + e(t) - beta1 e(t-1) - ...
// so alpha = -a and beta = -b. Every routine reports through ier: 0 success;
// 1 p or q negative; 2 mxpq is not max(p, q); 3 mxpqp1 is not mxpq + 1;
// 4 ma < mxpqp1; 5 non-stationary AR part; 8 a prediction variance at or
// below 1e-10; 9 n < 1; -i success with the fast recursions from
// observation i on. Failure means ier > 0.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The work vectors of one likelihood evaluation, sized max(p, q + 1) + 2;
// one set per thread.
struct Tarmawork {
  Tarmawork(std::int32_t p, std::int32_t q);
  TarrayD vw, vl, vk;
};

// Durbin-Levinson: the partial autocorrelations alpha[1..p] become, in place,
// the autoregressive coefficients in the window convention.
void partar(TarrayD& alpha, std::int32_t p);

// Wilson's method: autocovariances acf[1..ma] (lags 0..ma-1, unit innovation
// variance) and psi weights cvli[1..mxpqp1] of the ARMA process in the
// likelihood convention; alph is work space of mxpq elements.
void wilson(const TarrayD& alpha, std::int32_t np, const TarrayD& beta, std::int32_t nq, TarrayD& acf,
            std::int32_t ma, TarrayD& cvli, std::int32_t mxpqp1, TarrayD& alph, std::int32_t mxpq,
            std::int32_t& ier);

// One exact likelihood evaluation (likelihood convention): the standardized
// one-step prediction errors e[1..n], their sum of squares sumsq and fact,
// the geometric mean of the prediction variances, computed as a mantissa and
// a power of two. The recursion switches to the fast form once the
// prediction variance r is within tol of 1 after max(p, q) steps.
void lkhood(const TarrayD& alpha, std::int32_t np, const TarrayD& beta, std::int32_t nq, const TarrayD& y,
            TarrayD& e, std::int32_t n, double& sumsq, double& fact, Tarmawork& work, double tol,
            std::int32_t& ier);

// Minus twice the exact log likelihood, the innovation variance rv =
// sumsq / n concentrated out: n (ln 2 pi + 1 + ln rv + ln fact), at the
// unconstrained parameters theta[1..p+q]; the coefficients are
// tanh(theta / 2) taken as partial autocorrelations. Fills alpha and beta
// (window convention), e and rv. Undefined when ier > 0, which includes
// code 8 for rv = 0 (a series of zeros).
double armalk(const TarrayD& theta, std::int32_t np, std::int32_t nq, std::int32_t n, const TarrayD& y,
              TarrayD& alpha, TarrayD& beta, TarrayD& e, Tarmawork& work, double& rv, std::int32_t& ier);

// The residuals e of y under the coefficients alpha, beta (window
// convention); the coefficients are handed back unchanged, failure or not.
void myarmalk(std::int32_t np, std::int32_t nq, std::int32_t n, const TarrayD& y, TarrayD& alpha, TarrayD& beta,
              TarrayD& e, Tarmawork& work, std::int32_t& ier);

// Nelder-Mead minimisation of armalk from start[1..np+nq] (O'Neill's
// scheme: reflection, expansion, contraction, shrink; the spread of the
// vertex values tested against eps every ten iterations; then each
// parameter probed 0.001 to both sides, restarting with a simplex of side
// 0.001 where a probe is better). am2ll, alpha, beta, e and rv are those of
// the last evaluation; ier 1 when more than maxit evaluations were counted,
// or the failing evaluation's code (am2ll then unchanged and the
// coefficients in the likelihood convention). vvar is the last spread.
void dtarma(TarrayD& start, double eps, std::int32_t maxit, const TarrayD& dat, std::int32_t ny, TarrayD& e,
            std::int32_t np, std::int32_t nq, TarrayD& alpha, TarrayD& beta, double& rv, double& am2ll,
            std::int32_t& ier, double& vvar);

}  // namespace vemra
