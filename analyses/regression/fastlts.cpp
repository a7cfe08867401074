#include "fastlts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/parallel.h>
#include <numerics/roundingzero.h>

#include "ltsroutines.h"

namespace vemra {

namespace {

// All p-subsets are starts up to this many cases, for p = 1 and 2.
constexpr std::int32_t ltsenumerationlimit[] = {500, 50};
constexpr std::int32_t ltsrandomstarts = 500;
constexpr std::int32_t ltsstagesteps = 2;  // concentration steps per start in stages 1 and 2
constexpr std::int64_t ltspieces = 32;  // a stage's starts are refined in about this many pieces

// The standardised cases of one stage, in increasing case order, and the
// number of cases it keeps.
struct Tltsdataset {
  std::int32_t n = 0, h = 0;
  TarrayD x, y;
};

// A start refined: its last coefficients and objective, and its first step
// of smallest objective (a step that ran: stepped).
struct Tltstrial {
  Tltscoef coef;
  double objective;
  bool stepped = false;
  Tltscoef best;
  double bestobjective = std::numeric_limits<double>::infinity();
};

// The concentration steps of one start on one data set, with work arrays
// for data sets of up to n cases.
class Tltsconcentration {
 public:
  Tltsconcentration(std::int32_t p, std::int32_t n)
      : p_(p), residuals_(n + 1), sorted_(n + 1), absolute_(n + 1), index_(n + 1), chosen_(n + 1), marked_(n + 1) {}

  // The start c evaluated, then up to steps concentration steps; a start ends
  // one step after its objective stopped changing (equal to that of two steps
  // before, 0 before the first), or when the chosen cases leave the line
  // undetermined.
  Tltstrial trial(const Tltsdataset& d, Tltscoef c, std::int32_t steps) {
    Tltstrial r;
    r.objective = evaluate(d, c);
    double twoback = std::numeric_limits<double>::quiet_NaN(), oneback = 0.0;
    for (std::int32_t j = 1; j <= steps; ++j) {
      Tltscoef next;
      if (!lsreg(d, next)) break;
      c = next;
      r.objective = evaluate(d, c);
      if (!r.stepped || r.objective < r.bestobjective) {
        r.best = c;
        r.bestobjective = r.objective;
      }
      r.stepped = true;
      if (j >= 2 && r.objective == twoback) break;
      twoback = oneback;
      oneback = r.objective;
    }
    r.coef = c;
    return r;
  }

 private:
  // The residuals of c on d, the intercept moved to the mean of the residuals'
  // univariate MCD (with an intercept), and the h cases of smallest absolute
  // residual into chosen_[1..h], ascending; returns the sum of their squares.
  double evaluate(const Tltsdataset& d, Tltscoef& c) {
    double* r = residuals_.data();
    const double* x = d.x.data();
    const double* y = d.y.data();
    for (std::int32_t i = 1; i <= d.n; ++i) r[i] = y[i] - c[0] * x[i] - c[1];
    if (p_ == 2) {
      std::copy(r + 1, r + d.n + 1, sorted_.data() + 1);
      shsort(sorted_, d.n);
      const double shift = mcduni(sorted_, d.n, d.h);
      c[1] += shift;
      for (std::int32_t i = 1; i <= d.n; ++i) r[i] -= shift;
      if (chooseupto(d, hthdistance(d, shift))) return qlsrg(d.h);
    }
    for (std::int32_t i = 1; i <= d.n; ++i) {
      absolute_[i] = std::fabs(r[i]);
      index_[i] = i;
    }
    findq(absolute_, d.n, d.h, &index_);
    // The chosen cases in increasing case order: marked, then collected.
    for (std::int32_t k = 1; k <= d.h; ++k) marked_[index_[k]] = 1;
    for (std::int32_t i = 1, k = 0; i <= d.n; ++i) {
      if (marked_[i] == 0) continue;
      chosen_[++k] = i;
      marked_[i] = 0;
    }
    return qlsrg(d.h);
  }

  // The h-th smallest distance of the sorted residuals from shift: the h
  // residuals nearest shift are a block of them, and the farther of its ends
  // has that distance (the same |r - shift| that the shifted residuals hold).
  double hthdistance(const Tltsdataset& d, double shift) const {
    std::int32_t lo = 1, hi = d.n;
    while (hi - lo + 1 > d.h) {
      if (shift - sorted_[lo] > sorted_[hi] - shift)
        ++lo;
      else
        --hi;
    }
    return std::max(std::fabs(sorted_[lo] - shift), std::fabs(sorted_[hi] - shift));
  }

  // The cases whose absolute residual is at most t into chosen_, in case
  // order, when there are exactly h of them: they are then the h smallest,
  // as findq would choose them. False when others tie at t (findq decides).
  bool chooseupto(const Tltsdataset& d, double t) {
    const double* r = residuals_.data();
    std::int32_t* chosen = chosen_.data();
    std::int32_t k = 0;
    for (std::int32_t i = 1; i <= d.n && k <= d.h; ++i) {
      chosen[k + 1] = i;
      k += std::fabs(r[i]) <= t ? 1 : 0;
    }
    return k == d.h;
  }

  // The objective: the sum of the squares of the h smallest absolute
  // residuals, those of the chosen cases, in case order.
  double qlsrg(std::int32_t h) const {
    double sum = 0.0;
    for (std::int32_t k = 1; k <= h; ++k) sum += residuals_[chosen_[k]] * residuals_[chosen_[k]];
    return sum;
  }

  // Least squares on the chosen cases, in increasing case order, through the
  // normal equations. False when their x leave the line undetermined.
  bool lsreg(const Tltsdataset& d, Tltscoef& c) const {
    const std::int32_t h = d.h;
    double sxx = 0.0, sx = 0.0, sxy = 0.0, sy = 0.0;
    Troundingspread xspread;  // x equal within rounding determine no line either
    for (std::int32_t k = 1; k <= h; ++k) {
      const double x = d.x[chosen_[k]], y = d.y[chosen_[k]];
      xspread.add(x);
      sxx += x * x;
      sx += x;
      sxy += x * y;
      sy += y;
    }
    std::array<std::array<double, 2>, 2> a = {{{sxx, sx}, {sx, static_cast<double>(h)}}};
    if (p_ == 2 ? xspread.none() : sxx == 0.0) return false;
    if (!matnv(a, p_)) return false;
    if (p_ == 1) {
      c = {a[0][0] * sxy, 0.0};
    } else {
      c = {a[0][0] * sxy + a[0][1] * sy, a[1][0] * sxy + a[1][1] * sy};
    }
    return true;
  }

  std::int32_t p_;
  TarrayD residuals_, sorted_, absolute_;
  TarrayI index_, chosen_;
  TarrayByte marked_;
};

// The starts of a stage in their trial order, refined on all cores: each
// piece of starts runs on one thread with its own work arrays. The runtime's
// generator is not drawn from here, so the results are those of one start
// after the other.
std::vector<Tltstrial> refine(const Tltsdataset& d, std::int32_t p, const std::vector<Tltscoef>& starts,
                              std::int32_t steps) {
  std::vector<Tltstrial> trials(starts.size());
  const auto count = static_cast<std::int64_t>(starts.size());
  const std::int64_t size = std::max<std::int64_t>(1, count / ltspieces);
  parallelfor(0, (count + size - 1) / size - 1, [&](std::int64_t piece) {
    Tltsconcentration work(p, d.n);
    const std::int64_t last = std::min(count, (piece + 1) * size);
    for (std::int64_t k = piece * size; k < last; ++k) trials[k] = work.trial(d, starts[k], steps);
  });
  return trials;
}

// The elemental starts of stage 1, drawn or enumerated in trial order, and
// each one's trial number.
class Tltsstarts {
 public:
  explicit Tltsstarts(std::int32_t p) : p_(p) {}

  std::vector<Tltscoef> coef;
  std::vector<std::int32_t> trial;

  // Every p-subset of the cases, in lexicographic order; singular ones skipped.
  void enumerate(const Tltsdataset& d) {
    TarrayI cases(p_ + 1);
    for (std::int32_t j = 1; j <= p_; ++j) cases[j] = j;
    const std::int64_t count = ncomb(d.n, p_);
    for (std::int64_t t = 1; t <= count; ++t) {
      if (t > 1) genpn(d.n, p_, cases);
      Tltscoef c;
      if (elemental(d, cases, c)) add(c, static_cast<std::int32_t>(t));
    }
  }

  // Random p-subsets of the cases: a singular one is skipped in trials 1 and
  // 2 and drawn again in later trials.
  void draw(const Tltsdataset& d, std::int32_t trials) {
    // Where no pair of cases gives a line, drawing again would never end.
    const bool redraw = p_ == 1 || anyelemental(d);
    TarrayI cases(p_ + 1);
    for (std::int32_t t = 1; t <= trials; ++t) {
      Tltscoef c;
      bool found;
      do {
        rangen(d.n, p_, cases);
        found = elemental(d, cases, c);
      } while (!found && t > 2 && redraw);
      if (found) add(c, t);
    }
  }

  void add(const Tltscoef& c, std::int32_t t) {
    coef.push_back(c);
    trial.push_back(t);
  }

 private:
  // The line through the cases cases[1..p]: y/x of the one case through the
  // origin (0 at x = 0), else the solution of the two equations.
  bool elemental(const Tltsdataset& d, const TarrayI& cases, Tltscoef& c) const {
    if (p_ == 1) {
      const double x = d.x[cases[1]];
      c = {x == 0.0 ? 0.0 : d.y[cases[1]] / x, 0.0};
      return true;
    }
    const std::int32_t i = cases[1], j = cases[2];
    return equat({{{d.x[i], 1.0}, {d.x[j], 1.0}}}, {d.y[i], d.y[j]}, 2, c);
  }

  // Whether some pair of cases has a line: tried with the case of largest |x|
  // and the case farthest from it, the pair most likely to have one.
  bool anyelemental(const Tltsdataset& d) const {
    std::int32_t big = 1;
    for (std::int32_t i = 2; i <= d.n; ++i)
      if (std::fabs(d.x[i]) > std::fabs(d.x[big])) big = i;
    std::int32_t far = big;
    for (std::int32_t i = 1; i <= d.n; ++i)
      if (std::fabs(d.x[i] - d.x[big]) > std::fabs(d.x[far] - d.x[big])) far = i;
    TarrayI pair = {0, big, far};
    Tltscoef c;
    return far != big && elemental(d, pair, c);
  }

  std::int32_t p_;
};

// Stages 1 and 2: the refined starts in trial order into a best list.
Tltsbest stagebest(const Tltsdataset& d, std::int32_t p, const Tltsstarts& starts) {
  const std::vector<Tltstrial> trials = refine(d, p, starts.coef, ltsstagesteps);
  Tltsbest best;
  for (std::size_t k = 0; k < trials.size(); ++k) best.insert(trials[k].coef, starts.trial[k], trials[k].objective);
  return best;
}

// h scaled to a data set of m cases: trunc(m h / n).
std::int32_t coverage(std::int32_t m, const Tltsdataset& all) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(m) * all.h / all.n);
}

// The cases of group g (all drawn cases for g = 0), in increasing case order.
Tltsdataset groupcases(const Tltsdataset& all, const TarrayI& cases, const TarrayI& groups, std::int32_t g,
                       std::int32_t h) {
  Tltsdataset d;
  d.h = h;
  d.x.setlength(cases.length());
  d.y.setlength(cases.length());
  for (std::ptrdiff_t k = 1; k < cases.length(); ++k) {
    if (g != 0 && groups[k] != g) continue;
    ++d.n;
    d.x[d.n] = all.x[cases[k]];
    d.y[d.n] = all.y[cases[k]];
  }
  return d;
}

// The starts of the final stage: the best list of stage 1, or of stage 2
// after the groups of a partitioned run. All draws of the runtime's
// generator happen here in the order of the trials.
Tltsbest startlist(const Tltsdataset& all, std::int32_t p) {
  const std::vector<std::int32_t> sizes = ltsgroupsizes(all.n);
  if (sizes.empty()) {
    Tltsstarts starts(p);
    if (all.n <= ltsenumerationlimit[p - 1])
      starts.enumerate(all);
    else
      starts.draw(all, ltsrandomstarts);
    return stagebest(all, p, starts);
  }
  TarrayI cases, groups;
  rdraw(all.n, sizes, cases, groups);
  const auto groupcount = static_cast<std::int32_t>(sizes.size());
  std::vector<Tltsdataset> sets;
  std::vector<Tltsstarts> starts;
  for (std::int32_t g = 1; g <= groupcount; ++g) {
    sets.push_back(groupcases(all, cases, groups, g, coverage(sizes[0], all)));
    starts.emplace_back(p);
    starts.back().draw(sets.back(), ltsrandomstarts / groupcount);
  }
  Tltsstarts merged(p);
  for (std::int32_t g = 0; g < groupcount; ++g) {
    const Tltsbest best = stagebest(sets[g], p, starts[g]);
    for (int s = 1; s <= Tltsbest::size && best.filled(s); ++s)
      merged.add(best.slot(s).coef, static_cast<std::int32_t>(merged.coef.size()) + 1);
  }
  const auto mergedcount = static_cast<std::int32_t>(cases.length() - 1);
  return stagebest(groupcases(all, cases, groups, 0, coverage(mergedcount, all)), p, merged);
}

// Stage 3: the starts refined on all cases; the coefficients of the first
// step of smallest objective over the starts in order. Unpartitioned, the
// first step of the first start is taken whatever its objective; otherwise
// the search starts from the zero line with an infinite objective.
Tltscoef finalstage(const Tltsdataset& all, std::int32_t p, const Tltsbest& list, bool partitioned) {
  std::vector<Tltscoef> starts;
  const int count = all.n > 5000 ? 1 : Tltsbest::size;
  for (int s = 1; s <= count && list.filled(s); ++s) starts.push_back(list.slot(s).coef);
  const std::vector<Tltstrial> trials = refine(all, p, starts, ltsfinalsteps(static_cast<std::int64_t>(all.n) * p));
  Tltscoef best{0.0, 0.0};
  double objective = std::numeric_limits<double>::infinity();
  for (std::size_t s = 0; s < trials.size(); ++s) {
    if (!trials[s].stepped) continue;
    if ((s == 0 && !partitioned) || trials[s].bestobjective < objective) {
      best = trials[s].best;
      objective = trials[s].bestobjective;
    }
  }
  return best;
}

}  // namespace

std::int32_t ltsfinalsteps(std::int64_t np) {
  if (np <= 100000) return 100;
  if (np <= 200000) return 10;
  if (np <= 1000000) return 12 - static_cast<std::int32_t>((np + 99999) / 100000);
  return 1;
}

QString fastlts(const TarrayD& x, const TarrayD& y, std::int32_t n, double& slope, double& intercept, bool& err,
                bool zerointercept) {
  err = true;
  const std::int32_t p = zerointercept ? 1 : 2;
  Tltsdataset all;
  all.n = n;
  all.h = (n + p + 1) / 2;
  all.x.setlength(n + 1);
  all.y.setlength(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    all.x[i] = x[i];
    all.y[i] = y[i];
  }
  double mx, sx, my, sy;
  if (!statis(all.x, n, !zerointercept, mx, sx) || !statis(all.y, n, !zerointercept, my, sy)) return {};
  if (n <= 2 * p) return QStringLiteral("The number of rows must be at least 5");
  const Tltscoef best = finalstage(all, p, startlist(all, p), n >= 600);
  rtran(best, p, mx, sx, my, sy, slope, intercept);
  // The location of y less the slope's term at that of x: equal within
  // rounding for y = x in decimals, whose intercept is then 0.
  intercept = interceptwithoutresidue(intercept, my);
  err = false;
  return {};
}

}  // namespace vemra
