// The last four tabs of the two-sample tests: Kolmogorov-Smirnov with its
// permutation p, the two-sample Anderson-Darling test, the Epps-Singleton
// test, and the coefficients of variation with bootstrap intervals and a
// Fligner-Killeen test on the logarithms.

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/bootpositions.h>
#include <numerics/bootstrap.h>
#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/interrupt.h>
#include <numerics/mathfunctions.h>
#include <numerics/parallel.h>
#include <numerics/permutation.h>
#include <numerics/random.h>
#include <numerics/roundingties.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>
#include <numerics/twosample.h>

#include "twosampletests.h"

namespace vemra {

namespace {

// The Anderson-Darling permutations run below this pooled size.
constexpr std::int32_t adpermutationmaxn = 4000;
constexpr std::int32_t adpermutations = 999;

// One shuffle of z[1..n] in place (Fisher-Yates from the end): for k = n down
// to 2, j := trunc(u k) + 1 and z[j] and z[k] swap, u the next of the
// uniforms u[0..n-2].
template <class T>
void shufflewith(T* z, std::int32_t n, const double* u) {
  for (std::int32_t k = n; k >= 2; --k) {
    const auto j = static_cast<std::int32_t>(truncate(*u++ * k)) + 1;
    std::swap(z[j], z[k]);
  }
}

// The pooled sorted values of the Anderson-Darling statistic: l[j] the count
// of the j-th distinct value, b[j] = l[1] + ... + l[j], and for each pooled
// value (sample 1 first) the index j of its distinct value.
struct Tadgroups {
  std::vector<double> l, b;
  std::vector<std::int32_t> group;  // [1..N]
  std::int32_t distinct = 0;
};

Tadgroups adgroups(const TarrayD& pooled, std::int32_t n) {
  TarrayD sorted = pooled;
  TarrayI place(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) place[i] = i;
  heapsort2(n, sorted, place);
  Tadgroups g;
  g.group.assign(n + 1, 0);
  g.l.push_back(0.0);
  for (std::int32_t q = 1; q <= n; ++q) {
    if (q == 1 || sorted[q] != sorted[q - 1]) {
      ++g.distinct;
      g.l.push_back(0.0);
    }
    g.l[g.distinct] += 1.0;
    g.group[place[q]] = g.distinct;
  }
  g.b.assign(g.distinct + 1, 0.0);
  for (std::int32_t j = 1; j <= g.distinct; ++j) g.b[j] = g.b[j - 1] + g.l[j];
  return g;
}

// A2 = (1/(n1 n2)) sum over j < L of l_j (N M_j - n1 B_j)^2 / (B_j (N - B_j)),
// M_j the values of sample 1 (the groups of labels[1..n1]) not above z_j.
// counts is working storage of L + 1 elements.
double adstatistic(const Tadgroups& g, const std::int32_t* labels, std::int32_t n1, std::int32_t n,
                   std::vector<double>& counts) {
  std::fill(counts.begin(), counts.end(), 0.0);
  for (std::int32_t i = 1; i <= n1; ++i) counts[labels[i]] += 1.0;
  const double nn = n, n2 = n - n1;
  double a2 = 0.0, m = 0.0;
  for (std::int32_t j = 1; j < g.distinct; ++j) {
    m += counts[j];
    const double d = nn * m - n1 * g.b[j];
    a2 += g.l[j] * d * d / (g.b[j] * (nn - g.b[j]));
  }
  return a2 / (n1 * n2);
}

// The standard deviation of the Anderson-Darling statistic for two samples
// (Scholz and Stephens 1987, k = 2), with
// g = sum_{i<N-1} 1/(N - i) sum_{i<j<N} 1/j summed in linear time.
double adsigma(std::int32_t n1, std::int32_t n2) {
  const double nn = n1 + n2, k = 2.0;
  double h = 0.0;
  for (std::int32_t i = 1; i <= n1 + n2 - 1; ++i) h += 1.0 / i;
  double g = 0.0, upto = 0.0;  // upto = 1 + ... + 1/i
  for (std::int32_t i = 1; i <= n1 + n2 - 2; ++i) {
    upto += 1.0 / i;
    g += (h - upto) / (nn - i);
  }
  const double hh = 1.0 / n1 + 1.0 / n2;
  const double a = (4 * g - 6) * (k - 1) + (10 - 6 * g) * hh;
  const double b = (2 * g - 4) * k * k + 8 * h * k + (2 * g - 14 * h - 4) * hh - 8 * h + 4 * g - 6;
  const double c = (6 * h + 2 * g - 2) * k * k + (4 * h - 4 * g + 6) * k + (2 * h - 6) * hh + 4 * h;
  const double d = (2 * h + 6) * k * k - 4 * h * k;
  const double var = (a * nn * nn * nn + b * nn * nn + c * nn + d) / ((nn - 1) * (nn - 2) * (nn - 3));
  return std::sqrt(var);
}

// The approximate upper tail of the standardised statistic Z.
double adpvalue(double z) {
  double f = 0.0;
  if (z >= 5)
    f = 1.0;
  else if (z >= 0.326)
    f = (1 - 0.3461 * std::exp(-1.0332 * z)) * 0.99638;
  else if (z >= -1.1)
    f = 0.642981 + 0.380208 * z - 0.2269 * z * z + 0.220207 * std::pow(z, 3) + 0.0132095 * std::pow(z, 4) -
        0.200171 * std::pow(z, 5);
  return 1.0 - f;
}

// 100 sd / mean of x[1..n] (n >= 2), 0 for values equal within rounding.
double coefficientofvariation(const TarrayD& x, std::int32_t n) {
  return equalwithinrounding(x, n) ? 0.0 : 100.0 * vecstdev(x) / vecmean(x);
}

// The basic bootstrap interval of a coefficient of variation: b resamples of
// x[1..n] with replacement, replicate r taking x[trunc(n u) + 1] for its n
// uniforms. The values are taken in the power-of-two unit that brings the
// largest near 1 (exact, and a CV has no unit), so that the squared
// deviations of values near 1E-298 do not underflow to a CV of 0.
Tlimits cvinterval(const TarrayD& data, std::int32_t n, double cv, const Ttwosampleoptions& o) {
  const double unit = unitscale(data, n);
  TarrayD x(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) x[i] = data[i] * unit;
  const std::int32_t b = std::max(o.cvbootN, 0);
  TarrayD replicates(b + 1);
  resampleblocks(b, n, o.parallel, [&](std::int64_t r, const double* u) {
    double sum = 0.0, lowest = HUGE_VAL, highest = -HUGE_VAL;
    for (std::int32_t i = 0; i < n; ++i) {
      const double v = x[truncate(u[i] * n) + 1];
      sum += v;
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    // Values equal within rounding have no spread: a CV of 0, not that of
    // the deviations from their rounded mean.
    if (rangewithinrounding(lowest, highest)) {
      replicates[r] = 0.0;
      return;
    }
    const double mean = sum / n;
    double ss = 0.0;
    for (std::int32_t i = 0; i < n; ++i) {
      const double d = x[truncate(u[i] * n) + 1] - mean;
      ss += d * d;
    }
    replicates[r] = 100.0 * std::sqrt(ss / (n - 1)) / mean;
  });
  heapsort(b, replicates);
  const Tbootpositions at = bootpositions(b);
  if (!at.exist()) return {};
  return {true, 2 * cv - replicates[at.upper], 2 * cv - replicates[at.lower]};
}

// |ln x - M| of the values of x[1..n] but one, M the median of the logarithms:
// the value dropped is the smallest logarithm not below M (the first such).
// Each deviation carries the magnitude it was formed from, the larger of
// |ln x| and |M|: deviations equal in exact arithmetic (ln 0.2 - M and
// M - ln 0.1) differ by the rounding of that magnitude.
struct Tlogdeviations {
  std::vector<double> d, size;
};

Tlogdeviations logdeviations(const TarrayD& x, std::int32_t n) {
  TarrayD logs(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) logs[i] = std::log(x[i]);
  const double median = vecmedian(logs);
  std::int32_t dropped = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (logs[i] >= median && (dropped == 0 || logs[i] < logs[dropped])) dropped = i;
  Tlogdeviations r;
  for (std::int32_t i = 1; i <= n; ++i)
    if (i != dropped) {
      r.d.push_back(std::fabs(logs[i] - median));
      r.size.push_back(std::fmax(std::fabs(logs[i]), std::fabs(median)));
    }
  return r;
}

// The Fligner-Killeen test of the log deviations: squared normal scores of
// the pooled ranks, tied deviations taking their mean score; T the scores of
// the smaller sample (sample 2 when the sizes are equal).
void flignerkilleen(const Ttwosamples& s, Tcvarresult& r) {
  const Tlogdeviations d1 = logdeviations(s.vec1, s.n1), d2 = logdeviations(s.vec2, s.n2);
  const std::int32_t n = s.n1 + s.n2, k = n - 2;
  TarrayD dev(k + 1), size(k + 1);
  TarrayI place(k + 1);
  const auto of = [&](const std::vector<double>& one, const std::vector<double>& two, std::int32_t i) {
    return i <= s.n1 - 1 ? one[i - 1] : two[i - s.n1];
  };
  for (std::int32_t i = 1; i <= k; ++i) {
    dev[i] = of(d1.d, d2.d, i);
    place[i] = i;
  }
  heapsort2(k, dev, place);
  // Deviations equal within the rounding of their logarithms are tied.
  for (std::int32_t q = 1; q <= k; ++q) size[q] = of(d1.size, d2.size, place[q]);
  joinroundingties(dev, size, k);
  TarrayD score(k + 1);
  for (std::int32_t q = 1; q <= k; ++q) {
    double z = 0.0;
    invnorm2((n - 1.0 + q) / (2.0 * (n - 1.0)), z);
    score[q] = z * z;
  }
  for (std::int32_t q = 1; q <= k;) {
    std::int32_t end = q;
    double sum = 0.0;
    while (end <= k && dev[end] == dev[q]) sum += score[end++];
    for (std::int32_t i = q; i < end; ++i) score[i] = sum / (end - q);
    q = end;
  }
  std::vector<double> a(k + 1);
  for (std::int32_t q = 1; q <= k; ++q) a[place[q]] = score[q];
  const bool first = s.n1 < s.n2;
  const std::int32_t from = first ? 1 : s.n1, to = first ? s.n1 - 1 : k;
  double t = 0.0, total = 0.0;
  for (std::int32_t i = from; i <= to; ++i) t += a[i];
  r.t = t;
  for (std::int32_t i = 1; i <= k; ++i) total += a[i];
  const double mean = total / k;
  const double expected = mean * ((first ? s.n1 : s.n2) - 1);
  r.expectedt = expected;
  double ss = 0.0, squares = 0.0;
  for (std::int32_t i = 1; i <= k; ++i) {
    ss += (a[i] - mean) * (a[i] - mean);
    squares += a[i] * a[i];
  }
  const double var = ss * (s.n1 - 1.0) * (s.n2 - 1.0) / ((n - 3.0) * (n - 2.0));

  // Scores all equal (every deviation tied) leave only the rounding of their mean.
  if (!(var > 0.0) || zerowithinrounding(ss, squares)) return;
  r.ztested = true;
  // Samples of equal spread give T = its expectation, up to rounding of the sums.
  r.z = withoutresidue(t - expected, total) / std::sqrt(var);
  r.p2 = erfcomp(std::fabs(r.z) / std::sqrt(2.0));
  r.p1 = r.p2 / 2.0;
}

}  // namespace

double kstwoperm(const TarrayD& x, const TarrayD& y, std::int32_t permutations, double d, bool parallel) {
  const auto n1 = static_cast<std::int32_t>(x.length() - 1), n2 = static_cast<std::int32_t>(y.length() - 1);
  const std::int32_t n = n1 + n2;
  std::vector<double> z(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) z[i] = i <= n1 ? x[i] : y[i - n1];
  // Blocks of replicates: the shuffles one after the other in stream order,
  // each kept; then the distances of the block on all cores.
  const std::int64_t block = std::max<std::int64_t>(1, (std::int64_t{1} << 20) / n);
  std::vector<double> kept(static_cast<std::size_t>(block * n));
  std::vector<char> hit(block);
  TarrayD u(block * (n - 1) + 1);
  std::int64_t hits = 0;
  for (std::int64_t first = 0; first < permutations; first += block) {
    const std::int64_t count = std::min<std::int64_t>(block, permutations - first);
    checkinterrupt();
    randomuniforms(static_cast<std::int32_t>(count * (n - 1)), u);
    for (std::int64_t r = 0; r < count; ++r) {
      shufflewith(z.data(), n, u.data() + 1 + r * (n - 1));
      std::copy(z.begin() + 1, z.end(), kept.begin() + r * n);
    }
    parallelfor(
        0, count - 1,
        [&](std::int64_t r) {
          TarrayD a(n1 + 1), b(n2 + 1);
          const double* row = kept.data() + r * n;
          std::copy(row, row + n1, a.data() + 1);
          std::copy(row + n1, row + n, b.data() + 1);
          heapsort(n1, a);
          heapsort(n2, b);
          hit[r] = reacheswithinrounding(ksdistance(n1, n2, a, b), d) ? 1 : 0;
        },
        parallel);
    for (std::int64_t r = 0; r < count; ++r) hits += hit[r];
  }
  return (hits + 1.0) / (permutations + 1.0);
}

Tksresult kstests(const Ttwosamples& s, const Ttwosampleoptions& o) {
  TarrayD x = s.vec1, y = s.vec2;
  Tksresult r;
  kstwosample(s.n1, s.n2, x, y, r.d, r.p);
  r.montecarlop = kstwoperm(x, y, std::max(o.kspermN, 0), r.d, o.parallel);
  return r;
}

Tadresult adtest(const Ttwosamples& s) {
  const std::int32_t n = s.n1 + s.n2;
  TarrayD pooled(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) pooled[i] = i <= s.n1 ? s.vec1[i] : s.vec2[i - s.n1];
  Tadgroups g = adgroups(pooled, n);
  std::vector<double> counts(g.distinct + 1);
  Tadresult r;
  r.a2 = adstatistic(g, g.group.data(), s.n1, n, counts);
  r.z = (r.a2 - 1.0) / adsigma(s.n1, s.n2);
  r.p = adpvalue(r.z);
  r.permuted = n < adpermutationmaxn;
  if (!r.permuted) return r;
  // Shuffling the group indices moves the values with them.
  std::vector<std::int32_t>& labels = g.group;
  TarrayD u(n);
  std::int32_t hits = 0;
  r.permutations = adpermutations;
  for (std::int32_t rep = 0; rep < adpermutations; ++rep) {
    checkinterrupt();
    randomuniforms(n - 1, u);
    shufflewith(labels.data(), n, u.data() + 1);
    if (reacheswithinrounding(adstatistic(g, labels.data(), s.n1, n, counts), r.a2)) ++hits;
  }
  r.montecarlop = (hits + 1.0) / (adpermutations + 1.0);
  return r;
}

Teppsresult eppstest(const Ttwosamples& s) {
  Teppsresult r;
  eppssingleton(s.n1, s.n2, s.vec1, s.vec2, r.w, r.p);
  if (r.w == missingvalue) r.refusal = QStringLiteral("Singular matrix, could not compute the test");
  r.smallsample = s.n1 < 25 && s.n2 < 25;
  return r;
}

Tcvarresult cvartests(const Ttwosamples& s, const Ttwosampleoptions& o) {
  auto positive = [](const TarrayD& x, std::int32_t n) {
    for (std::int32_t i = 1; i <= n; ++i)
      if (x[i] <= 0.0) return false;
    return true;
  };
  Tcvarresult r;
  if (!positive(s.vec1, s.n1)) {
    r.refusal = QStringLiteral("Zero or negative value in column 1");
    return r;
  }
  if (!positive(s.vec2, s.n2)) {
    r.refusal = QStringLiteral("Zero or negative value in column 2");
    return r;
  }
  r.cv1 = coefficientofvariation(s.vec1, s.n1);
  r.cv2 = coefficientofvariation(s.vec2, s.n2);
  r.limits1 = cvinterval(s.vec1, s.n1, r.cv1, o);
  r.limits2 = cvinterval(s.vec2, s.n2, r.cv2, o);
  flignerkilleen(s, r);
  return r;
}

}  // namespace vemra
