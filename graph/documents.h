#pragma once
// The SVG 1.2 and single-page PDF 1.4 documents of a graph. The render pass
// writes their frame; every drawing routine writes its own elements with the
// helpers below while the graph's svg or pdf flag is set. Conventions: every
// line ends with CR LF; numbers go through floattext (point as separator);
// SVG uses bitmap pixels (y down), PDF a page of the bitmap's size in points
// with y up, so a pixel (x, y) is written as (x, H - y); colours drop alpha.

#include <QString>

#include "renderpass.h"

namespace vemra {

// One line of the SVG document; svgwrite writes the text without line end.
void svgwriteline(Trender& rc, const QString& line);
void svgwrite(Trender& rc, const QString& text);

// One line of the PDF file outside the content stream, counted in pdfoffset.
void pdfwriteline(Trender& rc, const QString& line);
// One line of the content stream: superscripts two to five become digits,
// the text goes in as Windows-1252 bytes ("?" for what the code page cannot
// hold) followed by CR LF.
void pdfemit(Trender& rc, const QString& text);
// A text whose baseline starts at the PDF point (x, y), in the colour, at the
// size, in the document's one font /F1.
void pdftext(Trender& rc, const QString& text, double x, double y, TalphaColor color,
             double size);
// A text as the operand of a PDF string: backslash and parentheses escaped.
QString pdfstring(const QString& text);

// Operators of an axis-parallel ellipse about (cx, cy) with radii rx, ry (PDF
// coordinates) from four Bezier curves: in its own save and restore with the
// prefix (a matrix and "cm"), the width (when not 1), the colours and the
// translucent state, painted by f, S or B; with clip, only the path and "W n".
QString pdfpath(double cx, double cy, double rx, double ry, bool stroke, bool fill, bool clip,
                const QString& strokecolor, const QString& fillcolor, double linewidth,
                const QString& transparency, const QString& prefix);
// Operators of an ellipse with semi-axes a, b (world units) rotated by angle
// degrees about the midpoint of the world box x1..x2, y1..y2.
QString pdfellipse(const grcontext& g, double a, double b, double angle, double x1, double x2,
                   double y1, double y2, bool stroke, bool fill, bool clip,
                   const QString& strokecolor, const QString& fillcolor, double linewidth,
                   const QString& transparency);

// The document frame, written by the render pass.
void svgbegin(Trender& rc);
void svgend(Trender& rc);
// Header objects (with the image object of every Matrix object) up to the
// opening of the content object.
void pdfbegin(Trender& rc);
// The content stream, the cross-reference table and the trailer.
void pdfend(Trender& rc);

}  // namespace vemra
