#pragma once
// The drawing, table and text of the "Normal probability plot" window: per
// series its sorted values against the normal order statistic medians, a
// reference line through the means, and the probability plot correlation
// coefficient.

#include <QString>

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

class Tgrid;

// One series of the plot.
struct Tnormprobseries {
  TarrayD nosm;       // [1..n] the medians invnormapprox(normplotpos(i, n))
  TarrayD values;     // [1..n] the present values, ascending
  TarrayI elements;   // [1..n] the column element (row) of each sorted value
  bool available = false;  // n >= 2 and a spread: r, a and b hold
  bool zerospread = false; // n >= 2 and all values equal within rounding
  double r = 0;            // correlation of nosm and values
  double a = 0, b = 0;     // the line a + b x, b = sy / sx, through the two means
};

// The series of a column: Filliben's medians of the sorted present values
// (heap sort, each value carrying its element), the slope b = sy / sx of the
// standard deviations (divisor n - 1) and the intercept through the means
// (not least squares), r = cov(nosm, values) / (sx sy).
Tnormprobseries normprobseries(const Tcolumn& column);

// The first-time settings of the window's graph.
void setupnormprob(grcontext& g);

// What normprobplot tells: the result text, and whether a series has equal
// values (the window then shows "Zero standard deviation on Y" once).
struct Tnormprobtext {
  QString text;
  bool zerospread = false;
};

// Adds every series (red alone, else the palette colours with a legend): its
// line unless not available, its points (dots in the series colour for a
// group split, else each value's own row symbol, colour and name), fills the
// grid (emptied first; header "NOSM" and the name, then the medians and
// values, numbers with the decimal separator given) and autoscales. Shows
// nothing and reads no setting, so that it may run on a run's task.
Tnormprobtext normprobplot(grcontext& g, Tgrid& grid, const Tcolumns& columns, bool groupdata,
                           QChar decimalseparator);

}  // namespace vemra
