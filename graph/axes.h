#pragma once
// The axes of a graph: axis lines, numeric ticks with their labels, the
// category labels that windows put in place of numeric ticks, the two axis
// titles, or for a ternary diagram only the names of its three corners. The
// render pass draws them outside the plot area's clip, after the layers; the
// same call writes them into the open SVG or PDF document.
//
// What is drawn follows the graph's members: the viewport and scale, mintick
// and mintick2 (ticks asked of niceticks), xlabels / ylabels with their lists,
// positions and colours (M and N labels, cut to 20 characters), xlabeltext and
// ylabeltext, centerAx (axes through the world origin), frame (then the frame
// stands for the edge axis lines), nohorizaxis / novertaxis, flipaxes
// (category labels and titles change axes), reversex / reversey, and the
// label transforms logx / logy (10 to the power), linearizey (2 to the power),
// negativex / negativey and absolutex / absolutey. Nothing is changed.
// Labels that would print over their neighbours are thinned out: every
// second, fifth, tenth, ... label is drawn (numeric ticks keep their marks).

#include <QString>

#include "renderpass.h"
#include "ticks.h"

namespace vemra {

void drawaxes(Trender& rc);

// The text of a tick label of value v with the hints of the tick layout: 10
// to the power v with the tick decimals when `logarithm` is set, else
// scientific notation with decimals + 1 significant digits and a signed
// exponent of at least two digits (1.5E+04) in exponent form, whole numbers
// for a large range, otherwise fixed notation with the tick decimals.
QString ticklabel(double v, const Tniceticks& ticks, bool logarithm);
// Fixed notation with the given decimals and a point; a value whose integer
// part has more than 7 digits in the general format with 7 significant
// digits instead. A value that rounds to zero has no minus sign.
QString fixedtext(double value, int decimals);

}  // namespace vemra
