#include "nmds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

#include <numerics/descriptive.h>
#include <numerics/geometry.h>
#include <numerics/interrupt.h>
#include <numerics/parallel.h>
#include <numerics/principalcoordinates.h>
#include <numerics/records.h>
#include <numerics/runtimerandom.h>
#include <numerics/spsort.h>

namespace vemra {

namespace {

constexpr std::int32_t nmdsruncount = 11;
constexpr std::int32_t nmdsmaxsteps = 500;
// Steps without a new smallest move after which the step factor is halved.
constexpr std::int32_t nmdsstallsteps = 25;

// The distance of every pair of the configuration, by pair number.
void nmdspairdistances(const Tnmdsconfig& rval, std::vector<double>& d) {
  const auto M = static_cast<std::int64_t>(rval[0].size());
  std::int64_t p = 1;
  for (std::int64_t i = 0; i < M; ++i)
    for (std::int64_t j = i + 1; j < M; ++j, ++p) {
      double s = 0;
      for (const std::vector<double>& axis : rval) {
        const double e = axis[i] - axis[j];
        s += e * e;
      }
      d[p] = std::sqrt(s);
    }
}

// A pair's distance with its pair number and target rank interval.
struct Tnmdskeyed {
  double value;
  std::int64_t pair, lo, hi;
};

// The scratch of the ordering, kept from step to step.
struct Tnmdsorderbuffers {
  std::vector<double> rbdwk;
  std::vector<Tnmdskeyed> keyed, coarse;
  std::vector<std::int64_t> count;
};

// Insertion sort of b.keyed by value, fresh(e) giving each element its
// value as the sort reaches it; false when two values are equal (an equal
// value shows as the neighbour of the inserted one) or when more than
// budget shifts would be needed, b.keyed then left in some order.
template <class Tfresh>
bool nmdsinsertionsort(Tnmdsorderbuffers& b, std::int64_t budget, Tfresh fresh) {
  const auto P = static_cast<std::int64_t>(b.keyed.size());
  if (P > 0) fresh(b.keyed[0]);
  for (std::int64_t k = 1; k < P; ++k) {
    Tnmdskeyed e = b.keyed[k];
    fresh(e);
    std::int64_t m = k;
    for (; m > 0 && b.keyed[m - 1].value > e.value; --m) b.keyed[m] = b.keyed[m - 1];
    b.keyed[m] = e;
    if (m > 0 && b.keyed[m - 1].value == e.value) return false;
    budget -= k - m;
    if (budget < 0) return false;
  }
  return true;
}

// Counting sort of from[first..last) into to[first..last) by bucket(value)
// - base, bucket numbers base..base + count.size() - 2; the order within a
// bucket is kept.
template <class Tbucket>
void nmdscountingsort(const std::vector<Tnmdskeyed>& from, std::vector<Tnmdskeyed>& to, std::int64_t first,
                      std::int64_t last, std::vector<std::int64_t>& count, std::int64_t base, Tbucket bucket) {
  std::fill(count.begin(), count.end(), first);
  for (std::int64_t k = first; k < last; ++k) ++count[bucket(from[k].value) - base + 1];
  for (std::size_t c = 1; c < count.size(); ++c) count[c] += count[c - 1] - first;
  for (std::int64_t k = first; k < last; ++k) to[count[bucket(from[k].value) - base]++] = from[k];
}

// Sorts the pairs by ascending distance d into b.keyed; false when two
// distances are equal or the buckets are so full that insertion sort would
// be slow. The pairs go to P buckets by d / max d (a monotone map) and
// insertion sort finishes each bucket. So that every write lands near the
// one before, the buckets are filled in two rounds: first groups of 2^shift
// neighbouring buckets, then the buckets within each group.
bool nmdsbucketsort(const std::vector<double>& d, const Tnmdsranks& ranks, Tnmdsorderbuffers& b) {
  const auto P = static_cast<std::int64_t>(d.size()) - 1;
  double dmax = 0;
  for (std::int64_t p = 1; p <= P; ++p) dmax = std::max(dmax, d[p]);
  if (dmax == 0 || P < 2) return false;
  const double scale = static_cast<double>(P - 1) / dmax;
  const auto bucket = [&](double v) { return std::min<std::int64_t>(P - 1, static_cast<std::int64_t>(v * scale)); };
  std::int32_t shift = 0;
  while (((P - 1) >> shift) >= 1024) ++shift;
  b.keyed.resize(P);
  b.coarse.resize(P);
  for (std::int64_t p = 1; p <= P; ++p) b.keyed[p - 1] = {d[p], p, ranks.lo[p], ranks.hi[p]};
  b.count.resize(((P - 1) >> shift) + 2);
  nmdscountingsort(b.keyed, b.coarse, 0, P, b.count, 0, [&](double v) { return bucket(v) >> shift; });
  std::vector<std::int64_t> groupstart(b.count.begin(), b.count.end() - 1);
  groupstart.insert(groupstart.begin(), 0);
  b.count.resize((std::int64_t{1} << shift) + 1);
  for (std::size_t g = 0; g + 1 < groupstart.size(); ++g)
    nmdscountingsort(b.coarse, b.keyed, groupstart[g], groupstart[g + 1], b.count,
                     static_cast<std::int64_t>(g) << shift, bucket);
  return nmdsinsertionsort(b, 8 * P, [](Tnmdskeyed&) {});
}

// Sorts the pairs by ascending distance d starting from the order that
// b.keyed holds from the step before: once the points move a little, few
// pairs change places and insertion sort does it in one sweep. False when
// there is no earlier order, two distances are equal or too many pairs
// change places (found early when the order is much changed).
bool nmdsresort(const std::vector<double>& d, Tnmdsorderbuffers& b) {
  const auto P = static_cast<std::int64_t>(d.size()) - 1;
  if (static_cast<std::int64_t>(b.keyed.size()) != P) return false;
  return nmdsinsertionsort(b, 2 * P, [&](Tnmdskeyed& e) { e.value = d[e.pair]; });
}

// iperm[1..P] := the pairs by ascending distance d, as SPSORT orders them,
// and rf the rank discrepancies (nmdsfcal); returns the stress of that
// order (nmdsstress). When no two distances are equal the sorted order is
// unique, so the insertion or bucket sort gives SPSORT's order, and the
// stress is summed in the same pass; with ties, SPSORT itself.
double nmdsorder(const std::vector<double>& d, const Tnmdsranks& ranks, std::vector<std::int64_t>& iperm,
                 std::vector<double>& rf, Tnmdsorderbuffers& b, bool bucketsort) {
  const auto P = static_cast<std::int64_t>(d.size()) - 1;
  if (bucketsort && (nmdsresort(d, b) || nmdsbucketsort(d, ranks, b))) {
    double num = 0, den = 0;
    for (std::int64_t k = 1; k <= P; ++k) {
      const Tnmdskeyed& e = b.keyed[k - 1];
      iperm[k] = e.pair;
      rf[e.pair] = k < e.lo ? static_cast<double>(e.lo - k) : k > e.hi ? static_cast<double>(e.hi - k) : 0.0;
      const double gap = static_cast<double>(e.lo) - static_cast<double>(k);
      num += gap * gap;
      den += static_cast<double>(k) * static_cast<double>(k);
    }
    return std::sqrt(num / den);
  }
  b.rbdwk = d;
  std::int32_t ier = 0;
  spsort(b.rbdwk.data(), P, iperm.data(), 1, ier, 1);
  nmdsfcal(ranks, iperm, rf);
  return nmdsstress(ranks, iperm);
}

// Moves every point from the old configuration by
// -sum over q of rf(p, q) h (old[q] - old[p]) / d(p, q), pairs at distance 0
// left out; returns the sum of the squared moves. The pairs are visited in
// pair order, which adds the terms of every point in ascending q; the term
// of q in the pair is exactly the negated term of p, so each is formed once.
double nmdsmove(const Tnmdsconfig& old, Tnmdsconfig& rval, const std::vector<double>& rf,
                const std::vector<double>& d, double h) {
  const auto M = static_cast<std::int64_t>(old[0].size());
  const std::size_t dims = old.size();
  std::vector<std::vector<double>> sum(dims, std::vector<double>(M, 0.0));
  std::int64_t pair = 1;
  for (std::int64_t p = 0; p < M; ++p)
    for (std::int64_t q = p + 1; q < M; ++q, ++pair) {
      if (d[pair] == 0 || rf[pair] == 0) continue;  // a term of 0 leaves the sums as they are
      for (std::size_t a = 0; a < dims; ++a) {
        const double t = rf[pair] * h * (old[a][q] - old[a][p]) / d[pair];
        sum[a][p] += t;
        sum[a][q] -= t;
      }
    }
  double S = 0;
  for (std::int64_t p = 0; p < M; ++p)
    for (std::size_t a = 0; a < dims; ++a) {
      const double delta = -sum[a][p];
      rval[a][p] = old[a][p] + delta;
      S += delta * delta;
    }
  return S;
}

// Scores of the best run, rotated and signed.
void nmdsorient(Tnmdsresult& r) {
  if (r.dims == 2)
    pcarotate2d(r.vec1, r.vec2, r.M);
  else
    pcarotate3d(r.vec1, r.vec2, r.vec3, r.M);
  for (TarrayD* axis : {&r.vec1, &r.vec2, &r.vec3}) {
    if (axis->length() <= r.M) continue;
    if ((*axis)[1] > (*axis)[r.M])
      for (std::int32_t i = 1; i <= r.M; ++i) (*axis)[i] = -(*axis)[i];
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
    for (std::int32_t a = 0; a < r.dims; ++a) {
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

}  // namespace

Tnmdsranks nmdsprep(const TarrayDD& carr, std::int32_t M) {
  Tnmdsranks r;
  r.M = M;
  const std::int64_t P = static_cast<std::int64_t>(M) * (M - 1) / 2;
  std::vector<double> rbdwk(P + 1);
  std::int64_t p = 1;
  for (std::int32_t i = 0; i < M; ++i)
    for (std::int32_t j = i + 1; j < M; ++j) rbdwk[p++] = carr[i + 1][j + 1];
  std::vector<std::int64_t> iperm(P + 1);
  std::int32_t ier = 0;
  spsort(rbdwk.data(), P, iperm.data(), 2, ier, 1);
  r.lo.assign(P + 1, 0);
  r.hi.assign(P + 1, 0);
  for (std::int64_t first = 1; first <= P;) {
    std::int64_t last = first;
    while (last < P && rbdwk[last + 1] == rbdwk[first]) ++last;
    for (std::int64_t k = first; k <= last; ++k) {
      r.lo[iperm[k]] = first;
      r.hi[iperm[k]] = last;
    }
    first = last + 1;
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

void nmdsfcal(const Tnmdsranks& ranks, const std::vector<std::int64_t>& iperm, std::vector<double>& rf) {
  const std::int64_t P = ranks.pairs();
  for (std::int64_t k = 1; k <= P; ++k) {
    const std::int64_t pair = iperm[k];
    const std::int64_t lo = ranks.lo[pair], hi = ranks.hi[pair];
    rf[pair] = k < lo ? static_cast<double>(lo - k) : k > hi ? static_cast<double>(hi - k) : 0.0;
  }
}

Tnmdsconfig nmdspcostart(const TarrayDD& carr, std::int32_t M, std::int32_t dims) {
  TarrayDD A = centreddistances(carr, M, 2.0);
  TarrayD d;
  TarrayDD v;
  centredaxes(A, M, d, v, false);
  Tnmdsconfig rval(dims, std::vector<double>(M, 0.0));
  for (std::int32_t a = 0; a < dims && a < M; ++a) {
    const double root = d[a + 1] < 0 ? 0.0 : std::sqrt(d[a + 1]);
    for (std::int32_t k = 0; k < M; ++k) rval[a][k] = v[k + 1][a + 1] * root;
  }
  return rval;
}

Tnmdsconfig nmdsrandomstart(std::int32_t M, std::int32_t dims) {
  Tnmdsconfig rval(dims, std::vector<double>(M));
  for (std::vector<double>& axis : rval)
    for (double& v : axis) v = runtimerandom();
  return rval;
}

double nmdsstress(const Tnmdsranks& ranks, const std::vector<std::int64_t>& iperm) {
  double num = 0, den = 0;
  for (std::int64_t k = 1; k <= ranks.pairs(); ++k) {
    const double e = static_cast<double>(ranks.lo[iperm[k]]) - static_cast<double>(k);
    num += e * e;
    den += static_cast<double>(k) * static_cast<double>(k);
  }
  return std::sqrt(num / den);
}

Tnmdsrun nmdsrun(const Tnmdsranks& ranks, Tnmdsconfig start, bool bucketsort) {
  const std::int32_t M = ranks.M;
  const std::int64_t P = ranks.pairs();
  const float m3 = static_cast<float>(M) * static_cast<float>(M) * static_cast<float>(M);
  const double h = 1.0 / static_cast<double>(m3);
  Tnmdsrun run;
  run.rval = std::move(start);
  run.iperm.assign(P + 1, 0);
  std::vector<double> d(P + 1), rf(P + 1);
  Tnmdsorderbuffers buffers;
  Tnmdsconfig old;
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
    if (!nmdsrenorm(run.rval)) run.coincide = true;
    old = run.rval;
    nmdspairdistances(run.rval, d);
    run.stress = nmdsorder(d, ranks, run.iperm, rf, buffers, bucketsort);
    const double S = nmdsmove(old, run.rval, rf, d, h * shrink);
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
  return run;
}

Tnmdsresult nmds(const TarrayDD& carr, std::int32_t M, std::int32_t dims, const TarrayDD& env, std::int32_t envn,
                 const TarrayDD& data, std::int32_t P, const std::function<void(int)>& progress, bool parallel) {
  Tnmdsresult r;
  r.M = M;
  r.dims = dims;
  r.envn = envn;
  r.P = P;
  r.carr = carr;
  const Tnmdsranks ranks = nmdsprep(carr, M);
  // The random starts are drawn here in run order; the first run's start
  // from principal coordinates draws nothing, so it is computed within that
  // run, alongside the others.
  std::vector<Tnmdsconfig> starts(nmdsruncount);
  for (std::int32_t k = 1; k < nmdsruncount; ++k) starts[k] = nmdsrandomstart(M, dims);

  std::vector<Tnmdsrun> runs(nmdsruncount);
  // A run that cannot get its memory fails the whole computation, reported
  // on the calling thread once all runs have ended.
  std::atomic<bool> outofmemory{false};
  const auto work = [&](std::int64_t k) {
    try {
      if (k == 0) starts[0] = nmdspcostart(carr, M, dims);
      runs[k] = nmdsrun(ranks, std::move(starts[k]));
    } catch (const std::bad_alloc&) {
      outofmemory = true;
    }
  };
  if (parallel) {
    parallelforreporting(0, nmdsruncount - 1, work, [&progress](std::int64_t done) {
      if (progress) progress(static_cast<int>(done * 100 / nmdsruncount));
    });
  } else {
    for (std::int32_t k = 0; k < nmdsruncount; ++k) {
      if (progress) progress(k * 100 / nmdsruncount);
      work(k);
    }
  }

  if (outofmemory) throw std::bad_alloc();

  const Tnmdsrun* best = nullptr;
  for (std::int32_t k = 0; k < nmdsruncount; ++k) {
    r.coincide = r.coincide || runs[k].coincide;
    if (r.beststress > runs[k].stress) {
      r.beststress = runs[k].stress;
      r.bestrun = k + 1;
      best = &runs[k];
    }
  }
  TarrayD* const axes[3] = {&r.vec1, &r.vec2, &r.vec3};
  for (std::int32_t a = 0; a < dims; ++a) {
    axes[a]->setlength(M + 1);
    for (std::int32_t i = 0; i < M && best; ++i) (*axes[a])[i + 1] = best->rval[a][i];
  }
  const std::int64_t pairs = ranks.pairs();
  r.shepvec1.setlength(pairs + 1);
  r.shepvec2.setlength(pairs + 1);
  for (std::int64_t k = 1; k <= pairs && best; ++k) {
    r.shepvec1[k] = static_cast<double>(ranks.lo[best->iperm[k]]);
    r.shepvec2[k] = static_cast<double>(k);
  }
  nmdsorient(r);
  nmdsaxisr2(r);
  nmdsenvironment(r, env);
  nmdscolumnscores(r, data);
  return r;
}

}  // namespace vemra
