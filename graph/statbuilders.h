#pragma once
// Box plots, rose diagrams and the density of a scatter, each built with one
// call. They append objects
// to the display list and leave scaling and rendering to the caller.

#include <numerics/arrays.h>

#include "grcontext.h"

namespace vemra {

// The quartile method of plotbox: interpolation between the order statistics
// at (n + 1) p, or rounding of (n + 1) p half to even (any other number).
inline constexpr int quartileinterpolation = 1;

// The value at p (0 < p <= 1) of the ascending x[1..n], n >= 1: R's
// quantile type 6 interpolation at (n + 1) p (clamped to x[1] and x[n]) with
// quartileinterpolation, else the order statistic at (n + 1) p rounded half
// to even and kept within 1..n. Box plots take their quartiles and the
// percentile plot its percentiles from it.
double quartile(const TarrayD& x, double p, int method);

// One box plot of values[1..n] at `position` on the category axis (x, or y
// when horizontal), `width` wide. Sorts values in place (heap sort) and sets
// outlierflags[j] for the j-th smallest value (lengthened to n + 1 when
// shorter). Whiskers reach the extreme values, or with `outliers` the last
// values within 1.5 IQR of the quartiles; the values beyond are a Circle, or a
// Star beyond 3 IQR (layer 1). Caps, median and whiskers are black lines on
// layer 2; the box (Q1 to Q3) a rectangle of the fill colour on layer 1, or
// with `notch` a notched polygon on layer 0 whose notch spans
// Q2 +- 1.58 IQR / sqrt(n), cut at the quartiles. Missing values are not
// expected; nothing is added for an empty vector.
void plotbox(grcontext& g, TarrayD& values, double position, double width, int quartilemethod,
             bool notch, bool outliers, bool horizontal, TalphaColor fillcolor,
             TarrayBool& outlierflags);
// As plotbox, for values[1..n] already in ascending order, which it leaves
// as they are: for a window that sorts a large sample once, on its run, and
// draws its box again at each change of the options.
void plotsortedbox(grcontext& g, const TarrayD& sorted, double position, double width, int quartilemethod,
                   bool notch, bool outliers, bool horizontal, TalphaColor fillcolor,
                   TarrayBool& outlierflags);

// A rose diagram of angles in degrees about the origin: the angles are counted
// in k equal sectors from 0 (360 in the last), angles outside [0, 360] taken
// modulo 360 and values that are not finite or missing skipped; `largest`
// gets the largest count. With draw, `sectors` adds a tan sector per count
// (layer 1; radius the count, or its square root with equalarea; labelled
// with the count when `counts` is set, for axial data in the first half only)
// and `kernel` a closed maroon polyline (layer 1) of the Gaussian kernel
// density of the angular distances at 100 directions, bandwidth
// kernelbandwidth / 1.5 degrees, scaled to the sectors' area as bars.
void plotrose(grcontext& g, const TarrayD& angles, int k, bool equalarea, bool axial, bool draw,
              bool sectors, bool kernel, bool counts, int& largest);

// The density of a scatter too dense for its points to be told apart: the
// complete pairs of x and y counted in cells x cells equal cells of their
// bounding box (a range of zero width widened as widenempty does; a pair on
// a border between cells counts in the upper cell, one on the box's upper
// edge in the last), shown over that box as a Matrix object on layer 0 with
// sharp cells, an empty cell missing (white). Returns the largest count,
// for the colour scale; without a complete pair nothing is added and 0
// returned.
double plotdensity(grcontext& g, const TarrayD& x, const TarrayD& y, int cells);

}  // namespace vemra
