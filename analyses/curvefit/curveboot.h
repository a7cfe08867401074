#pragma once
// The pairs bootstrap of the curve-fit windows: 1999 replicates of a fit to
// resampled (x, y) pairs, in at most 9999 tries, with percentile limits of
// each parameter and of the fitted curve at 200 plot points.

#include <QString>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

inline constexpr std::int32_t curvebootreplicates = 1999;
inline constexpr std::int32_t curvebootattempts = 9999;
inline constexpr std::int32_t curvebandpoints = 200;

// Fits one resample xs[1..n], ys[1..n]: false for a failed try, else true
// with the parameters in p[1..npar]. Called on several threads at once.
using Tcurvetry = std::function<bool(const TarrayD& xs, const TarrayD& ys, TarrayD& p)>;
// The fitted curve of parameters p[1..npar] at x.
using Tcurvevalue = std::function<double(const TarrayD& p, double x)>;
using Tcurveprogress = std::function<void(int percent)>;

struct Tcurveboot {
  QString refusal;         // "Bootstrapping failed" when not all 1999 replicates were made; else empty
  TarrayD lo, hi;          // [1..npar] the percentile limits of each parameter
  TarrayD conflo, confhi;  // [1..200] the band at the plot points
};

// A window's run of a fit and, when asked for, its bootstrap (booted).
template <class Tfit>
struct Tfitrunwithboot {
  Tfit fit;
  Tcurveboot boot;
  bool booted = false;
};

// The plot point p = 1..200 over [minx, maxx]: minx + (p - 1)/199 (maxx - minx).
double curveplotpoint(double minx, double maxx, std::int32_t p);

// A try draws n pair numbers, each runtimerandom(n), in order, and fits the
// resample; a failed try is drawn again, up to 9999 tries in all ("Bootstrapping
// failed" after that). Tries are drawn in blocks of at most
// 200 (never more than the replicates still wanted) in stream order and
// fitted on all cores, so the replicates, and the generator's state
// afterwards, are those of one try after the other. The limits are the order
// statistics 50 and 1950 (bootpositions) of each parameter and of the curve
// at each plot point. progress receives trunc(100 (j - 1)/1999) as replicate
// j = 200, 400, ... is reached.
Tcurveboot curvebootstrap(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t npar, double minx,
                          double maxx, const Tcurvetry& fit, const Tcurvevalue& value,
                          const Tcurveprogress& progress = {});

}  // namespace vemra
