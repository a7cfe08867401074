#pragma once
// TPS landmark files: each specimen a row, each coordinate a column.

#include <QString>

namespace vemra {

class Tgrid;
struct Tmyarray;

// Whether the file's first tag is IMAGE, ID, LM or LM3.
bool istps(const QString& path);
// Fills g; 0 when read, another value when the file is given up. A value the
// reader cannot use throws Tfileerror.
int readtps(const QString& path, Tgrid* g);
// Writes the rows of arr as specimens of two-dimensional landmarks; false
// when written, true after a failure already reported.
bool writetps(const QString& path, const Tmyarray& arr);

}  // namespace vemra
