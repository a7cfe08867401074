/*
 * Ranks each subject's values across the treatments and tests whether the treatments' rank sums
 * differ, then offers signed-rank tests between pairs of treatments as a follow-up. The main test
 * sums the per-row ranks and tie sums, derives the corrected statistics from them and hands the
 * tie-corrected one to the table lookup. The pairwise part works from the raw values instead of
 * those ranks. Arrays are used from index 1, hence the sizes n + 1 and k + 1.
 */
#include "friedman.h"

#include <algorithm>
#include <cmath>

#include <numerics/mathfunctions.h>
#include <numerics/signedrank.h>
#include <numerics/sorting.h>

namespace vemra {

namespace {

// Ranks of x's row i among its k values into ranks[i][1..k] (ties share their
// mean rank); returns the row's tie sum.
double rankrow(const TarrayDD& x, std::int32_t i, std::int32_t k, TarrayDD& ranks) {
  TarrayD v(k + 1);
  TarrayI treatment(k + 1);
  for (std::int32_t j = 1; j <= k; ++j) {
    v[j] = x[i][j];
    treatment[j] = j;
  }
  // The sort carries the treatment numbers along, so each rank can be put back in its own column.
  // For the row 5, 2, 2 the sorted ranks are 1.5, 1.5, 3 and the stored row is 3, 1.5, 1.5.
  heapsort2(k, v, treatment);
  double ties = 0;
  rankties(k, v, ties);
  for (std::int32_t j = 1; j <= k; ++j) ranks[i][treatment[j]] = v[j];
  return ties;
}

}  // namespace

Tfriedman friedman(const TarrayDD& x, std::int32_t n, std::int32_t k) {
  Tfriedman f;
  f.n = n;
  f.k = k;
  TarrayDD ranks(n + 1, k + 1);
  double ties = 0;
  for (std::int32_t i = 1; i <= n; ++i) ties += rankrow(x, i, k, ranks);
  const double nd = n, kd = k;
  double s = 0;
  for (std::int32_t j = 1; j <= k; ++j) {
    double r = 0;
    for (std::int32_t i = 1; i <= n; ++i) r += ranks[i][j];
    s += (r - nd * (kd + 1) / 2) * (r - nd * (kd + 1) / 2);
  }
  const double correction = 1 - ties / (nd * kd * (kd * kd - 1));
  if (correction > 0) {
    f.chi2 = 12 * s / (nd * kd * (kd + 1));
    f.chi2t = f.chi2 / correction;
    // Rank sums that agree exactly give s = 0 and would make this negative. With n = 2, k = 3 and
    // opposite rankings it is -48/120 = -0.4, clamped to 0, which gives p = 1.
    f.chi2c = std::max(0.0, 12 * nd * (kd - 1) * (s - 1) / (nd * nd * kd * (kd * kd - 1) + 24) / correction);
    f.p = gammq((kd - 1) / 2, f.chi2c / 2);
  }
  f.hasexact = friedmanexactp(k, n, f.chi2t, f.exactp);
  return f;
}

bool friedmanexactp(std::int32_t k, std::int32_t n, double chi2t, double& p) {
  const std::span<const Tfriedmanrow> rows = friedmantable(k, n);
  if (rows.empty()) return false;
  if (chi2t >= rows.back().x) {
    p = rows.back().p;
    return true;
  }
  // Starting at 1 keeps a row below r for the interpolation. The last row's x is known to exceed
  // chi2t here, so the scan stops there at the latest.
  std::size_t r = 1;
  while (rows[r].x <= chi2t) ++r;
  const Tfriedmanrow& a = rows[r - 1];
  const Tfriedmanrow& b = rows[r];
  p = a.p + (chi2t - a.x) * (b.p - a.p) / (b.x - a.x);
  return true;
}

void pairwilcoxon(const TarrayDD& x, std::int32_t n, std::int32_t a, std::int32_t b, double& p, double& w) {
  Tdifferences d(n);
  for (std::int32_t i = 1; i <= n; ++i) d.add(x[i][a], x[i][b]);  // none for 0.1 + 0.2 beside 0.3 either
  const std::int32_t m = d.n;
  p = 1;
  w = 0;
  if (m == 0) return;
  const Tsignedranks r = signedranks(d);
  w = r.wmax();
  if (m < 20)
    p = static_cast<double>(signedrankexact(r)) / std::ldexp(1.0, m);
  else
    p = erfcomp(std::fabs(signedrankz(r, w)) / std::sqrt(2.0));
}

Tpairwise pairwilcoxons(const TarrayDD& x, std::int32_t n, std::int32_t k,
                        const std::function<void(std::int32_t done)>& pairdone) {
  Tpairwise pairs(k);
  std::int32_t done = 0;
  forpairs(k, [&](std::int32_t a, std::int32_t b) {
    double p = 1, w = 0;
    pairwilcoxon(x, n, a, b, p, w);
    pairs.setpair(a, b, p, w);
    if (pairdone) pairdone(++done);
    return true;
  });
  // The sequential verdicts depend on how all the p values compare, so this has to wait until the
  // pairs are filled in.
  sequentialbonferroni(pairs);
  return pairs;
}

}  // namespace vemra
