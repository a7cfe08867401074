#include "normality.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "descriptive.h"
#include "distributions.h"
#include "interrupt.h"
#include "parallel.h"
#include "permutation.h"
#include "random.h"
#include "roundingzero.h"
#include "series.h"
#include "sorting.h"
#include "mathfunctions.h"

namespace vemra {

double polyeval(const double* cc, std::int32_t nord, double x) {
  if (nord == 1) return cc[0];
  double p = x * cc[nord - 1];
  for (std::int32_t j = nord - 2; j >= 1; --j) p = (p + cc[j]) * x;
  return cc[0] + p;
}

namespace {

// The constants of algorithm AS R94, polynomial coefficients in increasing powers.
const double c1[] = {0.0, 0.221157, -0.147981, -2.07119, 4.434685, -2.706056};
const double c2[] = {0.0, 0.042981, -0.293762, -1.752461, 5.682633, -3.582633};
const double c3[] = {0.544, -0.39978, 0.025054, -0.0006714};
const double c4[] = {1.3822, -0.77857, 0.062767, -0.0020322};
const double c5[] = {-1.5861, -0.31082, -0.083751, 0.0038915};
const double c6[] = {-0.4803, -0.082676, 0.0030302};
const double c7[] = {0.164, 0.533};
const double c8[] = {0.1736, 0.315};
const double c9[] = {0.256, -0.00635};
const double g[] = {-2.273, 0.459};
constexpr double z90 = 1.2816, z95 = 1.6449, z99 = 2.3263, zm = 1.7509, zss = 0.56268;
constexpr double bf1 = 0.8378, xx90 = 0.556, xx95 = 0.622, sqrth = 0.70711;
constexpr double pi6 = 1.909859, stqr = 1.047198;

// The Shapiro-Wilk coefficients a[1..n div 2] for samples of size n: the
// normalised expected normal order statistics (Blom scores) with the first
// one or two corrected by Royston's polynomials.
void swcoefficients(std::int32_t n, std::int32_t nk, TarrayD& a) {
  if (n == 3) {
    a[1] = sqrth;
    return;
  }
  const double an25 = n + 0.25;
  double summ2 = 0.0;
  for (std::int32_t i = 1; i <= nk; ++i) {
    a[i] = invnorm((i - 0.375) / an25);
    summ2 += a[i] * a[i];
  }
  summ2 *= 2.0;
  const double ssumm2 = std::sqrt(summ2);
  const double rsn = 1.0 / std::sqrt(static_cast<double>(n));
  const double a1 = polyeval(c1, 6, rsn) - a[1] / ssumm2;
  double fac;
  std::int32_t i1;
  if (n < 6) {
    fac = std::sqrt((summ2 - 2.0 * a[1] * a[1]) / (1.0 - 2.0 * a1 * a1));
    i1 = 2;
  } else {
    const double a2 = -a[2] / ssumm2 + polyeval(c2, 6, rsn);
    fac = std::sqrt((summ2 - 2.0 * a[1] * a[1] - 2.0 * a[2] * a[2]) / (1.0 - 2.0 * a1 * a1 - 2.0 * a2 * a2));
    a[2] = a2;
    i1 = 3;
  }
  a[1] = a1;
  for (std::int32_t i = i1; i <= n / 2; ++i) a[i] = -a[i] / fac;
}

double sign(std::int32_t k) { return k > 0 ? 1.0 : -1.0; }

// 1 - W for the first nx of the ascending x[1..n]: one minus the squared
// correlation of the scaled values with the signed coefficients.
double swcomplement(const TarrayD& x, std::int32_t n, std::int32_t nx, const TarrayD& a, double range) {
  double sx = 0.0, sa = -a[1];
  for (std::int32_t i = 1; i <= nx; ++i) sx += x[i] / range;
  for (std::int32_t i = 2, j = n - 1; i <= nx; ++i, --j)
    if (i != j) sa += sign(i - j) * a[std::min(i, j)];
  sa /= nx;
  sx /= nx;
  double ssa = 0.0, ssx = 0.0, sax = 0.0;
  for (std::int32_t i = 1, j = n; i <= nx; ++i, --j) {
    const double asa = i != j ? sign(i - j) * a[std::min(i, j)] - sa : -sa;
    const double xsx = x[i] / range - sx;
    ssa += asa * asa;
    ssx += xsx * xsx;
    sax += asa * xsx;
  }
  const double ssassx = std::sqrt(ssa * ssx);
  return (ssassx - sax) * (ssassx + sax) / (ssa * ssx);
}

// Moves the normal approximation (m, s) of ln(1 - W) for a sample with the
// censored share delta (Royston's interpolation of the 90, 95 and 99 %
// points).
void swcensoring(double delta, double xx, double& m, double& s) {
  const double ld = -std::log(delta);
  const double bf = 1.0 + xx * bf1;
  const double z90f = z90 + bf * std::pow(polyeval(c7, 2, std::pow(xx90, xx)), ld);
  const double z95f = z95 + bf * std::pow(polyeval(c8, 2, std::pow(xx95, xx)), ld);
  const double z99f = z99 + bf * std::pow(polyeval(c9, 2, xx), ld);
  const double zfm = (z90f + z95f + z99f) / 3.0;
  const double zsd = (z90 * (z90f - zfm) + z95 * (z95f - zfm) + z99 * (z99f - zfm)) / zss;
  const double zbar = zfm - zsd * zm;
  m += zbar * s;
  s *= zsd;
}

}  // namespace

void shapirowilk(bool& init, const TarrayD& x, std::int32_t n, std::int32_t nx, std::int32_t nk, TarrayD& a,
                 double& w, double& pw, std::int32_t /*ifault*/) {
  pw = 1.0;
  if (w >= 0.0) w = 1.0;
  if (nk < n / 2 || n < 3) return;
  if (!init) {
    swcoefficients(n, nk, a);
    init = true;
  }
  if (nx < 3) return;
  const std::int32_t ncens = n - nx;
  if (ncens < 0 || (ncens > 0 && n < 20)) return;
  const double delta = static_cast<double>(ncens) / n;
  if (delta > 0.8) return;
  double w1;
  if (w < 0.0) {
    w1 = 1.0 + w;
  } else {
    // Values equal within rounding of their own size have no range: a
    // test relative to the values, so that samples near 1E-298 keep theirs.
    if (rangewithinrounding(x[1], x[nx])) return;
    w1 = swcomplement(x, n, nx, a, x[nx] - x[1]);
  }
  w = 1.0 - w1;
  if (n == 3) {
    pw = std::max(0.0, pi6 * (std::asin(std::sqrt(w)) - stqr));
    return;
  }
  double y = std::log(w1);
  const double xx = std::log(static_cast<double>(n));
  double m, s;
  if (n <= 11) {
    const double gamma = polyeval(g, 2, n);
    if (y >= gamma) {
      pw = 1e-19;
      return;
    }
    y = -std::log(gamma - y);
    m = polyeval(c3, 4, n);
    s = std::exp(polyeval(c4, 4, n));
  } else {
    m = polyeval(c5, 4, xx);
    s = std::exp(polyeval(c6, 3, xx));
  }
  if (ncens > 0) swcensoring(delta, xx, m, s);
  pw = normtail((y - m) / s, true);
}

namespace {

// The Monte Carlo p: nrep samples of n standard normal deviates, each
// handed to statistic(sample); a sample counts when its statistic reaches
// observed within rounding (two values standardise to the same pair, whose
// statistic each sample repeats up to its last bits). The deviates of a block of samples are drawn in stream order,
// then the block's statistics are computed on all cores: the count and the
// generator's next state are those of one sample after the other. The stop
// check runs before each block, progress after it.
template <class Tstatistic>
double montecarlo(std::int32_t n, std::int32_t nrep, double observed, Tstatistic statistic,
                  const Tshareprogress& progress) {
  // About a million deviates (8 MB) a block.
  const std::int64_t block = std::clamp<std::int64_t>((std::int64_t{1} << 20) / n, 1, std::max(nrep, 1));
  std::vector<double> deviates(static_cast<std::size_t>(block * n));
  std::vector<char> reached(static_cast<std::size_t>(block));
  std::int64_t count = 0;
  for (std::int64_t first = 0; first < nrep; first += block) {
    checkinterrupt();
    const std::int64_t samples = std::min<std::int64_t>(block, nrep - first);
    randomnormals(samples * n, deviates.data());
    parallelfor(0, samples - 1, [&](std::int64_t r) {
      TarrayD sample(n + 1);
      std::copy_n(deviates.data() + r * n, n, sample.data() + 1);
      reached[static_cast<std::size_t>(r)] = reacheswithinrounding(statistic(sample), observed);
    });
    for (std::int64_t r = 0; r < samples; ++r) count += reached[static_cast<std::size_t>(r)];
    if (progress) progress(static_cast<double>(first + samples) / nrep);
  }
  return (count + 1.0) / (nrep + 1.0);
}

double jbstatistic(const TarrayD& x, std::int32_t n) {
  double mean = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) mean += x[i];
  mean /= n;
  // Deviations beyond 2^-64 .. 2^64 are taken in a power-of-two unit (exact):
  // their fourth powers near 1E-80 would underflow, near 1E77 overflow. The
  // statistic is the same in any unit.
  double largest = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) largest = std::max(largest, std::fabs(x[i] - mean));
  const double unit = ordinaryunitscale(largest);
  double s2 = 0.0, s3 = 0.0, s4 = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double d = (x[i] - mean) * unit, d2 = d * d;
    s2 += d2;
    s3 += d2 * d;
    s4 += d2 * d2;
  }
  const double m2 = s2 / n, m3 = s3 / n, m4 = s4 / n;
  const double skew = m3 / std::pow(m2, 1.5), kurt = m4 / (m2 * m2) - 3.0;
  return n / 6.0 * (skew * skew + kurt * kurt / 4.0);
}

// Sorts x[1..n] and puts its standardised values (mean, sd with divisor
// n - 1) in z; false when the values have no spread: a range within
// rounding of their magnitude, read from the values rather than from the
// sum of squares about their rounded mean (1E-31 for 0.7 ten times).
bool standardise(TarrayD& x, std::int32_t n, TarrayD& z) {
  heapsort(n, x);
  if (rangewithinrounding(x[1], x[n])) return false;
  double mean = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) mean += x[i];
  mean /= n;
  // The deviations in the unit of the power of two that brings the largest
  // into [0.5, 1) (exact): the squares of those of values near 1E-170 would
  // underflow to a sample without spread.
  if (z.length() != n + 1) z = TarrayD(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) z[i] = x[i] - mean;
  const double unit = unitscale(z, n);
  double ss = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    z[i] *= unit;
    ss += z[i] * z[i];
  }
  const double sd = std::sqrt(ss / (n - 1));
  for (std::int32_t i = 1; i <= n; ++i) z[i] /= sd;
  return true;
}

double lillieforsstatistic(const TarrayD& z, std::int32_t n) {
  double d = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double f = normtail(z[i], false);
    d = std::max({d, std::fabs(static_cast<double>(i) / n - f), std::fabs((i - 1.0) / n - f)});
  }
  return d;
}

double lillieforsp(double d, std::int32_t n) {
  const double c = n + 1.3074818507879, b2 = 0.08861783849346;
  const double t = (std::sqrt(c * c - 4.0 * b2 * (0.37872256037043 - 1.0 / (d * d))) - c) / (2.0 * b2);
  const double coef[] = {-0.37782822932809, 1.67819837908004,  -3.02959249450445, 2.80015798142101,
                         -1.39874347510845, 0.40466213484419,  -0.06353440854207, 0.00287462087623,
                         0.0006965001311,   -0.00011872227037, 0.00000575586834};
  const double p = polyeval(coef, 11, t);
  if (p < 0.0) return 0.0001;
  return p > 1.0 ? 1.0 : p;
}

// A^2 = -n - (1/n) sum (2i - 1)(ln u_i + ln v_i) with u_i = F(z_i) and
// v_i = 1 - F(z_{n+1-i}) for the ascending standardised z.
template <class Tterms>
double a2statistic(const TarrayD& z, std::int32_t n, Tterms lnterms) {
  double s = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) s += (2.0 * i - 1.0) * lnterms(z[i], z[n + 1 - i]);
  return -n - s / n;
}

// The observed A^2: Phi by normtail, arguments of the logarithm kept above 0.
double a2observed(const TarrayD& z, std::int32_t n) {
  return a2statistic(z, n, [](double zi, double zj) {
    double u = normtail(zi, false), v = 1.0 - normtail(zj, false);
    if (u <= 0.0) u = 1e-300;
    if (v <= 0.0) v = 1e-300;
    return std::log(u) + std::log(v);
  });
}

// The A^2 of a Monte Carlo sample: Phi from erfcomp, no guard.
double a2simulated(const TarrayD& z, std::int32_t n) {
  return a2statistic(z, n, [](double zi, double zj) {
    return std::log(0.5 * erfcomp(-zi / std::sqrt(2.0))) + std::log(1.0 - 0.5 * erfcomp(-zj / std::sqrt(2.0)));
  });
}

double andersondarlingp(double a2, std::int32_t n) {
  const double dn = n;
  const double as = a2 * (1.0 + 0.75 / dn + 2.25 / (dn * dn));
  const double as2 = as * as;
  if (as > 100.0) return 0.0;
  if (as >= 0.6) return std::exp(1.2937 - 5.709 * as + 0.0186 * as2);
  if (as > 0.34) return std::exp(0.9177 - 4.279 * as - 1.38 * as2);
  if (as > 0.2) return 1.0 - std::exp(-8.318 + 42.796 * as - 59.938 * as2);
  return 1.0 - std::exp(-13.436 + 101.14 * as - 223.73 * as2);
}

// The Monte Carlo p of a statistic of sorted, standardised normal samples
// (a sample without spread does not count).
template <class Tstatistic>
double standardisedmontecarlo(std::int32_t n, std::int32_t nrep, double observed, Tstatistic statistic,
                              const Tshareprogress& progress) {
  if (nrep <= 1) return 1.0;
  return montecarlo(
      n, nrep, observed,
      [&](TarrayD& sample) {
        TarrayD z;
        return standardise(sample, n, z) ? statistic(z, n) : -HUGE_VAL;
      },
      progress);
}

}  // namespace

void jarquebera(const TarrayD& x, std::int32_t n, std::int32_t nrep, double& jb, double& p, double& pmc,
                const Tshareprogress& progress) {
  if (equalwithinrounding(x, n)) {  // no spread, as in standardise
    jb = missingvalue;
    return;
  }
  jb = jbstatistic(x, n);
  p = gammq(1.0, jb / 2.0);
  pmc = montecarlo(n, nrep, jb, [n](const TarrayD& sample) { return jbstatistic(sample, n); }, progress);
}

namespace {

// A test on the sorted, standardised sample: its statistic, the p of the
// approximation and the Monte Carlo p; the missing value without spread.
template <class Tstatistic, class Tpvalue>
void standardisedtest(TarrayD& x, std::int32_t n, std::int32_t nrep, Tstatistic observedstatistic,
                      Tstatistic simulatedstatistic, Tpvalue pvalue, double& statistic, double& p, double& pmc,
                      const Tshareprogress& progress) {
  TarrayD z;
  if (!standardise(x, n, z)) {
    statistic = missingvalue;
    return;
  }
  statistic = observedstatistic(z, n);
  p = pvalue(statistic, n);
  pmc = standardisedmontecarlo(n, nrep, statistic, simulatedstatistic, progress);
}

}  // namespace

void lilliefors(TarrayD& x, std::int32_t n, std::int32_t nrep, double& d, double& p, double& pmc,
                const Tshareprogress& progress) {
  standardisedtest(x, n, nrep, lillieforsstatistic, lillieforsstatistic, lillieforsp, d, p, pmc, progress);
}

void andersondarling(TarrayD& x, std::int32_t n, std::int32_t nrep, double& a2, double& p, double& pmc,
                     const Tshareprogress& progress) {
  standardisedtest(x, n, nrep, a2observed, a2simulated, andersondarlingp, a2, p, pmc, progress);
}

}  // namespace vemra
