#include "autoassoc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include <numerics/interrupt.h>
#include <numerics/mathfunctions.h>
#include <numerics/parallel.h>
#include <numerics/sorting.h>

#include "roundingstates.h"

namespace vemra {

namespace {

constexpr double autoassocnan = std::numeric_limits<double>::quiet_NaN();

// The sequence as state codes 0..states-1 in ascending order of the values,
// values equal within rounding one state (roundingstates); missing cells get
// the code `missing` (the last one), or -1 when there are none. counts[s] is
// the number of cells of state s.
struct Tstatecodes {
  std::vector<std::int32_t> code;  // [0..n-1]
  std::vector<std::int32_t> counts;
  std::int32_t states = 0;
  std::int32_t missing = -1;
  std::int32_t present = 0;
};

Tstatecodes statecodes(const TarrayD& vec, std::int32_t n) {
  TarrayD sorted(n + 1);
  for (std::int32_t j = 1; j <= n; ++j) sorted[j] = vec[j];
  heapsort(n, sorted);  // missing values, the largest numbers, end up last
  Tstatecodes s;
  while (s.present < n && !ismissing(sorted[s.present + 1])) ++s.present;
  const std::vector<double> distinct = roundingstates(sorted, s.present);
  s.states = static_cast<std::int32_t>(distinct.size());
  if (s.present < n) s.missing = s.states++;
  s.counts.assign(s.states, 0);
  s.code.resize(n);
  for (std::int32_t j = 1; j <= n; ++j) {
    const std::int32_t c = ismissing(vec[j]) ? s.missing : roundingstate(distinct, vec[j]);
    s.code[j - 1] = c;
    ++s.counts[c];
  }
  return s;
}

// The pairs at lag L with both members present (N) and the equal ones (m).
void lagpairs(const Tstatecodes& s, std::int32_t L, std::int64_t& m, std::int64_t& N) {
  m = N = 0;
  const auto n = static_cast<std::int32_t>(s.code.size());
  for (std::int32_t j = 0; j + L < n; ++j) {
    const std::int32_t u = s.code[j], v = s.code[j + L];
    if (u == s.missing || v == s.missing) continue;
    ++N;
    if (u == v) ++m;
  }
}

// Yates' term (max(|O - E| - 0.5, 0))^2 / E.
double yatesterm(double observed, double expected) {
  const double d = std::max(std::fabs(observed - expected) - 0.5, 0.0);
  return d * d / expected;
}

// Repetition-free orderings of a multiset given by its counts, counted by the
// state placed last (which may not come next) and the other states' counts;
// states with equal counts are interchangeable, so the memo key is the last
// state's count followed by the others' nonzero counts in descending order.
class Tnorepcounter {
 public:
  double count(std::int32_t lastcount, std::vector<std::int32_t> others) {
    others.erase(std::remove(others.begin(), others.end(), 0), others.end());
    if (others.empty()) return lastcount == 0 ? 1 : 0;
    // Counts are small integers; an insertion sort keeps this free of
    // library sorts and is cheap for at most 41 entries.
    for (std::size_t i = 1; i < others.size(); ++i)
      for (std::size_t j = i; j > 0 && others[j - 1] < others[j]; --j) std::swap(others[j - 1], others[j]);
    std::vector<std::int32_t> key{lastcount};
    key.insert(key.end(), others.begin(), others.end());
    if (auto found = memo_.find(key); found != memo_.end()) return found->second;
    double total = 0;
    for (std::size_t i = 0; i < others.size(); ++i) {
      if (i > 0 && others[i] == others[i - 1]) continue;  // the same count: counted by multiplicity
      const auto multiplicity = std::count(others.begin(), others.end(), others[i]);
      std::vector<std::int32_t> rest = others;
      rest[i] = lastcount;
      total += static_cast<double>(multiplicity) * count(others[i] - 1, rest);
    }
    memo_.emplace(std::move(key), total);
    return total;
  }

 private:
  std::map<std::vector<std::int32_t>, double> memo_;
};

// The exhaustive enumeration of repetition-free orderings, filling positions
// from the first; the equal and present pairs of every lag follow each
// placement, so a complete ordering is judged without a further pass.
class Tnorepwalk {
 public:
  Tnorepwalk(const Tstatecodes& s, std::int32_t lags, const std::vector<std::int64_t>& mobs,
             const std::vector<std::int64_t>& Nobs)
      : n_(static_cast<std::int32_t>(s.code.size())),
        lags_(lags),
        states_(s.states),
        missing_(s.missing),
        mobs_(mobs),
        Nobs_(Nobs),
        left_(s.counts),
        seq_(n_, -1),
        m_(lags, 0),
        N_(lags, 0) {
    hits.assign(lags, 0);
  }

  std::vector<std::int64_t> hits;  // [lag] orderings at least as associated as observed
  std::int64_t total = 0;

  // Places v at position p (0-based) when it may go there; false otherwise.
  bool place(std::int32_t p, std::int32_t v) {
    if (left_[v] == 0 || (p > 0 && seq_[p - 1] == v)) return false;
    --left_[v];
    seq_[p] = v;
    if (v != missing_)
      for (std::int32_t L = 1, top = std::min(p, lags_ - 1); L <= top; ++L) {
        const std::int32_t u = seq_[p - L];
        if (u == missing_) continue;
        ++N_[L];
        if (u == v) ++m_[L];
      }
    return true;
  }

  void unplace(std::int32_t p) {
    const std::int32_t v = seq_[p];
    if (v != missing_)
      for (std::int32_t L = 1, top = std::min(p, lags_ - 1); L <= top; ++L) {
        const std::int32_t u = seq_[p - L];
        if (u == missing_) continue;
        --N_[L];
        if (u == v) --m_[L];
      }
    seq_[p] = -1;
    ++left_[v];
  }

  // Whether positions p+1.. can still be filled after position p: no state
  // needs more than every other slot, and the state at p not the next one.
  bool feasible(std::int32_t p) const {
    const std::int32_t r = n_ - p - 1;
    for (std::int32_t s = 0; s < states_; ++s)
      if (left_[s] > (s == seq_[p] ? r / 2 : (r + 1) / 2)) return false;
    return true;
  }

  // Every completion of the placed positions 0..p-1.
  void walk(std::int32_t p) {
    if (p == n_) {
      judge();
      return;
    }
    for (std::int32_t v = 0; v < states_; ++v) {
      if (!place(p, v)) continue;
      if (feasible(p)) walk(p + 1);
      unplace(p);
    }
  }

 private:
  void judge() {
    ++total;
    hits[0] += Nobs_[0] > 0;
    // m/N >= mobs/Nobs compared exactly in integers.
    for (std::int32_t L = 1; L < lags_; ++L) hits[L] += N_[L] > 0 && m_[L] * Nobs_[L] >= mobs_[L] * N_[L];
  }

  const std::int32_t n_, lags_, states_, missing_;
  const std::vector<std::int64_t>& mobs_;
  const std::vector<std::int64_t>& Nobs_;
  std::vector<std::int32_t> left_, seq_;
  std::vector<std::int64_t> m_, N_;
};

// The feasible prefixes of the enumeration, lengthened one position at a
// time until there are enough to spread over the threads.
std::vector<std::vector<std::int32_t>> norepprefixes(Tnorepwalk walk, std::int32_t n, std::int32_t states) {
  constexpr std::size_t enough = 2048;
  std::vector<std::vector<std::int32_t>> prefixes{{}};
  for (std::int32_t d = 0; d < n && prefixes.size() < enough; ++d) {
    std::vector<std::vector<std::int32_t>> longer;
    for (const auto& prefix : prefixes) {
      for (std::int32_t p = 0; p < d; ++p) walk.place(p, prefix[p]);
      for (std::int32_t v = 0; v < states; ++v) {
        if (!walk.place(d, v)) continue;
        if (walk.feasible(d)) {
          longer.push_back(prefix);
          longer.back().push_back(v);
        }
        walk.unplace(d);
      }
      for (std::int32_t p = d - 1; p >= 0; --p) walk.unplace(p);
    }
    prefixes = std::move(longer);
  }
  return prefixes;
}

}  // namespace

Tautoassociation autoassoc(const TarrayD& vec, std::int32_t n) {
  Tautoassociation a;
  a.cn = n / 2;
  a.cvec = TarrayD(a.cn + 1);
  a.pvec = TarrayD(a.cn + 1);
  const Tstatecodes s = statecodes(vec, n);
  double sumf2 = 0;
  for (std::int32_t st = 0; st < s.states; ++st)
    if (st != s.missing) sumf2 += static_cast<double>(s.counts[st]) * s.counts[st];
  const double k = s.present;
  a.expected = k >= 2 ? (sumf2 - k) / (k * k - k) : 0;
  const double c = a.expected;
  for (std::int32_t L = 0; L < a.cn; ++L) {
    checkinterrupt();
    std::int64_t m = 0, N = 0;
    lagpairs(s, L, m, N);
    if (N == 0) {
      a.cvec[L + 1] = a.pvec[L + 1] = autoassocnan;
      continue;
    }
    a.cvec[L + 1] = static_cast<double>(m) / static_cast<double>(N);
    const double equal = c * static_cast<double>(N), unequal = (1 - c) * static_cast<double>(N);
    if (equal <= 0 || unequal <= 0) {
      a.pvec[L + 1] = 1;
      continue;
    }
    const double chi2 = yatesterm(static_cast<double>(m), equal) + yatesterm(static_cast<double>(N - m), unequal);
    a.pvec[L + 1] = gammq(0.5, chi2 / 2);
  }
  return a;
}

double countnorepetitions(const TarrayD& vec, std::int32_t n) {
  const Tstatecodes s = statecodes(vec, n);
  return Tnorepcounter().count(0, s.counts);
}

void norep_perm(const TarrayD& vec, std::int32_t n, Tautoassociation& a, double& totperm, bool parallel) {
  const Tstatecodes s = statecodes(vec, n);
  const std::int32_t lags = a.cn;
  std::vector<std::int64_t> mobs(lags), Nobs(lags);
  for (std::int32_t L = 0; L < lags; ++L) lagpairs(s, L, mobs[L], Nobs[L]);
  const Tnorepwalk start(s, lags, mobs, Nobs);
  const auto prefixes = norepprefixes(start, n, s.states);
  std::vector<Tnorepwalk> walks(prefixes.size(), start);
  parallelfor(
      0, static_cast<std::int64_t>(prefixes.size()) - 1,
      [&](std::int64_t i) {
        checkinterrupt();  // on the calling thread: the helpers' pieces are short
        Tnorepwalk& w = walks[i];
        const auto& prefix = prefixes[i];
        const auto d = static_cast<std::int32_t>(prefix.size());
        for (std::int32_t p = 0; p < d; ++p) w.place(p, prefix[p]);
        w.walk(d);
      },
      parallel);
  std::int64_t total = 0;
  std::vector<std::int64_t> hits(lags, 0);
  for (const Tnorepwalk& w : walks) {
    total += w.total;
    for (std::int32_t L = 0; L < lags; ++L) hits[L] += w.hits[L];
  }
  totperm = static_cast<double>(total);
  for (std::int32_t L = 0; L < lags; ++L)
    a.pvec[L + 1] = total > 0 && Nobs[L] > 0 ? static_cast<double>(hits[L]) / static_cast<double>(total)
                                             : autoassocnan;
}

}  // namespace vemra
