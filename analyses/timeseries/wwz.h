#pragma once
// The weighted wavelet Z-transform of an unevenly sampled series (Foster 1996,
// Wavelets for period analysis of unevenly sampled time series, Astron. J.
// 112: 1709-1729): at each time point tau and frequency f a constant and a
// sinusoid of f are fitted by weighted least squares, with the weights
// w = exp(-c z^2), z = 2 pi f (t - tau), of a Morlet wavelet (c = 1/72), and
// the explained weighted variance becomes Z = (Neff - 3) P / (2 (V - P)).
// Vectors are used from index 1.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

// The decay constant c = 1 / (2 omega0^2) of the weights, omega0 = 6.
inline constexpr double wwzdecay = 1.0 / 72;

// The time points tau[1..ntau]: from t[1] in steps of dtstep = T / 400 (T the
// span of the sorted times t[1..numdat]) while they do not pass t[numdat],
// at most 100,000.
void maketau(const TarrayD& t, std::int32_t numdat, TarrayD& tau, std::int32_t& ntau, double& dtstep);
// The frequencies freq[1..nfreq]: 1001 of them from 1/T to 100/T.
void makefreq(const TarrayD& t, std::int32_t numdat, TarrayD& freq, std::int32_t& nfreq);

// Inverts the 3 x 3 matrix dmat in place by Gauss-Jordan elimination; a zero
// pivot borrows the later rows that have a value in its column. False, dmat
// then undefined, when the matrix is singular.
bool matinv(double dmat[3][3]);

// Z at time point tau for the angular frequency omega, over the sorted data
// t, x[start..numdat]; start moves past the points whose weight is at most
// 1e-9 on the left, for the next (higher) frequency of the same time point.
// 0 when Neff = S^2 / sum w^2 is 3 or less, the fit matrix is singular, the
// fitted power equals the variance, or Z is below 1e-9. A weighted variance
// of 0 or less is taken as 1e-12, a floor meant for values near 1.
double wwzcell(const TarrayD& t, const TarrayD& x, std::int32_t numdat, double tau, double omega, double dcon,
               std::int32_t& start);

// all[k][l] := Z at tau[k] and freq[l], k = 1..ntau, l = 1..nfreq. The
// values are taken in the unit of the power of two that brings the largest
// into [0.5, 1) (exact), where the squares of values near 1E-160 do not
// underflow nor those near 1E160 overflow: Z is the same in any unit of the
// values. The time points run in parallel (each with its own start);
// progress(percent) is called, from any thread, as every tenth time point
// is done.
TarrayDD wwt(const TarrayD& t, const TarrayD& x, std::int32_t numdat, const TarrayD& tau, std::int32_t ntau,
             const TarrayD& freq, std::int32_t nfreq, double dcon, const std::function<void(int)>& progress = {},
             bool parallel = true);

// The cone of influence at the ntau time points, as a frequency: 1 / (F
// dtstep (i - 1)) from either end, F = 4 pi / (omega0 + sqrt(omega0^2 + 2)) /
// sqrt(2), omega0 = 1 / sqrt(2 dcon); 100,000 at both ends.
TarrayD wwzcoi(std::int32_t ntau, double dtstep, double dcon);

// The image of the transform, nfreq rows by ntau columns, row 1 the highest
// frequency: log2 Z (a Z of 0 or less taken as 1e-20) raised to at least 13
// below the largest value; low and high := the smallest and largest cell.
TarrayDD wwzimage(const TarrayDD& all, std::int32_t ntau, std::int32_t nfreq, double& low, double& high);

}  // namespace vemra
