#pragma once
// The drawing of the "Matrix plot" window: the selected matrix as an image
// over x 0..columns and y -rows..0 (row 1 at the top), each cell coloured on
// the graph's gradient by its value, with column and row labels, smoothing
// between cells and contour lines.

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

struct Tmatrixoptions {
  bool interpolate = false;   // "Interpolate"
  bool contours = false;      // "Contours"
  bool columnlabels = false;  // "Column labels"
  bool rowlabels = false;     // "Row labels"
};

// The smallest and largest known cell; false (and 0..1) when no cell is known.
bool matrixrange(const Tmyarray& arr, double& vmin, double& vmax);

// The first-time settings of the window's graph: axes, column labels
// centred on their columns, contour levels from the smallest value in ten
// steps over the range (none for a range within rounding,
// rangewithinrounding).
void setupmatrixplot(grcontext& g, const Tmyarray& arr);

// Adds the image, the labels and the contours (black in colour scheme 0,
// else blue) to the emptied graph, the colour scale over the known values
// and the viewport over the whole matrix, y labelled by row numbers. Without
// a known cell: no image and no contours.
void matrixplot(grcontext& g, const Tmyarray& arr, const Tmatrixoptions& o);

}  // namespace vemra
