#pragma once
// The drawing of the "Stacked chart" window: each selected column is a
// series stacked on the series before it, row by row, as bars or as areas,
// optionally as percentages of the row's total and optionally at the x
// positions that the first column gives.

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

struct Tstackedoptions {
  bool area = false;         // "Stacked area" instead of "Stacked bar"
  bool flip = false;         // "Flip axes"
  bool percentages = false;  // "Percentages"
  bool xvalues = false;      // "First col. x vals"
};

// The first-time settings of the window's graph: axes without category
// labels, the "Pastels" group colours.
void setupstackedchart(grcontext& g);

// Adds the series to the emptied graph and fits the viewport (the value
// axis rounded, the category axis to the objects; with percentages the
// value axis ends at 100.01). One series is named by the graph's title,
// several by the legend. With percentages each value is v 100 / the row's
// total over the series (a total of 0, or within rounding of 0 against the
// sum of the values' magnitudes, counting as 1). Bars are 0.6 wide at
// positions 1..rows, or at the first column's x values with widths 0.6 of
// the distance to the neighbours (half the distance between both for an
// inner row, 0.6 for a single row); a missing value adds no segment. Areas
// are one polygon per series between the running sums, a missing value
// counting as 0. Rows without an x value are left out. False when there is
// no series to draw (one column taken as x values): nothing is added then.
bool stackedchartplot(grcontext& g, const Tmyarray& arr, const Tstackedoptions& o);

}  // namespace vemra
