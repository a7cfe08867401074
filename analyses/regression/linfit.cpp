#include "linfit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/linefit.h>
#include <numerics/mathfunctions.h>
#include <numerics/permutation.h>
#include <numerics/random.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/truncate.h>

#include "fastlts.h"
#include "praiswinsten.h"

namespace vemra {

namespace {

constexpr double linfitnan = std::numeric_limits<double>::quiet_NaN();

QString linfitfailure() { return QStringLiteral("Error in regression"); }

// Two-tailed p of t on df degrees of freedom; not a number for df <= 0.
double linfittwotailed(double t, double df) {
  if (df <= 0.0) return linfitnan;
  return incbeta(df / 2.0, 0.5, df / (df + t * t));
}

double sumofproducts(const TarrayD& u, const TarrayD& v, std::int32_t n) {
  double s = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) s += u[i] * v[i];
  return s;
}

// Variance of v[1..n] about its mean, or about 0 through the origin; divisor n - 1.
double linfitvariance(const TarrayD& v, std::int32_t n, bool zero) {
  double m = 0.0;
  if (!zero) {
    for (std::int32_t i = 1; i <= n; ++i) m += v[i];
    m /= n;
  }
  double s = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) s += (v[i] - m) * (v[i] - m);
  return s / (n - 1);
}

Tlinemethod bootmethod(Tlinfitmethod m) {
  switch (m) {
    case Tlinfitmethod::rma:
      return Tlinemethod::rma;
    case Tlinfitmethod::ma:
      return Tlinemethod::ma;
    case Tlinfitmethod::robust:
      return Tlinemethod::robust;
    default:
      return Tlinemethod::ols;
  }
}

void fitrma(const TarrayD& x, const TarrayD& y, std::int32_t n, bool zero, double sx, double sy, Tlinfit& f) {
  const double sxx = f.sums.sumxx, syy = f.sums.sumyy;
  f.b = zero ? std::sqrt(syy / sxx) : sy / sx;
  if (f.r < 0.0) f.b = -f.b;
  f.a = zero ? 0.0 : meanlineintercept(f.meanx, f.meany, f.b);
  const double r0 = pearsonfromsums(f.sums.sumxy, sxx, syy);  // no product of sums to overflow
  f.sigb = zero ? std::fabs(f.b) * std::sqrt((1.0 - r0 * r0) / (n - 1))
                : std::fabs(f.b) * std::sqrt((1.0 - f.r * f.r) / (n - 2));
  TarrayD e(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) e[i] = y[i] - f.b * x[i];
  const double ve = linfitvariance(e, n, zero);
  f.siga = zero ? 0.0 : std::sqrt(ve / n + f.meanx * f.meanx * f.sigb * f.sigb);
}

void fitma(const TarrayD& x, const TarrayD& y, std::int32_t n, bool zero, Tlinfit& f) {
  const double sxx = f.sums.s2x, syy = f.sums.s2y, sxy = f.sums.sxy;
  // hypot: the squares of variances of data near 1E80 would overflow.
  f.b = (syy - sxx + std::hypot(syy - sxx, 2.0 * sxy)) / (2.0 * sxy);
  f.a = zero ? 0.0 : meanlineintercept(f.meanx, f.meany, f.b);
  TarrayD u(n + 1), v(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    u[i] = y[i] - f.b * x[i];
    v[i] = f.b * y[i] + x[i];
  }
  const double vu = linfitvariance(u, n, zero), vv = linfitvariance(v, n, zero);
  const double m = zero ? n - 1 : n - 2;
  f.sigb = std::sqrt((1.0 + f.b * f.b) * (1.0 + f.b * f.b) / m / (vv / vu + vu / vv - 1.0));
  f.siga = zero ? 0.0 : std::sqrt(vu / n + f.meanx * f.meanx * f.sigb * f.sigb);
}

// The line by the chosen method into f.a, f.b, f.siga, f.sigb (and f.rho);
// false when the fitting routine fails, with its own words in f.refusal when
// it has any.
bool fitline(const TarrayD& x, const TarrayD& y, std::int32_t n, const Tlinfitoptions& o, double sx, double sy,
             Tlinfit& f) {
  switch (o.method) {
    case Tlinfitmethod::rma:
      fitrma(x, y, n, o.zero, sx, sy, f);
      return true;
    case Tlinfitmethod::ma:
      fitma(x, y, n, o.zero, f);
      return true;
    case Tlinfitmethod::ols: {
      TarrayD nosig;
      double chi2, q;
      bool err;
      linefit(x, y, n, nosig, 0, f.a, f.b, f.siga, f.sigb, chi2, q, o.zero, err);
      return !err;
    }
    case Tlinfitmethod::robust: {
      bool err;
      f.refusal = fastlts(x, y, n, f.b, f.a, err, o.zero);
      f.siga = f.sigb = 0.0;
      return !err;
    }
    case Tlinfitmethod::prais: {
      Tpraisfit p;
      const bool ok = praiswinsten(x, y, n, o.zero, p);
      f.a = p.a;
      f.b = p.b;
      f.siga = p.sea;
      f.sigb = p.seb;
      f.rho = p.rho;
      f.refusal = p.refusal;
      return ok;
    }
  }
  return false;
}

// The working values: copies, or their base-10 logarithms; false when a
// logarithm is undefined.
bool workingvalues(const TarrayD& x, const TarrayD& y, std::int32_t n, bool loglog, TarrayD& wx, TarrayD& wy) {
  wx.setlength(n + 1);
  wy.setlength(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    if (loglog && (x[i] <= 0.0 || y[i] <= 0.0)) return false;
    wx[i] = loglog ? std::log10(x[i]) : x[i];
    wy[i] = loglog ? std::log10(y[i]) : y[i];
  }
  return true;
}

}  // namespace

std::int32_t permutationcount(const TarrayD& x, TarrayD& y, std::int32_t n, std::int32_t shuffles) {
  double mx = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) mx += x[i];
  mx /= n;
  auto covariance = [&] {
    double s = 0.0;
    for (std::int32_t i = 1; i <= n; ++i) s += (x[i] - mx) * y[i];
    return s;
  };
  const double p = covariance();
  TarrayD u(std::max(n, 1) + 1);
  std::int32_t count = 0;
  for (std::int32_t s = 0; s < shuffles; ++s) {
    // One lock for the n - 1 draws of a shuffle: u[1] serves i = n, u[n - 1] i = 2.
    randomuniforms(n - 1, u);
    for (std::int32_t i = n, d = 1; i >= 2; --i, ++d) {
      const std::int32_t j = static_cast<std::int32_t>(truncate(u[d] * i)) + 1;
      std::swap(y[j], y[i]);
    }
    const double r = covariance();
    if (reacheswithinrounding(r * r, p * p)) ++count;
  }
  return count;
}

namespace {

// The fit of the working values in the unit of f.sums; false, with
// f.refusal, when it was refused or failed. The permutation test leaves wy
// shuffled.
bool fitinunit(const TarrayD& wx, TarrayD& wy, std::int32_t n, const Tlinfitoptions& o,
               const Tbootprogress& progress, Tlinfit& f) {
  const bool zero = o.zero;
  if (n > 0) {
    const auto [lowest, highest] = std::minmax_element(&wx[1], &wx[1] + n);
    f.minx = *lowest;
    f.maxx = *highest;
  }
  f.n = n;
  f.meanx = vecmean(wx);
  f.meany = vecmean(wy);
  const double sx = vecstdev(wx);
  Tlinfitsums& s = f.sums;
  s.sumxx = sumofproducts(wx, wx, n);
  s.sumyy = sumofproducts(wy, wy, n);
  s.sumxy = sumofproducts(wx, wy, n);
  s.s2x = zero ? s.sumxx / (n - 1) : sx * sx;
  // Values equal within rounding have no spread, whatever their rounded
  // mean leaves (as linefit reads them).
  if (equalwithinrounding(wx, n)) {
    f.refusal = QStringLiteral("Zero variance on X");
    return false;
  }
  const double sy = vecstdev(wy);
  s.s2y = zero ? s.sumyy / (n - 1) : sy * sy;
  if (equalwithinrounding(wy, n)) {
    f.refusal = QStringLiteral("Zero variance on Y");
    return false;
  }
  const double cov = veccovariance(wx, wy, n);
  s.sxy = zero ? s.sumxy / (n - 1) : cov;
  f.r = correlationwithoutresidue(std::clamp(cov / (sx * sy), -1.0, 1.0));
  // Two points leave no degree of freedom: their r is +-1 and tests nothing.
  const double rdf = n - 2;
  f.t = rdf > 0.0 ? f.r * std::sqrt(rdf / ((1.0 - f.r + 1e-15) * (1.0 + f.r + 1e-15))) : linfitnan;
  f.p = linfittwotailed(f.t, rdf);

  if (!fitline(wx, wy, n, o, sx, sy, f)) {
    if (f.refusal.isEmpty()) f.refusal = linfitfailure();
    return false;
  }
  if (o.method != Tlinfitmethod::prais) {
    f.boot = bootstrap(wx, wy, n, f.a, f.b, bootmethod(o.method), zero, progress);
    f.warnings << f.boot.warnings;
  }
  double rss = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) rss += (wy[i] - f.a - f.b * wx[i]) * (wy[i] - f.a - f.b * wx[i]);
  rss = withoutresidue(rss, zero ? s.sumyy : (n - 1) * sy * sy);  // points on the line leave no residual
  s.s2 = rss / (zero ? n - 1 : n - 2);
  f.sx = sx;
  const double df = (zero ? n - 1 : n - 2) - (o.method == Tlinfitmethod::prais ? 1 : 0);
  if (df <= 0.0) {
    f.at = f.ap = linfitnan;  // no residual left to test the slope against
  } else if (f.sigb > 0.0) {
    f.at = std::fabs(f.b) / f.sigb;
    f.ap = linfittwotailed(f.at, df);
  }
  f.resid = residualstats(wx, wy, f.b, f.a);
  f.warnings << f.resid.warnings;
  s.anova = anovastats(wx, wy, f.b, f.a);
  if (zero) s.anova.regss = f.b * s.sumxy;
  f.xout = wx;
  f.yout = wy;
  f.ppermut = (permutationcount(wx, wy, n, linfitpermutations) + 1) / 10000.0;
  return true;
}

// v times factor where it is a value (missing values stay missing).
void rescale(double& v, double factor) {
  if (v != missingvalue) v *= factor;
}

// The results of fitinunit in the data's unit: x / xunit, y / yunit and
// slopes times xunit / yunit, each exact.
void todataunit(Tlinfit& f) {
  const double tox = 1.0 / f.sums.xunit, toy = 1.0 / f.sums.yunit, toslope = f.sums.xunit / f.sums.yunit;
  for (double* v : {&f.minx, &f.maxx, &f.meanx, &f.sx}) rescale(*v, tox);
  for (double* v : {&f.meany, &f.a, &f.siga, &f.resid.see, &f.boot.alo, &f.boot.ahi}) rescale(*v, toy);
  for (double* v : {&f.b, &f.sigb, &f.boot.blo, &f.boot.bhi}) rescale(*v, toslope);
  for (TarrayD* band : {&f.boot.bandlo, &f.boot.bandhi, &f.yout})
    for (double& v : *band) rescale(v, toy);
  for (double& v : f.xout) rescale(v, tox);
}

}  // namespace

Tlinfit oneregress(const TarrayD& x, const TarrayD& y, std::int32_t n, const Tlinfitoptions& o,
                   const Tbootprogress& progress) {
  Tlinfit f;
  TarrayD wx, wy;
  if (!workingvalues(x, y, n, o.loglog, wx, wy)) {
    f.refusal = QStringLiteral("Cannot logplot zero or negative values");
    return f;
  }
  Tlinfitsums& u = f.sums;
  u.xunit = ordinaryunitscale(wx, n);
  u.yunit = ordinaryunitscale(wy, n);
  // The major axis depends on the ratio of the units of x and y: it is
  // fitted in one unit, that of the larger magnitude.
  if (o.method == Tlinfitmethod::ma) u.xunit = u.yunit = std::min(u.xunit, u.yunit);
  for (std::int32_t i = 1; i <= n; ++i) {
    wx[i] *= u.xunit;
    wy[i] *= u.yunit;
  }
  f.fitted = fitinunit(wx, wy, n, o, progress, f);
  todataunit(f);
  if (f.fitted && !std::isfinite(f.b)) {
    // A slope beyond the range of numbers: y near 1E140 over x near 1E-300.
    f.refusal = linfitfailure();
    f.fitted = false;
  }
  return f;
}

double linfitquantile(const Tlinfit& f, bool zero) {
  double t = linfitnan;
  const double df = zero ? f.n - 1 : f.n - 2;
  if (df > 0.0) tquantile(0.025, df, t);
  return std::fabs(t);
}

double lineresidual(const Tlinfit& f, double x, double y) {
  return f.sums.anova.resss == 0.0 ? 0.0 : y - (f.a + f.b * x);
}

namespace {

// The residual standard deviation in the data's unit, and the squared
// distance term of X: (X - mean x)^2 / Sxx, or X^2 / sum x^2 through the
// origin, formed as a ratio of numbers near 1.
struct Tintervalterms {
  double s = 0.0, leverage = 0.0;
};
Tintervalterms intervalterms(const Tlinfit& f, double X, bool zero) {
  const Tlinfitsums& u = f.sums;
  const double d = zero ? X * u.xunit / std::sqrt(u.sumxx) : (X - f.meanx) / f.sx / std::sqrt(f.n - 1.0);
  return {std::sqrt(u.s2) / u.yunit, d * d};
}

}  // namespace

Tlinfitinterval lineinterval(const Tlinfit& f, double X, bool zero, double t) {
  const double centre = zero ? f.b * X : f.meany + f.b * (X - f.meanx);
  const Tintervalterms i = intervalterms(f, X, zero);
  const double half = i.s * std::sqrt(zero ? i.leverage : 1.0 / f.n + i.leverage);
  return {centre, centre - t * half, centre + t * half};
}

Tlinfitinterval predictioninterval(const Tlinfit& f, double X, bool zero, double t) {
  const double centre = zero ? f.b * X : f.meany + f.b * (X - f.meanx);
  const Tintervalterms i = intervalterms(f, X, zero);
  const double half = i.s * std::sqrt(1.0 + (zero ? i.leverage : 1.0 / f.n + i.leverage));
  return {centre, centre - t * half, centre + t * half};
}

}  // namespace vemra
