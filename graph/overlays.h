#pragma once
// Group overlays of a scatter plot, computed from its points: the convex hull
// of each group, a confidence ellipse of each group, each group's name at its
// centroid, and the group legend. The spanning tree is in spanningtree.h.
//
// Conventions (as the point builders): vectors x, y are used from index 1,
// their length - 1 being the row count; a row takes part only when x and y
// are both present (a complete row). groups holds each row's group number
// from index 1, groups counting from 1 (a missing group is no group). Group
// g's name is names entry g - 1; row i's symbol name symbols entry i - 1. A
// group's colour is the colors entry (from index 1) of its first complete
// row. flip exchanges x and y of everything added.
//
// A window adds, after its points, e.g.:
//   plothulls(g, x, y, arr.group1nums, arr.numgroups1, arr.rowcolors, flip);
//   plotellipses(g, x, y, arr.group1nums, arr.rowcolors, flip);
//   plotgrouplabels(g, x, y, arr.group1nums, arr.group1names, flip);
//   grouplegend(g, x, y, arr.group1nums, arr.group1names, arr.rowcolors, arr.rowsymbols);
//   g.legend = true;  // shows the legend

#include <QStringList>

#include "grcontext.h"

namespace vemra {

// For each group 1..groupcount of at least three complete rows, its convex
// hull as an outline Polygon on layer 0 in the group's colour, counter-clockwise
// from its lowest point; points within 1e-10 of one already taken count once
// (in the unit of the power of two that brings the group's points near 1),
// and a group whose distinct points give fewer than three hull vertices (all
// on one line) adds nothing.
void plothulls(grcontext& g, const TarrayD& x, const TarrayD& y, const TarrayI& groups,
               std::int32_t groupcount, const TarrayCol& colors, bool flip);
// For each group of more than two complete rows not all at one point (nor
// at one point within rounding: Troundingspread of each coordinate), a
// translucent confidence ellipse on layer 0 (at the graph's ellipselevel)
// about the group's means, with the variances along the principal axes of its
// covariance matrix (divisor n - 1; a coordinate without spread has none)
// and the direction of the first axis.
void plotellipses(grcontext& g, const TarrayD& x, const TarrayD& y, const TarrayI& groups,
                  const TarrayCol& colors, bool flip);
// For each group with a complete row, its name centred at the group's
// centroid in red on layer 3.
void plotgrouplabels(grcontext& g, const TarrayD& x, const TarrayD& y, const TarrayI& groups,
                     const QStringList& names, bool flip);
// Fills the graph's legend lists with one entry per group that has a complete
// row (its name, the symbol name of its first complete row, its colour at the
// next index of legendcolors from 1), replacing what they held, and sets
// grouplegend; the graph's legend flag shows the legend.
void grouplegend(grcontext& g, const TarrayD& x, const TarrayD& y, const TarrayI& groups,
                 const QStringList& names, const TarrayCol& colors, const QStringList& symbols);

}  // namespace vemra
