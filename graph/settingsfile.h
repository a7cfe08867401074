#pragma once
// The graph settings file (".prf"): the look of one graph, so that it can be
// applied to another. 33 typed values (valuestream.h) with no header, in this
// order: the paint box's height and width, xscalestart, yscalestart,
// ellipselevel, symbolsize, xscaleend, yscaleend, colorscalemin,
// colorscalemax, contourmin, contourspace, repel (doubles); vertfontrotation,
// mintick, mintick2, penwidth, colorscheme, discretecolorscheme (integers);
// fontsize (single); grid, axes, colorbar, centerAx, colors, colorscale,
// pointsymbols, filledpoly, frame (Booleans); xlabeltext, ylabeltext, title,
// font (strings). Bytes after the last value are ignored.
//
// A file is read whole into Tgraphsettings and checked before anything of it
// is applied, so a file that fails leaves the graph as it was.

#include <QSize>
#include <QString>

#include <platform/fileerror.h>

#include "grcontext.h"

class QIODevice;

namespace vemra {

// The values of a settings file: the paint box's size, and the 31 other
// values in the members of `values` that they belong to (its other members
// are unused).
struct Tgraphsettings {
  double height = 0, width = 0;
  grcontext values;
};

// Writes the settings of the graph shown at the given size; throws
// Tfileerror when the device fails.
void writesettings(QIODevice& device, const grcontext& g, QSize shown);
// Reads and checks the 33 values; throws Tfileerror "Invalid property value"
// for a wrong tag or an unusable value (not finite, a contour spacing of 0 or
// less, a gradient outside 0-5 or a group scheme outside 0-3, a tick hint
// above 100000, a font size of 0 or less, a size outside 1-8000), or "Stream
// read error" when the values run past the end.
void readsettings(QIODevice& device, Tgraphsettings& into);
// Stores the 31 values other than the size into the graph's members.
void applysettings(const Tgraphsettings& settings, grcontext& g);

// The file written completely, or replaced not at all: an empty text, or the
// error to show.
QString savesettingsfile(const QString& path, const grcontext& g, QSize shown);
// An empty text and the checked values, or the error to show.
QString opensettingsfile(const QString& path, Tgraphsettings& into);

}  // namespace vemra
