#pragma once
// The columns of a result text. Its tab stops give pixel positions chosen for
// labels set in narrower fonts than ours: a bold label can be wider than the
// stop it should reach, and a plain tab would then jump to the next stop or
// past the line's end. Here the stops of a document become columns: each stop
// x is moved right just as far as the widest cell ending before it needs (a
// cell ends a gap before the next column), for every line that uses x alike,
// so the lines stay aligned and nothing jumps. A line whose stops do not rise
// from left to right has its late cells pushed along that line only. Where
// the lines would not fit the document's text width, the stops are drawn
// together (by at most half) until they do. A tabbed line never wraps: lines
// that do not fit even then keep their columns and run past the text width,
// and the control shows them scrolling sideways.

#include <QStringList>

class QTextDocument;

namespace vemra {

// Sets the tab positions of every block of the document that has tab stops,
// for the document's text width (none: as wide as the lines need). The
// first call takes the blocks' tab positions as the designed stops, left to
// right by tab; later calls, after the width changed, start from them again.
// Returns the least text width, margins included, at which the tabbed lines
// fit with their stops drawn together as far as they may be (0 without
// tabbed lines).
qreal settextcolumns(QTextDocument& document);

// Whether a tabbed line that runs past the right edge of the text is a fault
// (the text should fit its box) or reads as designed (the box scrolls
// sideways).
enum class Toverflow { fault, scrolls };

// What goes wrong when the document is laid out at this text width: one line
// for every tabbed line that wraps or, as a fault, runs past the right edge,
// and one for every cell that does not start at its column (it was pushed
// past it, or a tab went elsewhere). Empty when the text reads as designed.
QStringList textcolumnfaults(const QTextDocument& document, qreal textwidth, Toverflow overflow = Toverflow::fault);

}  // namespace vemra
