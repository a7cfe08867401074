#pragma once
// RASC files: the data file (.dat) with its dictionary (.dic) and depths
// (.dep), three text files of one base name.

#include <QString>

#include <platform/grid.h>

namespace vemra {

// Whether the file's last line is "LAST".
bool israsc(const QString& path);
// Fills the sheet g from the data file and the two side files beside it; 0
// when read, 2 when a side file or a well is missing (Tfileerror when a
// value cannot be used).
int readrasc(const QString& path, Tgrid* g);
// Writes base + ".dic", ".dat" and ".dep" from g; false when written, true
// after a failure already reported.
bool writerasc(const QString& base, const Tgrid* g);

}  // namespace vemra
