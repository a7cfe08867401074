#pragma once
// The plot of the one-sample circular window: a rose diagram or an arrow plot
// of the angles, a polar grid labelled as angles or as bearings, the mean
// direction with its bootstrapped interval, and a kernel density curve.

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

struct Tcircone;

enum class Tcirclegrid { none, coarse, fine };

struct Tcircleplotoptions {
  bool arrows = false;      // "Arrow plot" (else "Rose plot")
  Tcirclegrid grid = Tcirclegrid::fine;
  bool axial = false;       // "Axial (orientations)"
  bool geographic = false;  // "Geogr. convention"
  bool equalarea = false;   // "Equal area"
  bool mean = false;        // "Mean"
  bool counts = false;      // "Counts"
  bool kde = false;         // "Kernel density"
  int bins = 10;            // "Plot bins:"
};

// Adds the plot of the result's values (in the mathematical convention) to
// the emptied graph and sets the viewport to 1.25 r about the origin, r being
// the largest sector count (its square root with equal area). The arrows take
// the row colours of `columns`.
void circoneplot(grcontext& g, const Tcircone& r, const Tcolumns& columns, const Tcircleplotoptions& o);

}  // namespace vemra
