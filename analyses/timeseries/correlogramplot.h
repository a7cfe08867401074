#pragma once
// What the correlogram windows share: the "Plot style" choice and the
// drawing of a correlogram in that style, where values that are not finite
// (lags without a value) leave gaps.

#include <cstdint>
#include <functional>

#include <graph/grcontext.h>
#include <numerics/arrays.h>

class QComboBox;

namespace vemra {

class Tplotframe;

enum class Tcorrelogramstyle { Line = 0, Bars = 1, Points = 2 };

// The "Plot style" group of the options column with its combo box ("Line",
// "Bars", "Points"; "Line" chosen), whose every change redraws the frame.
QComboBox* addcorrelogramstyle(Tplotframe& frame, const std::function<void()>& redraw);
Tcorrelogramstyle correlogramstyle(const QComboBox* combo);

// v[1..] at x = start + i - 1: "Line" a solid polyline of default width in
// lineColor, broken at every value that is not finite, a value without a
// finite neighbour a dot in lineColor; "Bars" series
// `series` of `seriescount` (plotbars) in lineColor; "Points" dots in
// pointColor.
void plotcorrelogram(grcontext& g, const TarrayD& v, double start, Tcorrelogramstyle style, int series,
                     int seriescount, TalphaColor lineColor, TalphaColor pointColor);

// The band -half[i]..+half[i] at x = start + i - 1 for the i = 1..n where
// v[i] is finite (addband over each unbroken run), in `color`: transparent
// fill when the graph fills polygons, else two lines.
void plotcorrelogramband(grcontext& g, const TarrayD& v, const TarrayD& half, std::int32_t n, double start,
                         TalphaColor color);

}  // namespace vemra
