#pragma once
// The plot of the one-way ANCOVA window: each group's complete rows with the
// rows' own symbols in the group's colour, its least-squares line over its x
// range, and the row names (shown on request).

#include <graph/grcontext.h>
#include <numerics/records.h>
#include <platform/alphacolors.h>

#include "ancova.h"

namespace vemra {

// The colour of the row labels.
inline constexpr TalphaColor ancovalabelcolor = claBlue;

// Clears the graph and draws, for each group g in order with colour g - 1 of
// the graph's group colour scheme: its complete rows (layer 1, the row's
// symbol and name), the row names in ancovalabelcolor (visible with
// rowlabels) and the line a + b x from its smallest to its largest present x
// (layer 1, solid). Then fits the viewport to the objects and renders.
void ancovaplot(grcontext& g, const Tcolumns& columns, const Tancova& a, bool rowlabels);

}  // namespace vemra
