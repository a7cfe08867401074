#include "tridiagonal.h"

#include <algorithm>
#include <cmath>

namespace vemra {

namespace {

// The relative machine precision of both routines.
constexpr double machep = 1.25e-15;

// The number of eigenvalues below x of the matrix, counted from p - 1 over
// rows p..q (the Sturm sequence of the LDL' factors of T - x I).
std::int32_t sturmcount(double x, std::int32_t p, std::int32_t q, const TarrayD& d, const TarrayD& e,
                        const TarrayD& e2) {
  std::int32_t s = p - 1;
  double u = 1.0;
  for (std::int32_t i = p; i <= q; ++i) {
    double v;
    if (u != 0.0)
      v = e2[i] / u;
    else
      v = e2[i] == 0.0 ? 0.0 : std::fabs(e[i]) / machep;
    u = d[i] - x - v;
    if (u < 0.0) ++s;
  }
  return s;
}

// Bisects [xu, x0] (x1 the previous midpoint) until the count below the
// midpoint is `target`; the midpoint becomes the bound. False when the
// midpoint stops changing first.
bool bisecttocount(std::int32_t target, double& xu, double& x0, double& x1, double& bound, std::int32_t n,
                   const TarrayD& d, const TarrayD& e, const TarrayD& e2) {
  for (;;) {
    const double v = x1;
    x1 = xu + (x0 - xu) * 0.5;
    if (x1 == v) return false;
    const std::int32_t s = sturmcount(x1, 1, n, d, e, e2);
    if (s < target) {
      xu = x1;
    } else if (s > target) {
      x0 = x1;
    } else {
      bound = x1;
      return true;
    }
  }
}

// The eigenvalues of index m1..m2 of the submatrix p..q inside [lb, ub], by
// bisection from the largest down into rv5[m1..m2]; every count also narrows
// the intervals rv4 (lower) and rv5 (upper) of the other eigenvalues.
void bisectsubmatrix(std::int32_t p, std::int32_t q, std::int32_t m1, std::int32_t m2, double lb, double ub,
                     double eps1, const TarrayD& d, const TarrayD& e, const TarrayD& e2, TarrayD& rv4,
                     TarrayD& rv5) {
  for (std::int32_t i = m1; i <= m2; ++i) {
    rv5[i] = ub;
    rv4[i] = lb;
  }
  double x0 = ub;
  for (std::int32_t k = m2; k >= m1; --k) {
    double xu = lb;
    for (std::int32_t i = k; i >= m1; --i) {
      if (xu < rv4[i]) {
        xu = rv4[i];
        break;
      }
    }
    if (x0 > rv5[k]) x0 = rv5[k];
    double x1;
    for (;;) {
      x1 = (xu + x0) * 0.5;
      if (x0 - xu <= 2.0 * machep * (std::fabs(xu) + std::fabs(x0)) + std::fabs(eps1)) break;
      const std::int32_t s = sturmcount(x1, p, q, d, e, e2);
      if (s >= k) {
        x0 = x1;
      } else {
        xu = x1;
        if (s >= m1) {
          rv4[s + 1] = x1;
          if (rv5[s] > x1) rv5[s] = x1;
        } else {
          rv4[m1] = x1;
        }
      }
    }
    rv5[k] = x1;
  }
}

// Merges the ascending eigenvalues rv5[m1..m2] of submatrix `tag` into the r
// already in w (ascending); r grows by their number.
void mergeeigenvalues(const TarrayD& rv5, std::int32_t m1, std::int32_t m2, std::int32_t tag, TarrayD& w,
                      TarrayI& ind, std::int32_t& r) {
  const std::int32_t s = r;
  r += m2 - m1 + 1;
  std::int32_t j = 1, k = m1;
  for (std::int32_t l = 1; l <= r; ++l) {
    if (j <= s) {
      if (k > m2) return;
      if (rv5[k] >= w[l]) {
        ++j;
        continue;
      }
      for (std::int32_t i = s + l - j; i >= l; --i) {
        w[i + 1] = w[i];
        ind[i + 1] = ind[i];
      }
    }
    w[l] = rv5[k];
    ind[l] = tag;
    ++k;
  }
}

}  // namespace

void tridiagbisect(std::int32_t n, double& eps1, const TarrayD& d, const TarrayD& e, TarrayD& e2, double& lb,
                   double& ub, std::int32_t m11, std::int32_t m, TarrayD& w, TarrayI& ind, std::int32_t& ierr) {
  ierr = 0;
  if (n < 1) return;
  // Negligible off-diagonal elements split the matrix; the Gerschgorin
  // interval [xu, x0] holds all eigenvalues.
  double xu = d[1], x0 = d[1], u = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double x1 = u;
    u = i != n ? std::fabs(e[i + 1]) : 0.0;
    xu = std::min(d[i] - (x1 + u), xu);
    x0 = std::max(d[i] + (x1 + u), x0);
    if (i == 1 || std::fabs(e[i]) <= machep * (std::fabs(d[i]) + std::fabs(d[i - 1]))) e2[i] = 0.0;
  }
  double x1 = std::max(std::fabs(xu), std::fabs(x0)) * machep * n;
  xu -= x1;
  double t1 = xu;
  x0 += x1;
  double t2 = x0;

  // An interval [t1, t2] holding exactly the eigenvalues m11 .. m11 + m - 1.
  const std::int32_t below = m11 - 1;
  if (below != 0 && !bisecttocount(below, xu, x0, x1, t1, n, d, e, e2)) {
    ierr = 3 * n + 1;
  } else {
    const std::int32_t upto = below + m;
    if (upto != n) {
      x0 = t2;
      if (below != 0) xu = t1;
      if (!bisecttocount(upto, xu, x0, x1, t2, n, d, e, e2)) ierr = 3 * n + 2;
    }
  }
  if (ierr == 0) {
    TarrayD rv4(n + 1), rv5(n + 1);
    std::int32_t q = 0, r = 0, tag = 0;
    while (r != m) {
      // The next submatrix p..q, with its Gerschgorin bounds.
      ++tag;
      const std::int32_t p = q + 1;
      xu = d[p];
      x0 = d[p];
      u = 0.0;
      for (q = p; q <= n; ++q) {
        const double previous = u;
        u = q != n ? std::fabs(e[q + 1]) : 0.0;
        const double v = q != n ? e2[q + 1] : 0.0;
        xu = std::min(d[q] - (previous + u), xu);
        x0 = std::max(d[q] + (previous + u), x0);
        if (v == 0.0) break;
      }
      const double size = std::max(std::fabs(xu), std::fabs(x0)) * machep;
      if (eps1 <= 0.0) eps1 = -size;
      if (p == q) {
        // An isolated eigenvalue.
        if (t1 <= d[p] && d[p] < t2) {
          rv5[p] = d[p];
          mergeeigenvalues(rv5, p, p, tag, w, ind, r);
        }
      } else {
        const double widen = size * (q - p + 1);
        const double sublb = std::max(t1, xu - widen);
        const double subub = std::min(t2, x0 + widen);
        const std::int32_t m1 = sturmcount(sublb, p, q, d, e, e2) + 1;
        const std::int32_t m2 = sturmcount(subub, p, q, d, e, e2);
        if (m1 <= m2) {
          bisectsubmatrix(p, q, m1, m2, sublb, subub, eps1, d, e, e2, rv4, rv5);
          mergeeigenvalues(rv5, m1, m2, tag, w, ind, r);
        }
      }
      if (q >= n) break;
    }
  }
  lb = t1;
  ub = t2;
}

namespace {

// The factors of T - x1 I on rows p..q by Gaussian elimination with row
// interchanges: rv1, rv2, rv3 the diagonal and the two super-diagonals of U,
// rv4 the multipliers (an interchange at row i shows as rv1[i - 1] = e[i]).
// u, v are left as the elimination leaves them; xu is the last multiplier.
void factorshifted(std::int32_t p, std::int32_t q, double x1, double eps3, const TarrayD& d, const TarrayD& e,
                   TarrayD& rv1, TarrayD& rv2, TarrayD& rv3, TarrayD& rv4, double& u, double& v, double& xu) {
  v = 0.0;
  for (std::int32_t i = p; i <= q; ++i) {
    if (i != p) {
      if (std::fabs(e[i]) >= std::fabs(u)) {
        xu = u / e[i];
        rv4[i] = xu;
        rv1[i - 1] = e[i];
        rv2[i - 1] = d[i] - x1;
        rv3[i - 1] = i != q ? e[i + 1] : 0.0;
        u = v - xu * rv2[i - 1];
        v = -xu * rv3[i - 1];
        continue;
      }
      xu = e[i] / u;
      rv4[i] = xu;
      rv1[i - 1] = u;
      rv2[i - 1] = v;
      rv3[i - 1] = 0.0;
    }
    u = d[i] - x1 - xu * v;
    if (i != q) v = e[i + 1];
  }
  if (u == 0.0) u = eps3;
  rv1[q] = u;
  rv2[q] = 0.0;
  rv3[q] = 0.0;
}

// The tolerances of inverse iteration on the submatrix p..q.
struct Titeration {
  double eps2;  // grouping of close eigenvalues
  double eps3;  // replaces zero pivots and separates equal eigenvalues
  double eps4;  // size of the starting vector's elements (times sqrt of the order)
  double uk;    // the starting vector's elements
};

Titeration iterationtolerances(std::int32_t p, std::int32_t q, const TarrayD& d, const TarrayD& e) {
  double norm = std::fabs(d[p]);
  for (std::int32_t i = p + 1; i <= q; ++i) norm += std::fabs(d[i]) + std::fabs(e[i]);
  Titeration t;
  t.eps2 = 1.0e-3 * norm;
  t.eps3 = machep * norm;
  const double order = q - p + 1;
  t.eps4 = order * t.eps3;
  t.uk = t.eps4 / std::sqrt(order);
  return t;
}

}  // namespace

void tridiaginverse(std::int32_t n, const TarrayD& d, const TarrayD& e, const TarrayD& e2, std::int32_t m,
                    const TarrayD& w, const TarrayI& ind, TarrayD& z, std::int32_t& ierr) {
  ierr = 0;
  if (m == 0 || n < 1) return;
  TarrayD rv1(n + 1), rv2(n + 1), rv3(n + 1), rv4(n + 1), rv6(n + 1);
  const double order = 1.0 - e2[1];
  auto zat = [&](std::int32_t i, std::int32_t r) -> double& { return z[static_cast<std::ptrdiff_t>(r - 1) * n + i - 1]; };
  std::int32_t q = 0, tag = 0;
  double x0 = 0.0, xu = 1.0, u = 0.0, v = 0.0;
  Titeration tol{};
  do {
    const std::int32_t p = q + 1;
    for (q = p; q < n && e2[q + 1] != 0.0; ++q) {}
    ++tag;
    std::int32_t s = 0, group = 0;
    for (std::int32_t r = 1; r <= m; ++r) {
      if (ind[r] != tag) continue;
      double x1 = w[r];
      if (s == 0) {
        xu = 1.0;
        if (p == q) {
          // A one-row submatrix: the unit vector.
          rv6[p] = 1.0;
        } else {
          tol = iterationtolerances(p, q, d, e);
          s = p;
          group = 0;
        }
      } else if (std::fabs(x1 - x0) >= tol.eps2) {
        group = 0;
      } else {
        ++group;
        if (order * (x1 - x0) <= 0.0) x1 = x0 + order * tol.eps3;
      }
      if (p != q) {
        factorshifted(p, q, x1, tol.eps3, d, e, rv1, rv2, rv3, rv4, u, v, xu);
        for (std::int32_t i = p; i <= q; ++i) rv6[i] = tol.uk;
        for (std::int32_t its = 1;; ++its) {
          // Back substitution.
          for (std::int32_t i = q; i >= p; --i) {
            rv6[i] = (rv6[i] - u * rv2[i] - v * rv3[i]) / rv1[i];
            v = u;
            u = rv6[i];
          }
          // Orthogonalisation against the earlier vectors of the group.
          std::int32_t j = r;
          for (std::int32_t member = 1; member <= group; ++member) {
            do --j;
            while (ind[j] != tag);
            double dot = 0.0;
            for (std::int32_t i = p; i <= q; ++i) dot += rv6[i] * zat(i, j);
            for (std::int32_t i = p; i <= q; ++i) rv6[i] -= dot * zat(i, j);
          }
          double sum = 0.0;
          for (std::int32_t i = p; i <= q; ++i) sum += std::fabs(rv6[i]);
          if (sum >= 1.0) {
            double squares = 0.0;
            for (std::int32_t i = p; i <= q; ++i) squares += rv6[i] * rv6[i];
            xu = 1.0 / std::sqrt(squares);
            break;
          }
          if (its == 5) {
            ierr = -r;
            xu = 0.0;
            break;
          }
          if (sum == 0.0) {
            rv6[s] = tol.eps4;
            if (++s > q) s = p;
          } else {
            const double f = tol.eps4 / sum;
            for (std::int32_t i = p; i <= q; ++i) rv6[i] *= f;
          }
          // The elimination steps on the next vector.
          for (std::int32_t i = p + 1; i <= q; ++i) {
            double next = rv6[i];
            if (rv1[i - 1] == e[i]) {
              next = rv6[i - 1];
              rv6[i - 1] = rv6[i];
            }
            rv6[i] = next - rv4[i] * rv6[i - 1];
          }
        }
      }
      for (std::int32_t i = 1; i <= n; ++i) zat(i, r) = 0.0;
      for (std::int32_t i = p; i <= q; ++i) zat(i, r) = rv6[i] * xu;
      x0 = x1;
    }
  } while (q < n);
}

}  // namespace vemra
