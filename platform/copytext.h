#pragma once
// The texts that a window's "Copy" button puts on the clipboard.

#include <QString>

namespace vemra {

class Tgrid;

// Every cell of the grid, header rows and columns included, row by row: cells
// separated by TAB, every row ending with CR LF. Cell texts are copied as they
// are, without quoting.
QString gridtotext(const Tgrid& grid);

// Result markup as plain text: the exact tag "<br>" becomes CR LF, a tag
// beginning "<ind" (the tab stop) a TAB, every other tag is dropped with all
// inside its angle brackets; then the entities become their characters
// (decodeentities), so that an escaped tag comes out as text. A "<" without
// a closing ">" drops the rest.
QString htmltotext(const QString& html);

}  // namespace vemra
