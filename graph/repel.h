#pragma once
// Label repelling: before the layers are drawn, the render pass moves the
// visible Txt labels of a graph apart so that they do not overlap. Each
// pass starts again from the labels' anchors (x1r, y1r) and writes the moved
// positions into x1, y1, which the text kinds draw; so rendering twice gives
// the same positions, and a zoom or resize repels again from the anchors.

#include "renderpass.h"

namespace vemra {

// Does nothing while the graph's repel is 0, or with more than 500 labels in
// view; otherwise moves every visible Txt label whose anchor lies in the
// viewport (borders included) by ten iterations of pairwise repulsion between
// their pixel positions, the step shrinking from 3 pixels by 0.9 per
// iteration. Then, in display-list order, a label whose box would still print
// over the box of a label before it moves up or down (the shorter way that
// keeps it in the plot area) until it clears them all, unless that takes more
// than four of its heights: curve-end labels that meet at one place stack
// instead of overlapping. On logarithmic axes the anchors are taken on the
// axes' scale and the moved positions written back in data units. Called by
// the render pass unless the graph's fixedlabels is set.
void repellabels(Trender& rc);

}  // namespace vemra
