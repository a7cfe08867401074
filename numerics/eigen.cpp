/*
 * Decomposes real symmetric matrices by Householder reduction and QL, by LAPACK for large orders,
 * or by Jacobi rotations, and sorts and tidies the results. tridiagonalize must run before
 * tridiageigen, which takes its diagonal, sub-diagonal and transformation; symeigen chains them
 * and copies the eigenvectors from rows to columns. symeigensorted chooses between symeigen and
 * jacobieigen and then sorts. An iteration count of 100000 is the signal by which the QL and
 * LAPACK paths report failure. The decompositions use the input matrix as workspace, so a caller
 * that needs it again must keep a copy.
 */
#include "eigen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "interrupt.h"
#include "lapackcalls.h"
#include "mathfunctions.h"
#include "roundingzero.h"

namespace vemra {

namespace {

// From this order on, LAPACK's divide and conquer decomposition is faster
// than Householder and QL.
constexpr std::int32_t lapackeigenorder = 120;

// e[j] := sum_{k<=j} a[j][k] u[k] + sum_{j<k<=l} a[k][j] u[k] for j = 1..l: the
// product of the symmetric matrix held in the lower triangle of a with the
// vector u = a[i][1..l]. Walks the rows in order, so each e[j] receives its
// terms in the same order as the textbook column loop.
void lowertriangleproduct(const TarrayDD& a, std::int32_t i, std::int32_t l, TarrayD& e) {
  const double* u = a[i].data();
  double* ep = e.data();
  for (std::int32_t k = 1; k <= l; ++k) {
    const double* row = a[k].data();
    for (std::int32_t j = 1; j < k; ++j) ep[j] += row[j] * u[k];
    double g = 0.0;
    for (std::int32_t kk = 1; kk <= k; ++kk) g += row[kk] * u[kk];
    // Assigning here starts e[k]; the rows after k add their terms to it, so e needs no clearing
    // beforehand.
    ep[k] = g;
  }
}

// One Householder step of tridiagonalize on row i; returns h.
double householderrow(TarrayDD& a, std::int32_t i, TarrayD& e) {
  const std::int32_t l = i - 1;
  double* ai = a[i].data();
  double scale = 0.0;
  for (std::int32_t k = 1; k <= l; ++k) scale += std::fabs(ai[k]);
  // The row is already zero left of the diagonal. The returned 0 lands in d[i] and tells
  // accumulatetransformation to skip this row.
  if (scale == 0.0) {
    e[i] = ai[l];
    return 0.0;
  }
  double h = 0.0;
  for (std::int32_t k = 1; k <= l; ++k) {
    // Scaling keeps the sum of squares from overflowing or underflowing; e[i] is scaled back
    // below.
    ai[k] /= scale;
    h += ai[k] * ai[k];
  }
  double f = ai[l];
  // g gets the sign opposite to f, so f - g adds their sizes and loses no digits. The row (3, 4)
  // has scale 7, h = 25/49 and g = -5/7, which gives e[i] = -5.
  double g = -withsign(std::sqrt(h), f);
  e[i] = scale * g;
  h -= f * g;
  ai[l] = f - g;
  lowertriangleproduct(a, i, l, e);
  f = 0.0;
  for (std::int32_t j = 1; j <= l; ++j) {
    // Row i keeps the Householder vector and column i the vector divided by h;
    // accumulatetransformation needs both.
    a[j][i] = ai[j] / h;
    e[j] /= h;
    f += e[j] * ai[j];
  }
  const double hh = f / (h + h);
  for (std::int32_t j = 1; j <= l; ++j) {
    f = ai[j];
    g = e[j] - hh * f;
    // e[1..j] must be final before row j is updated, as the loop below reads e[k] for k up to j.
    e[j] = g;
    double* aj = a[j].data();
    for (std::int32_t k = 1; k <= j; ++k) aj[k] = aj[k] - f * e[k] - g * ai[k];
  }
  return h;
}

// Builds the orthogonal transformation in a from the stored Householder vectors.
void accumulatetransformation(TarrayDD& a, std::int32_t n, TarrayD& d) {
  TarrayD g(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    checkinterrupt();
    const std::int32_t l = i - 1;
    // d[i] still holds h from the reduction; the diagonal element replaces it once the row is
    // done.
    if (d[i] != 0.0) {
      const double* ai = a[i].data();
      g.fill(0.0);
      for (std::int32_t k = 1; k <= l; ++k) {
        const double* ak = a[k].data();
        for (std::int32_t j = 1; j <= l; ++j) g[j] += ai[k] * ak[j];
      }
      for (std::int32_t k = 1; k <= l; ++k) {
        double* ak = a[k].data();
        const double aki = ak[i];
        for (std::int32_t j = 1; j <= l; ++j) ak[j] -= g[j] * aki;
      }
    }
    d[i] = a[i][i];
    a[i][i] = 1.0;
    for (std::int32_t j = 1; j <= l; ++j) a[j][i] = a[i][j] = 0.0;
  }
}

void transpose(TarrayDD& z, std::int32_t n) {
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) std::swap(z[i][j], z[j][i]);
}

void swapcolumns(TarrayDD& a, std::int32_t rows, std::int32_t c1, std::int32_t c2) {
  for (std::int32_t r = 1; r <= rows; ++r) std::swap(a[r][c1], a[r][c2]);
}

// The index of the largest of values[i..n], the last one among equals.
std::int32_t lastlargest(const TarrayD& values, std::int32_t i, std::int32_t n) {
  std::int32_t k = i;
  double p = values[i];
  for (std::int32_t j = i + 1; j <= n; ++j)
    if (values[j] >= p) {
      k = j;
      p = values[j];
    }
  return k;
}

// The Jacobi rotation of the pair (x, y).
inline void rotate(double& x, double& y, double s, double tau) {
  // Both formulas use the old x. With tau = s / (1 + c) they equal c x - s y and s x + c y,
  // written as corrections to the old values to limit rounding.
  const double xold = x;
  x = xold - s * (y + xold * tau);
  y = y + s * (xold - y * tau);
}

}  // namespace

void tridiagonalize(TarrayDD& a, std::int32_t n, TarrayD& d, TarrayD& e) {
  for (std::int32_t i = n; i >= 2; --i) {
    checkinterrupt();
    double h = 0.0;
    if (i - 1 > 1)
      h = householderrow(a, i, e);
    else
      e[i] = a[i][i - 1];
    d[i] = h;
  }
  d[1] = 0.0;
  e[1] = 0.0;
  accumulatetransformation(a, n, d);
}

void tridiageigen(TarrayD& d, TarrayD& e, std::int32_t n, TarrayDD& z, std::int32_t& iterations) {
  // The rotations below combine two eigenvectors at a time, and transposed each of them is one
  // contiguous row of z.
  transpose(z, n);
  for (std::int32_t i = 2; i <= n; ++i) e[i - 1] = e[i];
  if (n >= 1) e[n] = 0.0;
  iterations = 0;
  for (std::int32_t l = 1; l <= n; ++l) {
    // The count starts anew for each eigenvalue. The last one, l = n, needs no iteration, so 0
    // remains after success.
    iterations = 0;
    std::int32_t m;
    do {
      for (m = l; m <= n - 1; ++m) {
        const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
        // |e[m]|, not |e[m] + dd|: the latter also holds for e[m] = -2 dd.
        if (std::fabs(e[m]) + dd == dd) break;
      }
      if (m == l) break;
      if (iterations == 100000) return;
      ++iterations;
      checkinterrupt();
      // The search did not stop at l, so e[l] is not 0 and this division is defined.
      double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
      double r = std::sqrt(g * g + 1.0);
      g = d[m] - d[l] + e[l] / (g + withsign(r, g));
      double s = 1.0, c = 1.0, p = 0.0;
      std::int32_t i;
      for (i = m - 1; i >= l; --i) {
        double f = s * e[i];
        const double b = c * e[i];
        r = std::sqrt(f * f + g * g);
        e[i + 1] = r;
        if (r == 0.0) {
          d[i + 1] -= p;
          e[m] = 0.0;
          break;
        }
        s = f / r;
        c = g / r;
        g = d[i + 1] - p;
        r = (d[i] - g) * s + 2.0 * c * b;
        p = s * r;
        d[i + 1] = g + p;
        g = c * r - b;
        double* zi = z[i].data();
        double* zi1 = z[i + 1].data();
        for (std::int32_t k = 1; k <= n; ++k) {
          f = zi1[k];
          zi1[k] = s * zi[k] + c * f;
          zi[k] = c * zi[k] - s * f;
        }
      }
      // i >= l tells an early break from a finished sweep. continue goes to the test m != l, which
      // holds, so the search for a split runs again.
      if (r == 0.0 && i >= l) continue;
      d[l] -= p;
      e[l] = g;
      e[m] = 0.0;
    } while (m != l);
  }
}

void symeigen(TarrayDD& a, std::int32_t n, TarrayD& values, TarrayDD& vectors, std::int32_t& iterations) {
  values.setlength(n + 1);
  if (n >= lapackeigenorder && detail::allfinite(a, n, n)) {
    iterations = 0;
    if (detail::lapacksymeigen(a, n, values)) {
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) vectors[i][j] = a[j][i];
      return;
    }
    iterations = 100000;
    return;
  }
  TarrayD e(n + 1);
  tridiagonalize(a, n, values, e);
  tridiageigen(values, e, n, a, iterations);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) vectors[i][j] = a[j][i];
}

void sorteigen(TarrayD& values, TarrayDD& vectors, std::int32_t n) { sorteigen(values, vectors, n, n); }

void sorteigen(TarrayD& values, TarrayDD& vectors, std::int32_t n, std::int32_t rows) {
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    const std::int32_t k = lastlargest(values, i, n);
    if (k == i) continue;
    std::swap(values[k], values[i]);
    swapcolumns(vectors, rows, i, k);
  }
}

void sorteigen2(TarrayD& values, TarrayDD& vectors1, TarrayDD& vectors2, std::int32_t n, std::int32_t m) {
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    const std::int32_t k = lastlargest(values, i, n);
    if (k == i) continue;
    std::swap(values[k], values[i]);
    swapcolumns(vectors1, n, i, k);
    swapcolumns(vectors2, m, i, k);
  }
}

bool jacobieigen(TarrayDD& a, std::int32_t n, TarrayD& d, TarrayDD& v, std::int32_t& nrot) {
  TarrayD b(n + 1), z(n + 1);
  for (std::int32_t p = 1; p <= n; ++p) {
    for (std::int32_t q = 1; q <= n; ++q) v[p][q] = p == q ? 1.0 : 0.0;
    b[p] = d[p] = a[p][p];
  }
  nrot = 0;
  for (int sweep = 1; sweep <= 50; ++sweep) {
    double sm = 0.0;
    for (std::int32_t p = 1; p <= n - 1; ++p)
      for (std::int32_t q = p + 1; q <= n; ++q) sm += std::fabs(a[p][q]);
    if (sm == 0.0) return true;
    // In the first three sweeps only the larger elements are rotated: n = 10 and sm = 50 give a
    // threshold of 0.1.
    const double tresh = sweep < 4 ? 0.2 * sm / (static_cast<double>(n) * n) : 0.0;
    for (std::int32_t p = 1; p <= n - 1; ++p) {
      checkinterrupt();
      for (std::int32_t q = p + 1; q <= n; ++q) {
        const double g = 100.0 * std::fabs(a[p][q]);
        if (sweep > 4 && g <= 6e-8 * std::fabs(d[p]) && g <= std::fabs(d[q])) {
          a[p][q] = 0.0;
          continue;
        }
        if (!(std::fabs(a[p][q]) > tresh)) continue;
        double h = d[q] - d[p];
        double t;
        // For a very small angle t is a[p][q] / h to within rounding, and theta, which would be
        // huge, need not be squared.
        if (g <= 6e-8 * std::fabs(h)) {
          t = a[p][q] / h;
        } else {
          const double theta = 0.5 * h / a[p][q];
          // The smaller root, so |t| <= 1 and the angle is at most 45 degrees. For d = (1, 4) and
          // a[p][q] = 2, h = 3 and theta = 0.75, so t = 0.5 and the diagonal becomes 0 and 5.
          t = 1.0 / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
          if (theta < 0.0) t = -t;
        }
        const double c = 1.0 / std::sqrt(t * t + 1.0);
        const double s = t * c;
        const double tau = s / (1.0 + c);
        h = t * a[p][q];
        z[p] -= h;
        z[q] += h;
        d[p] -= h;
        d[q] += h;
        a[p][q] = 0.0;
        // The loops split at p and q so that each access stays above the diagonal; the part of a
        // below it is neither read nor changed.
        for (std::int32_t j = 1; j <= p - 1; ++j) rotate(a[j][p], a[j][q], s, tau);
        for (std::int32_t j = p + 1; j <= q - 1; ++j) rotate(a[p][j], a[j][q], s, tau);
        for (std::int32_t j = q + 1; j <= n; ++j) rotate(a[p][j], a[q][j], s, tau);
        for (std::int32_t j = 1; j <= n; ++j) rotate(v[j][p], v[j][q], s, tau);
        ++nrot;
      }
    }
  }
  // Reached only without convergence: the estimates are rebuilt from the original diagonal and the
  // sum of all changes.
  for (std::int32_t p = 1; p <= n; ++p) d[p] = b[p] + z[p];
  return false;
}

bool symeigensorted(TarrayDD& a, std::int32_t n, TarrayD& values, TarrayDD& vectors) {
  values = TarrayD(n + 1);
  vectors = TarrayDD(n + 1, n + 1);
  std::int32_t count = 0;
  bool jacobi = n <= 500;
  if (!jacobi) {
    // symeigen destroys its input, and jacobieigen needs a intact if the first attempt fails.
    TarrayDD copy = a;
    symeigen(copy, n, values, vectors, count);
    jacobi = count == 100000;
  }
  const bool converged = !jacobi || jacobieigen(a, n, values, vectors, count);
  sorteigen(values, vectors, n);
  return converged;
}

void clearvalueresidues(TarrayD& values, std::int32_t n) {
  // The sum is complete before any value is cleared, so all are judged against the same total.
  double total = 0.0;
  for (std::int32_t k = 1; k <= n; ++k) total += std::fabs(values[k]);
  for (std::int32_t k = 1; k <= n; ++k) values[k] = withoutresidue(values[k], total);
}

void clearvectorresidues(TarrayDD& vectors, std::int32_t rows, std::int32_t cols) {
  for (std::int32_t j = 1; j <= rows; ++j) {
    double* row = vectors[j].data();
    for (std::int32_t k = 1; k <= cols; ++k) row[k] = withoutresidue(row[k], 1.0);
  }
}

namespace {

// leadingelement of the elements at(1..n).
template <class Telement>
double leadingof(std::int32_t n, const Telement& at) {
  double largest = 0.0;
  for (std::int32_t j = 1; j <= n; ++j) largest = std::max(largest, std::fabs(at(j)));
  // The first pass finds the largest modulus; this one takes the earliest element close enough to
  // it, so that rounding in a tie does not decide which element is returned.
  for (std::int32_t j = 1; j <= n; ++j)
    if (zerowithinrounding(largest - std::fabs(at(j)), largest)) return at(j);
  return 0.0;
}

}  // namespace

double leadingelement(const TarrayDD& vectors, std::int32_t rows, std::int32_t k) {
  return leadingof(rows, [&](std::int32_t j) { return vectors[j][k]; });
}

double leadingelement(const TarrayD& v, std::int32_t n) {
  return leadingof(n, [&](std::int32_t j) { return v[j]; });
}

void doublecentre(TarrayDD& a, std::int32_t n) {
  TarrayD r(n + 1), c(n + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      r[i] += a[i][j];
      c[j] += a[i][j];
    }
  double g = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    r[i] /= n;
    c[i] /= n;
    g += r[i];
  }
  g /= n;
  // Afterwards each row and column sums to 0 within rounding. For the rows (0, -2) and (-2, 0) the
  // means r, c and g are all -1, and the result is (1, -1) and (-1, 1).
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) a[i][j] = a[i][j] + g - r[i] - c[j];
}

}  // namespace vemra
