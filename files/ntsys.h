#pragma once
// NTSYS matrices: rectangular, or square and symmetric as a lower triangle.

#include <QString>

namespace vemra {

class Tgrid;
struct Tmyarray;

// Fills g; 0 when read, another value when the file is given up. A value the
// reader cannot use throws Tfileerror.
int readntsys(const QString& path, Tgrid* g);
// Writes arr as a rectangular matrix with row and column labels; false when
// written, true after a failure already reported.
bool writentsys(const QString& path, const Tmyarray& arr);

}  // namespace vemra
