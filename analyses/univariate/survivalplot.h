#pragma once
// The plot of the "Survival analysis" window: the Kaplan-Meier curves.

#include <graph/grcontext.h>

#include "survival.h"

namespace vemra {

// Draws the curves as step polylines in the graph's group colours with a
// legend of the groups' names, and with censormarks a tick of +-0.02 at every
// censored time on the curve's level; fits the x axis only, then renders.
void survivalplot(grcontext& g, const Tsurvival& s, bool censormarks);

}  // namespace vemra
