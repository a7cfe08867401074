#pragma once
// The sum-of-sinusoids fit: y = offset + sum over k of a sinusoid of period
// P_k (k = 1..8), fitted by linear least squares through the singular value
// decomposition, and the grid search of a period that minimises the residual
// sum of squares.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

#include "basisfit.h"

namespace vemra {

inline constexpr std::int32_t sinemaxharmonics = 8;

// "Free": a cosine and a sine per sinusoid; "Cosines" or "Sines": one term.
enum class Tsinephase : std::int32_t { free, cosines, sines };

// The data and the model of one fit: x[1..n], y[1..n], the x range, the
// first `harms` periods of pers[1..8] and the phase mode.
struct Tsinemodel {
  double minx = 0, maxx = 0;
  double pers[sinemaxharmonics + 1] = {};
  std::int32_t harms = 1;
  Tsinephase phase = Tsinephase::free;
  // The number of coefficients: 2 harms + 1 ("Free") or harms + 1.
  std::int32_t coefficients() const { return phase == Tsinephase::free ? 2 * harms + 1 : harms + 1; }
  // The basis row of x in f[1..coefficients()]: 1, then for each sinusoid
  // cos and sin ("Free"), cos or sin of t (maxx - minx)/P_k, where
  // t = 2 pi (x - minx)/(maxx - minx): every phase is measured from minx.
  void basis(double x, TarrayD& f) const;
  // The fitted value at x: a[1] + the components.
  double value(const TarrayD& a, double x) const;
};

// a[1..coefficients]: the offset, then the sinusoids' terms; r2 = 1 -
// SSres/SStot with SStot about the offset a[1], F = ((SStot - SSres)/(mma -
// 1))/(SSres/(n - mma)), 0 with n <= mma.
using Tsinefit = Tbasisfit;

// The least-squares fit (svdfit: singular values below 1e-5 of the largest
// zeroed), formed with y less its mean (centredvalues: 0 throughout for y
// without spread within rounding, which the offset alone then fits) in its
// power-of-two unit where that lies beyond 2^-64 .. 2^64
// (ordinaryunitscale), so that R^2 and F hold at any magnitude; the
// coefficients and chisq are handed back in y's unit, the mean added to the
// offset. Refused as basisfit refuses.
Tsinefit sinusoidfit(const TarrayD& x, const TarrayD& y, std::int32_t n, const Tsinemodel& model);

// The period of sinusoid harm (1..model.harms) that minimises the residual
// sum of squares, the other periods fixed, with R = maxx - minx and
// r = n/2 - 0.5: a coarse grid of the periods R/(1 + r j/1000), j = 0..999,
// then a fine grid lo + (k/1000)(hi - lo), k = 0..999, between the coarse
// best's neighbours lo = R/(1 + r (j + 1)/1000) and hi = R/(1 + r (j - 1)/1000)
// (hi := R when j = 0 would make it infinite or negative, n >= 2001). The
// fits of a grid run in parallel, quietly, in the unit of sinusoidfit; in
// step order through both grids, a finite residual sum strictly below the
// best so far becomes the best. Returns false, and leaves the period, when no
// fit of the coarse grid is finite. check, the caller's stop point, runs every
// 200 steps of each grid.
bool sinusoidsearch(const TarrayD& x, const TarrayD& y, std::int32_t n, Tsinemodel& model, std::int32_t harm,
                    const std::function<void()>& check = {});

}  // namespace vemra
