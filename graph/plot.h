#pragma once
// The render pass: draws a graph into its bitmap and, while the graph's svg or
// pdf flag is set, writes the same drawing into the open document.
//
// Order: white background; frame; label repelling (unless fixedlabels); the
// display list clipped to the plot area in layers 0, 1, 2, 3 (each in list
// order) with the grid after layer 0; the colour bar, the axes, the legend;
// the labels of layer 10 outside the plot area; the title (unless a legend is
// shown); the thumbnail. A
// bitmap too small for its margins, or a viewport of zero, negative or
// non-finite size, leaves the bitmap white and writes nothing.
//
// A new object kind plugs in with one draw routine `void drawX(Trender&, int
// index)` that draws on rc.canvas and, while rc.svg() / rc.pdf(), writes its
// SVG and PDF lines; its case goes into drawobject (plot.cpp).

#include <QString>

#include "canvas.h"
#include "grcontext.h"

namespace vemra {

// Renders the graph into its bitmap and replaces the thumbnail. Does nothing
// for a graph without a bitmap. A pass of many filled areas paints on an
// idle thread of the global pool while the caller waits (numerics/
// parallel.h, runonpoolthread).
// Under a check for a stop (numerics/interrupt.h) a long display list can be
// stopped: the check runs on the calling thread, and its exception leaves the
// bitmap partly drawn and the thumbnail as it was. A pass asked for while one
// draws into the same bitmap is left out.
void plot(grcontext& g);
// The same pass on any canvas (the bitmap's, or a recording one in tests);
// false when it stopped early (margins or viewport) and drew only the
// background.
bool plot(grcontext& g, Tcanvas& canvas);

// True when a pass on a canvas of W x H pixels draws the graph: the margins
// leave a plot area and the viewport has a finite, positive size whose
// pixels per world unit are finite too (not over a range too wide or too
// narrow for a double).
bool plotdrawable(const grcontext& g, int W, int H);
// Why the graph cannot be exported (no bitmap, or the render pass would draw
// nothing but the white background), or an empty text when it can. Every
// export asks before it creates its file.
QString exportrefusal(const grcontext& g);

enum class Tdocumentkind { svg, pdf };
// Exports the graph as an SVG or PDF document: sets the graph's flag, renders
// once more while writing the file (replaced only when complete), and clears
// the flag. Returns an empty text, or the error to show to the user (a file
// that cannot be written named with the reason); a graph that exportrefusal
// refuses creates no file.
QString exportgraph(grcontext& g, const QString& path, Tdocumentkind kind);

}  // namespace vemra
