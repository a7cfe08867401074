#include "nmds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <new>

#include <numerics/descriptive.h>
#include <numerics/eigen.h>
#include <numerics/geometry.h>
#include <numerics/interrupt.h>
#include <numerics/numfailures.h>
#include <numerics/parallel.h>
#include <numerics/principalcoordinates.h>
#include <numerics/records.h>
#include <numerics/roundingzero.h>
#include <numerics/runtimerandom.h>
#include <numerics/series.h>
#include <numerics/spsort.h>

namespace vemra {

namespace {

constexpr std::int32_t nmdsruncount = 11;
constexpr std::int32_t nmdsmaxsteps = 500;
// Steps without a new smallest move after which the step factor is halved.
constexpr std::int32_t nmdsstallsteps = 25;
// How many places ahead the passes over the pairs in rank order ask for the
// data of the pair they will come to: those reads jump about memory, and
// asking early lets them overlap.
constexpr std::int64_t nmdslookahead = 16;

// What one run works in, sized once for all its steps.
struct Tnmdswork {
  std::vector<double> d;            // [1..P] the configuration's distance of each pair, by pair number
  std::vector<std::int32_t> order;  // [1..P] the pairs by ascending distance
  // [1..P] the rank discrepancy of each pair; while the pairs are sorted,
  // before the discrepancies are formed, [0..P - 1] holds the first round of
  // the bucket sort.
  std::vector<std::int32_t> rf;
  std::vector<std::int64_t> count, groupstart;  // of the bucket sort
  std::vector<std::vector<double>> sum;         // the moves of a step, dims x M
  Tnmdsconfig old;
  bool ordered = false;  // order holds the order of the step before

  Tnmdswork(std::int64_t P, std::size_t dims, std::int64_t M)
      : d(P + 1), order(P + 1), rf(P + 1), sum(dims, std::vector<double>(M)) {}

  std::int64_t bytes() const {
    std::int64_t b = static_cast<std::int64_t>(d.capacity() * sizeof(double) +
                                               (order.capacity() + rf.capacity()) * sizeof(std::int32_t) +
                                               (count.capacity() + groupstart.capacity()) * sizeof(std::int64_t));
    for (const std::vector<double>& axis : sum) b += static_cast<std::int64_t>(axis.capacity() * sizeof(double));
    for (const std::vector<double>& axis : old) b += static_cast<std::int64_t>(axis.capacity() * sizeof(double));
    return b;
  }
};

// The distance of every pair of the configuration, by pair number.
void nmdspairdistances(const Tnmdsconfig& rval, std::vector<double>& d) {
  const auto M = static_cast<std::int64_t>(rval[0].size());
  double* out = d.data() + 1;
  for (std::int64_t i = 0; i < M; ++i)
    for (std::int64_t j = i + 1; j < M; ++j) {
      double s = 0;
      for (const std::vector<double>& axis : rval) {
        const double e = axis[i] - axis[j];
        s += e * e;
      }
      *out++ = std::sqrt(s);
    }
}

// Insertion sort of the pairs order[first..last] by their distances d;
// false when two distances are equal (an equal one shows as the neighbour of
// the inserted one) or when the shifts needed use up the budget, order then
// left in some order.
bool nmdsinsertionsort(const std::vector<double>& d, std::vector<std::int32_t>& order, std::int64_t first,
                       std::int64_t last, std::int64_t& budget) {
  if (first >= last) return true;
  const double* dist = d.data();
  std::int32_t* o = order.data();
  double top = dist[o[first]];  // the largest distance of the part sorted so far
  for (std::int64_t k = first + 1; k <= last; ++k) {
    if (k + nmdslookahead <= last) __builtin_prefetch(dist + o[k + nmdslookahead]);
    const std::int32_t pair = o[k];
    const double v = dist[pair];
    if (v > top) {
      top = v;
      continue;
    }
    if (v == top) return false;
    std::int64_t m = k - 1;  // o[m], of distance top, moves up first
    double below = 0;
    do {
      o[m + 1] = o[m];
      --m;
    } while (m >= first && (below = dist[o[m]]) > v);
    o[m + 1] = pair;
    if (m >= first && below == v) return false;
    budget -= k - (m + 1);
    if (budget < 0) return false;
  }
  return true;
}

// Sorts the pairs by ascending distance into order; false when two distances
// are equal or the buckets are so full that insertion sort would be slow.
// The pairs go to P buckets by d / max d (a monotone map: equal distances
// share a bucket, and every distance of a bucket is below those of the next)
// and insertion sort finishes each bucket. So that every write lands near
// the one before, the buckets are filled in two rounds: first groups of
// 2^shift neighbouring buckets (into the scratch in rf), then the buckets
// within each group, whose pairs are sorted while their distances are at
// hand.
bool nmdsbucketsort(Tnmdswork& w) {
  const std::vector<double>& d = w.d;
  const auto P = static_cast<std::int64_t>(d.size()) - 1;
  double dmax = 0;
  for (std::int64_t p = 1; p <= P; ++p) dmax = std::max(dmax, d[p]);
  if (dmax == 0 || P < 2) return false;
  const double scale = static_cast<double>(P - 1) / dmax;
  const auto bucket = [&](std::int32_t pair) {
    return std::min<std::int64_t>(P - 1, static_cast<std::int64_t>(d[pair] * scale));
  };
  std::int32_t shift = 0;
  while (((P - 1) >> shift) >= 1024) ++shift;
  const std::int64_t groups = ((P - 1) >> shift) + 1;
  std::int32_t* coarse = w.rf.data();
  std::vector<std::int64_t>& start = w.groupstart;
  start.assign(groups + 1, 0);
  for (std::int64_t p = 1; p <= P; ++p) ++start[(bucket(static_cast<std::int32_t>(p)) >> shift) + 1];
  for (std::int64_t g = 1; g <= groups; ++g) start[g] += start[g - 1];
  w.count.assign(start.begin(), start.end() - 1);
  for (std::int64_t p = 1; p <= P; ++p)
    coarse[w.count[bucket(static_cast<std::int32_t>(p)) >> shift]++] = static_cast<std::int32_t>(p);

  // Within a group: place [first, last) of coarse at order[first + 1..last].
  const std::int64_t width = std::int64_t{1} << shift;
  std::int64_t budget = 8 * P;
  for (std::int64_t g = 0; g < groups; ++g) {
    const std::int64_t first = start[g], last = start[g + 1], base = g << shift;
    w.count.assign(width + 1, first + 1);
    for (std::int64_t k = first; k < last; ++k) {
      if (k + nmdslookahead < last) __builtin_prefetch(d.data() + coarse[k + nmdslookahead]);
      ++w.count[bucket(coarse[k]) - base + 1];
    }
    for (std::int64_t c = 1; c <= width; ++c) w.count[c] += w.count[c - 1] - (first + 1);
    for (std::int64_t k = first; k < last; ++k) w.order[w.count[bucket(coarse[k]) - base]++] = coarse[k];
    if (!nmdsinsertionsort(d, w.order, first + 1, last, budget)) return false;
  }
  return true;
}

// The stress of the order, sqrt(sum (T_k - k)^2 / sum k^2) with T_k the low
// end of the target interval of the pair of rank k, summed in rank order;
// with rf also the rank discrepancy of every pair (nmdsfcal).
template <bool withrf>
double nmdsorderpass(const Tnmdsranks& ranks, const std::int32_t* order, std::int32_t* rf) {
  const std::int64_t P = ranks.pairs();
  const Tnmdsinterval* interval = ranks.intervals.data();
  double num = 0, den = 0;
  for (std::int64_t k = 1; k <= P; ++k) {
    if (k + nmdslookahead <= P) {
      __builtin_prefetch(interval + order[k + nmdslookahead]);
      if constexpr (withrf) __builtin_prefetch(rf + order[k + nmdslookahead], 1);
    }
    const std::int32_t pair = order[k];
    const std::int64_t lo = interval[pair].lo, hi = interval[pair].hi;
    if constexpr (withrf) rf[pair] = static_cast<std::int32_t>(k < lo ? lo - k : k > hi ? hi - k : 0);
    const double gap = static_cast<double>(lo) - static_cast<double>(k);
    num += gap * gap;
    den += static_cast<double>(k) * static_cast<double>(k);
  }
  return std::sqrt(num / den);
}

// order := the pairs by ascending distance, as SPSORT orders them, and rf
// the rank discrepancies; returns the stress of that order. When no two
// distances are equal the sorted order is unique, so the insertion sort from
// the step before's order or the bucket sort gives SPSORT's order; with
// ties, SPSORT itself.
double nmdsorder(const Tnmdsranks& ranks, Tnmdswork& w, bool bucketsort) {
  const std::int64_t P = ranks.pairs();
  std::int64_t budget = 2 * P;
  const bool sorted =
      bucketsort && ((w.ordered && nmdsinsertionsort(w.d, w.order, 1, P, budget)) || nmdsbucketsort(w));
  if (!sorted) {
    std::int32_t ier = 0;
    spsort(w.d.data(), P, w.order.data(), 1, ier, 1);
  }
  w.ordered = true;
  return nmdsorderpass<true>(ranks, w.order.data(), w.rf.data());
}

// Moves every point from the old configuration by
// -sum over q of rf(p, q) h (old[q] - old[p]) / d(p, q), pairs at distance 0
// left out; returns the sum of the squared moves. The pairs are visited in
// pair order, which adds the terms of every point in ascending q; the term
// of q in the pair is exactly the negated term of p, so each is formed once.
double nmdsmove(Tnmdsconfig& rval, Tnmdswork& w, double h) {
  const Tnmdsconfig& old = w.old;
  const auto M = static_cast<std::int64_t>(old[0].size());
  const std::size_t dims = old.size();
  for (std::vector<double>& axis : w.sum) std::fill(axis.begin(), axis.end(), 0.0);
  const double* d = w.d.data();
  const std::int32_t* rf = w.rf.data();
  std::int64_t pair = 1;
  for (std::int64_t p = 0; p < M; ++p)
    for (std::int64_t q = p + 1; q < M; ++q, ++pair) {
      if (d[pair] == 0 || rf[pair] == 0) continue;  // a term of 0 leaves the sums as they are
      const double rh = static_cast<double>(rf[pair]) * h;
      for (std::size_t a = 0; a < dims; ++a) {
        const double t = rh * (old[a][q] - old[a][p]) / d[pair];
        w.sum[a][p] += t;
        w.sum[a][q] -= t;
      }
    }
  double S = 0;
  for (std::int64_t p = 0; p < M; ++p)
    for (std::size_t a = 0; a < dims; ++a) {
      const double delta = -w.sum[a][p];
      rval[a][p] = old[a][p] + delta;
      S += delta * delta;
    }
  return S;
}

// The best run so far: the lowest stress, the earlier run on equal stress,
// as when the runs are taken one after the other and only a strictly
// smaller stress replaces the best. The others let their order go as they
// end.
class Tnmdsbest {
 public:
  void offer(std::int32_t index, Tnmdsrun&& run) {
    const std::lock_guard hold(lock_);
    if (index_ >= 0 && !(run.stress < run_.stress || (run.stress == run_.stress && index < index_))) return;
    run_ = std::move(run);
    index_ = index;
  }
  std::int32_t index() const { return index_; }
  const Tnmdsrun& run() const { return run_; }

 private:
  std::mutex lock_;
  std::int32_t index_ = -1;
  Tnmdsrun run_;
};

// The result's score vectors, axes 1..dims.
std::vector<const TarrayD*> nmdsaxes(const Tnmdsresult& r) {
  std::vector<const TarrayD*> axes{&r.vec1, &r.vec2, &r.vec3};
  axes.resize(static_cast<std::size_t>(r.dims));
  return axes;
}

// The largest |score| of the result over its axes.
double nmdsmagnitude(const Tnmdsresult& r) {
  double largest = 0;
  for (const TarrayD* axis : nmdsaxes(r)) largest = std::max(largest, largestpresent(*axis, r.M));
  return largest;
}

// Scores of the best run, rotated and signed; rotations that did not
// converge are a warning. A score within rounding of 0 relative to the
// configuration's largest |score| (withoutresidue) is 0: a point at the
// centre, which the centring of the configuration leaves at its rounding.
void nmdsorient(Tnmdsresult& r) {
  const bool converged =
      r.dims == 2 ? pcarotate2d(r.vec1, r.vec2, r.M) : pcarotate3d(r.vec1, r.vec2, r.vec3, r.M);
  if (!converged) r.warnings << jacobifailuretext();
  const double magnitude = nmdsmagnitude(r);
  for (TarrayD* axis : {&r.vec1, &r.vec2, &r.vec3}) {
    if (axis->length() <= r.M) continue;
    const double sign = (*axis)[1] > (*axis)[r.M] ? -1.0 : 1.0;
    for (std::int32_t i = 1; i <= r.M; ++i) {
      const double score = withoutresidue((*axis)[i], magnitude);
      (*axis)[i] = score == 0.0 ? 0.0 : sign * score;
    }
  }
}

double nmdscorrelation(const TarrayD& x, const TarrayD& y, std::int64_t n) {
  return veccovariance(x, y, static_cast<std::int32_t>(n)) / (vecstdev(x) * vecstdev(y));
}

// R² of each axis: the input distances against the pairs' absolute
// differences on the axis, pairs (i, j), j < i, i outer; missingvalue where
// the correlation is undefined (a single pair, or a side without spread).
void nmdsaxisr2(Tnmdsresult& r) {
  const std::int64_t n = static_cast<std::int64_t>(r.M) * (r.M - 1) / 2;
  TarrayD dist(n + 1), diff(n + 1);
  std::int64_t k = 0;
  for (std::int32_t i = 1; i <= r.M; ++i)
    for (std::int32_t j = 1; j < i; ++j) dist[++k] = r.carr[i][j];
  double* const out[3] = {&r.ax1r2, &r.ax2r2, &r.ax3r2};
  const TarrayD* const axes[3] = {&r.vec1, &r.vec2, &r.vec3};
  for (std::int32_t a = 0; a < r.dims; ++a) {
    const TarrayD& v = *axes[a];
    k = 0;
    for (std::int32_t i = 1; i <= r.M; ++i)
      for (std::int32_t j = 1; j < i; ++j) diff[++k] = std::fabs(v[i] - v[j]);
    double c = nmdscorrelation(dist, diff, n);
    if (c > 1) c = 1;
    if (c < 0) c = 0;
    *out[a] = std::isnan(c) ? missingvalue : c * c;
  }
}

void nmdsenvironment(Tnmdsresult& r, const TarrayDD& env) {
  TarrayD* const out[3] = {&r.envcorr1, &r.envcorr2, &r.envcorr3};
  const TarrayD* const axes[3] = {&r.vec1, &r.vec2, &r.vec3};
  for (std::int32_t a = 0; a < r.dims; ++a) out[a]->setlength(r.envn + 1);
  TarrayD column(r.M + 1);
  for (std::int32_t e = 1; e <= r.envn; ++e) {
    for (std::int32_t i = 1; i <= r.M; ++i) column[i] = env[i][e];
    // A column or an axis without spread (its values equal within rounding)
    // has no association with the other: 0, not 0 / 0 or rounding.
    const bool flat = equalwithinrounding(column, r.M);
    for (std::int32_t a = 0; a < r.dims; ++a) {
      if (flat || equalwithinrounding(*axes[a], r.M)) {
        (*out[a])[e] = 0.0;
        continue;
      }
      double c = nmdscorrelation(*axes[a], column, r.M);
      if (c > 1) c = 1;
      if (c < -1) c = -1;
      (*out[a])[e] = c;
    }
  }
}

void nmdscolumnscores(Tnmdsresult& r, const TarrayDD& data) {
  r.colscores = TarrayDD(r.P + 1, r.dims + 1);
  const TarrayD* const axes[3] = {&r.vec1, &r.vec2, &r.vec3};
  for (std::int32_t j = 1; j <= r.P; ++j) {
    double W = 0;
    for (std::int32_t i = 1; i <= r.M; ++i)
      if (!ismissing(data[i][j])) W += data[i][j];
    for (std::int32_t a = 0; a < r.dims; ++a) {
      if (W == 0) continue;
      double s = 0;
      for (std::int32_t i = 1; i <= r.M; ++i)
        if (!ismissing(data[i][j])) s += (*axes[a])[i] * data[i][j] / W;
      r.colscores[j][a + 1] = s;
    }
  }
}

// The eleven runs: the best of them into the result's scores (not yet
// rotated) and Shepard plot, and whether some run met coinciding points.
void nmdsruns(const TarrayDD& carr, Tnmdsresult& r, const std::function<void(int)>& progress, bool parallel) {
  const std::int32_t M = r.M, dims = r.dims;
  const Tnmdsranks ranks = nmdsprep(carr, M);
  // The random starts are drawn here in run order; the first run's start
  // from principal coordinates draws nothing, so it is computed within that
  // run, alongside the others.
  std::vector<Tnmdsconfig> starts(nmdsruncount);
  for (std::int32_t k = 1; k < nmdsruncount; ++k) starts[k] = nmdsrandomstart(M, dims);

  // The steps each run has taken, nmdsmaxsteps once it has ended.
  std::vector<std::atomic<std::int32_t>> steps(nmdsruncount);
  const auto percent = [&steps] {
    std::int64_t taken = 0;
    for (const std::atomic<std::int32_t>& s : steps) taken += s;
    return static_cast<int>(taken * 100 / (nmdsruncount * nmdsmaxsteps));
  };
  int reported = -1;
  const auto reportgrowth = [&] {
    const int now = percent();
    if (progress && now > reported) progress(reported = now);
  };

  Tnmdsbest best;
  std::vector<char> coincide(nmdsruncount, 0);
  // A run that cannot get its memory fails the whole computation, reported
  // on the calling thread once all runs have ended.
  std::atomic<bool> outofmemory{false};
  const auto work = [&](std::int64_t k) {
    try {
      if (k == 0) {
        Tnmdsstart start = nmdspcostart(carr, M, dims);
        starts[0] = std::move(start.config);
        r.warnings << start.warnings;
      }
      Tnmdsrun run = nmdsrun(ranks, std::move(starts[k]), true, [&](std::int32_t step) {
        steps[k] = step - 1;
        if (!parallel) reportgrowth();
      });
      steps[k] = nmdsmaxsteps;
      coincide[k] = run.coincide;
      best.offer(static_cast<std::int32_t>(k), std::move(run));
    } catch (const std::bad_alloc&) {
      outofmemory = true;
    }
  };
  if (parallel) {
    parallelforreporting(0, nmdsruncount - 1, work, [&](std::int64_t) {
      if (progress) progress(percent());
    });
  } else {
    for (std::int32_t k = 0; k < nmdsruncount; ++k) {
      reportgrowth();
      work(k);
    }
  }
  if (outofmemory) throw std::bad_alloc();

  if (std::find(coincide.begin(), coincide.end(), 1) != coincide.end()) r.warnings << nmdscoincidetext();
  const Tnmdsrun& run = best.run();
  r.beststress = run.stress;
  r.bestrun = best.index() + 1;
  TarrayD* const axes[3] = {&r.vec1, &r.vec2, &r.vec3};
  for (std::int32_t a = 0; a < dims; ++a) {
    axes[a]->setlength(M + 1);
    for (std::int32_t i = 0; i < M; ++i) (*axes[a])[i + 1] = run.rval[a][i];
  }
  const std::int64_t pairs = ranks.pairs();
  r.shepvec1.setlength(pairs + 1);
  r.shepvec2.setlength(pairs + 1);
  for (std::int64_t k = 1; k <= pairs; ++k) {
    r.shepvec1[k] = static_cast<double>(ranks.intervals[run.iperm[k]].lo);
    r.shepvec2[k] = static_cast<double>(k);
  }
}

}  // namespace

Tnmdsranks nmdsprep(const TarrayDD& carr, std::int32_t M) {
  // Pair numbers and ranks are held in 32 bits. Beyond 65536 points the
  // distance matrix alone would take more than 32 GB.
  if (M > 65536) throw std::bad_alloc();
  Tnmdsranks r;
  r.M = M;
  const std::int64_t P = static_cast<std::int64_t>(M) * (M - 1) / 2;
  std::vector<std::int32_t> iperm(P + 1);
  {
    std::vector<double> rbdwk(P + 1);
    std::int64_t p = 1;
    for (std::int32_t i = 0; i < M; ++i)
      for (std::int32_t j = i + 1; j < M; ++j) rbdwk[p++] = carr[i + 1][j + 1];
    std::int32_t ier = 0;
    spsort(rbdwk.data(), P, iperm.data(), 2, ier, 1);
    r.intervals.assign(P + 1, Tnmdsinterval());
    for (std::int64_t first = 1; first <= P;) {
      std::int64_t last = first;
      while (last < P && rbdwk[last + 1] == rbdwk[first]) ++last;
      for (std::int64_t k = first; k <= last; ++k)
        r.intervals[iperm[k]] = {static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)};
      first = last + 1;
    }
  }
  return r;
}

bool nmdsidentical(const TarrayDD& carr, std::int32_t M) {
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j)
      if (carr[i][j] != 0) return false;
  return true;
}

bool nmdsrenorm(Tnmdsconfig& rval) {
  double L = 0;
  for (std::vector<double>& axis : rval) {
    double mean = 0;
    for (double v : axis) mean += v;
    mean /= static_cast<double>(axis.size());
    for (double& v : axis) v -= mean;
  }
  for (const std::vector<double>& axis : rval)
    for (double v : axis) L += v * v;
  L = std::sqrt(L);
  if (L == 0) return false;
  for (std::vector<double>& axis : rval)
    for (double& v : axis) v /= L;
  return true;
}

void nmdsfcal(const Tnmdsranks& ranks, const std::vector<std::int32_t>& iperm, std::vector<std::int32_t>& rf) {
  nmdsorderpass<true>(ranks, iperm.data(), rf.data());
}

Tnmdsstart nmdspcostart(const TarrayDD& carr, std::int32_t M, std::int32_t dims) {
  // In the distances' power-of-two unit (exact), where the squares of
  // distances near 1E-298 do not underflow nor those near 1E160 overflow; a
  // run normalises its start, so the unit changes nothing else.
  TarrayDD scaled = carr;
  scalepresent(scaled, M, M, unitscalefor(largestpresent(carr, M, M)));
  TarrayDD A = centreddistances(scaled, M, 2.0);
  TarrayD d;
  TarrayDD v;
  const Tcentredaxes ended = centredaxes(A, M, d, v);
  Tnmdsstart start;
  if (ended == Tcentredaxes::degenerate) start.warnings << degeneratefailuretext();
  if (ended == Tcentredaxes::notconverged) start.warnings << jacobifailuretext();
  // Eigenvalues and coordinates that are 0 in exact arithmetic (the second
  // axis of points on a line) leave rounding residues, whose roots would
  // start the points off that line by 1E-8 of its length.
  clearvalueresidues(d, M);
  clearvectorresidues(v, M, M);
  Tnmdsconfig& rval = start.config;
  rval.assign(dims, std::vector<double>(M, 0.0));
  for (std::int32_t a = 0; a < dims && a < M; ++a) {
    const double root = d[a + 1] < 0 ? 0.0 : std::sqrt(d[a + 1]);
    for (std::int32_t k = 0; k < M; ++k) rval[a][k] = v[k + 1][a + 1] * root;
  }
  return start;
}

Tnmdsconfig nmdsrandomstart(std::int32_t M, std::int32_t dims) {
  Tnmdsconfig rval(dims, std::vector<double>(M));
  for (std::vector<double>& axis : rval)
    for (double& v : axis) v = runtimerandom();
  return rval;
}

double nmdsstress(const Tnmdsranks& ranks, const std::vector<std::int32_t>& iperm) {
  return nmdsorderpass<false>(ranks, iperm.data(), nullptr);
}

Tnmdsrun nmdsrun(const Tnmdsranks& ranks, Tnmdsconfig start, bool bucketsort,
                 const std::function<void(std::int32_t)>& onstep) {
  const std::int32_t M = ranks.M;
  const float m3 = static_cast<float>(M) * static_cast<float>(M) * static_cast<float>(M);
  const double h = 1.0 / static_cast<double>(m3);
  Tnmdsrun run;
  run.rval = std::move(start);
  Tnmdswork w(ranks.pairs(), run.rval.size(), M);
  // The step of factor h overshoots on many data sets: the points then swing
  // about a configuration (or drift in a cycle of high stress) and neither
  // the moves nor the stress get smaller. When for nmdsstallsteps steps no
  // step has made a smaller move or a lower stress than the smallest so far,
  // the step factor is halved. The stopping rule is read in the units of the
  // full step: a move at factor h / f counts f times, so halving alone never
  // ends a run.
  double shrink = 1, smallest = HUGE_VAL, lowest = HUGE_VAL;
  std::int32_t stalled = 0;
  for (run.steps = 1; run.steps <= nmdsmaxsteps; ++run.steps) {
    checkinterrupt();
    if (onstep) onstep(run.steps);
    if (!nmdsrenorm(run.rval)) run.coincide = true;
    w.old = run.rval;
    nmdspairdistances(run.rval, w.d);
    run.stress = nmdsorder(ranks, w, bucketsort);
    const double S = nmdsmove(run.rval, w, h * shrink);
    if (std::sqrt(S) / shrink / M < 5e-5) break;
    if (S < smallest || run.stress < lowest) {
      smallest = std::min(smallest, S);
      lowest = std::min(lowest, run.stress);
      stalled = 0;
    } else if (++stalled == nmdsstallsteps) {
      shrink /= 2;
      smallest = lowest = HUGE_VAL;
      stalled = 0;
    }
  }
  if (run.steps > nmdsmaxsteps) run.steps = nmdsmaxsteps;
  run.workbytes = w.bytes();
  run.iperm = std::move(w.order);
  return run;
}

TarrayD nmdscentroiddistances(const Tnmdsresult& r, const TarrayI& groups, std::int32_t G) {
  const std::vector<const TarrayD*> axes = nmdsaxes(r);
  const double magnitude = nmdsmagnitude(r);
  std::vector<std::int32_t> size(G + 1, 0);
  std::vector<std::vector<double>> centroid(G + 1, std::vector<double>(r.dims, 0.0));
  std::vector<std::vector<Troundingspread>> spread(G + 1, std::vector<Troundingspread>(r.dims));
  const auto group = [&](std::int32_t i) { return groups[i] >= 1 && groups[i] <= G ? groups[i] : 0; };
  for (std::int32_t i = 1; i <= r.M; ++i) {
    if (const std::int32_t k = group(i)) {
      ++size[k];
      for (std::int32_t a = 0; a < r.dims; ++a) {
        centroid[k][a] += (*axes[a])[i];
        spread[k][a].add((*axes[a])[i], magnitude);
      }
    }
  }
  for (std::int32_t k = 1; k <= G; ++k)
    for (std::int32_t a = 0; a < r.dims && size[k] > 0; ++a) centroid[k][a] /= size[k];
  TarrayD out(r.M + 1);
  for (std::int32_t i = 1; i <= r.M; ++i) {
    const std::int32_t k = group(i);
    double ss = 0;
    // A group whose scores on an axis are equal within rounding of the
    // configuration's magnitude lies at one place on it: no deviation.
    for (std::int32_t a = 0; a < r.dims && k; ++a) {
      const double e = spread[k][a].none() ? 0.0 : (*axes[a])[i] - centroid[k][a];
      ss += e * e;
    }
    out[i] = std::sqrt(ss);
  }
  return out;
}

Tnmdsresult nmds(TarrayDD carr, std::int32_t M, std::int32_t dims, const TarrayDD& env, std::int32_t envn,
                 const TarrayDD& data, std::int32_t P, const std::function<void(int)>& progress, bool parallel) {
  Tnmdsresult r;
  r.M = M;
  r.dims = dims;
  r.envn = envn;
  r.P = P;
  nmdsruns(carr, r, progress, parallel);
  r.carr = std::move(carr);
  nmdsorient(r);
  nmdsaxisr2(r);
  nmdsenvironment(r, env);
  nmdscolumnscores(r, data);
  return r;
}

}  // namespace vemra
