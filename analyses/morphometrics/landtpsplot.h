#pragma once
// The two graphs of the thin-plate spline window: a from shape deformed into
// a to shape, with the spline grid over the landmarks' frame widened on each
// side, the links and vectors and, in the deformation graph, the principal
// strains at every landmark.

#include <QList>

#include <graph/grcontext.h>
#include <numerics/thinplatespline.h>

#include "deformationplot.h"

namespace vemra {

// The smallest and largest x and y over two configurations.
Tgridextent tpsframe(const Tlandmarks& a, const Tlandmarks& b);

struct Ttpsplotoptions {
  Tdeformationoptions deformation;
  bool extendx = false, extendy = false;  // the frame widened by half its size each side, else by a quarter
  bool strains = false;                   // "Principal strains"
};

// Clears g; draws the to landmarks as black dots; with a spline (nullptr: a
// singular system, nothing of the spline) the grid cells over the widened
// frame and, on request, the principal strains at the from landmarks drawn
// at the to landmarks (axis 1 black with myfloat(W, 4, 2), axis 2 maroon
// with myfloat(W, 3, 2)); the links at the to shape and black vectors from
// the from to the to landmarks; then autoscales and renders.
void tpsplot(grcontext& g, const Tlandmarks& from, const Tlandmarks& to, const Tthinplatespline* spline,
             const Tgridextent& frame, const QList<QList<int>>& links, const Ttpsplotoptions& o);

}  // namespace vemra
