#include "distinct.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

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

// The sums of a sample check for a stop once per this many taxa (or classes)
// of their pairs.
constexpr std::int32_t distinctcheckrows = 64;

// The part of W, Q and R from the taxa first..last - 1.
void adddistinctrows(Tdistinctsums& s, const double* y, std::int32_t first, std::int32_t last,
                     const std::vector<std::vector<std::int32_t>>& w) {
  for (std::int32_t i = first; i < last; ++i) {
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
}

// W, Q and R of the counts y[0..m-1] (negative: missing, takes no part).
Tdistinctsums distinctsums(const double* y, std::int32_t m, const std::vector<std::vector<std::int32_t>>& w) {
  Tdistinctsums s;
  for (std::int32_t first = 0; first < m; first += distinctcheckrows) {
    checkinterrupt();
    adddistinctrows(s, y, first, std::min(m, first + distinctcheckrows), w);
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
      if (a % distinctcheckrows == 0) checkinterrupt();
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

// The uniforms of the seeded generator that one sample's subsamples take,
// `total` of them in stream order, drawn in stretches of distinctstretch: the
// next stretch is drawn while the one before is used, on another thread when
// ahead, and never more than `total`, so that the generator ends where
// drawing them one by one leaves it. checkinterrupt() runs before each
// stretch is used.
class Tuniformstream {
 public:
  Tuniformstream(std::int64_t total, bool ahead) : left_(total), ahead_(ahead) {
    for (TarrayD& b : buffers_) b.setlength(distinctstretch + 1);
  }

  // Hands the next `need` uniforms to use(u, count), stretch by stretch:
  // u[0..count - 1] in stream order.
  void consume(std::int64_t need, const std::function<void(const double*, std::int64_t)>& use) {
    while (need > 0) {
      checkinterrupt();
      if (used_ == filled_) {
        if (nextfilled_ == 0) nextfilled_ = draw(1 - current_);
        current_ = 1 - current_;
        filled_ = std::exchange(nextfilled_, 0);
        used_ = 0;
      }
      const std::int64_t count = std::min(need, filled_ - used_);
      const double* u = &buffers_[current_][1] + used_;
      parallelfor(
          0, 1,
          [&](std::int64_t job) {
            if (job == 1) use(u, count);
            else if (nextfilled_ == 0) nextfilled_ = draw(1 - current_);
          },
          ahead_);
      used_ += count;
      need -= count;
    }
  }

 private:
  // Draws the next stretch into a buffer; the number drawn.
  std::int64_t draw(int slot) {
    const std::int64_t count = std::min(distinctstretch, left_);
    if (count > 0) randomuniforms(static_cast<std::int32_t>(count), buffers_[slot]);
    left_ -= count;
    return count;
  }

  std::int64_t left_;  // uniforms still to be drawn
  bool ahead_;
  TarrayD buffers_[2];
  int current_ = 0;                 // the buffer in use
  std::int64_t filled_ = 0, used_ = 0;  // its uniforms, and those used
  std::int64_t nextfilled_ = 0;     // the uniforms drawn into the other buffer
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
  const std::int32_t memoryblock = std::max<std::int32_t>(1, std::min<std::int32_t>(1000, 4'000'000 / std::max(m, 1)));
  std::vector<double> ys(static_cast<std::size_t>(memoryblock) * m);
  std::vector<Tdistinctsums> sums(static_cast<std::size_t>(memoryblock));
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
    // Blocks small enough that the bar moves with large subsamples too.
    const auto block = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(distinctstretch * 64 / std::max<std::int64_t>(nj, 1), 1, memoryblock));
    Tuniformstream uniforms(nj * subsamples, parallel);
    const auto evaluate = [&](std::int64_t b) {
      const double* y = ys.data() + static_cast<std::size_t>(b) * m;
      sums[b] = byclasses ? classsums.sums(y) : distinctsums(y, m, weights);
    };
    for (std::int32_t first = 0; first < subsamples; first += block) {
      checkinterrupt();
      const auto percent = static_cast<std::int32_t>(100.0 * ((j - 1.0) * subsamples + first) / allsubsamples);
      if (progress && percent != lastpercent) progress(lastpercent = percent);
      const std::int32_t count = std::min(block, subsamples - first);
      // Draw the block in stream order: position p of each subsample swapped
      // with a later one, the individual that lands there counted.
      std::fill(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(count) * m, 0.0);
      std::int64_t p = 0;
      double* y = ys.data();
      uniforms.consume(nj * count, [&](const double* u, std::int64_t drawn) {
        for (std::int64_t t = 0; t < drawn; ++t) {
          ++p;
          const std::int64_t q = p + truncate(u[t] * static_cast<double>(P - p + 1));
          std::swap(owner[p], owner[q]);
          y[owner[p]] += 1;
          if (p == nj) {
            p = 0;
            y += m;
          }
        }
      });
      if (parallel) {
        parallelforreporting(0, count - 1, evaluate, [](std::int64_t) { checkinterrupt(); });
      } else {
        for (std::int32_t b = 0; b < count; ++b) evaluate(b);
      }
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
