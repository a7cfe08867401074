#pragma once
// Straight strokes: Line (a segment between two world points), Arrow (a
// segment with a head at its end or its middle) and the error bars
// Horibarline and Vertbarline (a segment with a 6-pixel cap across each end).
//
// On the canvas a stroke keeps its dash style; the documents know a single
// dash pattern (5 on, 5 off), which only Line writes: arrows and error bars
// are solid in SVG and PDF. Lines and arrows are clipped to the viewport;
// error bars are drawn whole and cut by the plot area's clip.

#include "grcontext.h"
#include "renderpass.h"

namespace vemra {

// A segment from (x1, y1) to (x2, y2); width -1 stands for the graph's
// penwidth. Nothing is added when a coordinate is missing.
void addline(grcontext& g, double x1, double y1, double x2, double y2, int layer,
             TalphaColor color, TStrokeDash style, double width);
// A solid segment from the tail (x1, y1) to the tip (x2, y2) with a head of
// arms headsize pixels long: headstyle 0 two open arms, 1 a filled triangle,
// any other value no head; halfway puts the head at the segment's middle.
// Nothing is added when a coordinate is missing.
void addarrow(grcontext& g, double x1, double y1, double x2, double y2, int layer,
              TalphaColor color, double headsize, double width, int headstyle, bool halfway);
// A horizontal error bar from (x1, y) to (x2, y), and a vertical one from
// (x, y1) to (x, y2). Callers leave out bars with missing ends.
void addhoribarline(grcontext& g, double x1, double x2, double y, int layer, TalphaColor color,
                    TStrokeDash style);
void addvertbarline(grcontext& g, double y1, double y2, double x, int layer, TalphaColor color,
                    TStrokeDash style);

// Draw routines of the render pass.
void drawline(Trender& rc, int index);
void drawarrow(Trender& rc, int index);
void drawhoribarline(Trender& rc, int index);
void drawvertbarline(Trender& rc, int index);

}  // namespace vemra
