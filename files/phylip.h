#pragma once
// PHYLIP character matrices in the sequential layout.

#include <QString>

namespace vemra {

class Tgrid;

// Fills g; 0 when read, another value when the file is given up. A value the
// reader cannot use throws Tfileerror.
int readphylip(const QString& path, Tgrid* g);

}  // namespace vemra
