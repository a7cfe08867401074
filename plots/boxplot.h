#pragma once
// The drawing of the "Box plot" window: one figure per drawn column side by
// side (bar chart, box plot, mean and whisker, jitter, box and jitter,
// violin, violin and box), or with two group columns clusters of figures by
// the first group coloured by the second.

#include <memory>

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

// The plot types, in the order of "Plot type".
enum class Tboxtype { bar, box, meanwhisker, jitter, boxjitter, violin, violinbox };

struct Tboxplotoptions {
  Tboxtype type = Tboxtype::box;
  bool stderror = true;        // "Standard error" whiskers
  bool stdev = false;          // "Standard devi." whiskers
  bool conf95 = false;         // "95% interval": the standard deviation times 1.96
  bool outliers = false;       // "Outliers"
  bool notches = false;        // "Notches"
  bool interpolation = true;   // "Quartile method": "Interpolation", else "Rounding"
  int jitter = 0;              // "Jitter", percent of the width
  int width = 100;             // "Width", percent of a position unit
  bool sqrtwidth = false;      // "Width~sqrt(N)"
  bool flip = false;           // "Flip axes"
  bool xpos = false;           // "First row is x pos"
  bool connect = false;        // "Connecting line"
};

// A selection as the window draws it.
struct Tboxplotdata {
  TcolumnsP selection;  // the selection as fetched: its columns, rows and group columns
  TcolumnsP split;      // a single column split by its groups into several; else none
  bool twogroupcolumns = false;  // the selection has two group columns

  // The drawn columns: the split, or the selected columns.
  const Tcolumns& columns() const { return split ? *split : *selection; }
  bool groupdata() const { return split != nullptr; }
};

// The selection made ready for drawing: one column is split by its group
// columns (a split into a single column keeps the column itself). Without
// a column: nothing, after "No data selected".
std::unique_ptr<Tboxplotdata> boxplotdata(TcolumnsP selection);

// True when the figures are clustered by two group columns: a single column
// split by both (with more data columns the group columns are ignored).
bool boxclusters(const Tboxplotdata& d);

// The first-time settings of the window's graph.
void setupboxplot(grcontext& g);

// Adds the figures, the position labels (column names, or the first group's
// labels at the cluster middles with a legend of the second group), the
// connecting line, and sets the viewport: autoscaled, the position axis from
// 0 to the largest position + 1 unless the first rows are the positions.
// The jitter draws the runtime generator's stream from the seed 100 in a
// state of its own, so it repeats exactly and leaves the program's stream
// as it was.
void boxplotplot(grcontext& g, const Tboxplotdata& d, const Tboxplotoptions& o);

}  // namespace vemra
