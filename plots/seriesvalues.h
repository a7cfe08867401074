#pragma once
// The values of a plotted series, the colours of the series, and the two transformations that the line
// and scatter windows offer on them ("Log Y" and "3-point average"). Vectors
// are used from index 1; missing values stay missing throughout.

#include <numerics/records.h>

#include <graph/grcontext.h>

namespace vemra {

// The present values among elements from..nall of a column, in row order,
// at 1..m.
TarrayD presentvalues(const Tcolumn& column, std::int32_t from = 1);
// Row r of a matrix record over its columns 1..numcolumns.
TarrayD rowvalues(const Tmyarray& arr, std::int32_t r);

// "Log Y": each present value v becomes log10(v) when v > 0, else 0.
void logvalues(TarrayD& v);
// "3-point average": each present v[i] becomes (v[i-1] + v[i] + v[i+1]) / 3
// over the values before the change, a neighbour that is missing or beyond
// either end counting as v[i] itself; so the first value becomes
// (2 v[1] + v[2]) / 3.
void threepointaverage(TarrayD& v);

// The colours of n series, 1..n, from the graph's group colour scheme.
TarrayCol seriescolors(const grcontext& g, int n);

}  // namespace vemra
