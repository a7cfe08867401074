#include "armaintervention.h"

#include <cmath>
#include <limits>
#include <vector>

#include <numerics/dataunit.h>
#include <numerics/descriptive.h>
#include <numerics/interrupt.h>
#include <numerics/parallel.h>
#include <numerics/series.h>

#include "arma.h"

namespace vemra {

Tarmafit fitarma(const TarrayD& dat, std::int32_t first, std::int32_t last, std::int32_t p, std::int32_t q) {
  Tarmafit fit;
  fit.p = p;
  fit.q = q;
  const std::int32_t ny = std::max(0, last - first + 1);
  TarrayD y(ny + 1);
  for (std::int32_t i = 1; i <= ny; ++i) y[i] = dat[first + i - 1];
  fit.mean = vecmean(y);
  // Values equal within rounding (0.3 beside 0.1 + 0.2) centre to the zeros
  // of equal values, which have no likelihood, not to the rounding of their
  // mean, which the unit below would blow up to a series.
  const bool flat = equalwithinrounding(y, ny);
  for (std::int32_t i = 1; i <= ny; ++i) y[i] = flat ? 0.0 : y[i] - fit.mean;
  // The likelihood in a power-of-two unit of the centred series, whose
  // squares near 1E-596 could not be held: the coefficients have no unit,
  // the innovation variance scales by unit^2 and minus twice the log
  // likelihood moves by 2 ny ln(unit).
  const double unit = ordinaryunitscale(y, ny);
  for (std::int32_t i = 1; i <= ny; ++i) y[i] *= unit;
  TarrayD e(ny + 1), start(p + q + 1);
  fit.alpha.setlength(p + 1);
  fit.beta.setlength(q + 1);
  double vvar = 0.0;
  dtarma(start, 0.001, 1000000, y, ny, e, p, q, fit.alpha, fit.beta, fit.rv, fit.am2ll, fit.status, vvar);
  todataunit(fit, unit);
  fit.am2ll -= 2.0 * ny * std::log(unit);
  return fit;
}

TarrayD armaresiduals(const TarrayD& dat, std::int32_t n, const Tarmafit& fit, std::int32_t& status) {
  TarrayD centred(n + 1), e(n + 1);
  const bool flat = equalwithinrounding(dat, n);
  for (std::int32_t i = 1; i <= n; ++i) centred[i] = flat ? 0.0 : dat[i] - fit.mean;
  TarrayD alpha = fit.alpha, beta = fit.beta;
  Tarmawork work(fit.p, fit.q);
  myarmalk(fit.p, fit.q, n, centred, alpha, beta, e, work, status);
  return e;
}

std::int32_t interventionpoint(std::int32_t first, std::int32_t last, std::int32_t n) {
  if (first == 1) return last + 1;
  if (last == n) return first;
  return 0;
}

namespace {

constexpr std::int32_t interventionpasses = 1001;

// The intervention series for one delta and its residuals through the fit.
void interventionseries(std::int32_t n, std::int32_t a, bool pulse, double delta, const Tarmafit& fit,
                        TarrayD& indicator, TarrayD& w, Tarmawork& work, TarrayD& alpha, TarrayD& beta) {
  for (std::int32_t t = 1; t <= n; ++t) indicator[t] = 0.0;
  if (pulse) {
    if (a <= n) indicator[a] = 1.0;
  } else {
    for (std::int32_t t = a; t <= n; ++t) indicator[t] = 1.0;
  }
  for (std::int32_t t = 2; t <= n; ++t) indicator[t] = delta * indicator[t - 1] + indicator[t];
  std::int32_t status = 0;
  myarmalk(fit.p, fit.q, n, indicator, alpha, beta, w, work, status);
}

struct Tinterventionpass {
  double sse = 0.0, sww = 0.0, omega = 0.0;
};

}  // namespace

Tintervention interventionsearch(const TarrayD& e, std::int32_t n, std::int32_t a, bool pulse, const Tarmafit& fit,
                                 bool parallel) {
  Tintervention r;
  r.deltavec.setlength(interventionpasses + 1);
  r.sevec.setlength(interventionpasses + 1);
  r.indicator.setlength(n + 1);
  // The grid as the running sum 0, 0.001, ... gives it.
  std::vector<double> deltas;
  for (double delta = 0.0; delta <= 1.001 && deltas.size() < interventionpasses; delta += 0.001)
    deltas.push_back(delta);
  std::vector<Tinterventionpass> passes(deltas.size());
  const std::int32_t from = std::max(a, 1);
  // The sums of squares in a power-of-two unit of the residuals, where
  // residuals near 1E-298 do not underflow when squared; omega and the
  // deviations are handed back in the residuals' unit.
  const double unit = ordinaryunitscale(e, n);
  TarrayD eu(n + 1);
  for (std::int32_t t = 1; t <= n; ++t) eu[t] = e[t] * unit;
  parallelfor(
      0, static_cast<std::int64_t>(deltas.size()) - 1,
      [&](std::int64_t m) {
        checkinterrupt();
        TarrayD indicator(n + 1), w(n + 1), alpha = fit.alpha, beta = fit.beta;
        Tarmawork work(fit.p, fit.q);
        interventionseries(n, a, pulse, deltas[m], fit, indicator, w, work, alpha, beta);
        Tinterventionpass& pass = passes[m];
        double sew = 0.0;
        for (std::int32_t t = from; t <= n; ++t) {
          sew += eu[t] * w[t];
          pass.sww += w[t] * w[t];
        }
        if (pass.sww == 0.0) return;
        pass.omega = sew / pass.sww;
        for (std::int32_t t = from; t <= n; ++t) {
          const double d = eu[t] - pass.omega * w[t];
          pass.sse += d * d;
        }
      },
      parallel);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::int32_t dof = n - a - 2;
  // Any finite SSE can win, however large the data's scale.
  double best = std::numeric_limits<double>::infinity();
  std::size_t bestm = 0;
  for (std::size_t m = 0; m < passes.size(); ++m) {
    const auto i = static_cast<std::int32_t>(m) + 1;
    r.sevec[i] = nan;
    if (passes[m].sww == 0.0) continue;
    if (passes[m].sse < best) {
      best = passes[m].sse;
      bestm = m;
      r.found = true;
    }
    r.deltavec[i] = deltas[m];
    if (dof > 0) r.sevec[i] = std::sqrt(passes[m].sse / dof);
  }
  // Not found: every pass left its deviation NaN.
  if (!r.found) return r;
  const Tinterventionpass& pass = passes[bestm];
  r.delta = deltas[bestm];
  r.magnitude = pass.omega;
  r.standarderror = dof > 0 ? std::sqrt(pass.sse / dof) / std::sqrt(pass.sww) : nan;
  todataunit(r, unit);
  TarrayD w(n + 1), alpha = fit.alpha, beta = fit.beta;
  Tarmawork work(fit.p, fit.q);
  interventionseries(n, a, pulse, r.delta, fit, r.indicator, w, work, alpha, beta);
  for (std::int32_t t = 1; t <= n; ++t) r.indicator[t] *= r.magnitude;
  return r;
}

Tarmarun runarma(const TarrayD& dat, std::int32_t n, std::int32_t first, std::int32_t last, std::int32_t p,
                 std::int32_t q, bool pulse) {
  Tarmarun r;
  r.fit = fitarma(dat, first, last, p, q);
  if (r.fit.status > 0) return r;
  std::int32_t status = 0;
  r.e = armaresiduals(dat, n, r.fit, status);
  r.a = interventionpoint(first, last, n);
  if (r.a > 0) r.intervention = interventionsearch(r.e, n, r.a, pulse, r.fit);
  return r;
}

}  // namespace vemra
