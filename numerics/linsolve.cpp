#include "linsolve.h"

#include <cmath>
#include <utility>
#include <vector>

#include "interrupt.h"
#include "lapackcalls.h"
#include "roundingzero.h"
#include "series.h"

namespace vemra {

namespace {

// A pivot that is rounding relative to the magnitudes it was formed from
// (within roundingtolerance of them, roundingzero.h) makes the matrix ill
// conditioned: it is zero in exact arithmetic as far as the elimination can
// tell. The test follows the matrix's scale, and that of each of its rows and
// columns, so that a matrix in any unit, or of columns in different units,
// is judged alike.
constexpr double pivottolerance = roundingtolerance;
// From this order on, LAPACK's LU inversion is faster than Gauss-Jordan
// elimination.
constexpr std::int32_t lapackinvertorder = 30;

void swaprows(TarrayDD& x, std::int32_t r1, std::int32_t r2, std::int32_t cols) {
  double* a = x[r1].data();
  double* b = x[r2].data();
  for (std::int32_t j = 1; j <= cols; ++j) std::swap(a[j], b[j]);
}

// The largest |x[i][j]| of the n x n matrix x.
double largestmagnitude(const TarrayDD& x, std::int32_t n) {
  double largest = 0.0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) largest = std::fmax(largest, std::fabs(x[i][j]));
  return largest;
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

// The magnitudes from which the elements of the part of a matrix still to be
// eliminated were formed: at first |a[i][j]|, then after each elimination
// step the largest of that and the product the step subtracted. An element
// formed from magnitudes f carries a rounding error of a few eps f per step,
// so an element well below f is rounding where the elimination cancelled it
// to zero in exact arithmetic.
class Tformedmagnitudes {
 public:
  Tformedmagnitudes(const TarrayDD& a, std::int32_t n) : f_(n + 1, n + 1) {
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) f_[i][j] = std::fabs(a[i][j]);
  }
  void exchangerows(std::int32_t r1, std::int32_t r2, std::int32_t n) { swaprows(f_, r1, r2, n); }
  // Row `row` is about to lose pivotrow[c] * factor in the columns c listed.
  void subtracting(std::int32_t row, const double* pivotrow, double factor, const std::vector<std::int32_t>& columns) {
    double* f = f_[row].data();
    for (std::int32_t c : columns) f[c] = std::fmax(f[c], std::fabs(pivotrow[c] * factor));
  }
  // Whether a pivot p at (row, column) is rounding (or too small to invert).
  bool rounding(double p, std::int32_t row, std::int32_t column) const {
    return std::fabs(p) <= pivottolerance * f_[row][column] || !std::isfinite(1.0 / p);
  }

 private:
  TarrayDD f_;
};

// err: 2 a singular matrix (the pivot search meets a column twice), 1 an
// ill-conditioned one (a pivot that is rounding, Tformedmagnitudes).
void unitgaussinvert(TarrayDD& a, std::int32_t n, TarrayDD& b, std::int32_t m, std::int32_t& err) {
  // A matrix that LAPACK refuses (a pivot that may be rounding, or values
  // that are not finite) goes through the elimination below, which decides
  // and reports.
  if (n >= lapackinvertorder && detail::allfinite(a, n, n) &&
      detail::lapackinvert(a, n, b, m, pivottolerance * largestmagnitude(a, n)))
    return;
  TarrayI ipiv(n + 1), indxr(n + 1), indxc(n + 1);
  Tformedmagnitudes formed(a, n);
  std::vector<std::int32_t> open;  // the columns (and rows) not yet pivots
  open.reserve(static_cast<std::size_t>(n));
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
      formed.exchangerows(irow, icol, n);
    }
    indxr[i] = irow;
    indxc[i] = icol;
    // NaN is no rounding: it runs through, as a value that is not finite.
    if (std::isfinite(a[icol][icol]) && formed.rounding(a[icol][icol], icol, icol)) {
      err = 1;
      return;
    }
    const double pivinv = 1.0 / a[icol][icol];
    a[icol][icol] = 1.0;
    for (std::int32_t l = 1; l <= n; ++l) a[icol][l] *= pivinv;
    for (std::int32_t l = 1; l <= m; ++l) b[icol][l] *= pivinv;
    const double* apiv = a[icol].data();
    const double* bpiv = b[icol].data();
    open.clear();
    for (std::int32_t l = 1; l <= n; ++l)
      if (ipiv[l] == 0) open.push_back(l);
    for (std::int32_t ll = 1; ll <= n; ++ll) {
      if (ll == icol) continue;
      double* all = a[ll].data();
      const double dum = all[icol];
      if (ipiv[ll] == 0) formed.subtracting(ll, apiv, dum, open);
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
  // brings that element into [0.5, 1), so that its elements and pivots stay
  // clear of the subnormal numbers, which hold fewer digits, and the
  // reciprocals of its pivots clear of overflow; a^-1 = s (s a)^-1. Other
  // matrices keep their unit: the pivot test is relative, and the results
  // stay those of the matrix as given.
  const double largest = largestmagnitude(a, n);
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
