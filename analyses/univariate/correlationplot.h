#pragma once
// The correlation window's matrix plot: one unit cell per pair of columns,
// column i at x = i - 1 .. i and row j counted from the top, holding a circle
// or ellipse in the gradient colour of the statistic (scheme "Correlation",
// -1 to 1), or a miniature scatter plot of the two columns, with marks for
// the significance of the pair and its value as text.

#include <graph/grcontext.h>
#include <numerics/records.h>
#include <platform/alphacolors.h>

#include "correlation.h"

namespace vemra {

enum class Tcorrsignificance { none, crossed, blank, boxed };

struct Tcorrplotoptions {
  Tcorrsignificance significance = Tcorrsignificance::none;
  bool diagonal = false;  // "Main diagonal"
  bool lower = true;      // "Lower triangle"
  bool ellipses = false;
  bool points = false;
  bool numbers = false;
  bool bonferroni = false;  // p multiplied by N(N-1)/2, at most 1

  bool operator==(const Tcorrplotoptions&) const = default;
};

inline constexpr TalphaColor corrboxcolor = claLightgray;
inline constexpr TalphaColor corrnumbercolor = claGray;

// Sets what a new correlation graph keeps: axes, gradient 4, the colour-scale
// title "Correlation" and symbol size 1.
void correlationgraphdefaults(grcontext& g);

// Clears the graph and draws the matrix of the statistics c of the columns
// of a (names from a.colnames, scatter points from a.arr), then sets the
// viewport to 0..N both ways and renders.
void correlationplot(grcontext& g, const Tmyarray& a, const Tcorrelations& c, const Tcorrplotoptions& o);

}  // namespace vemra
