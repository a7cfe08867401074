/*
 * Each replicate goes through a fixed chain: draw rows, centre, standardise for a correlation
 * matrix, decompose, complete the axes, then match and sign the components against the full data.
 * The full-data columns are prepared once and reused for each comparison. Percentages and
 * coefficients pile up in two stores and become limits only after the last replicate, since order
 * statistics need the whole sample. Any early return therefore leaves the limits in the result
 * untouched.
 */
#include "pcabootstrap.h"

#include <cmath>
#include <vector>

#include <numerics/numfailures.h>
#include <numerics/roundingzero.h>
#include <numerics/runtimerandom.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

#include "nullaxes.h"

namespace vemra {

Tcomponentcolumns::Tcomponentcolumns(const TarrayDD& v, std::int32_t p, std::int32_t count)
    : values(count + 1, p + 1), sum(count + 1), squares(count + 1), flat(count + 1) {
  // The matrix is turned round so that the p coefficients of one component lie in one row, which
  // the later loops walk with a single pointer. Index 0 stays unused in both directions.
  for (std::int32_t j = 1; j <= p; ++j)
    for (std::int32_t c = 1; c <= count; ++c) values[c][j] = v[j][c];
  for (std::int32_t c = 1; c <= count; ++c) {
    const double* x = values[c].data();
    Troundingspread spread;
    for (std::int32_t j = 1; j <= p; ++j) {
      sum[c] += x[j];
      spread.add(x[j]);
    }
    flat[c] = spread.none();
    const double mean = sum[c] / p;
    // A second pass is needed because the mean is known only once the whole sum is complete.
    for (std::int32_t j = 1; j <= p; ++j) squares[c] += (x[j] - mean) * (x[j] - mean);
  }
}

namespace {

// corrvec of column a of `replicate` with column c of `full`, over the p
// coefficients; 0, with zerovariance raised, when either has no spread.
double coefficientcorrelation(const Tcomponentcolumns& replicate, std::int32_t a, const Tcomponentcolumns& full,
                              std::int32_t c, std::int32_t p, bool& zerovariance) {
  // The flag is raised here but not lowered, so one flat column marks the whole round of matching;
  // the caller resets it for each replicate.
  if (replicate.flat[a] || full.flat[c]) {
    zerovariance = true;
    return 0.0;
  }
  const double* x = replicate.values[a].data();
  const double* y = full.values[c].data();
  double sxy = 0.0;
  for (std::int32_t j = 1; j <= p; ++j) sxy += x[j] * y[j];
  return pearsonr(p, replicate.sum[a], full.sum[c], sxy, replicate.squares[a], full.squares[c]);
}

}  // namespace

void matchcomponents(const Tcomponentcolumns& full, const Tcomponentcolumns& replicate, std::int32_t p,
                     std::int32_t nc, TarrayD& e, TarrayI& at, std::vector<double>& sign, bool& zerovariance) {
  const auto q = static_cast<std::int32_t>(replicate.values.length()) - 1;
  at = TarrayI(q + 1);
  for (std::int32_t k = 1; k <= q; ++k) at[k] = k;
  sign.assign(nc + 1, 1.0);
  // The matching is greedy: a column taken by an earlier component is out of reach for later ones.
  // With q = 3, if column 3 suits component 1 best, at becomes 3, 2, 1 and component 2 chooses
  // between columns 2 and 1. Position c must exist, so nc may not exceed q.
  for (std::int32_t c = 1; c <= nc; ++c) {
    std::int32_t best = c;
    double rbest = coefficientcorrelation(replicate, at[c], full, c, p, zerovariance);
    for (std::int32_t k = c + 1; k <= q; ++k) {
      const double rk = coefficientcorrelation(replicate, at[k], full, c, p, zerovariance);
      // Correlations equal within rounding are a tie, which the first wins.
      if (std::fabs(rk) > std::fabs(rbest) && !rangewithinrounding(std::fabs(rbest), std::fabs(rk))) {
        best = k;
        rbest = rk;
      }
    }
    if (best != c) {
      // Only the eigenvalues and the index list are exchanged. The coefficient columns stay where
      // they are and must be read through at.
      std::swap(e[c], e[best]);
      std::swap(at[c], at[best]);
    }
    if (rbest < 0.0) sign[c] = -1.0;
  }
}

void percentilelimits(TarrayD& x, std::int32_t B, double& lower, double& upper) {
  heapsort(B, x);
  // B = 50 gives 1.25 and 48.75, so elements 2 and 48 are taken. B = 1 gives lo = 1 and hi = 0,
  // and element 0 is not a value.
  const std::int64_t lo = truncate(0.025 * B) + 1, hi = truncate(0.975 * B);
  lower = x[lo];
  upper = hi >= 1 ? x[hi] : missingvalue;
}

Tpcabootoutcome pcabootstrap(Tpcaresult& r, std::int32_t B, const Tpcaprogress& progress) {
  Tpcabootoutcome outcome;
  const std::int32_t M = r.M, p = r.p, nc = r.numcomp;
  r.bootn = B;
  // Cleared first and set again only on the last step, so that each early return reports no usable
  // limits.
  r.bootok = false;
  r.booteiglo = TarrayD(nc + 1);
  r.booteighi = TarrayD(nc + 1);
  r.bootloadlo = TarrayDD(p + 1, nc + 1);
  r.bootloadhi = TarrayDD(p + 1, nc + 1);

  const Tcomponentcolumns full(r.V, p, nc);
  // Replicate b's percent of variance of component c at pct[c][b], its
  // coefficient of variable j on component c at coef[((c - 1) p + j - 1) B + b - 1].
  TarrayDD pct(nc + 1, B + 1);
  // The cast comes first so that the product is formed in std::size_t: 50 components of 50
  // variables with 1000000 replicates make 2.5E9 entries, more than 32 bits hold.
  std::vector<double> coef(static_cast<std::size_t>(nc) * p * B);
  TarrayDD X(M + 1, p + 1), Vb;
  TarrayD e;
  TarrayI at;  // the replicate column now at each component position
  bool warned = false;
  for (std::int32_t b = 1; b <= B; ++b) {
    // Counts the replicates finished: at b = 200 of 1000 it reports 19, from 19.9.
    if (b % 100 == 0 && progress) progress(static_cast<int>(truncate((b - 1) * 100.0 / B)));
    for (std::int32_t i = 1; i <= M; ++i) {
      const std::int32_t row = runtimerandom(M) + 1;
      std::copy(r.bootfrom[row].begin() + 1, r.bootfrom[row].end(), X[i].begin() + 1);
    }
    // Taken before centring, which overwrites X, because the two steps after it need the size of
    // the original values.
    const TarrayD magnitude = columnmagnitudes(X, M, p);
    centrecolumns(X, M, p);
    clearroundingcolumns(X, M, p, magnitude);
    if (r.correlation && standardisecolumns(X, M, p, magnitude) != 0) {
      outcome.warnings << QStringLiteral("Zero variance in column in bootstrap replicate");
      return outcome;
    }
    std::int32_t unitexponent = 0;  // percentages and coefficients are the same in any unit
    if (!uniteigenanalysis(X, M, p, e, Vb, unitexponent)) {
      outcome.refusal = svdfailuretext();
      return outcome;
    }
    const std::int32_t q = static_cast<std::int32_t>(Vb.cols()) - 1;  // min(M, p)
    completenullaxes(e, Vb, p, q);
    std::vector<double> sign;
    bool zerovariance = false;
    matchcomponents(full, Tcomponentcolumns(Vb, p, q), p, nc, e, at, sign, zerovariance);
    // A column without spread (always, with a single variable) would give a
    // box at every comparison of every replicate: it is shown once.
    if (zerovariance && !warned) outcome.warnings << QStringLiteral("Zero variance");
    warned = warned || zerovariance;
    double total = 0.0;
    // The sum follows the matching, so it covers the eigenvalues now at positions 1..nc; any left
    // beyond them do not count.
    for (std::int32_t k = 1; k <= nc; ++k) total += std::fabs(e[k]);
    if (total == 0.0) {
      outcome.warnings << QStringLiteral("Total variance is zero in bootstrap replicate");
      return outcome;
    }
    for (std::int32_t c = 1; c <= nc; ++c) {
      // e already stands in matched order, while Vb needs at[c] to find the same component.
      pct[c][b] = 100.0 * e[c] / total;
      for (std::int32_t j = 1; j <= p; ++j)
        coef[(static_cast<std::size_t>(c - 1) * p + j - 1) * B + b - 1] = sign[c] * Vb[j][at[c]];
    }
  }

  // Working copy, because percentilelimits sorts its argument in place.
  TarrayD x(B + 1);
  for (std::int32_t c = 1; c <= nc; ++c) {
    std::copy(pct[c].begin() + 1, pct[c].end(), x.begin() + 1);
    percentilelimits(x, B, r.booteiglo[c], r.booteighi[c]);
    for (std::int32_t j = 1; j <= p; ++j) {
      // The B replicates of one coefficient lie side by side in coef, so one block copy collects
      // them.
      const double* first = coef.data() + (static_cast<std::size_t>(c - 1) * p + j - 1) * B;
      std::copy(first, first + B, x.begin() + 1);
      percentilelimits(x, B, r.bootloadlo[j][c], r.bootloadhi[j][c]);
    }
  }
  r.bootok = true;
  return outcome;
}

}  // namespace vemra
