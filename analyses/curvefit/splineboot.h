#pragma once
// The bootstrap of the "Smoothing spline" window: 1000 replicate splines of
// the pairs scattered by their errors in x and y, and the 95 % limits of the
// interpolations, of their differences and of the curve at 50 band points.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>
#include <numerics/runtimerandom.h>

#include "splinepoints.h"

namespace vemra {

inline constexpr std::int32_t splinebootreplicates = 1000;
inline constexpr std::int32_t splinebootattempts = 2000;
inline constexpr std::int32_t splinebandpoints = 50;

struct Tsplineboot {
  QString refusal;        // "Bootstrapping failed" when fewer than 1000 replicates were made
  QStringList warnings;   // none: a refusal is the only box
  TarrayD interplo, interphi;       // [1..ninterp]
  TarrayD difflo, diffhi;           // [1..ninterp - 1]
  TarrayD confx, conflo, confhi;    // [1..50]
};

// The band point k = 1..50: red.x[1] + (k - 1)(red.x[last] - red.x[1])/49.
double splinebandpoint(const Tsplinepoints& p, std::int32_t k);

// One try scatters every complete pair, in sheet order: with x-error
// columns x* is a uniform draw (runtimerandom) between dx1 and dx2, or
// x + dx1 g when dx2 is 0; then y* = y + e g with e = yerror(i) (g from
// gasdev, whose cache gd carries over from try to try). The replicate's
// ties are merged as the data's (reduceties, weights 1/dy^2 of the pairs'
// own dy), and its spline fitted with S = f^2 m*, m* its merged count (the
// data's count when no ties arise). A try whose spline fails (a single
// distinct x, or a stalled search) is drawn again, up to 2000 tries in all
// (the refusal "Bootstrapping failed" then). Each replicate is valued, with its own breaks, at the
// interpolation points and the band points; the limits are the 25th and the
// 975th of each quantity's 1000 sorted values. Tries are drawn in blocks of
// at most 200 (never more than the replicates still wanted) on the calling
// thread in stream order and fitted on all cores, so the results and the
// generators' states afterwards are those of one try after the other.
// progress receives trunc((100 j - 100)/1000) as replicate j = 200, 400, ...
// is reached.
Tsplineboot splinebootstrap(const Tsplinepoints& p, double factor, Tgasdev& gd,
                            const std::function<void(int percent)>& progress = {}, bool parallel = true);

}  // namespace vemra
