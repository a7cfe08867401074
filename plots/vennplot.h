#pragma once
// The drawings of the Venn diagram window: two or three circles whose areas
// follow the region counts (or fixed region sizes), or the four fixed
// ellipses, with the counts written into the regions and a grey box for the
// items in none of the sets. Each sets its own viewport.

#include <array>

#include <graph/grcontext.h>

#include "venndata.h"

namespace vemra {

struct Tvennoptions {
  bool proportional = true;  // "Proportional"
  bool box = false;          // "Show "none" box" (checked and the data has the count)
  bool numbers = true;       // "Numbers"
};

// The circles of a two-set diagram: radii and the distance of the centres.
struct Tvenn2circles {
  double r1 = 0, r2 = 0, d = 0;
};
// Radii from the weights (first only + both, second only + both) and the
// distance: apart by 0.1 r1 without overlap, the smaller inside and touching
// when the other set has no items of its own, else the lens of the both
// weight found by rtbis over [0, 2 (r1 + r2)].
Tvenn2circles venn2circles(double first, double second, double both);

// Names the sets in a legend, each in its circle's (ellipse's) colour.
void namesets(grcontext& g, const QStringList& names);

// False, with nothing drawn, when no item is in either set (every weight 0
// with "Proportional"): the circles would have no size.
bool plot2(grcontext& g, const Tvenn2counts& counts, const Tvennoptions& options);
void plot3(grcontext& g, const Tvenn3counts& counts, const Tvennoptions& options);
void plot4(grcontext& g, const std::array<double, 16>& counts, const Tvennoptions& options);

}  // namespace vemra
