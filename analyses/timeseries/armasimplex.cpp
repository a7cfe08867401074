// The Nelder-Mead simplex over armalk (declared in arma.h).
#include <algorithm>
#include <vector>

#include <numerics/interrupt.h>

#include "arma.h"

namespace vemra {

namespace {

// One call's state: the simplex (vertex j in column j), the values, and
// the evaluation that leaves alpha, beta, e and rv of the point evaluated.
struct Tarmasimplex {
  Tarmasimplex(std::int32_t np_, std::int32_t nq_, const TarrayD& dat_, std::int32_t ny_, TarrayD& e_,
               TarrayD& alpha_, TarrayD& beta_, double& rv_)
      : np(np_), nq(nq_), n(np_ + nq_), ny(ny_), dat(dat_), e(e_), alpha(alpha_), beta(beta_), rv(rv_),
        work(np_, nq_), x(static_cast<std::size_t>(n + 2), TarrayD(n + 1)), f(n + 2) {}

  // Each call overwrites alpha, beta, e and rv, so they belong to the last point evaluated, not to
  // the lowest vertex.
  double evaluate(const TarrayD& point, std::int32_t& ier) {
    return armalk(point, np, nq, ny, dat, alpha, beta, e, work, rv, ier);
  }
  // Full recomputation, needed after the simplex is built or shrunk; other passes adjust the two
  // sums for the one vertex they replace.
  void sums(double& s, double& q) const {
    s = 0.0;
    q = 0.0;
    for (std::int32_t j = 1; j <= n + 1; ++j) {
      s += f[j];
      q += f[j] * f[j];
    }
  }

  // n must stay declared before x and f, whose initialisers take their sizes from it.
  std::int32_t np, nq, n, ny;
  const TarrayD& dat;
  TarrayD& e;
  TarrayD& alpha;
  TarrayD& beta;
  double& rv;
  Tarmawork work;
  std::vector<TarrayD> x;  // x[j][i]: coordinate i of vertex j
  TarrayD f;
};

// Writes into the storage to already has, so to must be at least as long as from.
void copyarmavertex(TarrayD& to, const TarrayD& from) { std::copy(from.data(), from.data() + from.length(), to.data()); }

}  // namespace

void dtarma(TarrayD& start, double eps, std::int32_t maxit, const TarrayD& dat, std::int32_t ny, TarrayD& e,
            std::int32_t np, std::int32_t nq, TarrayD& alpha, TarrayD& beta, double& rv, double& am2ll,
            std::int32_t& ier, double& vvar) {
  const std::int32_t n = np + nq;
  ier = 0;
  std::int32_t count = 0;
  // Until the search starts, count only flags bad arguments: a negative value returns before any
  // evaluation.
  if (eps <= 0.0) count = -1;
  if (n > 20) count -= 10;
  if (count < 0) return;
  Tarmasimplex s(np, nq, dat, ny, e, alpha, beta, rv);
  auto& x = s.x;
  auto& f = s.f;
  TarrayD centre(n + 1), reflected(n + 1), trial(n + 1), xmin(n + 1);
  constexpr double stepsize = 1.0;
  // Offset of the starting vertices: 1 in the first round, 0.001 when a probe restarts the search.
  double del = 1.0;
  for (;;) {
    // Initial simplex around start, its evaluations uncounted.
    x[n + 1] = start;
    f[n + 1] = s.evaluate(start, ier);
    if (ier > 0) return;
    for (std::int32_t j = 1; j <= n; ++j) {
      x[j] = start;
      x[j][j] += del * stepsize;
      f[j] = s.evaluate(x[j], ier);
      if (ier > 0) return;
    }
    double sum = 0.0, sumsq = 0.0;
    s.sums(sum, sumsq);
    std::int32_t interval = 10, hi = 1;
    for (;;) {
      checkinterrupt();
      std::int32_t lo = 1;
      hi = 1;
      double ylo = f[1], yhi = f[1];
      for (std::int32_t j = 2; j <= n + 1; ++j) {
        if (f[j] < ylo) {
          ylo = f[j];
          lo = j;
        }
        if (f[j] > yhi) {
          yhi = f[j];
          hi = j;
        }
      }
      // The highest vertex leaves the sums here and its replacement is added at the end of the
      // pass, unless a shrink has recomputed both.
      sum -= yhi;
      sumsq -= yhi * yhi;
      for (std::int32_t i = 1; i <= n; ++i) {
        double z = 0.0;
        for (std::int32_t j = 1; j <= n + 1; ++j)
          if (j != hi) z += x[j][i];
        centre[i] = z / n;
      }
      // Mirrors the highest vertex through the centre of the others: with centre 0 and highest 1
      // this gives -1, and the expansion below tries -2.
      for (std::int32_t i = 1; i <= n; ++i) reflected[i] = 2.0 * centre[i] - x[hi][i];
      const double yr = s.evaluate(reflected, ier);
      if (ier > 0) return;
      bool shrunk = false;
      if (yr < ylo) {
        for (std::int32_t i = 1; i <= n; ++i) trial[i] = 2.0 * reflected[i] - centre[i];
        const double y2 = s.evaluate(trial, ier);
        if (ier > 0) return;
        if (y2 < ylo) {
          copyarmavertex(x[hi], trial);
          f[hi] = y2;
        } else {
          copyarmavertex(x[hi], reflected);
          f[hi] = yr;
        }
        count += 2;
      } else {
        // Above 1, the reflected point would not be the new highest and is taken as it is. At 1 it
        // beats only the highest, so it replaces that before contracting; at 0 the old highest
        // contracts.
        std::int32_t above = 0;
        for (std::int32_t j = 1; j <= n + 1; ++j)
          if (f[j] > yr) ++above;
        if (above > 1) {
          copyarmavertex(x[hi], reflected);
          f[hi] = yr;
          count += 1;
        } else {
          if (above == 1) {
            copyarmavertex(x[hi], reflected);
            f[hi] = yr;
          }
          // Halfway to the centre from whichever point now holds hi: 0.5 from an old highest at 1,
          // -0.5 from a reflected point at -1.
          for (std::int32_t i = 1; i <= n; ++i) trial[i] = 0.5 * (x[hi][i] + centre[i]);
          const double y2 = s.evaluate(trial, ier);
          if (ier > 0) return;
          if (y2 <= f[hi]) {
            copyarmavertex(x[hi], trial);
            f[hi] = y2;
            count += 2;
          } else {
            // Shrink towards the lowest vertex, which is evaluated again.
            for (std::int32_t j = 1; j <= n + 1; ++j) {
              for (std::int32_t i = 1; i <= n; ++i) x[j][i] = 0.5 * (x[j][i] + x[lo][i]);
              f[j] = s.evaluate(x[j], ier);
              if (ier > 0) return;
            }
            s.sums(sum, sumsq);
            // The reflection, the contraction and n + 1 vertices evaluated again.
            count += n + 3;
            shrunk = true;
          }
        }
      }
      if (!shrunk) {
        sum += f[hi];
        sumsq += f[hi] * f[hi];
      }
      // Both the evaluation limit and convergence are tested only every tenth pass, so count can
      // overshoot maxit.
      if (--interval > 0) continue;
      if (count > maxit) break;
      // Sample variance of the n + 1 vertex values: 3 and 5 give (34 - 64 / 2) / 1 = 2.
      vvar = (sumsq - sum * sum / (n + 1)) / n;
      interval = 10;
      if (vvar < eps) break;
    }
    xmin = x[hi];
    const double ymin = f[hi];
    if (count > maxit) {
      ier = 1;
      return;
    }
    // Probe each parameter on both sides of the found point.
    bool better = false;
    double z = ymin;
    for (std::int32_t i = 1; i <= n && !better; ++i) {
      const double d = 0.001 * stepsize;
      xmin[i] += d;
      // Tries +0.001, then -0.001, then restores the coordinate; a lower value leaves xmin at the
      // better point for the restart.
      z = s.evaluate(xmin, ier);
      if (ier > 0) return;
      if (z < ymin) {
        better = true;
        break;
      }
      xmin[i] -= 2.0 * d;
      z = s.evaluate(xmin, ier);
      if (ier > 0) return;
      if (z < ymin) {
        better = true;
        break;
      }
      xmin[i] += d;
    }
    if (!better) {
      // z comes from the last probe, the same evaluation that left alpha, beta, e and rv.
      am2ll = z;
      return;
    }
    // Overwrites the caller's start. count carries over, so maxit bounds all rounds together.
    start = xmin;
    del = 0.001;
    count += 1;
  }
}

}  // namespace vemra
