#pragma once
// The data of a stratigraphic chart panel, drawn in the panel's type after
// its frame: Line, Dots, Line+dots, Silhouette, Bars, Stacked, Spindle, Zones
// or Lithology. Every primitive except Lithology's also goes to the chart's
// open export.

#include <QString>

#include <numerics/arrays.h>

namespace vemra {

class Tcanvas;
class Tstratexport;
struct Tstratchart;

// The fill colours of the Stacked type, column by column, again from the
// first after the ninth: grey, blue, orange, light green, pink, brown,
// purple, yellow, red.
extern const TalphaColor colrs[9];

// Panel g (from 1, drawing area from startx) draws its data columns against
// its level column. Rows whose level is missing are left out; the levels are
// sorted ascending (heapsort2) and every column is read at the row of each
// sorted level, a row beyond the column's own being a missing value.
void drawpaneldata(const Tstratchart& chart, Tcanvas& canvas, int g, int startx);

// The text in the canvas fill colour, left- and top-aligned in its own box
// whose top-left corner is (x, y), rotated by angle degrees about that corner
// (positive turns clockwise; -90 reads upwards); also written to the export
// when one is open.
void TextOutA(Tcanvas& canvas, Tstratexport* exporter, double x, double y, double angle, const QString& text);

}  // namespace vemra
