#pragma once
// The confidence ellipses of a graph as a text file, one line per ellipse.

#include <QStringList>

#include "grcontext.h"

namespace vemra {

// One line for each confidence ellipse of the display list (kind Ellipse with
// a point count a1 above 0), in list order: centre x and y, the semi-axes a
// and b as drawn at the graph's ellipselevel (general format, 6 significant
// digits, at least 2 exponent digits), and the angle in radians, separated by
// single blanks, in the locale's number format. An ellipse of fewer than 3
// points has no confidence scaling; it is not drawn and gives no line.
QStringList ellipselines(const grcontext& g);

// Writes those lines (CR LF after each) as the whole file; a graph without
// confidence ellipses gives an empty file. Returns an empty text, or the
// error to show to the user.
QString exportellipses(const grcontext& g, const QString& path);

}  // namespace vemra
