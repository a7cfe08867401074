#pragma once
// The text kinds of the display list: Txt (starts at its point), TxtRight
// (ends at it), TxtCenter (centred on it), TxtRot (rotated by the graph's
// vertfontrotation), and Toplabel / Rightlabel (labels in equal slots along
// the top and the right edge of the plot area, drawn only in layer 10), and
// drawtextrotated, which the axes use for their rotated labels too.

#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "grcontext.h"
#include "renderpass.h"

namespace vemra {

// Txt, TxtRight, TxtCenter at world (x, y), anchor (x1r, y1r) = (x, y); drawn
// only while visible, and only while (x, y) lies in the viewport unless the
// layer is outsidelayer.
void addtext(grcontext& g, double x, double y, int layer, TalphaColor color,
             const QString& text, bool visible);
void addtextright(grcontext& g, double x, double y, int layer, TalphaColor color,
                  const QString& text, bool visible);
void addtextcenter(grcontext& g, double x, double y, int layer, TalphaColor color,
                   const QString& text, bool visible);
// TxtRot; pin 0 anchors by the text height, otherwise by half its width.
void addtextrot(grcontext& g, double x, double y, int layer, int pin, TalphaColor color,
                const QString& text);
// A label at slot / (count + 1) of the plot width (or height), that is in
// slot `slot` of count + 1 equal slots (slot may be fractional); callers use
// layer 10.
void addtoplabel(grcontext& g, double slot, double count, int layer, TalphaColor color,
                 const QString& text);
// The names of the n columns of a matrix plot over x 0..n, in black above
// the middle of each column: name k at top label slot k - 0.5 of count n - 1.
void addcolumnnames(grcontext& g, const QStringList& names, std::int32_t n);
void addrightlabel(grcontext& g, double slot, double count, int layer, TalphaColor color,
                   const QString& text);

// The pixel box in which a Txt label of this text is drawn at pixel (x, y):
// starting at x, or ending there where it would run past the clip's right
// edge, and centred on y.
QRectF txtbox(const Trender& rc, const QString& text, double x, double y);

// Draw routines of the render pass, given the object's display-list index.
void drawtxt(Trender& rc, int index);
void drawtxtright(Trender& rc, int index);
void drawtxtcenter(Trender& rc, int index);
void drawtxtrot(Trender& rc, int index);
// offset: pixels along the label row (column).
void drawtoplabel(Trender& rc, int index, double offset);
void drawrightlabel(Trender& rc, int index, double offset);

// The SVG font attributes of a text element in the graph's font and the
// colour: font-size="..." fill="..." font-family="...".
QString svgfont(const grcontext& g, TalphaColor color);

// Draws the text in the canvas fill colour with the top-left corner of its
// unrotated box at pixel (x, y), turned about that corner by angle degrees
// (positive clockwise on the screen), and writes it to the open document.
void drawtextrotated(Trender& rc, double x, double y, double angle, const QString& text);

}  // namespace vemra
