#include "twosample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "descriptive.h"
#include "distributions.h"
#include "interrupt.h"
#include "permutation.h"
#include "pseudoinverse.h"
#include "random.h"
#include "roundingzero.h"
#include "series.h"
#include "sorting.h"
#include "mathfunctions.h"
#include "truncate.h"

namespace vemra {

namespace {

// x[1..na] followed by y[1..nb], used from index 1.
TarrayD pool(const TarrayD& x, std::int32_t na, const TarrayD& y, std::int32_t nb) {
  TarrayD z(static_cast<std::ptrdiff_t>(na) + nb + 1);
  for (std::int32_t i = 1; i <= na; ++i) z[i] = x[i];
  for (std::int32_t i = 1; i <= nb; ++i) z[na + i] = y[i];
  return z;
}

std::int32_t samplesize(const TarrayD& v) { return static_cast<std::int32_t>(v.length() - 1); }

// Fisher-Yates shuffle of z[1..n] from the end with the seeded generator;
// its n - 1 uniforms are drawn at once into u (n elements at least).
void shuffle(TarrayD& z, std::int32_t n, TarrayD& u) {
  randomuniforms(n - 1, u);
  for (std::int32_t m = n, k = 1; m >= 2; --m, ++k) {
    const auto i = static_cast<std::int32_t>(truncate(u[k] * m)) + 1;
    std::swap(z[i], z[m]);
  }
}

double meanof(const TarrayD& z, std::int32_t from, std::int32_t count) {
  double s = 0.0;
  for (std::int32_t i = from; i < from + count; ++i) s += z[i];
  return s / count;
}

// Whether the centred values z[from..from + count - 1] have no spread: their
// range within rounding of the magnitude they were centred from (values
// equal in exact arithmetic, centred by different means, differ in their
// last bits of that magnitude).
bool centredwithoutspread(const TarrayD& z, std::int32_t from, std::int32_t count, double magnitude) {
  Troundingspread spread;
  for (std::int32_t i = from; i < from + count; ++i) spread.add(z[i], magnitude);
  return spread.none();
}

double varianceof(const TarrayD& z, std::int32_t from, std::int32_t count) {
  const double m = meanof(z, from, count);
  double ss = 0.0;
  for (std::int32_t i = from; i < from + count; ++i) ss += (z[i] - m) * (z[i] - m);
  return ss / (count - 1);
}

// The two-tailed p of Student's t with df degrees of freedom.
double studentp(double t, double df) { return incbeta(df / 2.0, 0.5, df / (df + t * t)); }

// The vectors g(v) = (cos t1 v, sin t1 v, cos t2 v, sin t2 v) of one sample,
// their mean and their covariance matrix with divisor the sample size.
struct Tcharacteristic {
  std::array<TarrayD, 4> g;
  std::array<double, 4> mean{};
  std::array<std::array<double, 4>, 4> cov{};

  Tcharacteristic(const TarrayD& v, std::int32_t size, double t1, double t2) {
    for (TarrayD& row : g) row = TarrayD(size + 1);
    for (std::int32_t i = 1; i <= size; ++i) {
      g[0][i] = std::cos(t1 * v[i]);
      g[1][i] = std::sin(t1 * v[i]);
      g[2][i] = std::cos(t2 * v[i]);
      g[3][i] = std::sin(t2 * v[i]);
    }
    const double shrink = static_cast<double>(size - 1) / size;
    for (int a = 0; a < 4; ++a) {
      mean[a] = vecmean(g[a]);
      for (int b = 0; b < 4; ++b) cov[a][b] = veccovariance(g[a], g[b], size) * shrink;
    }
  }
};

}  // namespace

double ttestpooled(double vara, double varb, double meana, double meanb, std::int32_t na, std::int32_t nb,
                   double& t, double& p) {
  const double df = static_cast<double>(na) + nb - 2.0;
  const double sd = std::sqrt(((na - 1.0) * vara + (nb - 1.0) * varb) / df * (1.0 / na + 1.0 / nb));
  t = (meana - meanb) / sd;
  p = studentp(t, df);
  return p;
}

double ttestwelch(double vara, double varb, double meana, double meanb, std::int32_t na, std::int32_t nb,
                  double& t, double& p, double& df) {
  const double a = vara / na, b = varb / nb;
  t = (meana - meanb) / std::sqrt(a + b);
  df = (a + b) * (a + b) / (a * a / (na - 1.0) + b * b / (nb - 1.0));
  p = studentp(t, df);
  return p;
}

void ftest(double vara, double varb, std::int32_t na, std::int32_t nb, double& f, double& p, double& df1,
           double& df2) {
  if (vara > varb) {
    f = vara / varb;
    df1 = na - 1.0;
    df2 = nb - 1.0;
  } else {
    f = varb / vara;
    df1 = nb - 1.0;
    df2 = na - 1.0;
  }
  p = ftwotailed(f, df1, df2);
}

double ftwotailed(double f, double df1, double df2) {
  const double upper = incbeta(df2 / 2.0, df1 / 2.0, df2 / (df2 + df1 * f));
  const double lower = incbeta(df1 / 2.0, df2 / 2.0, df1 / (df1 + df2 / f));
  return std::min(1.0, 2.0 * std::min(upper, lower));  // both near 1/2 may round above it
}

void permttest(const TarrayD& x, const TarrayD& y, double observed, double& p, std::int32_t count) {
  const std::int32_t na = samplesize(x), nb = samplesize(y);
  TarrayD z = pool(x, na, y, nb), u(na + nb);
  std::int64_t hits = 0;
  for (std::int32_t k = 0; k < count; ++k) {
    checkinterrupt();
    shuffle(z, na + nb, u);
    if (reacheswithinrounding(std::fabs(meanof(z, 1, na) - meanof(z, na + 1, nb)), observed)) ++hits;
  }
  p = (hits + 1.0) / (count + 1.0);
}

void permftest(const TarrayD& x, const TarrayD& y, double observed, double& p, std::int32_t count) {
  const std::int32_t na = samplesize(x), nb = samplesize(y);
  const double magnitude = std::max(largestpresent(x, na), largestpresent(y, nb));
  TarrayD z = pool(x, na, y, nb), u(na + nb);
  const double ma = vecmean(x), mb = vecmean(y);
  for (std::int32_t i = 1; i <= na; ++i) z[i] -= ma;
  for (std::int32_t i = 1; i <= nb; ++i) z[na + i] -= mb;
  // The deviations in the unit of the power of two that brings the largest
  // into [0.5, 1) (exact): the ratios are those of any unit, and the
  // variances of values near 1E-170 do not underflow to 0.
  const double unit = unitscale(z, na + nb);
  for (std::int32_t i = 1; i <= na + nb; ++i) z[i] *= unit;
  std::int64_t hits = 0, valid = 0;
  for (std::int32_t k = 0; k < count; ++k) {
    checkinterrupt();
    shuffle(z, na + nb, u);
    if (centredwithoutspread(z, 1, na, magnitude * unit) || centredwithoutspread(z, na + 1, nb, magnitude * unit))
      continue;
    const double va = varianceof(z, 1, na), vb = varianceof(z, na + 1, nb);
    ++valid;
    if (reacheswithinrounding(std::max(va, vb) / std::min(va, vb), observed)) ++hits;
  }
  p = (hits + 1.0) / (valid + 1.0);
}

void eppssingleton(std::int32_t na, std::int32_t nb, const TarrayD& x, const TarrayD& y, double& w, double& p) {
  const std::int32_t n = na + nb;
  TarrayD z = pool(x, na, y, nb);
  const bool spread = n >= 2 && std::any_of(z.begin() + 2, z.end(), [&](double v) { return v != z[1]; });
  if (!spread) {
    w = std::numeric_limits<double>::infinity();
    p = 1.0;
    return;
  }
  if (n < 4) {  // the quartiles need four values
    w = missingvalue;
    p = 1.0;
    return;
  }
  heapsort(n, z);
  const std::int32_t k = n / 4, m = 3 * n / 4;
  const double q1 = (z[k] + z[k + 1]) / 2.0, q3 = (z[m] + z[m - 1]) / 2.0;
  const double sigma = (q3 - q1) / 2.0;
  if (sigma == 0.0) {  // equal quartiles: no scale for the evaluation points
    w = missingvalue;
    p = 1.0;
    return;
  }
  const double t1 = 0.4 / sigma, t2 = 0.8 / sigma;
  const Tcharacteristic gx(x, na, t1, t2), gy(y, nb, t1, t2);
  TarrayDD s(5, 5);
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      s[a + 1][b + 1] = static_cast<double>(n) / na * gx.cov[a][b] + static_cast<double>(n) / nb * gy.cov[a][b];
  TarrayDD sinv;
  std::int32_t rank = 0;
  // Rank 0: each sample is constant (5, 5, 5 against 1, 1, 1), the
  // covariance 0, and W2 0 on no degree of freedom tests nothing.
  if (!pseudoinverse(s, 4, sinv, rank) || rank == 0) {
    w = missingvalue;
    p = 1.0;
    return;
  }
  w = 0.0;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      w += (gx.mean[a] - gy.mean[a]) * sinv[a + 1][b + 1] * (gx.mean[b] - gy.mean[b]);
  w *= n;
  if (na < 25 && nb < 25)
    w /= 1.0 + std::pow(n, -0.45) + 10.1 * (std::pow(na, -1.7) + std::pow(nb, -1.7));
  p = gammq(rank / 2.0, w / 2.0);
}

void kstwosample(std::int32_t na, std::int32_t nb, TarrayD& x, TarrayD& y, double& d, double& p) {
  heapsort(na, x);
  heapsort(nb, y);
  d = ksdistance(na, nb, x, y);
  const double ne = std::sqrt(static_cast<double>(na) * nb / (static_cast<double>(na) + nb));
  p = kolmogorovq((ne + 0.12 + 0.11 / ne) * d);
}

double ksdistance(std::int32_t na, std::int32_t nb, const TarrayD& x, const TarrayD& y) {
  double d = 0.0;
  std::int32_t i = 1, j = 1;
  double fx = 0.0, fy = 0.0;
  while (i <= na && j <= nb) {
    // Step both distribution functions over the whole run of the next value.
    const double v = std::min(x[i], y[j]);
    for (; i <= na && x[i] == v; ++i) fx = static_cast<double>(i) / na;
    for (; j <= nb && y[j] == v; ++j) fy = static_cast<double>(j) / nb;
    d = std::max(d, std::fabs(fy - fx));
  }
  return d;
}

double mannwhitneyz(double u, std::int32_t na, std::int32_t nb, double tiesum) {
  const double n1 = na, n2 = nb, n = n1 + n2;
  const double b = std::max(0.0, std::fabs(u - n1 * n2 / 2.0) - 0.5);
  const double spread = n * n * n - n - tiesum;
  if (b < 1e-12 || spread <= 0.0) return 0.0;
  // Through logarithms: the products overflow no sooner than the sizes do.
  const double logvariance = std::log(n1) + std::log(n2) - std::log(n) - std::log(n - 1.0) + std::log(spread) -
                             std::log(12.0);
  return std::exp(std::log(b) - 0.5 * logvariance);
}

void mannwhit(const TarrayD& x1, const TarrayD& x2, std::int32_t n1, std::int32_t n2, double& p, double& u) {
  const std::int32_t n = n1 + n2;
  p = 1.0;
  u = static_cast<double>(n1) * n2 / 2.0;
  TarrayD pooled(n + 1);
  TarrayI label(n + 1);
  bool allequal = true;
  for (std::int32_t i = 1; i <= n; ++i) {
    pooled[i] = i <= n1 ? x1[i] : x2[i - n1];
    label[i] = i <= n1 ? 0 : 1;
    allequal = allequal && pooled[i] == x1[1];
  }
  if (allequal) return;
  heapsort2(n, pooled, label);
  double ties = 0.0;
  rankties(n, pooled, ties);
  double r1 = 0.0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (label[i] == 0) r1 += pooled[i];
  const double u1 = r1 - n1 * (n1 + 1) / 2.0;
  u = std::min(u1, static_cast<double>(n1) * n2 - u1);
  p = erfcomp(std::fabs(mannwhitneyz(u, n1, n2, ties)) / std::sqrt(2.0));
}

}  // namespace vemra
