#pragma once
// The reference furniture of a graph that is neither axis nor legend: the
// colour bar in the right margin (the gradient from colorscalemin at the
// bottom to colorscalemax at the top, four value labels and a title) and the
// rectangular grid of thin gray lines at whole multiples of a power of ten.
// The render pass draws the grid after layer 0 inside the plot area's clip,
// and the colour bar after the clip, before the axes.

#include <QString>

#include "renderpass.h"

namespace vemra {

// The colour bar, while the graph's colorbar is set (the render pass calls it
// while colorscale is set).
void drawcolorbar(Trender& rc);
// The grid, unless the graph's polargrid is set (the render pass calls it
// while grid is set).
void drawgrid(Trender& rc);

// A value label of the colour bar: the general number format with 3
// significant digits and a signed exponent of at least 2 digits (0.667,
// 1.5E+03, 1E-06).
QString colorbarlabel(double value);

}  // namespace vemra
