/*
 * Fits one of four abundance models to a descending sample and tests the result by chi-square. A
 * raw column is first reduced to a sorted sample stored from index 1; a switch then passes it to
 * one fitting routine, which fills a common result record and finishes with the test. The record's
 * flags are set as stages succeed, so an early return leaves the parts already found. The
 * log-normal route also needs the normal distribution, a table lookup and, past the table's end, a
 * bisection.
 */
#include "abundance.h"

#include <cmath>

#include <numerics/descriptive.h>
#include <numerics/linefit.h>
#include <numerics/mathfunctions.h>
#include <numerics/roundingzero.h>
#include <numerics/sorting.h>

#include "thetatable.h"

namespace vemra {

namespace {

// Marks a missing cell. It is positive, so abundancesample must exclude it explicitly or it would
// become the largest abundance.
constexpr double abundancemissing = 2147483647.0;

// The start table of the log series: x and the ratio N/S of the log series at
// that x, as long published (several N/S differ from the formula in the last
// digits; these are the ones used). Row 1 has no ratio.
constexpr double logseriesx[35] = {0,      0.5,    0.6,    0.7,    0.8,    0.85,    0.9,    0.91,   0.92,
                                   0.93,   0.94,   0.95,   0.96,   0.97,   0.98,    0.985,  0.99,   0.991,
                                   0.992,  0.993,  0.994,  0.995,  0.996,  0.997,   0.998,  0.999,  0.9992,
                                   0.9994, 0.9996, 0.9998, 0.9999, 0.99995, 0.99999, 0.999995, 0.999999};
constexpr double logseriesratio[35] = {0,     0,     1.637, 1.938, 2.483, 2.987, 3.909, 4.198, 4.551,
                                       4.995, 5.567, 6.34,  7.458, 9.214, 12.53, 15.63, 21.47, 23.38,
                                       25.68, 28.58, 32.38, 37.48, 45.11, 57.21, 80.33, 144.6, 175.1,
                                       224.5, 319.4, 586.9, 1086,  2020,  8696,  16390, 71430};

// The chi-square test over the ranks or octaves whose expected count is at
// least 2.
Tchisquare abundancetest(const TarrayD& observed, const TarrayD& expected, std::int32_t n, std::int32_t knstrn) {
  // Kept classes are packed together, so the degrees of freedom count only them. Expected values
  // 5, 1 and 3 give two bins, taken from classes 1 and 3.
  TarrayD bins(n + 1), ebins(n + 1);
  std::int32_t nbins = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (expected[i] >= 2) {
      ++nbins;
      bins[nbins] = observed[i];
      ebins[nbins] = expected[i];
    }
  return chsone(bins, ebins, nbins, knstrn);
}

// Fits a straight line to log10 abundance against rank; the share k is 1 - 10^slope. Abundances 8,
// 4, 2 have slope log10(0.5), about -0.301, so k = 0.5.
void fitgeometric(const TarrayD& a, std::int32_t S, Tabundancefit& fit) {
  TarrayD ranks(S + 1), logs(S + 1), sig(S + 1);
  for (std::int32_t i = 1; i <= S; ++i) {
    ranks[i] = i;
    logs[i] = std::log10(a[i]);
  }
  if (vecstdev(ranks) == 0) {
    fit.refusal = QStringLiteral("Zero variance on X");
    return;
  }
  // The logarithms have no spread where the abundances have none, also
  // within rounding (3.3 beside 1.1 + 2.2).
  if (equalwithinrounding(a, S)) {
    fit.refusal = QStringLiteral("Zero variance on Y");
    return;
  }
  double intercept = 0, slope = 0, siga = 0, sigb = 0, chi2 = 0, q = 0;
  bool err = false;
  linefit(ranks, logs, S, sig, 0, intercept, slope, siga, sigb, chi2, q, false, err);
  if (err) {
    fit.refusal = QStringLiteral("Error in regression");
    return;
  }
  fit.parameters = true;
  fit.param1 = 1 - std::pow(10.0, slope);
  fit.intercept = intercept;
  fit.slope = slope;
  for (std::int32_t i = 1; i <= S; ++i) fit.model[i] = std::pow(10.0, intercept + slope * i);
  fit.fitted = true;
  fit.test = abundancetest(fit.observed, fit.model, S, 2);
}

// The step of the rank search at abundance B; at exactly 2000 the step in
// force stays.
double logseriesstep(double B, double h) {
  if (B < 300) return 0.1;
  if (B < 500) return 1;
  if (B < 1000) return 2;
  if (B < 2000) return 5;
  if (B > 2000) return 10;
  return h;
}

// Solves S/N = -(1 - x) ln(1 - x) / x for x, derives alpha from it, then searches an abundance for
// each rank and rescales the results to the sample total.
void fitlogseries(const TarrayD& a, std::int32_t S, Tabundancefit& fit) {
  double N = 0;
  for (std::int32_t i = 1; i <= S; ++i) N += a[i];
  const double ratio = N / S;
  // The start is the table row before the first ratio above N/S, and row 33 when no ratio exceeds
  // it. For N/S = 5 the first larger ratio is 5.567, so x starts at 0.93.
  double x = logseriesx[33];
  for (int q = 2; q <= 34; ++q)
    if (logseriesratio[q] > ratio) {
      x = logseriesx[q - 1];
      break;
    }
  // The right side falls as x approaches 1, so x climbs until it drops below S/N, in finer steps
  // near 1. With S/N = 0.2, x = 0.93 gives about 0.20016 and 0.9301 about 0.19996, so one step is
  // taken.
  while (S / N <= -(1 - x) * std::log(1 - x) / x) {
    if (x > 0.985)
      x += 1e-6;
    else if (x > 0.95)
      x += 1e-5;
    else
      x += 1e-4;
  }
  const double alpha = N * (1 - x) / x;
  fit.parameters = true;
  fit.param1 = alpha;
  fit.param2 = x;

  // For each rank q, the abundance B at which alpha E1(B r) = q by a stepwise
  // search. A start below the step (more ranks than individuals) starts at
  // the step, and a result that would not be positive keeps B.
  const double r = std::log(1 + alpha / N);
  // This value matters only if the first start is exactly 2000; otherwise logseriesstep replaces
  // it.
  double h = 10;
  double total = 0;
  for (std::int32_t q = 1; q <= S; ++q) {
    const double start = std::trunc(N / (q + 1));
    h = logseriesstep(start, h);
    double B = std::max(start, h);
    bool up = false, down = false;
    for (int passes = 1;; ++passes) {
      h = logseriesstep(B, h);
      const Texpint E = expint(B * r);
      if (!E.refusal.isEmpty()) {
        fit.refusal = E.refusal;
        return;
      }
      // E1 falls as B grows, so a positive D means B is too small and a negative one that it is
      // too large.
      const double D = alpha * E.value - q;
      // Caps the search; the B reached so far is used and no refusal is set.
      if (passes > 3000) break;
      if (D > 0.001) {
        B += h;
        up = true;
      } else if (D < -0.001) {
        if (B - h <= 0) break;
        B -= h;
        down = true;
      } else {
        break;
      }
      // Having moved both ways, the search has passed the root and would only swing around it.
      if (up && down) break;
    }
    fit.model[q] = B - h > 0 ? B - h : B;
    total += fit.model[q];
  }
  // The stepwise results need not add up to N, so all are scaled by one factor; a total of 110 for
  // N = 100 multiplies each by about 0.909.
  for (std::int32_t q = 1; q <= S; ++q) fit.model[q] *= N / total;
  fit.fitted = true;
  fit.test = abundancetest(fit.observed, fit.model, S, 2);
}

// Works from the last rank upwards, so each expected value extends the previous sum: model[r] =
// N/S times the sum of 1/i for i = r..S. With N = 18 and S = 3 this gives 2, 5 and 11 for ranks 3,
// 2 and 1, which add up to 18.
void fitbrokenstick(const TarrayD& a, std::int32_t S, Tabundancefit& fit) {
  double N = 0;
  // Fractions are dropped from each abundance, so a sample entirely below 1 has N = 0 and a model
  // of zeros.
  for (std::int32_t i = 1; i <= S; ++i) N += std::trunc(a[i]);
  double tail = 0;
  for (std::int32_t r = S; r >= 1; --r) {
    tail += 1.0 / r;
    fit.model[r] = N / S * tail;
  }
  fit.fitted = true;
  fit.test = abundancetest(fit.observed, fit.model, S, 1);
}

// Replaces the rank arrays by octave arrays. The observed counts are filled before any early
// return; such a return leaves fitted false and refusal empty.
void fitlognormal(const TarrayD& a, std::int32_t S, Tabundancefit& fit) {
  fit.rows = abundanceoctaves;
  fit.observed = TarrayD(abundanceoctaves + 1);
  fit.model = TarrayD(abundanceoctaves + 1);
  double sum = 0, sum2 = 0;
  std::int32_t n = 0;
  Troundingspread classified;
  for (std::int32_t i = 1; i <= S; ++i) {
    // Values outside this range enter neither the counts nor the mean and variance. The negated
    // test also drops NaN.
    if (!(a[i] >= 1 && a[i] < 32768)) continue;
    // Finds the class by doubling: 5 passes 2 and 4 but not 8, so k = 3.
    int k = 1;
    while (a[i] >= std::ldexp(1.0, k)) ++k;
    fit.observed[k] += 1;
    const double L = std::log10(a[i]);
    classified.add(a[i]);
    ++n;
    sum += L;
    sum2 += L * L;
  }
  // Without two different abundances in the classes (also within rounding:
  // 3.3 beside 1.1 + 2.2) there is no spread to fit.
  if (n < 2 || classified.none()) return;
  const double m = sum / n;
  const double s2 = (sum2 - sum * sum / n) / (n - 1);
  const double x0 = std::log10(0.5);
  // Every accepted value is at least 1, so m >= 0 while x0 is about -0.301; the divisor cannot be
  // zero.
  const double theta = abundancetheta(s2 / ((m - x0) * (m - x0)));
  if (!std::isfinite(theta)) return;
  // Truncation hides the low tail, so the mean moves down and the variance up. With theta = 0 both
  // keep their sample values.
  const double mu = m - theta * (m - x0);
  const double var = s2 + theta * (m - x0) * (m - x0);
  const double sigma = std::sqrt(var);
  // Scales the n species seen up to the whole curve: 40 species with 20% of the curve below x0
  // give 50.
  const double species = n / (1 - normalprob((x0 - mu) / sigma));
  fit.parameters = true;
  fit.param1 = mu;
  fit.param2 = var;

  const auto cdf = [&](double u) { return normalprob((u - mu) / sigma); };
  TarrayD limits(abundanceoctaves + 1), expected(abundanceoctaves + 1);
  limits[0] = -0.301031;
  // The half places each limit between whole abundances: for k = 3 it is 7.5, between 7 and 8.
  for (int k = 1; k <= 15; ++k) limits[k] = std::log10(std::ldexp(1.0, k) - 0.5);
  limits[16] = std::log10(65533.0);
  for (int k = 1; k <= abundanceoctaves; ++k) expected[k] = species * (cdf(limits[k]) - cdf(limits[k - 1]));

  fit.curvex = TarrayD(32);
  fit.curvey = TarrayD(32);
  double previous = limits[0];
  for (int i = 1; i <= 31; ++i) {
    fit.curvex[i] = (i + 1) / 2.0;
    const double v = std::log10(std::pow(2.0, fit.curvex[i]) - 0.5);
    // After the first point each interval spans about half an octave, so doubling brings it to a
    // per-octave height.
    fit.curvey[i] = (i == 1 ? 1 : 2) * species * (cdf(v) - cdf(previous));
    previous = v;
  }
  // Curve points lie half an octave apart, so octave k is point 2k - 1; octave 3 is point 5, where
  // curvex = 3.
  for (int k = 1; k <= abundanceoctaves; ++k) fit.model[k] = fit.curvey[2 * k - 1];
  fit.fitted = true;
  // The test takes the class counts from expected, not the curve heights held in fit.model.
  fit.test = abundancetest(fit.observed, expected, abundanceoctaves, 2);
}

// gamma(xi) and theta(xi) of the truncated normal at the standardised
// truncation point xi.
void truncatedratios(double xi, double& gamma, double& theta) {
  // Y is the density divided by the upper tail. Using erfc avoids subtracting from 1, which would
  // lose the tail at large xi.
  const double density = std::exp(-xi * xi / 2) / std::sqrt(2 * M_PI);
  const double Y = density / (0.5 * std::erfc(xi / std::sqrt(2.0)));
  gamma = (1 + xi * Y - Y * Y) / ((Y - xi) * (Y - xi));
  theta = Y / (Y - xi);
}

// theta from its definition: gamma rises with xi, so bisection on xi; NaN
// where gamma lies beyond the ratios that can be computed (up to about 0.998).
double solvetheta(double gamma) {
  double lo = -30, hi = 37, g = 0, theta = 0;
  truncatedratios(hi, g, theta);
  if (!(gamma < g)) return std::nan("");
  // The bracket is 67 wide, so about 50 halvings meet the tolerance; 200 is only a stop.
  for (int i = 0; i < 200 && hi - lo > 1e-13; ++i) {
    const double mid = (lo + hi) / 2;
    truncatedratios(mid, g, theta);
    (g < gamma ? lo : hi) = mid;
  }
  // theta still belongs to the last midpoint tried, so it is evaluated again for the final
  // bracket.
  truncatedratios((lo + hi) / 2, g, theta);
  return theta;
}

}  // namespace

// Counts first so that the array has exactly S + 1 slots; callers can recover S from its length.
// Values are negated around the sort to get descending order.
TarrayD abundancesample(const TarrayD& column, std::int32_t n) {
  std::int32_t S = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (column[i] != abundancemissing && column[i] > 0) ++S;
  TarrayD a(S + 1);
  S = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (column[i] != abundancemissing && column[i] > 0) a[++S] = -column[i];
  heapsort(S, a);
  for (std::int32_t i = 1; i <= S; ++i) a[i] = -a[i];
  return a;
}

// Sets up the record for a rank model; the log-normal fit replaces rows and both arrays itself.
Tabundancefit fitabundance(const TarrayD& a, std::int32_t S, Tabundancemodel model) {
  Tabundancefit fit;
  fit.rows = S;
  fit.observed = TarrayD(S + 1);
  for (std::int32_t i = 1; i <= S; ++i) fit.observed[i] = a[i];
  fit.model = TarrayD(S + 1);
  switch (model) {
    case abundgeometric: fitgeometric(a, S, fit); break;
    case abundlogseries: fitlogseries(a, S, fit); break;
    case abundbrokenstick: fitbrokenstick(a, S, fit); break;
    case abundlognormal: fitlognormal(a, S, fit); break;
  }
  return fit;
}

Tchisquare chsone(const TarrayD& bins, const TarrayD& ebins, std::int32_t nbins, std::int32_t knstrn) {
  Tchisquare t;
  if (nbins - knstrn < 1) {
    t.refusal = QStringLiteral("Error in chi-square - too few bins");
    return t;
  }
  double chsq = 0;
  for (std::int32_t i = 1; i <= nbins; ++i) {
    if (ebins[i] <= 0) {
      t.refusal = QStringLiteral("Error in CHSONE - bad expected number");
      return t;
    }
    // Observed 12 and 8 against expected 10 and 10 add 0.4 twice, giving chsq = 0.8.
    chsq += (bins[i] - ebins[i]) * (bins[i] - ebins[i]) / ebins[i];
  }
  t.df = nbins - knstrn;
  t.chsq = chsq;
  t.prob = gammq(t.df / 2, chsq / 2);
  return t;
}

double normalprob(double x) {
  const double t = 1 / (1 + 0.2316419 * std::fabs(x));
  const double q = 0.3989423 * std::exp(-x * x / 2) * t *
                   (0.3193815 + t * (-0.3565638 + t * (1.781478 + t * (-1.821256 + t * 1.330274))));
  // The polynomial gives the upper tail for |x|; symmetry turns it into the lower probability on
  // either side.
  return x > 0 ? 1 - q : q;
}

Texpint expint(double x) {
  if (x <= 0) return {};
  if (x > 1) {
    // The huge c makes an / c negligible in the first round, standing in for an infinite start
    // value.
    double b = x + 1, c = 1e30, d = 1 / b, h = d;
    for (int i = 1; i <= 100; ++i) {
      const double an = -static_cast<double>(i) * i;
      b += 2;
      d = 1 / (an * d + b);
      c = b + an / c;
      const double del = c * d;
      h *= del;
      if (std::fabs(del - 1) < 1e-7) return {h * std::exp(-x), {}};
    }
    return {-2147483647.0, QStringLiteral("Continued fraction failed in expint")};
  }
  double sum = -0.5772156649 - std::log(x), f = 1;
  for (int i = 1; i <= 100; ++i) {
    // f holds (-x)^i / i!, built from the previous round, so no factorial is computed separately.
    f = -f * x / i;
    const double term = -f / i;
    sum += term;
    if (std::fabs(term) < 1e-7 * std::fabs(sum)) return {sum, {}};
  }
  return {-2147483647.0, QStringLiteral("Series failed in expint")};
}

double abundancetheta(double gamma) {
  if (gamma < 0.05) return 0;
  if (gamma >= 1) return std::nan("");
  // The offset lies just under 0.049, so a gamma on a table point gives p slightly above a whole
  // number and truncation keeps its row. For gamma = 0.0605, p is about 11.5, midway between rows
  // 11 and 12.
  const double p = (gamma - 0.04899999) * 1000;
  const int a = static_cast<int>(p);
  if (a >= thetatablesize) return solvetheta(gamma);
  // a + 1 can equal thetatablesize, so the table needs an entry at that index.
  return thetatable[a] + (thetatable[a + 1] - thetatable[a]) * (p - a);
}

}  // namespace vemra
