#include "residualstats.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/eigen.h>
#include <numerics/linsolve.h>
#include <numerics/mathfunctions.h>
#include <numerics/numfailures.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

// The exact p of the Durbin-Watson statistic needs dense n x n matrices.
constexpr std::int32_t durbinexactlimit = 400;

// Imhof's integrand in t = ln u for the weights lambda: sin(theta)/rho with
// theta = 1/2 sum atan(lambda u) and rho = prod (1 + lambda^2 u^2)^(1/4).
double imhofintegrand(const std::vector<double>& lambda, double t) {
  const double u = std::exp(t);
  double theta = 0.0, logrho = 0.0;
  for (double l : lambda) {
    const double lu = l * u;
    theta += std::atan(lu);
    logrho += std::log1p(lu * lu);
  }
  return std::sin(0.5 * theta) * std::exp(-0.25 * logrho);
}

// The eigenvalues of M D M for x[1..n], n >= 3, descending, into
// values[1..n - 2]; false, with the failure's words in warnings, when X'X is
// singular or the eigenanalysis fails.
// M D itself is not symmetric: its non-zero eigenvalues are those of the
// symmetric M D M, since M is symmetric and idempotent.
bool durbinwatsonvalues(const TarrayD& x, std::int32_t n, TarrayD& values, QStringList& warnings) {
  // G = (X'X)^-1 for the rows (1, x_i).
  TarrayDD g(3, 3), none(3, 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    g[1][1] += 1.0;
    g[1][2] += x[i];
    g[2][2] += x[i] * x[i];
  }
  g[2][1] = g[1][2];
  std::int32_t err = 0;
  gaussinvert(g, 2, none, 0, err);
  if (err != 0) {
    warnings << gaussfailuretext(err);
    return false;
  }
  // M = I - X G X', then M D with D tridiagonal, then M D M = M D - (M D X) G X'.
  auto hat = [&](std::int32_t i, std::int32_t j) {
    return g[1][1] + g[1][2] * (x[i] + x[j]) + g[2][2] * x[i] * x[j];
  };
  TarrayDD md(n + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    auto m = [&](std::int32_t j) { return (i == j ? 1.0 : 0.0) - hat(i, j); };
    for (std::int32_t j = 1; j <= n; ++j) {
      const double diagonal = j == 1 || j == n ? 1.0 : 2.0;
      double v = diagonal * m(j);
      if (j > 1) v -= m(j - 1);
      if (j < n) v -= m(j + 1);
      md[i][j] = v;
    }
  }
  TarrayDD mdm(n + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    double p1 = 0.0, p2 = 0.0;
    for (std::int32_t j = 1; j <= n; ++j) {
      p1 += md[i][j];
      p2 += md[i][j] * x[j];
    }
    const double q1 = p1 * g[1][1] + p2 * g[2][1], q2 = p1 * g[1][2] + p2 * g[2][2];
    for (std::int32_t j = 1; j <= n; ++j) mdm[i][j] = md[i][j] - (q1 + q2 * x[j]);
  }
  TarrayDD vectors(n + 1, n + 1);
  std::int32_t iterations = 0;
  symeigen(mdm, n, values, vectors, iterations);
  if (iterations != 0) {
    warnings << eigenfailuretext();
    return false;
  }
  sorteigen(values, vectors, n);
  values.setlength(n - 1);
  return true;
}

// Whether the residuals e[1..n] are all of one size up to the rounding of
// residuals formed from y: then their squares have no spread to correlate
// with x (+-c alternating, in any unit, where rounding leaves the squares
// of residuals of data times 1E-6 a spread of 1E-27). Each |e| carries the
// rounding of the y it was taken from (Troundingspread).
bool equalsizewithinrounding(const TarrayD& e, const TarrayD& y, std::int32_t n) {
  Troundingspread size;
  for (std::int32_t i = 1; i <= n; ++i) size.add(std::fabs(e[i]), y[i]);
  return size.none();
}

}  // namespace

double durbinwatsonp(const TarrayD& values, std::int32_t m, double d) {
  std::vector<double> lambda;
  bool below = false, above = false;
  double abssum = 0.0, logsum = 0.0;
  for (std::int32_t j = 1; j <= m; ++j) {
    const double l = values[j] - d;
    if (l == 0.0) continue;  // a weight 0 adds nothing to the sum
    lambda.push_back(l);
    below = below || l < 0.0;
    above = above || l > 0.0;
    abssum += std::fabs(l);
    logsum += std::log(std::fabs(l));
  }
  if (!below) return 0.0;
  if (!above) return 1.0;
  // P = 1/2 - 1/pi int_R sin(theta)/rho dt. Left of t0 the integrand is below
  // 1/2 sum |lambda| e^t, right of t1 below e^(-k t/2) prod |lambda|^(-1/2):
  // both tails are cut where they hold less than 1e-17.
  constexpr double tail = 1e-17;
  const double half = 0.5 * static_cast<double>(lambda.size());
  const double t0 = std::log(2.0 * tail / abssum);
  const double t1 = std::max(t0 + 1.0, (-0.5 * logsum - std::log(tail * half)) / half);
  double h = 0.5;
  auto nodes = static_cast<std::int64_t>(std::ceil((t1 - t0) / h));
  double sum = 0.0;
  for (std::int64_t k = 0; k <= nodes; ++k) sum += imhofintegrand(lambda, t0 + k * h);
  double integral = h * sum;
  // The integrand is analytic in a strip about the real axis, so the
  // trapezoid rule converges geometrically as the step is halved.
  for (int halving = 1; halving <= 10; ++halving) {
    for (std::int64_t k = 0; k < nodes; ++k) sum += imhofintegrand(lambda, t0 + (k + 0.5) * h);
    h /= 2.0;
    nodes *= 2;
    const double previous = integral;
    integral = h * sum;
    if (halving >= 2 && std::fabs(integral - previous) < 1e-13 * M_PI) break;
  }
  return std::clamp(0.5 - integral / M_PI, 0.0, 1.0);
}

Tresidualstats residualstats(const TarrayD& x, const TarrayD& y, double b, double a) {
  const auto n = static_cast<std::int32_t>(x.length() - 1);
  TarrayD e(n + 1), u(n + 1);
  const double my = vecmean(y);
  double ss = 0.0, total = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    e[i] = y[i] - (b * x[i] + a);
    u[i] = e[i] * e[i];
    ss += u[i];
    total += (y[i] - my) * (y[i] - my);
  }
  // The points lie on the line: its residuals are 0, not their rounding.
  if (zerowithinrounding(ss, total)) {
    ss = 0.0;
    std::fill(e.begin(), e.end(), 0.0);
    std::fill(u.begin(), u.end(), 0.0);
  }
  Tresidualstats r;
  r.see = std::sqrt(ss / (n - 2));
  if (!equalsizewithinrounding(e, y, n)) {
    // e^2 uncorrelated with x in exact arithmetic (groups of x whose
    // residuals have equal sums of squares) leave a correlation of rounding.
    const double rho = withoutresidue(std::clamp(veccorrelation(x, u, n), -1.0, 1.0), 1.0);
    r.breusch = n * rho * rho;
    r.breuschp = gammq(0.5, r.breusch / 2.0);
  }
  if (ss == 0.0) return r;
  double diff = 0.0;
  for (std::int32_t i = 2; i <= n; ++i) diff += (e[i] - e[i - 1]) * (e[i] - e[i - 1]);
  r.durbin = diff / ss;
  TarrayD values;
  if (n >= 3 && n <= durbinexactlimit && durbinwatsonvalues(x, n, values, r.warnings))
    r.durbinp = durbinwatsonp(values, n - 2, r.durbin);
  return r;
}

Tanovasums anovastats(const TarrayD& x, const TarrayD& y, double b, double a) {
  const auto n = static_cast<std::int32_t>(x.length() - 1);
  const double my = vecmean(y);
  Tanovasums s;
  double total = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double f = b * x[i] + a;
    s.resss += (y[i] - f) * (y[i] - f);
    s.regss += (f - my) * (f - my);
    total += (y[i] - my) * (y[i] - my);
  }
  s.resss = withoutresidue(s.resss, total);
  return s;
}

}  // namespace vemra
