#pragma once
// Mixture analysis: a mixture of G groups of one distribution family fitted
// to the values of one column by maximum likelihood, with the EM iteration on
// the distinct values, from ten random starts.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

enum Tmixturefamily : int { mixnormal = 1, mixexponential = 2, mixpoisson = 3, mixlognormal = 4 };

// The fault codes of an EM run: 2 a proportion outside (0, 1], 3 a mean
// outside the values, 4 a deviation <= 0, 8 two equal means with different
// deviations, 9 two equal means with equal deviations.
struct Temrun {
  TarrayD alpha, mu, sigma;  // [1..G], start values in, last values out
  double logl = 0;           // the last log likelihood (NaN when none was computed)
  std::int32_t counter = 0;  // iterations
  std::int32_t ifault = 0;
};

// The distinct values x[1..m] ascending (their natural logarithms for the
// log-normal family) with their counts n[1..m]; values equal within
// rounding (0.3 beside 0.1 + 0.2) count as one, the smallest
// (joinroundingties).
struct Tdistinctvalues {
  std::int32_t m = 0;
  TarrayD x, n;
};
Tdistinctvalues distinctvalues(const TarrayD& values, std::int32_t N, Tmixturefamily family);

// The EM runs stop when the log likelihood changes by no more than tol, at a
// fault, or after this many iterations.
inline constexpr std::int32_t mixturemaxiterations = 10000;

// One EM run from run.alpha, run.mu, run.sigma over the distinct values of N
// values. The group densities omit 1/sqrt(2 pi) (normal, log-normal on the
// logarithms) and 1/x! (Poisson: mu^x e^-mu); log L = sum n_j ln g_j.
void mixturerun(const Tdistinctvalues& d, std::int32_t N, Tmixturefamily family, double tol, Temrun& run);

struct Tmixturefit {
  QString refusal;         // the refusal or failure message; empty after a fit
  double logl = 0;       // the best log likelihood
  double aicc = 0;       // AICc; NaN when N - k - 1 <= 0
  TarrayD pk, mk, sk;    // [1..G] proportion, mean, deviation of the best start
  // The power of the values' unit in each field (numerics/dataunit.h); the
  // log likelihood gains N log(unit) instead (mixturefit).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tmixturefit;
    field(&T::refusal, 0), field(&T::logl, 0), field(&T::aicc, 0), field(&T::pk, 0), field(&T::mk, 1);
    field(&T::sk, 1);
  }
};

// Ten starts, each with proportions 1/G, means xmin + u (xmax - xmin) from
// runtime uniforms u (drawn for all starts first, in start and group order)
// and deviations sd(distinct values)/G. The starts run on all cores
// (parallel); the best is the first whose log likelihood exceeds every
// earlier one, among runs without fault 4 and with a finite log likelihood.
// AICc = 2k - 2 log L + 2k(k + 1)/(N - k - 1) with k = G p - 1, p = 3 for the
// normal and log-normal, 2 for the exponential and Poisson families. The
// normal and exponential families run with the values in their power-of-two
// unit where these lie beyond 2^-64 .. 2^64 (ordinaryunitscale); means,
// deviations and log L are handed back in the values' unit.
Tmixturefit mixturefit(const TarrayD& values, std::int32_t N, Tmixturefamily family, std::int32_t G,
                       bool parallel = true);

// The weighted density of value v under group i of the fit (the assignment
// table): proportion times the group's density, with 1/x! for the Poisson.
double mixturedensity(const Tmixturefit& fit, std::int32_t i, Tmixturefamily family, double v);

// The group whose weighted density at v is largest (the lowest number on ties).
std::int32_t mixturemaxgroup(const Tmixturefit& fit, std::int32_t G, Tmixturefamily family, double v);

}  // namespace vemra
