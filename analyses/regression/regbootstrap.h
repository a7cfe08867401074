#pragma once
// Bootstrap of a straight-line fit: the pairs are resampled with replacement
// and refitted, giving basic 95 % intervals of slope and intercept and a 95 %
// percentile band around the line over the range of x (Efron and Tibshirani
// 1993, An Introduction to the Bootstrap, chapters 9 and 13).

#include <QStringList>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

// The fitting methods that are bootstrapped.
enum class Tlinemethod { ols, rma, ma, robust };

inline constexpr std::int32_t regbootreplicates = 1999;
inline constexpr std::int32_t regbootattempts = 9998;
inline constexpr std::int32_t regbootbandpoints = 21;

struct Tregbootstrap {
  std::int32_t replicates = 0;  // that succeeded; fewer than 1999 with "Bootstrapping failed"
  QStringList warnings;         // "Bootstrapping failed" when fewer than 1999 replicates succeeded
  // Intervals of intercept (a) and slope (b); missingvalue below 39 replicates.
  double alo = missingvalue, ahi = missingvalue, blo = missingvalue, bhi = missingvalue;
  // The band at x_j = min x + (j - 1)(max x - min x)/20, j = 1..21; empty
  // below 39 replicates.
  TarrayD bandlo, bandhi;
};

// The intercept of the line of slope b through the means (mx, my), my - b mx,
// or exactly 0 where the two terms are equal within rounding
// (interceptwithoutresidue): y = 1.4 x in decimals.
double meanlineintercept(double mx, double my, double b);

// Reduced major axis: b = sy/sx, its sign that of the covariance, a = mean y -
// b mean x (meanlineintercept); through the origin (zero) the sums are taken
// about 0 and a = 0.
// False when x or y has no spread (values equal within rounding, or all 0
// through the origin).
bool rmaline(const TarrayD& x, const TarrayD& y, std::int32_t n, bool zero, double& a, double& b);
// Major axis: b = (Syy - Sxx + sqrt((Syy - Sxx)^2 + 4 Sxy^2)) / (2 Sxy) from
// the variances and the covariance (about 0 when zero), a as for RMA. False
// when x or y has no spread or the covariance is within rounding of 0
// against sqrt(Sxx Syy).
bool maline(const TarrayD& x, const TarrayD& y, std::int32_t n, bool zero, double& a, double& b);

// Receives the progress in percent: the window's run shows it and ends there
// once "Stop" is pressed.
using Tbootprogress = std::function<void(int percent)>;

// Draws 1999 replicates of the n pairs x[1..n], y[1..n] fitted by a (the
// intercept) and b (the slope) with method (zero: through the origin), in at
// most 9998 attempts. An attempt takes pairs trunc(u n) + 1, u the next n
// draws of randomuniform, and refits by method: ordinary least squares by
// linefit, RMA and MA as above, robust by fastlts; a failed refit is
// replaced by a further attempt. Attempts are drawn in blocks in stream order
// and refitted on all cores, so least-squares, RMA and MA replicates and the
// generator's next state are those of one attempt after the other (robust
// refits draw from the runtime's generator, whose order between threads
// varies). progress gets 0 at the start and trunc((i - 1) 100 / 1999) as
// replicate i = 200, 400, ... is reached. With V replicates, fewer than 1999
// with the warning "Bootstrapping failed", the limits are the order
// statistics trunc(0.025 (V + 1)) and trunc(0.975 (V + 1)) (bootpositions):
// the band of a + b x directly, the intervals as basic ones, 2a - A_(upper)
// to 2a - A_(lower) and likewise for b.
Tregbootstrap bootstrap(const TarrayD& x, const TarrayD& y, std::int32_t n, double a, double b, Tlinemethod method,
                        bool zero, const Tbootprogress& progress = {});

}  // namespace vemra
