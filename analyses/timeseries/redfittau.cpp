/*
 * Estimates the persistence time of a red-noise series, one half-overlapping segment at a time.
 * gettau cuts out and detrends each segment and passes it to tauest, which reverses, standardises
 * and rescales it before minls searches for the coefficient, with brent minimizing ls. One
 * Tredfitflags object runs through the whole chain: ierr ends the computation, while a segment
 * that just gives no estimate is left out of the mean. Arrays are used from element 1, so they are
 * allocated one longer than their count.
 */
#include "redfittau.h"

#include <algorithm>
#include <cmath>

#include <numerics/brent.h>
#include <numerics/series.h>

#include "linedetrend.h"

namespace vemra {

namespace {

constexpr double redfitaar1 = 0.367879441;  // about 1/e

// A warning, when it is the first of the computation.
void redfitwarning(Tredfitflags& flags, const char* text) {
  // The flag is shared by the segments of a computation, so a later segment with the same trouble
  // adds no second text.
  if (!flags.showerr) return;
  flags.warnings << QString::fromLatin1(text);
  flags.showerr = false;
}

}  // namespace

double ls(double a, const TarrayD& t, const TarrayD& x, std::int32_t n) {
  // The sign is split off because a negative base with a fractional exponent would make pow return
  // NaN.
  const double sign = a > 0 ? 1.0 : (a < 0 ? -1.0 : 0.0);
  const double base = std::fabs(a);
  double sum = 0;
  for (std::int32_t i = 2; i <= n; ++i) {
    const double r = x[i] - x[i - 1] * sign * std::pow(base, t[i] - t[i - 1]);
    sum += r * r;
  }
  return sum;
}

double brent(double ax, double bx, double cx, double tol, double& xmin, const TarrayD& xfunc, const TarrayD& yfunc,
             std::int32_t nfunc, Tredfitflags& flags) {
  bool converged = false;
  const double fmin = brentsearch(
      ax, bx, cx, [&](double a) { return ls(a, xfunc, yfunc, nfunc); }, tol, 1e-18, xmin, converged);
  if (!converged) {
    flags.warnings << QStringLiteral("brent: exceed maximum iterations");
    flags.ierr = 1;
  }
  return fmin;
}

double rhoest(std::int32_t n, const TarrayD& x) {
  double num = 0, den = 0;
  for (std::int32_t i = 2; i <= n; ++i) {
    num += x[i] * x[i - 1];
    den += x[i] * x[i];
  }
  return num / den;
}

void avevar(const TarrayD& data, double& ave, double& vvar) {
  const std::int32_t m = static_cast<std::int32_t>(data.length()) - 1;
  double sum = 0;
  for (std::int32_t i = 1; i <= m; ++i) sum += data[i];
  ave = sum / m;
  // The sum s would be 0 in exact arithmetic; subtracting its square over m removes the rounding
  // error left in the mean.
  double s = 0, s2 = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    const double d = data[i] - ave;
    s += d;
    s2 += d * d;
  }
  vvar = (s2 - s * s / m) / (m - 1);
}

void minls(std::int32_t n, const TarrayD& t, const TarrayD& x, double& amin, std::int32_t& nmu, Tredfitflags& flags) {
  constexpr double tol = 3e-8;
  nmu = 0;
  double a1, a2, a3;
  const double f1 = brent(-2.0, redfitaar1, 2.0, tol, a1, t, x, n, flags);
  const double f2 = brent(redfitaar1, 0.6839397205, 2.0, tol, a2, t, x, n, flags);
  const double f3 = brent(-2.0, -0.3160602795, redfitaar1, tol, a3, t, x, n, flags);
  if (flags.ierr == 1) {
    flags.warnings << QStringLiteral("Error in MINLS (call to brent)");
    return;
  }
  // A side search that stops at its bracket edge 1/e found no minimum of its own and does not
  // count. With a1 = a2 = 0.6, a3 = 0.367879 leaves nmu at 0, but a3 = -0.4 sets it to 1.
  if ((std::fabs(a2 - a1) > 1e-6 && std::fabs(a2 - redfitaar1) > 1e-6) ||
      (std::fabs(a3 - a1) > 1e-6 && std::fabs(a3 - redfitaar1) > 1e-6))
    nmu = 1;
  const double fmin = std::min({f1, f2, f3});
  amin = fmin == f2 ? a2 : (fmin == f3 ? a3 : a1);
}

bool tauest(const TarrayD& t, const TarrayD& x, std::int32_t m, double& tau, double& rhoavg, Tredfitflags& flags) {
  TarrayD ts(m + 1), xs(m + 1);
  for (std::int32_t i = 1; i <= m; ++i) {
    // Negating as well as reversing keeps the times ascending, as ls needs for positive steps: 1,
    // 2, 4 becomes -4, -2, -1.
    ts[i] = -t[m - i + 1];
    xs[i] = x[m - i + 1];
  }
  // Standardised in the values' power-of-two unit (exact), so that values
  // near 1E-298 do not square to a variance of 0 nor those near 1E160 to
  // infinity: the standardised values are those of any unit.
  const double unit = unitscale(xs, m);
  for (std::int32_t i = 1; i <= m; ++i) xs[i] *= unit;
  double ave, var;
  avevar(xs, ave, var);
  const double sd = std::sqrt(var);
  for (std::int32_t i = 1; i <= m; ++i) xs[i] /= sd;
  const double dt = (ts[m] - ts[1]) / (m - 1);
  double rho = rhoest(m, xs);
  if (rho <= 0) {
    rho = 0.05;
    redfitwarning(flags, "Warning: rho estimation: < 0");
  } else if (rho > 1) {
    rho = 0.95;
    redfitwarning(flags, "Warning: rho estimation: > 1");
  }
  // A mean step now has length -ln(rho), so a coefficient of 1/e reproduces rho, which is why
  // minls brackets its searches around 1/e. For rho = 0.5 and dt = 2, scalt is about 0.347.
  const double scalt = -std::log(rho) / dt;
  for (std::int32_t i = 1; i <= m; ++i) ts[i] *= scalt;
  double amin = 0;
  std::int32_t nmu = 0;
  minls(m, ts, xs, amin, nmu, flags);
  if (flags.ierr == 1) {
    flags.warnings << QStringLiteral("Error in MNILS");
    return false;
  }
  if (nmu == 1) {
    redfitwarning(flags, "Estimation problem: LS function has > 1 minima");
    return false;
  }
  if (amin <= 0) {
    redfitwarning(flags, "Estimation problem: a_min =< 0");
    return false;
  }
  if (amin >= 1) {
    redfitwarning(flags, "Estimation problem: a_min >= 1");
    return false;
  }
  // Undoes the time scaling. With scalt = 0.347 and amin = 1/e, tau is about 2.89 and rhoavg, for
  // dt = 2, is 0.5 again.
  tau = -1.0 / (scalt * std::log(amin));
  rhoavg = std::exp(-dt / tau);
  return true;
}

bool gettau(const TarrayD& t, const TarrayD& x, std::int32_t np, std::int32_t n50, double& tau, Tredfitflags& flags) {
  const std::int32_t nseg = 2 * np / (n50 + 1);
  // The bias correction below divides by nseg - 4, which must stay positive.
  if (nseg <= 4) return false;
  TarrayD ts(nseg + 1), xs(nseg + 1);
  double sum = 0;
  std::int32_t estimated = 0;
  for (std::int32_t s = 1; s <= n50; ++s) {
    // For np = 100 and n50 = 3, nseg is 50 and the starts are 0, 25 and 50, so the last segment
    // ends at point 100.
    const std::int32_t start = (s - 1) * nseg / 2;
    for (std::int32_t i = 1; i <= nseg; ++i) {
      ts[i] = t[start + i];
      xs[i] = x[start + i];
    }
    detrendwithoutresidue(ts, xs, nseg, 0);
    double taus = 0, rs = 0;
    const bool found = tauest(ts, xs, nseg, taus, rs, flags);
    if (flags.ierr == 1) return false;
    if (!found) continue;
    sum += (rs * (nseg - 1) + 1) / (nseg - 4);
    ++estimated;
  }
  if (estimated == 0) return false;
  const double c = sum / estimated;
  // The correction can push c past 1, where the logarithm would give no positive tau; written this
  // way the test also rejects NaN.
  if (!(c > 0 && c < 1)) return false;
  const double avgdt = (t[np] - t[1]) / (np - 1);
  tau = -avgdt / std::log(c);
  return tau > 0;
}

}  // namespace vemra
