#pragma once
// The drawing and the table of the "Percentile plot" window: per series the
// percentiles 1 to 100 of its values as a curve and as two grid columns.

#include <QString>

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

class Tgrid;

// "No data selected" without a column, "More than one value must be given"
// when the first column has fewer than two present values (later columns
// are not judged); empty when drawable.
QString percentilesrefusal(const Tcolumns& columns);

// The first-time settings of the window's graph.
void setuppercentiles(grcontext& g);

// The percentile P_p (p = 1..100) of the ascending a[1..n] at position
// v = p (n + 1) / 100: with interpolation R's quantile type 6, else the order
// statistic at v rounded half to even, kept within 1..n (quartile(),
// statbuilders.h).
double percentilevalue(const TarrayD& sorted, int p, bool interpolation);

// Adds one curve (p, P_p) per column in the palette colours, a legend with
// several columns, fills the grid (row p - 1: p and P_p in the columns
// 2s - 2 and 2s - 1 of series s; no header), autoscales and fixes the
// percentile axis to 0..100. A column without values gets no curve.
void percentilesplot(grcontext& g, Tgrid& grid, const Tcolumns& columns, bool interpolation, bool flip);

}  // namespace vemra
