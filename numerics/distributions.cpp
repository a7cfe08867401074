/*
 * Converts between values and tail areas of the normal, Student's t, chi-square and Kolmogorov
 * distributions, by fixed formulas or by bisection and Newton steps on the distribution function.
 * tquantile chooses its method by df: closed forms, bisection on incbeta, or the normal quantile
 * from invnorm2 passed through texpansion and, for four values of df, on to tnewton. getchi2
 * builds on getz for large df and otherwise bisects on incgammap. invnorm2 and tquantile write
 * through a reference that out-of-range p leaves as it was, so callers need to set it first.
 */
#include "distributions.h"

#include <cmath>
#include <limits>

#include "mathfunctions.h"

namespace vemra {

namespace {
constexpr double pi15 = 3.14159265358979;
}

double normplotpos(std::int32_t i, std::int32_t n) {
  const double m = std::pow(0.5, 1.0 / n);
  // Tested before i == n, though for n = 1 both give 0.5. Positions i and n + 1 - i add up to 1:
  // for n = 10, i = 2 gives 0.1623 and i = 9 gives 0.8377.
  if (i == 1) return 1.0 - m;
  if (i == n) return m;
  return (i - 0.3175) / (n + 0.365);
}

double normcdf(double x) {
  const double t = 1.0 / (1.0 + 0.2316419 * std::fabs(x));
  const double phi = std::exp(-x * x / 2.0) / std::sqrt(6.283185308);
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t;
  const double r = 1.0 - phi * (0.31938153 * t - 0.356563782 * t2 + 1.781477937 * t3 -
                                1.821255978 * t4 + 1.330274429 * t5);
  return x >= 0.0 ? r : 1.0 - r;
}

namespace {
// Abramowitz and Stegun 26.2.23.
double invnormrational(double q) {
  const double w = q > 0.5 ? 1.0 - q : q;
  const double t = std::sqrt(std::log(1.0 / (w * w)));
  const double a = t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                           (1.0 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
  return q <= 0.5 ? -a : a;
}
}  // namespace

// If the first z has normcdf(z) = p + e, the second call gets p - e, which cancels the error to
// first order.
double invnormapprox(double p) { return invnormrational(2.0 * p - normcdf(invnormrational(p))); }

double invnorm(double p) {
  const double q = p - 0.5;
  // The central form covers p from 0.08 to 0.92 and is odd in q; beyond it the smaller tail r is
  // used, so p = 0.95 goes on with r = 0.05.
  if (std::fabs(q) <= 0.42) {
    const double r = q * q;
    return q * (((-25.44106049637 * r + 41.39119773534) * r - 18.61500062529) * r + 2.50662823884) /
           ((((3.13082909833 * r - 21.06224101826) * r + 23.08336743743) * r - 8.4735109309) * r + 1.0);
  }
  double r = q > 0.0 ? 1.0 - p : p;
  if (r <= 0.0) return 0.0;
  r = std::sqrt(-std::log(r));
  const double z = (((2.32121276858 * r + 4.85014127135) * r - 2.29796479134) * r - 2.78718931138) /
                   ((1.63706781897 * r + 3.54388924762) * r + 1.0);
  return q < 0.0 ? -z : z;
}

double normtail(double z, bool upper) {
  bool up = upper;
  double x = z;
  // The upper area of z is the lower area of -z, so only x >= 0 is computed below.
  if (z < 0.0) {
    up = !up;
    x = -z;
  }
  double a;
  // Past 7 the lower area is taken as exactly 1, while the small upper tail is still computed up
  // to 18.66 and is 0 beyond.
  if (x > 7.0 && !(up && x <= 18.66)) {
    a = 0.0;
  } else {
    const double y = x * x / 2.0;
    if (x <= 1.28)
      a = 0.5 - x * (0.398942280444 - 0.39990348504 * y /
                                          (y + 5.75885480458 -
                                           29.8213557807 / (y + 2.62433121679 + 48.6959930692 / (y + 5.92885724438))));
    else
      a = 0.398942280385 * std::exp(-y) /
          (x - 0.000000038052 +
           1.00000615302 /
               (x + 0.000398064794 +
                1.98615381364 /
                    (x - 0.151679116635 +
                     5.29330324926 /
                         (x + 4.8385912808 - 15.1508972451 / (x + 0.742380924027 + 30.789933034 / (x + 3.99019417011))))));
  }
  return up ? a : 1.0 - a;
}

void invnorm2(double p, double& z) {
  if (p < 0.0 || p >= 1.0) return;
  if (p == 0.0) {
    z = -2147483647.0;
    return;
  }
  if (p == 0.5) {
    z = 0.0;
    return;
  }
  const double w = p > 0.5 ? 1.0 - p : p;
  const double y = std::sqrt(-2.0 * std::log(w));
  double r = y + ((((-0.0000453642210148 * y - 0.0204231210245) * y - 0.342242088547) * y - 1.0) * y -
                  0.322232431088) /
                     ((((0.0038560700634 * y + 0.10353775285) * y + 0.531103462366) * y + 0.588581570495) * y +
                      0.099348462606);
  z = p < 0.5 ? -r : r;
}

namespace {

// The quantile of t for any df > 0 by bisection on ln t, with the central
// probability P(|T| < t) and the two-tailed area each taken from the side of
// the incomplete beta function that holds them without cancellation.
double tquantilebyinversion(double p, double df) {
  const double central = std::fabs(2.0 * p - 1.0);
  if (central == 0.0) return 0.0;
  const bool bycentral = central <= 0.5;
  // Bisects on the smaller of the two areas: p = 0.6 seeks a central probability of 0.2, p = 0.975
  // a tail area of 0.05.
  const double target = bycentral ? central : 2.0 * (p < 0.5 ? p : 1.0 - p);
  // P(|T| < t) when bycentral, else P(|T| >= t).
  auto measure = [&](double t) {
    const double t2 = t * t;
    // Switching at t2 = df keeps the beta argument at or below one half. For huge t, t2 overflows
    // to infinity and df / (df + t2) is 0, where the other form would be NaN.
    const bool nearcentre = t2 <= df;
    const double direct = nearcentre ? incbeta(0.5, df / 2.0, t2 / (df + t2))
                                     : incbeta(df / 2.0, 0.5, df / (df + t2));
    // direct is the central probability near the centre and the tail area beyond.
    return nearcentre == bycentral ? direct : 1.0 - direct;
  };
  double lo = -745.0, hi = 709.0;  // ln t over the finite doubles
  // A width in ln t is a relative error in t, so tiny and huge quantiles are resolved alike.
  for (int it = 0; it < 200 && hi - lo > 1e-14 * std::fmax(1.0, std::fabs(lo)); ++it) {
    const double mid = 0.5 * (lo + hi);
    const double m = measure(std::exp(mid));
    // The central probability grows with t, the tail area falls.
    if ((m < target) == bycentral)
      lo = mid;
    else
      hi = mid;
  }
  const double t = std::exp(0.5 * (lo + hi));
  return p < 0.5 ? -t : t;
}

// Abramowitz and Stegun 26.7.5 on the normal quantile x.
double texpansion(double x, double df) {
  const double x2 = x * x, x3 = x2 * x, x5 = x3 * x2, x7 = x5 * x2, x9 = x7 * x2;
  return x + 0.25 * (x3 + x) / df + 0.01041666666667 * (5 * x5 + 16 * x3 + 3 * x) / (df * df) +
         0.00260416666667 * (3 * x7 + 19 * x5 + 17 * x3 - 15 * x) / (df * df * df) +
         0.00001085069444 * (79 * x9 + 776 * x7 + 1482 * x5 - 1920 * x3 - 945 * x) / (df * df * df * df);
}

// Four Newton steps on the angle theta = arctan(t / sqrt(df)) of the exact
// distribution function for df = 3, 4, 5, 6.
double tnewton(double p, double df, double t) {
  double th = std::atan(t / std::sqrt(df));
  const int k = static_cast<int>(df);
  for (int step = 0; step < 4; ++step) {
    const double c = std::cos(th), s = std::sin(th), c2 = c * c;
    double f, fd;
    // f is the distribution equation times a constant and fd its derivative in th; the constant
    // cancels in f / fd, so odd df can carry pi and even df not. The default case is df = 6, and
    // any other df passed in would be treated as 6.
    switch (k) {
      case 3:
        f = th + s * c - pi15 * (p - 0.5);
        fd = 2.0 * c2;
        break;
      case 4:
        f = (1.0 + 0.5 * c2) * s - 2.0 * (p - 0.5);
        fd = 1.5 * c2 * c;
        break;
      case 5:
        f = th + (c + 0.6666666666666666 * c2 * c) * s - pi15 * (p - 0.5);
        fd = 2.6666666666666665 * c2 * c2;
        break;
      default:
        f = (1.0 + 0.5 * c2 + 0.375 * c2 * c2) * s - 2.0 * (p - 0.5);
        fd = 1.875 * c2 * c2 * c;
        break;
    }
    th -= f / fd;
  }
  return std::sqrt(df) * std::tan(th);
}

}  // namespace

void tquantile(double p, double df, double& t) {
  if (p <= 0.0 || p >= 1.0) return;
  // Written as a negation so that a NaN df is caught too.
  if (!(df > 0.0)) {
    t = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  if (df == 1.0) {
    t = -std::cos(pi15 * p) / std::sin(pi15 * p);
    return;
  }
  if (df == 2.0) {
    t = 0.707106781 * (2.0 * p - 1.0) / std::sqrt(p * (1.0 - p));
    return;
  }
  if (df < 3.0) {
    t = tquantilebyinversion(p, df);
    return;
  }
  double x = 0.0;
  // p is strictly between 0 and 1 here, so x is always set.
  invnorm2(p, x);
  t = texpansion(x, df);
  // Fractional df such as 3.5 has no case in tnewton and keeps the expansion.
  if (df == 3.0 || df == 4.0 || df == 5.0 || df == 6.0) t = tnewton(p, df, t);
}

double getz(double p) {
  // The bracket starts below 0 so that the root for p = 0.5, which is 0, lies inside it.
  double lo = -0.1, hi = 10.0, m = 0.0;
  const bool lower = p < 0.5;
  // Both halves search for m = |z|: p = 0.025 matches the two-tailed area 0.05, p = 0.975 the
  // central area 0.95, and the lower half negates the result.
  const double target = lower ? 2.0 * p : 2.0 * (p - 0.5);
  for (int it = 0; it < 100; ++it) {
    m = (lo + hi) / 2.0;
    const double f = erfcomp(m / 1.414213562);
    if (lower) {
      if (std::fabs(f - target) <= 1e-5) return -m;
      if (f > target) lo = m;
      if (target >= f) hi = m;
    } else {
      const double g = 1.0 - f;
      if (std::fabs(g - target) <= 1e-5) return m;
      if (g > target) hi = m;
      if (target >= g) lo = m;
    }
  }
  return lower ? -m : m;
}

double getchi2(double df, double p, std::int32_t& err) {
  if (df > 30.0) {
    const double c = 0.2222222222222222 / df;
    // p is an upper tail but getz takes a lower one, hence the sign.
    const double z = -getz(p);
    const double b = 1.0 - c + z * std::sqrt(c);
    return df * b * b * b;
  }
  // Tolerance relative to the smaller tail: 0.00005 for p = 0.05, 0.00001 for p = 0.99.
  const double tol = p > 0.5 ? 0.001 * (1.0 - p) : 0.001 * p;
  double lo = 0.0, hi = 1000.0, m = 0.0;
  for (int it = 0; it < 100; ++it) {
    m = (lo + hi) / 2.0;
    const double q = 1.0 - incgammap(df / 2.0, m / 2.0);
    if (std::fabs(q - p) <= tol) return m;
    if (q > p)
      lo = m;
    else
      hi = m;
  }
  err = 1;
  return m;
}

double kolmogorovq(double lambda) {
  if (lambda <= 0.22) return 1.0;
  double sum = 0.0, fac = 2.0, prev = 0.0;
  const double a2 = -2.0 * lambda * lambda;
  for (int j = 1; j <= 100; ++j) {
    const double term = fac * std::exp(a2 * j * j);
    sum += term;
    // For lambda = 1 the terms are 0.27067, -0.00067 and 0.00000003; the third is below 0.001 of
    // the second, so the sum stops at about 0.27.
    if (std::fabs(term) <= 0.001 * prev || std::fabs(term) <= 1e-8 * sum) return sum;
    fac = -fac;
    prev = std::fabs(term);
  }
  return sum;
}

}  // namespace vemra
