#pragma once
// Robust locally weighted regression (Cleveland 1979, LOWESS): local straight
// lines with tricube distance weights and bisquare robustness weights; the
// residual bootstrap band and the five-fold cross-validation of the smoothing
// factor. Arrays are used from index 1; x is sorted ascending.

#include <cstdint>
#include <functional>
#include <vector>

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
// and 0.999 cuts; no further pass once that is below 1e-7 of the mean |y|)
// and skip distance delta. Fills ys, rw and res (y - ys), each sized n + 1
// by the caller; a point whose residual is within rounding of the largest
// |y| is its own smoothed value, with a residual of 0 (a y without spread
// is its own smooth). x is taken in the power of two that brings its largest
// magnitude into [0.5, 1) (unitscale): the same smooth, exactly, with sums of
// squared deviations that neither underflow nor overflow at any size of x.
// x equal within rounding (0.3 beside 0.1 + 0.2) are ties, as equal x are
// (joinroundingties); so in the plan and the cross-validation. A pass
// checks for a stop (checkinterrupt) every 64 local lines.
void lowess(const TarrayD& x, const TarrayD& y, std::int32_t n, double f, std::int32_t nsteps, double delta,
            TarrayD& ys, TarrayD& rw, TarrayD& res);

// Many LOWESS smooths (delta 0) of different y on one sorted x: the fitted
// points, their windows and tricube weights depend on x alone, so they are
// found once; kept, so are the tricube weights and the first pass's final
// weights (which do not depend on y), the first pass becoming one weighted
// sum per point. Four fitted points are smoothed side by side, each with its
// own sums added in lowest's order, so every value equals lowess's bit for
// bit (a zero may change its sign); x is held in lowess's unit.
class Tloessplan {
 public:
  static constexpr std::int32_t lanes = 4;

  // keep: hold the weights (two tables of about n floor(f n) numbers, when
  // each takes at most 64 MB) for smooths to come; else they are formed
  // again in every pass.
  Tloessplan(const TarrayD& x, std::int32_t n, double f, bool keep);

  // lowess(x, y, n, f, nsteps, 0, ys, rw, res); ys, rw and res sized n + 1.
  void smooth(const TarrayD& y, std::int32_t nsteps, TarrayD& ys, TarrayD& rw, TarrayD& res) const;

 private:
  // Up to four consecutive fitted points; their weights are rows
  // first..first + rows - 1 of x, lane k of row r at [r * lanes + k], from
  // offset on in the kept tables. A lane's window is rows lo..hi of x.
  struct Tgroup {
    std::int32_t first = 0, rows = 0, count = 0;
    std::size_t offset = 0;
    std::int32_t point[lanes] = {};
    double xs[lanes] = {}, h[lanes] = {}, lo[lanes] = {}, hi[lanes] = {};
    bool firstfitted[lanes] = {};
  };

  void addpoint(std::int32_t i, std::int32_t nleft, std::int32_t nright);
  void keepweights();
  void tricube(const Tgroup& g, double* t) const;
  void fitgroup(const Tgroup& g, const TarrayD& y, bool userw, const TarrayD& rw, const double* t, double* w,
                double* z, bool* fitted) const;
  void pass(const TarrayD& y, bool userw, const TarrayD& rw, TarrayD& ys, std::vector<double>& work) const;

  TarrayD x_;
  std::int32_t n_ = 0;
  double f_ = 0, range_ = 0;
  std::int32_t maxrows_ = 0;
  std::vector<Tgroup> groups_;
  std::vector<std::int32_t> source_;  // [i]: the fitted point whose value point i takes
  std::vector<double> tricube_, firstweights_;  // kept weights, empty when not kept
};

struct Tloessfit {
  TarrayD ys, res;          // [1..n]
  TarrayD bootlo, boothi;   // [1..n] when bootstrapped
};

using Tloessprogress = std::function<void(int percent)>;

// The smooth with two robustness passes and delta 0 (lowess).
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

// Sorts x[1..n] ascending, carrying rows[1..n], with x equal within
// rounding (0.3 beside 0.1 + 0.2) in the order equal x take: heapsort2
// orders ties by their keys alone, so each x is sorted as the first value of
// its run of ties (joinroundingties) and keeps its own value.
void loessorder(TarrayD& x, TarrayI& rows, std::int32_t n);

// Five-fold cross-validation over f = 0.15, 0.16, ..., 0.95 on one
// Fisher-Yates shuffle (randomuniform; k = n down to 2 swaps k with
// floor(u k) + 1). Score: the sum over folds of each fold's mean squared
// prediction error; the strictly smallest wins (ties keep the smaller f).
// The 81 x 5 fits run on all cores. Needs n >= 5. progress receives
// trunc((100 s - 100)/80) at s = 3, 6, ...
double loessoptimize(const TarrayD& x, const TarrayD& y, std::int32_t n, const Tloessprogress& progress = {});

}  // namespace vemra
