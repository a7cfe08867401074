#pragma once
// The deformation plot of landmark windows: a target shape drawn against its
// source shape (the mean shape) with the landmark links, the thin-plate
// spline grid from source to target, optionally filled by the expansion
// factors, and the displacement vectors of the landmarks.
//
//   Tgridextent extent;                     // kept by the window
//   deformationplot(*g, source, target, document().landmarklinks(), options, style, extent);

#include <QList>

#include <graph/grcontext.h>
#include <numerics/arrays.h>

#include "landmarks.h"

namespace vemra {

// The links between landmarks: each entry of two or more 1-based landmark
// numbers; an entry of two is a line, a longer one a closed outline through
// its landmarks in list order (a Polygon without fill). A number above n is
// taken as n; numbers below 1 are left out, and an entry left with fewer
// than two numbers draws nothing. Layer 1, solid; width -1: the graph's pen
// width.
void plotlandmarklinks(grcontext& g, const Tlandmarks& lm, const QList<QList<int>>& links, TalphaColor color,
                       double width);

struct Tdeformationoptions {
  bool vectors = true, grid = true, expansion = false, links = true;
  std::int32_t gridlines = 20;
};

// How a window draws its deformations.
struct Tdeformationstyle {
  TalphaColor landmarks = 0xFF000000u, links = 0xFF000000u, vectors = 0xFF000000u;
  double linkwidth = -1.0;    // -1: the graph's pen width
  double vectorwidth = 3.0;
  // Expansion factors are drawn only when the target differs from the
  // source (a score of 0 shows none) unless this is set.
  bool expansionwhenequal = false;
};

// The extent of the grid, taken from the first drawing after a computation
// and kept while the score, the component or the check boxes change.
struct Tgridextent {
  bool taken = false;
  double xstart = 0, xend = 0, ystart = 0, yend = 0;
};

// Clears g and draws the target landmarks as dots, the links between them,
// the grid of the spline mapping source onto target over the kept extent
// (taken first, from the autoscaled target and links, when not yet taken),
// and the vectors from source to target; then autoscales and renders.
// differs: the target is not the source (decides the expansion factors).
void deformationplot(grcontext& g, const Tlandmarks& source, const Tlandmarks& target, bool differs,
                     const QList<QList<int>>& links, const Tdeformationoptions& o, const Tdeformationstyle& style,
                     Tgridextent& extent);

}  // namespace vemra
