#pragma once
// The legend: entries in the upper left corner of the bitmap, four rows to a
// column, each a sample and a black text. A group legend (grouplegend set)
// shows each entry's point symbol by name, 4 pixels in half-size; a line
// legend shows a short thick line. The render pass draws it after the axes,
// outside the plot area's clip, while the graph's legend is set; its texts
// come from legendstringlist, the symbol names from symbolstringlist and the
// colours from legendcolors (from index 1; black without colours). Entries
// too many for the width are cut or thinned out, never printed over each other.

#include "renderpass.h"

namespace vemra {

void drawlegend(Trender& rc);

}  // namespace vemra
