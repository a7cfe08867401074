#pragma once
// The point, label and line builders: one call turns a whole data series
// into display-list objects. They only append objects (never scale, clear or
// render) and report nothing.
//
// Conventions:
// - Vectors are used from index 1 to their length - 1. An x,y pair of
//   vectors is walked as far as both reach; a pair is complete when neither
//   value is missing, an element of a single vector is present when it is not
//   missing. Incomplete pairs and missing elements add nothing and shift no
//   index.
// - An index plot puts element i at start + i - 1.
// - Per-row texts come from string lists indexed from 0 (element i takes
//   entry i - 1; a list that is too short gives empty texts); per-row colours
//   from a TarrayCol used from index 1 (black beyond its end).
// - flip swaps the coordinates of every object: what would stand at (a, b)
//   is added at (b, a) (the windows' "Flip axes").
// - width is a line width in pixels, -1 for the graph's penwidth.
//
// A scatter plot of one series with the rows' symbols and colours:
//   plotsymbols(g, x, y, 2, arr.rowsymbols, arr.rownames, arr.rowcolors, flip);
// a line through a series: addpolyline(g, x, y, 2, color, TStrokeDash::Solid, flip, -1).

#include <QStringList>

#include "grcontext.h"

namespace vemra {

// One symbol at (x, y) chosen by its exact name: a point symbol ("Dot",
// "Plus", ..., "Fill diamond"), the label centred on the point ("Label
// text") or a user image ("Image 1" to "Image 8"); any other name adds
// nothing.
void addsymbol(grcontext& g, double x, double y, int layer, const QString& symbol,
               const QString& label, TalphaColor color);
// addsymbol for every complete pair, with the row's name, label and colour.
void plotsymbols(grcontext& g, const TarrayD& x, const TarrayD& y, int layer,
                 const QStringList& symbols, const QStringList& labels, const TarrayCol& colors,
                 bool flip);
// A dot on layer 2 for every complete pair.
void plotxy(grcontext& g, const TarrayD& x, const TarrayD& y, TalphaColor color, bool flip);
// A dot on layer 2 for every present element, at start + i - 1.
void plotindex(grcontext& g, const TarrayD& v, int start, TalphaColor color, bool flip);
// addsymbol on layer 2 for every present element, at start + i - 1.
void plotindexsymbols(grcontext& g, const TarrayD& v, const QStringList& symbols,
                      const QStringList& labels, double start, TalphaColor color, bool flip);
// A text label (addtext, layer 2) at every complete pair.
void plotrowlabels(grcontext& g, const TarrayD& x, const TarrayD& y, TalphaColor color,
                   const QStringList& labels, bool visible, bool flip);
// As plotrowlabels, row i taking label entry offset + i - 1.
void plotoffsetlabels(grcontext& g, const TarrayD& x, const TarrayD& y, TalphaColor color,
                      const QStringList& labels, int offset, bool visible, bool flip);
// Joins the present elements by segments on layer 1, bridging missing ones;
// returns the position of the last present element, or -2147483647 when
// there is none.
double plotvectorline(grcontext& g, const TarrayD& v, double start, TalphaColor color,
                      TStrokeDash dash, bool flip, double width);
// Each present value as a level over its unit interval (start + i - 1 to
// start + i), joined to the next value by a riser; layer 1.
void plotsteps(grcontext& g, const TarrayD& v, double start, TalphaColor color, bool flip);
// A stem from the zero line to each present value; layer 1.
void plotstems(grcontext& g, const TarrayD& v, double start, TalphaColor color, bool flip);
// Bars of series k of m, side by side in the band p - 0.25 to p + 0.25 around
// each position p = start + i - 1, from 0 to the value; layer 1, colour
// colors[i]. horizontal lays them along x.
void plotbars(grcontext& g, const TarrayD& v, double start, int series, int seriescount,
              const TarrayCol& colors, bool horizontal);
// One polyline through the complete pairs (appended even when there is none).
void addpolyline(grcontext& g, const TarrayD& x, const TarrayD& y, int layer, TalphaColor color,
                 TStrokeDash dash, bool flip, double width);
// The area between the curve of the complete pairs and the zero line as one
// translucent polygon without outline (none without a complete pair).
void plotsilhouettexy(grcontext& g, const TarrayD& x, const TarrayD& y, int layer,
                      TalphaColor color, bool flip);
// The same for the present elements of v at start + i - 1.
void plotsilhouette(grcontext& g, const TarrayD& v, int layer, double start, TalphaColor color,
                    bool flip);

}  // namespace vemra
