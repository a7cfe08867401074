#pragma once
// The graphics basket file: every snapshot of the basket in the typed values
// of valuestream.h, with no header. First the number of snapshots, then for
// each: its name, its thumbnail as a picture (a block holding a PNG image),
// the number of objects and one record per object in display-list order,
// then 14 doubles (height, width, xscalestart, yscalestart, ellipselevel,
// symbolsize, xscaleend, yscaleend, doublescalefact, colorscalemin,
// colorscalemax, scalex, scaley, xlabeloffset), 6 integers (M,
// vertfontrotation, mintick, mintick2, penwidth, colorscheme), fontsize
// (single), 19 Booleans (xlabels, grid, axes, centerAx, colors, polargrid,
// colorscale, ternary, legend, absolutey, negativey, pointsymbols, filledpoly,
// frame, blue, nohorizaxis, doublescale, flipaxes, svg) and 7 strings
// (xlabeltext, ylabeltext, title, the three ternary labels, font).
//
// An object record: the 16 doubles x1, y1, z1, x2, y2, z2, x1r, x2r, y1r,
// y2r, z1r, z2r, r, a1, a2, fillValue; Color and fillColor as two long
// integers each (the low 24 bits, then the alpha byte); style, text, tag;
// the kind as two integers (its number, then 0); a Boolean that is true for
// the Bbitmap kind, followed by its picture; symbol; visible, colormapped,
// transparent, nostroke, force_nofill, halfway; width; pointlistx and
// pointlisty, each as its highest index h (-1 when empty) and h + 1
// doubles; a Boolean that is true for the Matrix kind, followed by r and c
// (rows and columns less one) and the (r + 1)(c + 1) cells row by row.
//
// Counts, indexes, kinds and dash styles are checked as they are read: a
// file that gives one the program cannot hold is refused as invalid, and
// nothing is allocated for a count that the bytes left cannot hold.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include <platform/fileerror.h>

#include "grcontext.h"

class QIODevice;

namespace vemra {

// The basket's snapshots, in order. They never change once in the basket;
// a view of one holds it weakly, so that it sees when it is deleted.
using Tsnapshot = std::shared_ptr<const grcontext>;
using Tsnapshots = std::vector<Tsnapshot>;

// Writes the basket; throws Tfileerror when the device fails.
void writebasket(QIODevice& device, const Tsnapshots& basket);
// Reads snapshots until the count the file gives, handing each complete
// one to `take` as soon as it is read; throws Tfileerror "Invalid property
// value" or "Stream read error" at the first fault, after the snapshots
// before it have been handed on. A snapshot's fields that the file does
// not hold are zero, false or empty.
void readbasket(QIODevice& device, const std::function<void(grcontextP)>& take);

// The file written completely, or replaced not at all: an empty text, or the
// error to show.
QString savebasketfile(const QString& path, const Tsnapshots& basket);
// Reads the file through readbasket: an empty text, or the error to show.
QString openbasketfile(const QString& path, const std::function<void(grcontextP)>& take);

}  // namespace vemra
