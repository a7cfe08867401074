// The "t test" and "F test" tabs of the two-sample tests: the pooled and
// Welch t tests with Monte Carlo and exact permutation tests, parametric and
// bootstrap intervals of the difference of means, the JZS Bayes factor and
// Cohen's D; the F test with its permutation tests.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <numerics/bootpositions.h>
#include <numerics/dataunit.h>
#include <numerics/bootstrap.h>
#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/fquantile.h>
#include <numerics/midpoint.h>
#include <numerics/permutation.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/sorting.h>
#include <numerics/subsets.h>
#include <numerics/truncate.h>
#include <numerics/twosample.h>

#include "twosampletests.h"

namespace vemra {

namespace {

// The exact tests enumerate subsets up to this pooled size.
constexpr std::int32_t exactmeansmaxn = 26;

double quantile975(double df) {
  double t = 0.0;
  tquantile(0.975, df, t);
  return t;
}

// The pooled values, sample 1 then sample 2, each shifted by its own offset.
std::vector<double> pooledshifted(const Ttwosamples& s, double shift1, double shift2) {
  std::vector<double> z(static_cast<std::size_t>(s.n1 + s.n2) + 1, 0.0);
  for (std::int32_t i = 1; i <= s.n1; ++i) z[i] = s.vec1[i] - shift1;
  for (std::int32_t i = 1; i <= s.n2; ++i) z[s.n1 + i] = s.vec2[i] - shift2;
  return z;
}

// The size of the enumerated subsets, min(n1, n2) (n2 when equal), and the
// observed split among them: the positions of that sample.
std::vector<std::int32_t> observedsubset(const Ttwosamples& s) {
  const bool second = s.n2 <= s.n1;
  std::vector<std::int32_t> subset(second ? s.n2 : s.n1);
  for (std::size_t i = 0; i < subset.size(); ++i) subset[i] = static_cast<std::int32_t>(i) + 1 + (second ? s.n1 : 0);
  return subset;
}

// |mean of the subset - mean of the other values| of z[1..n].
double meandifference(const std::vector<double>& z, double total, const std::int32_t* subset, std::int32_t k) {
  const auto n = static_cast<std::int32_t>(z.size()) - 1;
  double sum = 0.0;
  for (std::int32_t i = 0; i < k; ++i) sum += z[subset[i]];
  return std::fabs(sum / k - (total - sum) / (n - k));
}

// The variances (divisors k - 1 and n - k - 1) of the subset and of the other
// values of z[1..n], each about its own mean; false, with neither computed,
// when either group has no spread: its centred values equal within the
// rounding of the magnitude they were centred from (Troundingspread), as
// values equal in exact arithmetic centred by different means (1.3 - 1.2
// and 2.3 - 2.2) are.
bool splitvariances(const std::vector<double>& z, const std::int32_t* subset, std::int32_t k, double magnitude,
                    double& vin, double& vout) {
  const auto n = static_cast<std::int32_t>(z.size()) - 1;
  double sin = 0.0, sout = 0.0;
  Troundingspread spreadin, spreadout;
  for (std::int32_t i = 1, next = 0; i <= n; ++i) {
    if (next < k && subset[next] == i) {
      sin += z[i];
      spreadin.add(z[i], magnitude);
      ++next;
    } else {
      sout += z[i];
      spreadout.add(z[i], magnitude);
    }
  }
  if (spreadin.none() || spreadout.none()) return false;
  const double min = sin / k, mout = sout / (n - k);
  double ssin = 0.0, ssout = 0.0;
  for (std::int32_t i = 1, next = 0; i <= n; ++i) {
    if (next < k && subset[next] == i) {
      ssin += (z[i] - min) * (z[i] - min);
      ++next;
    } else {
      ssout += (z[i] - mout) * (z[i] - mout);
    }
  }
  vin = ssin / (k - 1);
  vout = ssout / (n - k - 1);
  return true;
}

// Larger over smaller variance of a split; 0 when a group has no spread.
double splitratio(const std::vector<double>& z, const std::int32_t* subset, std::int32_t k, double magnitude) {
  double a = 0.0, b = 0.0;
  if (!splitvariances(z, subset, k, magnitude, a, b)) return 0.0;
  return std::max(a, b) / std::min(a, b);
}

// The subsets of the exact F test with both variances non-zero, and those
// among them that reach the observed ratio.
struct Tsplitcount {
  std::int64_t counted = 0, hits = 0;
  Tsplitcount& operator+=(const Tsplitcount& other) {
    counted += other.counted;
    hits += other.hits;
    return *this;
  }
};

// The integrand of the Bayes factor at g.
double bayesttestfunc(double g, double t, double ne, double nu, double r) {
  const double a = 1.0 + ne * g * r * r;
  return std::pow(a, -0.5) * std::pow(1.0 + t * t / (a * nu), -(nu + 1.0) / 2.0) / std::sqrt(2.0 * std::numbers::pi) *
         std::pow(g, -1.5) * std::exp(-1.0 / (2.0 * g));
}

// The basic bootstrap interval of the difference of means: each replicate
// takes n1 draws of sample 1 and then n2 of sample 2 with replacement; D_r is
// the difference of their means in the direction of the observed one, and
// the limits are 2 |m1 - m2| - D at the upper and lower positions.
Tlimits bootstrapmeans(const Ttwosamples& s, const Ttwosampleoptions& o, double m1, double m2) {
  const std::int32_t b = std::max(o.tbootN, 0);
  TarrayD d(b + 1);
  const bool forward = m1 > m2;
  resampleblocks(b, s.n1 + s.n2, o.parallel, [&](std::int64_t r, const double* u) {
    double a = 0.0, c = 0.0;
    for (std::int32_t i = 0; i < s.n1; ++i) a += s.vec1[truncate(u[i] * s.n1) + 1];
    for (std::int32_t i = 0; i < s.n2; ++i) c += s.vec2[truncate(u[s.n1 + i] * s.n2) + 1];
    a /= s.n1;
    c /= s.n2;
    d[r] = forward ? a - c : c - a;
  });
  heapsort(b, d);
  const Tbootpositions at = bootpositions(b);
  if (!at.exist()) return {};
  const double delta = std::fabs(m1 - m2);
  return {true, 2.0 * delta - d[at.upper], 2.0 * delta - d[at.lower]};
}

// The t interval of a sample's mean.
Tlimits meanlimits(double m, double v, std::int32_t size) {
  const double h = quantile975(size - 1.0) * std::sqrt(v) / std::sqrt(static_cast<double>(size));
  return {true, m - h, m + h};
}

}  // namespace

double bayesttest(double t, double ne, double nu) {
  const double r = std::sqrt(2.0) / 2.0;
  double midinfs = 0.0;
  const auto f = [&](double g) { return bayesttestfunc(g, t, ne, nu, r); };
  for (std::int32_t n = 1; n <= 13; ++n) midpnt(0.0, 50000.0, n, f, midinfs);
  return midinfs / std::pow(1.0 + t * t / nu, -(nu + 1.0) / 2.0);
}

double exactttest(const Ttwosamples& s, bool parallel) {
  const std::vector<double> z = pooledshifted(s, 0.0, 0.0);
  double total = 0.0;
  for (std::size_t i = 1; i < z.size(); ++i) total += z[i];
  const std::vector<std::int32_t> observed = observedsubset(s);
  const auto k = static_cast<std::int32_t>(observed.size()), n = s.n1 + s.n2;
  const double d = meandifference(z, total, observed.data(), k);
  const std::int64_t hits = countksubsets(
      n, k, [&](const std::int32_t* subset) { return reacheswithinrounding(meandifference(z, total, subset, k), d); },
      parallel);
  return static_cast<double>(hits) / binomialcount(n, k);
}

double exactftest(const Ttwosamples& s, bool parallel) {
  const std::vector<double> z = pooledshifted(s, vecmean(s.vec1), vecmean(s.vec2));
  const std::vector<std::int32_t> observed = observedsubset(s);
  const auto k = static_cast<std::int32_t>(observed.size()), n = s.n1 + s.n2;
  const double magnitude = std::max(largestpresent(s.vec1, s.n1), largestpresent(s.vec2, s.n2));
  const double f = splitratio(z, observed.data(), k, magnitude);
  const Tsplitcount c = tallyksubsets<Tsplitcount>(
      n, k,
      [&](const std::int32_t* subset, Tsplitcount& tally) {
        const double ratio = splitratio(z, subset, k, magnitude);
        if (ratio == 0.0) return;
        ++tally.counted;
        if (reacheswithinrounding(ratio, f)) ++tally.hits;
      },
      parallel);
  return c.counted == 0 ? 1.0 : static_cast<double>(c.hits) / static_cast<double>(c.counted);
}

namespace {

// The samples times one power of two (exact) that brings the largest
// magnitude of either into [0.5, 1), and that power: tested in this unit,
// the variances of values near 1E-300 do not underflow to 0 nor those of
// values near 1E144 overflow. Every statistic is the same in any unit.
Ttwosamples samplesinunit(const Ttwosamples& s, double& scale) {
  scale = std::min(unitscale(s.vec1, s.n1), unitscale(s.vec2, s.n2));
  Ttwosamples scaled = s;
  for (std::int32_t i = 1; i <= s.n1; ++i) scaled.vec1[i] *= scale;
  for (std::int32_t i = 1; i <= s.n2; ++i) scaled.vec2[i] *= scale;
  return scaled;
}

// Whether a sample has no spread: values equal within rounding, which
// leave a variance of rounding about their rounded mean.
bool nospread(const Ttwosamples& s) {
  return equalwithinrounding(s.vec1, s.n1) || equalwithinrounding(s.vec2, s.n2);
}

Tttestresult unitttests(const Ttwosamples& s, const Ttwosampleoptions& o) {
  const std::int32_t n1 = s.n1, n2 = s.n2, n = n1 + n2;
  Tttestresult r;
  r.mean1 = vecmean(s.vec1);
  r.mean2 = vecmean(s.vec2);
  r.var1 = vecvariance(s.vec1);
  r.var2 = vecvariance(s.vec2);
  const double m1 = r.mean1, m2 = r.mean2, v1 = r.var1, v2 = r.var2;
  r.meanlimits1 = meanlimits(m1, v1, n1);
  r.meanlimits2 = meanlimits(m2, v2, n2);
  if (nospread(s)) {
    r.refusal = QStringLiteral("Zero variance, can not perform tests");
    return r;
  }

  r.difference = std::fabs(m1 - m2);
  double ss = 0.0;
  for (std::int32_t i = 1; i <= n1; ++i) ss += (s.vec1[i] - m1) * (s.vec1[i] - m1);
  for (std::int32_t i = 1; i <= n2; ++i) ss += (s.vec2[i] - m2) * (s.vec2[i] - m2);
  r.tcritical = quantile975(n - 2.0);
  const double g = r.tcritical * std::sqrt(ss / (n - 2.0) * (1.0 / n1 + 1.0 / n2));
  r.parametric = {true, r.difference - g, r.difference + g};
  r.bootstrap = bootstrapmeans(s, o, m1, m2);

  ttestpooled(v1, v2, m1, m2, n1, n2, r.t, r.p);
  ttestwelch(v1, v2, m1, m2, n1, n2, r.welcht, r.welchp, r.welchdf);
  r.welchcritical = quantile975(r.welchdf);
  permttest(s.vec1, s.vec2, r.difference, r.montecarlop, std::max(o.tpermN, 0));
  r.bayesfactor = bayesttest(r.t, static_cast<double>(n1) * n2 / n, n - 2.0);
  r.cohend = r.difference / std::sqrt(((n1 - 1.0) * v1 + (n2 - 1.0) * v2) / (n - 2.0));
  r.exact = n <= exactmeansmaxn;
  if (r.exact) r.exactp = exactttest(s, o.parallel);
  return r;
}

Tftestresult unitFtests(const Ttwosamples& s, const Ttwosampleoptions& o) {
  Tftestresult r;
  r.var1 = vecvariance(s.vec1);
  r.var2 = vecvariance(s.vec2);
  if (nospread(s)) {
    r.refusal = QStringLiteral("Zero variance, can not perform tests");
    return r;
  }
  ftest(r.var1, r.var2, s.n1, s.n2, r.f, r.p, r.df1, r.df2);
  r.fcritical = finv(r.df1, r.df2, 0.025);
  permftest(s.vec1, s.vec2, r.f, r.montecarlop, std::max(o.fpermN, 0));
  r.exact = s.n1 + s.n2 <= exactmeansmaxn;
  if (r.exact) r.exactp = exactftest(s, o.parallel);
  return r;
}

}  // namespace

Tttestresult ttests(const Ttwosamples& s, const Ttwosampleoptions& o) {
  double scale = 1.0;
  Tttestresult r = unitttests(samplesinunit(s, scale), o);
  todataunit(r, scale);
  return r;
}

Tftestresult Ftests(const Ttwosamples& s, const Ttwosampleoptions& o) {
  double scale = 1.0;
  Tftestresult r = unitFtests(samplesinunit(s, scale), o);
  todataunit(r, scale);
  return r;
}

}  // namespace vemra
