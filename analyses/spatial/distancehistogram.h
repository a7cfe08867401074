#pragma once
// Distance histograms of a point pattern against complete spatial
// randomness: all pair distances over [0, D/2) (correlation length) or the
// edges of the minimal spanning tree over [0, D/8), D being the diagonal of
// the points' raw extents, with envelopes, the mean histogram and a Monte
// Carlo p of the mean from 999 random patterns.

#include <QString>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

#include "pointpattern.h"

namespace vemra {

enum class Tdistancestatistic { pairs, spanningtree };

inline constexpr std::int32_t distancepatterns = 999;
inline constexpr std::int32_t maxdistancebins = 10000;

// One pattern's histogram: counts[1..bins] (resized) and the mean of the
// distances. Pair distances (pairs k > l in that order) or the n - 1 edge
// lengths of the minimal spanning tree (Prim's method on per-point distance
// vectors, O(n^2) time and O(n) memory; the lengths recomputed from the
// coordinates, sorted ascending and summed in that order, as Kruskal's method
// lists them). With D = sqrt(rangex^2 + rangey^2) and the range R = D/2 for
// pairs or D/8 for edges, a distance s is counted in bin trunc(bins s / R + 1)
// when that is at most bins, a distance within rounding of a bin's start in
// that bin (binwithinrounding).
double distancehistogram(Tdistancestatistic statistic, const TarrayD& x, const TarrayD& y, std::int32_t n,
                         double rangex, double rangey, std::int32_t bins, TarrayD& counts);

// The bin centres (k - 0.5) R / bins, k = 1..bins.
TarrayD distancebincentres(Tdistancestatistic statistic, double rangex, double rangey, std::int32_t bins);

struct Tdistanceenvelope {
  TarrayD lo, hi, mean;  // [1..bins] the 25th and 974th smallest of 999 random counts, their average
  double csrmean = 0;    // the average of the 999 random means
  double p = 1;          // (pnum + 1) / 1000, pnum the random means at least as far from csrmean as the observed
  QString refusal;       // simulatepatterns' refusal; empty when the envelope was drawn
  // The power of the pattern's unit in each field (numerics/dataunit.h).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tdistanceenvelope;
    field(&T::lo, 0), field(&T::hi, 0), field(&T::mean, 0), field(&T::csrmean, 1), field(&T::p, 0);
    field(&T::refusal, 0);
  }
};

// The 999 random patterns of p (simulatepatterns), their histograms and means.
Tdistanceenvelope distanceenvelope(Tdistancestatistic statistic, const Tpointpattern& p, double observedmean,
                                   std::int32_t bins, const std::function<void(int)>& progress,
                                   bool parallel = true);

}  // namespace vemra
