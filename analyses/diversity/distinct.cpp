#include "distinct.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <numerics/interrupt.h>
#include <numerics/parallel.h>
#include <numerics/random.h>
#include <numerics/records.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

namespace vemra {
namespace {

struct Tdistinctsums {
  double W = 0, Q = 0, R = 0;
};

// W, Q and R of the counts y[0..m-1] (negative: missing, takes no part).
Tdistinctsums distinctsums(const double* y, std::int32_t m, const std::vector<std::vector<std::int32_t>>& w) {
  Tdistinctsums s;
  for (std::int32_t i = 0; i < m; ++i) {
    if (y[i] < 0) continue;
    s.R += y[i] * (y[i] - 1) / 2;
    if (y[i] == 0) continue;
    const auto& wi = w[i];
    double wsum = 0, qsum = 0;
    for (std::int32_t k = 0; k < i; ++k) {
      if (y[k] <= 0) continue;
      wsum += wi[k] * y[k];
      qsum += y[k];
    }
    s.W += y[i] * wsum;
    s.Q += y[i] * qsum;
  }
  return s;
}

// The limits of the valid values v[1..V] (sorted in place), at positions
// trunc(0.025 V) and trunc(0.975 V); false with fewer than 40.
bool distinctlimits(TarrayD& v, std::int32_t V, double& lo, double& hi) {
  if (V < 40) return false;
  heapsort(V, v);
  lo = v[static_cast<std::int32_t>(truncate(0.025 * V))];
  hi = v[static_cast<std::int32_t>(truncate(0.975 * V))];
  return true;
}

// The taxa in classes of equal classification, for the sums of subsamples:
// W, Q and R from the classes' totals X_A and sums of squares S_A,
//   W = sum_{A<B} w_AB X_A X_B + sum_A w_AA (X_A^2 - S_A) / 2,
//   Q = (X^2 - sum_A S_A) / 2,  R = (sum_A S_A - X) / 2,
// in whole numbers. For counts of whole individuals every partial sum of
// distinctsums is a whole number too, and exact while maxweight n^2 stays
// below 2^53, so both give the same doubles.
class Tclasssums {
 public:
  Tclasssums(const std::vector<std::int32_t>& classes, std::int32_t m,
             const std::vector<std::vector<std::int32_t>>& w)
      : classes_(classes), m_(m) {
    for (std::int32_t i = 0; i < m; ++i) K_ = std::max(K_, classes[i] + 1);
    std::vector<std::int32_t> first(K_, -1);
    weights_.assign(static_cast<std::size_t>(K_) * K_, 0);
    for (std::int32_t i = 0; i < m; ++i) {
      const std::int32_t a = classes[i];
      if (first[a] < 0) {
        first[a] = i;
        for (std::int32_t b = 0; b < K_; ++b)
          if (b != a && first[b] >= 0) weights_[a * K_ + b] = weights_[b * K_ + a] = w[i][first[b]];
      } else {
        weights_[a * K_ + a] = w[i][first[a]];
      }
      for (std::int32_t k = 0; k < m; ++k) maxweight_ = std::max(maxweight_, w[i][k]);
    }
  }

  // Whether the classes give the sums of n individuals exactly, and save
  // work over the pairs of taxa.
  bool serves(std::int64_t n) const {
    const double bound = static_cast<double>(std::max(maxweight_, 1)) * static_cast<double>(n) * static_cast<double>(n);
    return bound < 9007199254740992.0 && static_cast<double>(K_) * K_ <= 0.5 * static_cast<double>(m_) * m_;
  }

  // The sums of the whole counts y[0..m-1].
  Tdistinctsums sums(const double* y) const {
    std::vector<std::int64_t> X(K_, 0), S(K_, 0);
    for (std::int32_t i = 0; i < m_; ++i) {
      const auto count = static_cast<std::int64_t>(y[i]);
      X[classes_[i]] += count;
      S[classes_[i]] += count * count;
    }
    std::int64_t W = 0, all = 0, squares = 0;
    for (std::int32_t a = 0; a < K_; ++a) {
      const std::int64_t* wa = weights_.data() + static_cast<std::size_t>(a) * K_;
      std::int64_t cross = 0;
      for (std::int32_t b = 0; b < a; ++b) cross += wa[b] * X[b];
      W += X[a] * cross + wa[a] * (X[a] * X[a] - S[a]) / 2;
      all += X[a];
      squares += S[a];
    }
    return {static_cast<double>(W), static_cast<double>((all * all - squares) / 2),
            static_cast<double>((squares - all) / 2)};
  }

 private:
  const std::vector<std::int32_t>& classes_;
  std::int32_t m_;
  std::int32_t K_ = 0;
  std::vector<std::int64_t> weights_;  // K x K, the weight of two taxa of the classes
  std::int32_t maxweight_ = 0;
};

// The uniforms of `draws` subsamples of n individuals each, in stream order:
// drawn one subsample ahead on a thread of their own while the caller
// shuffles with the ones before (the generator then serves that thread
// alone), or drawn when asked for. The generator ends where drawing them one
// by one leaves it.
class Tdrawahead {
 public:
  Tdrawahead(std::int64_t n, std::int32_t draws, bool ahead) : n_(static_cast<std::int32_t>(n)), draws_(draws) {
    for (TarrayD& b : buffers_) b.setlength(n + 1);
    if (ahead && draws > 1) thread_ = std::thread([this] { drawall(); });
  }
  ~Tdrawahead() {
    if (!thread_.joinable()) return;
    {
      const std::lock_guard<std::mutex> hold(lock_);
      stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  Tdrawahead(const Tdrawahead&) = delete;
  Tdrawahead& operator=(const Tdrawahead&) = delete;

  // The next subsample's uniforms [1..n], valid until the next call.
  const TarrayD& next() {
    const int slot = taken_ % 2;
    if (!thread_.joinable()) {
      randomuniforms(n_, buffers_[slot]);
    } else {
      std::unique_lock<std::mutex> hold(lock_);
      if (taken_ > 0) full_[1 - slot] = false;  // the buffer handed out before goes back
      changed_.notify_all();
      changed_.wait(hold, [&] { return full_[slot]; });
    }
    ++taken_;
    return buffers_[slot];
  }

 private:
  void drawall() {
    for (std::int32_t d = 0; d < draws_; ++d) {
      const int slot = d % 2;
      {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [&] { return stopping_ || !full_[slot]; });
        if (stopping_) return;
      }
      randomuniforms(n_, buffers_[slot]);
      {
        const std::lock_guard<std::mutex> hold(lock_);
        full_[slot] = true;
      }
      changed_.notify_all();
    }
  }

  std::int32_t n_, draws_;
  TarrayD buffers_[2];
  bool full_[2] = {false, false};
  std::int32_t taken_ = 0;
  bool stopping_ = false;
  std::mutex lock_;
  std::condition_variable changed_;
  std::thread thread_;
};

}  // namespace

std::vector<std::int32_t> distinctclasses(const std::vector<const TarrayI*>& groups, std::int32_t m) {
  std::map<std::vector<std::int32_t>, std::int32_t> found;
  std::vector<std::int32_t> classes(static_cast<std::size_t>(m));
  for (std::int32_t i = 0; i < m; ++i) {
    std::vector<std::int32_t> key;
    for (const TarrayI* g : groups) key.push_back((*g)[i + 1]);
    classes[i] = found.emplace(std::move(key), static_cast<std::int32_t>(found.size())).first->second;
  }
  return classes;
}

std::vector<std::vector<std::int32_t>> distinctweights(const std::vector<const TarrayI*>& groups, std::int32_t m) {
  const auto levels = static_cast<std::int32_t>(groups.size());
  std::vector<std::vector<std::int32_t>> w(static_cast<std::size_t>(m), std::vector<std::int32_t>(m, 0));
  for (std::int32_t i = 0; i < m; ++i)
    for (std::int32_t k = 0; k < i; ++k) {
      std::int32_t level = levels + 1;
      for (std::int32_t l = 0; l < levels; ++l) {
        const TarrayI& g = *groups[l];
        if (g[i + 1] != missinggroup && g[i + 1] == g[k + 1]) {
          level = l + 1;
          break;
        }
      }
      w[i][k] = w[k][i] = level;
    }
  return w;
}

std::vector<Tdistinctsample> distinctness(const TarrayDD& table, std::int32_t m, std::int32_t n,
                                          const std::vector<std::vector<std::int32_t>>& weights,
                                          const std::vector<std::int32_t>& classes, std::int32_t subsamples,
                                          bool parallel, const std::function<void(int)>& progress) {
  // The pool: cumulative integer totals of the taxa, and the individuals 1..P.
  std::vector<std::int64_t> cumulative(static_cast<std::size_t>(m), 0);
  std::int64_t P = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    for (std::int32_t j = 1; j <= n; ++j)
      if (table[i][j] != missingvalue) P += std::max<std::int64_t>(0, truncate(table[i][j]));
    cumulative[i - 1] = P;
  }
  // The shuffled pool, by the taxon of each individual: the permutation of
  // the individuals 1..P is only ever read through the taxa, so the taxa are
  // shuffled in its place. Individual h belongs to the first taxon v with
  // t_1 + ... + t_v >= h.
  std::vector<std::int32_t> owner(static_cast<std::size_t>(P) + 1, 0);
  for (std::int64_t h = 1, v = 0; h <= P; ++h) {
    while (cumulative[v] < h) ++v;
    owner[h] = static_cast<std::int32_t>(v);
  }
  const Tclasssums classsums(classes, m, weights);
  std::int32_t lastpercent = -1;
  const double allsubsamples = static_cast<double>(n) * subsamples;

  std::vector<Tdistinctsample> out(static_cast<std::size_t>(n));
  std::vector<double> x(static_cast<std::size_t>(m));
  const std::int32_t block = std::max<std::int32_t>(1, std::min<std::int32_t>(1000, 4'000'000 / std::max(m, 1)));
  std::vector<double> ys(static_cast<std::size_t>(block) * m);
  std::vector<Tdistinctsums> sums(static_cast<std::size_t>(block));
  for (std::int32_t j = 1; j <= n; ++j) {
    Tdistinctsample& r = out[j - 1];
    std::int64_t nj = 0;
    for (std::int32_t i = 1; i <= m; ++i) {
      const double v = table[i][j];
      x[i - 1] = v == missingvalue ? -1.0 : v;
      if (v != missingvalue) nj += std::max<std::int64_t>(0, truncate(v));
    }
    const Tdistinctsums s = distinctsums(x.data(), m, weights);
    if (s.Q == 0) continue;
    r.defined = true;
    r.delta = s.W / (s.Q + s.R);
    r.deltastar = s.W / s.Q;

    TarrayD dseries, sseries;
    dseries.setlength(subsamples + 1);
    sseries.setlength(subsamples + 1);
    std::int32_t V = 0;
    const bool byclasses = classsums.serves(nj);
    Tdrawahead uniforms(nj, subsamples, parallel);
    for (std::int32_t first = 0; first < subsamples; first += block) {
      checkinterrupt();
      const auto percent = static_cast<std::int32_t>(100.0 * ((j - 1.0) * subsamples + first) / allsubsamples);
      if (progress && percent != lastpercent) progress(lastpercent = percent);
      const std::int32_t count = std::min(block, subsamples - first);
      // Draw the block in stream order.
      std::fill(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(count) * m, 0.0);
      for (std::int32_t b = 0; b < count; ++b) {
        double* y = ys.data() + static_cast<std::size_t>(b) * m;
        const TarrayD& u = uniforms.next();
        for (std::int64_t p = 1; p <= nj; ++p) {
          const std::int64_t q = p + truncate(u[p] * static_cast<double>(P - p + 1));
          std::swap(owner[p], owner[q]);
          y[owner[p]] += 1;
        }
      }
      parallelfor(
          0, count - 1,
          [&](std::int64_t b) {
            const double* y = ys.data() + static_cast<std::size_t>(b) * m;
            sums[b] = byclasses ? classsums.sums(y) : distinctsums(y, m, weights);
          },
          parallel);
      for (std::int32_t b = 0; b < count; ++b) {
        if (sums[b].Q == 0) continue;
        ++V;
        dseries[V] = sums[b].W / (sums[b].Q + sums[b].R);
        sseries[V] = sums[b].W / sums[b].Q;
      }
    }
    r.limits = distinctlimits(dseries, V, r.deltalo, r.deltahi);
    distinctlimits(sseries, V, r.starlo, r.starhi);
  }
  return out;
}

}  // namespace vemra
