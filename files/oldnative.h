#pragma once
// The older native data file, before the two-sheet layout: line 1 holds "."
// and the column names, every further line a row name and the row's cells.

#include <QString>

#include <platform/grid.h>

namespace vemra {

// Whether the file begins with ".".
bool isoldnative(const QString& path);
// Fills the sheet g from the file; 0 when read (Tfileerror when the file
// cannot be opened).
int readoldnative(const QString& path, Tgrid* g);

}  // namespace vemra
