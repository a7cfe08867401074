#pragma once
// Auto- and cross-correlation of series with missing cells: the correlation
// at each lag, its approximate 95 % band (autocorrelation) and its two-sided
// p value (cross correlation).

#include <cstdint>
#include <optional>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// The autocorrelation of y[1..n] at lags 0..rn-1 into r[1..rn] (r is sized
// rn + 1). Lag L pairs y[j] with y[j+L], j = 1..n-L, positions counted with
// the missing cells:
//   r = sum (y[j]-m1)(y[j+L]-m2) / sqrt(A B)
// where m1 and m2 are the means of the present y[j] and of the present
// y[j+L] (each over its own values), the numerator runs over the pairs where
// both are present, A = sum (y[j]-m1)^2 over the present y[j] and
// B = sum (y[j+L]-m2)^2 over the present y[j+L]. Without gaps this is R's
// cor(y[1:(n-L)], y[(1+L):n]). A lag where either member has no spread
// (its present values equal within rounding, Troundingspread) has no value
// (NaN).
void autocorr(const TarrayD& y, std::int32_t n, TarrayD& r, std::int32_t rn);

// The autocorrelations of several columns, each at lags 0 .. nall div 2 - 1.
struct Tautocorrelations {
  TarrayI clengths;  // [1..columns] the lag count of each column, nall div 2
  std::int32_t cmax = 0;
  // [k][c], k = 1..cmax, c = 1..columns: the correlation of column c at lag
  // k - 1 and the half-width 1.76 / sqrt(L - lag + 2) of its band; 0 beyond
  // the column's own lags.
  TarrayDD cvec2, confvec2;
};

// The autocorrelations of every column, or, when a column has no variance
// (its present values equal within rounding), the (0-based) position of the
// first such column in `zerocolumn`.
std::optional<Tautocorrelations> autocorrelations(const Tcolumns& columns, std::int32_t& zerocolumn);

// The cross correlation of y1[1..nv1] and y2[1..nv2] at lags m = -rn..rn,
// stored at index m + rn + 1 of r and p (both sized 2 rn + 2). Lag m pairs
// y1[t] with y2[t-m] where both are present (a positive m lets the second
// series lead); over the k pairs r is Pearson's correlation, and p the
// two-sided p of t = r sqrt((k-2)/(1-r^2)) with k - 2 degrees of freedom,
// incbeta(df/2, 1/2, df/(df+t^2)), as R's cor.test. No pair: r = 0, p = 1;
// one member without spread (equal within rounding): r = 1, p = 1; df = 0:
// p = 1.
void crosscorr(const TarrayD& y1, const TarrayD& y2, std::int32_t nv1, std::int32_t nv2, TarrayD& r,
               std::int32_t rn, TarrayD& p);

}  // namespace vemra
