#pragma once
// Matrix objects: a matrix of values shown as a colour image, one pixel per
// cell coloured by the graph's gradient (a missing cell white), stretched over
// a world rectangle: row 1 along its top edge (y2), column 1 along its left
// edge (x1). A matrix covers the whole plot area, with white outside its
// rectangle, so callers put it in layer 0. Clip shape 1 keeps the ellipse
// inscribed in the world square -90..90 (the spherical map grid), 2 the
// equilateral triangle of side 1 on the plot area's bottom edge (ternary
// plots); the rest of the plot area turns white.
//
// The colour image is kept with the object between render passes while the
// matrix, the gradient, reversex, reversey, the clip shape and smoothing are
// unchanged, so panning and zooming do not recolour every cell.

#include <QImage>

#include <cstdint>

#include "grcontext.h"
#include "renderpass.h"

namespace vemra {

// The colour image of a Matrix object with what it was made from.
struct Tmatriximage {
  std::uint64_t fingerprint = 0;  // of the matrix's size and cells
  std::int32_t colorscheme = 0;
  double colorscalemin = 0, colorscalemax = 0;
  bool invertgradient = false, reversex = false, reversey = false;
  std::int32_t clip = 0;
  bool smooth = false;
  QImage image;
};

// Appends a Matrix object holding its own copy of the cells 1..M x 1..N of
// the matrix over the world rectangle (x1, y1)-(x2, y2) (x1 < x2, y1 < y2);
// clip 0 none, 1 ellipse, 2 triangle; smooth interpolates the stretched image,
// otherwise each cell stays a sharp rectangle.
void addmatrix(grcontext& g, const TarrayDD& matrix, double x1, double y1, double x2, double y2,
               int layer, int clip, bool smooth);

// Draw routine of the render pass: the canvas, an embedded PNG image in SVG,
// and the placement of the object's PDF image in the content stream.
void drawmatrix(Trender& rc, int index);

// The lines of the PDF image object of the Matrix object at the index, after
// its first line: the full matrix (never reduced, never mirrored) cut to the
// viewport, as hexadecimal RGB.
void pdfmatriximage(Trender& rc, int index);

}  // namespace vemra
