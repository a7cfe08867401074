/*
 * Bins the distances within a point pattern and compares their mean and counts with those of
 * random patterns. distancehistogram handles one pattern, either all pairs or the spanning tree's
 * edges, and distanceenvelope runs it on each simulated pattern with the same extents and bins as
 * the observed one, so that the bins are comparable. Arrays are used from index 1, which is why
 * they are made one longer than their count.
 */
#include "distancehistogram.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/roundingzero.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

// Extents of 30 and 40 give D = 50, hence a range of 25 for pairs and 6.25 for tree edges.
double histogramrange(Tdistancestatistic statistic, double rangex, double rangey) {
  const double D = std::sqrt(rangex * rangex + rangey * rangey);
  return statistic == Tdistancestatistic::pairs ? D / 2 : D / 8;
}

// With a range of 25 and 100 bins, s = 3.1 gives 12.4 + 1 and lands in bin 13. A distance at or
// beyond the range is left out of the counts, though the callers still add it to the mean.
void countdistance(double s, double range, std::int32_t bins, TarrayD& counts) {
  const std::int64_t bin = truncate(binwithinrounding(s, range, bins, s) + 1);
  if (bin <= bins) counts[bin] += 1;
}

double pointdistance(const TarrayD& x, const TarrayD& y, std::int32_t a, std::int32_t b) {
  return std::sqrt((x[a] - x[b]) * (x[a] - x[b]) + (y[a] - y[b]) * (y[a] - y[b]));
}

// The n - 1 edge lengths of the minimal spanning tree, ascending ([1..n-1]).
TarrayD spanningtreelengths(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  TarrayD nearest(n + 1);
  Tvector<std::int32_t> from(n + 1);
  Tvector<char> intree(n + 1);
  // The tree grows from point 1, so nearest and from start as the distance to point 1, and the
  // loops over candidates begin at 2.
  for (std::int32_t v = 2; v <= n; ++v) {
    nearest[v] = pointdistance(x, y, 1, v);
    from[v] = 1;
  }
  intree[1] = 1;
  TarrayD lengths(n);
  for (std::int32_t e = 1; e < n; ++e) {
    std::int32_t best = 0;
    double bestdist = std::numeric_limits<double>::infinity();
    // The test for best == 0 accepts the first free point whatever its distance, even one that
    // does not compare below infinity, so best is a valid index afterwards. On ties the lower
    // index wins.
    for (std::int32_t v = 2; v <= n; ++v)
      if (!intree[v] && (best == 0 || nearest[v] < bestdist)) {
        best = v;
        bestdist = nearest[v];
      }
    intree[best] = 1;
    lengths[e] = pointdistance(x, y, from[best], best);
    for (std::int32_t v = 2; v <= n; ++v) {
      if (intree[v]) continue;
      const double s = pointdistance(x, y, best, v);
      // Only the point just added can shorten a distance to the tree, so one comparison per free
      // point keeps nearest current.
      if (s < nearest[v]) {
        nearest[v] = s;
        from[v] = best;
      }
    }
  }
  heapsort(n - 1, lengths);
  return lengths;
}

}  // namespace

TarrayD distancebincentres(Tdistancestatistic statistic, double rangex, double rangey, std::int32_t bins) {
  // A range of 25 in 100 bins gives a width of 0.25 and centres at 0.125, 0.375 and so on.
  const double h = histogramrange(statistic, rangex, rangey) / bins;
  TarrayD centres(bins + 1);
  for (std::int32_t k = 1; k <= bins; ++k) centres[k] = (k - 0.5) * h;
  return centres;
}

double distancehistogram(Tdistancestatistic statistic, const TarrayD& x, const TarrayD& y, std::int32_t n,
                         double rangex, double rangey, std::int32_t bins, TarrayD& counts) {
  const double range = histogramrange(statistic, rangex, rangey);
  counts.setlength(bins + 1);
  std::fill(&counts[0], &counts[0] + bins + 1, 0.0);
  double sum = 0;
  if (statistic == Tdistancestatistic::pairs) {
    for (std::int32_t k = 2; k <= n; ++k)
      for (std::int32_t l = 1; l < k; ++l) {
        const double s = pointdistance(x, y, k, l);
        sum += s;
        countdistance(s, range, bins, counts);
      }
    // n must be at least 2, or the mean divides by zero. The product is formed in double because n
    // * (n - 1) overflows 32 bits from about 46,000 points.
    return sum / (double(n) * (n - 1) / 2);
  }
  const TarrayD lengths = spanningtreelengths(x, y, n);
  for (std::int32_t e = 1; e < n; ++e) {
    sum += lengths[e];
    countdistance(lengths[e], range, bins, counts);
  }
  return sum / (n - 1);
}

Tdistanceenvelope distanceenvelope(Tdistancestatistic statistic, const Tpointpattern& p, double observedmean,
                                   std::int32_t bins, const std::function<void(int)>& progress, bool parallel) {
  Tdistanceenvelope e;
  TarrayDD all(distancepatterns + 1, bins + 1);
  TarrayD means(distancepatterns + 1);
  e.refusal = simulatepatterns(
      p, distancepatterns,
      [&](std::int32_t i, const TarrayD& x, const TarrayD& y) {
        // Each call has its own counts and writes only row i and means[i], so patterns can be
        // handled in parallel without a lock.
        TarrayD counts;
        means[i] = distancehistogram(statistic, x, y, p.n, p.rangex, p.rangey, bins, counts);
        for (std::int32_t k = 1; k <= bins; ++k) all[i][k] = counts[k];
      },
      progress, parallel);
  if (!e.refusal.isEmpty()) return e;
  patternenvelopes(all, distancepatterns, bins, 25, 974, e.lo, e.hi, &e.mean);
  // Summed here in index order and not in the callback, so the result does not depend on which
  // pattern finished first.
  for (std::int32_t i = 1; i <= distancepatterns; ++i) e.csrmean += means[i];
  e.csrmean /= distancepatterns;
  std::int32_t pnum = 0;
  for (std::int32_t i = 1; i <= distancepatterns; ++i)
    if (std::abs(means[i] - e.csrmean) >= std::abs(observedmean - e.csrmean)) ++pnum;
  // The test is two-sided, and the observed pattern counts as one of the 1000: pnum = 49 gives
  // 0.05, and the smallest possible p is 0.001.
  e.p = (pnum + 1) / 1000.0;
  return e;
}

}  // namespace vemra
