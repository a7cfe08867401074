#pragma once
// Robust locally weighted regression (Cleveland 1979, LOWESS): local straight
// lines with tricube distance weights and bisquare robustness weights; the
// residual bootstrap band and the five-fold cross-validation of the smoothing
// factor. Arrays are used from index 1; x is sorted ascending.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

// One local weighted straight-line fit at xs over points nleft..nright of
// x[1..n] (Cleveland's LOWEST): h the larger distance to the window's ends,
// tricube weights on d/h (1 within 0.001 h, 0 beyond 0.999 h), times rw
// when userw; the line only when the weighted spread of x exceeds
// 0.001 (x_n - x_1). w[1..n] is work. False (ys unset) when all weights vanish.
bool lowest(const TarrayD& x, const TarrayD& y, std::int32_t n, double xs, double& ys, std::int32_t nleft,
            std::int32_t nright, TarrayD& w, bool userw, const TarrayD& rw);

// LOWESS of y on the sorted x[1..n] with span q = floor(f n) within 2..n,
// nsteps robustness passes (bisquare on six median absolute residuals, 0.001
// and 0.999 cuts) and skip distance delta. Fills ys, rw and res (y - ys),
// each sized n + 1 by the caller.
void lowess(const TarrayD& x, const TarrayD& y, std::int32_t n, double f, std::int32_t nsteps, double delta,
            TarrayD& ys, TarrayD& rw, TarrayD& res);

struct Tloessfit {
  TarrayD ys, res;          // [1..n]
  TarrayD bootlo, boothi;   // [1..n] when bootstrapped
};

using Tloessprogress = std::function<void(int percent)>;

// The smooth with two robustness passes and delta 0.
Tloessfit loessfit(const TarrayD& x, const TarrayD& y, std::int32_t n, double f);

// The residual bootstrap: 999 replicates y*_j = y_j + res_k - mean(res),
// k = floor(u n) + 1 with u from randomuniform, drawn replicate after
// replicate, pair after pair; each replicate smoothed as the data. Limits
// 2 ys - (975th) and 2 ys - (25th) of each point's sorted replicate values.
// Draws are taken in blocks in stream order and smoothed on all cores.
// progress receives trunc((100 b - 100)/999) at b = 200, 400, ...
void loessbootstrap(const TarrayD& x, const TarrayD& y, std::int32_t n, double f, Tloessfit& fit,
                    const Tloessprogress& progress = {});

// The five folds of n shuffled positions: fold i (1..5) holds n div 5
// points, one more when n mod 5 >= i.
std::int32_t loessfoldsize(std::int32_t n, std::int32_t fold);

// The held-out prediction at t from a smoothed training curve (xs, ys)[1..m]
// sorted by x: the end lines through the two smallest or largest training
// points outside, linear interpolation inside; equal training x give their
// shared smoothed value.
double loesspredict(const TarrayD& xs, const TarrayD& ys, std::int32_t m, double t);

// Five-fold cross-validation over f = 0.15, 0.16, ..., 0.95 on one
// Fisher-Yates shuffle (randomuniform; k = n down to 2 swaps k with
// floor(u k) + 1). Score: the sum over folds of each fold's mean squared
// prediction error; the strictly smallest wins (ties keep the smaller f).
// The 81 x 5 fits run on all cores. Needs n >= 5. progress receives
// trunc((100 s - 100)/80) at s = 3, 6, ...
double loessoptimize(const TarrayD& x, const TarrayD& y, std::int32_t n, const Tloessprogress& progress = {});

}  // namespace vemra
