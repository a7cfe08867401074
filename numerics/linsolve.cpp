#include "linsolve.h"

#include <cmath>
#include <utility>

#include "interrupt.h"
#include "lapackcalls.h"
#include "roundingzero.h"
#include "series.h"

namespace vemra {

namespace {

// A pivot below this magnitude makes the matrix ill-conditioned.
constexpr double smallestpivot = 1e-30;
// From this order on, LAPACK's LU inversion is faster than Gauss-Jordan
// elimination.
constexpr std::int32_t lapackinvertorder = 30;

void swaprows(TarrayDD& x, std::int32_t r1, std::int32_t r2, std::int32_t cols) {
  double* a = x[r1].data();
  double* b = x[r2].data();
  for (std::int32_t j = 1; j <= cols; ++j) std::swap(a[j], b[j]);
}

// row[1..cols] -= pivotrow[1..cols] * dum
void subtractrow(double* row, const double* pivotrow, double dum, std::int32_t cols) {
  for (std::int32_t l = 1; l <= cols; ++l) row[l] -= pivotrow[l] * dum;
}

// True when the inverse of the symmetric positive semi-definite matrix
// whose diagonal was `diagonal` shows it singular within rounding: a
// diagonal element of 0, or a variance inflation factor a_kk (a^-1)_kk =
// 1 / (1 - R_k^2) that is not positive or whose 1 - R_k^2 is zero within
// rounding of 1 (R_k the multiple correlation of column k with the others).
bool singularwithinrounding(const TarrayD& diagonal, const TarrayDD& inverse, std::int32_t n) {
  for (std::int32_t k = 1; k <= n; ++k) {
    const double vif = diagonal[k] * inverse[k][k];
    if (!(vif > 0.0) || zerowithinrounding(1.0 / vif, 1.0)) return true;
  }
  return false;
}

// err: 2 a singular matrix (the pivot search meets a column twice), 1 an
// ill-conditioned one (a pivot below smallestpivot).
void unitgaussinvert(TarrayDD& a, std::int32_t n, TarrayDD& b, std::int32_t m, std::int32_t& err) {
  // A matrix that LAPACK refuses (a tiny pivot, or values that are not
  // finite) goes through the elimination below, which decides and reports.
  if (n >= lapackinvertorder && detail::allfinite(a, n, n) && detail::lapackinvert(a, n, b, m, smallestpivot))
    return;
  TarrayI ipiv(n + 1), indxr(n + 1), indxc(n + 1);
  std::int32_t irow = 0, icol = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    checkinterrupt();
    double big = 0.0;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (ipiv[j] == 1) continue;
      const double* aj = a[j].data();
      for (std::int32_t k = 1; k <= n; ++k) {
        if (ipiv[k] == 0) {
          if (std::fabs(aj[k]) >= big) {
            big = std::fabs(aj[k]);
            irow = j;
            icol = k;
          }
        } else if (ipiv[k] > 1) {
          err = 2;
          return;
        }
      }
    }
    ++ipiv[icol];
    if (irow != icol) {
      swaprows(a, irow, icol, n);
      swaprows(b, irow, icol, m);
    }
    indxr[i] = irow;
    indxc[i] = icol;
    if (std::fabs(a[icol][icol]) < smallestpivot) {
      err = 1;
      return;
    }
    const double pivinv = 1.0 / a[icol][icol];
    a[icol][icol] = 1.0;
    for (std::int32_t l = 1; l <= n; ++l) a[icol][l] *= pivinv;
    for (std::int32_t l = 1; l <= m; ++l) b[icol][l] *= pivinv;
    const double* apiv = a[icol].data();
    const double* bpiv = b[icol].data();
    for (std::int32_t ll = 1; ll <= n; ++ll) {
      if (ll == icol) continue;
      double* all = a[ll].data();
      const double dum = all[icol];
      all[icol] = 0.0;
      subtractrow(all, apiv, dum, n);
      subtractrow(b[ll].data(), bpiv, dum, m);
    }
  }
  for (std::int32_t l = n; l >= 1; --l) {
    if (indxr[l] == indxc[l]) continue;
    for (std::int32_t k = 1; k <= n; ++k) std::swap(a[k][indxr[l]], a[k][indxc[l]]);
  }
}

// m[1..rows][1..cols] *= factor.
void scalematrix(TarrayDD& x, std::int32_t rows, std::int32_t cols, double factor) {
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j) x[i][j] *= factor;
}

}  // namespace

void gaussinvert(TarrayDD& a, std::int32_t n, TarrayDD& b, std::int32_t m, std::int32_t& err) {
  // A matrix whose largest element is below 2^-64 (the cross-products of
  // data near 1E-150) is inverted as s a, s the power of two (exact) that
  // brings that element into [0.5, 1): its pivots, and the smallest one
  // allowed, are then those of the matrix in that unit; a^-1 = s (s a)^-1.
  // Other matrices keep their unit: scaling down a large one would send the
  // pivots of its small elements below the smallest allowed.
  double largest = 0.0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) largest = std::fmax(largest, std::fabs(a[i][j]));
  const double scale = largest < 0x1p-64 ? ordinaryunitscale(largest) : 1.0;
  if (scale == 1.0) {
    unitgaussinvert(a, n, b, m, err);
    return;
  }
  scalematrix(a, n, n, scale);
  unitgaussinvert(a, n, b, m, err);
  scalematrix(a, n, n, scale);
  scalematrix(b, n, m, scale);
}

bool gaussinvert(TarrayDD& a, std::int32_t n) {
  TarrayDD none(n + 1, 2);
  std::int32_t err = 0;
  gaussinvert(a, n, none, 1, err);
  return err == 0;
}

void crossproductinvert(TarrayDD& a, std::int32_t n, std::int32_t& err) {
  TarrayD diagonal(n + 1);
  for (std::int32_t k = 1; k <= n; ++k) diagonal[k] = a[k][k];
  TarrayDD none(n + 1, 2);
  std::int32_t failed = 0;
  gaussinvert(a, n, none, 1, failed);
  if (failed != 0)
    err = failed;
  else if (singularwithinrounding(diagonal, a, n))
    err = 1;
}

bool ludecompose(TarrayDD& a, std::int32_t n, TarrayI& indx, double& d) {
  TarrayD scale(n + 1), column(n + 1);
  d = 1.0;
  bool result = true;
  for (std::int32_t i = 1; i <= n; ++i) {
    double big = 0.0;
    for (std::int32_t j = 1; j <= n; ++j) big = std::fmax(big, std::fabs(a[i][j]));
    if (big == 0.0) result = false;
    scale[i] = 1.0 / big;
  }
  for (std::int32_t j = 1; j <= n; ++j) {
    // Column j is worked on in a contiguous copy; the sums run in the textbook order.
    for (std::int32_t i = 1; i <= n; ++i) column[i] = a[i][j];
    for (std::int32_t i = 1; i < j; ++i) {
      const double* ai = a[i].data();
      double sum = column[i];
      for (std::int32_t k = 1; k < i; ++k) sum -= ai[k] * column[k];
      column[i] = sum;
    }
    double big = 0.0;
    std::int32_t imax = j;
    for (std::int32_t i = j; i <= n; ++i) {
      const double* ai = a[i].data();
      double sum = column[i];
      for (std::int32_t k = 1; k < j; ++k) sum -= ai[k] * column[k];
      column[i] = sum;
      const double dum = scale[i] * std::fabs(sum);
      if (dum >= big) {
        big = dum;
        imax = i;
      }
    }
    for (std::int32_t i = 1; i <= n; ++i) a[i][j] = column[i];
    if (imax != j) {
      swaprows(a, imax, j, n);
      d = -d;
      scale[imax] = scale[j];
    }
    indx[j] = imax;
    if (a[j][j] == 0.0) a[j][j] = 1e-20;
    if (j != n) {
      const double dum = 1.0 / a[j][j];
      for (std::int32_t i = j + 1; i <= n; ++i) a[i][j] *= dum;
    }
  }
  return result;
}

}  // namespace vemra
