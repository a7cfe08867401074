// The "Mann-Whitney" and "Mood median" tabs of the two-sample tests: the
// Mann-Whitney U test, the Vargha-Delaney A and the Brunner-Munzel test, each
// with a relabelling p, and the Mood median test with its chi-square and
// Fisher exact p.

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/chisquare.h>
#include <numerics/descriptive.h>
#include <numerics/fisherexact.h>
#include <numerics/interrupt.h>
#include <numerics/mathfunctions.h>
#include <numerics/permutation.h>
#include <numerics/runtimerandom.h>
#include <numerics/sorting.h>
#include <numerics/subsets.h>
#include <numerics/twosample.h>

#include "twosampletests.h"

namespace vemra {

namespace {

constexpr std::int32_t exactranksmaxn = 26;

// The pooled sample sorted with its labels and ranked, and the working
// vectors of the Brunner-Munzel statistic; allocated once for a run, so that
// the relabelling walk allocates nothing.
struct Tmannranks {
  std::int32_t n1, n2, n;
  TarrayD ranks;           // midranks of the sorted pooled values
  TarrayD sorted;          // the pooled values, ascending
  TarrayI label;           // 0 sample 1, 1 sample 2, by sorted position
  TarrayI pos1, pos2;      // the sorted positions of each label
  TarrayD within1, within2;

  // Brunner-Munzel's statistic for the current labels: the midranks within
  // each sample of its sorted values give the placements, their variances
  // S1^2 and S2^2 the standard error; df the Welch-type degrees of freedom.
  // Returns false, with bm infinite (or not a number when the mean ranks are
  // equal) and df untouched, when the standard error is zero.
  bool brunnermunzel(double r1, double r2, double& bm, double& df) {
    std::int32_t a = 0, b = 0;
    for (std::int32_t q = 1; q <= n; ++q) {
      if (label[q] == 0)
        within1[++a] = sorted[q];
      else
        within2[++b] = sorted[q];
    }
    double ties = 0.0;
    rankties(n1, within1, ties);
    rankties(n2, within2, ties);
    const double c1 = r1 / n1 - (n1 + 1) / 2.0, c2 = r2 / n2 - (n2 + 1) / 2.0;
    double s1 = 0.0, s2 = 0.0;
    a = 0;
    b = 0;
    for (std::int32_t q = 1; q <= n; ++q) {
      if (label[q] == 0) {
        const double d = ranks[q] - within1[++a] - c1;
        s1 += d * d;
      } else {
        const double d = ranks[q] - within2[++b] - c2;
        s2 += d * d;
      }
    }
    s1 /= n1 - 1.0;
    s2 /= n2 - 1.0;
    const double sigma = std::sqrt(s1 / (static_cast<double>(n1) * n2 * n2) + s2 / (static_cast<double>(n1) * n1 * n2));
    bm = (r2 / n2 - r1 / n1) / (n * sigma);
    if (!(sigma > 0.0)) return false;
    const double u = s1 / n2, v = s2 / n1;
    df = (u + v) * (u + v) / (u * u / (n1 - 1.0) + v * v / (n2 - 1.0));
    return true;
  }

  double ranksum(const TarrayI& positions, std::int32_t count) const {
    double sum = 0.0;
    for (std::int32_t i = 1; i <= count; ++i) sum += ranks[positions[i]];
    return sum;
  }
};

// The share of the n1-subsets of the sorted positions whose U' = (sum of
// their midranks) - n1 (n1 + 1)/2 is at least as extreme as U:
// U >= min(U', n1 n2 - U'). Midranks are halves, so the sums are exact.
double mannwhitexact(const Tmannranks& m, double u, bool parallel) {
  const double c1 = m.n1 * (m.n1 + 1) / 2.0, c2 = static_cast<double>(m.n1) * m.n2;
  const std::int64_t hits = countksubsets(
      m.n, m.n1,
      [&](const std::int32_t* subset) {
        double sum = 0.0;
        for (std::int32_t i = 0; i < m.n1; ++i) sum += m.ranks[subset[i]];
        const double uprime = sum - c1;
        return u >= std::min(uprime, c2 - uprime);
      },
      parallel);
  return static_cast<double>(hits) / binomialcount(m.n, m.n1);
}

// P replicates of the relabelling walk (runtime generator): each replicate
// makes N exchanges of a random sample-1 position with a random sample-2
// position, carried on from the previous replicate; Mann-Whitney and
// Brunner-Munzel hits are counted on the labels each replicate leaves.
void mannrelabel(Tmannranks& m, std::int32_t permutations, Tmannwhitresult& r) {
  const double c1 = m.n1 * (m.n1 + 1) / 2.0, c2 = static_cast<double>(m.n1) * m.n2;
  std::int64_t mwhits = 0, bmhits = 0;
  for (std::int32_t rep = 0; rep < permutations; ++rep) {
    checkinterrupt();
    for (std::int32_t e = 0; e < m.n; ++e) {
      const std::int32_t i = runtimerandom(m.n1) + 1;
      const std::int32_t j = runtimerandom(m.n2) + 1;
      m.label[m.pos1[i]] = 1;
      m.label[m.pos2[j]] = 0;
      std::swap(m.pos1[i], m.pos2[j]);
    }
    const double r1 = m.ranksum(m.pos1, m.n1), r2 = m.ranksum(m.pos2, m.n2);
    const double u = r1 - c1;
    if (std::min(u, c2 - u) <= r.u) ++mwhits;
    double bm = 0.0, df = 0.0;
    if (!r.overlap) continue;
    m.brunnermunzel(r1, r2, bm, df);
    if (reacheswithinrounding(std::fabs(bm), std::fabs(r.bm))) ++bmhits;
  }
  r.montecarlop = (mwhits + 1.0) / (permutations + 1.0);
  r.bmmontecarlop = r.overlap ? (bmhits + 1.0) / (permutations + 1.0) : 0.0;
}

}  // namespace

Tmannwhitresult mannwhit(const Ttwosamples& s, std::int32_t permutations, bool parallel) {
  Tmannranks m{s.n1, s.n2, s.n1 + s.n2, {}, {}, {}, {}, {}, {}, {}};
  const std::int32_t n1 = m.n1, n2 = m.n2, n = m.n;
  m.ranks = TarrayD(n + 1);
  m.label = TarrayI(n + 1);
  bool allequal = true;
  for (std::int32_t i = 1; i <= n; ++i) {
    m.ranks[i] = i <= n1 ? s.vec1[i] : s.vec2[i - n1];
    m.label[i] = i <= n1 ? 0 : 1;
    allequal = allequal && m.ranks[i] == s.vec1[1];
  }
  Tmannwhitresult r;
  const auto [min1, max1] = std::minmax_element(s.vec1.begin() + 1, s.vec1.end());
  const auto [min2, max2] = std::minmax_element(s.vec2.begin() + 1, s.vec2.end());
  r.overlap = !(*max2 < *min1 || *max1 < *min2);

  heapsort2(n, m.ranks, m.label);
  m.sorted = m.ranks;
  m.pos1 = TarrayI(n1 + 1);
  m.pos2 = TarrayI(n2 + 1);
  for (std::int32_t q = 1, a = 0, b = 0; q <= n; ++q) {
    if (m.label[q] == 0)
      m.pos1[++a] = q;
    else
      m.pos2[++b] = q;
  }
  double ties = 0.0;
  rankties(n, m.ranks, ties);
  r.sum1 = m.ranksum(m.pos1, n1);
  r.sum2 = m.ranksum(m.pos2, n2);
  const double u1 = r.sum1 - n1 * (n1 + 1) / 2.0;
  r.u = std::min(u1, static_cast<double>(n1) * n2 - u1);
  r.z = mannwhitneyz(r.u, n1, n2, ties);
  r.a = (r.sum1 / n1 - (n1 + 1) / 2.0) / n2;
  r.phat = (r.sum2 / n2 - r.sum1 / n1) / n + 0.5;
  r.exact = n <= exactranksmaxn;
  if (allequal) {
    r.z = 0.0;
    r.bmdefined = false;
    return r;  // every p 1, BM 0
  }

  m.within1 = TarrayD(n1 + 1);
  m.within2 = TarrayD(n2 + 1);
  if (r.overlap) {
    r.bmdefined = m.brunnermunzel(r.sum1, r.sum2, r.bm, r.df);
    if (r.bmdefined) r.bmp = incbeta(r.df / 2.0, 0.5, r.df / (r.df + r.bm * r.bm));
  } else {
    r.bmdefined = false;
    r.bm = std::numeric_limits<double>::infinity();
    r.bmp = 0.0;
  }
  mannrelabel(m, std::max(permutations, 0), r);
  if (r.exact) {
    // The walk moved the labels; the enumeration needs only the midranks.
    r.exactp = mannwhitexact(m, r.u, parallel);
  }
  r.p = erfcomp(std::fabs(r.z) / std::sqrt(2.0));
  return r;
}

Tmoodresult moodtests(const Ttwosamples& s) {
  const std::int32_t n = s.n1 + s.n2;
  TarrayD pooled(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) pooled[i] = i <= s.n1 ? s.vec1[i] : s.vec2[i - s.n1];
  Tmoodresult r;
  r.median = vecmedian(pooled);
  for (std::int32_t i = 1; i <= s.n1; ++i) r.above1 += s.vec1[i] > r.median ? 1 : 0;
  for (std::int32_t i = 1; i <= s.n2; ++i) r.above2 += s.vec2[i] > r.median ? 1 : 0;
  TarrayII table(3, 3);
  table[1][1] = r.above1;
  table[1][2] = r.above2;
  table[2][1] = s.n1 - r.above1;
  table[2][2] = s.n2 - r.above2;
  const double rows[3] = {0.0, static_cast<double>(r.above1 + r.above2), static_cast<double>(n - r.above1 - r.above2)};
  const double cols[3] = {0.0, static_cast<double>(s.n1), static_cast<double>(s.n2)};
  r.df = ((rows[1] > 0) + (rows[2] > 0) - 1) * ((cols[1] > 0) + (cols[2] > 0) - 1);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) r.chi2 += yatesterm(table[i][j], rows[i] * cols[j] / n);
  r.p = r.df != 0 ? gammq(r.df / 2.0, r.chi2 / 2.0) : 1.0;
  double prt = 0.0;
  QString message;
  bool error = false;
  std::int32_t position = 0;
  fisherexact(2, 2, table, 2, -1.0, 0.0, 0.0, prt, r.fisherp, message, error, position);
  if (error) r.fisherrefusal = message;
  return r;
}

}  // namespace vemra
