#pragma once
// NEXUS files: the DATA, CHARACTERS and TAXA blocks fill a sheet (taxa as
// rows, characters as columns), a TREES block replaces the tree collection.

#include <QString>

#include <numerics/trees.h>

namespace vemra {

class Tgrid;

// Whether the file's first token is "#NEXUS".
bool isnexus(const QString& path);
// Fills g and, when the file has a TREES block, forest; 0 when read. A value
// the reader cannot use throws Tfileerror.
int readnexus(const QString& path, Tgrid* g, Ttreelist& forest);
// Writes the data cells of g as one DATA block and, when there are trees, a
// TREES block; false when written, true after a failure already reported.
bool writenexus(const QString& path, const Tgrid* g, const Ttreelist& forest);

}  // namespace vemra
