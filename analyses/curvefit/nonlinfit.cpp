#include "nonlinfit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <numerics/determination.h>
#include <numerics/levenberg.h>
#include <numerics/linefit.h>
#include <numerics/numfailures.h>
#include <numerics/records.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

#include "basisfit.h"
#include "polyfit.h"

namespace vemra {

namespace {

enum class Tnonlinstart { ok, failed, svdfailed };

bool nonlinneedsminimiser(Tnonlinmodel model) {
  return model != Tnonlinmodel::linear && model != Tnonlinmodel::quadratic;
}

// The parameters the minimiser fits: power and exponential lose c, Hill d,
// with "Zero constant"; Michaelis-Menten has two.
std::int32_t nonlinminimiserparams(Tnonlinmodel model, bool zero) {
  switch (model) {
    case Tnonlinmodel::power:
    case Tnonlinmodel::exponential: return zero ? 2 : 3;
    case Tnonlinmodel::michaelis: return 2;
    case Tnonlinmodel::hill: return zero ? 3 : 4;
    default: return 3;
  }
}

// Unweighted line fit of v on u over 1..n: false when linefit fails.
bool nonlinline(const TarrayD& u, const TarrayD& v, std::int32_t n, bool origin, double& intercept, double& slope) {
  double siga, sigb, chi2, q;
  bool err = false;
  linefit(u, v, n, TarrayD(), 0, intercept, slope, siga, sigb, chi2, q, origin, err);
  if (origin) intercept = 0.0;
  return !err;
}

// The line fit of g(y) on h(x) over the pairs.
template <class Tu, class Tv>
bool nonlintransformedline(const TarrayD& x, const TarrayD& y, std::int32_t n, Tu h, Tv g, double& intercept,
                           double& slope) {
  TarrayD u(n + 1), v(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    u[i] = h(x[i]);
    v[i] = g(y[i]);
  }
  return nonlinline(u, v, n, false, intercept, slope);
}

// The extremes of the full data that the transformations use.
struct Tnonlinrange {
  double maxx = 0, miny = 0, maxy = 0;
};

// The starting values (the final fit of the linear and quadratic models) of
// x[1..n], y[1..n]. full holds the full data's extremes; fullfit is null for
// the full data's own start and the full fit for a resample (whose rules
// differ for the logistic, the Gaussian and Michaelis-Menten).
Tnonlinstart nonlinstart(Tnonlinmodel model, bool zero, const TarrayD& x, const TarrayD& y, std::int32_t n,
                         const Tnonlinrange& full, const Tnonlinparams* fullfit, Tnonlinparams& p) {
  double i0 = 0, s = 0;
  const double A = 1.001 * full.maxy, mx = full.maxx;
  auto overmax = [mx](double v) { return v / mx; };
  switch (model) {
    case Tnonlinmodel::linear:
      if (!nonlinline(x, y, n, zero, i0, s)) return Tnonlinstart::failed;
      p.a = s;
      p.b = i0;
      return Tnonlinstart::ok;
    case Tnonlinmodel::quadratic: {
      // With a constant, the polynomial fit of order 2 (y about its mean: a y
      // without spread is its level); without, the basis 0, x, x^2. Either
      // way a coefficient that adds only rounding is 0 (basisfit).
      const Tbasisfit f = zero ? basisfit(x, y, n, 3,
                                          [](double v, TarrayD& row) {
                                            row[1] = 0.0;
                                            row[2] = v;
                                            row[3] = v * v;
                                          })
                               : polynomialfit(x, y, n, 2);
      if (!f.refusal.isEmpty()) return Tnonlinstart::svdfailed;
      p.a = f.a[3];
      p.b = f.a[2];
      p.c = f.a[1];
      return Tnonlinstart::ok;
    }
    case Tnonlinmodel::power:
      if (!nonlintransformedline(
              x, y, n, [](double v) { return std::log(v + 1e-9); }, [](double v) { return std::log(v + 1e-9); }, i0, s))
        return Tnonlinstart::failed;
      p = {std::exp(i0), s, 0.0, 0.0};
      return Tnonlinstart::ok;
    case Tnonlinmodel::exponential:
      if (!nonlintransformedline(
              x, y, n, [](double v) { return v; }, [](double v) { return std::log(v + 1e-9); }, i0, s))
        return Tnonlinstart::failed;
      p = {std::exp(i0), s, 0.0, 0.0};
      return Tnonlinstart::ok;
    case Tnonlinmodel::bertalanffy:
      if (!nonlintransformedline(x, y, n, overmax, [A](double v) { return std::log(1.0 - v / A); }, i0, s))
        return Tnonlinstart::failed;
      p = {A, std::exp(i0), -s / mx, 0.0};
      return Tnonlinstart::ok;
    case Tnonlinmodel::michaelis: {
      double pm = 0, qm = 0;
      Troundingspread xspread, pspread;
      for (std::int32_t i = 1; i <= n; ++i) {
        pm += y[i] / x[i];
        qm += y[i];
        xspread.add(x[i]);
        pspread.add(y[i] / x[i]);
      }
      pm /= n;
      qm /= n;
      double spp = 0, sqq = 0, spq = 0;
      for (std::int32_t i = 1; i <= n; ++i) {
        const double dp = y[i] / x[i] - pm, dq = y[i] - qm;
        spp += dp * dp;
        sqq += dq * dq;
        spq += dp * dq;
      }
      // Read from the values: y proportional to x (p without spread, also
      // 0.3/0.1 beside 0.6/0.2) has Spp = Spq = 0, and x without spread a
      // denominator of 0, where their rounding would leave residues for b
      // to be made of.
      if (pspread.none()) spp = spq = 0.0;
      const double denominator = xspread.none() ? 0.0 : qm * spp - pm * spq;
      if (fullfit && denominator == 0.0) return Tnonlinstart::failed;
      p.b = (pm * sqq - qm * spq) / denominator;
      p.a = qm + p.b * pm;
      return Tnonlinstart::ok;
    }
    case Tnonlinmodel::logistic: {
      const double eps = fullfit ? 1e-9 : 1e-6;
      if (!nonlintransformedline(x, y, n, overmax, [A, eps](double v) { return std::log(A / (v + eps) - 1.0); }, i0,
                                 s))
        return Tnonlinstart::failed;
      p = {A, std::exp(i0), -s / mx, 0.0};
      return Tnonlinstart::ok;
    }
    case Tnonlinmodel::gompertz:
      if (!nonlintransformedline(
              x, y, n, overmax, [A](double v) { return std::log(-std::log(v / A + 1e-9)); }, i0, s))
        return Tnonlinstart::failed;
      p = {A, -std::exp(i0), s / mx, 0.0};
      return Tnonlinstart::ok;
    case Tnonlinmodel::gaussian: {
      double sxy = 0, sy = 0, size = 0;
      for (std::int32_t i = 1; i <= n; ++i) {
        sxy += x[i] * y[i];
        sy += y[i];
        size += std::fabs(y[i]);
      }
      // y summing to 0 (0.1 + 0.2 - 0.3 within rounding, too) weigh no
      // centre.
      if (zerowithinrounding(sy, size)) return Tnonlinstart::failed;
      p.a = full.maxy;
      p.b = sxy / sy;
      const double centre = fullfit ? fullfit->b : p.b;
      double ss = 0;
      std::int32_t m = 0;
      for (std::int32_t i = 1; i <= n; ++i)
        if (y[i] > 0) {
          ss += (x[i] - centre) * (x[i] - centre);
          ++m;
        }
      // The full data's divisor m - 1 needs two positive y; a resample's m one.
      if (m < (fullfit ? 1 : 2)) return Tnonlinstart::failed;
      p.c = std::sqrt(ss / (fullfit ? m : m - 1));
      return Tnonlinstart::ok;
    }
    case Tnonlinmodel::hill: {
      // y of one value within rounding (0.3 beside 0.1 + 0.2) has no range:
      // its transformation then has no number, as for one value throughout.
      const double lo = full.miny, R = rangewithinrounding(lo, full.maxy) ? 0.0 : full.maxy - lo;
      p.d = zero ? 0.0 : lo;
      if (!nonlintransformedline(
              x, y, n, [](double v) { return std::log(v); },
              [R, lo](double v) { return std::log(((v - 0.999 * lo) / R) / (1.0 - (v - 1.001 * lo) / R)); }, i0, s))
        return Tnonlinstart::failed;
      p.b = std::exp(-i0 / s);
      p.c = s;
      p.a = R + p.d;
      return Tnonlinstart::ok;
    }
  }
  return Tnonlinstart::failed;
}

bool nonlinfinite(const Tnonlinparams& p) {
  return std::isfinite(p.a) && std::isfinite(p.b) && std::isfinite(p.c) && std::isfinite(p.d);
}

// The minimiser's fit from the start p (models 2 to 9), with a fresh copy of
// the default control; a parameter not fitted keeps its start (c = 0 of power
// and exponential, d = 0 of Hill with "Zero constant").
void nonlinminimise(Tnonlinmodel model, bool zero, const TarrayD& x, const TarrayD& y, std::int32_t n,
                    Tnonlinparams& p) {
  const std::int32_t npar = nonlinminimiserparams(model, zero);
  TarrayD par(4);
  par[0] = p.a;
  par[1] = p.b;
  par[2] = p.c;
  par[3] = p.d;
  levmarcontrol control = levmardefaultcontrol;
  levmarstatus status;
  levmarfit(npar, par, x, y, n, static_cast<std::int32_t>(model), zero, control, status, 0);
  p.a = par[0];
  p.b = par[1];
  if (npar > 2) p.c = par[2];
  if (npar > 3) p.d = par[3];
}

// v[1..n] times 2^e.
TarrayD nonlinscaled(const TarrayD& v, std::int32_t n, int e) {
  TarrayD s(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) s[i] = std::ldexp(v[i], e);
  return s;
}

// The pairs x[1..n], y[1..n] of the data's unit in the fit's unit.
struct Tnonlinpairs {
  Tnonlinpairs(const TarrayD& xs, const TarrayD& ys, std::int32_t n, Tnonlinunit u)
      : x(nonlinscaled(xs, n, u.ex)), y(nonlinscaled(ys, n, u.ey)) {}
  TarrayD x, y;
};

// The start and, for models 2 to 9, the minimiser's fit of the pairs in the
// full data's unit; p in that unit. fullfit as for nonlinstart, in the
// data's unit.
Tnonlinstart nonlinfitinunit(Tnonlinmodel model, bool zero, const Tnonlinpairs& pairs, std::int32_t n,
                             const Tnonlindata& full, const Tnonlinparams* fullfit, Tnonlinparams& p) {
  const Tnonlinunit u = full.unit;
  const Tnonlinrange range{std::ldexp(full.maxx, u.ex), std::ldexp(full.miny, u.ey), std::ldexp(full.maxy, u.ey)};
  const Tnonlinparams fullinunit = fullfit ? nonlintounit(model, u, *fullfit) : Tnonlinparams{};
  const Tnonlinstart start =
      nonlinstart(model, zero, pairs.x, pairs.y, n, range, fullfit ? &fullinunit : nullptr, p);
  if (start != Tnonlinstart::ok || !nonlinfinite(p)) return start == Tnonlinstart::ok ? Tnonlinstart::failed : start;
  if (nonlinneedsminimiser(model)) nonlinminimise(model, zero, pairs.x, pairs.y, n, p);
  return Tnonlinstart::ok;
}

// The dimension x^kx y^ky of each parameter a, b, c, d of the model; the
// power's a is y/x^b.
struct Tnonlindimension {
  double kx = 0, ky = 0;
};
std::array<Tnonlindimension, 4> nonlindimensions(Tnonlinmodel model, const Tnonlinparams& p) {
  constexpr Tnonlindimension none{0, 0}, y{0, 1}, x{1, 0}, perx{-1, 0};
  switch (model) {
    case Tnonlinmodel::linear: return {{{-1, 1}, y, none, none}};
    case Tnonlinmodel::quadratic: return {{{-2, 1}, {-1, 1}, y, none}};
    case Tnonlinmodel::power: return {{{-p.b, 1}, none, y, none}};
    case Tnonlinmodel::exponential: return {{y, perx, y, none}};
    case Tnonlinmodel::bertalanffy:
    case Tnonlinmodel::logistic:
    case Tnonlinmodel::gompertz: return {{y, none, perx, none}};
    case Tnonlinmodel::michaelis: return {{y, x, none, none}};
    case Tnonlinmodel::gaussian: return {{y, x, x, none}};
    case Tnonlinmodel::hill: return {{y, x, none, y}};
  }
  return {};
}

// v 2^e for a power e that need not be whole.
double nonlintimespower(double v, double e) {
  if (e == 0.0) return v;
  if (!std::isfinite(e)) return v * std::exp2(e);
  const double whole = std::clamp(std::floor(e), -4096.0, 4096.0);
  return std::ldexp(v * std::exp2(e - whole), static_cast<int>(whole));
}

// The parameters times 2^(sign (kx ex + ky ey)) by their dimensions (the
// power's b, which its a's dimension holds, is the same in either unit).
Tnonlinparams nonlinrescaled(Tnonlinmodel model, Tnonlinunit u, const Tnonlinparams& p, double sign) {
  const std::array<Tnonlindimension, 4> k = nonlindimensions(model, p);
  // A unit exponent of 0 contributes nothing, whatever the dimension.
  auto term = [](double k, int e) { return e == 0 ? 0.0 : k * e; };
  auto rescale = [&](double v, Tnonlindimension d) {
    return nonlintimespower(v, sign * (term(d.kx, u.ex) + term(d.ky, u.ey)));
  };
  return {rescale(p.a, k[0]), rescale(p.b, k[1]), rescale(p.c, k[2]), rescale(p.d, k[3])};
}

// The input checks of the full data: the refusal's text, else empty.
QString nonlinrefusal(Tnonlinmodel model, const Tnonlindata& data) {
  const double* x = &data.x[1];
  const double* y = &data.y[1];
  const std::int32_t n = data.n;
  auto anyx = [x, n](auto test) { return std::any_of(x, x + n, test); };
  auto anyy = [y, n](auto test) { return std::any_of(y, y + n, test); };
  auto negative = [](double v) { return v < 0.0; };
  auto nonpositive = [](double v) { return v <= 0.0; };
  const QString nostart = QStringLiteral("Can not compute starting values for this equation");
  switch (model) {
    case Tnonlinmodel::power:
      if (anyx(negative) || anyy(negative)) return QStringLiteral("Negative values not accepted for this equation");
      break;
    case Tnonlinmodel::exponential:
    case Tnonlinmodel::logistic:
    case Tnonlinmodel::gompertz:
      if (anyy(negative)) return QStringLiteral("Negative y values not accepted for this equation");
      break;
    case Tnonlinmodel::michaelis:
      if (anyx([](double v) { return v == 0.0; })) return QStringLiteral("Cannot fit x=0 values");
      break;
    case Tnonlinmodel::hill:
      if (anyx(nonpositive) || anyy(nonpositive))
        return QStringLiteral("Negative or zero values not accepted for this equation");
      break;
    default: break;
  }
  const bool scaled = model == Tnonlinmodel::bertalanffy || model == Tnonlinmodel::logistic ||
                      model == Tnonlinmodel::gompertz;
  if (scaled && (data.maxx == 0.0 || data.maxy <= 0.0)) return nostart;
  return {};
}

}  // namespace

Tnonlindata nonlindata(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  Tnonlindata d;
  d.n = n;
  d.x.setlength(n + 1);
  d.y.setlength(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    d.x[i] = x[i];
    d.y[i] = y[i];
  }
  d.minx = *std::min_element(&d.x[1], &d.x[1] + n);
  d.maxx = *std::max_element(&d.x[1], &d.x[1] + n);
  d.miny = *std::min_element(&d.y[1], &d.y[1] + n);
  d.maxy = *std::max_element(&d.y[1], &d.y[1] + n);
  auto exponent = [](double lo, double hi) {
    return std::ilogb(unitscalefor(std::max(std::fabs(lo), std::fabs(hi))));
  };
  d.unit = {exponent(d.minx, d.maxx), exponent(d.miny, d.maxy)};
  return d;
}

double nonlinvalue(Tnonlinmodel model, bool zero, const Tnonlinparams& p, double x) {
  const double constant = zero ? 0.0 : p.c;
  switch (model) {
    case Tnonlinmodel::linear: return p.a * x + (zero ? 0.0 : p.b);
    case Tnonlinmodel::quadratic: return p.a * x * x + p.b * x + constant;
    case Tnonlinmodel::power: return p.a * std::pow(x, p.b) + constant;
    case Tnonlinmodel::exponential: return p.a * std::exp(p.b * x) + constant;
    case Tnonlinmodel::bertalanffy: return p.a * (1.0 - p.b * std::exp(-p.c * x));
    case Tnonlinmodel::michaelis: return p.b + x == 0.0 ? missingvalue : p.a * x / (p.b + x);
    case Tnonlinmodel::logistic: return p.a / (1.0 + p.b * std::exp(-p.c * x));
    case Tnonlinmodel::gompertz: return p.a * std::exp(p.b * std::exp(p.c * x));
    case Tnonlinmodel::gaussian: return p.a * std::exp(-(x - p.b) * (x - p.b) / (2.0 * p.c * p.c));
    case Tnonlinmodel::hill: {
      const double s = 1.0 + std::pow(p.b / x, p.c);
      return zero ? p.a / s : p.d + (p.a - p.d) / s;
    }
  }
  return 0.0;
}

Tnonlinparams nonlintounit(Tnonlinmodel model, Tnonlinunit u, const Tnonlinparams& p) {
  return nonlinrescaled(model, u, p, 1.0);
}

Tnonlinparams nonlinfromunit(Tnonlinmodel model, Tnonlinunit u, const Tnonlinparams& p) {
  return nonlinrescaled(model, u, p, -1.0);
}

double nonlinunitvalue(Tnonlinmodel model, bool zero, Tnonlinunit u, const Tnonlinparams& p, double x) {
  const double v = nonlinvalue(model, zero, nonlintounit(model, u, p), std::ldexp(x, u.ex));
  return ismissing(v) ? v : std::ldexp(v, -u.ey);
}

std::int32_t nonlincoefficients(Tnonlinmodel model, bool zero) {
  switch (model) {
    case Tnonlinmodel::linear: return zero ? 1 : 2;
    case Tnonlinmodel::quadratic: return zero ? 2 : 3;
    case Tnonlinmodel::michaelis: return 2;
    default: return nonlinminimiserparams(model, zero);
  }
}

Tnonlinfit nonlinearfit(Tnonlinmodel model, bool zero, const Tnonlindata& data) {
  Tnonlinfit f;
  f.refusal = nonlinrefusal(model, data);
  if (!f.refusal.isEmpty()) return f;
  const Tnonlinpairs pairs(data.x, data.y, data.n, data.unit);
  Tnonlinparams q;
  const Tnonlinstart start = nonlinfitinunit(model, zero, pairs, data.n, data, nullptr, q);
  if (start == Tnonlinstart::svdfailed) {
    f.refusal = svdfailuretext();
    return f;
  }
  if (start == Tnonlinstart::failed) {
    f.refusal = QStringLiteral("Can not compute starting values for this equation");
    return f;
  }
  f.p = nonlinfromunit(model, data.unit, q);
  // The sums of squares in the fit's unit, where they are held whatever the
  // data's magnitude; R^2 has no unit.
  const TarrayD& y = pairs.y;
  double my = 0;
  for (std::int32_t i = 1; i <= data.n; ++i) my += y[i];
  my /= data.n;
  double ssres = 0, sstot = 0;
  for (std::int32_t i = 1; i <= data.n; ++i) {
    const double r = y[i] - nonlinvalue(model, zero, q, pairs.x[i]);
    ssres += r * r;
    sstot += (y[i] - my) * (y[i] - my);
  }
  f.r2 = determination(ssres, sstot, y, data.n);
  const double k = nonlincoefficients(model, zero);
  f.hasaicc = data.n - k - 1 > 0;
  if (f.hasaicc) f.aicc = std::ldexp(ssres, -2 * data.unit.ey) + 2.0 * k + 2.0 * k * (k + 1.0) / (data.n - k - 1.0);
  return f;
}

Tcurveboot nonlinearbootstrap(Tnonlinmodel model, bool zero, const Tnonlindata& data, const Tnonlinparams& full,
                              const Tcurveprogress& progress) {
  auto params = [](const TarrayD& q) { return Tnonlinparams{q[1], q[2], q[3], q[4]}; };
  return curvebootstrap(
      data.x, data.y, data.n, 4, data.minx, data.maxx,
      [&](const TarrayD& xs, const TarrayD& ys, TarrayD& q) {
        const std::int32_t n = data.n;
        Tnonlinparams inunit;
        if (nonlinfitinunit(model, zero, Tnonlinpairs(xs, ys, n, data.unit), n, data, &full, inunit) !=
            Tnonlinstart::ok)
          return false;
        const Tnonlinparams p = nonlinfromunit(model, data.unit, inunit);
        if (!nonlinfinite(p)) return false;
        q[1] = p.a;
        q[2] = p.b;
        q[3] = p.c;
        q[4] = p.d;
        return true;
      },
      [&](const TarrayD& q, double x) { return nonlinunitvalue(model, zero, data.unit, params(q), x); }, progress);
}

}  // namespace vemra
