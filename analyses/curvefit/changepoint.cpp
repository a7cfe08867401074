/*
 * Samples piecewise-constant levels for standardised columns and averages the states visited. A
 * partition is a sorted list 0, the k change points, M, in rows counted from 0; segment j covers
 * rows part[j] to part[j + 1] - 1. changepoint keeps the accepted partition in current, builds
 * each proposal in scratch, has Tsampler draw levels for it and swaps the two on acceptance.
 * uniquepoints restores the sorted form after a point is added or removed. The input must have no
 * missing values, which is what interimpute provides for columns with at least one value.
 */
#include "changepoint.h"

#include <algorithm>
#include <cmath>

#include <numerics/descriptive.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>
#include <numerics/series.h>

namespace vemra {

namespace {

// Compared for exact equality, both as the mark of a missing cell and as lqxz's answer when no
// column gave a term.
constexpr double changepointmissing = 2147483647.0;

// The sampler's state over the standardised data d (column c at c M + r).
class Tsampler {
 public:
  Tsampler(std::vector<double> data, std::int32_t rows, std::int32_t columns)
      : d(std::move(data)), M(rows), N(columns), m(d.size(), 0.0), s(N, 1.0), colrange(N) {
    for (std::int32_t c = 0; c < N; ++c) {
      double lo = d[static_cast<std::size_t>(c) * M], hi = lo;
      for (std::int32_t r = 0; r < M; ++r) {
        lo = std::min(lo, at(c, r));
        hi = std::max(hi, at(c, r));
      }
      colrange[c] = hi - lo;
    }
  }

  // The constructor relies on this order of declaration: m takes its size from d after the move,
  // and s and colrange take theirs from N.
  const std::vector<double> d;
  const std::int32_t M, N;
  std::vector<double> m;  // the levels of the last proposal
  std::vector<double> s;  // the noise scales

  double at(std::int32_t c, std::int32_t r) const { return d[static_cast<std::size_t>(c) * M + r]; }

  // L = -1/2 sum ((d - m)/s_c)^2.
  double loglikelihood(const std::vector<double>& scales) const {
    // The scales are a parameter so that trial scales can be scored without being stored in s.
    double L = 0;
    for (std::int32_t c = 0; c < N; ++c) {
      const double* dc = &d[static_cast<std::size_t>(c) * M];
      const double* mc = &m[static_cast<std::size_t>(c) * M];
      const double sc = scales[c];
      double sum = 0;
      for (std::int32_t r = 0; r < M; ++r) {
        const double e = (dc[r] - mc[r]) / sc;
        sum += e * e;
      }
      L += sum;
    }
    return -0.5 * L;
  }

  // New levels for the np + 1 segments of the partition: per column and
  // segment, the segment's mean plus a normal deviate times its standard error.
  void updatemodel(const std::vector<std::int32_t>& part, std::int32_t np) {
    for (std::int32_t c = 0; c < N; ++c)
      for (std::int32_t j = 0; j <= np; ++j) {
        const std::int32_t first = part[j], n = part[j + 1] - part[j];
        double mu = 0, sigma = 0;
        // A segment of one row gets a NaN sigma, hence a NaN level and a NaN log likelihood. The
        // test u < exp(...) is then false, so a proposal with a one-row segment is never accepted.
        segmentmeanstd(&d[static_cast<std::size_t>(c) * M + first], n, mu, sigma);
        const double level = mu + randomnormal() * sigma / std::sqrt(static_cast<double>(n));
        double* mc = &m[static_cast<std::size_t>(c) * M + first];
        for (std::int32_t r = 0; r < n; ++r) mc[r] = level;
      }
  }

  // The proposal density term of segment pick of the partition.
  double lqxz(const std::vector<std::int32_t>& part, std::int32_t pick) const {
    double sum = 0;
    bool any = false;
    const std::int32_t first = part[pick], n = part[pick + 1] - part[pick];
    for (std::int32_t c = 0; c < N; ++c) {
      double mu = 0, sigma = 0;
      segmentmeanstd(&d[static_cast<std::size_t>(c) * M + first], n, mu, sigma);
      const double z = (at(c, first) - mu) / (sigma + 1e-15);
      // The log of the normal density at the segment's first value plus the log of the column's
      // range. The 1e-15 keeps both logs finite: for a column standardised to 0 they cancel and
      // leave -log(sqrt(2 pi)), about -0.919.
      const double term =
          -std::log((sigma + 1e-15) * std::sqrt(6.283185307)) - z * z / 2 + std::log(colrange[c] + 1e-15);
      if (term == changepointmissing) continue;
      sum += term;
      any = true;
    }
    return any ? sum : changepointmissing;
  }

  // The segment means of the partition at every row, per column.
  void segmentmeans(const std::vector<std::int32_t>& part, std::int32_t k, std::vector<double>& means) const {
    for (std::int32_t c = 0; c < N; ++c)
      for (std::int32_t j = 0; j <= k; ++j) {
        const std::int32_t first = part[j], n = part[j + 1] - part[j];
        const double* dc = &d[static_cast<std::size_t>(c) * M + first];
        double sum = 0;
        for (std::int32_t r = 0; r < n; ++r) sum += dc[r];
        double* out = &means[static_cast<std::size_t>(c) * M + first];
        // These are the plain means, without the random deviate updatemodel adds, so they depend
        // on the partition alone.
        for (std::int32_t r = 0; r < n; ++r) out[r] = sum / n;
      }
  }

 private:
  std::vector<double> colrange;  // max - min of each standardised column
};

}  // namespace

std::int32_t interimpute(TarrayDD& a, std::int32_t M, std::int32_t N) {
  std::int32_t empty = 0;
  for (std::int32_t c = 1; c <= N; ++c) {
    std::int32_t first = 0, last = 0;
    for (std::int32_t r = 1; r <= M; ++r)
      if (a[r][c] != changepointmissing) {
        if (first == 0) first = r;
        last = r;
      }
    if (first == 0) {
      if (empty == 0) empty = c;
      continue;
    }
    for (std::int32_t r = 1; r < first; ++r) a[r][c] = a[first][c];
    for (std::int32_t r = last + 1; r <= M; ++r) a[r][c] = a[last][c];
    for (std::int32_t g = first + 1; g < last; ++g) {
      if (a[g][c] != changepointmissing) continue;
      // The scan needs no bound, because g < last and the cell at last is present. For 2, missing,
      // missing, 8 the gap gives g = 2 and h = 4, and the cells become 2 + 6 * 1/3 = 4 and 2 + 6 *
      // 2/3 = 6.
      std::int32_t h = g + 1;
      while (a[h][c] == changepointmissing) ++h;
      const double lo = a[g - 1][c], hi = a[h][c];
      for (std::int32_t u = g; u < h; ++u) a[u][c] = lo + (hi - lo) * (u - g + 1) / (h - g + 1);
      g = h;
    }
  }
  return empty;
}

void segmentmeanstd(const double* x, std::int32_t n, double& mu, double& sigma) {
  double sum = 0;
  for (std::int32_t i = 0; i < n; ++i) sum += x[i];
  mu = sum / n;
  double se = 0, se2 = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const double e = x[i] - mu;
    se += e;
    se2 += e * e;
  }
  // In exact arithmetic se is 0; subtracting its square over n takes out the rounding error of mu.
  // With n = 1 this is 0/0, the NaN that updatemodel passes on.
  sigma = std::sqrt((se2 - se * se / n) / (n - 1));
}

std::int32_t uniquepoints(std::vector<std::int32_t>& a, std::int32_t np) {
  // Insertion sort, which suits lists that are sorted but for one entry, as the sampler's
  // proposals are.
  for (std::int32_t i = 1; i < np; ++i) {
    const std::int32_t v = a[i];
    std::int32_t j = i - 1;
    while (j >= 0 && a[j] > v) {
      a[j + 1] = a[j];
      --j;
    }
    a[j + 1] = v;
  }
  // Without this return an empty list would be counted as one value. For 0, 12, 12, 50 the loop
  // below leaves 0, 12, 50 in front and returns 3; what lies beyond the count is left over and
  // must not be read.
  if (np == 0) return 0;
  std::int32_t count = 1;
  for (std::int32_t i = 1; i < np; ++i)
    if (a[i] != a[count - 1]) a[count++] = a[i];
  return count;
}

Tchangepoint changepoint(const TarrayDD& a, std::int32_t M, std::int32_t N, const Tchangepointoptions& o,
                         const Tchangepointprogress& progress) {
  Tchangepoint r;
  r.M = M;
  r.N = N;
  r.colmeans = TarrayD(N + 1);
  r.colstd = TarrayD(N + 1);
  std::vector<double> data(static_cast<std::size_t>(M) * N);
  for (std::int32_t c = 0; c < N; ++c) {
    double* dc = &data[static_cast<std::size_t>(c) * M];
    // The column standardised in its power-of-two unit, so that the squares
    // of values near 1E-298 do not underflow to a spread of 0 nor those near
    // 1E140 overflow; the mean and spread are handed back in the data's unit.
    double largest = 0;
    for (std::int32_t i = 0; i < M; ++i) largest = std::max(largest, std::fabs(a[i + 1][c + 1]));
    const double unit = ordinaryunitscale(largest);
    for (std::int32_t i = 0; i < M; ++i) dc[i] = a[i + 1][c + 1] * unit;
    double mean = 0, sd = 0;
    segmentmeanstd(dc, M, mean, sd);
    // One row has no spread, as a constant column has none, nor has a column
    // of values equal within rounding (0.3 beside 0.1 + 0.2): standardised
    // to exactly 0, where their deviations from the rounded mean would become
    // a series of +-1.
    const bool flat = columnequalwithinrounding(a, M, c + 1);
    if (flat) sd = 0;
    r.colmeans[c + 1] = mean / unit;
    r.colstd[c + 1] = sd / unit;
    for (std::int32_t i = 0; i < M; ++i) dc[i] = flat ? 0.0 : (dc[i] - mean) / sd;
  }
  Tsampler sampler(std::move(data), M, N);
  // A limit below 1 allows every cut between neighbouring rows, of which there are M - 1.
  const std::int32_t maxpoints = o.maxpoints < 1 ? M - 1 : o.maxpoints;
  const std::int32_t nsims = o.nsims;

  // Room for M - 1 change points, the two ends and the extra entry of an add. Only the first k + 2
  // entries of current are valid.
  std::vector<std::int32_t> current(M + 3), scratch(M + 3);
  current[0] = 0;
  current[1] = static_cast<std::int32_t>(std::floor(runtimerandom() * (M - 1)));
  current[2] = static_cast<std::int32_t>(std::floor(runtimerandom() * (M - 1)));
  current[3] = M;
  // The two ends are not change points, hence the - 2. A start drawn at 0 or twice at one place
  // collapses: 0, 7, 7, 50 has 3 distinct values, so k = 1.
  std::int32_t k = uniquepoints(current, 4) - 2;
  double l = (M - 1) / 2.0;
  // The levels are still 0 and the scales 1, so this is minus half the sum of the squared
  // standardised values.
  double L = sampler.loglikelihood(sampler.s);

  r.histogram.assign(M + 1, 0);
  r.meanmodel = TarrayDD(N + 1, M + 1);
  r.history = TarrayD(nsims / changepointthinning + 10);
  std::vector<double> trial(N), means(static_cast<std::size_t>(M) * N), sums(means.size(), 0.0);
  bool stale = true;
  double chpsum = 0;

  for (std::int32_t i = 0; i < nsims; ++i) {
    // The product is taken in 64 bits because i * 100 passes the 32-bit range beyond about 21
    // million iterations.
    if (progress && i % 1000 == 0) progress(static_cast<int>(static_cast<std::int64_t>(i) * 100 / nsims));
    // Both are drawn before the kind of move is known, even when no move follows: an add at
    // maxpoints or a removal at k = 0 leaves the state as it is. With k = 0, a t below 0.3 falls
    // through to the scale move.
    const double t = runtimerandom(), u = runtimerandom();
    if (t < 0.3 && k > 0) {
      std::copy_n(current.begin(), k + 2, scratch.begin());
      const std::int32_t j = static_cast<std::int32_t>(std::floor(runtimerandom() * k)) + 1;
      const std::int32_t old = current[j];
      // v is uniform strictly between the neighbouring points. The normal step g replaces it only
      // if it is nearer to the old place, still between the neighbours and a real change, so the
      // order of the list holds without sorting.
      const std::int32_t v =
          current[j - 1] + 1 + static_cast<std::int32_t>(std::floor(runtimerandom() * (current[j + 1] - current[j - 1] - 1)));
      const double gz = randomnormal() * l + old;
      const std::int32_t g = static_cast<std::int32_t>(std::trunc(gz));
      const bool gaussian = std::abs(g - old) < std::abs(v - old) && current[j - 1] < g && g < current[j + 1] && g != old;
      scratch[j] = gaussian ? g : v;
      sampler.updatemodel(scratch, k);
      const double L1 = sampler.loglikelihood(sampler.s);
      if (u < std::exp(L1 - L)) {
        // The next normal step scales with the accepted distance: a move from 40 to 43 gives 8.7.
        // Staying in place gives 0, after which g equals old and v is used until another move is
        // accepted.
        l = std::fabs(2.9 * (scratch[j] - old));
        std::swap(current, scratch);
        L = L1;
        stale = true;
      }
    } else if (t < 0.5) {
      trial = sampler.s;
      const std::int32_t c = static_cast<std::int32_t>(std::floor(runtimerandom() * N));
      trial[c] = runtimerandom();
      const double E = std::log(std::pow(trial[c] / sampler.s[c], M));
      const double L1 = sampler.loglikelihood(trial);
      if (u < std::exp(E + L1 - L)) {
        // The partition is unchanged here, so stale stays as it was.
        sampler.s = trial;
        L = L1;
      }
    } else if (t < 0.75) {
      if (k < maxpoints) {
        std::copy_n(current.begin(), k + 2, scratch.begin());
        const std::int32_t j = static_cast<std::int32_t>(std::floor(runtimerandom() * (k + 1)));
        // The new point goes at the end and uniquepoints sorts it in. With 0, 5, 20 and j = 1 it
        // falls in 6 to 19. A segment of one row has no room, so the point repeats its end and is
        // dropped again.
        scratch[k + 2] = current[j] + 1 +
                         static_cast<std::int32_t>(std::floor(runtimerandom() * (current[j + 1] - current[j] - 1)));
        const std::int32_t k1 = uniquepoints(scratch, k + 3) - 2;
        sampler.updatemodel(scratch, k1);
        const double E = sampler.lqxz(scratch, j);
        const double L1 = sampler.loglikelihood(sampler.s);
        if (u < std::exp(L1 - E - L)) {
          std::swap(current, scratch);
          k = k1;
          L = L1;
          stale = true;
        }
      }
    } else if (k > 0) {
      std::copy_n(current.begin(), k + 2, scratch.begin());
      const std::int32_t j = static_cast<std::int32_t>(std::floor(runtimerandom() * k)) + 1;
      // Copying the next entry over the chosen one makes a duplicate for uniquepoints to remove:
      // 0, 5, 12, 50 with j = 1 becomes 0, 12, 12, 50 and then 0, 12, 50.
      scratch[j] = scratch[j + 1];
      const std::int32_t k1 = uniquepoints(scratch, k + 2) - 2;
      sampler.updatemodel(scratch, k1);
      const double L1 = sampler.loglikelihood(sampler.s);
      const double E = sampler.lqxz(current, j);
      if (u < std::exp(E + L1 - L)) {
        std::swap(current, scratch);
        k = k1;
        L = L1;
        stale = true;
      }
    }
    if (i >= changepointburnin) {
      // A rejected proposal counts the current state again. Change point p is the first row of its
      // segment counted from 0, so the cut lies between rows p and p + 1 counted from 1.
      for (std::int32_t j = 1; j <= k; ++j) ++r.histogram[current[j]];
      // The means are recomputed only after an accepted change of partition; stale starts true and
      // is not cleared during burn-in, so the first counted iteration fills them.
      if (stale) sampler.segmentmeans(current, k, means);
      stale = false;
      for (std::size_t e = 0; e < sums.size(); ++e) sums[e] += means[e];
      ++r.nupdated;
      chpsum += k;
    }
    if (i % changepointthinning == 0) r.history[++r.nhistory] = L;
  }

  // nsims must exceed changepointburnin; otherwise nupdated is 0 and the averages are NaN.
  for (std::int32_t c = 1; c <= N; ++c)
    for (std::int32_t row = 1; row <= M; ++row)
      r.meanmodel[c][row] = sums[static_cast<std::size_t>(c - 1) * M + row - 1] / r.nupdated;
  r.avchp = chpsum / r.nupdated;
  r.history.setlength(r.nhistory + 1);
  return r;
}

}  // namespace vemra
