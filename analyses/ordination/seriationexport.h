#pragma once
// The seriation's picture as an SVG file.

#include <QByteArray>

#include "seriation.h"

namespace vemra {

// The picture of a seriation as an SVG 1.2 document in UTF-8 with CR LF line
// ends: a lattice of one vertical line per column and one horizontal line per
// row, the column names turned above it, the row names at its left, and a
// black 16 x 16 square on every crossing whose whole value is 1 or more.
// Names are escaped for XML.
QByteArray seriationsvg(const Tseriation& s);

}  // namespace vemra
