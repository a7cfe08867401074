#pragma once
// TNT character matrices: the "xread" command and the taxa with their states.

#include <QString>

namespace vemra {

class Tgrid;

// Whether the file's first line begins with "xread".
bool istnt(const QString& path);
// Fills g; 0 when read, another value when the file is given up. A value the
// reader cannot use throws Tfileerror.
int readtnt(const QString& path, Tgrid* g);

}  // namespace vemra
