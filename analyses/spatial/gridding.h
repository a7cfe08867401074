#pragma once
// Gridding of scattered points (x, y, z): removal of a first-order trend, the
// empirical semivariogram of the residuals, and their interpolation onto a
// regular square grid by inverse distance weighting, thin-plate spline,
// multiquadric or ordinary kriging, with leave-one-out (jackknife)
// estimates of every point. No widgets.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include <numerics/semivariogram.h>
#include <numerics/arrays.h>
#include <numerics/records.h>

#include "kerneldens2d.h"

namespace vemra {

// The points of a selection with all three values present, in selection
// order, and the least-squares plane z = b0 + b1 x + b2 y.
struct Tgriddingpoints {
  std::int32_t n = 0;
  TarrayD x, y;   // [1..n]
  TarrayD zorg;   // [1..n] the values as read
  TarrayD z;      // [1..n] their residuals from the plane (all 0 for a plane that fits within rounding)
  QStringList names;  // entry k - 1: the row name of point k
  double b0 = 0, b1 = 0, b2 = 0;
  double maxx = 0;  // the largest distance between two points
  // gaussfailuretext(2) when the normal equations were singular (the trend
  // is then the minimum-norm plane)
  QStringList warnings;
};

// The refusal of a selection ("Three columns required (x, y, z)", "At least
// 4 rows must be selected"), or an empty text.
QString griddingrefusal(const Tmyarray& a);

// The complete rows of an accepted selection, x and y values equal within
// rounding of each other made equal (points at one place in exact
// arithmetic are at one place), and their trend: the least-squares plane,
// its slopes from the centred cross products of x and y (fittrend in the
// source). When every point lies on one line within rounding (the normal
// equations singular), gaussfailuretext(2) is a warning and the plane rises
// along the line only, flat across it, in any unit and origin.
Tgriddingpoints griddingpoints(const Tmyarray& a);

// The semivariogram bins of the residuals: the pairs i = 2..n, k = 1..i - 1
// in that order, each at its Euclidean distance with semivariance
// (r_i - r_k)^2 / 2, computed on the way (nothing of size n^2 is stored),
// binned as semibins does over 0..maxx.
Tsemibins griddingbins(const Tgriddingpoints& p, std::int32_t numbins);
// All pair distances in the same order, [1..n(n - 1)/2] (the "Distance
// counts" histogram).
TarrayD griddingdistances(const Tgriddingpoints& p);

// The gridding square: side 1.05 times the larger extent of the points,
// centred on the centre of their bounding box (the kernel density map's
// proposed area).
using Tgriddingsquare = Tdensityarea;
inline Tgriddingsquare boundgridding(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  return densityproposal(x, y, n);
}

// The items of "Algorithm", in their order.
enum class Tgriddingmethod { inverse, spline, multiquadric, kriging };

struct Tgriddingoptions {
  Tgriddingmethod method = Tgriddingmethod::inverse;
  std::int32_t nn = 10;          // inverse distance: the neighbourhood
  std::int32_t M = 100, N = 100;  // rows and columns of nodes
  Tsemiparameters semi;          // kriging: the semivariogram model
  bool crossvalidate = false;
  bool parallel = true;           // false: everything on the calling thread
};

enum class Tgriddingfailure { none, neighbourhood, singular };

struct Tgriddingresult {
  Tgriddingfailure failure = Tgriddingfailure::none;
  Tgriddingsquare square;
  // [1..M][1..N]: the surface plus the trend at the nodes x_j = minx +
  // (j - 1)(maxx - minx)/(N - 1), y_i = miny + (M - i)(maxy - miny)/(M - 1)
  // (row 1 at the top); the kriging standard errors (0 for other methods).
  TarrayDD grd, varians;
  TarrayD jack;  // [1..n] leave-one-out estimates plus trend (with crossvalidate)
};

// Progress in percent; lets the user interface run between blocks of rows.
using Tgriddingprogress = std::function<void(int percent)>;

// Interpolates the residuals and adds the trend at every node:
// - inverse distance: each node takes sum(r_k / d_k) / sum(1 / d_k) over its
//   nn nearest points (distances sorted by heapsort2), or the residual of a
//   point at distance 0; nn above n fails with `neighbourhood`;
// - thin-plate spline and multiquadric: coordinates less the points' mean,
//   times the power of two that brings the largest of them near 1, kernel
//   U(r) = r^2 ln r (0 at r = 0) or U(r) = r, the (n + 3) system of the
//   kernel matrix bordered by (1, x, y), solved by gaussinvert, evaluated as
//   a + b x + c y + sum w_k U(|node - p_k|) (the same surface as in any other
//   unit, where the system's conditioning was not);
// - ordinary kriging: Gamma (n + 1) with the model's semivariance off the
//   diagonal, 0 on it and a border of ones, inverted by gaussinvert, the
//   model's nugget and scale times the power of two that brings their sum
//   near 1; per node lambda = Gamma^-1 g (g the semivariances to the points,
//   then 1), value sum lambda_l r_l, standard error sqrt(sum lambda_l g_l +
//   mu) in the data's unit, 0 where that variance is negative.
// A singular system fails with `singular` (nothing is reported here). The
// leave-one-out estimates repeat each method on the other n - 1 points
// (inverse distance over the min(nn, n - 1) nearest; a point with another at
// the same place takes that point's residual); the spline and kriging
// systems without one point are solved from the inverse of the full system
// by the bordering identity (the same solutions to rounding, O(n^2) each). Rows
// run in blocks on all cores, the kriging nodes of a block as one matrix
// product, the leave-one-out estimates in parallel; results do not depend on
// the number of threads. Progress is reported at the start of each block of rows (for
// inverse distance only when M is a multiple of 100), then again from 0 at
// each block of the leave-one-out estimates.
Tgriddingresult griddingcompute(const Tgriddingpoints& p, const Tgriddingoptions& o,
                                const Tgriddingprogress& progress = {});

}  // namespace vemra
