#pragma once
// Non-metric multidimensional scaling by ranks (Kruskal 1964 in the
// rank-image form of Guttman 1968): each pair of points has a target rank
// interval, its place with ties among the input distances, and an obtained
// rank, its place among the configuration's distances; every step moves the
// points along the pairs by the rank discrepancies. Eleven runs (a principal
// coordinates start and ten random starts from the runtime generator), the
// lowest rank stress kept, rotated to its principal axes and given a sign;
// then the axes' R², the environmental correlations and the weighted-average
// column scores.
//
// Pairs are numbered p = 1..M(M - 1)/2 with i = 0..M - 1 outer and
// j = i + 1..M - 1 inner (points numbered from 0 inside the runs); whatever
// is held per pair is held in that order.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// The number of pair (i, j), i < j, of M points, from 1.
inline std::int64_t nmdspair(std::int64_t i, std::int64_t j, std::int64_t M) {
  return i * (2 * M - i - 1) / 2 + (j - i - 1) + 1;
}

// A pair's target rank interval: the lowest and highest rank of the block of
// exactly equal input distances that holds it.
struct Tnmdsinterval {
  std::int32_t lo = 0, hi = 0;
};

// The target rank interval of every pair, ranks 1..P by ascending distance
// with the order of SPSORT (kflag 2), made once and read by all runs. Pair
// numbers and ranks take 32 bits: P is at most 2^31 - 1 (M up to 65536).
struct Tnmdsranks {
  std::int32_t M = 0;
  std::vector<Tnmdsinterval> intervals;  // [1..P] by pair number
  std::int64_t pairs() const { return static_cast<std::int64_t>(intervals.size()) - 1; }
};
// std::bad_alloc for more than 65536 points.
Tnmdsranks nmdsprep(const TarrayDD& carr, std::int32_t M);

// True when every distance is 0 (identical rows): nothing to scale.
bool nmdsidentical(const TarrayDD& carr, std::int32_t M);
// The words for points that all lie at one place.
inline QString nmdscoincidetext() { return QStringLiteral("All points coincide"); }

// A configuration: rval[a][k], dimension a = 0..dims - 1, point k = 0..M - 1.
using Tnmdsconfig = std::vector<std::vector<double>>;

// Centres every dimension and divides all coordinates by the root of their
// sum of squares; returns false (configuration only centred) when that is 0.
bool nmdsrenorm(Tnmdsconfig& rval);

// The rank discrepancy of every pair (rf[1..P] by pair number): with (lo,
// hi) its target interval and k its obtained rank (iperm[k] is the pair of
// rank k), lo - k below the interval, hi - k above, 0 within.
void nmdsfcal(const Tnmdsranks& ranks, const std::vector<std::int32_t>& iperm, std::vector<std::int32_t>& rf);

// The start configurations: principal coordinates of the squared distances
// (negative eigenvalues taken as 0; Jacobi up to 500 rows, Householder-QL
// beyond, as in symeigensorted) and, drawn by
// the caller in run order, the random start of runtimerandom() values,
// dimension outer, point inner. A decomposition that fails gives its text as
// a warning (degeneratefailuretext, jacobifailuretext: numerics/numfailures.h).
struct Tnmdsstart {
  Tnmdsconfig config;
  QStringList warnings;
};
Tnmdsstart nmdspcostart(const TarrayDD& carr, std::int32_t M, std::int32_t dims);
Tnmdsconfig nmdsrandomstart(std::int32_t M, std::int32_t dims);

struct Tnmdsrun {
  Tnmdsconfig rval;                 // after the last step, not normalised again
  std::vector<std::int32_t> iperm;  // [1..P] the order of the distances at the start of the last step
  double stress = 0;                // sqrt(sum (T_k - k)^2 / sum k^2), T_k the low rank of pair iperm[k]
  std::int32_t steps = 0;
  bool coincide = false;            // some step found all points at one place
  // The bytes of the arrays the run worked in, iperm among them (one
  // distance, one rank and one discrepancy per pair: 16 bytes a pair).
  std::int64_t workbytes = 0;
};
// One run from the start configuration: at most 500 steps of step factor
// h = 1 / M^3 (M^3 in single precision), ended when sqrt(S) / M < 5e-5 with
// S the sum of the squared moves of a step. A run whose moves have not
// reached a new low for 25 steps halves its step factor (again after each
// further 25 such steps); S then counts in units of the full step, so a run
// that settles with the full step is unchanged. Where no two distances are
// equal the order is unique, so it is SPSORT's, and the pairs are ordered
// by insertion sort from the step before's order or, where that has changed
// much, by a bucket sort; with ties by SPSORT. bucketsort false takes SPSORT
// at every step (the same result, slower).
// Every step starts with checkinterrupt() (numerics/interrupt.h) and then
// onstep(step), step = 1, 2, ...
Tnmdsrun nmdsrun(const Tnmdsranks& ranks, Tnmdsconfig start, bool bucketsort = true,
                 const std::function<void(std::int32_t)>& onstep = {});
double nmdsstress(const Tnmdsranks& ranks, const std::vector<std::int32_t>& iperm);

struct Tnmdsresult {
  std::int32_t M = 0, dims = 2, envn = 0, P = 0;  // rows, axes, environmental and data columns
  TarrayDD carr;                                  // the input distances
  TarrayD vec1, vec2, vec3;                        // [1..M] the scores (vec3 in 3D only)
  TarrayD shepvec1, shepvec2;                      // [1..pairs] target and obtained rank, by obtained rank
  double beststress = 2147483647.0;
  std::int32_t bestrun = 0;                        // 1..11
  // missingvalue where undefined: one pair, or no spread of the distances or of the axis
  double ax1r2 = 0, ax2r2 = 0, ax3r2 = 0;
  TarrayD envcorr1, envcorr2, envcorr3;            // [1..envn]
  TarrayDD colscores;                              // [1..P][1..dims] weighted averages
  // Error boxes of the start from principal coordinates, which goes on after
  // them: "Degenerate input matrix for eigenanalysis - aborting" (identical
  // rows, the start all 0) or "Jacobi did not converge"; then "All points
  // coincide" when a run met them so.
  QStringList warnings;
};

// The eleven runs on the distances carr between the M rows and the best of
// them made into the result: rotated (pcarotate2d, pcarotate3d), each axis
// negated whose first score exceeds its last, a score within rounding of 0
// relative to the largest |score| made 0, the R² of every axis (the
// squared correlation, limited to 0..1, of the input distances with the
// pairs' absolute differences on that axis), the correlation of the
// environmental columns env[1..M][1..envn] with the axes (0 where either
// has no spread: values equal within rounding) and the weighted
// average of the scores by each data column data[1..M][1..P] (0 for a
// column summing to 0; missing values skipped). The random starts are drawn
// first, in run order; the runs then go on all cores when parallel, with the
// same result as one after the other (above 500 rows the start's
// decomposition then runs in pieces that can be stopped, the same to
// rounding); std::bad_alloc when a run lacks memory. All runs read one table
// of target ranks; of the runs that have ended only the best so far keeps its
// order. carr becomes the result's.
//
// progress(percent) is called on the calling thread, percent the share of
// the 11 x 500 steps that the runs may take which they have taken, a run
// that has ended counting 500: trunc(steps * 100 / 5500). One after the
// other it is called before each run (0, 9, 18, ..., 90) and within a run
// whenever the percentage grows; on all cores at once and then every 30 ms.
// What it throws ends the runs under way at their next step and leaves nmds
// once they have ended.
Tnmdsresult nmds(TarrayDD carr, std::int32_t M, std::int32_t dims, const TarrayDD& env, std::int32_t envn,
                 const TarrayDD& data, std::int32_t P, const std::function<void(int)>& progress = {},
                 bool parallel = true);

// The Euclidean distance of each row's scores (axes 1..dims) from the
// centroid of its group groups[i] in 1..G, [1..M]; 0 for a row of no group,
// and no deviation on an axis where the group's scores are equal within
// rounding of the largest |score| (rows at one place).
TarrayD nmdscentroiddistances(const Tnmdsresult& r, const TarrayI& groups, std::int32_t G);

}  // namespace vemra
