#pragma once
// Generalized linear model of one response y on one predictor x with an
// intercept, eta = b + a x, fitted by iteratively reweighted least squares
// (McCullagh & Nelder, Generalized Linear Models, 2.5) for the Normal, Gamma,
// Binomial and Poisson distributions with the identity, reciprocal, log and
// logit links; the deviance of the intercept-only model fitted the same way;
// the dispersion, standard errors, the deviance-based log likelihood and the
// likelihood-ratio statistic G of the slope.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// In the order of the window's drop-downs.
enum class Tglmfamily { normal, gamma, binomial, poisson };
enum class Tglmlink { identity, reciprocal, log, logit };

// The model's functions; values at the edge of a function's domain are
// replaced by 1e-9 or 0.999999999 as each says. The log link takes a mu of
// 0 or below as 1e-9, so that a response of 0 or below starts the fit at
// eta = ln(1e-9) with a weight near 0 rather than at not-a-number.
struct Tglmmodel {
  Tglmfamily family = Tglmfamily::normal;
  Tglmlink link = Tglmlink::identity;

  double linkfun(double mu) const;        // eta = g(mu)
  double linkinvfun(double eta) const;    // mu = g^-1(eta); logit: 1 above eta = 1000
  double linkderivfun(double mu) const;   // g'(mu)
  double varfun(double mu, std::int32_t trials) const;  // V(mu), 1e-9 for an exact 0
  double devfun(double mu, double y, std::int32_t trials) const;      // unit deviance
  double sqresidfun(double mu, double y, std::int32_t trials) const;  // squared Pearson residual
  double initfun(double y, std::int32_t trials) const;                // start value of mu
};

// The N pairs (x, y) and the trials behind each y (all 1 without a trials
// column), vectors used from index 1.
struct Tglmdata {
  std::int32_t N = 0;
  TarrayD x, y;
  TarrayI trials;
};

// The domain checks before a fit, row by row in order: "Gamma distribution
// requires positive, non-zero y values", "Binomial distribution requires
// values between 0 and 1 inclusive", "Poisson distribution requires
// non-negative y values", "Reciprocal link requires non-zero values" and,
// for the Binomial, "Binomial distribution requires positive numbers of
// trials". Empty when every row passes.
QString glmdomaincheck(const Tglmdata& d, const Tglmmodel& m);

// The fit. refusal is empty when it converged; otherwise it holds the one
// message of the failure ("IRLS did not converge within maximum number of
// iterations", also for coefficients or a deviance that are not finite; or
// the words of a failed gaussinvert, gaussfailuretext). The fit runs
// on x in the unit of a power of two that brings data beyond 2^-64 .. 2^64
// near 1 (ordinaryunitscale), on the Normal and Gamma responses under the
// identity, reciprocal and log links in the power of two that brings the
// largest |y| into [0.5, 1) (unitscale), so that the 1e-9 that replaces a
// mean of 0 is taken of the responses' size, and takes its results back to
// the data's unit: data near 1E-150 or 1E-298 are fitted as any other. The
// iterations stop when the deviance changes by 1e-6 or less; for the Normal,
// whose deviance is in y's unit squared, by 1e-6 of the deviance or less
// (or by rounding, for an exact fit). A response whose values are equal
// within rounding (equalwithinrounding) is fitted exactly by its constant:
// slope, deviance, null deviance and Pearson chi-square are exactly 0. A
// deviance within rounding of the null deviance (zerowithinrounding: points
// on the model's line) is 0, and so is the Pearson chi-square.
struct Tglmfit {
  QString refusal;
  std::int32_t iterations = 0;
  double a = 0, b = 0;      // slope and intercept
  double sea = 0, seb = 0;  // their standard errors
  double phi = 1;           // dispersion
  double deviance = 0, chi2 = 0, loglik = 0;
  double nulldeviance = 0, G = 0, p = 1;
};
Tglmfit glmfit(const Tglmdata& d, const Tglmmodel& m);

// Deviance of the intercept-only model, fitted by the same iterations with
// the weighted mean of the working values as its one coefficient; exactly 0
// for a response whose values are equal within rounding.
double dev_interceptonly(const Tglmdata& d, const Tglmmodel& m);

}  // namespace vemra
