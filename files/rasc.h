#pragma once
// RASC files: the data file (.dat) with its dictionary (.dic) and depths
// (.dep), three text files of one base name.

#include <QString>
#include <QStringList>

#include <platform/grid.h>

namespace vemra {

// The three files of the set with this base name (the path without its
// extension): dictionary, data and depth file.
QStringList rascfiles(const QString& base);
// Whether the file's last line is "LAST".
bool israsc(const QString& path);
// Fills the sheet g from the set that the file (its dictionary, data or
// depth file) belongs to; 0 when read, 2 when a file of the set or a well is
// missing (Tfileerror when a value cannot be used).
int readrasc(const QString& path, Tgrid* g);
// Writes base + ".dic", ".dat" and ".dep" from g; false when written, true
// after a failure already reported.
bool writerasc(const QString& base, const Tgrid* g);

}  // namespace vemra
