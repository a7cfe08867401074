#include "mathfunctions.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "fquantile.h"

namespace vemra {

std::int32_t intmin(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
double dblmin(double a, double b) { return a < b ? a : b; }

double lngamma6(double x) {
  // The series reads x through y = x - 1, which keeps no digit of an x below
  // the rounding of 1; there Gamma(x) = Gamma(x + 1) / x.
  if (x > 0.0 && x < 1e-6) return lngamma6(x + 1.0) - std::log(x);
  static constexpr double c[6] = {76.18009173,    -86.50532033,  24.01409822,
                                  -1.231739516,   0.00120858003, -0.00000536382};
  const double y = x - 1.0;
  const double t = y + 5.5;
  double s = 1.0;
  for (int j = 1; j <= 6; ++j) s += c[j - 1] / (y + j);
  return (y + 0.5) * std::log(t) - t + std::log(2.50662827465 * s);
}

double lngamma(double x) {
  if (!(x > 0.0)) return -1e29;
  double s = 0.0000001659470187408462 / (x + 7.0) + 0.000009934937113930748 / (x + 6.0) -
             0.1385710331296526 / (x + 5.0) + 12.50734324009056 / (x + 4.0) -
             176.6150291498386 / (x + 3.0) + 771.3234287757674 / (x + 2.0) -
             1259.139216722289 / (x + 1.0) + 676.5203681218835 / x;
  s += 0.9999999999995183;
  return std::log(s) + 0.9189385332046727 - (x + 6.5) + (x - 0.5) * std::log(x + 6.5);
}

void gser(double a, double x, double& p, double& lna) {
  lna = lngamma6(a);
  if (x <= 0.0) {
    p = 0.0;
    return;
  }
  double ap = a;
  double del = 1.0 / a;
  double sum = del;
  bool converged = false;
  for (int n = 1; n <= 1000 && !converged; ++n) {
    ap += 1.0;
    del *= x / ap;
    sum += del;
    converged = std::fabs(del) < std::fabs(sum) * 3e-7;
  }
  p = sum * std::exp(-x + a * std::log(x) - lna);
}

// Runs the continued fraction for every x: the upper tail underflows to 0 by
// itself far beyond a, and a fixed cut-off would zero the tails of large
// degrees of freedom (a chi-square of 2050 on 1990 df has p = 0.17).
void incgammacf(double a, double x, double& q, double& lna) {
  lna = lngamma6(a);
  double gold = 0.0, g = 0.0, a0 = 1.0, a1 = x, b0 = 0.0, b1 = 1.0, fac = 1.0;
  for (int n = 1; n <= 1000; ++n) {
    const double ana = n - a;
    a0 = (a1 + a0 * ana) * fac;
    b0 = (b1 + b0 * ana) * fac;
    const double anf = n * fac;
    a1 = x * a0 + anf * a1;
    b1 = x * b0 + anf * b1;
    if (a1 != 0.0) {
      fac = 1.0 / a1;
      g = b1 * fac;
      if (std::fabs((g - gold) / g) < 3e-7) break;
      gold = g;
    }
  }
  q = std::exp(-x + a * std::log(x) - lna) * g;
}

namespace {

// The shape from which the incomplete gamma function is taken from its
// asymptotic expansion. Near x = a the series and the continued fraction need
// about 5.5 sqrt(a) terms, more than their 1000 beyond a = 3e4, and their
// tolerance on the last term leaves an error that grows with a (3e-6 at 1e4);
// the expansion's leading term is within 7e-10 from a = 1e4 on.
constexpr double asymptoticshape = 1e4;

// C0(eta) = 1/(lambda - 1) - 1/eta of the expansion below; near eta = 0 the
// two terms cancel, and its Taylor series serves (DLMF 8.12.11).
double temmec0(double mu, double eta) {
  if (std::fabs(eta) < 1e-3)
    return -1.0 / 3.0 + eta * (1.0 / 12.0 + eta * (-2.0 / 135.0 + eta * (1.0 / 864.0 + eta / 2835.0)));
  return 1.0 / mu - 1.0 / eta;
}

// Q(a, x) (upper) or P(a, x) for a large shape, by the leading term of
// Temme's uniform asymptotic expansion (Temme 1979; DLMF 8.12.3 to 8.12.10):
// with lambda = x/a and eta = sign(lambda - 1) sqrt(2 (lambda - 1 - ln lambda)),
// Q = erfc(eta sqrt(a/2))/2 + R and P = erfc(-eta sqrt(a/2))/2 - R, where
// R = exp(-a eta^2/2) / sqrt(2 pi a) C0(eta). The first term dropped is
// R's C1(eta)/a, below 1.9e-3/a of exp(-a eta^2/2) / sqrt(2 pi a).
double gammaasymptotic(double a, double x, bool upper) {
  const double mu = (x - a) / a;
  const double halfeta2 = mu - std::log1p(mu);
  const double eta = withsign(std::sqrt(2.0 * halfeta2), mu);
  const double r = std::exp(-a * halfeta2) / std::sqrt(2.0 * M_PI * a) * temmec0(mu, eta);
  const double z = eta * std::sqrt(a / 2.0);
  return upper ? 0.5 * std::erfc(z) + r : 0.5 * std::erfc(-z) - r;
}

}  // namespace

double gammq(double a, double x) {
  if (a >= asymptoticshape && x > 0.0) return gammaasymptotic(a, x, true);
  double r, lna;
  if (x < a + 1.0) {
    gser(a, x, r, lna);
    return 1.0 - r;
  }
  incgammacf(a, x, r, lna);
  return r;
}

double incgammap(double a, double x) {
  if (a >= asymptoticshape && x > 0.0) return gammaasymptotic(a, x, false);
  double r, lna;
  if (x < a + 1.0) {
    gser(a, x, r, lna);
    return r;
  }
  incgammacf(a, x, r, lna);
  return 1.0 - r;
}

double incbeta(double a, double b, double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  return incbet(a, b, x);
}

double erfcomp(double x) {
  const double z = std::fabs(x);
  const double t = 1.0 / (1.0 + 0.5 * z);
  const double r =
      t * std::exp(-z * z - 1.26551223 +
                   t * (1.00002368 +
                        t * (0.37409196 +
                             t * (0.09678418 +
                                  t * (-0.18628806 +
                                       t * (0.27886807 +
                                            t * (-1.13520398 +
                                                 t * (1.48851587 + t * (-0.82215223 + t * 0.17087277)))))))));
  // The fit overshoots 1 near x = 0 by up to 3E-8; erfc(x) <= 1 for x >= 0,
  // and a two-tailed p above 1 is no probability.
  const double tail = std::min(r, 1.0);
  return x >= 0.0 ? tail : 2.0 - tail;
}

double lnbesseli0(double x) {
  const double ax = std::fabs(x);
  if (ax < 3.75) {
    const double y = (x / 3.75) * (x / 3.75);
    return std::log(1.0 + y * (3.5156229 + y * (3.0899424 + y * (1.2067492 +
                                   y * (0.2659732 + y * (0.0360768 + y * 0.0045813))))));
  }
  const double t = 3.75 / ax;
  const double p = 0.39894228 +
                   t * (0.01328592 +
                        t * (0.00225319 +
                             t * (-0.00157565 +
                                  t * (0.00916281 +
                                       t * (-0.02057706 + t * (0.02635537 + t * (-0.01647633 + t * 0.00392377)))))));
  return ax - 0.5 * std::log(ax) + std::log(p);
}

double lnbesseli1(double x) {
  const double ax = std::fabs(x);
  if (ax < 3.75) {
    const double y = (x / 3.75) * (x / 3.75);
    return std::log(x * (0.5 + y * (0.87890594 + y * (0.51498869 + y * (0.15084934 +
                                        y * (0.02658733 + y * (0.00301532 + y * 0.00032411)))))));
  }
  const double t = 3.75 / ax;
  const double p = 0.39894228 +
                   t * (-0.03988024 +
                        t * (-0.00362018 +
                             t * (0.00163801 +
                                  t * (-0.01031555 +
                                       t * (0.02282967 + t * (-0.02895312 + t * (0.01787654 - t * 0.00420059)))))));
  return ax - 0.5 * std::log(ax) + std::log(p);
}

namespace {

constexpr double fresneleps = 6e-8;
constexpr int fresnelmaxit = 100;
constexpr double fresnelfpmin = 1e-30;
constexpr double pi = 3.14159265358979323846;

// The power series for |x| <= 1.5; false when it does not converge.
bool fresnelseries(double ax, double& s, double& c) {
  double sum = 0.0, sums = 0.0, sumc = ax, sign = 1.0, term = ax;
  const double fact = pi / 2.0 * ax * ax;
  bool odd = true;
  double n = 3.0;
  for (int k = 1; k <= fresnelmaxit; ++k) {
    term *= fact / k;
    sum += sign * term / n;
    const double test = std::fabs(sum) * fresneleps;
    if (odd) {
      sign = -sign;
      sums = sum;
      sum = sumc;
    } else {
      sumc = sum;
      sum = sums;
    }
    if (term < test) {
      s = sums;
      c = sumc;
      return true;
    }
    odd = !odd;
    n += 2.0;
  }
  return false;
}

// The continued fraction (modified Lentz) for |x| > 1.5; false when it does
// not converge.
bool fresnelfraction(double ax, double& s, double& c) {
  using Tcomplex = std::complex<double>;
  const double pix2 = pi * ax * ax;
  Tcomplex b(1.0, -pix2);
  Tcomplex cc = 1.0 / fresnelfpmin;
  Tcomplex d = 1.0 / b;
  Tcomplex h = d;
  double n = -1.0;
  for (int k = 2; k <= fresnelmaxit; ++k) {
    n += 2.0;
    const double a = -n * (n + 1.0);
    b += 4.0;
    d = 1.0 / (a * d + b);
    cc = b + a / cc;
    const Tcomplex del = cc * d;
    h *= del;
    if (std::fabs(del.real() - 1.0) + std::fabs(del.imag()) < fresneleps) {
      h *= Tcomplex(ax, -ax);
      const Tcomplex w =
          Tcomplex(0.5, 0.5) * (1.0 - Tcomplex(std::cos(0.5 * pix2), std::sin(0.5 * pix2)) * h);
      c = w.real();
      s = w.imag();
      return true;
    }
  }
  return false;
}

}  // namespace

void fresnel(double x, double& s, double& c) {
  const double ax = std::fabs(x);
  double fs, fc;
  if (ax < std::sqrt(fresnelfpmin)) {
    fs = 0.0;
    fc = ax;
  } else if (!(ax <= 1.5 ? fresnelseries(ax, fs, fc) : fresnelfraction(ax, fs, fc))) {
    return;
  }
  s = x < 0.0 ? -fs : fs;
  c = x < 0.0 ? -fc : fc;
}

}  // namespace vemra
