/*
 * Estimates a value for each target sample from the most similar samples whose values are known.
 * Rows become proportions in matproportions(), are compared pair by pair in matdissimilarities(),
 * and the nearest ones are averaged in matrecon(), for which matsorteddistances() and
 * matdefaultthreshold() can supply the cut-off. The functions keep no state between calls; results
 * pass from one to the next through arguments.
 */
#include "mat.h"

#include <algorithm>
#include <cmath>

#include <numerics/descriptive.h>
#include <numerics/parallel.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

namespace vemra {
namespace {

// The sum of term(a_k, b_k) over the taxa known in both rows, times ntax / c.
template <class Tterm>
double matscaledsum(const double* a, const double* b, std::int32_t ntax, Tterm term) {
  // The scaling makes rows with missing cells comparable to complete ones: a sum of 0.6 over 3 of
  // 4 taxa becomes 0.6 * 4 / 3 = 0.8. As c is the divisor, the rows must share at least one known
  // taxon.
  double sum = 0;
  std::int32_t c = 0;
  for (std::int32_t k = 1; k <= ntax; ++k) {
    if (ismissing(a[k]) || ismissing(b[k])) continue;
    ++c;
    sum += term(k, a[k], b[k]);
  }
  return sum * ntax / c;
}

double matsqrdcosine(const double* a, const double* b, std::int32_t ntax) {
  // The norms use just the taxa known in both rows, the same ones that are summed afterwards. Rows
  // (0.6, 0.8) and (0.8, 0.6) give 0.04 + 0.04 = 0.08.
  double A = 0, B = 0;
  for (std::int32_t k = 1; k <= ntax; ++k) {
    if (ismissing(a[k]) || ismissing(b[k])) continue;
    A += a[k] * a[k];
    B += b[k] * b[k];
  }
  const bool usable = A != 0 && B != 0;
  const double sa = std::sqrt(A), sb = std::sqrt(B);
  return matscaledsum(a, b, ntax, [&](std::int32_t, double x, double y) {
    return usable ? (x / sa - y / sb) * (x / sa - y / sb) : 0.0;
  });
}

double matbraycurtis(const double* a, const double* b, std::int32_t ntax) {
  // No scaling by ntax / c is needed, as a missing taxon drops out of numerator and denominator
  // alike. Rows (0.5, 0.5) and (0.2, 0.8) give 0.6 / 2 = 0.3.
  double num = 0, den = 0;
  for (std::int32_t k = 1; k <= ntax; ++k) {
    if (ismissing(a[k]) || ismissing(b[k])) continue;
    num += std::fabs(a[k] - b[k]);
    den += a[k] + b[k];
  }
  if (den == 0) return 0;
  return std::min(1.0, num / den);
}

// The standard deviation of each taxon over the nb rows of b, missing cells
// skipped (divisor count - 1; 0 with fewer than 2 values). A taxon whose
// shares are equal within rounding has 0: a share of 10 % in every row
// (0.1, whose mean is 0.10000000000000002) would otherwise have 1.5E-17 and
// outweigh every other taxon.
TarrayD mattaxonsd(const TarrayDD& b, std::int32_t nb, std::int32_t ntax) {
  TarrayD s(ntax + 1);
  for (std::int32_t k = 1; k <= ntax; ++k) {
    // Skipping leaves s[k] at its initial 0, which matdissimilarities() takes as a taxon that adds
    // nothing instead of dividing by it.
    if (columnequalwithinrounding(b, nb, k)) continue;
    double sum = 0;
    std::int32_t n = 0;
    for (std::int32_t j = 1; j <= nb; ++j)
      if (!ismissing(b[j][k])) {
        sum += b[j][k];
        ++n;
      }
    const double mean = sum / n;  // n >= 2: one value or none has no spread
    double ss = 0;
    for (std::int32_t j = 1; j <= nb; ++j)
      if (!ismissing(b[j][k])) ss += (b[j][k] - mean) * (b[j][k] - mean);
    s[k] = std::sqrt(ss / (n - 1));
  }
  return s;
}

// The square roots of the rows 1..n, missing cells kept missing.
TarrayDD matsquareroots(const TarrayDD& a, std::int32_t n, std::int32_t ntax) {
  TarrayDD r(n + 1, ntax + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t k = 1; k <= ntax; ++k) r[i][k] = ismissing(a[i][k]) ? missingvalue : std::sqrt(a[i][k]);
  return r;
}

}  // namespace

QString matproportions(const Tmyarray& data, TarrayDD& proportions) {
  const std::int32_t ntax = data.numcolumns - 1;
  // Filled locally and handed over only after the last row, so a refusal leaves the caller's
  // matrix as it was. A row of 2, 6 and a missing cell becomes 0.25, 0.75 and missing.
  TarrayDD p(data.numrows + 1, ntax + 1);
  for (std::int32_t r = 1; r <= data.numrows; ++r) {
    double total = 0;
    for (std::int32_t k = 1; k <= ntax; ++k)
      if (!ismissing(data.arr[r][k + 1])) total += data.arr[r][k + 1];
    if (total == 0)
      return QStringLiteral("Row ") + data.rownames.value(r - 1) + QStringLiteral(" has sum zero - please remove");
    for (std::int32_t k = 1; k <= ntax; ++k) {
      const double v = data.arr[r][k + 1];
      p[r][k] = ismissing(v) ? missingvalue : v / total;
    }
  }
  proportions = std::move(p);
  return {};
}

TarrayDD matdissimilarities(Tmatmeasure measure, const TarrayDD& a, std::int32_t na, const TarrayDD& b,
                            std::int32_t nb, std::int32_t ntax, bool parallel) {
  TarrayDD result(na + 1, nb + 1);
  const TarrayD s = measure == Tmatmeasure::sqrdstdeuclid ? mattaxonsd(b, nb, ntax) : TarrayD();
  const auto pair = [&](const double* x, const double* y) -> double {
    switch (measure) {
      case Tmatmeasure::manhattan:
        return matscaledsum(x, y, ntax, [](std::int32_t, double p, double q) { return std::fabs(p - q); });
      case Tmatmeasure::sqrdeuclid:
      case Tmatmeasure::sqrdchord:
        return matscaledsum(x, y, ntax, [](std::int32_t, double p, double q) { return (p - q) * (p - q); });
      case Tmatmeasure::sqrdcosine:
        return matsqrdcosine(x, y, ntax);
      case Tmatmeasure::canberra:
        return matscaledsum(x, y, ntax,
                            [](std::int32_t, double p, double q) { return p + q == 0 ? 0.0 : std::fabs(p - q) / (p + q); });
      case Tmatmeasure::sqrdstdeuclid:
        return matscaledsum(x, y, ntax,
                            [&s](std::int32_t k, double p, double q) { return s[k] > 0 ? (p - q) * (p - q) / s[k] : 0.0; });
      case Tmatmeasure::sqrdchi2:
        return matscaledsum(x, y, ntax,
                            [](std::int32_t, double p, double q) { return p + q == 0 ? 0.0 : (p - q) * (p - q) / (p + q); });
      case Tmatmeasure::braycurtis:
        return matbraycurtis(x, y, ntax);
    }
    return 0;
  };
  // The squared chord distance is the squared Euclidean one of the square roots.
  const bool chord = measure == Tmatmeasure::sqrdchord;
  // Roots are taken once per row here rather than again for each pair. ra and rb are separate
  // matrices even for a single input, so the symmetry test below compares a and b.
  const TarrayDD ra = chord ? matsquareroots(a, na, ntax) : TarrayDD(), rb = chord ? matsquareroots(b, nb, ntax) : TarrayDD();
  const TarrayDD& first = chord ? ra : a;
  const TarrayDD& second = chord ? rb : b;
  // Every measure is symmetric: the samples among themselves need one half.
  const bool symmetric = &a == &b && na == nb;
  parallelfor(
      1, na,
      [&](std::int64_t i) {
        const double* x = &first[i][0];
        const std::int32_t last = symmetric ? static_cast<std::int32_t>(i) : nb;
        for (std::int32_t j = 1; j <= last; ++j) {
          result[i][j] = pair(x, &second[j][0]);
          // Only row i writes the cells (i, j) and (j, i) with j <= i, so rows running in parallel
          // do not write the same cell.
          if (symmetric) result[j][i] = result[i][j];
        }
      },
      parallel);
  return result;
}

TarrayD matsorteddistances(const TarrayDD& moddist, std::int32_t nmod) {
  // The cast comes before the product, which can pass the 32-bit range although its half fits:
  // 50000 samples give 2499950000 before halving. The added 1 is for the unused index 0.
  TarrayD v(static_cast<std::ptrdiff_t>(nmod) * (nmod - 1) / 2 + 1);
  std::ptrdiff_t n = 0;
  for (std::int32_t k = 1; k <= nmod; ++k)
    for (std::int32_t l = 1; l < k; ++l) v[++n] = moddist[k][l];
  if (n > 0) heapsort(static_cast<std::int32_t>(n), v);
  return v;
}

double matdefaultthreshold(const TarrayD& sorted) {
  const std::ptrdiff_t ndist = sorted.length() - 1;
  // Below 10 pairs the rank would truncate to 0, the unused entry. 5 samples give 10 pairs and
  // rank 1, the smallest distance; 20 samples give 190 pairs and rank 19.
  if (ndist < 10) return 0;
  return sorted[truncate(0.1 * static_cast<double>(ndist))];
}

TarrayD matrecon(const TarrayDD& dist, const TarrayD& env, std::int32_t nmod, std::int32_t ntarget, bool leaveout,
                 const Tmatoptions& o) {
  TarrayD estimates(ntarget + 1);
  TarrayD d(nmod + 1);
  TarrayI number(nmod + 1);
  for (std::int32_t p = 1; p <= ntarget; ++p) {
    for (std::int32_t j = 1; j <= nmod; ++j) {
      d[j] = dist[p][j];
      number[j] = j;
    }
    heapsort2(nmod, d, number);
    std::int32_t m = nmod;
    if (leaveout) {
      // The target's own entry goes, wherever ties with it put it.
      std::int32_t self = 1;
      while (self <= nmod && number[self] != p) ++self;
      // Closing the gap by shifting keeps the remaining entries in ascending order, which the
      // ranks below depend on.
      for (std::int32_t j = self; j < nmod; ++j) {
        d[j] = d[j + 1];
        number[j] = number[j + 1];
      }
      m = nmod - 1;
    }
    // This keeps a zero distance out of 1 / d[i] below. It also means that the first analogue in
    // the loop lies within the threshold, so weights ends above 0 as long as nretain is at least
    // 1.
    if (d[1] > o.threshold || (d[1] == 0 && o.weighting != Tmatweighting::equal)) {
      estimates[p] = env[number[1]];
      continue;
    }
    double sum = 0, weights = 0;
    const std::int32_t last = std::min(o.nretain, m);
    for (std::int32_t i = 1; i <= last; ++i) {
      if (d[i] > o.threshold) continue;
      // For distances 0.1 and 0.4 with values 10 and 16, equal weights give 13, inverse
      // dissimilarity (100 + 40) / 12.5 = 11.2 and inverse rank 18 / 1.5 = 12.
      const double w = o.weighting == Tmatweighting::equal                  ? 1.0
                       : o.weighting == Tmatweighting::inversedissimilarity ? 1.0 / d[i]
                                                                             : 1.0 / i;
      sum += w * env[number[i]];
      weights += w;
      // Tested after the analogue has been added, so the one that makes the jump still counts:
      // distances 0.10, 0.12 and 0.24 with a level of 50 have jumps of about 20 and 100 percent,
      // and all three are averaged.
      if (o.jump && i >= 2) {
        const double jump = d[i - 1] == 0 ? 100.0 : (d[i] / d[i - 1] - 1) * 100;
        if (jump >= o.jumplevel) break;
      }
    }
    estimates[p] = sum / weights;
  }
  return estimates;
}

}  // namespace vemra
