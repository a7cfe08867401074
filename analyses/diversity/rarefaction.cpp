#include "rarefaction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include <numerics/parallel.h>
#include <numerics/truncate.h>

#include "lnfactorials.h"

namespace vemra {
namespace {

// Terms whose logarithm is below this are left out of the sums: each is
// below 1e-26, so all of them together stay far below the rounding of the
// sums they would join (the expected frequencies sum to the subsample's taxa,
// the variances count only from 1e-6).
constexpr double rarefactnegligible = -60.0;

// One sample: its present taxa's counts, size, taxa and count frequencies.
struct Trarefactsample {
  std::vector<std::int64_t> counts;        // N_j of the present taxa, in row order
  std::map<std::int64_t, std::int64_t> f;  // f_m for the counts m that occur
  std::int64_t N = 0;
  double sest = 0;          // S_est of the unconditional variance
  std::vector<double> lnm;  // ln m, m = 0..N (empty for a very large N)
  double ln(std::int64_t m) const {
    return lnm.empty() ? std::log(static_cast<double>(m)) : lnm[static_cast<std::size_t>(m)];
  }
};

std::int64_t rarefactcount(double v) {
  if (v == missingvalue || !(v >= 1.0)) return 0;
  return truncate(v);
}

Trarefactsample rarefactsample(const TarrayDD& counts, std::int32_t taxa, std::int32_t i) {
  Trarefactsample s;
  for (std::int32_t j = 1; j <= taxa; ++j) {
    const std::int64_t c = rarefactcount(counts[j][i]);
    if (c < 1) continue;
    s.counts.push_back(c);
    s.N += c;
    ++s.f[c];
  }
  const double sobs = static_cast<double>(s.counts.size());
  const double f1 = s.f.count(1) ? static_cast<double>(s.f.at(1)) : 0.0;
  const double f2 = s.f.count(2) ? static_cast<double>(s.f.at(2)) : 0.0;
  s.sest = f2 > 0 ? sobs + f1 * f1 / (2 * f2) : sobs + f1 * (f1 - 1) / 2;
  if (s.N <= Tlnfactorials::tablelimit) {
    s.lnm.resize(static_cast<std::size_t>(s.N) + 1);
    for (std::int64_t m = 1; m <= s.N; ++m) s.lnm[static_cast<std::size_t>(m)] = std::log(static_cast<double>(m));
  }
  return s;
}

struct Trarefactrow {
  double rfv = 0, sdv = 0, sdvopen = 0, hrfv = 0, drfv = 0;
};

// The sums over m of -(m/n) ln(m/n) P(m) and (m/n)^2 P(m) for one taxon of
// count a, P(m) = C(a, m) C(N - a, n - m) / C(N, n) the probability of m of
// its individuals among the n, -(m/n) ln(m/n) taken as (m/n)(ln n - ln m).
// P is unimodal (log-concave), so the walk from the mode stops where the
// terms become negligible.
void addexpectedfrequencies(const Trarefactsample& s, const Tlnfactorials& lf, std::int64_t n, std::int64_t a,
                            double lbicoNn, double& hsum, double& dsum) {
  const std::int64_t N = s.N;
  const std::int64_t lo = std::max<std::int64_t>(1, n - (N - a)), hi = std::min(a, n);
  if (lo > hi) return;
  const auto lnp = [&](std::int64_t m) {
    return (lf(a) - lf(m) - lf(a - m)) + (lf(N - a) - lf(n - m) - lf(N - a - n + m)) - lbicoNn;
  };
  const double mode = std::floor(static_cast<double>(n + 1) * static_cast<double>(a + 1) / static_cast<double>(N + 2));
  std::int64_t first = std::clamp(static_cast<std::int64_t>(mode), lo, hi), last = first;
  while (first > lo && lnp(first - 1) >= rarefactnegligible) --first;
  while (last < hi && lnp(last + 1) >= rarefactnegligible) ++last;
  const double dn = static_cast<double>(n), lnn = s.ln(n);
  for (std::int64_t m = first; m <= last; ++m) {
    const double p = std::exp(lnp(m)), x = static_cast<double>(m) / dn;
    hsum += x * (lnn - s.ln(m)) * p;
    dsum += x * x * p;
  }
}

Trarefactrow rarefactrow(const Trarefactsample& s, const Tlnfactorials& lf, std::int64_t n) {
  Trarefactrow r;
  const std::int64_t N = s.N;
  const std::size_t S = s.counts.size();
  const double L = lf(N) - lf(N - n);
  std::vector<double> q(S, 0.0);
  // The taxa that may be absent: a pair with another taxon adds to the
  // variance only through them.
  std::vector<std::size_t> uncertain;
  for (std::size_t j = 0; j < S; ++j) {
    const std::int64_t rest = N - s.counts[j];
    if (rest >= n) {
      const double lq = (lf(rest) - lf(rest - n)) - L;
      q[j] = std::exp(lq);
      if (lq >= rarefactnegligible) uncertain.push_back(j);
    }
    r.rfv += 1 - q[j];
  }

  double hsum = 0, dsum = 0;
  const double lbicoNn = lf(N) - lf(n) - lf(N - n);
  for (std::size_t j = 0; j < S; ++j) addexpectedfrequencies(s, lf, n, s.counts[j], lbicoNn, hsum, dsum);
  r.hrfv = std::exp(hsum);
  r.drfv = 1 / dsum;

  double V = 0;
  for (std::size_t j = 0; j < S; ++j) V += q[j] * (1 - q[j]);
  for (std::size_t a = 0; a < uncertain.size(); ++a)
    for (std::size_t b = a + 1; b < uncertain.size(); ++b) {
      const std::size_t j = uncertain[a], l = uncertain[b];
      const std::int64_t rest = N - s.counts[j] - s.counts[l];
      if (rest >= n) {
        const double e = (lf(rest) - lf(rest - n)) - L;
        if (e >= rarefactnegligible) V += 2 * std::exp(e);
      }
      V -= 2 * q[j] * q[l];
    }
  r.sdv = V < 1e-6 ? 0 : std::sqrt(V);

  if (n > 1) {
    const double keep = 1 - static_cast<double>(n) / static_cast<double>(N);
    double U = 0;
    for (const auto& [m, fm] : s.f) {
      const double missed = 1 - std::pow(keep, static_cast<double>(m));
      U += static_cast<double>(fm) * missed * missed;
    }
    U -= r.rfv * r.rfv / s.sest;
    r.sdvopen = U < 1e-6 ? 0 : std::sqrt(U);
  }
  return r;
}

}  // namespace

std::int64_t rarefactionstep(std::int64_t nmax) {
  if (nmax > 1000000) return 10000;
  if (nmax > 100000) return 1000;
  if (nmax > 10000) return 100;
  if (nmax > 1000) return 10;
  return 1;
}

Trarefaction rarefaction(const TarrayDD& counts, std::int32_t taxa, std::int32_t samples, bool stepbyone,
                         bool parallel, const std::function<void(int)>& progress, const std::function<void()>& check) {
  std::vector<Trarefactsample> sample;
  for (std::int32_t i = 1; i <= samples; ++i) sample.push_back(rarefactsample(counts, taxa, i));
  std::int64_t nmax = 0;
  for (const Trarefactsample& s : sample) nmax = std::max(nmax, s.N);

  Trarefaction r;
  r.M = samples;
  r.step = stepbyone ? 1 : rarefactionstep(nmax);
  r.K = static_cast<std::int32_t>(nmax / r.step);
  r.nv.setlength(r.K + 1);
  for (std::int32_t k = 1; k <= r.K; ++k) r.nv[k] = static_cast<std::int32_t>((k - 1) * r.step + 1);
  r.veclens.setlength(samples + 1);
  r.smallestindx = std::numeric_limits<std::int32_t>::max();
  for (std::int32_t i = 1; i <= samples; ++i) {
    r.veclens[i] = static_cast<std::int32_t>(sample[i - 1].N / r.step);
    r.smallestindx = std::min(r.smallestindx, r.veclens[i]);
  }
  for (TarrayDD* a : {&r.rfv, &r.sdv, &r.sdvopen, &r.hrfv, &r.drfv}) a->setlength(r.K + 1, samples + 1);

  std::vector<Tlnfactorials> lf(static_cast<std::size_t>(samples), Tlnfactorials(0));
  parallelfor(
      0, samples - 1, [&](std::int64_t i) { lf[i] = Tlnfactorials(sample[i].N); }, parallel);
  // Work items are (sample, row) pairs, taken row by row so that the long rows
  // of all samples spread over the threads; they are handed out in order, so
  // the item reached tells the progress.
  const std::int64_t items = static_cast<std::int64_t>(r.K) * samples;
  parallelfor(
      0, items - 1,
      [&](std::int64_t item) {
        if (check) check();
        if (progress && item * 100 / items != (item + 1) * 100 / items) progress(static_cast<int>(item * 100 / items));
        const std::int32_t k = static_cast<std::int32_t>(item / samples) + 1;
        const std::int32_t i = static_cast<std::int32_t>(item % samples) + 1;
        if (k > r.veclens[i]) return;
        const Trarefactrow row = rarefactrow(sample[i - 1], lf[i - 1], r.nv[k]);
        r.rfv[k][i] = row.rfv;
        r.sdv[k][i] = row.sdv;
        r.sdvopen[k][i] = row.sdvopen;
        r.hrfv[k][i] = row.hrfv;
        r.drfv[k][i] = row.drfv;
      },
      parallel);
  return r;
}

}  // namespace vemra
