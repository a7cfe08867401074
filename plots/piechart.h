#pragma once
// The drawing of the "Pie chart" window: one pie per selected column (at most
// five, side by side), each value a slice sized by its share of the
// column's sum, clockwise from the top; optional doughnut hole, row labels
// with leader lines, legend of the rows, and slices pulled out.

#include <QString>

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

struct Tpieoptions {
  bool rowlabels = false;      // "Row labels"
  bool doughnut = false;       // "Doughnut"
  bool explodeall = false;     // "Explode all"
  std::int32_t exploderow = 0; // "Explode one": the grid row of the chosen slice, 0 for "None"
  bool legend = true;          // "Legend"
};

// The sum of a column's values that get a slice: those not missing and not
// negative.
double piesum(const Tcolumn& column);

// "Max 5 columns" for six columns or more, else an empty text.
QString piechartrefusal(const Tcolumns& columns);

// The first-time settings of the window's graph: no axes, no frame, the
// "Pastels" group colours.
void setuppiechart(grcontext& g);

// Adds the pies to the emptied graph and sets the fixed viewport. Pie s is
// centred at ((s - 1) 400, 0) with radius 100; a value v of a column whose
// positive values sum to S spans v 360 / S degrees. A slice takes the name
// and the colour of the value's own sheet row (the row's place in the
// selection picks the palette colour), so a row keeps its colour in every
// pie and in the legend. Missing and negative values get no slice and do
// not count in the sum; the result is true when a negative value was left
// out.
bool piechartplot(grcontext& g, const Tcolumns& columns, const Tpieoptions& o);

// The paint box's height for its width when n pies are drawn: the pies'
// world aspect width 360 / (400 n - 40) plus room for the legend and titles.
int piepaintboxheight(int width, int n);

}  // namespace vemra
