#pragma once
// The tab-separated text files that the two user tables of the unitary
// associations analysis are loaded from and saved to.

#include <QByteArray>
#include <QString>

#include "unitarymarkers.h"

namespace vemra {

// Reads a table text file's bytes (Windows-1252) into rows of `columns`
// cells. CR LF, LF or CR end a row; a line holding a TAB splits at TABs
// only, its cells trimmed, and a line without one splits at blanks; a cell
// starting with "." is empty; cells past `columns` are dropped.
Ttablerows parsetabletext(const QByteArray& bytes, int columns);
// The rows up to the last whose first or second cell is filled, each cell
// followed by a TAB (an empty one written as "."), each row by CR LF.
QString tabletext(const Ttablerows& rows, int columns);

}  // namespace vemra
