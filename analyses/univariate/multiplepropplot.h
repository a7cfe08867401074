#pragma once
// The plot of the multiple proportion window: each percentage as a dot at
// its row's position, optionally joined by a line and with its 95 % interval
// as a bar.

#include <QStringList>

#include <graph/grcontext.h>

#include "multipleprop.h"

namespace vemra {

struct Tmultiplepropplotoptions {
  bool confidence = true;  // "95% confidence": the interval bars
  bool fence = false;      // "Connecting line"
  bool flip = false;       // "Flip axes": the proportions along x
};

// Clears the graph and draws the proportions of r at positions 1..m labelled
// by names: black dots, the connecting line through the present ones, and a
// solid black bar in layer 1 from 100 lower to 100 upper where the limits
// exist and differ. The value axis is titled "Proportion"; both axes are
// fitted, the category axis then set to 0 .. m + 1, and the graph rendered.
void multiplepropplot(grcontext& g, const Tmultipleprop& r, const QStringList& names,
                      const Tmultiplepropplotoptions& options);

}  // namespace vemra
