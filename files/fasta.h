#pragma once
// FASTA sequence files: each record a row, each site a column.

#include <QString>

namespace vemra {

class Tgrid;

// Whether the file begins with ">".
bool isfasta(const QString& path);
// Fills g; 0 when read, another value when the file is given up. A value the
// reader cannot use, and a file of records without names or sites, throw
// Tfileerror.
int readfasta(const QString& path, Tgrid* g);
// Writes the data cells of g, one site per cell; false when written, true
// after a failure already reported.
bool writefasta(const QString& path, const Tgrid* g);

}  // namespace vemra
