#pragma once
// The drawing and the bin table of the "Histogram" window: every column over
// the same bins, with optional count intervals, normal and kernel curves, and
// a bihistogram of two columns.

#include <QString>

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

class Tgrid;

struct Thistogramoptions {
  int bins = 2;
  double start = 0, end = 1;  // the lower edge of the first bin, the upper edge of the last
  bool confidence = false;    // "95% confidence"
  bool normal = false;        // "Fit normal"
  bool kernel = false;        // "Kernel density"
  bool flip = false;          // "Flip axes"
  bool bihistogram = false;   // "Bihistogram": honoured with exactly two columns

  bool operator==(const Thistogramoptions&) const = default;
};

// "No data selected" for no column, "Need more than one value for histogram"
// for a column of fewer than two present values; empty when drawable.
QString histogramrefusal(const Tcolumns& columns);

// The first settings of a selection: histbins of the pooled present values,
// and their smallest and largest value as start and end.
void histogramrange(const Tcolumns& columns, int& bins, double& start, double& end);

// Adds the histograms of all columns (column k as series k - 1 of n in the
// palette colour k), the legend of column names with several columns, the
// y title "Frequency", autoscale, and with a bihistogram the zero line across
// the viewport. Start and end equal, or equal within rounding
// (rangewithinrounding), draw nothing and return false, for the window's
// "No spread in data"; a start above the end draws nothing. Shows nothing
// and reads no setting, so that it may run on a run's task.
bool histogramplot(grcontext& g, const Tcolumns& columns, const Thistogramoptions& o);

// The "Numbers" tab: "Bin start", "Bin end", then per column its name,
// "95% CI lo", "95% CI hi"; a row per bin with its edges, each column's count
// and the exact 95 % limits of the count (bincounts: none in a range
// without length), numbers with the decimal separator given.
void histogramnumbers(Tgrid& grid, const Tcolumns& columns, int bins, double start, double end,
                      QChar decimalseparator);

}  // namespace vemra
