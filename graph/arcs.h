#pragma once
// Circle segments: Arc (an open circular arc about a centre, angles in
// radians) and Sector (a filled pie slice, angles in degrees). Angles count
// counter-clockwise as seen on the screen from the direction of growing x;
// callers give a1 <= a2. PDF has no arc operator: arcs are cubic Bezier
// segments of 8 to 16 degrees.

#include <array>

#include <QPointF>

#include "grcontext.h"
#include "renderpass.h"

namespace vemra {

// An Arc about (cx, cy) from a1 to a2 radians; its radius is converted with
// the x scale alone, so it is a circle in pixels. Callers pass the negated
// world y of the centre as cy (the centre is mapped without inverting y).
void addarc(grcontext& g, double cx, double cy, double a1, double a2, double r, double width,
            int layer, TalphaColor color, TStrokeDash style);
// A Sector about (cx, cy) from a1 to a2 degrees, of radius sqrt(value) with
// sqrtradius, else value, filled in the colour and outlined in black. With
// label and a radius above 0, the value's integer part is added as a centred
// black text at 0.8 of the radius along the middle angle about the world
// origin (callers that ask for labels put the sector there).
void addsector(grcontext& g, double a1, double a2, double value, double cx, double cy, int layer,
               TalphaColor color, TStrokeDash style, bool sqrtradius, bool label);

// One cubic Bezier segment of the elliptic arc inside the box with corner
// (left, low) and size w x h, from angle start through sweep degrees, the
// point of angle t lying at (centre x + w/2 cos t, centre y - h/2 sin t):
// start point, two control points and end point. The control points lie at
// k = sin(sweep) (sqrt(4 + 3 tan^2(sweep / 2)) - 1) / 3 of the radii along
// the tangents (the segment matches the arc's ends and their tangents).
std::array<QPointF, 4> arcbezier(double left, double low, double w, double h, double start,
                                 double sweep);
// One PDF line that strokes the elliptic arc with the canvas stroke colour and
// thickness.
void pdfarc(Trender& rc, double left, double low, double w, double h, double start, double sweep);
// One PDF line that fills the pie sector with apex (cx, cy) in the canvas fill
// colour and outlines it in black.
void pdfsector(Trender& rc, double cx, double cy, double left, double low, double w, double h,
               double start, double sweep);

// Draw routines of the render pass.
void drawarc(Trender& rc, int index);
void drawsector(Trender& rc, int index);

}  // namespace vemra
