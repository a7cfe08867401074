#pragma once
// The drawing of the "Polar plot" window: pairs of columns of angles in
// degrees and radii as points in the plane, counter-clockwise from the x
// axis (mathematical convention) or clockwise from the top (geographic), with
// a line, spokes, row labels and convex hulls, over a circular grid.

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

enum class Tpolargrid { none, coarse, fine };

struct Tpolaroptions {
  bool points = true;         // "Points"
  bool line = false;          // "Line"
  bool spokes = false;        // "Spokes"
  bool labels = false;        // "Labels" (the labels are added all the same)
  bool hulls = false;         // "Convex hulls"
  bool geographic = false;    // "Geogr. convention"
  bool bycolumns = false;     // "Group by columns", with more than one pair
  Tpolargrid grid = Tpolargrid::fine;  // "Grid type"
  bool radiusvalues = false;  // "Radius values"
};

// The point of angle a degrees and radius r: (r cos t, r sin t) with t = a
// in radians, or pi/2 - t in the geographic convention.
void polarpoint(double a, double r, bool geographic, double& x, double& y);

// The first-time settings of the window's graph: no axes, no frame, the
// polar grid's graph.
void setuppolarplot(grcontext& g);

// Adds the pairs (angles in column 2p - 1, radii in column 2p) and the grid
// to the emptied graph and sets the viewport to 1.25 R about the centre, R
// being the largest absolute radius (1 when no row is complete). Grouped,
// each pair is a series of its own colour, symbol, hull and legend entry.
void polarplot(grcontext& g, const Tcolumns& columns, const Tpolaroptions& o);

}  // namespace vemra
