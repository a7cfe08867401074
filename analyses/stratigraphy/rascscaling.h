#pragma once
// Scaling of a ranked optimum sequence (RASC): the proportion of wells in
// which one event lies above another becomes a normal score (probit), the
// score differences between neighbouring positions are averaged into
// interevent distances, weighted by the binomial variance of each score, and
// the sequence is re-sorted by cumulative distance until its order holds (at
// most five passes). Method of Agterberg and Gradstein; the normal
// distribution function is Abramowitz and Stegun 26.2.17 (normcdf), its
// inverse invnormapprox.
//
// Every array is used from index 1; positions are places in the sequence.

#include <cstdint>

#include <numerics/arrays.h>

#include "rascranking.h"

namespace vemra {

// The critical normal score that stands for "above in every common well".
inline constexpr double rasczc = 1.645;
// The spreads the "Stdev" column shows when they are undefined.
inline constexpr double rascnegativevariance = -111.1111;
inline constexpr double rascnospread = 999.9999;

struct Tscaling {
  std::int32_t N = 0;
  TarrayDD s;          // pair frequencies in ranked order (compute_s_again)
  // Above the diagonal the normal score of each pair of positions (9: no
  // data), below it the frequency of the opposite order.
  TarrayDD z;
  TarrayI ircode;      // event at each position of the scaled sequence
  TarrayI jircod;      // the same for the previous pass
  TarrayI temporder;   // permutation of the last re-sort: new position -> old
  TarrayD qdar;        // [1..N] cumulative distance of each position, qdar[1] = 0
  TarrayI mpair;       // [1..N-1] pairs that entered the distance of k and k+1
  TarrayD st;          // its standard deviation
  TarrayD wgt;         // its sum of weights
  TarrayI ssize;       // its sample size (mpair)
  std::int32_t passes = 0;  // "Scaling iterations:"
};

// Sizes every array for N positions and sets s (compute_s_again).
Tscaling scalinginit(const Trascevents& ev, const TarrayI& rank, std::int32_t mc2);

// Normal scores (compute_z) of the frequencies in z: for p < q with
// a = z[p][q], b = z[q][p], m = a + b: 9 when m = 0; invnormapprox(a/m) for
// 0 < a/m < 1; zc with z[q][p] := Phi(-zc) m for a/m = 1; -zc with
// z[q][p] := Phi(zc) m for a/m = 0. z[q][p] / (1 - Phi(z[p][q])) = m always.
void compute_z(Tscaling& sc, double zc);
// Unweighted distances (dist): the mean score difference of positions k and
// k+1 against every other position with both scores in [-3, 3], plus their
// direct score, with runs of five saturated pairs (both scores zc) ending a
// direction; qdar the running sums, mpair the pairs counted.
void dist(Tscaling& sc, double zc);
// Re-sort (ORDER): bubble passes that order qdar ascending, carrying ircode
// and temporder along; equal values keep their places.
void ORDER(Tscaling& sc);
// Weighted distances (wdist) in the order of jircod: each score difference
// weighted by w1 w2 / (w1 + w2), w = n phi(x)^2 / (p (1 - p)) the inverse
// binomial variance of a probit from n wells, saturated scores corrected to
// p = (n - 0.5)/n; qdar, st, wgt, ssize.
void wdist(Tscaling& sc, double zc);
// Back to frequencies (REORD), then rows and columns of z permuted to the
// order of the last re-sort.
void REORD(Tscaling& sc, double zc);

// The whole scaling of the ranked sequence: scalinginit, then the passes.
Tscaling rascscaling(const Trascevents& ev, const TarrayI& rank, std::int32_t mc2);

}  // namespace vemra
