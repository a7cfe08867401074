#pragma once
// The rebuilt outline of the outline windows (Hangle, eigenshapes, elliptic
// Fourier): one blue closed polygon without fill in a view whose two axes
// span the same range, so that the outline keeps its proportions.

#include <QPolygonF>

#include <graph/grcontext.h>

#include <numerics/arrays.h>

namespace vemra {

// The points (x[i], y[i]), i = 1..m.
QPolygonF outlinepolygon(const TarrayD& x, const TarrayD& y, std::int32_t m);

// Adds the outline to the emptied graph g as a Polygon (layer 0, opaque blue
// line, fill colour 0, solid), autoscales both axes, widens the narrower data
// span about its centre to the wider one and renders.
void squareoutlineplot(grcontext& g, const QPolygonF& outline);

}  // namespace vemra
