#pragma once
// The drawing of the "Graph" window: the selected columns as series against
// their row position, or ("Plot rows") the selected rows as series against
// their column position, as lines, points, bars, steps, stems and
// silhouettes in any combination. A single selected column is split by its
// group labels into one series per label.

#include <numerics/records.h>

#include <graph/grcontext.h>

namespace vemra {

// The selection the window draws: the columns, and the same block as a
// matrix for the row mode.
struct Tgraphdata {
  TcolumnsP block;  // the selected columns with the rows' names, symbols, colours and groups
  TcolumnsP split;  // a single selected column split by its group labels, or none
  TmyarrayP arr;    // the selection as a matrix
  // The series of the column mode: the split, or else the selected columns.
  const Tcolumns& series() const { return split ? *split : *block; }
};

struct Tgraphoptions {
  bool line = true, points = false, silhouette = false, bars = false, steps = false, stems = false;
  bool logy = false;        // "Log Y"
  bool average = false;     // "3-point average", after the logarithm
  bool rowlabels = false;   // row (or column) names on the position axis
  bool labelcolors = false; // those of the rows in the rows' colours
  bool flip = false;        // values across, positions up
  bool rows = false;        // "Plot rows"
};

// The first-time settings of the window's graph: axes, and the group colour
// scheme of the eight-colour cycle.
void setupgraphgraph(grcontext& g);
// Adds the series' objects to an emptied graph and fits the viewport: the
// value axis rounded, the position axis to the data, or from 0 to the
// number of positions + 1 with bars. Layers: silhouettes 0; lines, bars,
// steps and stems 1; points 2.
void graphplot(grcontext& g, const Tgraphdata& data, const Tgraphoptions& o);

}  // namespace vemra
