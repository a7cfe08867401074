/*
 * Fits a cubic smoothing spline to weighted points, evaluates it, tests it for monotonicity and
 * picks its smoothing factor by cross-validation. Points are first sorted and merged, because the
 * fit divides by the gaps between neighbouring x. The fit fills the band matrix once with setupq,
 * then calls chol1d for one or more values of p, and turns the resulting u and Qu into rows of
 * values and derivatives. Those rows are what ppvalu and monotone read. All intermediate state
 * lives in Tsmoothwork, so fits running at the same time need separate ones.
 */
#include "smoothspline.h"

#include <cmath>

#include <numerics/parallel.h>
#include <numerics/roundingties.h>
#include <numerics/sorting.h>

namespace vemra {

namespace {

// SETUPQ: the diagonals of Q^T D^2 Q (columns 5..7) and Q^T y, D = diag(dx).
void setupq(const TarrayD& x, const TarrayD& dx, const TarrayD& y, std::int32_t n, Tsmoothwork& w) {
  TarrayDD& v = w.v;
  v[1][4] = x[2] - x[1];
  // Columns 1..3 hold row i of Q^T D for now, and the products below condense them into columns
  // 5..7. Column 4 keeps the interval widths, which later steps still need.
  for (std::int32_t i = 2; i <= n - 1; ++i) {
    v[i][4] = x[i + 1] - x[i];
    v[i][1] = dx[i - 1] / v[i - 1][4];
    v[i][2] = -dx[i] / v[i][4] - dx[i] / v[i - 1][4];
    v[i][3] = dx[i + 1] / v[i][4];
  }
  v[n][1] = 0;
  for (std::int32_t i = 2; i <= n - 1; ++i) v[i][5] = v[i][1] * v[i][1] + v[i][2] * v[i][2] + v[i][3] * v[i][3];
  for (std::int32_t i = 3; i <= n - 1; ++i) v[i - 1][6] = v[i - 1][2] * v[i][1] + v[i - 1][3] * v[i][2];
  v[n - 1][6] = 0;
  for (std::int32_t i = 4; i <= n - 1; ++i) v[i - 2][7] = v[i - 2][3] * v[i][1];
  if (n >= 3) v[n - 2][7] = 0;
  v[n - 1][7] = 0;
  double prev = (y[2] - y[1]) / v[1][4];
  // Entry i of Q^T y is the change in slope of the data at point i, so points on a straight line
  // give zeros.
  for (std::int32_t i = 2; i <= n - 1; ++i) {
    const double d = (y[i + 1] - y[i]) / v[i][4];
    w.qty[i] = d - prev;
    prev = d;
  }
}

// CHOL1D: solves (6(1 - p) Q^T D^2 Q + p T) u = Q^T y by an L D L^T
// factorisation of the pentadiagonal matrix, then forms Qu.
void chol1d(double p, std::int32_t n, Tsmoothwork& w) {
  TarrayDD& v = w.v;
  TarrayD& u = w.u;
  const double six1mp = 6.0 * (1.0 - p);
  const double twop = 2.0 * p;
  // The matrix is rebuilt in columns 1..3 from columns 4..7, which stay untouched. That is why one
  // setupq serves every p tried by smooth.
  for (std::int32_t i = 2; i <= n - 1; ++i) {
    v[i][1] = six1mp * v[i][5] + twop * (v[i - 1][4] + v[i][4]);
    v[i][2] = six1mp * v[i][6] + p * v[i][4];
    v[i][3] = six1mp * v[i][7];
  }
  // With three points there is a single unknown, and the factorisation loop has no second row to
  // work on.
  if (n == 3) {
    u[1] = 0;
    u[2] = w.qty[2] / v[2][1];
    u[3] = 0;
  } else {
    // Column 1 becomes the diagonal D, columns 2 and 3 the multipliers of L. Each pivot must be
    // finished before its row is divided by it, so the order of the updates matters.
    for (std::int32_t i = 2; i <= n - 2; ++i) {
      double r = v[i][2] / v[i][1];
      v[i + 1][1] -= r * v[i][2];
      v[i + 1][2] -= r * v[i][3];
      v[i][2] = r;
      r = v[i][3] / v[i][1];
      v[i + 2][1] -= r * v[i][3];
      v[i][3] = r;
    }
    u[1] = 0;
    // The forward sweep reads this entry at i = 2, before any factored row exists.
    v[1][3] = 0;
    u[2] = w.qty[2];
    for (std::int32_t i = 2; i <= n - 2; ++i) u[i + 1] = w.qty[i + 1] - v[i][2] * u[i] - v[i - 1][3] * u[i - 1];
    // The zero end value serves the back substitution, which reads u[i + 2] at i = n - 2, and then
    // the formation of Qu.
    u[n] = 0;
    u[n - 1] = u[n - 1] / v[n - 1][1];
    for (std::int32_t i = n - 2; i >= 2; --i) u[i] = u[i] / v[i][1] - u[i + 1] * v[i][2] - u[i + 2] * v[i][3];
  }
  double prev = 0;
  // First differences over the widths are formed and differenced again in one pass. For n = 3,
  // unit widths and u = (0, c, 0), the result is c, -2c, c.
  for (std::int32_t i = 2; i <= n; ++i) {
    w.qu[i] = (u[i] - u[i - 1]) / v[i - 1][4];
    w.qu[i - 1] = w.qu[i] - prev;
    prev = w.qu[i];
  }
  w.qu[n] = -w.qu[n];
}

double splinemisfit(const TarrayD& dy, std::int32_t n, const Tsmoothwork& w) {
  double s = 0;
  for (std::int32_t i = 1; i <= n; ++i) s += (w.qu[i] * dy[i]) * (w.qu[i] * dy[i]);
  // The factor (1 - p)^2 of the true misfit is left out here; at p = 0 it is 1, and smooth applies
  // it for other p as a division by (1 + q)^2.
  return 36.0 * s;
}

constexpr std::int32_t splinesecantsteps = 1000;
constexpr double splinecvrejected = HUGE_VAL;  // beyond every score, of data in any unit

}  // namespace

void Tsmoothwork::reserve(std::int32_t n) {
  // Growing need not preserve old contents, since setupq and chol1d refill what a fit reads.
  if (v.length() < n + 1) v.setlength(n + 1, 8);
  for (TarrayD* vector : {&qty, &u, &qu})
    if (vector->length() < n + 1) vector->setlength(n + 1);
}

void sortabscissae(const TarrayD& x, std::int32_t n, TarrayD& xs, TarrayI& ind) {
  if (xs.length() < n + 1) xs.setlength(n + 1);
  if (ind.length() < n + 1) ind.setlength(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    xs[i] = x[i];
    ind[i] = i;
  }
  // Sorting comes first so that nearly equal x are neighbours when joined; mergeties then finds
  // runs by exact equality.
  heapsort2(n, xs, ind);
  joinroundingties(xs, n);
}

void mergeties(const TarrayD& xs, const TarrayI& ind, const TarrayD& y, const TarrayD& dy, std::int32_t n,
               Tsplinedata& d) {
  for (TarrayD* vector : {&d.x, &d.y, &d.dy})
    if (vector->length() < n + 1) vector->setlength(n + 1);
  if (d.ind.length() < n + 1) d.ind.setlength(n + 1);
  d.n = 0;
  std::int32_t i = 1;
  while (i <= n) {
    // The weights 1/e^2 relative to the first point's: 1/e^2 itself
    // overflows for errors near 1E-300.
    const double first = dy[ind[i]];
    double sw = 0, swy = 0;
    std::int32_t j = i;
    // Errors 1 and 2 give weights 1 and 0.25, so sw = 1.25 and the merged error is 1/sqrt(1.25),
    // about 0.894. A lone point has weight 1 and keeps its y and error.
    for (; j <= n && xs[j] == xs[i]; ++j) {
      const double r = first / dy[ind[j]];
      const double w = r * r;
      sw += w;
      swy += w * y[ind[j]];
    }
    ++d.n;
    d.x[d.n] = xs[i];
    d.ind[d.n] = ind[i];
    d.y[d.n] = swy / sw;
    d.dy[d.n] = first / std::sqrt(sw);
    i = j;
  }
}

Tsplinedata reduceties(const TarrayD& x, const TarrayD& y, const TarrayD& dy, std::int32_t n) {
  TarrayD xs;
  TarrayI ind;
  sortabscissae(x, n, xs, ind);
  Tsplinedata d;
  mergeties(xs, ind, y, dy, n, d);
  return d;
}

bool smooth(const TarrayD& x, const TarrayD& y, const TarrayD& dy, std::int32_t n, double S, TarrayDD& a,
            Tsmoothwork& w, double* pfinal) {
  if (a.length() == n + 1 && a.cols() == 5)
    a.fill(0);
  else
    a = TarrayDD(n + 1, 5);
  // Two points leave no interior unknown. The curvature columns stay zero from the reset above,
  // and pfinal is not written.
  if (n == 2) {
    a[1][1] = y[1];
    a[2][1] = y[2];
    a[1][2] = (y[2] - y[1]) / (x[2] - x[1]);
    return true;
  }
  w.reserve(n);
  setupq(x, dy, y, n, w);
  double p, six1mp;
  if (S <= 0) {
    chol1d(1.0, n, w);
    p = 1;
    six1mp = 0;
  } else {
    // p = 0 yields the weighted straight line. If its misfit already meets the bound, no bending
    // is needed.
    chol1d(0.0, n, w);
    double sf = splinemisfit(dy, n, w);
    if (sf <= S) {
      p = 0;
      six1mp = 6;
    } else {
      double t = 0;
      for (std::int32_t i = 2; i <= n; ++i)
        t += w.v[i - 1][4] * (w.u[i - 1] * (w.u[i - 1] + w.u[i]) + w.u[i] * w.u[i]);
      const double target = 1.0 / std::sqrt(S);
      double g = 1.0 / std::sqrt(sf);
      double qprev = 0;
      // Here sf > S, so g lies below target and the first trial q comes out positive, scaled by
      // the curvature measure t. Together with q = 0 it starts the secant search.
      double q = -(g - target) * sf / (6.0 * t * g);
      for (std::int32_t step = 1;; ++step) {
        if (step > splinesecantsteps) return false;
        p = q / (1.0 + q);
        chol1d(p, n, w);
        sf = splinemisfit(dy, n, w) / ((1.0 + q) * (1.0 + q));
        if (std::fabs(sf - S) <= 0.01 * S) {
          // This equals 6(1 - p) without subtracting p from 1. The work space already holds u and
          // Qu for this p, so no further solve follows.
          six1mp = 6.0 / (1.0 + q);
          break;
        }
        const double gnew = 1.0 / std::sqrt(sf);
        // Equal values would make the secant's denominator zero.
        if (gnew == g) return false;
        const double qnext = q - (q - qprev) * (gnew - target) / (gnew - g);
        g = gnew;
        qprev = q;
        q = qnext;
      }
    }
  }
  if (pfinal) *pfinal = p;
  for (std::int32_t i = 1; i <= n; ++i) {
    // Row n receives its value and second derivative too, because the next loop reads row i + 1;
    // its slope and third derivative stay zero.
    a[i][1] = y[i] - six1mp * dy[i] * dy[i] * w.qu[i];
    a[i][3] = 6.0 * p * w.u[i];
  }
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    const double h = x[i + 1] - x[i];
    a[i][4] = (a[i + 1][3] - a[i][3]) / h;
    // The slope is whatever makes the interval's Taylor form reach the next value at distance h,
    // given the second and third derivatives.
    a[i][2] = (a[i + 1][1] - a[i][1]) / h - (a[i][3] + a[i][4] * h / 3.0) * h / 2.0;
  }
  return true;
}

bool smooth(const TarrayD& x, const TarrayD& y, const TarrayD& dy, std::int32_t n, double S, TarrayDD& a,
            double* pfinal) {
  Tsmoothwork work;
  return smooth(x, y, dy, n, S, a, work, pfinal);
}

std::int32_t interv(const TarrayD& breaks, std::int32_t lxt, double t, std::int32_t& ilo, std::int32_t& flag) {
  if (t < breaks[1]) {
    flag = -1;
    return 1;
  }
  if (t >= breaks[lxt]) {
    flag = t == breaks[lxt] ? 0 : 1;
    // Stepping back past breaks equal to the last one avoids an interval of zero width. The hint
    // is not changed on this path or left of the first break.
    std::int32_t left = lxt - 1;
    while (left > 1 && !(breaks[left] < breaks[lxt])) --left;
    return left;
  }
  flag = 0;
  if (ilo < 1) ilo = 1;
  std::int32_t ihi = ilo + 1;
  if (ihi >= lxt) {
    ilo = lxt - 1;
    ihi = lxt;
  }
  if (t < breaks[ilo]) {
    // Steps double until t is bracketed. From hint 9 with t in interval 2, ilo goes 8, 6, 2, and
    // bisection between 2 and 6 then returns 2.
    for (std::int32_t istep = 1;; istep *= 2) {
      ihi = ilo;
      ilo = ihi - istep;
      if (ilo <= 1) {
        ilo = 1;
        break;
      }
      if (t >= breaks[ilo]) break;
    }
  } else if (t >= breaks[ihi]) {
    for (std::int32_t istep = 1;; istep *= 2) {
      ilo = ihi;
      ihi = ilo + istep;
      if (ihi >= lxt) {
        ihi = lxt;
        break;
      }
      if (t < breaks[ihi]) break;
    }
  } else {
    return ilo;
  }
  for (;;) {
    const std::int32_t middle = (ilo + ihi) / 2;
    if (middle == ilo) return ilo;
    if (t < breaks[middle])
      ihi = middle;
    else
      ilo = middle;
  }
}

double ppvalu(const TarrayD& breaks, const TarrayDD& a, std::int32_t l, double t, std::int32_t& ilo) {
  std::int32_t flag;
  const std::int32_t left = interv(breaks, l + 1, t, ilo, flag);
  const double h = t - breaks[left];
  // The divisions by 2 and 3 supply the factorials, as the rows hold derivatives and not
  // polynomial coefficients.
  return a[left][1] + h * (a[left][2] + (h / 2.0) * (a[left][3] + (h / 3.0) * a[left][4]));
}

bool monotone(const TarrayD& breaks, const TarrayDD& a, std::int32_t l) {
  const double first = a[1][2];
  // A first slope of exactly zero passes this loop whatever follows; the root test below then
  // decides.
  for (std::int32_t i = 2; i <= l; ++i)
    if ((first > 0 && a[i][2] < 0) || (first < 0 && a[i][2] > 0)) return false;
  for (std::int32_t i = 1; i <= l; ++i) {
    const double c2 = a[i][2], c3 = a[i][3], c4 = a[i][4];
    const double width = breaks[i + 1] - breaks[i];
    // The right end is excluded because it is the next interval's h = 0. At the last break a zero
    // slope is therefore allowed.
    auto inside = [width](double h) { return h >= 0 && h < width; };
    if (c4 != 0) {
      // Slope 1, second derivative -1 and no third derivative put the root at h = 1, which fails
      // an interval of width 2. A double root, where the slope only touches zero, fails as well.
      const double disc = c3 * c3 - 2.0 * c2 * c4;
      if (disc >= 0) {
        const double r = std::sqrt(disc);
        if (inside((-c3 - r) / c4) || inside((-c3 + r) / c4)) return false;
      }
    } else if (c3 != 0) {
      if (inside(-c2 / c3)) return false;
    }
  }
  return true;
}

double crossvalidationscore(const Tsplinedata& d, double f, bool monotoneonly) {
  const std::int32_t m = d.n;
  const double S = f * f * (m - 1);
  TarrayD xs(m), ys(m), es(m);
  TarrayDD a;
  Tsmoothwork work;
  double sum = 0;
  // The end points are never left out, as predicting them would mean extrapolating. With m = 2
  // nothing is predicted and the score is 0.
  for (std::int32_t i = 2; i <= m - 1; ++i) {
    std::int32_t n = 0;
    for (std::int32_t j = 1; j <= m; ++j) {
      if (j == i) continue;
      ++n;
      xs[n] = d.x[j];
      ys[n] = d.y[j];
      es[n] = d.dy[j];
    }
    if (!smooth(xs, ys, es, n, S, a, work) || (monotoneonly && !monotone(xs, a, n - 1))) return splinecvrejected;
    // The breaks differ for every omitted point, so the search hint starts afresh.
    std::int32_t ilo = 1;
    const double r = ppvalu(xs, a, n - 1, d.x[i], ilo) - d.y[i];
    sum += r * r;
  }
  return std::sqrt(sum);
}

double crossvalidate(const Tsplinedata& d, bool monotoneonly, const std::function<void(int percent)>& progress) {
  constexpr std::int32_t candidates = 401;
  TarrayD score(candidates + 1);
  const auto evaluate = [&](std::int64_t k) {
    // Each candidate writes its own slot, so the parallel runs share no result.
    score[k + 1] = crossvalidationscore(d, static_cast<double>(k) * 0.025, monotoneonly);
  };
  if (progress)
    parallelforreporting(0, candidates - 1, evaluate,
                         [&progress](std::int64_t done) { progress(static_cast<int>(100 * done / candidates)); });
  else
    parallelfor(0, candidates - 1, evaluate);
  double best = splinecvrejected, bestf = -1;
  // Choosing after all scores are in, in ascending k, keeps the answer independent of thread
  // timing.
  for (std::int32_t k = 0; k < candidates; ++k)
    if (score[k + 1] < best) {
      best = score[k + 1];
      bestf = k * 0.025;
    }
  return bestf;
}

}  // namespace vemra
