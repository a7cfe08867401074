#include "loess.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/interrupt.h>
#include <numerics/lanes.h>
#include <numerics/parallel.h>
#include <numerics/random.h>
#include <numerics/roundingties.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

constexpr std::int32_t loessreplicates = 999;
constexpr std::int32_t loessblock = 200;
constexpr std::int32_t loessfactors = 81;

double loessfactor(std::int32_t s) { return 0.01 * s + 0.14; }

// Bisquare robustness weights from the residuals: c = six median absolute
// residuals; 1 within 0.001 c, 0 beyond 0.999 c. False, the weights unset,
// when c is below 1e-7 of scale: the fit is then exact but for rounding at
// most points, and weights taken from rounding residues would throw out
// points at random.
bool loessrobustness(const TarrayD& res, std::int32_t n, double scale, TarrayD& rw) {
  for (std::int32_t i = 1; i <= n; ++i) rw[i] = std::fabs(res[i]);
  const double upper = selectkth(n / 2 + 1, n, rw);
  const double c = 3.0 * (upper + selectkth(n - n / 2, n, rw));
  if (c < 1e-7 * scale) return false;
  const double c9 = 0.999 * c, c1 = 0.001 * c;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double r = std::fabs(res[i]);
    if (r <= c1)
      rw[i] = 1;
    else if (r > c9)
      rw[i] = 0;
    else
      rw[i] = (1 - (r / c) * (r / c)) * (1 - (r / c) * (r / c));
  }
  return true;
}

// One smoothing pass over all points (robustness weights from the second
// pass on).
void loesspass(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t q, double delta, bool userw,
               const TarrayD& rw, TarrayD& ys, TarrayD& w) {
  std::int32_t nleft = 1, nright = q, last = 0, i = 1, fitted = 0;
  for (;;) {
    // A stop point every 64 local lines: a fraction of a second apart at any n.
    if (fitted++ % 64 == 0) checkinterrupt();
    while (nright < n && x[i] - x[nleft] > x[nright + 1] - x[i]) {
      ++nleft;
      ++nright;
    }
    if (!lowest(x, y, n, x[i], ys[i], nleft, nright, w, userw, rw)) ys[i] = y[i];
    if (last < i - 1) {
      const double denom = x[i] - x[last];
      for (std::int32_t j = last + 1; j < i; ++j) {
        const double alpha = (x[j] - x[last]) / denom;
        ys[j] = alpha * ys[i] + (1 - alpha) * ys[last];
      }
    }
    last = i;
    const double cut = x[last] + delta;
    for (i = last + 1; i <= n; ++i) {
      if (x[i] > cut) break;
      if (x[i] == x[last]) {
        ys[i] = ys[last];
        last = i;
      }
    }
    i = std::max(last + 1, i - 1);
    if (last >= n) return;
  }
}

// The points whose residual is within rounding of the largest |y|: a local
// line through a point leaves a residual of a few units of the last place
// of the y it sums, and the weighted means of a y without spread round off
// it. Such a point is its own smoothed value, with a residual of 0.
void loesspointsonthecurve(const TarrayD& y, std::int32_t n, TarrayD& ys, TarrayD& res) {
  double largest = 0;
  for (std::int32_t i = 1; i <= n; ++i) largest = std::max(largest, std::fabs(y[i]));
  for (std::int32_t i = 1; i <= n; ++i)
    if (zerowithinrounding(res[i], largest)) {
      res[i] = 0.0;
      ys[i] = y[i];
    }
}

// Passes 1 to nsteps + 1: each smooths into ys (robustness weights from the
// second pass on) and takes the residuals, from which the next pass's
// weights follow. The passes end early when the residuals are rounding
// residues, six median absolute residuals below 1e-7 of the mean |y| (as
// Cleveland's lowess does). Points on the final curve within rounding are
// then on it exactly (loesspointsonthecurve).
template <class Tpass>
void loessiterate(const TarrayD& y, std::int32_t n, std::int32_t nsteps, TarrayD& ys, TarrayD& rw, TarrayD& res,
                  const Tpass& pass) {
  double scale = 0;
  for (std::int32_t i = 1; i <= n; ++i) scale += std::fabs(y[i]);
  scale /= n;
  for (std::int32_t step = 1; step <= nsteps + 1; ++step) {
    pass(step > 1);
    for (std::int32_t i = 1; i <= n; ++i) res[i] = y[i] - ys[i];
    if (step > nsteps || !loessrobustness(res, n, scale, rw)) break;
  }
  loesspointsonthecurve(y, n, ys, res);
}

// The sorted x[1..n] in the power of two that brings the largest magnitude
// into [0.5, 1) (unitscale), exactly, with x equal within rounding made
// ties (joinroundingties): the windows, weights and local lines of 0.3
// beside 0.1 + 0.2 are those of two 0.3, not of two points 5.5E-17 apart.
TarrayD loessunitx(const TarrayD& x, std::int32_t n) {
  TarrayD xu = scaledpresent(x, n, unitscale(x, n));
  joinroundingties(xu, n);
  return xu;
}

std::int32_t loessspan(double f, std::int32_t n) {
  const std::int32_t q = static_cast<std::int32_t>(truncate(f * n));
  return std::max(std::min(q, n), 2);
}

}  // namespace

bool lowest(const TarrayD& x, const TarrayD& y, std::int32_t n, double xs, double& ys, std::int32_t nleft,
            std::int32_t nright, TarrayD& w, bool userw, const TarrayD& rw) {
  const double range = x[n] - x[1];
  const double h = std::max(xs - x[nleft], x[nright] - xs);
  const double h9 = 0.999 * h, h1 = 0.001 * h;
  double a = 0;
  std::int32_t j = nleft;
  for (; j <= n; ++j) {
    w[j] = 0;
    const double r = std::fabs(x[j] - xs);
    if (r <= h9) {
      if (r <= h1) {
        w[j] = 1;
      } else {
        const double t = 1 - (r / h) * (r / h) * (r / h);
        w[j] = t * t * t;
      }
      if (userw) w[j] *= rw[j];
      a += w[j];
    } else if (x[j] > xs) {
      break;
    }
  }
  const std::int32_t nrt = j - 1;
  if (a <= 0) return false;
  for (j = nleft; j <= nrt; ++j) w[j] /= a;
  if (h > 0) {
    a = 0;
    for (j = nleft; j <= nrt; ++j) a += w[j] * x[j];
    double b = xs - a, c = 0;
    for (j = nleft; j <= nrt; ++j) c += w[j] * (x[j] - a) * (x[j] - a);
    if (std::sqrt(c) > 0.001 * range) {
      b /= c;
      for (j = nleft; j <= nrt; ++j) w[j] *= b * (x[j] - a) + 1;
    }
  }
  ys = 0;
  for (j = nleft; j <= nrt; ++j) ys += w[j] * y[j];
  return true;
}

void lowess(const TarrayD& x, const TarrayD& y, std::int32_t n, double f, std::int32_t nsteps, double delta,
            TarrayD& ys, TarrayD& rw, TarrayD& res) {
  if (n < 2) {
    ys[1] = y[1];
    if (n == 1) res[1] = 0;
    return;
  }
  const std::int32_t q = loessspan(f, n);
  // x in its unit (loessunitx): the scaling gives the same smooth, bit for
  // bit, but the weighted sums of squared deviations of x near 1E-298 no
  // longer underflow to 0 (which dropped every local line for a local
  // mean), nor those near 1E200 overflow.
  const TarrayD xu = loessunitx(x, n);
  const double deltau = delta * unitscale(x, n);
  TarrayD w(n + 1);
  loessiterate(y, n, nsteps, ys, rw, res, [&](bool userw) { loesspass(xu, y, n, q, deltau, userw, rw, ys, w); });
}

Tloessplan::Tloessplan(const TarrayD& x, std::int32_t n, double f, bool keep)
    : x_(loessunitx(x, n)), n_(n), f_(f) {
  if (n < 2) return;
  range_ = x_[n] - x_[1];
  source_.assign(static_cast<std::size_t>(n) + 1, 0);
  // The walk of loesspass with delta 0 over sorted x: every point is fitted
  // but one tied with the last, which takes the last's value.
  const std::int32_t q = loessspan(f, n);
  std::int32_t nleft = 1, nright = q;
  for (std::int32_t i = 1; i <= n;) {
    while (nright < n && x_[i] - x_[nleft] > x_[nright + 1] - x_[i]) {
      ++nleft;
      ++nright;
    }
    addpoint(i, nleft, nright);
    std::int32_t j = i + 1;
    for (; j <= n && x_[j] == x_[i]; ++j) source_[j] = i;
    i = j;
  }
  std::size_t offset = 0;
  for (Tgroup& g : groups_) {
    maxrows_ = std::max(maxrows_, g.rows);
    g.offset = offset;
    offset += static_cast<std::size_t>(g.rows) * lanes;
  }
  // Each kept table holds offset numbers.
  constexpr std::size_t keptlimit = std::size_t{1} << 23;
  if (keep && offset <= keptlimit) keepweights();
}

// Point i joins the last group (a new one when that is full): its window
// runs from nleft to the last point within 0.999 h on the right, as lowest
// scans it.
void Tloessplan::addpoint(std::int32_t i, std::int32_t nleft, std::int32_t nright) {
  source_[i] = i;
  const double xs = x_[i];
  const double h = std::max(xs - x_[nleft], x_[nright] - xs), h9 = 0.999 * h;
  std::int32_t j = nleft;
  while (j <= n_ && !(std::fabs(x_[j] - xs) > h9 && x_[j] > xs)) ++j;
  if (groups_.empty() || groups_.back().count == lanes) {
    groups_.emplace_back();
    Tgroup& g = groups_.back();
    g.first = nleft;
    // Empty windows for lanes left unused.
    std::fill(g.lo, g.lo + lanes, 1.0);
    std::fill(g.hi, g.hi + lanes, 0.0);
  }
  Tgroup& g = groups_.back();
  const std::int32_t k = g.count++;
  g.point[k] = i;
  g.xs[k] = xs;
  g.h[k] = h;
  g.lo[k] = nleft;
  g.hi[k] = j - 1;
  g.rows = std::max(g.rows, j - g.first);
}

// The tricube weights of lowest in the group's lanes (1 within 0.001 h,
// (1 - (d/h)^3)^3 within 0.999 h), 0 outside each lane's window.
void Tloessplan::tricube(const Tgroup& g, double* t) const {
  const Tlanes4 xs = Tlanes4::load(g.xs), h = Tlanes4::load(g.h), lo = Tlanes4::load(g.lo),
                hi = Tlanes4::load(g.hi);
  const Tlanes4 h9 = Tlanes4::all(0.999) * h, h1 = Tlanes4::all(0.001) * h, zero{}, one = Tlanes4::all(1);
  for (std::int32_t r = 0; r < g.rows; ++r) {
    const Tlanes4 j = Tlanes4::all(g.first + r);
    const Tlanes4 dist = abs(Tlanes4::all(x_[g.first + r]) - xs);
    const Tlanes4 q = dist / h;
    const Tlanes4 u = one - q * q * q;
    Tlanes4 w = ifatmost(dist, h1, one, u * u * u);
    w = ifatmost(dist, h9, w, zero);
    ifatmost(lo, j, ifatmost(j, hi, w, zero), zero).store(t + static_cast<std::ptrdiff_t>(r) * lanes);
  }
}

// lowest for the group's points at once, from the tricube weights t: the
// sums of each lane run over the group's rows in order, a lane's rows
// outside its window adding zeros. w receives the fitted weights, z the
// fits, fitted whether a lane's weights did not all vanish.
void Tloessplan::fitgroup(const Tgroup& g, const TarrayD& y, bool userw, const TarrayD& rw, const double* t,
                          double* w, double* z, bool* fitted) const {
  const double* xg = x_.data() + g.first;
  const double* yg = y.data() + g.first;
  const double* rwg = rw.data() + g.first;
  const std::int32_t rows = g.rows;
  Tlanes4 a;
  for (std::int32_t r = 0; r < rows; ++r) {
    Tlanes4 v = Tlanes4::load(t + r * lanes);
    if (userw) v = v * Tlanes4::all(rwg[r]);
    v.store(w + r * lanes);
    a += v;
  }
  for (std::int32_t k = 0; k < lanes; ++k) fitted[k] = a[k] > 0;
  const Tlanes4 one = Tlanes4::all(1);
  a = ifatmost(a, Tlanes4{}, one, a);
  Tlanes4 s;
  for (std::int32_t r = 0; r < rows; ++r) {
    const Tlanes4 v = Tlanes4::load(w + r * lanes) / a;
    v.store(w + r * lanes);
    s += v * Tlanes4::all(xg[r]);
  }
  Tlanes4 c;
  for (std::int32_t r = 0; r < rows; ++r) {
    const Tlanes4 d = Tlanes4::all(xg[r]) - s;
    c += Tlanes4::load(w + r * lanes) * d * d;
  }
  // b = 0 leaves a lane's weights as they are (times exactly 1).
  double b[lanes] = {};
  for (std::int32_t k = 0; k < g.count; ++k)
    if (g.h[k] > 0 && std::sqrt(c[k]) > 0.001 * range_) b[k] = (g.xs[k] - s[k]) / c[k];
  const Tlanes4 bl = Tlanes4::load(b);
  Tlanes4 zl;
  for (std::int32_t r = 0; r < rows; ++r) {
    const Tlanes4 v = Tlanes4::load(w + r * lanes) * (bl * (Tlanes4::all(xg[r]) - s) + one);
    v.store(w + r * lanes);
    zl += v * Tlanes4::all(yg[r]);
  }
  zl.store(z);
}

// The first pass's final weights do not depend on y: kept with the tricube
// weights (any finite y stands in while they are formed).
void Tloessplan::keepweights() {
  const std::size_t size = groups_.empty() ? 0 : groups_.back().offset + groups_.back().rows * lanes;
  tricube_.resize(size);
  firstweights_.resize(size);
  double z[lanes];
  for (Tgroup& g : groups_) {
    tricube(g, tricube_.data() + g.offset);
    fitgroup(g, x_, false, x_, tricube_.data() + g.offset, firstweights_.data() + g.offset, z, g.firstfitted);
  }
}

void Tloessplan::pass(const TarrayD& y, bool userw, const TarrayD& rw, TarrayD& ys,
                      std::vector<double>& work) const {
  double z[lanes];
  bool fitted[lanes];
  for (const Tgroup& g : groups_) {
    if (!userw && !firstweights_.empty()) {
      const double* w = firstweights_.data() + g.offset;
      const double* yg = y.data() + g.first;
      Tlanes4 zl;
      for (std::int32_t r = 0; r < g.rows; ++r) zl += Tlanes4::load(w + r * lanes) * Tlanes4::all(yg[r]);
      zl.store(z);
      std::copy_n(g.firstfitted, lanes, fitted);
    } else {
      // work: the fitted weights, then room for the tricube weights.
      double* formed = work.data() + static_cast<std::ptrdiff_t>(maxrows_) * lanes;
      if (tricube_.empty()) tricube(g, formed);
      fitgroup(g, y, userw, rw, tricube_.empty() ? formed : tricube_.data() + g.offset, work.data(), z, fitted);
    }
    for (std::int32_t k = 0; k < g.count; ++k) ys[g.point[k]] = fitted[k] ? z[k] : y[g.point[k]];
  }
  for (std::int32_t i = 1; i <= n_; ++i)
    if (source_[i] != i) ys[i] = ys[source_[i]];
}

void Tloessplan::smooth(const TarrayD& y, std::int32_t nsteps, TarrayD& ys, TarrayD& rw, TarrayD& res) const {
  if (n_ < 2) {
    lowess(x_, y, n_, f_, nsteps, 0, ys, rw, res);
    return;
  }
  std::vector<double> work(static_cast<std::size_t>(maxrows_) * lanes * 2);
  loessiterate(y, n_, nsteps, ys, rw, res, [&](bool userw) { pass(y, userw, rw, ys, work); });
}

Tloessfit loessfit(const TarrayD& x, const TarrayD& y, std::int32_t n, double f) {
  Tloessfit r;
  r.ys.setlength(n + 1);
  r.res.setlength(n + 1);
  TarrayD rw(n + 1);
  lowess(x, y, n, f, 2, 0, r.ys, rw, r.res);
  return r;
}

void loessbootstrap(const TarrayD& x, const TarrayD& y, std::int32_t n, double f, Tloessfit& fit,
                    const Tloessprogress& progress) {
  double rbar = 0;
  for (std::int32_t i = 1; i <= n; ++i) rbar += fit.res[i];
  rbar /= n;
  // values[(j - 1) * 999 + b - 1]: replicate b's smooth at point j.
  std::vector<double> values(static_cast<std::size_t>(n) * loessreplicates);
  TarrayD u;
  const Tloessplan plan(x, n, f, true);
  for (std::int32_t first = 1; first <= loessreplicates;) {
    if (first % 200 == 0 && progress) progress(static_cast<int>(truncate((100.0 * first - 100) / loessreplicates)));
    const std::int32_t block = std::min(loessblock - first % loessblock, loessreplicates - first + 1);
    u.setlength(static_cast<std::ptrdiff_t>(block) * n + 1);
    randomuniforms(block * n, u);
    parallelfor(0, block - 1, [&](std::int64_t l) {
      TarrayD ystar(n + 1), ys(n + 1), rw(n + 1), res(n + 1);
      const double* ul = u.data() + 1 + l * n;
      for (std::int32_t j = 1; j <= n; ++j) {
        const std::int32_t k = static_cast<std::int32_t>(truncate(ul[j - 1] * n)) + 1;
        ystar[j] = y[j] + fit.res[k] - rbar;
      }
      plan.smooth(ystar, 2, ys, rw, res);
      const std::size_t b = static_cast<std::size_t>(first + l - 1);
      for (std::int32_t j = 1; j <= n; ++j) values[static_cast<std::size_t>(j - 1) * loessreplicates + b] = ys[j];
    });
    first += block;
  }
  fit.bootlo.setlength(n + 1);
  fit.boothi.setlength(n + 1);
  parallelfor(1, n, [&](std::int64_t j) {
    TarrayD v(loessreplicates + 1);
    std::copy_n(values.data() + (j - 1) * loessreplicates, loessreplicates, v.data() + 1);
    heapsort(loessreplicates, v);
    fit.bootlo[j] = 2 * fit.ys[j] - v[975];
    fit.boothi[j] = 2 * fit.ys[j] - v[25];
  });
}

void loessorder(TarrayD& x, TarrayI& rows, std::int32_t n) {
  TarrayD joined = x;
  TarrayI at(n + 1), position(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) at[i] = position[i] = i;
  heapsort2(n, joined, at);
  joinroundingties(joined, n);
  TarrayD keys(n + 1);
  for (std::int32_t k = 1; k <= n; ++k) keys[at[k]] = joined[k];
  heapsort2(n, keys, position);
  const TarrayD ownx = x;
  const TarrayI ownrows = rows;
  for (std::int32_t k = 1; k <= n; ++k) {
    x[k] = ownx[position[k]];
    rows[k] = ownrows[position[k]];
  }
}

std::int32_t loessfoldsize(std::int32_t n, std::int32_t fold) { return n / 5 + (n % 5 >= fold ? 1 : 0); }

double loesspredict(const TarrayD& xs, const TarrayD& ys, std::int32_t m, double t) {
  auto line = [&](std::int32_t i, std::int32_t j) {
    if (xs[j] == xs[i]) return ys[i];
    return ys[i] + (t - xs[i]) * (ys[j] - ys[i]) / (xs[j] - xs[i]);
  };
  if (t < xs[1]) return line(1, 2);
  if (t > xs[m]) return line(m - 1, m);
  std::int32_t i = 1;
  while (i < m && xs[i + 1] <= t) ++i;
  if (xs[i] == t || i == m) return ys[i];
  return line(i, i + 1);
}

double loessoptimize(const TarrayD& x, const TarrayD& y, std::int32_t n, const Tloessprogress& progress) {
  // The data in their units, so that neither the held-out predictions nor
  // their squared errors leave the range of numbers: the same scores, scaled.
  const TarrayD xu = loessunitx(x, n);
  const TarrayD yu = scaledpresent(y, n, unitscale(y, n));
  TarrayI perm(n + 1);
  for (std::int32_t k = 1; k <= n; ++k) perm[k] = k;
  for (std::int32_t k = n; k >= 2; --k) {
    const std::int32_t j = static_cast<std::int32_t>(truncate(randomuniform() * k)) + 1;
    std::swap(perm[k], perm[j]);
  }
  // fold[k]: the fold of sorted point k.
  TarrayI fold(n + 1);
  for (std::int32_t i = 1, pos = 1; i <= 5; ++i)
    for (std::int32_t c = 0; c < loessfoldsize(n, i); ++c) fold[perm[pos++]] = i;
  std::vector<double> mse(static_cast<std::size_t>(loessfactors) * 5);
  // Factors in blocks that end before each multiple of 3, where the
  // progress is shown; the folds of a block are smoothed on all cores.
  for (std::int32_t first = 1; first <= loessfactors;) {
    if (first % 3 == 0 && progress) progress(static_cast<int>(truncate((100.0 * first - 100) / 80)));
    const std::int32_t last = std::min(first + 2 - first % 3, loessfactors);
    parallelfor((first - 1) * 5, last * 5 - 1, [&](std::int64_t job) {
      const std::int32_t s = static_cast<std::int32_t>(job / 5) + 1, fi = static_cast<std::int32_t>(job % 5) + 1;
      TarrayD xs(n + 1), ys(n + 1), sm(n + 1), rw(n + 1), res(n + 1);
      std::int32_t m = 0;
      for (std::int32_t k = 1; k <= n; ++k)
        if (fold[k] != fi) {
          ++m;
          xs[m] = xu[k];
          ys[m] = yu[k];
        }
      Tloessplan(xs, m, loessfactor(s), false).smooth(ys, 2, sm, rw, res);
      double sum = 0;
      for (std::int32_t k = 1; k <= n; ++k)
        if (fold[k] == fi) {
          const double e = loesspredict(xs, sm, m, xu[k]) - yu[k];
          sum += e * e;
        }
      mse[job] = sum / (n - m);
    });
    first = last + 1;
  }
  double best = 0, bestf = loessfactor(1);
  for (std::int32_t s = 1; s <= loessfactors; ++s) {
    double score = 0;
    for (std::int32_t fi = 0; fi < 5; ++fi) score += mse[static_cast<std::size_t>(s - 1) * 5 + fi];
    if (s == 1 || score < best) {
      best = score;
      bestf = loessfactor(s);
    }
  }
  return bestf;
}

}  // namespace vemra
