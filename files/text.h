#pragma once
// The "Text (*.txt)" export of a sheet's data area as fixed-width text, and
// the "Rich text (*.rtf)" entry of the save dialog.

#include <QString>

#include <platform/grid.h>

namespace vemra {

// Writes the data area of g; false when written, true after a failure
// already reported.
bool writetext(const QString& path, const Tgrid* g);
// Reports that rich text cannot be written and returns true (nothing
// written).
bool writertf(const QString& path);

}  // namespace vemra
