#include "glm.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/descriptive.h>
#include <numerics/linsolve.h>
#include <numerics/mathfunctions.h>
#include <numerics/numfailures.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

constexpr double glmedgelow = 1e-9;
constexpr double glmedgehigh = 0.999999999;
constexpr double glmtolerance = 1e-6;
constexpr std::int32_t glmmaxiterations = 100;

const QString glmnoconvergence = QStringLiteral("IRLS did not converge within maximum number of iterations");

// The working weights and values of one iteration at the current mu and eta.
void glmworking(const Tglmdata& d, const Tglmmodel& m, const TarrayD& mu, const TarrayD& eta, TarrayD& w,
                TarrayD& z) {
  for (std::int32_t i = 1; i <= d.N; ++i) {
    const double g = m.linkderivfun(mu[i]);
    w[i] = 1.0 / (g * g * m.varfun(mu[i], d.trials[i]));
    z[i] = (d.y[i] - mu[i]) * g + eta[i];
  }
}

double glmdeviance(const Tglmdata& d, const Tglmmodel& m, const TarrayD& mu) {
  double D = 0.0;
  for (std::int32_t i = 1; i <= d.N; ++i) D += m.devfun(mu[i], d.y[i], d.trials[i]);
  return D;
}

// When the iterations stop: at a change of the deviance of 1e-6 or less. The
// Normal deviance is a sum of squares in y's unit squared, so there the 1e-6
// is of the deviance itself, and a change below 1e-24 of the responses' sum
// of squares ends them too: residuals within 1e-12 of the responses' size
// are rounding (roundingzero.h), as those of an exact fit, and their squares
// sum to that. The other deviances have no unit (Gamma, Binomial) or count
// individuals (Poisson).
class Tglmstop {
 public:
  Tglmstop(const Tglmdata& d, const Tglmmodel& m) {
    if (m.family != Tglmfamily::normal) return;
    relative_ = glmtolerance;
    double squares = 0.0;
    for (std::int32_t i = 1; i <= d.N; ++i) squares += d.y[i] * d.y[i];
    floor_ = roundingtolerance * roundingtolerance * squares;
  }
  bool converged(double change, double D) const {
    return std::fabs(change) <= std::max(relative_ * std::fabs(D), floor_);
  }

 private:
  double relative_ = 0.0, floor_ = glmtolerance;
};

void glmstart(const Tglmdata& d, const Tglmmodel& m, TarrayD& mu, TarrayD& eta) {
  for (std::int32_t i = 1; i <= d.N; ++i) {
    mu[i] = m.initfun(d.y[i], d.trials[i]);
    eta[i] = m.linkfun(mu[i]);
  }
}

}  // namespace

double Tglmmodel::linkfun(double mu) const {
  switch (link) {
    case Tglmlink::identity:
      return mu;
    case Tglmlink::reciprocal:
      return 1.0 / mu;
    case Tglmlink::log:
      return std::log(mu <= 0.0 ? glmedgelow : mu);
    case Tglmlink::logit:
      if (mu <= 0.0) mu = glmedgelow;
      if (mu >= 1.0) mu = glmedgehigh;
      return std::log(mu / (1.0 - mu));
  }
  return 0.0;
}

double Tglmmodel::linkinvfun(double eta) const {
  switch (link) {
    case Tglmlink::identity:
      return eta;
    case Tglmlink::reciprocal:
      return 1.0 / eta;
    case Tglmlink::log:
      return std::exp(eta);
    case Tglmlink::logit:
      return eta > 1000.0 ? 1.0 : std::exp(eta) / (std::exp(eta) + 1.0);
  }
  return 0.0;
}

double Tglmmodel::linkderivfun(double mu) const {
  if (mu == 0.0) mu = glmedgelow;
  switch (link) {
    case Tglmlink::identity:
      return 1.0;
    case Tglmlink::reciprocal:
      return -1.0 / (mu * mu);
    case Tglmlink::log:
      return 1.0 / mu;
    case Tglmlink::logit:
      if (mu == 1.0) mu = glmedgehigh;
      return 1.0 / (mu * (1.0 - mu));
  }
  return 0.0;
}

double Tglmmodel::varfun(double mu, std::int32_t trials) const {
  double v = 0.0;
  switch (family) {
    case Tglmfamily::normal:
      v = 1.0;
      break;
    case Tglmfamily::gamma:
      v = mu * mu;
      break;
    case Tglmfamily::binomial:
      v = mu * (1.0 - mu) / trials;
      break;
    case Tglmfamily::poisson:
      v = mu;
      break;
  }
  return v == 0.0 ? glmedgelow : v;
}

double Tglmmodel::devfun(double mu, double y, std::int32_t trials) const {
  switch (family) {
    case Tglmfamily::normal:
      return (y - mu) * (y - mu);
    case Tglmfamily::gamma:
      if (mu == 0.0) mu = glmedgelow;
      return 2.0 * ((y - mu) / mu - std::log(y / mu));
    case Tglmfamily::binomial: {
      if (mu == 0.0) mu = glmedgelow;
      if (mu == 1.0) mu = glmedgehigh;
      const double y0 = y == 0.0 ? 1.0 : 0.0, y1 = y == 1.0 ? 1.0 : 0.0;
      return 2.0 * trials * (y * std::log((y + y0) / mu) + (1.0 - y) * std::log((1.0 - y + y1) / (1.0 - mu)));
    }
    case Tglmfamily::poisson:
      if (mu <= 0.0) mu = glmedgelow;
      if (y <= 0.0) y = glmedgelow;
      return 2.0 * (y * std::log(y / mu) - (y - mu));
  }
  return 0.0;
}

double Tglmmodel::sqresidfun(double mu, double y, std::int32_t trials) const {
  switch (family) {
    case Tglmfamily::normal:
      return (y - mu) * (y - mu);
    case Tglmfamily::gamma:
      if (mu == 0.0) mu = glmedgelow;
      return ((y - mu) / mu) * ((y - mu) / mu);
    case Tglmfamily::binomial:
      if (mu == 0.0) mu = glmedgelow;
      if (mu == 1.0) mu = glmedgehigh;
      return (y - mu) * (y - mu) / (mu * (1.0 - mu) / trials);
    case Tglmfamily::poisson:
      if (mu <= 0.0) mu = glmedgelow;
      return (y - mu) * (y - mu) / mu;
  }
  return 0.0;
}

double Tglmmodel::initfun(double y, std::int32_t trials) const {
  if (family == Tglmfamily::binomial) return (trials * y + 0.5) / (trials + 1.0);
  return y;
}

QString glmdomaincheck(const Tglmdata& d, const Tglmmodel& m) {
  for (std::int32_t i = 1; i <= d.N; ++i) {
    const double y = d.y[i];
    if (m.family == Tglmfamily::gamma && y <= 0.0)
      return QStringLiteral("Gamma distribution requires positive, non-zero y values");
    if (m.family == Tglmfamily::binomial && (y < 0.0 || y > 1.0))
      return QStringLiteral("Binomial distribution requires values between 0 and 1 inclusive");
    if (m.family == Tglmfamily::poisson && y < 0.0)
      return QStringLiteral("Poisson distribution requires non-negative y values");
    if (m.link == Tglmlink::reciprocal && y == 0.0) return QStringLiteral("Reciprocal link requires non-zero values");
    if (m.family == Tglmfamily::binomial && d.trials[i] <= 0)
      return QStringLiteral("Binomial distribution requires positive numbers of trials");
  }
  return {};
}

namespace {

// The fit itself, in the data's unit or the one glmfit chose.
Tglmfit glmfitinunit(const Tglmdata& d, const Tglmmodel& m) {
  Tglmfit f;
  const std::int32_t N = d.N;
  TarrayD mu(N + 1), eta(N + 1), w(N + 1), z(N + 1);
  glmstart(d, m, mu, eta);
  TarrayDD A(3, 3), r(3, 2);
  const Tglmstop stop(d, m);
  double D = 1.0, change = 0.0;  // the deviance before the first iteration counts as 1
  do {
    glmworking(d, m, mu, eta, w, z);
    A.fill(0.0);
    r.fill(0.0);
    for (std::int32_t i = 1; i <= N; ++i) {
      A[1][1] += w[i];
      A[1][2] += w[i] * d.x[i];
      A[2][2] += w[i] * d.x[i] * d.x[i];
      r[1][1] += w[i] * z[i];
      r[2][1] += w[i] * d.x[i] * z[i];
    }
    A[2][1] = A[1][2];
    std::int32_t err = 0;
    gaussinvert(A, 2, r, 1, err);
    if (err != 0) {
      f.refusal = gaussfailuretext(err);
      return f;
    }
    f.b = r[1][1];
    f.a = r[2][1];
    for (std::int32_t i = 1; i <= N; ++i) {
      eta[i] = f.b + f.a * d.x[i];
      mu[i] = m.linkinvfun(eta[i]);
    }
    const double previous = D;
    D = glmdeviance(d, m, mu);
    change = D - previous;
    ++f.iterations;
  } while (!stop.converged(change, D) && f.iterations < glmmaxiterations);
  if (f.iterations == glmmaxiterations || !std::isfinite(f.a) || !std::isfinite(f.b) || !std::isfinite(D)) {
    f.refusal = glmnoconvergence;
    return f;
  }
  // A response without spread (values equal within rounding) is fitted
  // exactly by its constant, and points on the model's line (y = 2x + 1 in
  // decimals) by the line, whose deviance is then within rounding of the
  // null deviance: the slope of a constant, the deviance and the Pearson
  // residuals are 0, not the rounding the iterations leave, which the
  // dispersion would carry into G and the log likelihood (1E-32).
  f.nulldeviance = dev_interceptonly(d, m);
  const bool constant = equalwithinrounding(d.y, N);
  if (constant) f.a = 0.0;
  if (!constant && !zerowithinrounding(D, f.nulldeviance)) {
    f.deviance = D;
    for (std::int32_t i = 1; i <= N; ++i) f.chi2 += m.sqresidfun(mu[i], d.y[i], d.trials[i]);
  }
  const bool assumed = m.family == Tglmfamily::binomial || m.family == Tglmfamily::poisson;
  f.phi = assumed ? 1.0 : f.chi2 / (N - 2);
  f.sea = std::sqrt(A[2][2] * f.phi);
  f.seb = std::sqrt(A[1][1] * f.phi);
  f.loglik = -f.deviance / (2.0 * f.phi);
  f.G = (f.nulldeviance - f.deviance) / f.phi;
  if (f.G < 0.0) f.G = 0.0;
  f.p = std::isnan(f.G) ? std::numeric_limits<double>::quiet_NaN() : gammq(0.5, f.G / 2.0);
  return f;
}

// Whether the model holds when y changes its unit: the Normal and Gamma
// responses under the identity, reciprocal and log links (a change of unit
// changes the coefficients, their errors, and the Normal's deviance and
// dispersion, by known factors). Counts and proportions have no unit.
bool glmyhasunit(const Tglmmodel& m) {
  return (m.family == Tglmfamily::normal || m.family == Tglmfamily::gamma) && m.link != Tglmlink::logit;
}

// A fit of x times xunit and y times yunit (powers of two) in the data's
// unit: eta = b + a x, with eta = g(mu) of y's unit.
void glmtodataunit(Tglmfit& f, const Tglmmodel& m, double xunit, double yunit) {
  f.a *= xunit;
  f.sea *= xunit;
  switch (m.link) {
    case Tglmlink::identity:  // eta in y's unit
      for (double* v : {&f.a, &f.b, &f.sea, &f.seb}) *v /= yunit;
      break;
    case Tglmlink::reciprocal:  // eta in the reciprocal of y's unit
      for (double* v : {&f.a, &f.b, &f.sea, &f.seb}) *v *= yunit;
      break;
    case Tglmlink::log:  // the unit's logarithm in the intercept
      f.b -= std::log(yunit);
      break;
    case Tglmlink::logit:
      break;
  }
  if (m.family == Tglmfamily::normal)  // sums of squares of y, divided twice: the unit's square may overflow
    for (double* v : {&f.deviance, &f.chi2, &f.phi, &f.nulldeviance}) *v = *v / yunit / yunit;
}

}  // namespace

Tglmfit glmfit(const Tglmdata& d, const Tglmmodel& m) {
  // x near 1 beyond 2^-64 .. 2^64 (ordinaryunitscale): the cross-products of a
  // column near 1E-150 with the constant's weights left a pivot below 1E-30.
  // y, where it has a unit, always near 1 (unitscale): squares of responses
  // near 1E-298 underflowed, and the start of a response of 0 or below under
  // the log link, 1e-9, is then of the responses' size in every unit.
  Tglmdata u = d;
  const double xunit = ordinaryunitscale(d.x, d.N), yunit = glmyhasunit(m) ? unitscale(d.y, d.N) : 1.0;
  for (std::int32_t i = 1; i <= d.N; ++i) {
    u.x[i] *= xunit;
    u.y[i] *= yunit;
  }
  Tglmfit f = glmfitinunit(u, m);
  if (f.refusal.isEmpty()) glmtodataunit(f, m, xunit, yunit);
  return f;
}

double dev_interceptonly(const Tglmdata& d, const Tglmmodel& m) {
  const std::int32_t N = d.N;
  if (equalwithinrounding(d.y, N)) return 0.0;  // fitted exactly by its constant
  TarrayD mu(N + 1), eta(N + 1), w(N + 1), z(N + 1);
  glmstart(d, m, mu, eta);
  const Tglmstop stop(d, m);
  double D = 1.0, change = 0.0;  // the deviance before the first iteration counts as 1
  std::int32_t iterations = 0;
  do {
    glmworking(d, m, mu, eta, w, z);
    double sw = 0.0, swz = 0.0;
    for (std::int32_t i = 1; i <= N; ++i) {
      sw += w[i];
      swz += w[i] * z[i];
    }
    const double beta0 = swz / sw;
    for (std::int32_t i = 1; i <= N; ++i) {
      eta[i] = beta0;
      mu[i] = m.linkinvfun(beta0);
    }
    const double previous = D;
    D = glmdeviance(d, m, mu);
    change = D - previous;
    ++iterations;
  } while (!stop.converged(change, D) && iterations < glmmaxiterations);
  return glmdeviance(d, m, mu);
}

}  // namespace vemra
