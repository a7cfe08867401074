#pragma once
// Ellipse (a rotated ellipse in world units: fixed semi-axes, or a confidence
// ellipse scaled at every render from two variances, its point count and the
// graph's ellipselevel) and Colcircle (a circle outlined and filled in the
// gradient colour of its value). Both outline with the graph's penwidth and
// are filled only while the graph's filledpoly is set.

#include "grcontext.h"
#include "renderpass.h"

namespace vemra {

// An Ellipse about (x, y) turned by angle radians (counter-clockwise from the
// world x axis). With n > 0 it is a confidence ellipse: sx and sy are the
// variances along its principal axes (callers pass at least 3 points);
// otherwise they are its semi-axes. nofill keeps it unfilled whatever
// filledpoly says.
void addellipse(grcontext& g, double x, double y, double sx, double sy, double angle, int layer,
                TalphaColor color, TStrokeDash dash, int n, bool transparent, bool nofill);
// A Colcircle of the radius (world units) about (x, y), coloured by the
// graph's gradient at value.
void addcolcircle(grcontext& g, double x, double y, double radius, double value, int layer,
                  bool transparent);

// The semi-axes an Ellipse object is drawn with. For a point count n = a1 > 0
// the confidence scaling: F = finv(2, trunc(n - 2), 1 - ellipselevel / 100),
// k = (n - 1) 2 / (n - 2) F, semi-axes sqrt(k x1r) and sqrt(k y1r): the
// scatter ellipse of a bivariate sample with Hotelling's T-squared scaling
// p (n - 1) / (n - p) F(p, n - p) for p = 2 (without the 1 / n of the mean's
// region); otherwise x2 and y2.
// False for a count of 1 or 2, which has no scaling: such an ellipse is
// neither drawn nor counted by autoscale.
bool ellipseaxes(const grcontext& g, const grobject& o, double& ax, double& ay);

// Draw routines of the render pass.
void drawellipseobj(Trender& rc, int index);
void drawcolcircle(Trender& rc, int index);

}  // namespace vemra
